/*
 * Builds the tool window beside the score and turns its clicks into messages for the main window;
 * it does not edit the score itself. A tag identifies each button of the standard page and decides
 * its picture, its name and whether it acts as a note or as a plain command. The other three pages
 * send nudge directions, and one of them also offers symbol palettes. The constructor creates all
 * pages before it strips the focus from the controls and sets the size, since both steps need the
 * finished content. Keys that reach the window are handed to two callbacks.
 */
#include "Nbx4.Form.FloatTool.h"
#include "Nbx4.KeyInput.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Component.PageControlCoreSymbol.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.HMI.Preview.h"

#include <QFrame>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

using M = TNbx4WindowMessage;

// Without a registered service the message is simply dropped, so the window can exist without a
// main window.
void Post(M AMsg, int32_t AWParam, int32_t ALParam)
{
    if (const auto &APost = Nbx4Globals().Services.PostToMainWindow) APost(Nbx4MsgNumber(AMsg), AWParam, ALParam);
}

constexpr QSize cStandardImageSize(40, 30);

// The keys of the note buttons as their hints name them, by digit 1-7.
const std::array<const char16_t *, 7> LowKeys = {u"Z或者Alt+左方向键", u"X或者Alt+下方向键", u"C或者Alt+右方向键",
    u"V或者Alt+上方向键", u"B或者小键盘0", u"N或者小键盘.", u"M或者小键盘Enter"};
const std::array<const char16_t *, 7> MiddleKeys = {u"A或者1或者小键盘1", u"S或者2或者小键盘2", u"D或者3或者小键盘3",
    u"F或者4或者小键盘4", u"G或者5或者小键盘5", u"H或者6或者小键盘6", u"J或者7或者小键盘7"};
const std::array<const char16_t *, 7> HighKeys = {u"Q或者小键盘8", u"W或者小键盘9", u"E或者小键盘+",
    u"R或者Alt+NumLock", u"T或者Alt+小键盘/", u"Y或者Alt+小键盘*", u"U或者Alt+小键盘-"};

// A command button. Its tag must stay outside the note ranges of NoteOfTag (0 to 20, 60 to 66 and
// 70 to 76), or the button would be wired and drawn as a note.
struct TStandardButtonDef
{
    int32_t Tag;
    const char *Name;
    const char16_t *Hint;
};

// The order is the order on the page, five to a row. The durations start in the third row, so this
// table has room for ten entries before the two would overlap.
const TStandardButtonDef SymbolButtons[] = {
    {21, "sbtn0", u"插入休止符。快捷键为0或K"},
    {25, "sbtnToggleDVGroup", u"修改光标左侧若干音符的时值组合(音值组合), 快捷键空格. 也可对选区操作."},
    {26, "sbtnBarline", u"插入小节线，或者切换光标左侧小节线的类型。快捷键为\\或分号"},
    {28, "sbtnRightline", u"切换增时线数量.快捷键为减号(或者L)"},
    {29, "sbtnAccidental", u"切换变音记号. 快捷键为Shift+3"},
    {30, "sbtnUnderline", u"切换减时线的数量. 快捷键Shift+减号(或者/)"},
    {31, "sbtnRightDot", u"切换附点数量. 快捷键为句点"},
    {37, "sbtnBackSapce", u"删除光标左侧符号. 快捷键为BackSpace"},
    {40, "sbtnAddOrRemoveArc", u"给选区两端添加或删除普通弧线. 快捷键F4(或者逗号)"},
};

// Placed like the table above, from the third row on. Each tag also needs a case in
// ScoreTextOfTag, or its picture stays blank.
const TStandardButtonDef DurationButtons[] = {
    {77, "sbtn4th", u"设置时值-4分音符. 快捷键Tab"},
    {78, "sbtn2th", u"设置时值-2分音符"},
    {79, "sbtn2thDot", u"设置时值-附点2分音符"},
    {80, "sbtn1th", u"设置时值-全音符"},
    {81, "sbtn4thDot", u"设置时值-附点4分音符"},
    {82, "sbtn8th", u"设置时值-8分音符"},
    {83, "sbtn16th", u"设置时值-16分音符"},
    {84, "sbtn32th", u"设置时值-32分音符"},
    {85, "sbtn8thDot", u"设置时值-附点8分音符"},
};

