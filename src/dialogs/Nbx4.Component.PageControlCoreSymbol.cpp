/*
 * Shows glyphs as picture buttons on tabs and reports which one was clicked. A page stays empty
 * until it is shown or asked for; then its glyphs are drawn at one shared scale and appended as
 * buttons in the order of the group's items. That order is the link back: a button's index, passed
 * up by the grid's signal, selects the item whose code goes to the callback or the main window.
 * The grid places its buttons itself and recomputes the columns when its width changes.
 */
#include "Nbx4.Component.PageControlCoreSymbol.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.HMI.Common.h"

#include <QGridLayout>
#include <QIcon>
#include <QPixmap>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int32_t cImageSize = 32;
constexpr int32_t cButtonSize = 40;

} // namespace

float Nbx4PaletteCharScale(TNbx4FontUsage AFontUsage)
{
    QImage ANone;
    QRect R;
    // The "6" is measured at scale 4, with a null image since just the rectangle is wanted.
    TNbx4HMICommon::DrawFontCharToBmp(AFontUsage, ANone, u'6', QPoint(0, 0), 0xFF000000u, 4.0f, R, true);
    if (R.width() <= 0) return 1.0f;
    // Example: a width of 20 at scale 4 gives 32 * 4 / 20 * 0.4 = 2.56, at which the "6" is 12.8
    // pixels wide, 40 % of 32.
    return float(cImageSize) * 4.0f / float(R.width()) * 0.4f;
}

QImage Nbx4DrawPaletteCharImage(TNbx4FontUsage AFontUsage, char16_t AChar, float AScale)
{
    QImage ABitmap(cImageSize, cImageSize, QImage::Format_ARGB32_Premultiplied);
    ABitmap.fill(Qt::white);
    try {
        QRect R;
        // The first pass supplies the box in R, from which the second pass gets its position. A
        // box of 12 x 20 at (0, 0) puts the glyph at x = 10 - 1 = 9 and y = 6.
        TNbx4HMICommon::DrawFontCharToBmp(AFontUsage, ABitmap, AChar, QPoint(0, 0), 0xFF000000u, AScale, R, true);
        // Centred: the measured box's own left-top (normally the point itself) is taken away.
        const QPoint ALT((cImageSize - R.width()) / 2 - 1 - R.left(), (cImageSize - R.height()) / 2 - R.top());
        TNbx4HMICommon::DrawFontCharToBmp(AFontUsage, ABitmap, AChar, ALT, 0xFF000000u, AScale, R, false);
    } catch (...) {
        ABitmap.fill(Qt::black);
    }
    return ABitmap;
}

// ---- The grid of picture buttons ---------------------------------------------------------------------

TNbx4ImageButtonGroup::TNbx4ImageButtonGroup(int32_t ATag, QWidget *AParent)
    : QScrollArea(AParent)
    , FTag(ATag)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Relayout sizes the inner widget itself, so the scroll area must not stretch it to the
    // viewport.
    setWidgetResizable(false);
    FInner = new QWidget;
    setWidget(FInner);
}

QToolButton *TNbx4ImageButtonGroup::AddButton(const QImage &AImage, const QString &AHint)
{
    auto *AButton = new QToolButton(FInner);
    const int32_t AIndex = int32_t(FButtons.size());
    AButton->setObjectName(QStringLiteral("btn%1").arg(AIndex));
    AButton->setFixedSize(cButtonSize, cButtonSize);
    AButton->setIconSize(QSize(cImageSize, cImageSize));
    AButton->setToolTip(AHint);
    AButton->setAutoRaise(true);
    // The index captured here stays right because buttons are appended and not removed or
    // reordered.
    connect(AButton, &QToolButton::clicked, this, [this, AIndex] { emit ButtonClicked(AIndex); });
    AButton->setFocusPolicy(Qt::NoFocus);
    // A button added to a grid already on the screen is shown by hand.
    AButton->show();
    FButtons.push_back(AButton);
    // Both vectors must have the new slot before SetButtonImage runs, as it checks the index
    // against the button count and writes into FImages.
    FImages.push_back(QImage());
    SetButtonImage(AIndex, AImage);
    // Clearing the column count defeats Relayout's early return; with an unchanged width the new
    // button would otherwise stay unplaced at the top left.
    FColumns = 0;
    Relayout();
    return AButton;
}

void TNbx4ImageButtonGroup::SetButtonImage(int32_t AIndex, const QImage &AImage)
{
    if (AIndex < 0 || AIndex >= ButtonCount()) return;
    // The picture is kept as given, before white is masked out, and ButtonImage hands back this
    // copy.
    FImages[size_t(AIndex)] = AImage;
    // White is the transparent colour of the pictures.
    QPixmap APixmap = QPixmap::fromImage(AImage);
    APixmap.setMask(APixmap.createMaskFromColor(Qt::white, Qt::MaskInColor));
    FButtons[size_t(AIndex)]->setIcon(QIcon(APixmap));
}

QToolButton *TNbx4ImageButtonGroup::Button(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < ButtonCount() ? FButtons[size_t(AIndex)] : nullptr;
}

