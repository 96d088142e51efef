// Editing a temporary voice in place: the voice is the highlighted symbol, an in-place cursor (an
// edit position of the voice, negative at home) walks through its symbols, and every key of the main
// window and every key and button of the pad edits the voice at that cursor. Each edit is a
// computation of the score buffer on the voice's line, applied on the command road (one undo step),
// after which the cursor moves to where the computation puts it.
//
// The pad runs modally; the keys and buttons it posts arrive here through the message table while it
// is open, so the score is rebuilt and repainted under it.

#include "Nbx4.Form.Main.Commands.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Component.PopupMenu_SetDuration.h"
#include "Nbx4.Form.WithinSymbolEdit_AttachBranch.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Common.h"

#include <QToolButton>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <vector>

namespace {

// A modifier set is a few bits in one byte, and cNone is the empty set. Table rows are compared
// for equality, so a row for Ctrl does not answer Ctrl+Shift unless it takes any modifier.
constexpr uint8_t cNone = 0;
constexpr uint8_t cShift = kssShift;
constexpr uint8_t cCtrl = kssCtrl;
constexpr uint8_t cAlt = kssAlt;

// A computation that gives no new cursor leaves it where it is.
constexpr int32_t cNoNewEditPos = INT_MIN;

// Shown by WithinEdit_AdjustSymbolSpacing when the voice aligns itself to the main voice: it sends
// the user to the align toggle first. Being a UTF-16 literal, it is read with QString::fromUtf16.
const char16_t *const cAutoAlignRefusal = u"此临时声部的“自动对齐主声部”属性已被勾选，无法调整间隔.\r\n\r\n"
                                          u"请点击“切换对齐”按钮，然后再调整间隔。";

// A computation on the voice AAttachBranch at the edit position EditPos; it may set NewEditPos.
using TWithinEditCalc = std::function<bool(const TNbx4SimpleBuffer &B, int32_t AAttachBranch, int32_t EditPos,
    TNbx4ABCTextReplaceItems &AItems, int32_t &NewEditPos)>;

// A computation giving one item.
template <class TOne>
TWithinEditCalc OneItem(TOne AOne)
{
    // The returned computation keeps its own copy of AOne. The item is appended only on success,
    // so a refusal leaves AItems untouched; N is passed straight through, so AOne alone decides
    // whether the cursor moves.
    return [AOne](const TNbx4SimpleBuffer &B, int32_t A, int32_t P, TNbx4ABCTextReplaceItems &AItems, int32_t &N) {
        TrecNbx4ABCTextReplaceItem AItem;
        if (!AOne(B, A, P, AItem, N)) return false;
        AItems.push_back(AItem);
        return true;
    };
}

// The cursor kept between home (-1) and the voice's last edit position: an undo may restore a cursor
// that stood past the end of a longer voice.
int32_t ClampedEditPos(const TNbx4SimpleBuffer &B, int32_t APos)
{
    // With 5 positions a stored 9 becomes 4 and a stored -7 becomes -1; with none the result is -1
    // whatever was stored. The max keeps the upper bound from dropping below the lower one, which
    // std::clamp does not allow.
    const int32_t ACount = B.WithinSymbolEdit_GetBranchEditPosCount();
    return std::clamp(APos, -1, std::max(ACount - 1, -1));
}

// The voice edited in place and its cursor; False when no voice is edited in place.
bool WithinEditTarget(const TNbx4SimpleBuffer &B, int32_t &AAttachBranch, int32_t &AEditPos)
{
    // The editing must be on, be about a voice, and still fit this buffer. On False neither output
    // is written, so callers start them at -1.
    if (!B.WithinSymbolEdit_GetEnable() || !B.WithinSymbolEdit_IsBranch() || !B.WithinSymbolEdit_IsValid())
        return false;
    // The voice comes from the highlight, not from the index stored in the status, so the
    // highlight has to stay on the voice for as long as it is edited.
    AAttachBranch = B.Highlight_GetAttachIndex();
    // Only the local copy is clamped here; the position stored in the buffer stays as it is until
    // a cursor move or an edit writes a new one.
    AEditPos = ClampedEditPos(B, B.InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch);
    return true;
}

// Digits 0 to 7 give a normal pitch. Any other digit, such as the 8 sent by the '8' key and by pad
// button 22, gives a drum pitch, for which the octave and accidental are dropped.
TrecNbx4Pitch PitchOf(int32_t ADigit, int32_t AOctave, int32_t AAccidental)
{
    TrecNbx4Pitch APitch;
    if (ADigit >= 0 && ADigit <= 7)
        APitch.Initialize_ToNormalPitch(TNbx4Digit(ADigit), TNbx4Octave(AOctave), AAccidental);
    else
        APitch.Initialize_ToDrumPitch(u'\0', false);
    return APitch;
}

// One key of the in-place table: the key with exactly that modifier set, or with any (bAnyShift).
struct TrecWithinEditKey
{
    // An Nbx4VK code or, for letters and digits, the upper-case character itself.
    int32_t Key;
    // Not looked at when bAnyShift is set.
    uint8_t Shift;
    bool bAnyShift;
    // The form is handed in at the call, so the shared table holds no pointer to a form. The
    // Boolean result of the edit is dropped here.
    std::function<void(TFormNbx4Main &F)> Action;
};

// Built once, at the first call, and then only read. KeyDown_WithinSymbolEdit searches it from the
// top and stops at the first match, so a row placed later for the same key and modifiers would
// never run.
const std::vector<TrecWithinEditKey> &WithinEditKeys()
{
    using F = TFormNbx4Main;
    static const std::vector<TrecWithinEditKey> AKeys = [] {
        // One key may stand in several rows when the modifier sets differ: Up alone, with Shift
        // and with Ctrl are three different transpositions. A row with bAnyShift takes the key
        // under all modifiers, so no other row should use that key.
        std::vector<TrecWithinEditKey> R = {
            {Nbx4VK::Back, cNone, false, [](F &A) { A.WithinEdit_Delete(true); }},
            {Nbx4VK::Delete, cNone, false, [](F &A) { A.WithinEdit_Delete(false); }},
            {Nbx4VK::Tab, cNone, true, [](F &A) { A.WithinEdit_PopupDuration(false); }},
            {Nbx4VK::Return, cNone, false, [](F &A) { A.SetWithinSymbolEditEnabled(false); }},
            {Nbx4VK::Escape, cNone, false, [](F &A) { A.SetWithinSymbolEditEnabled(false); }},
            {Nbx4VK::Space, cNone, false, [](F &A) { A.WithinEdit_AdjustSymbolSpacing(false, false); }},
            {Nbx4VK::Space, cShift, false, [](F &A) { A.WithinEdit_AdjustSymbolSpacing(true, false); }},
            {Nbx4VK::Right, cAlt, false, [](F &A) { A.WithinEdit_AdjustSymbolSpacing(false, true); }},
            {Nbx4VK::Left, cAlt, false, [](F &A) { A.WithinEdit_AdjustSymbolSpacing(true, true); }},
            {Nbx4VK::Home, cNone, false, [](F &A) { A.WithinEdit_MovePosHome(); }},
            {Nbx4VK::End, cNone, false, [](F &A) { A.WithinEdit_MovePosEnd(); }},
            {Nbx4VK::Left, cNone, false, [](F &A) { A.WithinEdit_MovePosPrev(); }},
            {Nbx4VK::Right, cNone, false, [](F &A) { A.WithinEdit_MovePosNext(); }},
            {Nbx4VK::Left, cCtrl, false, [](F &A) { A.WithinEdit_ToggleDuration(true, false); }},
            {Nbx4VK::Right, cCtrl, false, [](F &A) { A.WithinEdit_ToggleDuration(false, false); }},
            {Nbx4VK::Up, cNone, false, [](F &A) { A.WithinEdit_Transpose(1, true, false); }},
            {Nbx4VK::Down, cNone, false, [](F &A) { A.WithinEdit_Transpose(-1, true, false); }},
            {Nbx4VK::Up, cShift, false, [](F &A) { A.WithinEdit_Transpose(1, true, true); }},
            {Nbx4VK::Down, cShift, false, [](F &A) { A.WithinEdit_Transpose(-1, true, true); }},
            {Nbx4VK::Up, cCtrl, false, [](F &A) { A.WithinEdit_Transpose(1, false, false); }},
            {Nbx4VK::Down, cCtrl, false, [](F &A) { A.WithinEdit_Transpose(-1, false, false); }},
            {'0', cNone, false, [](F &A) { A.WithinEdit_InsertPureNote(0, 0, 0, sd4th); }},
            {'K', cNone, false, [](F &A) { A.WithinEdit_InsertPureNote(0, 0, 0, sd4th); }},
            {'8', cNone, false, [](F &A) { A.WithinEdit_InsertPureNote(8, 0, 0, sd4th); }},
            {'0', cShift, false, [](F &A) { A.WithinEdit_InsertAccompMarker(true); }},
            {'K', cShift, false, [](F &A) { A.WithinEdit_InsertAccompMarker(true); }},
            {'9', cShift, false, [](F &A) { A.WithinEdit_InsertAccompMarker(false); }},
            {'3', cShift, false, [](F &A) { A.WithinEdit_ToggleAccidental(); }},
            {'L', cNone, false, [](F &A) { A.WithinEdit_ToggleRightline(); }},
            {Nbx4VK::Minus, cNone, false, [](F &A) { A.WithinEdit_ToggleRightline(); }},
            {'L', cShift, false, [](F &A) { A.WithinEdit_ToggleUnderline(); }},
            {Nbx4VK::Minus, cShift, false, [](F &A) { A.WithinEdit_ToggleUnderline(); }},
            {Nbx4VK::Slash, cNone, false, [](F &A) { A.WithinEdit_ToggleUnderline(); }},
            {Nbx4VK::Period, cNone, false, [](F &A) { A.WithinEdit_ToggleRightDot(); }},
            {Nbx4VK::Grave, cNone, false, [](F &A) { A.WithinEdit_ChangeOctave(false); }},
            {Nbx4VK::Grave, cShift, false, [](F &A) { A.WithinEdit_ChangeOctave(true); }},
            {Nbx4VK::F1 + 3, cNone, false, [](F &A) { A.WithinEdit_AddOrExtendArc(); }},
            {Nbx4VK::Semicolon, cNone, true, [](F &A) { A.WithinEdit_InsertBarline(); }},
            {Nbx4VK::Backslash, cNone, true, [](F &A) { A.WithinEdit_InsertBarline(); }},
        };
        // The notes in the fixed three-octave layout, whatever the key-layout option says.
        static const char *const ARows[] = {"QWERTYU", "ASDFGHJ", "ZXCVBNM"};
        // The rows leave out K and L, which the table above already uses for the rest and for the
        // duration lines.
        for (int32_t Row = 0; Row < 3; ++Row)
            for (int32_t Digit = 1; Digit <= 7; ++Digit) {
                // The upper row gives octave 1, the middle row 0 and the lower row -1. For example
                // 'X' is Row 2, Digit 2, which inserts a 2 in octave -1.
                const int32_t AOctave = 1 - Row;
                // Digit and AOctave are captured by value, because the action runs long after the
                // loop variables are gone.
                R.push_back({ARows[Row][Digit - 1], cNone, false,
                    [Digit, AOctave](F &A) { A.WithinEdit_InsertPureNote(Digit, AOctave, 0, sd4th); }});
            }
        // The digit keys 1 to 7 insert in octave 0, the same notes as the middle letter row; '0'
        // and '8' have rows of their own above.
        for (int32_t Digit = 1; Digit <= 7; ++Digit)
            R.push_back({'0' + Digit, cNone, false, [Digit](F &A) { A.WithinEdit_InsertPureNote(Digit, 0, 0, sd4th); }});
        return R;
    }();
    return AKeys;
}

// Undo from the pad never ends the editing. An undo that would (its snapshot was taken before the
// editing began) is redone at once; the redone snapshot, taken outside the editing as well, gives the
// text the editing worked on, so the editing state from before the undo is set on it again.
void WithinEditUndo(TFormNbx4Main &AForm)
{
    const TNbx4SimpleBuffer *ABuffer = AForm.GetSimpleBuffer();
    if (!ABuffer) return;
    // The status and the highlight are copied, not referenced, since the undo puts another state
    // of the score in their place.
    const TrecNbx4WithinSymbolEditStatusInfo AInfo = ABuffer->InternalStatus.WithinSymbolEditStatusInfo;
    const TrecNbx4Highlight AHighlight = ABuffer->Highlight_Get();
    AForm.Operation_Undo();
    // The ordinary case: the restored snapshot was taken during the editing and brings its own
    // editing state, so nothing has to be put back.
    if (AForm.GetWithinSymbolEditEnabled()) return;
    AForm.Operation_Redo();
    // The buffer is fetched again after the undo and redo; the pointer from the start must not be
    // used from here on.
    TNbx4SimpleBuffer *ANew = AForm.GetSimpleBuffer();
    // Nothing is put back if the redone score is itself in the editing state, or if the editing
    // was already off before the undo.
    if (!ANew || ANew->WithinSymbolEdit_GetEnable() || !AInfo.bEnable) return;
    // The highlight goes first, because the editing state is about the highlighted voice and the
    // check below looks at both together.
    ANew->Highlight_Set(AHighlight);
    ANew->InternalStatus.WithinSymbolEditStatusInfo = AInfo;
    // A state that does not fit the redone score is switched off, so that no later edit works on a
    // wrong voice.
    if (!ANew->WithinSymbolEdit_IsValid()) {
        ANew->WithinSymbolEdit_Disable();
    } else {
        ANew->WithinSymbolEdit_UpdataSymbolStatus(true);
    }
    // The redo painted the score before the editing state was back on it, so it is painted once
    // more.
    AForm.Redraw_Fast(false);
}

// The pad's buttons without modifiers, by tag; the note buttons 0-20 are handled before.
const std::vector<std::pair<int32_t, std::function<void(TFormNbx4Main &F)>>> &WithinEditPadButtons()
{
    using F = TFormNbx4Main;
    // The tags are shared with the pad, and a tag without a row, such as 29 or 40, does nothing.
    // Tag 49 is also used by name of number in
    // PopupMenuForSetDuration_FromButton_WithinAttachBranch to find the button under which the
    // menu opens, so both places must change together.
    static const std::vector<std::pair<int32_t, std::function<void(F &)>>> AButtons = {
        {21, [](F &A) { A.WithinEdit_InsertPureNote(0, 0, 0, sd4th); }},
        {22, [](F &A) { A.WithinEdit_InsertPureNote(8, 0, 0, sd4th); }},
        {23, [](F &A) { A.WithinEdit_InsertBarline(); }},
        {24, [](F &A) { A.WithinEdit_InsertAccompMarker(false); }},
        {25, [](F &A) { A.WithinEdit_InsertAccompMarker(true); }},
        {26, [](F &A) { A.WithinEdit_AddOrExtendArc(); }},
        {27, [](F &A) { A.WithinEdit_MovePosPrev(); }},
        {28, [](F &A) { A.WithinEdit_MovePosNext(); }},
        {33, [](F &A) { A.WithinEdit_AdjustSymbolSpacing(false, false); }},
        {34, [](F &A) { A.WithinEdit_AdjustSymbolSpacing(true, false); }},
        {35, [](F &A) { A.WithinEdit_Delete(true); }},
        {36, [](F &A) { WithinEditUndo(A); }},
        {37, [](F &A) { A.WithinEdit_ChangeOctave(false); }},
        {38, [](F &A) { A.WithinEdit_ChangeOctave(true); }},
        {39, [](F &A) { A.WithinEdit_ToggleAccidental(); }},
        {41, [](F &A) { A.WithinEdit_UnlockAll(); }},
        {42, [](F &A) { A.WithinEdit_ToggleSubStyle(); }},
        {43, [](F &A) { A.WithinEdit_MoveVoice(aticaMoveUp_Large); }},
        {44, [](F &A) { A.WithinEdit_MoveVoice(aticaMoveDown_Large); }},
        {45, [](F &A) { A.WithinEdit_MoveVoice(aticaMoveLeft_Small); }},
        {46, [](F &A) { A.WithinEdit_MoveVoice(aticaMoveRight_Small); }},
        {47, [](F &A) { A.WithinEdit_Transpose(1, false, false); }},
        {48, [](F &A) { A.WithinEdit_Transpose(-1, false, false); }},
        {49, [](F &A) { A.WithinEdit_PopupDuration(true); }},
        {50, [](F &A) { A.WithinEdit_ToggleAutoAlign(); }},
        {51, [](F &A) { A.WithinEdit_ToggleUnderline(); }},
        {52, [](F &A) { A.WithinEdit_ToggleRightDot(); }},
        {53, [](F &A) { A.WithinEdit_ToggleRightline(); }},
        {54, [](F &A) { A.WithinEdit_ToggleAllBarlineHideLevel(); }},
        {55, [](F &A) { A.WithinEdit_AdjustLengthAndPos(1.0f, 0.0f); }},
        {56, [](F &A) { A.WithinEdit_AdjustLengthAndPos(-1.0f, 0.0f); }},
    };
    return AButtons;
}

// The road of every in-place edit: the computation at the cursor applied as one undo step, then,
// while the editing is on, the cursor moved where the computation puts it and the voice's in-place
// flag set again on the rebuilt score. Both happen after the snapshot (which keeps the cursor where
// the edit was made) and before the one repaint of the rebuilt score.
bool WithinEditApply(TFormNbx4Main &AForm, const TWithinEditCalc &ACalc)
{
    // The voice and the cursor are settled once, before the command starts, so the computation
    // works at the clamped position and not at the raw stored one.
    const TNbx4SimpleBuffer *ABuffer = AForm.GetSimpleBuffer();
    int32_t AAttachBranch = -1, AEditPos = -1;
    if (!ABuffer || !WithinEditTarget(*ABuffer, AAttachBranch, AEditPos)) return false;
    // A separate marker is needed because -1 is a real position, the home of the cursor.
    int32_t NewEditPos = cNoNewEditPos;
    TrecNbx4Command ACommand;
    // This and BeforePaint capture locals by reference, so the command may run only inside the
    // ApplyCommand call below and must not be kept for later.
    ACommand.Calc = [&](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        return ACalc(B, AAttachBranch, AEditPos, AEdit.Items, NewEditPos);
    };
    ACommand.BeforePaint = [&] {
        // The score has been rebuilt by now, so the buffer is fetched anew instead of using
        // ABuffer.
        TNbx4SimpleBuffer *ANew = AForm.GetSimpleBuffer();
        if (!ANew || !ANew->WithinSymbolEdit_GetEnable()) return;
        // The wish of the computation is clamped against the new voice, whose length may have
        // changed: if it asks for 3 and the voice now has 3 positions (0 to 2), the cursor lands
        // on 2.
        if (NewEditPos != cNoNewEditPos) ANew->WithinSymbolEdit_MovePos(ClampedEditPos(*ANew, NewEditPos));
        // Done even when the cursor stays where it was, because the rebuilt symbols do not carry
        // the flag yet.
        ANew->WithinSymbolEdit_UpdataSymbolStatus(true);
    };
    return AForm.ApplyCommand(ACommand, false);
}

} // namespace

