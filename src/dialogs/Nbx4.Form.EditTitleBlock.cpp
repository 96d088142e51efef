/*
 * Edits the seven text items of a title block in a modal form and hands the result back through
 * one record. While the form is open, the line edits hold the texts and the position labels hold
 * the line positions; font sizes are not in the record but in the font table, read and written by
 * usage. Every change ends in DrawTitlePreview, which builds a fresh record from the controls,
 * paints it scaled to the image and stores the item rectangles that a later mouse press is tested
 * against. Menus, function keys and sub-dialogs replace whole item texts through SetItemText.
 * ExecuteEditTitleBlock fixes the order of the set-up calls.
 */
#include "Nbx4.Form.EditTitleBlock.h"

#include "MyUtils.GDIPlus.Transform.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.DetectABCText.h"
#include "Nbx4.Form.EditTitleBlock.GetABCText.h"
#include "Nbx4.Form.EditTitleBlock.SimpleSetup.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.GDIPlus.Brush.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.TitleBlock.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// Indexed by item number, so the order must match ItemFontUsage, the samples in FillSample and the
// tbit constants that index the edits.
const char16_t *const RowCaptions[TitleTextItemCount]
    = {u"引语：", u"曲名：", u"副标题：", u"副标题2：", u"调号拍号：", u"词曲作者：", u"速度表情："};

// The drop-down arrow of an item edit's button: a small dark triangle.
QIcon DropDownIcon()
{
    QPixmap APixmap(12, 12);
    // A new pixmap has undefined contents; without the fill, whatever lies around the triangle
    // would show as garbage.
    APixmap.fill(Qt::transparent);
    QPainter APainter(&APixmap);
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(QColor(64, 64, 64));
    const QPointF APoints[3] = {QPointF(2, 4), QPointF(10, 4), QPointF(6, 9)};
    APainter.drawPolygon(APoints, 3);
    return QIcon(APixmap);
}

// Runs AHandler when the watched widget gets a left mouse press.
class TMousePressFilter : public QObject
{
public:
    TMousePressFilter(QObject *AParent, std::function<void(const QPoint &)> AHandler)
        : QObject(AParent)
        , FHandler(std::move(AHandler))
    {
    }
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::MouseButtonPress) {
            const auto *AMouse = static_cast<QMouseEvent *>(AEvent);
            if (AMouse->button() == Qt::LeftButton) FHandler(AMouse->position().toPoint());
        }
        // The base class answers false, so the press is only observed and still reaches the
        // watched widget.
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    std::function<void(const QPoint &)> FHandler;
};

} // namespace

// Makes one pass over the text and cuts afterwards, so the limit applies to the converted text and
// not to what was typed.
QString TitleBlock_ItemTextFromEdit(const QString &AText)
{
    QString R;
    R.reserve(AText.size());
    // Example: "a", CR, LF, "b", tab, "c" becomes a\nb c, six characters. The CR LF pair gives one
    // mark because the index skips the LF; a lone CR or a lone LF gives one as well. The mark is a
    // backslash and the letter n, so each break takes two characters of the limit checked below.
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar C = AText[i];
        if (C == u'\r' || C == u'\n') {
            if (C == u'\r' && i + 1 < AText.size() && AText[i + 1] == u'\n') ++i;
            R += QStringLiteral("\\n");
        } else if (C.category() == QChar::Other_Control)
            R += u' ';
        else
            R += C;
    }
    if (R.size() > TitleItemMaxTextLength) {
        qsizetype ALength = TitleItemMaxTextLength;
        // With a limit of 200, index 199 is the last character kept. If it is the first half of a
        // surrogate pair, its partner would be cut off, so the text ends at 199 characters
        // instead.
        if (R[ALength - 1].isHighSurrogate()) --ALength;
        R.truncate(ALength);
    }
    return R;
}

// ---- The form --------------------------------------------------------------------------------------

TNbx4FontUsage TNbx4FormEditTitleBlock::ItemFontUsage(int32_t AItem)
{
    static const TNbx4FontUsage AUsages[TitleTextItemCount]
        = {fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuKeyAndMeters, fuWordsByAndMusicBy, fuExpression};
    // An index outside the seven items falls back to the title's font instead of reading past the
    // table.
    return AItem >= 0 && AItem < TitleTextItemCount ? AUsages[AItem] : fuTitle;
}