// The digit (1-7) and octave (-2..+2) of a note tag; False for any other tag.
bool NoteOfTag(int32_t ATag, int32_t &ADigit, int32_t &AOctave)
{
    struct TRange
    {
        int32_t First;
        int32_t Octave;
    };
    // Each range covers the digits 1 to 7 of one octave. Tag 17 lies in the range from 14, so it
    // is digit 17 - 14 + 1 = 4 in octave 1. For other tags both outputs keep their values.
    for (const TRange R : {TRange {0, -1}, TRange {7, 0}, TRange {14, 1}, TRange {60, -2}, TRange {70, 2}})
        if (ATag >= R.First && ATag < R.First + 7) {
            ADigit = ATag - R.First + 1;
            AOctave = R.Octave;
            return true;
        }
    return false;
}

// The score text a picture shows for a tag; empty for the tags drawn by hand.
QString ScoreTextOfTag(int32_t ATag)
{
    int32_t ADigit = 0;
    int32_t AOctave = 0;
    if (NoteOfTag(ATag, ADigit, AOctave)) {
        static const char *const Marks[] = {"dd", "d", "", "g", "gg"};
        // The octave -2 to 2 is shifted to an index of 0 to 4: tag 17 gives "4g" and tag 62 gives
        // "3dd".
        return QString::number(ADigit) + QString::fromLatin1(Marks[AOctave + 2]);
    }
    switch (ATag) {
    case 21: return QStringLiteral("0");
    case 25: return QStringLiteral("1_ 1_");
    case 26: return QStringLiteral("1 |");
    case 28: return QStringLiteral("1-");
    case 29: return QStringLiteral("#1");
    case 30: return QStringLiteral("1_");
    case 31: return QStringLiteral("1.");
    case 77: return QStringLiteral("1");
    case 78: return QStringLiteral("1-");
    case 79: return QStringLiteral("1--");
    case 80: return QStringLiteral("1---");
    case 81: return QStringLiteral("1.");
    case 82: return QStringLiteral("1_");
    case 83: return QStringLiteral("1__");
    case 84: return QStringLiteral("1___");
    case 85: return QStringLiteral("1_.");
    default: return QString();
    }
}

// The pictures without a score: Backspace a left arrow with a cross, the arc a curve over two dots.
void DrawByHand(int32_t ATag, QImage &AImage)
{
    QPainter P(&AImage);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(Qt::black, 1.6));
    // On the 40 x 30 picture this leaves x from 6 to 34 and y from 6 to 24.
    const QRectF R = QRectF(AImage.rect()).adjusted(6, 6, -6, -6);
    if (ATag == 37) {
        QPainterPath A;
        A.moveTo(R.left(), R.center().y());
        A.lineTo(R.left() + 8, R.top());
        A.lineTo(R.right(), R.top());
        A.lineTo(R.right(), R.bottom());
        A.lineTo(R.left() + 8, R.bottom());
        A.closeSubpath();
        P.drawPath(A);
        // The cross sits 4 pixels right of the middle to make up for the pointed left side of the
        // outline.
        const QPointF C(R.center().x() + 4, R.center().y());
        P.drawLine(C + QPointF(-4, -4), C + QPointF(4, 4));
        P.drawLine(C + QPointF(-4, 4), C + QPointF(4, -4));
    } else if (ATag == 40) {
        QPainterPath A;
        A.moveTo(R.left(), R.bottom() - 4);
        // The curve does not reach its control points: it starts at y = 20 and, with the controls
        // at 6, peaks at 9.5.
        A.cubicTo(R.left() + 6, R.top(), R.right() - 6, R.top(), R.right(), R.bottom() - 4);
        P.drawPath(A);
        P.setBrush(Qt::black);
        P.drawEllipse(QPointF(R.left() + 2, R.bottom()), 1.6, 1.6);
        P.drawEllipse(QPointF(R.right() - 2, R.bottom()), 1.6, 1.6);
    }
}

} // namespace

// ---- The category panel -------------------------------------------------------------------------------

