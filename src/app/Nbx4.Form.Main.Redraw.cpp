// The redraw road and the editor state: every change of the document or of the view ends in
// Redraw (compile, then repaint) or Redraw_Fast (repaint from the score buffer as it is); the caret,
// selection, highlight and edit mode are changed only through the setters here. The editor state
// itself lives in the score buffer, so that it travels across every rebuild.

#include "Nbx4.Form.Main.h"

#include "MyUtils.FineTimer.h"
#include "MyUtils.Math.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.AppOptionsGfx.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>

#include <QTabWidget>
#include <algorithm>

// ---- The road --------------------------------------------------------------------------------------

void TFormNbx4Main::Redraw(bool bScrollToCaretVisible, const std::function<void()> &ABeforePaint)
{
    // The play info is copied before DoRedraw and put back after it, because the build inside
    // stops playing first. DoRedraw does not do this itself, so a method that calls it directly
    // has to wrap it the same way, as BuildTextTypedInView does.
    const TrecNbx4Melody_PlayInfo ASavedPlayInfo = Melody_PlayInfo();
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-Redraw"));
    // The compiled state follows the visible tab: true on the text tab, false on the score tab,
    // whatever was set before.
    DoRedraw(PageControlIsABCText(), bScrollToCaretVisible, ABeforePaint);
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-Redraw"));
    Melody_PlayInfo() = ASavedPlayInfo;
}

// The plain redraw; the "Redraw" menu item times it (Nbx4.Form.Main.Help.cpp). Asked for by name,
// it builds the score again even from an unchanged text, so that the whole road is run and timed.
bool TFormNbx4Main::Operation_Redraw()
{
    // Has to come before Redraw, since the build happens inside that call.
    FABCSynRichEdit->RebuildOnNextCompile();
    Redraw(false);
    return true;
}

// Builds first, then paints, then brings the button and the totals up to date, so that these two
// read the rebuilt score. ABeforePaint is handed on to Redraw_Fast and therefore runs on the new
// score too.
void TFormNbx4Main::DoRedraw(bool bCompiled, bool bScrollToCaretVisible, const std::function<void()> &ABeforePaint)
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-DoRedraw"));
    SetCompiled(bCompiled);
    UpdateStatusMessage();

    const auto &APaper = Nbx4Globals().DocOptions.Param_Paper;
    // The page background is made again when the paper differs from the size it was last made for,
    // not from the size at the previous redraw. Small steps therefore add up: at 210, a width of
    // 210.006 changes nothing and leaves 210 remembered, and a following 210.012 is then past the
    // tolerance.
    if (!Float_IsEqual(APaper.Width, FPaperSizeForPageBkGnd.Width, 0.01f)
        || !Float_IsEqual(APaper.Height, FPaperSizeForPageBkGnd.Height, 0.01f)) {
        FScorePanel->UpdatePageBkGndImage();
        FPaperSizeForPageBkGnd = TGPSizeF {APaper.Width, APaper.Height};
    }
    Redraw_Fast(bScrollToCaretVisible, ABeforePaint);
    UpdateButtonStatus_tbtnJustifyHorzAll();
    UpdateStatusBar_TotalInfo();
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-DoRedraw"));
}

