// The messages posted to the main window by the melody player, the tool windows and the window
// itself: a message is queued as one signal and handled later on the GUI thread, in the order
// posted, by one table that hands it to the handler bearing its name. Tool windows know nothing of
// the score; they post a number and the handler here does the work with the guards of its message.
// Several tool windows and the commands behind their buttons do not exist yet: their handlers keep
// the guards and do nothing more.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Melody.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ABC.SectionTitle.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.FloatTool.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ScorePanel.h"

#include <QAction>

#include <iterator>

static_assert(Nbx4MsgNumber(TNbx4WindowMessage::MyMsg_UpdateDisplay) == Nbx4Msg_MelodyReport);

namespace {
using M = TNbx4WindowMessage;

// The modifier set of the key tables from the state of a key sent by a tool window.
uint8_t KeyShiftFromState(int32_t AState)
{
    const Qt::KeyboardModifiers AKeys = TRkMyUtilsWindows::GetShiftStateFromInteger(AState).Keys;
    uint8_t AShift = 0;
    if (AKeys & Qt::ShiftModifier) AShift |= kssShift;
    if (AKeys & Qt::ControlModifier) AShift |= kssCtrl;
    if (AKeys & Qt::AltModifier) AShift |= kssAlt;
    return AShift;
}

// The arrow key of a floating tool's nudge button: 1 up, 2 down, 3 left, 4 right.
int32_t NudgeButtonKey(int32_t AWParam)
{
    constexpr int32_t Keys[] = {Nbx4VK::Up, Nbx4VK::Down, Nbx4VK::Left, Nbx4VK::Right};
    return Keys[AWParam - 1];
}

// The choices of the floating tool's page (1 extend, 2 page, 3 layout) beside its nudge buttons: size
// ("大小") instead of position ("位置"), coarse ("粗调") instead of fine ("微调"), read from its radio
// groups; without the tool, position and fine.
struct TrecFloatToolNudgeChoice
{
    bool bSize = false;
    bool bCoarse = false;
};
TrecFloatToolNudgeChoice FloatToolNudgeChoice(const TNbx4FormFloatTool *ATool, int32_t APage)
{
    if (!ATool) return {};
    return {ATool->NudgeSize(APage), ATool->NudgeCoarse(APage)};
}

// Item AIndex of one of the rules check's result arrays; null for an index outside it.
template <typename T> const T *ItemAt(const std::vector<T> &AArray, int32_t AIndex)
{
    return AIndex >= 0 && size_t(AIndex) < AArray.size() ? &AArray[size_t(AIndex)] : nullptr;
}

// Where a finding of the health report lies: the rectangle of item AIndex of the result array that
// AID names. False when the index is outside the array or the kind has no place.
bool HealthFindingRect(
    const TNbx4SimpleBuffer &B, TNbx4RulesCheckResult_ErrorID AID, int32_t AIndex, TrecNbx4RectAtPage &ARect)
{
    ARect.SetToDefault();
    auto TitleItem = [&](bool bError, size_t AItem) {
        if (AIndex == 0 && bError && AItem < B.TitleItemsBoundsArray.size())
            ARect.Initialize(0, B.TitleItemsBoundsArray[AItem]);
    };
    switch (AID) {
    case rcreTitleBlock_SongNameScatterAlign:
        TitleItem(B.RulesCheckResult_Error_TitleBlock_SongNameScatterAlign, tbitTitle);
        break;
    case rcreTitleBlock_KeyAndMeters:
        TitleItem(B.RulesCheckResult_Error_TitleBlock_KeyAndMeters, tbitKeyAndMeters);
        break;
    case rcreTitleBlock_Tempo:
        TitleItem(B.RulesCheckResult_Error_TitleBlock_Tempo, tbitExpression);
        break;
    case rcreMeasureDVSum:
        if (const int32_t *I = ItemAt(B.RulesCheckResult_ErrorArray_MeasureDVSum, AIndex))
            ARect = B.Measure_GetBounds_Note_RectAtPage(*I);
        break;
    case rcreLyricLocate:
        if (const int32_t *I = ItemAt(B.RulesCheckResult_ErrorArray_LyricLocate, AIndex))
            ARect = B.Attach_GetSymbolBounds_RectAtPage(*I);
        break;
    case rcreLyricOverlap:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_LyricOverlap, AIndex)) {
            const std::vector<TrecNbx4RectAtPage> AAll = B._RulesCheck_LyricOverlap_GetTotalBounds_All(*I);
            if (!AAll.empty()) ARect = AAll.front();
        }
        break;
    case rcreOutOfPageLayout_AttachSymbol:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol, AIndex))
            ARect = B.Attach_GetSymbolBounds_RectAtPage(I->SymbolIndex);
        break;
    case rcreOutOfPageLayout_PageSymbol:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol, AIndex))
            ARect = B.Page_GetSymbolBounds_RectAtPage(I->SymbolIndex);
        break;
    case rcreBarline:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_Barline, AIndex))
            ARect = B._RulesCheck_GetBounds_RectAtPage_Barline(*I);
        break;
    case rcreInterval:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_Note, AIndex))
            ARect = B._RulesCheck_GetBounds_RectAtPage_Note(*I);
        break;
    case rcreSystemAlign:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_SystemAlign, AIndex))
            ARect = B._RulesCheck_GetBounds_RectAtPage_SystemAlign(*I);
        break;
    case rcreLine:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_Line, AIndex))
            ARect = B._RulesCheck_GetBounds_RectAtPage_Line(*I);
        break;
    case rcreAttachSymbolFullOverlay:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay, AIndex))
            ARect = B._RulesCheck_GetBounds_RectAtPage_AttachSymbolFullOverlay(*I);
        break;
    case rcreTooFar:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_TooFar, AIndex))
            ARect = B._RulesCheck_GetBounds_RectAtPage_TooFar(*I);
        break;
    case rcreFangZi:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_FangZi, AIndex))
            ARect = B._RulesCheck_GetBounds_RectAtPage_FangZi(*I);
        break;
    case rcreAccompMarker:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_AccompMarker, AIndex))
            ARect = B._RulesCheck_GetBounds_RectAtPage_AccompMarker(*I);
        break;
    case rcrePitchAccidental:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_PitchAccidental, AIndex))
            ARect = B._RulesCheck_GetBounds_RectAtPage_PitchAccidental(*I);
        break;
    case rcreArc:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_Arc, AIndex))
            ARect = B.Attach_GetSymbolBounds_RectAtPage(I->SymbolIndex);
        break;
    case rcreBracePos:
        if (const auto *I = ItemAt(B.RulesCheckResult_ErrorArray_Brace, AIndex))
            ARect = B.Attach_GetSymbolBounds_RectAtPage(I->SymbolIndex);
        break;
    default: // no place: rcreNone, rcreLyircVerseTooSmall, rcreMeterChange
        break;
    }
    return ARect.IsValid();
}
} // namespace