QString TNbx4FormEditTitleBlock::DetectABCText(const QString &AText)
{
    // The leading :: is needed: without it the name would resolve to this member and the call
    // would recurse without end.
    return ::DetectABCText(AText);
}

TNbx4FormEditTitleBlock::TNbx4FormEditTitleBlock(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditTitleBlock"));
    setWindowTitle(QStringLiteral("设置标题"));
    setFixedSize(780, 470);

    auto *gbText = new QGroupBox(QStringLiteral("文字"), this);
    gbText->setObjectName(QStringLiteral("gbText"));
    gbText->setGeometry(8, 8, 470, 250);
    gbFontSize = new QGroupBox(QStringLiteral("字体大小"), this);
    gbFontSize->setObjectName(QStringLiteral("gbFontSize"));
    gbFontSize->setGeometry(484, 8, 140, 250);
    gbLinePos = new QGroupBox(QStringLiteral("垂直位置"), this);
    gbLinePos->setObjectName(QStringLiteral("gbLinePos"));
    gbLinePos->setGeometry(630, 8, 140, 250);
    // Rows are 32 pixels apart from 24 down, so the last one starts at 24 + 6 * 32 = 216 and ends
    // at 240, inside the 250-pixel boxes. CreateItemEdits repeats the same formula, and both must
    // change together to keep the edits level with their labels.
    for (int32_t i = 0; i < TitleTextItemCount; ++i) {
        const int y = 24 + i * 32;
        auto *ALabel = new QLabel(QString::fromUtf16(RowCaptions[i]), gbText);
        ALabel->setGeometry(8, y, 80, 24);
        lblFontSizes[size_t(i)] = new QLabel(gbFontSize);
        lblFontSizes[size_t(i)]->setGeometry(12, y, 70, 24);
        udFontSizes[size_t(i)] = new TNbx4UpDown(nullptr, 0.5f, 2, 0.1f, 1000.0f, gbFontSize);
        udFontSizes[size_t(i)]->setGeometry(100, y + 1, 17, 22);
        lblLinePositions[size_t(i)] = new QLabel(gbLinePos);
        lblLinePositions[size_t(i)]->setGeometry(12, y, 70, 24);
        udLinePositions[size_t(i)] = new TNbx4UpDown(nullptr, 0.5f, 1, -1.0e6f, 1.0e6f, gbLinePos);
        udLinePositions[size_t(i)]->setGeometry(100, y + 1, 17, 22);
        // The two kinds of button run in opposite senses: btPrev makes a font smaller, while
        // btNext moves a line up, which lowers its position value. The row index is captured by
        // value, since the loop variable is gone by the time of a click.
        connect(udFontSizes[size_t(i)], &TNbx4UpDown::Click, this, [this, i](TNbx4UDBtnType AButton) {
            RunGuarded([=, this] { StepFontSizeOfUsage(ItemFontUsage(i), AButton == btPrev); });
        });
        connect(udLinePositions[size_t(i)], &TNbx4UpDown::Click, this, [this, i](TNbx4UDBtnType AButton) {
            RunGuarded([=, this] { StepLinePosition(i, AButton == btNext); });
        });
    }
    // Must follow the creation and naming of gbText, which is looked up by object name. The image
    // does not exist yet at this point, so no edit may be given a text here: its change signal
    // would draw into a null imgPreview.
    CreateItemEdits();

    auto *gbPreview = new QGroupBox(QStringLiteral("预览 (可鼠标点击其中的文字条目并调整位置和大小)"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(8, 264, 600, 166);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 450, 140);
    imgPreview->SizePictureToControl();
    // Installing a filter does not pass ownership; the form as parent deletes it. The handler
    // captures the form, which therefore outlives the filter.
    imgPreview->installEventFilter(
        new TMousePressFilter(this, [this](const QPoint &APt) { RunGuarded([=, this] { PreviewMouseDown(APt); }); }));
    lblPreviewPos = new QLabel(QStringLiteral("位置"), gbPreview);
    lblPreviewPos->setGeometry(470, 40, 50, 24);
    udPreviewPos = new TNbx4UpDown(nullptr, 0.5f, 1, -1.0e6f, 1.0e6f, gbPreview);
    udPreviewPos->setGeometry(530, 41, 17, 22);
    lblPreviewSize = new QLabel(QStringLiteral("大小"), gbPreview);
    lblPreviewSize->setGeometry(470, 90, 50, 24);
    udPreviewSize = new TNbx4UpDown(nullptr, 0.5f, 2, 0.1f, 1000.0f, gbPreview);
    udPreviewSize->setGeometry(530, 91, 17, 22);
    // The selection is read at the click, not when connecting, so this one pair of buttons serves
    // whichever item is picked; with none picked the click does nothing.
    connect(udPreviewPos, &TNbx4UpDown::Click, this, [this](TNbx4UDBtnType AButton) {
        RunGuarded([=, this] {
            if (FSelectedItem >= 0) StepLinePosition(FSelectedItem, AButton == btNext);
        });
    });
    connect(udPreviewSize, &TNbx4UpDown::Click, this, [this](TNbx4UDBtnType AButton) {
        RunGuarded([=, this] {
            if (FSelectedItem >= 0) StepFontSizeOfUsage(ItemFontUsage(FSelectedItem), AButton == btPrev);
        });
    });

    const auto AddButton = [this](const char *AName, const QString &ACaption) {
        auto *AButton = new QPushButton(ACaption, this);
        AButton->setObjectName(QString::fromLatin1(AName));
        // Keeps Enter in an edit from triggering one of these buttons as the dialog's automatic
        // default.
        AButton->setAutoDefault(false);
        return AButton;
    };
    btnPreview = AddButton("btnPreview", QStringLiteral("预览"));
    btnHelp = AddButton("btnHelp", QStringLiteral("帮助"));
    btnSample = AddButton("btnSample", QStringLiteral("示范填写"));
    btnSetFont = AddButton("btnSetFont", QStringLiteral("设置字体"));
    btnSample->setGeometry(620, 276, 150, 26);
    btnSetFont->setGeometry(620, 308, 150, 26);
    btnHelp->setGeometry(620, 340, 150, 26);
    btnPreview->setGeometry(620, 372, 150, 26);
    btnRemove->show();
    btnRemove->setGeometry(448, 438, 100, 26);
    btnOK->setGeometry(560, 438, 100, 26);
    btnCancel->setGeometry(670, 438, 100, 26);
    connect(btnPreview, &QPushButton::clicked, this, [this] { RunGuarded([this] { DrawTitlePreview(); }); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { RunGuarded([this] { ShowHelp(); }); });
    connect(btnSample, &QPushButton::clicked, this, [this] { RunGuarded([this] { FillSample(); }); });
    connect(btnSetFont, &QPushButton::clicked, this, [this] {
        RunGuarded([] {
            TRkMyUtilsWindows::MyShowMessage(
                QStringLiteral("在菜单“编辑-->设置文本字体”当中，可以设置标题字体和大小. 相应的快捷键是Ctrl+F5."));
        });
    });
    // Comes after CreateItemEdits because the menus are attached to the edits in
    // ButtonedEditArray.
    CreateMenus();
}

void TNbx4FormEditTitleBlock::CreateItemEdits()
{
    QWidget *AParent = findChild<QGroupBox *>(QStringLiteral("gbText"));
    for (int32_t i = 0; i < TitleTextItemCount; ++i) {
        auto *AEdit = new QLineEdit(AParent);
        AEdit->setObjectName(QStringLiteral("btnedItem%1").arg(i));
        AEdit->setGeometry(90, 24 + i * 32, 372, 24);
        // Covers typing. Texts set by code go through ButtonedEdit_SetText, which raises no change
        // event, so those callers have to redraw themselves.
        connect(AEdit, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { DrawTitlePreview(); }); });
        ButtonedEditArray[size_t(i)] = AEdit;
    }
}