// ---- Starting and ending ---------------------------------------------------------------------------

bool TFormNbx4Main::GetWithinSymbolEditEnabled() const
{
    // True also implies that there is a buffer; without one the answer is False.
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    return ABuffer && ABuffer->WithinSymbolEdit_GetEnable();
}

// Switching on needs a highlighted voice and otherwise returns without a word and without
// repainting. A caller that depends on the result has to ask afterwards, as
// OpenWithinSymbolEditPad does.
void TFormNbx4Main::SetWithinSymbolEditEnabled(bool AValue)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return;
    if (AValue) {
        if (!ABuffer->Highlight_IsAttachBranch()) return;
        // A new record is filled and stored whole, so no cursor or index from an earlier editing
        // is carried over.
        TrecNbx4WithinSymbolEditStatusInfo AInfo;
        AInfo.bEnable = true;
        AInfo.BufferIndex_Branch = ABuffer->Highlight_GetAttachIndex();
        AInfo.WithinSymbolPos_Branch = -1; // home
        ABuffer->InternalStatus.WithinSymbolEditStatusInfo = AInfo;
        // Works from the state stored just above, so it has to follow the assignment.
        ABuffer->WithinSymbolEdit_UpdataSymbolStatus(true);
    } else {
        ABuffer->WithinSymbolEdit_Disable();
    }
    Redraw_Fast(false);
}

