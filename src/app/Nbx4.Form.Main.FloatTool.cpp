// The main window's side of the floating tool window: making it, showing and hiding it with its
// button and menu item in step, its place kept in the options, its page following the edit mode,
// and the standard page's buttons carried out.

#include "Nbx4.Form.Main.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.FloatTool.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <tuple>

void TFormNbx4Main::CreateFloatToolWindow()
{
    FFormFloatTool = new TNbx4FormFloatTool(this);
    // Keys typed in the tool window act as typed in the page view: held, only the arrows repeat.
    FFormFloatTool->SetSendKeyProc([this](const QKeyEvent *AEvent) {
        int32_t AKey = 0;
        uint8_t AShift = 0;
        if (NormalizeKeyMessage(AEvent, AKey, AShift)) MySendKey(AKey, AShift);
    });
    FFormFloatTool->SetKeyReleaseProc([this](const QKeyEvent *AEvent) { FormKeyRelease(AEvent); });
    FFormFloatTool->SetEditModePage(FEditMode);
    // The main bar's "浮动工具" is a check button that shows whether the window is shown.
    NamedAction(QStringLiteral("tbtnShowFloatTool"))->setCheckable(true);
}

void TFormNbx4Main::ShowFloatToolWindow(bool bShow)
{
    if (!FloatToolExists()) return;
    QAction *AButton = NamedAction(QStringLiteral("tbtnShowFloatTool"));
    if (!bShow) {
        FFormFloatTool->hide();
        AButton->setChecked(false);
        return;
    }
    // Never placed yet: where it covers no page.
    if (!FFormFloatTool->testAttribute(Qt::WA_Moved)) PlaceFloatToolWindow();
    FFormFloatTool->show();
    FFormFloatTool->raise();
    AButton->setChecked(true);
    FFormFloatTool->SetEditModePage(FEditMode);
}

void TFormNbx4Main::PlaceFloatToolWindow()
{
    const QScreen *AScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    QRect APages;
    if (FScorePanel && FScorePanel->PaintBox) {
        const QRect AView(FScorePanel->PaintBox->mapToGlobal(QPoint(0, 0)), FScorePanel->PaintBox->size());
        for (const TGPRectF &APage : FScorePanel->GetPageRectArray()) {
            const QRect AOnScreen
                = FScorePanel->ViewRectToDeviceRect(APage).translated(AView.topLeft()).intersected(AView);
            if (!AOnScreen.isEmpty()) APages |= AOnScreen;
        }
    }
    // The first page's title block as it shows on the screen.
    QRect ATitle;
    if (const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
        ABuffer && ABuffer->bWithTitleBlock && FScorePanel && FScorePanel->PaintBox) {
        const QRect AView(FScorePanel->PaintBox->mapToGlobal(QPoint(0, 0)), FScorePanel->PaintBox->size());
        TrecNbx4RectAtPage AAtPage;
        AAtPage.Initialize(0, ABuffer->TitleBlockBounds);
        ATitle = FScorePanel->ViewRectToDeviceRect(FScorePanel->PageRectToViewRect(AAtPage))
                     .translated(AView.topLeft())
                     .intersected(AView);
    }
    // The status bar, which the tool window must leave free: its panels say the mode, the zoom and
    // where the caret is.
    QRect AStatusBar;
    if (const QStatusBar *ABar = findChild<QStatusBar *>(); ABar && ABar->isVisible())
        AStatusBar = QRect(ABar->mapToGlobal(QPoint(0, 0)), ABar->size());
    // The menu bar, the tool bars and the page control's tabs, which the tool window must leave free
    // too: the main window's client from its top down to the lowest of them.
    const QRect AClient(mapToGlobal(QPoint(0, 0)), size());
    int32_t ABarsBottom = AClient.top() - 1;
    const auto TakeBar = [&ABarsBottom](const QWidget *ABar) {
        if (ABar && ABar->isVisible())
            ABarsBottom = std::max(ABarsBottom, ABar->mapToGlobal(QPoint(0, ABar->height() - 1)).y());
    };
    TakeBar(menuBar());
    for (const QToolBar *ABar : findChildren<QToolBar *>()) TakeBar(ABar);
    if (FPageControl) TakeBar(FPageControl->tabBar());
    // The frame's sizes: at the tool's natural size, and at its shortest.
    const QMargins AFrame = TNbx4HMICommon::FrameMargins(FFormFloatTool);
    const TrecFloatToolSurroundings AAround {AScreen ? AScreen->availableGeometry() : frameGeometry(), frameGeometry(), APages,
        ATitle, AStatusBar, QRect(AClient.topLeft(), QPoint(AClient.right(), ABarsBottom))};
    const QRect APlace = GetFloatToolFirstFrame(
        AAround, FFormFloatTool->NaturalSize().grownBy(AFrame), FFormFloatTool->ShortestSize().grownBy(AFrame));
    FFormFloatTool->SetSize(APlace.size().shrunkBy(AFrame));
    FFloatToolFirstPlace = TNbx4HMICommon::PlaceWindow(FFormFloatTool, std::nullopt, APlace.topLeft());
}