QImage TNbx4ImageButtonGroup::ButtonImage(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < ButtonCount() ? FImages[size_t(AIndex)] : QImage();
}

void TNbx4ImageButtonGroup::resizeEvent(QResizeEvent *AEvent)
{
    QScrollArea::resizeEvent(AEvent);
    Relayout();
}

void TNbx4ImageButtonGroup::Relayout()
{
    const int32_t AWidth = std::max(viewport()->width(), cButtonSize);
    // Example: a viewport 130 wide holds 3 columns, making the inner widget 120 wide. One column
    // is the minimum, even in a narrower viewport.
    const int32_t AColumns = std::max(1, AWidth / cButtonSize);
    if (AColumns == FColumns && FInner->width() == AColumns * cButtonSize) return;
    FColumns = AColumns;
    for (int32_t I = 0; I < ButtonCount(); ++I)
        FButtons[size_t(I)]->move((I % AColumns) * cButtonSize, (I / AColumns) * cButtonSize);
    // Rounds up so that a part-filled last row counts: 7 buttons in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int32_t ARows = (ButtonCount() + AColumns - 1) / AColumns;
    FInner->resize(AColumns * cButtonSize, std::max(1, ARows) * cButtonSize);
}

// ---- The palette -------------------------------------------------------------------------------------

TNbx4PageControlCoreSymbol::TNbx4PageControlCoreSymbol(TButtonClickedProc AButtonClickedProc, QWidget *AParent)
    : QTabWidget(AParent)
    , FButtonClickedProc(std::move(AButtonClickedProc))
{
    setObjectName(QStringLiteral("PageControlCoreSymbol"));
    setUsesScrollButtons(true);
    // Tabs, FGroups and FBuilt are filled in step, so the group number G indexes all three.
    for (int32_t G = 0; G < ExtendSymbolGroupCount; ++G) {
        auto *AGroup = new TNbx4ImageButtonGroup(G, this);
        AGroup->setObjectName(QStringLiteral("ButtonGroup%1").arg(G));
        connect(AGroup, &TNbx4ImageButtonGroup::ButtonClicked, this,
            [this, G](int32_t AIndex) { SymbolButtonClick(G, AIndex); });
        addTab(AGroup, ExtendSymbolGroupCaption(TNbx4ExtendSymbolGroupID(G)));
        FGroups.push_back(AGroup);
        FBuilt.push_back(false);
    }
    // Tab changes while the palette is hidden draw nothing; showEvent builds the page that is
    // current when it appears.
    connect(this, &QTabWidget::currentChanged, this, [this](int AIndex) {
        if (isVisible()) BuildPage(AIndex);
    });
}

TNbx4ImageButtonGroup *TNbx4PageControlCoreSymbol::ButtonGroup(int32_t AGroup)
{
    if (AGroup < 0 || AGroup >= ExtendSymbolGroupCount) return nullptr;
    // Builds the page even while it is hidden, so the caller finds its buttons in place.
    BuildPage(AGroup);
    return FGroups[size_t(AGroup)];
}

void TNbx4PageControlCoreSymbol::BuildPage(int32_t AGroup)
{
    if (AGroup < 0 || AGroup >= ExtendSymbolGroupCount || FBuilt[size_t(AGroup)]) return;
    // The flag keeps a second visit from appending the same buttons again.
    FBuilt[size_t(AGroup)] = true;
    // The scale is measured when the first page is built and serves the later pages too.
    if (FScale <= 0.0f) FScale = Nbx4PaletteCharScale(fuCore);
    TNbx4ImageButtonGroup *AButtons = FGroups[size_t(AGroup)];
    for (const TrecNbx4ExtendSymbolGroupItem &AItem : ExtendSymbolGroups()[size_t(AGroup)])
        AButtons->AddButton(Nbx4DrawPaletteCharImage(fuCore, AItem.Unicode, FScale), AItem.Hint);
}

void TNbx4PageControlCoreSymbol::SymbolButtonClick(int32_t AGroup, int32_t AIndex)
{
    if (AGroup < 0 || AGroup >= ExtendSymbolGroupCount) return;
    const TNbx4ExtendSymbolGroup &AItems = ExtendSymbolGroups()[size_t(AGroup)];
    // The index is checked against the group's items, not the buttons, so a direct call works even
    // for a page not yet built.
    if (AIndex < 0 || size_t(AIndex) >= AItems.size()) return;
    const char16_t ACode = AItems[size_t(AIndex)].Unicode;
    if (FButtonClickedProc) {
        FButtonClickedProc(this, ACode);
        return;
    }
    if (const auto &APost = Nbx4Globals().Services.PostToMainWindow)
        APost(Nbx4MsgNumber(TNbx4WindowMessage::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core), AGroup,
            int32_t((uint32_t(AIndex) << 16) | uint32_t(ACode)));
}

void TNbx4PageControlCoreSymbol::showEvent(QShowEvent *AEvent)
{
    QTabWidget::showEvent(AEvent);
    BuildPage(currentIndex());
}