// Refuses while a voice is already being edited and when the index is not that of a voice. True
// means that the voice was taken up for editing, not that the user changed something in it.
bool TFormNbx4Main::StartWithinSymbolEdit_AttachBranch(int32_t AAttachBranch)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || ABuffer->WithinSymbolEdit_GetEnable() || !ABuffer->Attach_IsAttachBranch(AAttachBranch)) return false;
    // The pad edits a voice on the page, which the user must see (the tab change redraws, building
    // nothing new, before the highlight is set).
    if (!PageControlIsScore()) {
        // Score tab first, then the buffer again, so that the highlight below is set on the buffer
        // in use after the tab's redraw.
        FPageControl->setCurrentIndex(0);
        ABuffer = GetSimpleBuffer();
    }
    // The order of these three calls matters: the editing takes its voice from the highlight, and
    // the pad opens only when both the highlight and the editing are in place.
    ABuffer->Highlight_SetToAttach(AAttachBranch);
    SetWithinSymbolEditEnabled(true);
    OpenWithinSymbolEditPad();
    return true;
}

void TFormNbx4Main::OpenWithinSymbolEditPad()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->Highlight_IsAttachBranch() || !ABuffer->WithinSymbolEdit_GetEnable()) return;
    // Painted before the rectangle is read, so that the pad is told where the voice stands on the
    // screen now.
    Redraw_Fast(false);
    TrecNbx4FormInfo_WithinSymbolEdit_AttachBranch AInfo;
    AInfo.SymbolRect = ABuffer->GetSymbolRect_Screen(ABuffer->Highlight_GetSymbol());
    // True stands for OK, and then the editing is ended here. For any other way of closing, the
    // handler of the pad's close message ends it.
    if (ExecuteWithinSymbolEdit_AttachBranch(AInfo)) SetWithinSymbolEditEnabled(false);
}