// ABeforePaint runs after the checks and before anything is computed for the paint: a step the
// caller would otherwise follow with a second repaint (the in-place cursor moved on the rebuilt
// score) is painted by this one, the checks made again after it as that repaint would make them.
// Painting changes no editor state, so what ABeforePaint reads is what it would read after a paint.
void TFormNbx4Main::Redraw_Fast(bool bScrollToCaretVisible, const std::function<void()> &ABeforePaint)
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-Redraw_Fast"));
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // The callback finds a selection and a caret already checked against the score as it now is.
    // Without a callback this round is left out, as the checks before the paint are enough.
    if (ABeforePaint && FScorePanel && ABuffer) {
        ABuffer->Selection_Check(true);
        if (FEditMode == emStandard) ABuffer->CheckCaretAndHighlight(true);
    }
    if (ABeforePaint) {
        ABeforePaint();
        // The buffer is fetched again because the callback may have had the score rebuilt, and the
        // pointer taken before it could then be stale.
        ABuffer = GetSimpleBuffer();
    }
    // Without a panel or a score nothing is painted, but the callback has already run. The timer's
    // exit is called here as well, to stay paired with its enter.
    if (!FScorePanel || !ABuffer) {
        TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-Redraw_Fast"));
        return;
    }
    ABuffer->Selection_Check(true);
    if (FEditMode == emStandard) ABuffer->CheckCaretAndHighlight(true);
    // The panel's page rectangles are brought to the score's page count before the scroll target
    // is computed and the pages are painted. A score that grew from 3 to 4 pages would otherwise
    // be handled with three rectangles.
    if (ABuffer->GetPagesCount() != int32_t(FScorePanel->GetPageRectArray().size())) {
        FScorePanel->SetPageCount(ABuffer->GetPagesCount());
        FScorePanel->GetCalcInfoAndUpdateHMI();
    }
    TGPPointF ANewViewLocation;
    TrecNbx4CaretPos_PtAndSize ACaret;
    bool bShowCaret = false;
    // Calculation alone: the new view location is set before the one Redraw below. Letting
    // _SetCaretInfo apply it would paint once there and a second time here.
    if (_SetCaretInfo(bScrollToCaretVisible, true, ANewViewLocation, ACaret, bShowCaret))
        FScorePanel->SetTransformInfo_Location(ANewViewLocation);
    FScorePanel->Redraw(ABuffer->GetPagesCount());
    FScorePanel->SetCaretPos_PtAndSize(ACaret);
    FScorePanel->SetShowCaret(bShowCaret);
    UpdateStatusBar_CartePosInfo();
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-Redraw_Fast"));
}

// Stops playing, lets the text editor build in the wanted state, records typed text as an undo
// step and sets the menu item to match. It needs the text editor to exist and does not repaint the
// score; that is left to the caller.
void TFormNbx4Main::SetCompiled(bool AValue)
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-SetCompiled"));
    Play_StopBeforeRebuild();
    FABCSynRichEdit->SetCompiled(AValue);
    // Text typed into the text view is one edit: the build that read it records it as one, whichever
    // road built it (a redraw, the colouring switched).
    if (FABCSynRichEdit->TakeBuiltTypedText()) UndoRedo_AddItem();
    // In Qt, setChecked emits toggled but not triggered, so following the state here does not
    // count as a click on the item.
    if (FactSyntaxHighlight) FactSyntaxHighlight->setChecked(AValue);
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-SetCompiled"));
}

// The text view as it shows (plain stays plain): a command that follows then computes on the text the
// user typed. False when that text does not build.
bool TFormNbx4Main::BuildTextTypedInView()
{
    // With no text waiting to be built the score already matches the view, so the command may go
    // on at once, without a redraw.
    if (!FABCSynRichEdit || !FABCSynRichEdit->HoldsTextNotBuilt()) return true;
    const TrecNbx4Melody_PlayInfo ASavedPlayInfo = Melody_PlayInfo();
    // The present compiled state is passed back in, where Redraw would take it from the visible
    // tab and so might change how the text shows.
    DoRedraw(FABCSynRichEdit->GetCompiled(), false);
    Melody_PlayInfo() = ASavedPlayInfo;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // A build that ran is not enough: the text must no longer be waiting, and there must be a
    // score that can be edited.
    return !FABCSynRichEdit->HoldsTextNotBuilt() && ABuffer && ABuffer->IsEditable();
}