TNbx4CategoryPanel::TNbx4CategoryPanel(const QString &ACaption, QWidget *AParent)
    : QWidget(AParent)
{
    auto *ALayout = new QVBoxLayout(this);
    ALayout->setContentsMargins(0, 0, 0, 0);
    ALayout->setSpacing(0);
    FTitle = new QToolButton(this);
    FTitle->setText(ACaption);
    FTitle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FTitle->setArrowType(Qt::DownArrow);
    FTitle->setCheckable(true);
    // Checked before the signal is connected, so construction emits nothing.
    FTitle->setChecked(true);
    FTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FTitle->setFocusPolicy(Qt::NoFocus);
    FContent = new QWidget(this);
    ALayout->addWidget(FTitle);
    ALayout->addWidget(FContent, 1);
    // Only a click by the user arrives here, because SetExpanded blocks the signal. Expanded is
    // therefore emitted for an opening by hand and not for one made by code.
    connect(FTitle, &QToolButton::toggled, this, [this](bool bOn) {
        SetExpanded(bOn);
        if (bOn) emit Expanded();
    });
}

bool TNbx4CategoryPanel::IsExpanded() const
{
    return FTitle->isChecked();
}

void TNbx4CategoryPanel::SetExpanded(bool bExpanded)
{
    {
        // Without the blocker, setChecked would run the toggled handler, which calls SetExpanded
        // again and emits Expanded.
        const QSignalBlocker ABlock(FTitle);
        FTitle->setChecked(bExpanded);
    }
    FTitle->setArrowType(bExpanded ? Qt::DownArrow : Qt::RightArrow);
    FContent->setVisible(bExpanded);
    // An open panel competes for the free height; a closed one shrinks to its title and leaves the
    // height to the others.
    setSizePolicy(QSizePolicy::Preferred, bExpanded ? QSizePolicy::Expanding : QSizePolicy::Fixed);
}

// ---- The window -----------------------------------------------------------------------------------------

TNbx4FormFloatTool::TNbx4FormFloatTool(QWidget *AParent)
    : QDialog(AParent)
{
    // Comes first because setWindowFlags below replaces the whole set of flags.
    TNbx4HMICommon::GeneralSetupForCreatingModalForm(this);
    // A tool window of the main window: above it, but below the dialogs and message boxes of the
    // program, which open over it.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Shown beside the score without taking the focus from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("FormNbx4FloatTool"));
    setWindowTitle(QStringLiteral("浮动工具"));

    auto *ALayout = new QVBoxLayout(this);
    ALayout->setContentsMargins(0, 0, 0, 0);
    // The window's least size is its own (UpdateLeastSize), not its content's: shorter than its
    // content, the content scrolls up and down (never sideways).
    ALayout->setSizeConstraint(QLayout::SetNoConstraint);
    PageControlEditMode = new QTabWidget;
    PageControlEditMode->setObjectName(QStringLiteral("PageControlEditMode"));
    FScrolledContent = new QScrollArea(this);
    FScrolledContent->setFrameShape(QFrame::NoFrame);
    FScrolledContent->setWidgetResizable(true);
    FScrolledContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FScrolledContent->setWidget(PageControlEditMode);
    ALayout->addWidget(FScrolledContent);
    // Indexed by page number 1 to 3, so entry 0 stays empty. CreateNudgePage writes into it and
    // needs the size set beforehand.
    NudgeButtons.resize(4);

    PageControlEditMode->addTab(CreateStandardPage(), QStringLiteral("标准"));
    QWidget *APalettes = nullptr;
    PageControlEditMode->addTab(
        CreateNudgePage(1, QStringLiteral("调整高亮符号的位置和大小"), rdgPositionOrSize_Extend, rdgFineOrBigger_Extend, &APalettes),
        QStringLiteral("扩展"));
    PageControlEditMode->addTab(
        CreateNudgePage(2, QStringLiteral("调整高亮页面符号的位置"), rdgPositionOrSize_Page, rdgFineOrBigger_Page, nullptr),
        QStringLiteral("页面"));
    // Page symbols can only be moved. With the group disabled on its first item, NudgeSize(2)
    // stays false for the user.
    rdgPositionOrSize_Page->setEnabled(false);
    PageControlEditMode->addTab(CreateNudgePage(3, QStringLiteral("调整高亮特殊附属符号的位置和大小"), rdgPositionOrSize_Layout,
                                    rdgFineOrBigger_Layout, nullptr),
        QStringLiteral("排版"));
    PageControlEditMode->setCurrentIndex(0);
    // Connected after the first page is selected, so building the window posts no page change.
    connect(PageControlEditMode, &QTabWidget::currentChanged, this, [this](int AIndex) {
        if (!FbSettingPage) Post(M::MyWM_FloatToolPageControlChange, AIndex, 0);
    });

    // At most one palette is open.
    connect(CategoryPanelExtend_CoreSymbols, &TNbx4CategoryPanel::Expanded, this,
        [this] { CategoryPanelExtend_Externals->SetExpanded(false); });
    connect(CategoryPanelExtend_Externals, &TNbx4CategoryPanel::Expanded, this,
        [this] { CategoryPanelExtend_CoreSymbols->SetExpanded(false); });
    // SetExpanded does not emit Expanded, so the rule of one open palette has to be set up by hand
    // here.
    CategoryPanelExtend_Change->SetExpanded(true);
    CategoryPanelExtend_CoreSymbols->SetExpanded(true);
    CategoryPanelExtend_Externals->SetExpanded(false);

    // Keys belong to the main window: no control of the window takes the focus.
    for (QWidget *AChild : findChildren<QWidget *>()) AChild->setFocusPolicy(Qt::NoFocus);
    // The window itself keeps the focus policy, so after a click on it the keys arrive in its
    // keyPressEvent. The loop above reaches only controls that already exist.
    setFocusPolicy(Qt::StrongFocus);
    // The filter waits for the first showing of the external palette, when its pictures are drawn.
    PageControlExtendExternalSymbols->installEventFilter(this);
    SetSize(NaturalSize());
}