// ---- The queue and the table ------------------------------------------------------------------------

void TFormNbx4Main::SetupMessages()
{
    connect(this, &TFormNbx4Main::MessagePosted, this, &TFormNbx4Main::WndProc, Qt::QueuedConnection);
    Nbx4Globals().Services.PostToMainWindow
        = [this](int32_t AMsg, int32_t AWParam, int32_t ALParam) { PostMessage(AMsg, AWParam, ALParam); };
}

void TFormNbx4Main::PostMessage(int32_t AMsg, int32_t AWParam, int32_t ALParam)
{
    emit MessagePosted(AMsg, AWParam, ALParam);
}

void TFormNbx4Main::WndProc(int32_t AMsg, int32_t AWParam, int32_t ALParam)
{
    switch (static_cast<M>(AMsg)) {
    case M::MyMsg_SetDuration:
        OnMyMsg_SetDuration();
        break;
    case M::MyMsg_SetDVGroup:
        OnMyMsg_SetDVGroup();
        break;
    case M::MyMsg_UpdateDisplay:
        OnMyMsg_UpdateDisplay(AWParam, ALParam);
        break;
    case M::MyWM_FloatToolPageControlChange:
        MyWM_FloatToolPageControlChange(AWParam);
        break;
    case M::MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick:
        MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick(AWParam, ALParam);
        break;
    case M::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown:
        MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown(AWParam, ALParam);
        break;
    case M::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp:
        MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp();
        break;
    case M::MyWM_FloatToolPageExtend_Change_ButtonClick:
        MyWM_FloatToolPageExtend_Change_ButtonClick(AWParam);
        break;
    case M::MyWM_FloatToolPagePage_Change_ButtonClick:
        MyWM_FloatToolPagePage_Change_ButtonClick(AWParam);
        break;
    case M::MyWM_FloatToolPageLayout_Change_ButtonClick:
        MyWM_FloatToolPageLayout_Change_ButtonClick(AWParam);
        break;
    case M::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core:
        MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core(AWParam, ALParam);
        break;
    case M::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External:
        MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External(AWParam, ALParam);
        break;
    case M::MyWM_FloatToolFormHide:
        MyWM_FloatToolFormHide();
        break;
    case M::MyWM_AdjustAW_Mouse:
        MyWM_AdjustAW_Mouse(AWParam);
        break;
    case M::MyWM_AdjustAW_Key:
        MyWM_AdjustAW_Key(AWParam, ALParam);
        break;
    case M::MyWM_OperatingInstructionFormHide:
        MyWM_OperatingInstructionFormHide();
        break;
    case M::MyWM_QuickStartFormHide:
        MyWM_QuickStartFormHide();
        break;
    case M::MyWM_TaoDiToolButtonClick:
        MyWM_TaoDiToolButtonClick(AWParam, ALParam);
        break;
    case M::MyWM_TaoDiColorButtonClick:
        MyWM_TaoDiColorButtonClick(ALParam);
        break;
    case M::MyWM_TaoDiToolFormHide:
        MyWM_TaoDiToolFormHide();
        break;
    case M::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown:
        MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown(AWParam, ALParam);
        break;
    case M::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick:
        MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick(AWParam, ALParam);
        break;
    case M::MyWM_Proc_WithinSymbolEdit_AttachBranch_Close:
        MyWM_Proc_WithinSymbolEdit_AttachBranch_Close();
        break;
    case M::MyWMProc_HealthCheckupForm_ItemClicked:
        MyWMProc_HealthCheckupForm_ItemClicked(AWParam, ALParam);
        break;
    default:
        break;
    }
}