void TFormNbx4Main::PlaceFloatToolWindowAgainIfNotMoved()
{
    if (!FloatToolExists() || !FFloatToolFirstPlace) return;
    // A window manager framing the tool may shift it by its title bar; a move of the user's goes further.
    const QPoint AShift = FFormFloatTool->pos() - *FFloatToolFirstPlace;
    if (std::abs(AShift.x()) <= 40 && std::abs(AShift.y()) <= 40) PlaceFloatToolWindow();
}

void TFormNbx4Main::PlaceFloatToolWindowWhenFramed()
{
    // A window manager frames and places the main window after it shows, and on a busy machine it
    // may move the frame again a moment after framing it; the tool's place is worked out against the
    // main window's place, so it is worked out again each time the frame comes to rest (for a few
    // seconds at most).
    auto *ATimer = new QTimer(this);
    ATimer->setInterval(25);
    QObject::connect(ATimer, &QTimer::timeout, this,
        [this, ATimer, ATries = 0, AStill = 0, ALast = QRect(), APlacedFor = QRect()]() mutable {
            const bool bFramed = frameGeometry().size() != size();
            const QRect AFrame = frameGeometry();
            AStill = AFrame == ALast ? AStill + 1 : 0;
            ALast = AFrame;
            // Framed and at rest: the same frame for a tenth of a second.
            if (bFramed && AStill >= 4 && AFrame != APlacedFor) {
                // A window manager places the window where it likes, even partly off the screen or
                // centred by a size it had before it was framed: at its first rest only, the frame
                // goes to the window's own first place, wholly inside the screen's free area.
                if (!APlacedFor.isValid() && !isMaximized() && !isFullScreen() && !FKeptRectToFitWhenFramed.isValid())
                    TNbx4HMICommon::PlaceWindow(this, std::nullopt, GetFirstRestPlace(AFrame));
                PlaceFloatToolWindowAgainIfNotMoved();
                APlacedFor = frameGeometry();
            }
            if (++ATries > 200) ATimer->deleteLater();
        });
    ATimer->start();
}

