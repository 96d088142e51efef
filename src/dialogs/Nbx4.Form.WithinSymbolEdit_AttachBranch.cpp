/*
 * Shows a pad of buttons for editing a temporary voice and passes each click and key press to the
 * main window, which does the editing; the pad holds no music. The table of buttons drives the
 * constructor, and a button's tag is both its index in FButtons and the number sent by
 * ToolButtonClick. Keys arrive in FormKeyDown, are translated and posted as codes.
 * ExecuteWithinSymbolEdit_AttachBranch creates the pad, publishes it through GPad, places it near
 * the symbol and runs it modally. Closing goes through done, which reports it to the main window.
 */
#include "Nbx4.Form.WithinSymbolEdit_AttachBranch.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using M = TNbx4WindowMessage;

// The pad now open, or null. It does not own the pad: ExecuteWithinSymbolEdit_AttachBranch sets it
// and clears it before the pad is destroyed.
TNbx4FormWithinSymbolEdit_AttachBranch *GPad = nullptr;

void Post(M AMsg, int32_t AWParam, int32_t ALParam)
{
    if (const auto &APost = Nbx4Globals().Services.PostToMainWindow) APost(Nbx4MsgNumber(AMsg), AWParam, ALParam);
}

// The modifier set of the key translator from Qt's modifiers.
TNbx4KeyShift KeyShiftOf(Qt::KeyboardModifiers AModifiers)
{
    // Only these three modifiers are carried over; others, such as the keypad flag, are dropped.
    TNbx4KeyShift AShift = 0;
    if (AModifiers & Qt::ShiftModifier) AShift |= kssShift;
    if (AModifiers & Qt::ControlModifier) AShift |= kssCtrl;
    if (AModifiers & Qt::AltModifier) AShift |= kssAlt;
    return AShift;
}

constexpr char16_t NoteHintTail[] = u"。快捷键为%1. 按Ctrl点击为倚音，按Alt点击为和弦音.";

// The note buttons' hints: the row's name and the digit's key in the main window.
QString NoteHint(int32_t ATag)
{
    static const char16_t *const Rows[] = {u"插入高音", u"插入中音", u"插入低音"};
    static const char *const Keys[] = {"QWERTYU", "ASDFGHJ", "ZXCVBNM"};
    // Tag 9 gives row 9 / 7 = 1 and digit index 9 % 7 = 2, so its hint names middle 3 with the
    // keys "D或3". The middle row alone has the number keys as a second choice. Tags outside 0 to
    // 20 would read past the tables.
    const int32_t ARow = ATag / 7, ADigit = ATag % 7;
    QString AKey = QString(QChar(Keys[ARow][ADigit]));
    if (ARow == 1) AKey += QStringLiteral("或%1").arg(ADigit + 1);
    return QString::fromUtf16(Rows[ARow]) + QString::number(ADigit + 1) + QString::fromUtf16(NoteHintTail).arg(AKey);
}

} // namespace