// The gate in front of a command: true means that the typed text is in the score and that the
// build cleared no editor state. On false the caller gives up, and a message has been shown if the
// text is still not built or if state was cleared.
bool TFormNbx4Main::BuildTextTypedInViewOrSayWhyNot()
{
    if (!BuildTextTypedInView()) {
        if (FABCSynRichEdit && FABCSynRichEdit->HoldsTextNotBuilt()) ShowTypedTextNotBuilt();
        return false;
    }
    // What the command would have acted on is gone.
    if (const uint8_t ACleared = FABCSynRichEdit ? FABCSynRichEdit->TakeEditorStateCleared() : 0) {
        ShowTypedTextClearedEditorState(ACleared);
        return false;
    }
    return true;
}

bool TFormNbx4Main::GetCompiled() const
{
    return FABCSynRichEdit->GetCompiled();
}

// The switched state lasts until the next Redraw, which sets it from the visible tab again. On the
// score tab, for example, switching it on holds until that redraw switches it off.
bool TFormNbx4Main::Operation_ToggleABCSynHighlight()
{
    SetCompiled(!GetCompiled());
    return true;
}

bool TFormNbx4Main::AllParagraphIsJustifyHorz() const
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    return ABuffer && ABuffer->AllParagraphJustifyHorzIsTrue();
}

// The button "两端对齐" keeps the state: down exactly when every paragraph is justified.
void TFormNbx4Main::UpdateButtonStatus_tbtnJustifyHorzAll()
{
    QAction *AButton = NamedAction(QStringLiteral("tbtnJustifyHorzAll"));
    // A QAction carries a checked state only when it is checkable, so this comes before
    // setChecked.
    AButton->setCheckable(true);
    AButton->setChecked(AllParagraphIsJustifyHorz());
}

// Reads the button, not the score. Qt flips a checkable action before its triggered signal, so
// during a click this tells what the user asks for, while AllParagraphIsJustifyHorz still tells
// what the score has. The next DoRedraw sets the button from the score again.
bool TFormNbx4Main::JustifyHorzAllDown() const
{
    const QAction *AButton = FindAction(QStringLiteral("tbtnJustifyHorzAll"));
    return AButton && AButton->isChecked();
}

bool TFormNbx4Main::PageControlIsScore() const
{
    return FPageControl->currentIndex() == 0;
}

// The tab order matters beyond the display: index 1 is what makes Redraw build with the compiled
// state on. At an index other than 0 and 1 both of these tests are false.
bool TFormNbx4Main::PageControlIsABCText() const
{
    return FPageControl->currentIndex() == 1;
}

// ---- Caret ---------------------------------------------------------------------------------------------

bool TFormNbx4Main::GetCaretShow() const
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return false;
    // A selection hides the caret, and in layout mode a highlight does too. In the other modes it
    // is not shown at all. SetupCaretPos relies on this answer to decide whether a full repaint is
    // needed.
    if (FEditMode == emStandard) return ABuffer->Selection_IsEmpty();
    if (FEditMode == emLayout) return ABuffer->Selection_IsEmpty() && ABuffer->Highlight_IsEmpty();
    return false;
}

// Computes where the caret goes, whether it shows and whether the view has to scroll to it. The
// result is true when the view must move, and ANewViewLocation is to be used only then. With
// bOnlyCalc the caller applies the values itself, otherwise they are applied here.
bool TFormNbx4Main::_SetCaretInfo(bool bScrollToCaretVisible, bool bOnlyCalc, TGPPointF &ANewViewLocation,
    TrecNbx4CaretPos_PtAndSize &ACaret, bool &bShowCaret)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    bShowCaret = GetCaretShow();
    ACaret = TrecNbx4CaretPos_PtAndSize();
    if (ABuffer) ABuffer->ConvertCaretInfo_IndexToPosAndSize(ABuffer->Selection_GetCaretPos(), ACaret);
    // The scroll calculation comes last in the condition, so it is not even called when no
    // scrolling is wanted or the mode has no caret.
    const bool bResult = (FEditMode == emStandard || FEditMode == emLayout) && bScrollToCaretVisible
        && FScorePanel->_ScrollToCaretVisible_Calc(ACaret, ANewViewLocation);
    if (bOnlyCalc) return bResult;
    // The pages are painted again only when the view moves; for a caret already in view the two
    // setters below are enough.
    if (bResult) {
        FScorePanel->SetTransformInfo_Location(ANewViewLocation);
        FScorePanel->Redraw(0);
    }
    FScorePanel->SetCaretPos_PtAndSize(ACaret);
    FScorePanel->SetShowCaret(bShowCaret);
    return bResult;
}