QRect TFormNbx4Main::GetFloatToolFirstFrame(
    const TrecFloatToolSurroundings &AAround, const QSize &ATool, const QSize &AShortest)
{
    const int32_t cGap = 8;
    const QRect &AScreen = AAround.Screen, &AMain = AAround.Main, &APages = AAround.Pages, &ATitle = AAround.Title;
    const auto Over = [](const QRect &ABar, int32_t X, int32_t W) {
        return !ABar.isEmpty() && X <= ABar.right() && X + W > ABar.left();
    };
    // The frame of width W at X in the free band of its columns (on the screen, from ATop down, below
    // the bars and above the status bar where it stands over their columns): as tall as the band
    // allows up to ATool's height, never shorter than AShortest's; at AWantedY where it fits, else
    // as high as it must be.
    const auto FrameAt = [&](int32_t X, int32_t W, int32_t ATop, int32_t AWantedY) {
        int32_t ABandTop = std::max(AScreen.top(), ATop);
        if (Over(AAround.Bars, X, W)) ABandTop = std::max(ABandTop, AAround.Bars.bottom() + 1);
        int32_t ABandBottom = AScreen.bottom() + 1;
        if (Over(AAround.StatusBar, X, W)) ABandBottom = std::min(ABandBottom, AAround.StatusBar.top());
        const int32_t H
            = std::max(std::min(AShortest.height(), ATool.height()), std::min(ATool.height(), ABandBottom - ABandTop));
        return QRect(X, std::max(ABandTop, std::min(AWantedY, ABandBottom - H)), W, H);
    };
    // The places tried, each by its left edge for the tool's width.
    using TLeftEdge = std::function<int32_t(int32_t AWidth)>;
    // At its natural size where that fits, else shortened (and wider).
    const auto Frame = [&](const TLeftEdge &XFor, int32_t ATop, int32_t AWantedY) {
        const QRect ANatural = FrameAt(XFor(ATool.width()), ATool.width(), ATop, AWantedY);
        if (ANatural.height() >= ATool.height()) return ANatural;
        return FrameAt(XFor(AShortest.width()), AShortest.width(), ATop, AWantedY);
    };
    const auto Allowed = [&](const QRect &ARect) {
        return AScreen.contains(ARect) && !ARect.intersects(AAround.StatusBar) && !ARect.intersects(ATitle)
            && !ARect.intersects(AAround.Bars);
    };
    // Of the places allowed, the one shortened the least; then one off the pages (kind 0) before one
    // over them (kind 1), then the one that covers the least of the pages, then the one tried first.
    std::optional<QRect> ABest;
    std::tuple<int32_t, int32_t, int64_t> ABestKey;
    const auto Consider = [&](const QRect &ARect, int32_t AKind) {
        if (!Allowed(ARect)) return;
        const QRect ACovered = ARect.intersected(APages);
        const std::tuple<int32_t, int32_t, int64_t> AKey(
            ATool.height() - ARect.height(), AKind, int64_t(ACovered.width()) * ACovered.height());
        if (!ABest || AKey < ABestKey) {
            ABest = ARect;
            ABestKey = AKey;
        }
    };
    const int32_t AUsualY = AMain.top() + 120;
    // Beside the main window, right then left; else at the screen's right edge or left of the pages;
    // where it covers none of the pages.
    const TLeftEdge ABesides[] = {
        [&](int32_t) { return AMain.right() + 1 + cGap; },
        [&](int32_t W) { return AMain.left() - cGap - W; },
        [&](int32_t W) { return AScreen.right() + 1 - W; },
        [&](int32_t W) { return APages.isEmpty() ? AScreen.left() : APages.left() - cGap - W; },
    };
    for (const TLeftEdge &XFor : ABesides) {
        const QRect ARect = Frame(XFor, AScreen.top(), AUsualY);
        if (APages.isEmpty() || ARect.right() + cGap < APages.left() || ARect.left() > APages.right() + cGap)
            Consider(ARect, 0);
    }
    // Over the pages, then: but over neither the status bar nor the first page's title, which a new
    // user looks at first: at the screen's edges, beside the title, or below it.
    const TLeftEdge AOverPages[] = {
        [&](int32_t W) { return AScreen.right() + 1 - W; },
        [&](int32_t) { return AScreen.left(); },
        [&](int32_t) { return ATitle.right() + 1 + cGap; },
        [&](int32_t W) { return ATitle.left() - cGap - W; },
    };
    if (!ATitle.isEmpty())
        for (const TLeftEdge &XFor : AOverPages) {
            Consider(Frame(XFor, AScreen.top(), AUsualY), 1);
            Consider(Frame(XFor, ATitle.bottom() + 1 + cGap, ATitle.bottom() + 1 + cGap), 1);
        }
    if (ABest) return *ABest;
    // No such place: inside the main window's right edge, where the lines of the pages end and
    // leave the pages' side empty.
    return Frame([&](int32_t W) { return AMain.right() - W - 24; }, AScreen.top(), AUsualY);
}

bool TFormNbx4Main::FloatToolWindowVisible() const
{
    return FloatToolExists() && FFormFloatTool->isVisible();
}

void TFormNbx4Main::MyWM_FloatToolFormHide()
{
    NamedAction(QStringLiteral("tbtnShowFloatTool"))->setChecked(false);
    if (mnuShowFloatToolWindow) mnuShowFloatToolWindow->setChecked(false);
}

void TFormNbx4Main::RestoreWindowPosAndSize_FloatToolForm()
{
    if (!FloatToolExists()) return;
    const auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState.LastStatus_FloatToolForm;
    Operation_ShowFloatTool(AState.bShow);
    // A place where the frame, at the tool's natural size, does not lie wholly inside the screen's
    // free area is not taken.
    const QSize ANatural = FFormFloatTool->NaturalSize();
    if (TNbx4HMICommon::FrameFitsAt(
            FFormFloatTool, AState.Pos, ANatural.grownBy(TNbx4HMICommon::FrameMargins(FFormFloatTool)))) {
        FFormFloatTool->SetSize(ANatural);
        TNbx4HMICommon::MoveFrameTo(FFormFloatTool, AState.Pos);
        // Where the user left it: never placed again by the start-up.
        FFloatToolFirstPlace.reset();
    }
}

