// The status bar of the main window (where the caret is, the size of the score, the symbol and the
// point under the mouse, the place in the text view), the colour-scheme menu of the multi-colour
// display and the look of the application's hints.
//
// The panels are labels of fixed size: a new text repaints its label and never lays the bar out
// again, so refreshing them on every redraw and mouse move stays cheap. Only a text longer than any
// its panel showed before (the counts of a huge score) widens the panel, once, and moves the panels
// after it.

#include "Nbx4.Form.Main.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Common.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace {

// Panels 3 to 7: name and width in pixels; panels 0 to 2 are made with the edit modes.
struct TPanel
{
    const char *Name;
    int32_t Width;
};
constexpr TPanel Panels[] = {{"StatusCaretPos", 220}, {"StatusTotals", 220}, {"StatusSymbolInfo", 500},
    {"StatusCursorInfo", 380}, {"StatusABCInfo", 220}};
constexpr int32_t PanelWidths_0To2[] = {50, 100, 50};

// The widest text each panel 0 to 2 can show: the kind names and modes at their longest. Such a
// panel is at least as wide as its widest text, so that no field runs into the next.
const std::array<QStringList, 3> &WidestPanelTexts()
{
    static const std::array<QStringList, 3> ATexts = [] {
        std::array<QStringList, 3> T;
        T[0] = {QStringLiteral("标准"), QStringLiteral("扩展"), QStringLiteral("页面"), QStringLiteral("排版")};
        T[1] = {QStringLiteral("歌词自动锁定"), QStringLiteral("歌词始终锁定"), QStringLiteral("歌词始终不锁定"),
            QStringLiteral("歌词锁定未知")};
        T[2] = {QStringLiteral("1600%")};
        return T;
    }();
    return ATexts;
}

// The width panel ALabel needs for AText: the text, the label's frame and margins, and a small gap
// before the next panel.
int32_t StatusPanelTextWidth(const QLabel *ALabel, const QString &AText)
{
    const QMargins M = ALabel->contentsMargins();
    return int32_t(ALabel->fontMetrics().horizontalAdvance(AText)) + M.left() + M.right() + 2 * ALabel->margin() + 8;
}

// The width of panel AIndex (0 to 2): its own width, or what its widest text needs in the label's font.
int32_t StatusPanelWidth(const QLabel *ALabel, int32_t AIndex, int32_t AOwnWidth)
{
    int32_t AWidth = AOwnWidth;
    for (const QString &T : WidestPanelTexts()[size_t(AIndex)]) AWidth = std::max(AWidth, StatusPanelTextWidth(ALabel, T));
    return AWidth;
}

// The colour schemes of the multi-colour display; -1 is the normal display.
struct TColourScheme
{
    const char *Name;
    const char16_t *Caption;
    int32_t Tag;
};
constexpr TColourScheme ColourSchemes[] = {{"DropdownMenu_HighlightedModeGroup_None", u"原装素颜", -1},
    {"DropdownMenu_HighlightedModeGroup_0", u"碧海蓝天", 0}, {"DropdownMenu_HighlightedModeGroup_1", u"绿水青山", 1},
    {"DropdownMenu_HighlightedModeGroup_2", u"粉色佳人", 2}, {"DropdownMenu_HighlightedModeGroup_3", u"浓妆艳抹", 3}};

constexpr int32_t cHintHidePause = 3500; // ms
constexpr int32_t cHintFontSize = 16;
constexpr QRgb cHintColour = qRgb(166, 202, 240);

// Shows every widget's hint in the application's hint look for the hint pause.
class THintFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() != QEvent::ToolTip || !AWatched->isWidgetType())
            return QObject::eventFilter(AWatched, AEvent);
        auto *AWidget = static_cast<QWidget *>(AWatched);
        const QString AHint = AWidget->toolTip();
        if (AHint.isEmpty()) return QObject::eventFilter(AWatched, AEvent);
        TFormNbx4Main::OnMyShowHint();
        QToolTip::showText(static_cast<QHelpEvent *>(AEvent)->globalPos(), AHint, AWidget, QRect(), cHintHidePause);
        return true;
    }
};

// Panels 3 to 7 side by side at their widths, then the message panel in what is left of the strip's
// width. What the window cannot hold is cut off on the right: the message first, then the panels
// from the last. No panel is ever laid over another.
class TStatusStrip : public QWidget
{
public:
    using QWidget::QWidget;
    std::vector<QLabel *> Panels;
    QLabel *Message = nullptr;

    void LayOut()
    {
        int32_t ALeft = 0;
        for (QLabel *ALabel : Panels) {
            ALabel->move(ALeft, 0);
            ALeft += ALabel->width();
        }
        if (Message) Message->setGeometry(ALeft, 0, std::max(0, width() - ALeft), height());
    }

protected:
    void resizeEvent(QResizeEvent *AEvent) override
    {
        QWidget::resizeEvent(AEvent);
        LayOut();
    }
};

} // namespace

// ---- Creation ------------------------------------------------------------------------------------