void TFormNbx4Main::SetCaret(bool bScrollToCaretVisible)
{
    TGPPointF ANewViewLocation;
    TrecNbx4CaretPos_PtAndSize ACaret;
    bool bShowCaret = false;
    _SetCaretInfo(bScrollToCaretVisible, false, ANewViewLocation, ACaret, bShowCaret);
}

TrecNbx4CaretPos_Index TFormNbx4Main::GetCaretPos() const
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    return ABuffer ? ABuffer->Selection_GetCaretPos() : TrecNbx4CaretPos_Index();
}

void TFormNbx4Main::SetCaretPos(const TrecNbx4CaretPos_Index &ACaretPos)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return;
    TrecNbx4CaretPos_Index APos = ACaretPos;
    // Two positions are brought to a fixed form: in an empty score the caret is index 0 with the
    // flag false, and at the document's end it is the last symbol with the flag true. If the last
    // symbol has index 9, the end is stored as 9 and true.
    if (ABuffer->Basic_IsEmpty())
        APos = TrecNbx4CaretPos_Index::Create(0, false);
    else if (ABuffer->Basic_IsDocEnd(APos.BasicIndex))
        APos = TrecNbx4CaretPos_Index::Create(ABuffer->Basic_GetLast(), true);
    // The caret is kept as an empty selection, so setting it drops a selection made before.
    // Nothing is repainted here; SetupCaretPos does that.
    TrecNbx4Selection ASelection;
    ASelection.InitializeToEmpty(APos);
    ABuffer->InternalStatus.Selection = ASelection;
}

void TFormNbx4Main::SetupCaretPos(
    const TrecNbx4CaretPos_Index &ANewPos, bool bScrollToCaretVisible, bool bForChangeSelection)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return;
    bool bRepaint = true;
    // Extending a selection moves its end and leaves its start where it was. The new end is stored
    // as given, and the Selection_Check in Redraw_Fast then runs on it before the paint.
    if (bForChangeSelection)
        ABuffer->InternalStatus.Selection.CaretPos_End = ANewPos;
    else {
        // Asked before SetCaretPos, which empties the selection and would make the old state
        // unreadable. If the caret was hidden, a selection or highlight may be on the screen and a
        // full repaint has to remove it; if it was shown, moving the caret is enough.
        const bool bCaretWasShown = GetCaretShow();
        SetCaretPos(ANewPos);
        bRepaint = !bCaretWasShown;
    }
    if (bRepaint)
        Redraw_Fast(bScrollToCaretVisible);
    else {
        SetCaret(bScrollToCaretVisible);
        // Redraw_Fast updates the caret position in the status bar itself; SetCaret does not, so
        // it is done here.
        UpdateStatusBar_CartePosInfo();
    }
}

// ---- Selection, highlight, in-place editing ---------------------------------------------------------------

TrecNbx4Selection TFormNbx4Main::GetSelection() const
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    return ABuffer ? ABuffer->Selection_Get() : TrecNbx4Selection();
}

// Stores the selection unchecked and without a repaint. The caller follows with Redraw_Fast, as
// SetEditMode does, and that checks it before painting.
void TFormNbx4Main::SetSelection(const TrecNbx4Selection &AValue)
{
    if (TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer()) ABuffer->InternalStatus.Selection = AValue;
    UpdateStatusBar_CartePosInfo();
}

TrecNbx4Highlight TFormNbx4Main::GetHighlight() const
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    return ABuffer ? ABuffer->Highlight_Get() : TrecNbx4Highlight();
}