// Adds a blank voice and goes straight on to editing it in place. It needs the standard or the
// extend mode, no editing under way and a valid audition index.
bool TFormNbx4Main::Operation_AddAttachBranch_WithinSymbolEdit()
{
    if (FEditMode != emStandard && FEditMode != emExtend) return false;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || ABuffer->WithinSymbolEdit_GetEnable() || GetAuditionBasicIndex() < 0) return false;
    // The defaults come first, as they would overwrite the meter, the starting beat and the blank
    // melody that are filled in after them.
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddBranch();
    ABuffer->GetInitMeterAndInitBeatPosForAddAttachBranch(
        AInfo.Value.Branch.InitMeter, AInfo.Value.Branch.InitBeatPos_8thCount);
    // An empty melody would not read back as a voice: the blank one of the voice dialog.
    AInfo.Value.Branch.SetABCText_Voice(QStringLiteral("(  )"));
    // The standard mode's redraw keeps no highlight, so the new voice is highlighted afterwards.
    const int32_t ANewVoice = ABuffer->GetNewHighlightForAddAttachments().AttachIndex;
    // The index of the new voice was asked for before this call, from the score that does not hold
    // the voice yet. If the adding is refused, no editing starts.
    if (!Operation_EditAttachBranch(setAdd, -1, AInfo.Value, false, true)) return false;
    return StartWithinSymbolEdit_AttachBranch(ANewVoice);
}