// Tags 0-20: the notes (hint made by NoteHint); then the short buttons beside them and the rest.
const std::array<TrecNbx4WithinSymbolEditButton, 53> Nbx4WithinSymbolEditButtons = {{
    {0, u"", u"", 0, 0}, {1, u"", u"", 0, 1}, {2, u"", u"", 0, 2}, {3, u"", u"", 0, 3}, {4, u"", u"", 0, 4},
    {5, u"", u"", 0, 5}, {6, u"", u"", 0, 6}, {7, u"", u"", 1, 0}, {8, u"", u"", 1, 1}, {9, u"", u"", 1, 2},
    {10, u"", u"", 1, 3}, {11, u"", u"", 1, 4}, {12, u"", u"", 1, 5}, {13, u"", u"", 1, 6}, {14, u"", u"", 2, 0},
    {15, u"", u"", 2, 1}, {16, u"", u"", 2, 2}, {17, u"", u"", 2, 3}, {18, u"", u"", 2, 4}, {19, u"", u"", 2, 5},
    {20, u"", u"", 2, 6},
    {21, u"0", u"插入休止符。快捷键为0或K.", 0, 7},
    {22, u"X", u"插入节奏符号X。快捷键为8.", 0, 8},
    {23, u"|", u"插入小节线。快捷键为;或\\.", 0, 9},
    {24, u"左括号", u"插入左括号。快捷键为Shift+9.", 1, 7},
    {25, u"右括号", u"插入右括号。快捷键为Shift+0或Shift+K.", 1, 8},
    {26, u"弧线", u"添加或延长弧线。快捷键为F4.", 1, 9},
    {27, u"光标左移", u"光标左移。快捷键为左箭头.", 2, 7},
    {28, u"光标右移", u"光标右移。快捷键为右箭头.", 2, 8},
    {35, u"删除", u"删除光标左侧的符号。快捷键为Backspace.", 2, 9},
    {33, u"增大间隔", u"增大光标处的间隔。快捷键为空格.", 3, 0},
    {34, u"减小间隔", u"减小光标处的间隔。快捷键为Shift+空格.", 3, 1},
    {36, u"撤销", u"撤销。快捷键为Ctrl+Z.", 3, 2},
    {37, u"升高8度", u"升高8度。快捷键为`.", 3, 3},
    {38, u"降低8度", u"降低8度。快捷键为Shift+`.", 3, 4},
    {39, u"#b", u"切换升降号。快捷键为Shift+3.", 4, 0},
    {40, u"三连音", u"三连音(暂不可用).", 4, 1},
    {41, u"解锁全部", u"解锁全部间隔.", 4, 2},
    {42, u"切换压扁", u"切换压扁样式.", 4, 3},
    {47, u"升高音高", u"升高音高。快捷键为Ctrl+上箭头.", 4, 4},
    {43, u"上移", u"上移整个临时声部.", 5, 0},
    {44, u"下移", u"下移整个临时声部.", 5, 1},
    {45, u"左移", u"左移整个临时声部.", 5, 2},
    {46, u"右移", u"右移整个临时声部.", 5, 3},
    {48, u"降低音高", u"降低音高。快捷键为Ctrl+下箭头.", 5, 4},
    {49, u"设 置 时 值", u"设置时值。快捷键为Tab.", 6, 0},
    {50, u"切换对齐", u"切换“自动对齐主声部”。也可以按Ctrl双击临时声部.", 6, 1},
    {54, u"切换小节", u"显示或隐藏全部小节线.", 6, 2},
    {55, u"增宽", u"增加临时声部的总宽度.", 6, 3},
    {56, u"变窄", u"减小临时声部的总宽度.", 6, 4},
    {51, u"_", u"切换下划线。快捷键为Shift+L、Shift+-或/.", 7, 0},
    {52, u".", u"切换附点。快捷键为句点(.).", 7, 1},
    {53, u"-", u"切换增时线。快捷键为L或-.", 7, 2},
}};