void TNbx4FormEditTitleBlock::CreateMenus()
{
    // Wraps each handler in RunGuarded and stores a copy of it in the connection, as the argument
    // ends with this call. The key name after the tab in a caption is only displayed; FormKeyDown
    // is what reacts to the key, so a changed shortcut has to be edited in both places and in
    // ShowHelp.
    const auto Add = [this](QMenu *AMenu, const QString &ACaption, std::function<void()> AHandler) {
        QAction *AItem = AMenu->addAction(ACaption);
        connect(AItem, &QAction::triggered, this, [this, AHandler] { RunGuarded(AHandler); });
        return AItem;
    };
    pmIntro = new QMenu(this);
    Add(pmIntro, u"本谱使用Numbrix简谱编辑软件制作"_qs,
        [this] { SetItemText(tbitIntro, u"本谱使用Numbrix简谱编辑软件制作"_qs); });

    pmTitle = new QMenu(this);
    Add(pmTitle, u"简易设定标题…"_qs, [this] { QuickSetup_Title(); });
    pmTitle->addSeparator();
    actScatterAlign = Add(pmTitle, u"分散对齐\tF1"_qs, [this] { ToggleScatterAlign(); });
    actScatterAlign->setCheckable(true);
    pmTitle->addSeparator();
    Add(pmTitle, u"十五的月亮"_qs, [this] { SetItemText(tbitTitle, u"十五的月亮"_qs); });
    Add(pmTitle, u"十五的月亮  -->分散对齐"_qs, [this] { SetItemText(tbitTitle, u"{十五的月亮}"_qs); });
    // The title can be typed with or without braces at any time, so the tick is worked out from
    // the text just before the menu opens.
    connect(pmTitle, &QMenu::aboutToShow, this, [this] {
        actScatterAlign->setChecked(ABC_Text_IsInBraces(ButtonedEditArray[tbitTitle]->text()));
    });

    pmKeyAndMeters = new QMenu(this);
    Add(pmKeyAndMeters, u"简易设定调号拍号…\tF2"_qs, [this] { QuickSetup_KeyAndMeters(); });
    Add(pmKeyAndMeters, u"编辑调号拍号…\tShift+F2"_qs, [this] { Picker_KeyAndMeters(); });
    pmKeyAndMeters->addSeparator();
    Add(pmKeyAndMeters, u"自动更正…\tF6"_qs, [this] { Detect(tbitKeyAndMeters); });

    pmWordsByAndMusicBy = new QMenu(this);
    Add(pmWordsByAndMusicBy, u"简易设定词曲作者…\tF3"_qs, [this] { QuickSetup_WordsByAndMusicBy(); });
    Add(pmWordsByAndMusicBy, u"编辑词曲作者…\tShift+F3"_qs, [this] { Picker_WordsByAndMusicBy(); });

    pmExpression = new QMenu(this);
    Add(pmExpression, u"简易设定速度表情…\tF4"_qs, [this] { QuickSetup_Expression(); });
    Add(pmExpression, u"编辑速度表情…\tShift+F4"_qs, [this] { Picker_Expression(); });
    pmExpression->addSeparator();
    Add(pmExpression, u"自动更正…\tF8"_qs, [this] { Detect(tbitExpression); });

    // The edits of items with a menu drop it from their button.
    const std::pair<TNbx4SectionTitleItemType, QMenu *> AMenus[] = {{tbitIntro, pmIntro}, {tbitTitle, pmTitle},
        {tbitKeyAndMeters, pmKeyAndMeters}, {tbitWordsByAndMusicBy, pmWordsByAndMusicBy}, {tbitExpression, pmExpression}};
    const QIcon AIcon = DropDownIcon();
    // The same menu is reachable in two ways, as the edit's context menu and from the arrow inside
    // its right end. The two subtitles have no menu and so get no arrow.
    for (const auto &[AItem, AMenu] : AMenus) {
        QLineEdit *AEdit = ButtonedEditArray[AItem];
        TRkMyUtilsVCL::SetPopupMenu(AEdit, AMenu);
        QAction *AButton = AEdit->addAction(AIcon, QLineEdit::TrailingPosition);
        AButton->setObjectName(QStringLiteral("actDropDown"));
        connect(AButton, &QAction::triggered, this, [AEdit] { TRkMyUtilsVCL::PopupMenu_ButtonedEdit(AEdit); });
    }
}