bool TFormNbx4Main::Operation_AdjustWidthOfAttachBranch_Highlight(float LengthDelta_mm)
{
    TrecNbx4Command ACommand;
    // Meant for a voice that is highlighted but not being edited in place; during the editing
    // WithinEdit_AdjustLengthAndPos does this work through the cursor's road.
    ACommand.Check = [this] {
        const TNbx4SimpleBuffer *B = GetSimpleBuffer();
        return FEditMode == emExtend && B && B->Highlight_IsAttachBranch() && !B->WithinSymbolEdit_GetEnable();
    };
    // Only the length changes: the position difference is fixed at 0.
    ACommand.Calc = [LengthDelta_mm](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        return B.CanEditAttachBranch_AdjustLengthAndPos(B.Highlight_GetAttachIndex(), LengthDelta_mm, 0.0f, AEdit.Items);
    };
    return ApplyCommand(ACommand, false);
}

// ---- The in-place edits ----------------------------------------------------------------------------

bool TFormNbx4Main::WithinEdit_InsertPureNote(int32_t ADigit, int32_t AOctave, int32_t AAccidental, TNbx4Duration ADuration)
{
    TrecNbx4MusicPureNote ANote;
    // The note is built once and copied into the computation. A digit outside 0 to 7 becomes a
    // drum note through PitchOf.
    ANote.Initialize(PitchOf(ADigit, AOctave, AAccidental), ADuration);
    return WithinEditApply(*this, OneItem([ANote](const TNbx4SimpleBuffer &B, int32_t A, int32_t P,
                                              TrecNbx4ABCTextReplaceItem &I, int32_t &N) {
        // The address is that of the computation's own copy of the note, which lives as long as
        // the computation. N lets the insertion move the cursor.
        return B.CanEditAttachBranch_InsertSymbol_PureNote(A, P, &ANote, I, N);
    }));
}

bool TFormNbx4Main::WithinEdit_InsertBarline()
{
    return WithinEditApply(
        *this, OneItem([](const TNbx4SimpleBuffer &B, int32_t A, int32_t P, TrecNbx4ABCTextReplaceItem &I, int32_t &N) {
            return B.CanEditAttachBranch_InsertSymbol_Barline(A, P, I, N);
        }));
}

// Shift+9 and pad button 24 pass False for the left marker; Shift+0, Shift+K and button 25 pass
// True for the right one.
bool TFormNbx4Main::WithinEdit_InsertAccompMarker(bool bRight)
{
    return WithinEditApply(*this, OneItem([bRight](const TNbx4SimpleBuffer &B, int32_t A, int32_t P,
                                              TrecNbx4ABCTextReplaceItem &I, int32_t &N) {
        return B.CanEditAttachBranch_InsertSymbol_AccompMarker(A, P, bRight, I, N);
    }));
}

bool TFormNbx4Main::WithinEdit_Delete(bool bForBackspace)
{
    // Fills the item list directly, without OneItem, so one deletion may replace text in several
    // places and is still undone in one step.
    return WithinEditApply(
        *this, [bForBackspace](const TNbx4SimpleBuffer &B, int32_t A, int32_t P, TNbx4ABCTextReplaceItems &I, int32_t &N) {
            return B.CanEditAttachBranch_DeleteBasicSymbol(A, P, bForBackspace, I, N);
        });
}

// Reached from the pad's note buttons with Alt. The position parameter for a new cursor is left
// unnamed, so the cursor stays on the symbol and several pitches can be toggled one after another.
bool TFormNbx4Main::WithinEdit_AddOrRemoveChordPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental)
{
    const TrecNbx4Pitch APitch = PitchOf(ADigit, AOctave, AAccidental);
    return WithinEditApply(
        *this, OneItem([APitch](const TNbx4SimpleBuffer &B, int32_t A, int32_t P, TrecNbx4ABCTextReplaceItem &I, int32_t &) {
            return B.CanEditAttachBranch_AddOrRemoveChordPitch(A, P, APitch, I);
        }));
}

// The counterpart for grace notes, reached with Ctrl on the same buttons; here too the cursor
// stays.
bool TFormNbx4Main::WithinEdit_AddOrRemoveGracePitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental)
{
    const TrecNbx4Pitch APitch = PitchOf(ADigit, AOctave, AAccidental);
    return WithinEditApply(
        *this, OneItem([APitch](const TNbx4SimpleBuffer &B, int32_t A, int32_t P, TrecNbx4ABCTextReplaceItem &I, int32_t &) {
            return B.CanEditAttachBranch_AddOrRemoveGracePitch(A, P, APitch, I);
        }));
}

// The key or button without Shift passes False, so the plain Grave key raises and Shift+Grave
// lowers.
bool TFormNbx4Main::WithinEdit_ChangeOctave(bool bDecrease)
{
    return WithinEditApply(*this, OneItem([bDecrease](const TNbx4SimpleBuffer &B, int32_t A, int32_t P,
                                              TrecNbx4ABCTextReplaceItem &I, int32_t &) {
        return B.CanEditAttachBranch_ChangeOctave(A, P, bDecrease, I);
    }));
}

bool TFormNbx4Main::WithinEdit_ToggleAccidental()
{
    return WithinEditApply(
        *this, OneItem([](const TNbx4SimpleBuffer &B, int32_t A, int32_t P, TrecNbx4ABCTextReplaceItem &I, int32_t &) {
            return B.CanEditAttachBranch_ToggleAccidental(A, P, I);
        }));
}