TNbx4FormWithinSymbolEdit_AttachBranch::TNbx4FormWithinSymbolEdit_AttachBranch(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("FormNbx4WithinSymbolEdit_AttachBranch"));
    setWindowTitle(QStringLiteral("在线编辑临时声部"));
    // The pad closes only with OK; the frame's buttons have no place on it.
    btnOK->hide();
    btnCancel->hide();

    auto *ALayout = new QVBoxLayout(this);
    ALayout->setContentsMargins(6, 6, 6, 6);
    auto *ATop = new QHBoxLayout;
    btnClose = new QToolButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setText(QStringLiteral("关闭"));
    // A click must not take the focus from the pad, or later key presses would go to the button.
    // The tool buttons and the description below follow the same rule.
    btnClose->setFocusPolicy(Qt::NoFocus);
    btnClose->setMinimumWidth(60);
    connect(btnClose, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnCloseClick(); }); });
    ATop->addStretch();
    ATop->addWidget(btnClose);
    ALayout->addLayout(ATop);

    auto *AGroupTools = new QGroupBox(QStringLiteral("工具"), this);
    auto *AToolsLayout = new QVBoxLayout(AGroupTools);
    // Table rows 0 to 2 go into this grid and rows 3 to 7 into the other one as its rows 0 to 4.
    // With two grids, the wide captions of the lower rows do not stretch the columns of the note
    // buttons.
    auto *ANotes = new QGridLayout;
    auto *AOthers = new QGridLayout;
    ANotes->setSpacing(2);
    AOthers->setSpacing(2);
    AToolsLayout->addLayout(ANotes);
    AToolsLayout->addLayout(AOthers);
    const qreal ADpr = devicePixelRatioF();
    for (const TrecNbx4WithinSymbolEditButton &B : Nbx4WithinSymbolEditButtons) {
        auto *AButton = new QToolButton(AGroupTools);
        AButton->setObjectName(QStringLiteral("sbtnTool%1").arg(B.Tag));
        AButton->setFocusPolicy(Qt::NoFocus);
        AButton->setProperty("Tag", B.Tag);
        if (B.Tag < 21) {
            // The note buttons show their picture at (7, 1) of a glyph as big as the button.
            const QSize ASize(26, 23);
            AButton->setFixedSize(ASize);
            // Made in device pixels but drawn in logical ones: at a ratio of 2 the pixmap is 52 x
            // 46 pixels, while the position (7, 1) below stays the same.
            QPixmap AGlyph(ASize * ADpr);
            AGlyph.setDevicePixelRatio(ADpr);
            AGlyph.fill(Qt::transparent);
            QPainter APainter(&AGlyph);
            APainter.drawImage(QPoint(7, 1), NotePicture(B.Tag, ADpr));
            // Painting has to end before the pixmap is handed to the icon, which shares its data.
            APainter.end();
            AButton->setIcon(QIcon(AGlyph));
            AButton->setIconSize(ASize);
            AButton->setToolTip(NoteHint(B.Tag));
        } else {
            AButton->setText(QString::fromUtf16(B.Caption));
            AButton->setToolTip(QString::fromUtf16(B.Hint));
            AButton->setMinimumSize(B.Row < 3 ? 56 : 68, 23);
            AButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
        if (B.Tag == 40) AButton->setEnabled(false);
        const int32_t ATag = B.Tag;
        connect(AButton, &QToolButton::clicked, this, [this, ATag] { RunGuarded([this, ATag] { ToolButtonClick(ATag); }); });
        (B.Row < 3 ? ANotes : AOthers)->addWidget(AButton, B.Row < 3 ? B.Row : B.Row - 3, B.Column);
        // Stored by tag, not by position in the table, since the table is ordered by layout.
        // FButtons therefore needs room for tag 56, the highest; tags 29 to 32 have no button and
        // their slots are not written.
        FButtons[size_t(B.Tag)] = AButton;
    }
    ALayout->addWidget(AGroupTools);

    auto *AGroupHelp = new QGroupBox(QStringLiteral("说明"), this);
    auto *AHelpLayout = new QVBoxLayout(AGroupHelp);
    memDescription = new QPlainTextEdit(AGroupHelp);
    memDescription->setObjectName(QStringLiteral("memDescription"));
    memDescription->setReadOnly(true);
    memDescription->setFocusPolicy(Qt::NoFocus);
    memDescription->setPlainText(QStringList {
        QStringLiteral("(1) 键位安排跟程序主窗口的键位安排基本类似，但没有音值组合功能。"),
        QStringLiteral("(2) 每个按钮对应的快捷键可以在鼠标悬浮提示当中看到。"),
        QStringLiteral("(3) 按Ctrl再点击音符按钮，将会添加倚音。按Alt再点击音符按钮，将会添加和弦音。"),
        QStringLiteral("(4) 暂无专门的删除弧线的功能。如果需要删除弧线，需要删除弧线两端对应的音符。"),
        QStringLiteral("(5) 本窗口功能稍显简单。使用“转换选区为临时声部”功能最为全面。")}
                                      .join(u'\n'));
    memDescription->setFixedHeight(150);
    AHelpLayout->addWidget(memDescription);
    ALayout->addWidget(AGroupHelp);
    // The pad itself holds the focus, so that every key comes to it.
    setFocusPolicy(Qt::StrongFocus);
}

QToolButton *TNbx4FormWithinSymbolEdit_AttachBranch::ToolButton(int32_t ATag) const
{
    return ATag >= 0 && ATag < int32_t(FButtons.size()) ? FButtons[size_t(ATag)] : nullptr;
}