void TFormNbx4Main::CreateStatusBarPanels()
{
    if (FStatusLyricLock) FStatusLyricLock->setAlignment(Qt::AlignCenter);
    for (int32_t I = 0; I < 3; ++I)
        if (QLabel *ALabel = StatusPanel(I)) ALabel->setFixedWidth(StatusPanelWidth(ALabel, I, PanelWidths_0To2[I]));
    // Panels 3 to 7 and the message panel sit side by side in one strip, after the scale panel, that
    // takes the rest of the bar (the window is not widened for all of them: what does not fit is cut
    // off on the right, as a narrow window shows it).
    auto *AStrip = new TStatusStrip(this);
    FStatusPanels = AStrip;
    FStatusPanels->setObjectName(QStringLiteral("StatusPanels"));
    const int32_t AHeight = fontMetrics().height() + 4;
    for (const TPanel &APanel : Panels) {
        auto *ALabel = new QLabel(FStatusPanels);
        ALabel->setObjectName(QString::fromLatin1(APanel.Name));
        ALabel->setFixedSize(APanel.Width, AHeight);
        ALabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        FStatusPanelLabels.push_back(ALabel);
    }
    AStrip->Panels = FStatusPanelLabels;
    if (FStatusMessage) {
        FStatusMessage->setParent(FStatusPanels);
        FStatusMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        AStrip->Message = FStatusMessage;
        FStatusMessage->show();
    }
    AStrip->LayOut();
    // The caret's place and the score's totals always show whole; the panels after them (what lies
    // under the mouse, the text view's place) and the message may be cut off by a narrow window.
    FStatusPanels->setMinimumSize(FStatusPanelLabels[0]->width() + FStatusPanelLabels[1]->width(), AHeight);
    FStatusPanels->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    statusBar()->insertWidget(3, FStatusPanels, 1);

    connect(FABCSynRichEdit, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (FbFirstActivationDone) UpdateStatusBar_ABCInfo();
    });
    connect(FABCSynRichEdit, &QPlainTextEdit::selectionChanged, this, [this] {
        if (FbFirstActivationDone) UpdateStatusBar_ABCInfo();
    });
    UpdateStatusBar_CartePosInfo();
    UpdateStatusBar_TotalInfo();
    UpdateStatusBar_CursorInfo_SymbolInfo();
    UpdateStatusBar_CursorInfo();
}

QLabel *TFormNbx4Main::StatusPanel(int32_t AIndex) const
{
    switch (AIndex) {
    case 0:
        return FStatusEditMode;
    case 1:
        return FStatusLyricLock;
    case 2:
        return FStatusViewScale;
    default:
        break;
    }
    const size_t I = size_t(AIndex - 3);
    return AIndex >= 3 && I < FStatusPanelLabels.size() ? FStatusPanelLabels[I] : nullptr;
}

void TFormNbx4Main::SetStatusPanelText(int32_t AIndex, const QString &AText)
{
    QLabel *ALabel = StatusPanel(AIndex);
    if (!ALabel || ALabel->text() == AText) return;
    ALabel->setText(AText);
    // A text longer than its panel widens the panel (never narrowed again) and moves the next ones.
    if (AIndex >= 3) {
        const int32_t ANeed = StatusPanelTextWidth(ALabel, AText);
        if (ANeed > ALabel->width()) {
            ALabel->setFixedWidth(ANeed);
            FStatusPanels->setMinimumWidth(FStatusPanelLabels[0]->width() + FStatusPanelLabels[1]->width());
            static_cast<TStatusStrip *>(FStatusPanels)->LayOut();
        }
    }
}

// ---- Panels --------------------------------------------------------------------------------------

void TFormNbx4Main::UpdateStatusBar_CartePosInfo()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || ABuffer->Basic_GetCount() == 0) {
        SetStatusPanelText(3, QStringLiteral("第-小节, 第-页,第-行,第-列"));
        return;
    }
    // Lookups through the buffer's indexes: no walk over the score.
    int32_t ARow = 0, AColumn = 0;
    ABuffer->GetRawColumnIndexWithCaret(ARow, AColumn);
    const int32_t APage = ABuffer->GetPageIndexFromLineIndex(ABuffer->GetLineIndexOfCaret());
    // A caret in no measure (a score of Returns alone: a Return belongs to no measure) has no bar
    // number to show; a text alone makes a measure of its own, the first.
    QString ABar = ABuffer->GetBarNumberOfCaretMeasure();
    if (ABar.isEmpty()) ABar = QStringLiteral("-");
    SetStatusPanelText(
        3, QStringLiteral("第%1小节, 第%2页,第%3行,第%4列").arg(ABar).arg(APage + 1).arg(ARow + 1).arg(AColumn + 1));
}