// The edit kind must have been set on the form before this call, since the caption depends on it.
// Nothing is drawn here; the caller draws once all controls are filled.
void TNbx4FormEditTitleBlock::SetHMIFromInfo(const TrecNbx4FormInfo_EditTitleBlock &AInfo, bool bForPageSymbol)
{
    gbFontSize->setEnabled(!bForPageSymbol);
    lblPreviewSize->setEnabled(!bForPageSymbol);
    udPreviewSize->setEnabled(!bForPageSymbol);
    if (bForPageSymbol)
        SetCaptionByEditType(u"添加特殊标题"_qs, u"修改特殊标题"_qs, u"删除特殊标题"_qs);
    else
        SetCaptionByEditType(u"设置标题"_qs, u"设置标题"_qs, u"删除标题"_qs);
    for (int32_t i = 0; i < TitleTextItemCount; ++i) {
        QString AText = AInfo.Value.ABCTextArray[size_t(i)];
        // Text from the first NUL character on is dropped, so whatever follows a terminator never
        // reaches the edit.
        const qsizetype AZero = AText.indexOf(QChar(0));
        if (AZero >= 0) AText.truncate(AZero);
        TRkMyUtilsVCL::ButtonedEdit_SetText(ButtonedEditArray[size_t(i)], AText);
        TRkMyUtilsVCL::Label_SetValue(lblLinePositions[size_t(i)], AInfo.Value.LinePosArray[size_t(i)], 1);
    }
    ShowFontSizes();
}