QSize TNbx4FormFloatTool::NaturalSize() const
{
    // 255 x 510, or more in either direction if the content needs it.
    return QSize(255, 510).expandedTo(PageControlEditMode->minimumSizeHint());
}

QSize TNbx4FormFloatTool::ShortestSize() const
{
    // The width includes the vertical scroll bar, which stands beside the content at this height.
    return QSize(NaturalSize().width() + FScrolledContent->verticalScrollBar()->sizeHint().width(), cShortestClientHeight);
}

void TNbx4FormFloatTool::SetSize(const QSize &ASize)
{
    // The minimum has to fit the new height before the resize, because resize is bounded by the
    // minimum in force.
    UpdateLeastSize(ASize.height());
    resize(ASize);
}

void TNbx4FormFloatTool::UpdateLeastSize(int32_t AHeight)
{
    // Shorter than its content the scroll bar shows beside the content, which keeps its width.
    const bool bScrolls = AHeight < PageControlEditMode->minimumSizeHint().height();
    // With content 600 high, a window of 500 scrolls and must be wider by the scroll bar; at 600
    // or more the natural width is enough.
    setMinimumSize(bScrolls ? ShortestSize().width() : NaturalSize().width(), cShortestClientHeight);
}

void TNbx4FormFloatTool::resizeEvent(QResizeEvent *AEvent)
{
    QDialog::resizeEvent(AEvent);
    // Dragging past the content's height changes the least width. That may cause a further resize,
    // but its height is the same, so the next call sets the same minimum and it settles.
    UpdateLeastSize(height());
}

QToolButton *TNbx4FormFloatTool::CreateStandardButton(QWidget *AParent, int32_t ATag, const QString &AName, const QString &AHint)
{
    auto *AButton = new QToolButton(AParent);
    AButton->setObjectName(AName);
    AButton->setToolTip(AHint);
    AButton->setIconSize(cStandardImageSize);
    AButton->setIcon(QIcon(QPixmap::fromImage(StandardButtonImage(ATag))));
    AButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (IsNoteTag(ATag)) {
        // Notes enter on the press of the mouse button and its release silences the audition, so a
        // held button sounds; one note for each real press, wherever the held pointer slides.
        Nbx4WatchButtonPresses(
            AButton,
            [ATag](Qt::KeyboardModifiers AMods) {
                // The held modifier keys travel with the tag, so the receiver can tell a plain
                // note from a sharp, grace or chord note.
                Post(M::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown, ATag, int32_t(AMods.toInt()));
            },
            [ATag] { Post(M::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp, ATag, 0); });
    } else
        connect(AButton, &QToolButton::clicked, this,
            [ATag] {
                // The clicked signal carries no modifiers, so they are read at the moment of the
                // click.
                Post(M::MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick, ATag,
                    int32_t(QGuiApplication::keyboardModifiers().toInt()));
            });
    // Kept in order of creation; StandardButton searches this list and StandardTags reports it.
    FStandardButtons.emplace_back(ATag, AButton);
    return AButton;
}