// Called by the duration menu when a duration is chosen. The voice and cursor are looked up at
// that moment, not when the menu was opened.
bool TFormNbx4Main::WithinEdit_SetDuration(TNbx4Duration NewDuration)
{
    return WithinEditApply(*this, OneItem([NewDuration](const TNbx4SimpleBuffer &B, int32_t A, int32_t P,
                                              TrecNbx4ABCTextReplaceItem &I, int32_t &N) {
        return B.CanEditAttachBranch_SetDuration(A, P, NewDuration, I, N);
    }));
}

// bPrev chooses the direction: Ctrl+Left passes True and Ctrl+Right False.
bool TFormNbx4Main::WithinEdit_ToggleDuration(bool bPrev, bool bDetail)
{
    return WithinEditApply(*this, OneItem([bPrev, bDetail](const TNbx4SimpleBuffer &B, int32_t A, int32_t P,
                                              TrecNbx4ABCTextReplaceItem &I, int32_t &N) {
        return B.CanEditAttachBranch_ToggleDuration(A, P, bPrev, bDetail, I, N);
    }));
}

// Like the other duration edits, this one hands N on, so the computation may move the cursor; the
// pitch edits above leave it in place.
bool TFormNbx4Main::WithinEdit_ToggleRightDot()
{
    return WithinEditApply(
        *this, OneItem([](const TNbx4SimpleBuffer &B, int32_t A, int32_t P, TrecNbx4ABCTextReplaceItem &I, int32_t &N) {
            return B.CanEditAttachBranch_ToggleRightDot(A, P, false, I, N);
        }));
}

bool TFormNbx4Main::WithinEdit_ToggleRightline()
{
    return WithinEditApply(
        *this, OneItem([](const TNbx4SimpleBuffer &B, int32_t A, int32_t P, TrecNbx4ABCTextReplaceItem &I, int32_t &N) {
            return B.CanEditAttachBranch_ToggleRightline(A, P, false, I, N);
        }));
}

bool TFormNbx4Main::WithinEdit_ToggleUnderline()
{
    return WithinEditApply(
        *this, OneItem([](const TNbx4SimpleBuffer &B, int32_t A, int32_t P, TrecNbx4ABCTextReplaceItem &I, int32_t &N) {
            return B.CanEditAttachBranch_ToggleUnderline(A, P, false, I, N);
        }));
}

bool TFormNbx4Main::WithinEdit_Transpose(int32_t Offset, bool bSemitone, bool bEditPosIsRight)
{
    // One computation serves both roads below, so a transposition at the cursor and one of the
    // whole voice follow the same rules. Up passes an Offset of 1 and Down -1.
    const auto ACalc = [Offset, bSemitone, bEditPosIsRight](const TNbx4SimpleBuffer &B, int32_t A, int32_t P,
                           TNbx4ABCTextReplaceItems &I, int32_t &) {
        return B.CanEditAttachBranch_Transpose(A, P, Offset, bSemitone, bEditPosIsRight, I);
    };
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return false;
    // While a voice is edited in place the cursor decides what is transposed; the command further
    // down is only for the time outside the editing.
    if (ABuffer->WithinSymbolEdit_GetEnable()) return WithinEditApply(*this, ACalc);
    // The extend context menu: the whole highlighted voice.
    TrecNbx4Command ACommand;
    ACommand.Check = [this] {
        const TNbx4SimpleBuffer *B = GetSimpleBuffer();
        return FEditMode == emExtend && B && B->Highlight_IsAttachBranch();
    };
    ACommand.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        // Only fills the parameter the computation asks for: outside the editing there is no
        // cursor to move.
        int32_t ANone = cNoNewEditPos;
        // The position -1, the cursor's home, makes the computation take the whole voice.
        return ACalc(B, B.Highlight_GetAttachIndex(), -1, AEdit.Items, ANone);
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::WithinEdit_AddArc()
{
    return WithinEditApply(
        *this, [](const TNbx4SimpleBuffer &B, int32_t A, int32_t P, TNbx4ABCTextReplaceItems &I, int32_t &) {
            return B.CanEditAttachBranch_AddArc(A, P, I);
        });
}

bool TFormNbx4Main::WithinEdit_ExtendArc()
{
    return WithinEditApply(
        *this, [](const TNbx4SimpleBuffer &B, int32_t A, int32_t P, TNbx4ABCTextReplaceItems &I, int32_t &) {
            return B.CanEditAttachBranch_ExtendArc(A, P, I);
        });
}

bool TFormNbx4Main::WithinEdit_AddOrExtendArc()
{
    // The extension is tried only if adding an arc fails, so one key press never makes both
    // changes.
    return WithinEdit_AddArc() || WithinEdit_ExtendArc();
}

bool TFormNbx4Main::WithinEdit_AdjustSymbolSpacing(bool bDecrease, bool bFine)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    int32_t AAttachBranch = -1, AEditPos = -1;
    // The voice is needed before any command starts, to ask for its alignment; WithinEditApply
    // looks it up again by itself.
    if (!ABuffer || !WithinEditTarget(*ABuffer, AAttachBranch, AEditPos)) return false;
    // An aligned voice gets its spacing from the main voice, so the change is refused with a
    // message instead of silently.
    if (ABuffer->CanEditAttachBranch_GetAutoAlign(AAttachBranch)) {
        TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(cAutoAlignRefusal));
        return false;
    }
    // Without bFine the spacing goes to the next or previous grid step, with it by a small amount.
    // Shift+Space (True, False) gives SetToPrevGrid and Alt+Right (False, True) gives
    // Increase_Small.
    TNbx4InlineChangeAction_AWCoef AAction = nicaAWCoef_SetToNextGrid;
    if (bFine)
        AAction = bDecrease ? nicaAWCoef_Decrease_Small : nicaAWCoef_Increase_Small;
    else if (bDecrease)
        AAction = nicaAWCoef_SetToPrevGrid;
    return WithinEditApply(*this, OneItem([AAction](const TNbx4SimpleBuffer &B, int32_t A, int32_t P,
                                              TrecNbx4ABCTextReplaceItem &I, int32_t &) {
        return B.CanEditAttachBranch_AdjustSymbolSpacing(A, P, AAction, 0.0f, I);
    }));
}