// Reads the labels and edits only, without changing the form, which lets the preview call it as
// often as it likes. Texts pass through the conversion here, so preview and final result show the
// same cut and the same line breaks.
void TNbx4FormEditTitleBlock::GetInfoFromHMI(TrecNbx4FormInfo_EditTitleBlock &AInfo) const
{
    AInfo.EditType = EditType();
    for (int32_t i = 0; i < TitleTextItemCount; ++i) {
        AInfo.Value.ABCTextArray[size_t(i)] = TitleBlock_ItemTextFromEdit(ButtonedEditArray[size_t(i)]->text());
        AInfo.Value.LinePosArray[size_t(i)]
            = TRkMyUtilsVCL::Label_GetValue_Single(lblLinePositions[size_t(i)], AInfo.Value.LinePosArray[size_t(i)]);
    }
}

// Reads the sizes back from the font table, so it has to run after a change there, not before.
void TNbx4FormEditTitleBlock::ShowFontSizes()
{
    for (int32_t i = 0; i < TitleTextItemCount; ++i)
        TRkMyUtilsVCL::Label_SetValue(lblFontSizes[size_t(i)], GetFontSizeOfUsage(ItemFontUsage(i)), 2);
}

// Only stores the index, with anything outside the seven items becoming -1. The red frame appears
// or goes at the next DrawTitlePreview, which the caller must trigger.
void TNbx4FormEditTitleBlock::SetSelectedItem(int32_t AIndex)
{
    FSelectedItem = AIndex >= 0 && AIndex < TitleTextItemCount ? AIndex : -1;
}

void TNbx4FormEditTitleBlock::PreviewMouseDown(const QPoint &APt)
{
    // The rectangles are in item order, so the position in the vector is the item number and the
    // lower item wins where two overlap. A press that hits none keeps -1 and clears the selection.
    int32_t AFound = -1;
    for (size_t i = 0; i < BoundsArray_Items_Scaled_Device.size(); ++i)
        if (BoundsArray_Items_Scaled_Device[i].contains(APt)) {
            AFound = int32_t(i);
            break;
        }
    SetSelectedItem(AFound);
    DrawTitlePreview();
}