QImage TNbx4FormWithinSymbolEdit_AttachBranch::NotePicture(int32_t ATag, qreal ADpr)
{
    QImage APicture(QSize(12, 21) * ADpr, QImage::Format_ARGB32_Premultiplied);
    APicture.setDevicePixelRatio(ADpr);
    APicture.fill(Qt::transparent);
    // Any other tag gets the transparent picture, still of the full size.
    if (ATag < 0 || ATag > 20) return APicture;
    const int32_t ARow = ATag / 7;
    // Relies on the digit enumerators following one another from Digit1. Tag 16 gives row 2 and
    // digit 3, a low 3 with its dot below.
    const auto ADigit = TNbx4Digit(Digit1 + ATag % 7);

    // The glyphs are made in pixels (the font's paths scale to any box) and centred by their ink.
    TGPGraphics AMeasure;
    TNbx4MusicFont &AFont = Nbx4MusicFont();
    // Moves a path so that the centre of its bounding box lands on ACentre, whatever margin the
    // font left around the glyph.
    const auto Placed = [](const TGPGraphicsPath &APath, const QPointF &ACentre) {
        const QPainterPath P = APath.ToQPainterPath();
        return P.translated(ACentre - P.boundingRect().center());
    };
    QPainter APainter(&APicture);
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(Qt::black);
    APainter.drawPath(Placed(AFont.CreatePath_NoteDigit(&AMeasure, ADigit, dfFace0, TGPSizeF {7.0f, 11.0f}),
        QPointF(6.0, 10.5)));
    // The middle row has no octave dot. The digit's box, 11 high around 10.5, spans 5 to 16; the
    // dot's box spans 0.5 to 3.5 above it or 17.5 to 20.5 below, so both fit the height of 21
    // without touching.
    if (ARow != 1) {
        const TGPGraphicsPath ADot = AFont.CreateScriptDot(&AMeasure, TGPRectF {0.0f, 0.0f, 3.0f, 3.0f});
        APainter.drawPath(Placed(ADot, QPointF(6.0, ARow == 0 ? 2.0 : 19.0)));
    }
    return APicture;
}

// Centres the pad under the symbol with a gap of 50, or puts it above when it would pass the
// bottom of the screen. For a 400 x 500 pad on a 1920 x 1080 screen, a 20 x 30 symbol at (100,
// 200) gives left -90, raised to 0, and top 280. The right edge, and the top after the move above,
// are not limited here; GetPadPlace sees to that.
QPoint TNbx4FormWithinSymbolEdit_AttachBranch::GetPadPos(
    const QRect &ASymbolRect, const QSize &APadSize, const QRect &AAvailableGeometry)
{
    const int32_t ALeft
        = std::max(AAvailableGeometry.left(), ASymbolRect.left() + ASymbolRect.width() / 2 - APadSize.width() / 2);
    int32_t ATop = std::max(AAvailableGeometry.top(), ASymbolRect.top() + ASymbolRect.height() + 50);
    if (ATop + APadSize.height() > AAvailableGeometry.top() + AAvailableGeometry.height())
        ATop = ASymbolRect.top() - APadSize.height() - 50;
    return QPoint(ALeft, ATop);
}

// Tries up to three places and takes the first of the first two that leaves the symbol uncovered.
// On a 1000 x 600 screen, a 400 x 500 pad fits neither below nor above a 20 x 30 symbol at (300,
// 250), so it goes beside it: the right side has more room, which gives left 319 + 1 + 20 = 340
// and top 264 - 250 = 14.
QPoint TNbx4FormWithinSymbolEdit_AttachBranch::GetPadPlace(
    const QRect &ASymbolRect, const QSize &APadSize, const QRect &AAvailableGeometry)
{
    const auto OnScreen = [&](QPoint APos) { return TNbx4HMICommon::KeepInside(QRect(APos, APadSize), AAvailableGeometry); };
    const QRect APlace = OnScreen(GetPadPos(ASymbolRect, APadSize, AAvailableGeometry));
    if (!APlace.intersects(ASymbolRect)) return APlace.topLeft();
    constexpr int32_t cGap = 20;
    const bool bRight = AAvailableGeometry.right() - ASymbolRect.right() >= ASymbolRect.left() - AAvailableGeometry.left();
    const QRect ABeside = OnScreen(QPoint(bRight ? ASymbolRect.right() + 1 + cGap : ASymbolRect.left() - cGap - APadSize.width(),
        ASymbolRect.center().y() - APadSize.height() / 2));
    if (!ABeside.intersects(ASymbolRect)) return ABeside.topLeft();
    const bool bBelow = AAvailableGeometry.bottom() - ASymbolRect.bottom() >= ASymbolRect.top() - AAvailableGeometry.top();
    // The last resort drops the gap and puts the pad against the symbol on the roomier side, below
    // on a tie. It is returned without another overlap test, so on a small screen it may cover the
    // symbol.
    return OnScreen(QPoint(APlace.left(), bBelow ? ASymbolRect.bottom() + 1 : ASymbolRect.top() - APadSize.height())).topLeft();
}