QWidget *TNbx4FormFloatTool::CreateStandardPage()
{
    auto *APage = new QWidget;
    auto *APageLayout = new QVBoxLayout(APage);
    // Thin margins above and below: the whole page fits below the main window's bars on a screen of
    // 1,000 pixels.
    APageLayout->setContentsMargins(2, 1, 2, 1);
    CategoryPanelBasic = new TNbx4CategoryPanel(QStringLiteral("基本"), APage);
    CategoryPanelBasic->setObjectName(QStringLiteral("CategoryPanelBasic"));
    APageLayout->addWidget(CategoryPanelBasic);
    auto *AGrid = new QGridLayout(CategoryPanelBasic->Content());
    AGrid->setSpacing(1);
    AGrid->setContentsMargins(0, 0, 0, 0);

    // Takes note tags only: for another tag D would stay 0 and D - 1 would index outside the key
    // tables. Tag 4 gives the name "sbtn5d". The two-dot octaves have no key table, so their hint
    // stays empty.
    const auto NoteButton = [this, APage](int32_t ATag) {
        int32_t D = 0;
        int32_t O = 0;
        NoteOfTag(ATag, D, O);
        static const char *const Suffix[] = {"dd", "d", "", "g", "gg"};
        const QString AName = QStringLiteral("sbtn%1%2").arg(D).arg(QString::fromLatin1(Suffix[O + 2]));
        QString AHint;
        if (O == -1) AHint = QStringLiteral("插入低音%1。快捷键为%2").arg(D).arg(QString::fromUtf16(LowKeys[size_t(D - 1)]));
        if (O == 0) AHint = QStringLiteral("插入中音%1。快捷键为%2").arg(D).arg(QString::fromUtf16(MiddleKeys[size_t(D - 1)]));
        if (O == 1) AHint = QStringLiteral("插入高音%1。快捷键为%2").arg(D).arg(QString::fromUtf16(HighKeys[size_t(D - 1)]));
        return CreateStandardButton(APage, ATag, AName, AHint);
    };
    // The middle and one-dot octaves laid out like the numeric keypad (8 columns: each key 2 wide).
    const auto Place = [&](int32_t ATag, int32_t ARow, int32_t ACol, int32_t ARowSpan = 1, int32_t AColSpan = 1) {
        // Keypad columns 0 to 3 map to grid columns 0 to 7. Low 5 with a span of 2 fills grid
        // columns 0 to 3.
        AGrid->addWidget(NoteButton(ATag), ARow, ACol * 2, ARowSpan, AColSpan * 2);
    };
    // The row stands for the keypad's NumLock, /, * and -, which the hints give with Alt.
    for (int32_t I = 0; I < 4; ++I) Place(17 + I, 0, I); // high 4 5 6 7
    Place(13, 1, 0); // 7
    Place(14, 1, 1); // high 1
    Place(15, 1, 2); // high 2
    // Two rows tall like the keypad's plus key, which enters this note.
    Place(16, 1, 3, 2); // high 3
    for (int32_t I = 0; I < 3; ++I) Place(10 + I, 2, I); // 4 5 6
    for (int32_t I = 0; I < 3; ++I) Place(7 + I, 3, I); // 1 2 3
    // Two rows tall like the keypad's Enter key, and low 5 below is two keys wide like its 0.
    Place(6, 3, 3, 2); // low 7
    Place(4, 4, 0, 1, 2); // low 5
    Place(5, 4, 2); // low 6
    // These four have no place on the number keys; their hints name Alt with the left, down, right
    // and up arrows.
    for (int32_t I = 0; I < 4; ++I) Place(0 + I, 5, I); // low 1 2 3 4

    // The two-dot octaves, seven in a row (low, then high).
    auto *ARows = new QGridLayout;
    // Seven equal buttons do not divide the eight columns, so these rows get a grid of their own
    // that spans all of them.
    ARows->setSpacing(1);
    for (int32_t I = 0; I < 7; ++I) {
        ARows->addWidget(NoteButton(60 + I), 0, I);
        ARows->addWidget(NoteButton(70 + I), 1, I);
    }
    AGrid->addLayout(ARows, 6, 0, 1, 8);

    auto *ABevel = new QFrame(APage);
    ABevel->setFrameShape(QFrame::HLine);
    AGrid->addWidget(ABevel, 7, 0, 1, 8);
    auto *ASigns = new QGridLayout;
    ASigns->setSpacing(1);
    int32_t N = 0;
    for (const TStandardButtonDef &D : SymbolButtons) {
        // The sixth entry (N = 5) goes to row 1, column 0.
        ASigns->addWidget(CreateStandardButton(APage, D.Tag, QString::fromLatin1(D.Name), QString::fromUtf16(D.Hint)), N / 5, N % 5);
        ++N;
    }
    N = 0;
    for (const TStandardButtonDef &D : DurationButtons) {
        // The nine symbols above fill rows 0 and 1, hence the offset of 2.
        ASigns->addWidget(
            CreateStandardButton(APage, D.Tag, QString::fromLatin1(D.Name), QString::fromUtf16(D.Hint)), 2 + N / 5, N % 5);
        ++N;
    }
    AGrid->addLayout(ASigns, 8, 0, 1, 8);
    int32_t ARow = 9;
    for (const char16_t *ALine : {u"按下Shift点击音符按钮,插入带升号的音符.", u"按下Ctrl点击音符按钮,给光标音符添加倚音.",
             u"按下Alt点击音符按钮,给光标音符添加和弦."}) {
        auto *ALabel = new QLabel(QString::fromUtf16(ALine), APage);
        ALabel->setWordWrap(true);
        AGrid->addWidget(ALabel, ARow++, 0, 1, 8);
    }
    return APage;
}