// Draws in two steps: the glyph paths through a graphics object in world units, then the selection
// frame in device pixels. The rectangles saved in between are in device pixels too, the same units
// as the mouse point in PreviewMouseDown.
void TNbx4FormEditTitleBlock::DrawTitlePreview()
{
    imgPreview->SizePictureToControl();
    // Only schedules a repaint, which happens after this method returns, so the finished picture
    // is what gets shown.
    imgPreview->update();
    QImage &APicture = imgPreview->Picture();
    TrecNbx4FormInfo_EditTitleBlock AInfo;
    // The record is local and starts from defaults, so drawing never touches the caller's record,
    // and the position passed as second argument in GetInfoFromHMI has a definite value.
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    const TGPRectF L = Nbx4Globals().DocOptions.GetLayoutRectForTitleBlock_Preview();
    QPainter APainter(&APicture);
    {
        // The image stores dots per metre; times 0.0254 gives dots per inch, for example 3780 *
        // 0.0254 = about 96.
        const IGPGraphics G = std::make_shared<TGPGraphics>(
            &APainter, APicture.dotsPerMeterX() * 0.0254f, APicture.dotsPerMeterY() * 0.0254f);
        const TNbx4CurrGraphicsGuard AGuard(G, true);
        const TGPRectF W = TRkGDIPlusTransform::DeviceToWorld_Rect(
            G.get(), TGPRectF {0.0f, 0.0f, float(APicture.width()), float(APicture.height())});
        TGPRectF ABounds;
        TNbx4TitleBlockPathes APathes;
        std::vector<TGPRectF> AItemRects;
        TitleBlock_CreatePathes(L, AInfo.Value, ABounds, APathes, false, AItemRects);
        // Leaves before the division when the layout has no width, and when there is nothing to
        // draw or nowhere to draw it.
        if (W.IsEmptyArea() || ABounds.IsEmptyArea() || L.Width <= 0.0f) return;
        // The scale comes from the widths alone and serves both directions, so proportions are
        // kept but the height is not fitted. Example: an image 120 wide for a layout of 180 gives
        // 2/3, and an item at X = 30 is drawn at 20.
        const float s = W.Width / L.Width;
        TGPMatrix AMatrix;
        AMatrix.Scale(s, s, MatrixOrderAppend);
        const TGPBrush ABlack(0xFF000000u);
        for (const std::vector<TGPGraphicsPath> &AGroup : APathes)
            for (TGPGraphicsPath APath : AGroup) {
                // Transforms the loop's own copy of the path; the paths in APathes stay in layout
                // units.
                APath.Transform(AMatrix);
                G->FillPath(ABlack, APath);
            }
        BoundsArray_Items_Scaled_Device.clear();
        // The item rectangles come back in layout units, so they need the same factor as the paths
        // before the conversion to pixels. Otherwise clicks and frame would miss the drawn text.
        for (const TGPRectF &R : AItemRects)
            BoundsArray_Items_Scaled_Device.push_back(TRkGDIPlusTransform::WorldToDevice_Rect_VCL(
                G.get(), TGPRectF {R.X * s, R.Y * s, R.Width * s, R.Height * s}));
    }
    if (FSelectedItem >= 0 && size_t(FSelectedItem) < BoundsArray_Items_Scaled_Device.size())
        TRkMyUtilsVCL::Canvas_DrawDashedRect(&APainter, BoundsArray_Items_Scaled_Device[size_t(FSelectedItem)], Qt::red);
}

void TNbx4FormEditTitleBlock::StepFontSizeOfUsage(TNbx4FontUsage AUsage, bool bDown)
{
    // Example: 3.5 steps down to 3.0, but 0.4 would give -0.1 and is held at 0.1. A step up from
    // there gives 0.6, not 0.5, because steps are relative to the present size.
    const float ASize = std::max(GetFontSizeOfUsage(AUsage) + (bDown ? -0.5f : 0.5f), 0.1f);
    // The size belongs to the usage, not to this form's record, so it has to be in the table
    // before the labels and the preview, which both read it from there, are refreshed.
    SetFontSizeOfUsage(AUsage, ASize);
    bFontSizeAdjusted = true;
    ShowFontSizes();
    DrawTitlePreview();
}

void TNbx4FormEditTitleBlock::StepLinePosition(int32_t AItem, bool bUp)
{
    if (AItem < 0 || AItem >= TitleTextItemCount) return;
    QLabel *ALabel = lblLinePositions[size_t(AItem)];
    // The label is the only store of the position while the form is open: its value is read,
    // stepped and written back. From 12.0, up gives 11.5 and down gives 12.5.
    const float AValue = TRkMyUtilsVCL::Label_GetValue_Single(ALabel, 0.0f) + (bUp ? -0.5f : 0.5f);
    TRkMyUtilsVCL::Label_SetValue(ALabel, AValue, 1);
    DrawTitlePreview();
}

void TNbx4FormEditTitleBlock::SetItemText(TNbx4SectionTitleItemType AItem, const QString &AText)
{
    TRkMyUtilsVCL::ButtonedEdit_SetText(ButtonedEditArray[AItem], AText);
    DrawTitlePreview();
}

void TNbx4FormEditTitleBlock::ToggleScatterAlign()
{
    QString AText = ButtonedEditArray[tbitTitle]->text();
    const bool bScattered = ABC_Text_IsInBraces(AText);
    if (bScattered)
        AText = ABC_Text_RemoveBraces(AText);
    else
        AText = u'{' + AText.remove(u' ') + u'}';
    // Set from the text because the two callers differ: a menu click has already flipped the tick
    // by itself, while F1 has not. Setting it does not emit triggered, so the toggle is not
    // entered again.
    actScatterAlign->setChecked(!bScattered);
    SetItemText(tbitTitle, AText);
}