void TFormNbx4Main::SetHighlight(const TrecNbx4Highlight &AValue)
{
    // Changes the score buffer alone; the screen follows at the next paint, when the page view
    // asks for the highlight.
    if (TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer()) ABuffer->Highlight_Set(AValue);
}

TrecNbx4WithinSymbolEditStatusInfo TFormNbx4Main::GetWithinSymbolEditStatusInfo() const
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    return ABuffer ? ABuffer->InternalStatus.WithinSymbolEditStatusInfo : TrecNbx4WithinSymbolEditStatusInfo();
}

void TFormNbx4Main::SetWithinSymbolEditStatusInfo(const TrecNbx4WithinSymbolEditStatusInfo &AValue)
{
    // Without a score the value is dropped, and the getter then returns a default one.
    if (TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer()) ABuffer->InternalStatus.WithinSymbolEditStatusInfo = AValue;
}

// ---- Edit mode ---------------------------------------------------------------------------------------------

void TFormNbx4Main::SetEditMode(TNbx4EditMode AValue)
{
    if (AValue == FEditMode) return;
    // During the switch FEditMode is still the mode being left, and the cases decide by it what to
    // carry over. It must not be assigned before them.
    if (TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer()) {
        switch (AValue) {
        case emStandard:
            // Coming from extend or layout mode, the highlighted part becomes the selection unless
            // there already is one. It has to be converted before Highlight_Clear removes it.
            if (ABuffer->Selection_IsEmpty() && (FEditMode == emExtend || FEditMode == emLayout))
                SetSelection(ABuffer->GetSelectionFromHighlight());
            ABuffer->Highlight_Clear();
            break;
        case emExtend:
            // A selection is dropped together with the highlight. With neither, the symbol at the
            // caret is highlighted, provided its index is valid. With a highlight alone, it
            // survives only when coming from layout mode.
            if (!ABuffer->Selection_IsEmpty()) {
                ABuffer->Selection_Clear();
                ABuffer->Highlight_Clear();
            } else if (ABuffer->Highlight_IsEmpty()) {
                const int32_t AIndex = ABuffer->GetCaretEditPos();
                if (ABuffer->Basic_CheckIndex(AIndex)) ABuffer->Highlight_SetToBasic(AIndex);
            } else if (FEditMode != emLayout)
                ABuffer->Highlight_Clear();
            break;
        case emPage:
            ABuffer->Selection_Clear();
            ABuffer->Highlight_Clear();
            ABuffer->InternalStatus.CurrPageIndexForPageMode = ABuffer->PageMode_GetPageIndexOfScoreCenter();
            break;
        case emLayout:
            // Coming from extend mode with just a highlight, an attached symbol stays highlighted,
            // while another highlight is turned into a selection. In the remaining cases the
            // highlight is cleared.
            if (FEditMode == emExtend && ABuffer->Selection_IsEmpty() && !ABuffer->Highlight_IsEmpty()) {
                if (!ABuffer->Highlight_IsAttach()) {
                    SetSelection(ABuffer->GetSelectionFromHighlight());
                    ABuffer->Highlight_Clear();
                }
            } else
                ABuffer->Highlight_Clear();
            break;
        }
    }
    // Set even when there is no score, and before the repaint, because the caret's visibility and
    // the page frame are decided by the new mode.
    FEditMode = AValue;
    Redraw_Fast(false);
}

// ---- Small services --------------------------------------------------------------------------------------

bool TFormNbx4Main::IsDVGroupShortCutKey(int32_t AKey) const
{
    if (AKey == 144) return true;
    // The option makes 9 and 32 exclude each other: with it on, 9 is accepted and 32 is not, and
    // with it off the reverse. Key 144 is accepted either way.
    const bool bTab = Nbx4Globals().AppOptions.General.KeyDefine.bToggleDVGroupIsTAB;
    return bTab ? AKey == 9 : AKey == 32;
}