void TNbx4FormWithinSymbolEdit_AttachBranch::SetHMIFromInfo(const TrecNbx4FormInfo_WithinSymbolEdit_AttachBranch &AInfo)
{
    // The size must be settled first, because the placement is worked out from it.
    adjustSize();
    const QScreen *AScreen = QGuiApplication::screenAt(AInfo.SymbolRect.center());
    // A symbol whose centre lies on no screen falls back to the primary one; with no screen at all
    // the pad keeps its default place.
    if (!AScreen) AScreen = QGuiApplication::primaryScreen();
    if (!AScreen) return;
    // Placed by the frame it will have once the window manager frames it.
    TNbx4HMICommon::PlaceWindow(this, std::nullopt,
        GetPadPlace(AInfo.SymbolRect, TNbx4HMICommon::FrameSize(this), AScreen->availableGeometry()));
}

// Every key counts as handled, even one without a code, so none goes on to the dialog's own key
// handling. Enter and Escape close the pad and are not posted as keys.
bool TNbx4FormWithinSymbolEdit_AttachBranch::FormKeyDown(QKeyEvent *AKey)
{
    switch (AKey->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        btnCloseClick();
        return true;
    default:
        break;
    }
    TNbx4KeyShift AShift = 0;
    int32_t ACode = Nbx4KeyFromEvent(AKey, AShift);
    // Tab must not move the focus; it reaches the main window under a code of its own.
    if (ACode == Nbx4VK::Tab) ACode = Nbx4WithinSymbolEdit_TabKey;
    if (ACode != 0) Post(M::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown, ACode, AShift);
    return true;
}

void TNbx4FormWithinSymbolEdit_AttachBranch::ToolButtonClick(int32_t ATag)
{
    // The modifiers are read from the keyboard at the click.
    Post(M::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick, ATag, KeyShiftOf(TRkMyUtilsWindows::GetShiftState()));
}

void TNbx4FormWithinSymbolEdit_AttachBranch::btnCloseClick()
{
    // The close button and the closing keys share this path, so they all answer mrOk.
    done(mrOk);
}

// The close message is posted here rather than in btnCloseClick, so that any way out that reaches
// done is reported. FbClosePosted keeps it to one message if done runs again, and the message goes
// out before the base class closes the window.
void TNbx4FormWithinSymbolEdit_AttachBranch::done(int AResult)
{
    if (!FbClosePosted) {
        FbClosePosted = true;
        Post(M::MyWM_Proc_WithinSymbolEdit_AttachBranch_Close, 0, 0);
    }
    TNbx4FormModal::done(AResult);
}

bool ExecuteWithinSymbolEdit_AttachBranch(const TrecNbx4FormInfo_WithinSymbolEdit_AttachBranch &AInfo)
{
    const std::unique_ptr<TNbx4FormWithinSymbolEdit_AttachBranch> AForm
        = std::make_unique<TNbx4FormWithinSymbolEdit_AttachBranch>();
    GPad = AForm.get();
    struct TClear
    {
        // Locals are destroyed in reverse order, so this runs before AForm deletes the pad and
        // GPad never points to a dead window. It also runs when an exception leaves the function.
        ~TClear() { GPad = nullptr; }
    } AClear;
    AForm->SetHMIFromInfo(AInfo);
    return AForm->ShowModal() == mrOk;
}

// Null unless a pad is open; the pointer must not be kept, since the pad is deleted when its modal
// run ends.
TNbx4FormWithinSymbolEdit_AttachBranch *Nbx4FormWithinSymbolEdit_AttachBranch()
{
    return GPad;
}