// Builds the shared layout of pages 1 to 3 and hands the two radio groups back through the
// references. A non-null AExtra asks for the symbol palettes as well, and the members of the
// extend page are then set too. APage must be 1, 2 or 3, since it indexes the message table.
QWidget *TNbx4FormFloatTool::CreateNudgePage(int32_t APage, const QString &ACaption, TRkRadioGroup *&APositionOrSize,
    TRkRadioGroup *&AFineOrBigger, QWidget **AExtra)
{
    auto *APageWidget = new QWidget;
    auto *APageLayout = new QVBoxLayout(APageWidget);
    APageLayout->setContentsMargins(2, 2, 2, 2);
    auto *APanel = new TNbx4CategoryPanel(ACaption, APageWidget);
    APageLayout->addWidget(APanel);
    auto *AGrid = new QGridLayout(APanel->Content());
    static constexpr M Messages[] = {M::MyWM_FloatToolPageExtend_Change_ButtonClick,
        M::MyWM_FloatToolPagePage_Change_ButtonClick, M::MyWM_FloatToolPageLayout_Change_ButtonClick};
    const M AMsg = Messages[APage - 1];
    struct TArrow
    {
        Qt::ArrowType Arrow;
        int32_t Row;
        int32_t Col;
        const char *Name;
    };
    static constexpr TArrow Arrows[] = {{Qt::UpArrow, 0, 1, "Up"}, {Qt::DownArrow, 2, 1, "Down"},
        {Qt::LeftArrow, 1, 0, "Left"}, {Qt::RightArrow, 1, 2, "Right"}};
    for (int32_t I = 0; I < 4; ++I) {
        auto *AButton = new QToolButton(APanel->Content());
        AButton->setObjectName(QStringLiteral("sbtnNudge%1_%2").arg(APage).arg(QString::fromLatin1(Arrows[I].Name)));
        AButton->setArrowType(Arrows[I].Arrow);
        AButton->setFixedSize(36, 36);
        // The directions are sent as 1 up, 2 down, 3 left and 4 right, so reordering the Arrows
        // table changes the meaning of the messages. Position or size and the step are not sent;
        // NudgeSize and NudgeCoarse give them.
        connect(AButton, &QToolButton::clicked, this, [AMsg, I] { Post(AMsg, I + 1, 0); });
        AGrid->addWidget(AButton, Arrows[I].Row, Arrows[I].Col);
        NudgeButtons[size_t(APage)].push_back(AButton);
    }
    APositionOrSize = new TRkRadioGroup(QString(), APanel->Content());
    APositionOrSize->SetItems({QStringLiteral("位置"), QStringLiteral("大小")});
    APositionOrSize->SetItemIndex(0);
    AFineOrBigger = new TRkRadioGroup(QString(), APanel->Content());
    AFineOrBigger->SetItems({QStringLiteral("微调"), QStringLiteral("粗调")});
    AFineOrBigger->SetItemIndex(0);
    AGrid->addWidget(APositionOrSize, 0, 3, 2, 1);
    AGrid->addWidget(AFineOrBigger, 2, 3, 2, 1);

    // Without palettes the stretch takes the free height and keeps the panel at the top.
    if (!AExtra) {
        APageLayout->addStretch(1);
        return APageWidget;
    }
    CategoryPanelExtend_Change = APanel;
    CategoryPanelExtend_Change->setObjectName(QStringLiteral("CategoryPanelExtend_Change"));
    rdgPositionOrSize_Extend = APositionOrSize;
    CategoryPanelExtend_CoreSymbols = new TNbx4CategoryPanel(QStringLiteral("内部符号(扩展符号)"), APageWidget);
    CategoryPanelExtend_CoreSymbols->setObjectName(QStringLiteral("CategoryPanelExtend_CoreSymbols"));
    auto *ACore = new QVBoxLayout(CategoryPanelExtend_CoreSymbols->Content());
    ACore->setContentsMargins(0, 0, 0, 0);
    FPageControlExtendCoreSymbols = new TNbx4PageControlCoreSymbol({}, CategoryPanelExtend_CoreSymbols->Content());
    ACore->addWidget(FPageControlExtendCoreSymbols);
    APageLayout->addWidget(CategoryPanelExtend_CoreSymbols, 1);

    CategoryPanelExtend_Externals = new TNbx4CategoryPanel(QStringLiteral("外部符号"), APageWidget);
    CategoryPanelExtend_Externals->setObjectName(QStringLiteral("CategoryPanelExtend_Externals"));
    auto *AExternal = new QVBoxLayout(CategoryPanelExtend_Externals->Content());
    AExternal->setContentsMargins(0, 0, 0, 0);
    PageControlExtendExternalSymbols = new QTabWidget(CategoryPanelExtend_Externals->Content());
    PageControlExtendExternalSymbols->setObjectName(QStringLiteral("PageControlExtendExternalSymbols"));
    AExternal->addWidget(PageControlExtendExternalSymbols);
    APageLayout->addWidget(CategoryPanelExtend_Externals, 1);
    // The character buttons; their pictures come when the pages are first shown.
    const QImage ABlank = [] {
        QImage I(32, 32, QImage::Format_ARGB32_Premultiplied);
        I.fill(Qt::white);
        return I;
    }();
    for (int32_t P = 0; P < 2; ++P) {
        auto *AGroup = new TNbx4ImageButtonGroup(P, PageControlExtendExternalSymbols);
        AGroup->setObjectName(QStringLiteral("ButtonGroupExternal%1").arg(P));
        // The 94 printable characters without the space. A button's index is its code minus 33, so
        // "A" is button 32 with the hint "A (ASCII = 65 (x41))".
        for (int32_t C = 33; C <= 126; ++C)
            AGroup->AddButton(ABlank,
                QStringLiteral("%1 (ASCII = %2 (x%3))")
                    .arg(QChar(C))
                    .arg(C)
                    .arg(QString::number(C, 16).toUpper().rightJustified(2, u'0')));
        // Sends the group number and the button index, not the character code.
        connect(AGroup, &TNbx4ImageButtonGroup::ButtonClicked, this,
            [P](int32_t AIndex) { Post(M::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, P, AIndex); });
        PageControlExtendExternalSymbols->addTab(AGroup, QStringLiteral("特殊文字%1").arg(P + 3));
        // The position in this vector selects the font in UpdateExtendSymbolButtons_External, so
        // the groups must be added in this order.
        FExternalGroups.push_back(AGroup);
    }
    *AExtra = CategoryPanelExtend_CoreSymbols;
    return APageWidget;
}