void TFormNbx4Main::SaveWindowPosAndSize_FloatToolForm()
{
    if (!FloatToolExists()) return;
    auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState.LastStatus_FloatToolForm;
    AState.bShow = FFormFloatTool->isVisible();
    AState.Pos = FFormFloatTool->frameGeometry().topLeft();
}

void TFormNbx4Main::MyWM_FloatToolPageStandard_Basic_Do(int32_t ATag, Qt::KeyboardModifiers AMods)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (FEditMode != emStandard || !ABuffer) return;
    const bool bShift = AMods & Qt::ShiftModifier;
    const bool bCtrl = AMods & Qt::ControlModifier;
    const bool bAlt = AMods & Qt::AltModifier;
    const bool bNone = !bShift && !bCtrl && !bAlt;
    // A pitch entered as a typed note: inserted as a quarter, or the selection's pitch changed.
    const auto EnterPitch = [this, ABuffer](const TrecNbx4Pitch &APitch) {
        if (ABuffer->Selection_IsEmpty())
            Operation_InsertSymbol_SingleNote(APitch, sd4th);
        else
            Operation_ChangeNote_Pitch_Selection(APitch);
    };

    struct TRange
    {
        int32_t First;
        int32_t Octave;
    };
    for (const TRange R : {TRange {0, -1}, TRange {7, 0}, TRange {14, 1}, TRange {60, -2}, TRange {70, 2}}) {
        if (ATag < R.First || ATag >= R.First + 7) continue;
        TrecNbx4Pitch APitch;
        APitch.Initialize_ToNormalPitch(TNbx4Digit(ATag - R.First + 1), TNbx4Octave(R.Octave), bShift ? ssSharp : ssNone);
        if (bCtrl)
            Operation_ChangeNote_AddOrRemoveGracePitch(APitch);
        else if (bAlt)
            Operation_ChangeNote_AddOrRemoveChordPitch(APitch);
        else
            EnterPitch(APitch);
        return;
    }
    if (ATag >= 77 && ATag <= 85) {
        static constexpr TNbx4Duration Durations[]
            = {sd4th, sd2th, sd2thDot, sd1th, sd4thDot, sd8th, sd16th, sd32th, sd8thDot};
        Operation_ChangeNote_SetDuration_CaretOrSelection(Durations[ATag - 77]);
        return;
    }
    if (!bNone) return;
    // The keys of the standard table that the sign buttons stand for.
    struct TKeyOfTag
    {
        int32_t Tag;
        int32_t Key;
        uint8_t Shift;
    };
    static constexpr TKeyOfTag Keys[] = {{26, Nbx4VK::Backslash, 0}, {28, Nbx4VK::Minus, 0}, {29, '3', kssShift},
        {30, Nbx4VK::Minus, kssShift}, {31, Nbx4VK::Period, 0}, {37, Nbx4VK::Back, 0}, {40, Nbx4VK::F1 + 3, 0}};
    for (const TKeyOfTag &K : Keys)
        if (K.Tag == ATag) {
            MySendKey(K.Key, K.Shift);
            return;
        }
    if (ATag == 21) {
        TrecNbx4Pitch ARest;
        ARest.Initialize_ToNormalPitch(Digit0, TNbx4Octave(0), ssNone);
        EnterPitch(ARest);
    } else if (ATag == 25) {
        const QWidget *AButton = FFormFloatTool ? FFormFloatTool->StandardButton(25) : nullptr;
        const TRkRange ARange = ABuffer->Selection_GetBasicRange();
        const bool bOneSelectedNote = ARange.Length == 1 && ABuffer->Basic_IsNote(ARange.StartIndex);
        const bool bOneTypedNote = NotesTypedInRowCount == 1 && ARange.Length == 0 && ABuffer->CaretPos_IsNote();
        if (bOneSelectedNote || bOneTypedNote)
            CreateAndPopupMenuForSetDuration_FromButton(AButton);
        else
            CreateAndPopupMenuForSetDVGroup_FromButton(AButton);
    }
}