bool TFormNbx4Main::WithinEdit_AdjustLengthAndPos(float LengthDelta_mm, float PosDelta_mm)
{
    // Acts on the voice as a whole, so the cursor position is ignored, but the editing must still
    // be on. Pad buttons 55 and 56 pass 1 mm and -1 mm of length and no shift.
    return WithinEditApply(*this, [LengthDelta_mm, PosDelta_mm](const TNbx4SimpleBuffer &B, int32_t A, int32_t,
                                      TNbx4ABCTextReplaceItems &I, int32_t &) {
        return B.CanEditAttachBranch_AdjustLengthAndPos(A, LengthDelta_mm, PosDelta_mm, I);
    });
}

// This and the next three edits also change the voice as a whole and leave the cursor alone.
bool TFormNbx4Main::WithinEdit_ToggleAllBarlineHideLevel()
{
    return WithinEditApply(
        *this, [](const TNbx4SimpleBuffer &B, int32_t A, int32_t, TNbx4ABCTextReplaceItems &I, int32_t &) {
            return B.CanEditAttachBranch_ToggleAllBarlineHideLevel(A, I);
        });
}

bool TFormNbx4Main::WithinEdit_ToggleSubStyle()
{
    return WithinEditApply(
        *this, OneItem([](const TNbx4SimpleBuffer &B, int32_t A, int32_t, TrecNbx4ABCTextReplaceItem &I, int32_t &) {
            return B.CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(A, I);
        }));
}

bool TFormNbx4Main::WithinEdit_UnlockAll()
{
    return WithinEditApply(
        *this, [](const TNbx4SimpleBuffer &B, int32_t A, int32_t, TNbx4ABCTextReplaceItems &I, int32_t &) {
            return B.CanEditAttachBranch_UnlockAll(A, I);
        });
}

// Switches the property that WithinEdit_AdjustSymbolSpacing asks about, so switching it off opens
// the way to adjusting the spacing by hand.
bool TFormNbx4Main::WithinEdit_ToggleAutoAlign()
{
    return WithinEditApply(
        *this, OneItem([](const TNbx4SimpleBuffer &B, int32_t A, int32_t, TrecNbx4ABCTextReplaceItem &I, int32_t &) {
            return B.CanEditAttachBranch_ToggleAutoAlign(A, I);
        }));
}

bool TFormNbx4Main::WithinEdit_MoveVoice(TNbx4InlineChangeAction AAction)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    int32_t AAttachBranch = -1, AEditPos = -1;
    if (!ABuffer || !WithinEditTarget(*ABuffer, AAttachBranch, AEditPos)) return false;
    // The move runs through the general voice operation and not through WithinEditApply, so no
    // BeforePaint step renews the in-place flag.
    if (!Operation_InlineEditAttachBranch(AAction)) return false;
    TNbx4SimpleBuffer *ANew = GetSimpleBuffer();
    if (ANew && ANew->WithinSymbolEdit_GetEnable()) {
        // The flag is therefore set afterwards on the new buffer, and a second repaint is needed
        // to show it.
        ANew->WithinSymbolEdit_UpdataSymbolStatus(true);
        Redraw_Fast(false);
    }
    return true;
}

// ---- The cursor ------------------------------------------------------------------------------------

namespace {

// The four cursor moves differ only in the buffer method they pass as AMove. No command is
// involved, so moving the cursor makes no undo step.
bool WithinEditMoveCursor(TFormNbx4Main &AForm, bool (TNbx4SimpleBuffer::*AMove)())
{
    TNbx4SimpleBuffer *ABuffer = AForm.GetSimpleBuffer();
    int32_t AAttachBranch = -1, AEditPos = -1;
    if (!ABuffer || !WithinEditTarget(*ABuffer, AAttachBranch, AEditPos)) return false;
    // The clamped position is written back before the move. With 5 positions and a stored 9, a
    // step back thus starts from 4 and not from 9, where several key presses would seem to do
    // nothing.
    ABuffer->WithinSymbolEdit_MovePos(AEditPos);
    // A move that reports False causes no repaint.
    if (!(ABuffer->*AMove)()) return false;
    AForm.Redraw_Fast(false);
    return true;
}

} // namespace

bool TFormNbx4Main::WithinEdit_MovePosHome()
{
    return WithinEditMoveCursor(*this, &TNbx4SimpleBuffer::WithinSymbolEdit_MovePos_Home);
}

bool TFormNbx4Main::WithinEdit_MovePosEnd()
{
    return WithinEditMoveCursor(*this, &TNbx4SimpleBuffer::WithinSymbolEdit_MovePos_End);
}

bool TFormNbx4Main::WithinEdit_MovePosPrev()
{
    return WithinEditMoveCursor(*this, &TNbx4SimpleBuffer::WithinSymbolEdit_MovePos_Prev);
}

bool TFormNbx4Main::WithinEdit_MovePosNext()
{
    return WithinEditMoveCursor(*this, &TNbx4SimpleBuffer::WithinSymbolEdit_MovePos_Next);
}

// ---- The duration menu -----------------------------------------------------------------------------