// ---- The main window's own keys ---------------------------------------------------------------------

// Tab or CapsLock: the duration menu at the caret or selection.
void TFormNbx4Main::OnMyMsg_SetDuration()
{
    CreateAndPopupMenuForSetDuration_FromCaretOrSelection();
}

// The rhythm-pattern key, posted by its key handler.
void TFormNbx4Main::OnMyMsg_SetDVGroup()
{
    Operation_ToggleDVGroup_CaretOrSelction();
}

// ---- The floating tool window -----------------------------------------------------------------------

void TFormNbx4Main::MyWM_FloatToolPageControlChange(int32_t AWParam)
{
    static constexpr TNbx4EditMode AModes[] = {emStandard, emExtend, emPage, emLayout};
    if (AWParam >= 0 && AWParam < int32_t(std::size(AModes))) Operation_SetEditMode(AModes[AWParam]);
}

// The message's second number holds the modifiers the press or click carried.
void TFormNbx4Main::MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick(int32_t AWParam, int32_t ALParam)
{
    MyWM_FloatToolPageStandard_Basic_Do(AWParam, Qt::KeyboardModifiers(ALParam));
}

void TFormNbx4Main::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown(int32_t AWParam, int32_t ALParam)
{
    MyWM_FloatToolPageStandard_Basic_Do(AWParam, Qt::KeyboardModifiers(ALParam));
}

void TFormNbx4Main::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp()
{
    Audition_AllNotesOff(false);
}

// The main window active again, the keyboard on the page view.
void TFormNbx4Main::TakeFocusFromToolWindow()
{
    activateWindow();
    MySetFocus();
}

// The nudges read the tool's size-or-position and fine-or-coarse choices; they act once the tool
// exists, each only in its mode and with the right kind of symbol highlighted.
void TFormNbx4Main::MyWM_FloatToolPageExtend_Change_ButtonClick(int32_t AWParam)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!FloatToolExists() || !ABuffer || (FEditMode != emStandard && FEditMode != emExtend)
        || ABuffer->Highlight_IsEmpty())
        return;
    // A click on the tool's button left the keyboard with the tool: the score takes it back.
    TakeFocusFromToolWindow();
    if (AWParam < 1 || AWParam > 4 || !ABuffer->Highlight_IsAttachments()) return;
    // The key goes through the extend mode's arrow table. A size step is Ctrl on a line-like
    // attachment (its length) and Alt on any other (its scale, Up and Down only).
    const TrecFloatToolNudgeChoice AChoice = FloatToolNudgeChoice(FFormFloatTool, 1);
    int32_t AKey = NudgeButtonKey(AWParam);
    uint8_t AShift = 0;
    if (AChoice.bSize) {
        bool bVert = false;
        const bool bLine
            = ABuffer->Attachments_IsLineSymbol(ABuffer->Attach_GetSymbol(ABuffer->Highlight_GetAttachIndex()), bVert);
        AShift = bLine ? kssCtrl : kssAlt;
        if (!bLine && (AKey == Nbx4VK::Left || AKey == Nbx4VK::Right)) return;
    }
    if (AChoice.bCoarse) AShift |= kssShift;
    MySendKey(AKey, AShift);
}

void TFormNbx4Main::MyWM_FloatToolPagePage_Change_ButtonClick(int32_t AWParam)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!FloatToolExists() || !ABuffer || FEditMode != emPage || !GetHighlight().IsPage() || AWParam < 1 || AWParam > 4)
        return;
    MySendKey(NudgeButtonKey(AWParam), FloatToolNudgeChoice(FFormFloatTool, 2).bCoarse ? kssShift : 0);
}