bool TFormNbx4Main::GetABCTextArrayForDVGroup(bool bUpdateDVGroupItems, QStringList &ATexts)
{
    ATexts.clear();
    std::vector<int32_t> AItems;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    const TrecNbx4RuntimeOptions &AOptions = Nbx4Globals().RuntimeOptions;
    const bool bResult = ABuffer
        && ABuffer->GetABCTextArrayForDVGroup_CaretOrSelection(
            AOptions.bDVGroupAllNotesMustBe4th, AOptions.bDVGroupStartAtFullBeat, ATexts, AItems);
    // With the flag off the caller can ask for the texts without disturbing the remembered items.
    // With it on they are replaced even when the call fails, and without a score they become
    // empty.
    if (bUpdateDVGroupItems) FDVGroupItems = std::move(AItems);
    return bResult;
}

// Gives the symbol at the caret in standard mode or the highlighted one in extend mode. A
// selection, a highlight that is not on a basic symbol, or another mode gives -1, so the caller
// must test the index before using it.
int32_t TFormNbx4Main::GetAuditionBasicIndex() const
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return -1;
    if (FEditMode == emStandard && ABuffer->Selection_IsEmpty()) return ABuffer->GetCaretEditPos();
    if (FEditMode == emExtend && ABuffer->Highlight_IsBasic()) return ABuffer->Highlight_Get().BasicIndex;
    return -1;
}

void TFormNbx4Main::SetLyricLockMode(TNbx4LyricLockMode AMode)
{
    Nbx4Globals().RuntimeOptions.LyricLockMode = AMode;
    static const char16_t *const ATexts[] = {u"歌词自动锁定", u"歌词始终锁定", u"歌词始终不锁定"};
    // The texts are picked by the enum's value, so their order must stay that of
    // TNbx4LyricLockMode. A value of 3 or more shows the unknown text instead of reading past the
    // array.
    FStatusLyricLock->setText(AMode < 3 ? QString::fromUtf16(ATexts[AMode]) : QStringLiteral("歌词锁定未知"));
}

QString TFormNbx4Main::LyricLockModeText() const
{
    return FStatusLyricLock->text();
}

void TFormNbx4Main::ShowOperationFailedHint(const QString &AMessage)
{
    TRkMyUtilsWindows::MyShowMessage(AMessage);
}

std::vector<uint8_t> TFormNbx4Main::GetMidiNotesOfBasicSymbol(int32_t AIndex) const
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // This test stands before the direct indexing of BasicBuffer below. The notes are returned as
    // a copy, which stays valid after the score is rebuilt.
    if (!ABuffer || !ABuffer->Basic_IsNote(AIndex)) return {};
    const auto &Notes = ABuffer->BasicBuffer[AIndex]->CalcInfo.MidiNotes;
    return std::vector<uint8_t>(Notes.begin(), Notes.end());
}

QPoint TFormNbx4Main::GetPopPosForPopupMenu_FromButton(const QWidget *AButton) const
{
    // The button's lower left corner on the screen, so that the menu opens beneath it; without a
    // button, the screen's origin.
    return AButton ? AButton->mapToGlobal(QPoint(0, AButton->height())) : QPoint(0, 0);
}

QPoint TFormNbx4Main::GetPopPosForPopupMenu_FromCaretOrSelection() const
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || ABuffer->Selection_IsEmpty())
        return FScorePanel->PaintBox->mapToGlobal(FScorePanel->GetCaretPt_Device());
    const QRect ARect = FScorePanel->GetSelectionRect();
    // QRect::right() is the last pixel inside, hence the 1; the 4 is a gap. A selection from x 100
    // with width 50 has right() 149, and the menu opens at 154.
    return FScorePanel->PaintBox->mapToGlobal(QPoint(ARect.right() + 1 + 4, ARect.top()));
}