bool TFormNbx4Main::WithinEdit_PopupDuration(bool bFromButton)
{
    // An earlier menu is taken away first, even if no new one can be opened. It is deleted later
    // and not at once, as this call may come while the menu is still handling an event.
    if (FPopupMenuForSetDuration) {
        FPopupMenuForSetDuration->hide();
        FPopupMenuForSetDuration->deleteLater();
        FPopupMenuForSetDuration = nullptr;
    }
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    int32_t AAttachBranch = -1, AEditPos = -1;
    if (!ABuffer || !WithinEditTarget(*ABuffer, AAttachBranch, AEditPos)) return false;
    TNbx4PitchArray APitches;
    // Where the cursor has no pitches, as may happen at home, there is nothing to offer durations
    // for and no menu opens.
    if (!ABuffer->CanEditAttachBranch_GetPitches(AAttachBranch, AEditPos, APitches) || APitches.empty()) return false;
    // While the pad is open the main window takes no input: the menu belongs to the pad then. The
    // field forgets the menu when the pad takes it away.
    QWidget *AParent = Nbx4FormWithinSymbolEdit_AttachBranch();
    // Without a pad the main window itself is the parent.
    if (!AParent) AParent = this;
    // The callback calls the form, so a choice in the menu runs as a normal in-place edit with its
    // own undo step.
    TNbxPopmenu_SetDuration *AMenu = new TNbxPopmenu_SetDuration(
        APitches, [this](TNbx4Duration NewDuration) { return WithinEdit_SetDuration(NewDuration); }, AParent);
    FPopupMenuForSetDuration = AMenu;
    // The comparison matters when menus follow each other: the old one is destroyed only after the
    // new one is stored, and its signal must not clear the field then. AMenu is only compared
    // here, never used as an object.
    connect(AMenu, &QObject::destroyed, this, [this, AMenu] {
        if (FPopupMenuForSetDuration == AMenu) FPopupMenuForSetDuration = nullptr;
    });
    if (bFromButton)
        PopupMenuForSetDuration_FromButton_WithinAttachBranch();
    else
        PopupMenuForSetDuration_FromCaret_WithinAttachBranch();
    return true;
}

void TFormNbx4Main::PopupMenuForSetDuration_FromButton_WithinAttachBranch()
{
    TNbx4FormWithinSymbolEdit_AttachBranch *APad = Nbx4FormWithinSymbolEdit_AttachBranch();
    // Without a pad, or if the pad has no such button, the menu opens at the cursor instead.
    const QWidget *AButton = APad ? APad->ToolButton(49) : nullptr;
    if (!AButton) {
        PopupMenuForSetDuration_FromCaret_WithinAttachBranch();
        return;
    }
    PopupMenuForSetDuration_FromScreenPos(GetPopPosForPopupMenu_FromButton(AButton));
}

void TFormNbx4Main::PopupMenuForSetDuration_FromCaret_WithinAttachBranch()
{
    PopupMenuForSetDuration_FromScreenPos(GetPopPosForPopupMenu_FromCaretOrSelection_WithinSymbolEdit());
}

// ---- Keys and the pad's messages -------------------------------------------------------------------

bool TFormNbx4Main::KeyDown_WithinSymbolEdit(int32_t AKey, uint8_t AShift)
{
    // False gives the key back to the caller; while the editing is on, the answer is True for
    // every key.
    if (!GetWithinSymbolEditEnabled()) return false;
    for (const TrecWithinEditKey &ARow : WithinEditKeys())
        if (ARow.Key == AKey && (ARow.bAnyShift || ARow.Shift == AShift)) {
            ARow.Action(*this);
            break;
        }
    // Keys the table does not know do nothing, and go nowhere else.
    return true;
}

void TFormNbx4Main::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown(int32_t AWParam, int32_t ALParam)
{
    // The keys are posted, so one may still arrive after the editing has ended; it is dropped.
    if (!GetWithinSymbolEditEnabled()) return;
    int32_t AKey = AWParam & 0xFFFF;
    // Only Shift, Ctrl and Alt are kept; another bit left in the value would make every exact
    // comparison with the table fail.
    const uint8_t AShift = uint8_t(ALParam & 0xFFFF) & (cShift | cCtrl | cAlt);
    // Undo is caught before the table, which has no row for Ctrl+Z, and goes through
    // WithinEditUndo so that the editing survives it.
    if (AKey == 'Z' && AShift == cCtrl) {
        WithinEditUndo(*this);
        return;
    }
    // The pad sends Tab under a code of its own, so that it does not move the pad's focus.
    if (AKey == Nbx4WithinSymbolEdit_TabKey) AKey = Nbx4VK::Tab;
    // From here a key of the pad and a key of the main window take the same path.
    KeyDown_WithinSymbolEdit(AKey, AShift);
}

void TFormNbx4Main::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick(int32_t AWParam, int32_t ALParam)
{
    if (!GetWithinSymbolEditEnabled()) return;
    const int32_t ATag = AWParam;
    const uint8_t AShift = uint8_t(ALParam & 0xFFFF) & (cShift | cCtrl | cAlt);
    if (ATag >= 0 && ATag <= 20) {
        // The note tags run through three rows of seven, from octave 1 down to -1. Tag 9 gives
        // digit 9 % 7 + 1 = 3 and octave 1 - 9 / 7 = 0; tag 20 gives digit 7 and octave -1.
        const int32_t ADigit = ATag % 7 + 1;
        const int32_t AOctave = 1 - ATag / 7;
        // Each modifier alone has its own meaning; Shift or a combination such as Ctrl+Alt matches
        // no case, and the click does nothing.
        if (AShift == cNone)
            WithinEdit_InsertPureNote(ADigit, AOctave, 0, sd4th);
        else if (AShift == cCtrl)
            WithinEdit_AddOrRemoveGracePitch(ADigit, AOctave, 0);
        else if (AShift == cAlt)
            WithinEdit_AddOrRemoveChordPitch(ADigit, AOctave, 0);
        return;
    }
    // The remaining buttons have no meaning with a modifier, so such a click is ignored and not
    // treated as a plain one.
    if (AShift != cNone) return;
    for (const auto &[Tag, Action] : WithinEditPadButtons())
        if (Tag == ATag) {
            Action(*this);
            return;
        }
}

void TFormNbx4Main::MyWM_Proc_WithinSymbolEdit_AttachBranch_Close()
{
    // Closed with OK the pad's caller has ended the editing already.
    if (GetWithinSymbolEditEnabled()) SetWithinSymbolEditEnabled(false);
}