// Both texts are corrected first and compared with the originals, so the user is asked only when
// something would change, and once for both lines. Declining keeps the texts as typed and still
// lets OK go through.
bool TNbx4FormEditTitleBlock::CheckAndCorrectABCText()
{
    const QString K = ButtonedEditArray[tbitKeyAndMeters]->text();
    const QString E = ButtonedEditArray[tbitExpression]->text();
    const QString K2 = DetectABCText(K), E2 = DetectABCText(E);
    if (K2 == K && E2 == E) return true;
    QString AMessage;
    const auto Line = [](const QString &AOld, const QString &ANew) {
        // The two-argument form of arg fills both places in one pass, so a "%2" typed in the old
        // text is not mistaken for a placeholder.
        return QStringLiteral("“%1”应为\"%2\".\r\n").arg(AOld, ANew);
    };
    if (K2 != K) AMessage += Line(K, K2);
    if (E2 != E) AMessage += Line(E, E2);
    if (ShowOperationHint(ofhtCorrectABCText, AMessage)) {
        // Both edits can be written without asking which one differed: an unchanged line gets its
        // own text back.
        TRkMyUtilsVCL::ButtonedEdit_SetText(ButtonedEditArray[tbitKeyAndMeters], K2);
        TRkMyUtilsVCL::ButtonedEdit_SetText(ButtonedEditArray[tbitExpression], E2);
    }
    return true;
}

bool TNbx4FormEditTitleBlock::Check()
{
    CheckAndCorrectABCText();
    return true;
}

void TNbx4FormEditTitleBlock::FillSample()
{
    // Overwrites all seven texts, with the empty string clearing the second subtitle; line
    // positions and font sizes stay as they are.
    const QString ASamples[TitleTextItemCount] = {u"本谱使用Numbrix制作"_qs, u"{十五的月亮}"_qs, u"女声独唱"_qs, QString(),
        u"{1=G,2/4}"_qs, u"{林川,宋岩、何晓珊}"_qs, u"{J=70}  稍慢，真挚、深情地"_qs};
    for (int32_t i = 0; i < TitleTextItemCount; ++i)
        TRkMyUtilsVCL::ButtonedEdit_SetText(ButtonedEditArray[size_t(i)], ASamples[i]);
    DrawTitlePreview();
}

void TNbx4FormEditTitleBlock::ShowHelp()
{
    QStringList L = {u"“标题”编辑窗口帮助"_qs, QString(37, u'-'), QString(), u"本窗口相关快捷键："_qs, QString()};
    for (const char16_t *AKey : {u"(1) F1-->切换标题的分散对齐", u"(2) F2-->简易设定调号拍号", u"(3) Shift+F2-->编辑调号拍号",
             u"(4) F3-->简易设定词曲作者", u"(5) Shift+F3-->编辑词曲作者", u"(6) F4-->简易设定速度表情",
             u"(7) Shift+F4-->编辑速度表情", u"(8) F6-->自动更正调号拍号", u"(9) F8-->自动更正速度表情"})
        L << QString::fromUtf16(AKey) << QString();
    L << QString() << u"菜单“编辑-->设置文本字体…”可设置标题内部的各项字体."_qs << QString() << QString(24, u'-')
      << QString() << u"为获得标准效果，经常需要使用大括号、ABC代码以及转义字符."_qs;
    TRkMyUtilsWindows::MyShowMessage(L.join(u"\r\n"_qs));
}

// ---- Sub-dialogs: each starts from its own defaults; the correction from the current text.

void TNbx4FormEditTitleBlock::QuickSetup_Title()
{
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Title AInfo;
    // The item's old text is replaced as a whole and is not carried into the dialog; on Cancel it
    // stays.
    if (ExecuteEditTitleBlock_SimpleSetup_Title(AInfo)) SetItemText(tbitTitle, AInfo.ToABCText());
}

void TNbx4FormEditTitleBlock::QuickSetup_KeyAndMeters()
{
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters AInfo;
    if (ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(AInfo)) SetItemText(tbitKeyAndMeters, AInfo.ToABCText());
}

void TNbx4FormEditTitleBlock::QuickSetup_WordsByAndMusicBy()
{
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy AInfo;
    // OK with one of the two names blank gives an empty text, which then clears the item.
    if (ExecuteEditTitleBlock_SimpleSetup_WordsByAndMusicBy(AInfo))
        SetItemText(tbitWordsByAndMusicBy, AInfo.ToABCText());
}

void TNbx4FormEditTitleBlock::QuickSetup_Expression()
{
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression AInfo;
    if (ExecuteEditTitleBlock_SimpleSetup_Expression(AInfo)) SetItemText(tbitExpression, AInfo.ToABCText());
}