void TFormNbx4Main::UpdateStatusBar_TotalInfo()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || ABuffer->Basic_GetCount() == 0) {
        SetStatusPanelText(4, QStringLiteral("共0小节,1页,0行,0个符号"));
        return;
    }
    SetStatusPanelText(4,
        QString::asprintf("共%d小节,%d页,%d行,%d个符号", ABuffer->Measure_GetCount(), ABuffer->GetPagesCount(),
            ABuffer->Line_GetCount(), ABuffer->Basic_GetCount() + ABuffer->Attach_GetCount()));
}

void TFormNbx4Main::UpdateStatusBar_CursorInfo_SymbolInfo()
{
    TNbx4Symbol *ASymbol = nullptr;
    const TrecNbx4SymbolBufferIndex AIndex = CurrBufferPos_GetSymbol(ASymbol);
    if (!ASymbol || AIndex.IsInvalid()) {
        SetStatusPanelText(5, QStringLiteral("Symbol: -, Index=-, Pos=-,-mm, Bounds=-,-,-,-"));
        return;
    }
    const TGPPointF APos = ASymbol->Pos();
    const TGPRectF ABounds = ASymbol->BoundsWithPos();
    SetStatusPanelText(5,
        QStringLiteral("Symbol: %1, ").arg(GetSymbolKindDisplayName(ASymbol))
            + QString::asprintf("Index=%d, Pos=%.1f,%.1fmm, Bounds=%.1f,%.1f,%.1f,%.1f", AIndex.BufferInex,
                double(APos.X), double(APos.Y), double(ABounds.X), double(ABounds.Y), double(ABounds.Width),
                double(ABounds.Height)));
}

void TFormNbx4Main::UpdateStatusBar_CursorInfo()
{
    const TrecNbx4BufferPos &P = CurrBufferPos;
    const TGPPointF AView = FScorePanel ? FScorePanel->DevicePosToViewPos(P.DevicePos) : TGPPointF {0, 0};
    SetStatusPanelText(6,
        QString::asprintf("Page=%.1f,%.1fmm, View=%.1f,%.1fmm, Device=%d,%d", double(P.PosAtPage.X),
            double(P.PosAtPage.Y), double(AView.X), double(AView.Y), P.DevicePos.x(), P.DevicePos.y()));
}

void TFormNbx4Main::UpdateStatusBar_ABCInfo()
{
    if (!FABCSynRichEdit) return;
    const QTextCursor C = FABCSynRichEdit->textCursor();
    const int32_t ALength = FABCSynRichEdit->document()->characterCount() - 1;
    SetStatusPanelText(7,
        QString::asprintf("ABC: %d行,%d列,Sel=%d,%d,L=%d", C.blockNumber() + 1, C.positionInBlock() + 1,
            C.selectionStart(), C.selectionEnd() - C.selectionStart(), ALength));
}

// ---- The colour schemes of the multi-colour display -------------------------------------------------

void TFormNbx4Main::CreateHighlightedModeMenu()
{
    QMenu *AMenu = NamedMenu(QStringLiteral("DropdownMenu_HighlightedModeGroup"));
    AMenu->setTitle(QStringLiteral("多彩模式"));
    auto *AGroup = new QActionGroup(AMenu);
    AGroup->setExclusive(true);
    for (const TColourScheme &AScheme : ColourSchemes) {
        QAction *AAction = NamedAction(QString::fromLatin1(AScheme.Name));
        AAction->setText(QString::fromUtf16(AScheme.Caption));
        AAction->setCheckable(true);
        AAction->setData(AScheme.Tag);
        AGroup->addAction(AAction);
        AMenu->addAction(AAction);
        if (AScheme.Tag < 0) AMenu->addSeparator();
        connect(
            AAction, &QAction::triggered, this, [this, AAction] { DropdonwMenu_HighlightedModeGroupClick(AAction); });
    }
    UpdateHMI_HighlightedMode();
}

void TFormNbx4Main::UpdateHMI_HighlightedMode()
{
    const TNbx4Globals &G = Nbx4Globals();
    const int32_t ATag
        = G.RuntimeOptions.bHighlightedMode ? G.AppOptions.Page.Color.HighlightedMode_GetGourpIndex() : -1;
    for (const TColourScheme &AScheme : ColourSchemes)
        if (QAction *AAction = FindAction(QString::fromLatin1(AScheme.Name))) AAction->setChecked(AScheme.Tag == ATag);
}

void TFormNbx4Main::DropdonwMenu_HighlightedModeGroupClick(QAction *AItem)
{
    if (!AItem) return;
    HighlightedMode_SetGroup(AItem->data().toInt());
}

// ---- Hints ---------------------------------------------------------------------------------------

void TFormNbx4Main::SetupHints()
{
    OnMyShowHint();
    qApp->installEventFilter(new THintFilter(this));
}

void TFormNbx4Main::OnMyShowHint()
{
    QFont AFont = QToolTip::font();
    AFont.setPointSize(cHintFontSize);
    QToolTip::setFont(AFont);
    QPalette APalette = QToolTip::palette();
    APalette.setColor(QPalette::ToolTipBase, QColor(cHintColour));
    APalette.setColor(QPalette::Window, QColor(cHintColour));
    QToolTip::setPalette(APalette);
}