bool TNbx4FormFloatTool::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == PageControlExtendExternalSymbols && AEvent->type() == QEvent::Show) {
        // Removed at the first showing, so the pictures are drawn once and a window whose palette
        // stays closed never pays for them. The event still goes on to its target.
        PageControlExtendExternalSymbols->removeEventFilter(this);
        UpdateExtendSymbolButtons_External();
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TNbx4FormFloatTool::UpdateExtendSymbolButtons_External()
{
    // One scale from the first font serves both pages.
    const float S = Nbx4PaletteCharScale(fuAttachText3);
    // The index C - 33 relies on the buttons having been added in the same character order.
    for (int32_t P = 0; P < int32_t(FExternalGroups.size()); ++P)
        for (int32_t C = 33; C <= 126; ++C)
            FExternalGroups[size_t(P)]->SetButtonImage(
                C - 33, Nbx4DrawPaletteCharImage(P == 0 ? fuAttachText3 : fuAttachText4, char16_t(C), S));
}

void TNbx4FormFloatTool::SetEditModePage(int32_t APage)
{
    if (APage < 0 || APage >= PageControlEditMode->count()) return;
    // currentChanged is emitted inside setCurrentIndex, so the flag is set exactly while the
    // handler runs. A page chosen by the program is thus not posted back as a user's choice.
    FbSettingPage = true;
    PageControlEditMode->setCurrentIndex(APage);
    FbSettingPage = false;
}

int32_t TNbx4FormFloatTool::EditModePage() const
{
    return PageControlEditMode->currentIndex();
}

bool TNbx4FormFloatTool::NudgeSize(int32_t APage) const
{
    // Any number other than 1 or 2 reads the layout page's group.
    const TRkRadioGroup *R = APage == 1 ? rdgPositionOrSize_Extend : APage == 2 ? rdgPositionOrSize_Page : rdgPositionOrSize_Layout;
    // Item 1 is size and item 0 is position, in the order given to SetItems.
    return R->GetItemIndex() == 1;
}

bool TNbx4FormFloatTool::NudgeCoarse(int32_t APage) const
{
    const TRkRadioGroup *R = APage == 1 ? rdgFineOrBigger_Extend : APage == 2 ? rdgFineOrBigger_Page : rdgFineOrBigger_Layout;
    // Item 1 is the coarse step, item 0 the fine one.
    return R->GetItemIndex() == 1;
}

QToolButton *TNbx4FormFloatTool::StandardButton(int32_t ATag) const
{
    for (const auto &[ATagOf, AButton] : FStandardButtons)
        if (ATagOf == ATag) return AButton;
    // Null for a tag that has no button, so callers must test the result.
    return nullptr;
}

std::vector<int32_t> TNbx4FormFloatTool::StandardTags() const
{
    std::vector<int32_t> R;
    for (const auto &AItem : FStandardButtons) R.push_back(AItem.first);
    return R;
}

bool TNbx4FormFloatTool::IsNoteTag(int32_t ATag)
{
    int32_t D = 0;
    int32_t O = 0;
    return NoteOfTag(ATag, D, O);
}

QImage TNbx4FormFloatTool::StandardButtonImage(int32_t ATag)
{
    QImage AImage(cStandardImageSize, QImage::Format_ARGB32_Premultiplied);
    AImage.fill(Qt::white);
    const QString AText = ScoreTextOfTag(ATag);
    // Only the Backspace and arc tags have a drawing there; an unknown tag leaves the picture
    // white.
    if (AText.isEmpty()) {
        DrawByHand(ATag, AImage);
        return AImage;
    }
    TrecNbx4PreviewMelody AMelody;
    AMelody.VoiceABCText = AText;
    AMelody.Scale = 0.8f;
    QRect ARect;
    try {
        DrawABCTextToBitmap(AImage, AMelody, false, ARect);
    } catch (...) {
        // A failed drawing may have left part of a picture, so it is wiped. The exception stops
        // here and the window is built with a blank button.
        AImage.fill(Qt::white);
    }
    return AImage;
}

void TNbx4FormFloatTool::keyPressEvent(QKeyEvent *AEvent)
{
    // QDialog's own handler is not called, so Escape does not close the window and Enter presses
    // no button. The key is accepted even when no callback is set.
    if (FSendKey) FSendKey(AEvent);
    AEvent->accept();
}

void TNbx4FormFloatTool::keyReleaseEvent(QKeyEvent *AEvent)
{
    // Releases are passed on as well, so the receiver can match them with the presses it got.
    if (FKeyRelease) FKeyRelease(AEvent);
    AEvent->accept();
}

void TNbx4FormFloatTool::hideEvent(QHideEvent *AEvent)
{
    QDialog::hideEvent(AEvent);
    // A spontaneous hide comes from the window system, for instance on minimizing, and is not
    // reported. Closing the window or hiding it from code is.
    if (!AEvent->spontaneous()) Post(M::MyWM_FloatToolFormHide, 0, 0);
}