QPoint TFormNbx4Main::GetPopPosForPopupMenu_FromCaretOrSelection_WithinSymbolEdit() const
{
    QRect ARect;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->WithinSymbolEdit_GetCursorRect_View(ARect))
        return GetPopPosForPopupMenu_FromCaretOrSelection();
    return FScorePanel->PaintBox->mapToGlobal(ARect.topLeft());
}

// Centres the play window across the space to the right of the pages and, by height, on the middle
// of the main window. The result is in screen coordinates.
QPoint TFormNbx4Main::GetInitPosOfPlayWindow(const QSize &APlayWindowSize) const
{
    const auto &ACalc = FScorePanel->CalcInfo();
    int32_t ALeft = 0;
    if (!ACalc.PageRectArray.empty()) {
        const int32_t AColumns = std::max(1, ACalc.PageColumnCount);
        // The last page of the first row. With 3 columns but 2 pages it is index 1, not 2; the
        // lower bound of 1 column keeps the index from becoming -1.
        const int32_t ALastColumn = std::min<int32_t>(AColumns, int32_t(ACalc.PageRectArray.size())) - 1;
        const TGPRectF &APage = ACalc.PageRectArray[ALastColumn];
        const float ARight = APage.GetRight() - Nbx4Globals().DocOptions.Param_Paper.MarginRight;
        ALeft = FScorePanel->ViewPosToDevicePos(TGPPointF {ARight, APage.Y}).x();
    }
    const int32_t ABoxRight = FScorePanel->PaintBox->width();
    // With the left edge at 600, a box 1000 wide and a window of 300, x is 600 + 100 / 2 = 650.
    // When the space is too narrow the offset turns negative and the window overlaps the page: a
    // box 800 wide gives 550.
    const int32_t AX = ALeft + (ABoxRight - ALeft - APlayWindowSize.width()) / 2;
    const QPoint AScreen = FScorePanel->PaintBox->mapToGlobal(QPoint(AX, 0));
    const int32_t AY = mapToGlobal(QPoint(0, height() / 2)).y() - APlayWindowSize.height() / 2;
    return QPoint(AScreen.x(), AY);
}

void TFormNbx4Main::HighlightedMode_Toggle()
{
    auto &ARuntime = Nbx4Globals().RuntimeOptions;
    ARuntime.bHighlightedMode = !ARuntime.bHighlightedMode;
    // The background is renewed explicitly, because DoRedraw does so only when the paper size has
    // changed.
    FScorePanel->UpdatePageBkGndImage();
    UpdateHMI_HighlightedMode();
    Redraw(false);
}

void TFormNbx4Main::HighlightedMode_SetGroup(int32_t AGroupIndex)
{
    TNbx4Globals &G = Nbx4Globals();
    // Groups 0 to 3 switch the mode on; another index, such as -1, switches it off and leaves the
    // chosen group as it was.
    if (AGroupIndex < 0 || AGroupIndex > 3)
        G.RuntimeOptions.bHighlightedMode = false;
    else {
        G.RuntimeOptions.bHighlightedMode = true;
        G.AppOptions.Page.Color.HighlightedMode_SetGroupIndex(AGroupIndex);
    }
    FScorePanel->UpdatePageBkGndImage();
    UpdateHMI_HighlightedMode();
    Redraw(false);
}

void TFormNbx4Main::UpdatePartNameInfo()
{
    GetPartNameInfo(Nbx4Globals().AppOptions, FPartNameStrings, FPartNameMaxWidth);
}

// ---- The page view's requests ---------------------------------------------------------------------------------