void TFormNbx4Main::MyWM_FloatToolPageLayout_Change_ButtonClick(int32_t AWParam)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!FloatToolExists() || !ABuffer || FEditMode != emLayout || !ABuffer->Highlight_IsAttach()) return;
    TakeFocusFromToolWindow();
    if (AWParam < 1 || AWParam > 4) return;
    const TrecFloatToolNudgeChoice AChoice = FloatToolNudgeChoice(FFormFloatTool, 3);
    MySendKey(NudgeButtonKey(AWParam), uint8_t((AChoice.bSize ? kssCtrl : 0) | (AChoice.bCoarse ? kssShift : 0)));
}

// The palettes add to the highlighted symbol in the extend mode; the adding commands come with the
// extension symbols.
// The glyph (the code point in the low word) hung on the highlighted symbol as an extension symbol.
void TFormNbx4Main::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core(int32_t AWParam, int32_t ALParam)
{
    Q_UNUSED(AWParam);
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    const char32_t ACode = char32_t(uint32_t(ALParam) & 0xFFFFu);
    if (!ABuffer || FEditMode != emExtend || ABuffer->Highlight_IsEmpty() || ACode == 0) return;
    TrecNbx4SectionItem_Attachments AItem;
    AItem.SetToDefaultForExtend();
    AItem.Extend.Initialize(ACode, 1.0f, 1.0f, TNbx4AttachmentsOcupyTypes());
    Operation_AddExtendSymbol_Highlight(&AItem, false);
}

// The character 33 + the button index as a special text in the first (page 0) or second external font.
void TFormNbx4Main::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External(int32_t AWParam, int32_t ALParam)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || FEditMode != emExtend || ABuffer->Highlight_IsEmpty() || (AWParam != 0 && AWParam != 1)
        || ALParam < 0 || ALParam > 93)
        return;
    Operation_AddExternalSymbol_Highlight(AWParam == 0 ? fuAttachText3 : fuAttachText4, char16_t(33 + ALParam));
}


// ---- The AW-adjust window ---------------------------------------------------------------------------

void TFormNbx4Main::MyWM_AdjustAW_Mouse(int32_t AWParam)
{
    if (FEditMode != emLayout) return;
    switch (AWParam) {
    case 0:
    case 1:
        Operation_AdjustAWCoefToGrid_Caret(AWParam == 0, false);
        break;
    case 2:
    case 3:
        Operation_AdjustMeasureWidthToGrid_Caret(AWParam == 2, true, false);
        break;
    case 4:
        Operation_SetAdjustAWFloatWindowVisible(false);
        Nbx4Globals().RuntimeOptions.bShowAdjustAWFloatWindow = false;
        break;
    default:
        break;
    }
}

void TFormNbx4Main::MyWM_AdjustAW_Key(int32_t AWParam, int32_t ALParam)
{
    if (FEditMode != emLayout) return;
    MySendKey(AWParam & 0xFFFF, KeyShiftFromState(ALParam));
}

// ---- The ocarina tool -------------------------------------------------------------------------------

// The buttons and the colour box of the ocarina tool: Nbx4.Form.Main.TaoDi.cpp.

// The ocarina tool closed itself: its menu item loses the check.
void TFormNbx4Main::MyWM_TaoDiToolFormHide()
{
    if (mnuShowTaoDiToolWindow) mnuShowTaoDiToolWindow->setChecked(false);
}

// ---- The in-place editing pad -------------------------------------------------------------------------

// Its handlers are those of in-place editing (Nbx4.Form.Main.WithinEdit.cpp).

// ---- The health report ------------------------------------------------------------------------------

// A finding of the report: its place becomes the one marked rectangle and the view looks at it
// closely; a finding without a place clears the mark.
void TFormNbx4Main::MyWMProc_HealthCheckupForm_ItemClicked(int32_t AWParam, int32_t ALParam)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return;
    const auto AID = static_cast<TNbx4RulesCheckResult_ErrorID>(AWParam & 0x7F);
    TrecNbx4RectAtPage ARect;
    if (!HealthFindingRect(*ABuffer, AID, ALParam, ARect)) {
        ABuffer->HealthCheckup_IndicatorForItemClicked_PageRectArray.clear();
        Redraw_Fast(false);
        return;
    }
    ABuffer->HealthCheckup_PageRectArray_SetToSingleRect(ARect);
    // The view at 200 %, centred on the finding.
    TrecNbx4PagePos ACenter;
    ACenter.Initialize(ARect.PageIndex,
        TGPPointF {ARect.Rect.X + ARect.Rect.Width / 2, ARect.Rect.Y + ARect.Rect.Height / 2});
    Operation_Watch(ACenter, vslPercent200);
}