void TNbx4FormEditTitleBlock::Picker_KeyAndMeters()
{
    TrecNbx4FormInfo_GetABCTextOfKeyAndMeters AInfo;
    if (ExecuteEditTitleBlock_KeyAndMeters_GetABCText(AInfo)) SetItemText(tbitKeyAndMeters, AInfo.ABCText);
}

void TNbx4FormEditTitleBlock::Picker_WordsByAndMusicBy()
{
    TrecNbx4FormInfo_GetABCTextOfWordsByAndMusicBy AInfo;
    if (ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText(AInfo)) SetItemText(tbitWordsByAndMusicBy, AInfo.ABCText);
}

void TNbx4FormEditTitleBlock::Picker_Expression()
{
    TrecNbx4FormInfo_GetABCTextOfExpression AInfo;
    if (ExecuteEditTitleBlock_Expression_GetABCText(AInfo)) SetItemText(tbitExpression, AInfo.ABCText);
}

// Works on the raw text of the edit, not on the converted one, and writes back only if its dialog
// is accepted.
void TNbx4FormEditTitleBlock::Detect(TNbx4SectionTitleItemType AItem)
{
    TrecNbx5FormInfo_DetectABCText AInfo;
    AInfo.SetToDefault();
    AInfo.ABCText_Old = ButtonedEditArray[AItem]->text();
    if (ExecuteDetectABCText(AInfo)) SetItemText(AItem, AInfo.ABCText_New);
}

bool TNbx4FormEditTitleBlock::FormKeyDown(QKeyEvent *AKey)
{
    // Only Shift, Ctrl and Alt count, so other modifier bits such as the keypad's cannot stop a
    // key from matching. Combinations with Ctrl or Alt fit neither branch and go on to the base
    // class.
    const Qt::KeyboardModifiers AMods = AKey->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (AMods == Qt::NoModifier) {
        switch (AKey->key()) {
        case Qt::Key_F1:
            ToggleScatterAlign();
            return true;
        case Qt::Key_F2:
            QuickSetup_KeyAndMeters();
            return true;
        case Qt::Key_F3:
            QuickSetup_WordsByAndMusicBy();
            return true;
        case Qt::Key_F4:
            QuickSetup_Expression();
            return true;
        case Qt::Key_F6:
            Detect(tbitKeyAndMeters);
            return true;
        case Qt::Key_F8:
            Detect(tbitExpression);
            return true;
        default:
            break;
        }
    } else if (AMods == Qt::ShiftModifier) {
        switch (AKey->key()) {
        case Qt::Key_F2:
            Picker_KeyAndMeters();
            return true;
        case Qt::Key_F3:
            Picker_WordsByAndMusicBy();
            return true;
        case Qt::Key_F4:
            Picker_Expression();
            return true;
        default:
            break;
        }
    }
    return TNbx4FormModal::FormKeyDown(AKey);
}

void TNbx4FormEditTitleBlock::showEvent(QShowEvent *AEvent)
{
    TNbx4FormModal::showEvent(AEvent);
    // Focus is set after the base class has handled the event. The item chosen by the caller gets
    // it, or the title when there is none.
    ButtonedEditArray[size_t(FSelectedItem >= 0 ? FSelectedItem : int32_t(tbitTitle))]->setFocus();
}

bool ExecuteEditTitleBlock(
    TrecNbx4FormInfo_EditTitleBlock &AInfo, bool &bFontSizeAdjusted, bool bForPageSymbol, int32_t AInitItemIndex)
{
    bFontSizeAdjusted = false;
    const std::unique_ptr<TNbx4FormEditTitleBlock> AForm = std::make_unique<TNbx4FormEditTitleBlock>();
    AForm->SetEditType(AInfo.EditType);
    // The edit kind goes in before SetHMIFromInfo, which builds the caption from it, and the
    // selection before the first drawing, so that the frame is there when the form opens.
    AForm->SetSelectedItem(AInitItemIndex);
    AForm->SetHMIFromInfo(AInfo, bForPageSymbol);
    AForm->DrawTitlePreview();
    // Leaving here keeps the caller's record as it was, because GetInfoFromHMI is the only call
    // that writes to it.
    if (AForm->ShowModal() != mrOk) return false;
    AForm->GetInfoFromHMI(AInfo);
    bFontSizeAdjusted = AForm->bFontSizeAdjusted;
    return true;
}