void TFormNbx4Main::ScorePanelEventHandler(TRkScorePanel *ASender, TrecNbx4ScorePanelEventInfo *AInfo)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // The handlers for BeforeDraw and DrawForeGround use the score buffer without testing it again
    // and depend on this check.
    if (!FABCSynRichEdit || !ABuffer) return;
    switch (AInfo->aType) {
    case spetTransformChanged:
        UpdateTransformInfo();
        break;
    case spetBeforeDraw:
        OnScorePanelEvent_BeforeDraw();
        break;
    case spetRequestSelectionRectArray:
        OnScorePanelEvent_RequestSelectionRectArray();
        break;
    case spetRequestDrawForeGround:
        OnScorePanelEvent_DrawForeGround();
        break;
    case spetRequestDrawHighlight:
        ABuffer->Highlight_Update();
        break;
    case spetRequestDrawHighlightSymbolIndicator:
        ABuffer->DrawHighlightSymbolIndicator();
        break;
    case spetRequestDrawAWCoefLockedIndicator:
        ABuffer->DrawAWCoefLockedIndicator();
        break;
    case spetRequestDrawPageBreakMarker:
        ABuffer->DrawPageBreakMarker();
        break;
    case spetRequestDrawWithinSymbolEditStatusIndicator:
        ABuffer->DrawWithinSymbolEditStatusIndicator();
        break;
    case spetRequestDrawPlayingNote:
        ABuffer->DrawPlayingNoteIndicator();
        break;
    case spetRequestWatch: {
        // The wheel's position: the page view sends it with the request.
        Operation_ZoomAtCenter(AInfo->ChangeViewScaleLevel_bOut, QPoint(AInfo->MouseMove_X, AInfo->MouseMove_Y));
        break;
    }
    case spetPaintBoxMouseDown:
        OnScorePanelEvent_PaintBoxMouseDown(AInfo->MouseDown_Button, AInfo->MouseDown_Shift, AInfo->MouseDown_Buttons,
            AInfo->MouseDown_X, AInfo->MouseDown_Y, AInfo->MouseDown_bDouble);
        break;
    case spetPaintBoxMouseMove:
        OnScorePanelEvent_PaintBoxMouseMove(AInfo->MouseMove_Shift, AInfo->MouseMove_Buttons, AInfo->MouseMove_X,
            AInfo->MouseMove_Y, AInfo->bStartDragging, AInfo->bDragging);
        break;
    case spetPaintBoxMouseUp:
        OnScorePanelEvent_PaintBoxMouseUp(AInfo->MouseUp_Button, AInfo->MouseUp_Shift, AInfo->MouseUp_X, AInfo->MouseUp_Y);
        break;
    case spetPaintBoxMouseDblClick:
        // A double click brings its position and shift state in the MouseDown fields; it has none
        // of its own here.
        OnScorePanelEvent_PaintBoxMouseDblClick(AInfo->MouseDown_Shift, AInfo->MouseDown_X, AInfo->MouseDown_Y);
        break;
    default:
        break;
    }
}

void TFormNbx4Main::UpdateTransformInfo() { }

void TFormNbx4Main::OnScorePanelEvent_BeforeDraw()
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // The buffer draws from its own copies of the page rectangles and visible areas. They are
    // taken afresh before each draw, so that a scroll or a new page count reaches the drawing.
    ABuffer->PageRectArray_View = FScorePanel->GetPageRectArray();
    ABuffer->ViewPortArea = FScorePanel->GetWorldRect_Panel();
    ABuffer->ScoreArea = FScorePanel->GetWorldRect_PaintBox();
}

void TFormNbx4Main::OnScorePanelEvent_DrawForeGround()
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // The page index was stored when page mode was entered, and a rebuild since then may have left
    // fewer pages, so it is checked first. The frame is drawn before the symbols, which therefore
    // lie on top of it.
    if (FEditMode == emPage && ABuffer->Page_CheckIndex(ABuffer->InternalStatus.CurrPageIndexForPageMode))
        FScorePanel->DrawPageFrameForPageMode(ABuffer->InternalStatus.CurrPageIndexForPageMode);
    ABuffer->Draw_AllSymbols_ToDisplay_3();
}

void TFormNbx4Main::ABCSynRichEditEventHandler(QObject *, TrecNbx4ABCSynRichEditEventInfo *) { }
