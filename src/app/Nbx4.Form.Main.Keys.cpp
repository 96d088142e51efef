// Keyboard input of the main window: the page view's key filter, the dispatch of a key to the keys
// of every mode and to the standard mode's tables, note entry from the computer keyboard with its
// two layouts and the numeric pad, the character filter and the audition's note-off on key release.
// Keys are (code, modifier set) pairs compared as whole sets; a table row whose command does not
// exist yet leaves its key unhandled.

#include "Nbx4.Form.Main.h"

#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.KeyRepeatFilter.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ScorePanel.h"

#include "Rk.ABCSynRichEdit.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QTextBlock>

#include <chrono>

namespace {
constexpr uint8_t cNone = 0;
constexpr uint8_t cShift = kssShift;
constexpr uint8_t cCtrl = kssCtrl;
constexpr uint8_t cAlt = kssAlt;

// A note key: (digit, octave) or a rest or a drum.
struct TNoteKey
{
    int32_t Key;
    uint8_t Shift;
    int32_t Digit; // 0 rest, 8 drum
    int32_t Octave;
};

// The numeric pad, the same in both layouts.
constexpr TNoteKey PadNoteKeys[] = {{Nbx4VK::Num0 + 1, cNone, 1, 0}, {Nbx4VK::Num0 + 2, cNone, 2, 0},
    {Nbx4VK::Num0 + 3, cNone, 3, 0}, {Nbx4VK::Num0 + 4, cNone, 4, 0}, {Nbx4VK::Num0 + 5, cNone, 5, 0},
    {Nbx4VK::Num0 + 6, cNone, 6, 0}, {Nbx4VK::Num0 + 7, cNone, 7, 0}, {Nbx4VK::Num0 + 8, cNone, 1, 1},
    {Nbx4VK::Num0 + 9, cNone, 2, 1}, {Nbx4VK::Add, cNone, 3, 1}, {Nbx4VK::Num0, cNone, 5, -1},
    {Nbx4VK::Decimal, cNone, 6, -1}, {Nbx4VK::NumEnter, cNone, 7, -1}, {Nbx4VK::Multiply, cNone, 0, 0},
    {Nbx4VK::NumLock, cAlt, 4, 1}, {Nbx4VK::Divide, cAlt, 5, 1}, {Nbx4VK::Multiply, cAlt, 6, 1},
    {Nbx4VK::Subtract, cAlt, 7, 1}, {'0', cNone, 0, 0}, {'8', cNone, 8, 0}, {'X', cShift, 8, 0}};

// The letter rows of the main keyboard, from the top row down, digits 1 to 7 each.
constexpr const char *LetterRows[3] = {"QWERTYU", "ASDFGHJ", "ZXCVBNM"};

// The meters of Ctrl with a digit (Ctrl+Shift with 1 and 3).
struct TMeterKey
{
    int32_t Key;
    uint8_t Shift;
    int32_t FenZi, FenMu;
};
constexpr TMeterKey MeterKeys[] = {{'0', cCtrl, 0, 4}, {'1', cCtrl, 1, 4}, {'2', cCtrl, 2, 4}, {'3', cCtrl, 3, 4},
    {'4', cCtrl, 4, 4}, {'5', cCtrl, 3, 8}, {'6', cCtrl, 6, 8}, {'7', cCtrl, 12, 8}, {'9', cCtrl, 9, 8},
    {'1', cCtrl | cShift, 12, 8}, {'3', cCtrl | cShift, 3, 8}};

// Hands the key events of a widget to a function first; True from it eats the event.
class TKeyPreviewFilter : public QObject
{
public:
    TKeyPreviewFilter(QObject *AParent, std::function<bool(QKeyEvent *)> AHandler)
        : QObject(AParent)
        , FHandler(std::move(AHandler))
    {
    }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::KeyPress && FHandler(static_cast<QKeyEvent *>(AEvent))) return true;
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    std::function<bool(QKeyEvent *)> FHandler;
};
} // namespace

void TFormNbx4Main::SetupKeyInput()
{
    // A held key's repeats arrive marked, in the window of its first press only.
    Nbx4InstallKeyRepeatFilter();
    FScorePanel->OnKeyDown = [this](TRkScorePanel *, QKeyEvent *AEvent) {
        int32_t AKey = 0;
        uint8_t AShift = 0;
        if (NormalizeKeyMessage(AEvent, AKey, AShift)) FormKeyDown(AKey, AShift);
        AEvent->accept();
    };
    FScorePanel->OnKeyPress = [this](TRkScorePanel *, QKeyEvent *AEvent) {
        if (!AEvent->isAutoRepeat()) FormKeyPress(AEvent->text());
    };
    FScorePanel->OnKeyUp = [this](TRkScorePanel *, QKeyEvent *AEvent) { FormKeyRelease(AEvent); };
    // The text view: the main window's keys first; every character the window does not take is typing.
    FABCSynRichEdit->installEventFilter(new TKeyPreviewFilter(FABCSynRichEdit, [this](QKeyEvent *AEvent) {
        int32_t AKey = 0;
        uint8_t AShift = 0;
        AKey = Nbx4KeyFromEvent(AEvent, AShift);
        if (AKey != 0 && FormKeyDown(AKey, AShift)) return true;
        return !AEvent->text().isEmpty() && AEvent->text().at(0).isPrint() && !FormKeyPress(AEvent->text());
    }));
}

bool TFormNbx4Main::NormalizeKeyMessage(const QKeyEvent *AEvent, int32_t &AKey, uint8_t &AShift) const
{
    AKey = Nbx4KeyFromEvent(AEvent, AShift);
    if (AKey == 0) return false;
    // A held key repeats only when it moves the caret.
    return !AEvent->isAutoRepeat() || Nbx4VK::IsArrow(AKey);
}

void TFormNbx4Main::FormKeyRelease(const QKeyEvent *AEvent)
{
    if (!AEvent->isAutoRepeat()) FormKeyUp();
}

bool TFormNbx4Main::FormKeyDown(int32_t AKey, uint8_t AShift)
{
    if (PageControlIsScore() && FScorePanel && !FScorePanel->hasFocus()) FScorePanel->setFocus(Qt::OtherFocusReason);
    // While a temporary voice is edited in place every key is its own.
    if (KeyDown_WithinSymbolEdit(AKey, AShift)) return true;
    if (KeyDown_Common(AKey, AShift)) return true;
    if (!PageControlIsScore()) return false;
    if (AKey == Nbx4VK::F1 + 11 && AShift == (cCtrl | cShift)) {
        HighlightedMode_Toggle();
        return true;
    }
    switch (FEditMode) {
    case emExtend: return KeyDown_ExtendMode(AKey, AShift);
    case emPage: return KeyDown_PageMode(AKey, AShift);
    case emLayout: return KeyDown_LayoutMode(AKey, AShift);
    default: break;
    }
    // I and O turn the next note key into a grace or chord pitch of the caret note.
    if ((AKey == 'I' || AKey == 'O') && AShift == cNone) {
        const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
        if (ABuffer && ABuffer->Selection_IsEmpty() && ABuffer->Basic_IsNote(ABuffer->GetCaretEditPos()))
            FQuickStatus = AKey == 'I' ? gsGrace : gsChord;
        return true;
    }
    const bool bHandled = KeyDown_StandardMode(AKey, AShift);
    FQuickStatus = qsNormal;
    return bHandled;
}

bool TFormNbx4Main::KeyDown_Common(int32_t AKey, uint8_t AShift)
{
    if (!PageControlIsScore()) {
        if (AKey == Nbx4VK::F1 && AShift == cNone) {
            DoRedraw(!FABCSynRichEdit->GetCompiled(), false);
            return true;
        }
        if (AKey == Nbx4VK::Slash && AShift == cCtrl && !FABCSynRichEdit->GetCompiled()) {
            // The lines the selection touches (the caret's line when nothing is selected).
            const QTextCursor C = FABCSynRichEdit->textCursor();
            const int32_t First = FABCSynRichEdit->document()->findBlock(C.selectionStart()).blockNumber();
            const int32_t Last = FABCSynRichEdit->document()->findBlock(C.selectionEnd()).blockNumber();
            const TRkRange ALines = TRkRange::Create(First, Last - First + 1);
            // The user's own edit of the text, as typing is.
            FABCSynRichEdit->AsUserEdit([this, First, &ALines] {
                return FABCSynRichEdit->LineIsStartWithDoubleSlash(First)
                    ? FABCSynRichEdit->RemoveDoubleSlashAtLineStart(ALines)
                    : FABCSynRichEdit->InsertDoubleSlashToLineStart(ALines);
            });
            return true;
        }
    }
    if (AKey == Nbx4VK::Tab && AShift == cCtrl) {
        FPageControl->setCurrentIndex(PageControlIsScore() ? 1 : 0);
        return true;
    }
    if (!PageControlIsScore()) return false;
    if (AKey == Nbx4VK::Escape && AShift == cNone) {
        Audition_AllNotesOff(false);
        return false;
    }
    if (AKey == 'S' && AShift == cCtrl) {
        Operation_SaveFile();
        return true;
    }
    if (AKey == 'Z' && AShift == cCtrl) {
        Operation_Undo();
        return true;
    }
    if (AKey == 'Z' && AShift == (cCtrl | cShift)) {
        Operation_Redo();
        return true;
    }
    // The edit modes, the auxiliary information, the floating tool and the zoom.
    if (AKey == Nbx4VK::F1 && AShift == cNone) return Operation_ToggleEditMode_StandardAndExtend();
    if (AKey == Nbx4VK::F1 && AShift == cShift) return Operation_ToggleEditMode();
    if (AShift == cCtrl && AKey >= Nbx4VK::F1 && AKey <= Nbx4VK::F1 + 3)
        return Operation_SetEditMode(TNbx4EditMode(AKey - Nbx4VK::F1));
    if (AKey == Nbx4VK::F1 + 8 && AShift == cNone) return Operation_ToggleAuxInfoVisible_NoneOrDefault();
    if (AKey == Nbx4VK::F1 + 11 && AShift == cNone) return Operation_ToggleFloatTool();
    if ((AKey == Nbx4VK::Equal || AKey == Nbx4VK::Minus) && AShift == cCtrl) {
        Operation_Zoom(AKey == Nbx4VK::Minus);
        return true;
    }
    // F11 edits the title block (the main menu's "设置标题…" takes the key first; a relayed key lands
    // here) and leaves the key to the mode's handler.
    if (AKey == Nbx4VK::F1 + 10 && AShift == cNone) {
        Operation_EditTitleBlock(-1);
        return false;
    }
    // Shift+F11 adds a title block on a page.
    if (AKey == Nbx4VK::F1 + 10 && AShift == cShift) {
        Operation_AddTitleBlockAsPageSymbol();
        return false;
    }
    if (KeyDown_LayoutKeys_Common(AKey, AShift)) return true;
    if (KeyDown_PlayKeys(AKey, AShift)) return true;
    return false;
}

bool TFormNbx4Main::KeyDown_StandardMode(int32_t AKey, uint8_t AShift)
{
    if (KeyDown_StandardMode_CaretAndDeleteKeys(AKey, AShift)) return true;
    if (KeyDown_ClipboardKeys(AKey, AShift)) return true;
    if (KeyDown_NoteKeys(AKey, AShift)) return true;
    if (KeyDown_InsertKeys(AKey, AShift)) return true;
    if (KeyDown_ArcKeys(AKey, AShift)) return true;
    if (KeyDown_AttachKeys(AKey, AShift)) return true;
    if (KeyDown_StandardMode_LayoutKeys(AKey, AShift)) return true;
    if (AKey == Nbx4VK::Return && AShift == cNone) {
        Operation_InsertSymbol_Return();
        return true;
    }
    if (AKey == Nbx4VK::Return && AShift == cCtrl) {
        Operation_InsertPageBreak(false);
        return true;
    }
    if (AKey == 'A' && AShift == cCtrl) {
        Operation_SelectAll();
        return true;
    }
    if (AKey == 'U' && AShift == cCtrl) {
        Operation_ToggleUnderlineConnect_Caret();
        return true;
    }
    // The font sizes: Ctrl the notes, Ctrl+Shift the lyrics, Ctrl+Alt the title block; [ smaller.
    if (AKey == Nbx4VK::BracketLeft || AKey == Nbx4VK::BracketRight) {
        const bool bNarrow = AKey == Nbx4VK::BracketLeft;
        if (AShift == cCtrl) {
            Operation_ZoomFontSize_Note(bNarrow);
            return true;
        }
        if (AShift == (cCtrl | cShift)) {
            Operation_ZoomFontSize_Lyric(bNarrow);
            return true;
        }
        if (AShift == (cCtrl | cAlt)) {
            Operation_ZoomFontSize_TitleBlock(bNarrow);
            return true;
        }
        // The document's spacing: Alt a fine step of the notes, Ctrl+Shift+Alt a full one, Shift+Alt the lines.
        if (AShift == cAlt || AShift == (cCtrl | cShift | cAlt)) {
            Operation_QuickAdjustHorzSpacing(bNarrow, AShift == cAlt);
            return true;
        }
        if (AShift == (cShift | cAlt)) {
            Operation_QuickAdjustVertSpacing(bNarrow);
            return true;
        }
    }
    // Ctrl+Y joins the caret's line with the next and leaves the key to the handlers after it.
    if (AKey == 'Y' && AShift == cCtrl) {
        Operation_DeleteReturnOfCaretLine();
        return false;
    }
    // Ctrl+F12 opens the key and tempo finder (the tools menu's key; a tool window's relayed key lands here).
    if (AKey == Nbx4VK::F1 + 11 && AShift == cCtrl) {
        Operation_CalcKeyAndTempo();
        return true;
    }
    // Ctrl+F11 pastes the notes clipboard as a temporary voice on the caret's note.
    if (AKey == Nbx4VK::F1 + 10 && AShift == cCtrl) {
        Operation_PasteAsAttachBranch();
        return true;
    }
    // Alt+F11 makes the selected melody a temporary voice.
    if (AKey == Nbx4VK::F1 + 10 && AShift == cAlt) {
        Operation_ConvertSelectionToAttachBranch();
        return true;
    }
    // Ctrl+Shift+F11 adds a temporary voice at the caret and edits it in place.
    if (AKey == Nbx4VK::F1 + 10 && AShift == (cCtrl | cShift)) {
        Operation_AddAttachBranch_WithinSymbolEdit();
        return true;
    }
    return false;
}

bool TFormNbx4Main::KeyDown_NoteKeys(int32_t AKey, uint8_t AShift)
{
    if (KeyDown_NoteEntry(AKey, AShift)) return true;
    if (KeyDown_NoteChangeKeys(AKey, AShift)) return true;
    if ((AKey == Nbx4VK::Space || AKey == Nbx4VK::NumLock) && AShift == cNone && !IsDVGroupShortCutKey(AKey)) {
        NotesTypedInRowCount = 0;
        return true;
    }
    if ((AKey == Nbx4VK::Left || AKey == Nbx4VK::Right) && (AShift == cCtrl || AShift == (cCtrl | cShift))) {
        Operation_ChangeNote_ToggleDuration_Caret(AKey == Nbx4VK::Left, AShift != cCtrl);
        return true;
    }
    if ((AKey == Nbx4VK::Up || AKey == Nbx4VK::Down) && (AShift == cCtrl || AShift == (cCtrl | cShift))) {
        Operation_Transpose_CaretOrSelection_WithoutDialog(AKey == Nbx4VK::Up ? 1 : -1, AShift != cCtrl);
        return true;
    }
    if (AKey == Nbx4VK::Divide && AShift == cNone) return Operation_InsertOrToggleBarline_Style();
    if (AKey == '3' && AShift == cShift) {
        Operation_ChangeNote_ToggleAccidental_CaretOrSelection();
        return true;
    }
    if ((AKey == 'L' || AKey == Nbx4VK::Minus) && AShift == cNone) {
        Operation_ChangeNote_ToggleRightline_CaretOrSelection();
        return true;
    }
    if ((AKey == 'L' || AKey == Nbx4VK::Minus) && AShift == cShift) {
        Operation_ToggleUnderline_CaretOrSelection();
        return true;
    }
    if (AKey == Nbx4VK::Subtract && AShift == cNone) return Operation_ChangeNote_ToggleRightline_CaretOrSelection();
    if (AKey == Nbx4VK::Period && AShift == cNone) {
        Operation_ChangeNote_ToggleRightDot_CaretOrSelection();
        return true;
    }
    if (AKey == Nbx4VK::Grave && (AShift == cNone || AShift == cShift))
        return Operation_ChangeNote_Octave(AShift == cShift);
    // F8 adds a lyric verse from the caret's note; Ctrl+Shift+F8 merges the verses of each number
    // (taken without being reported handled: no later handler knows the key).
    if (AKey == Nbx4VK::F1 + 7 && AShift == cNone) {
        Operation_AddLyricVerse_CaretOrHighlight_WithDialog();
        return true;
    }
    if (AKey == Nbx4VK::F1 + 7 && AShift == (cCtrl | cShift)) {
        Operation_MergeAllLyricVerses();
        return false;
    }
    // Alt+F8 chooses the lyric lock mode (also taken without being reported handled).
    if (AKey == Nbx4VK::F1 + 7 && AShift == cAlt) {
        Operation_SelectLyricLockMode();
        return false;
    }
    return false;
}

bool TFormNbx4Main::KeyDown_NoteEntry(int32_t AKey, uint8_t AShift)
{
    TrecNbx4Pitch APitch;
    // With a selection, a note key gives the selected notes its pitch.
    if (GetPitchFromKey(AKey, AShift, APitch) && Operation_ChangeNote_Pitch_Selection(APitch)) return true;
    if ((AKey == '0' || AKey == 'K') && AShift == cNone) {
        Operation_InsertSymbol_SingleNote(0, 0, 0, sd4th);
        return true;
    }
    if (!GetPitchFromKey(AKey, AShift, APitch)) return false;
    switch (FQuickStatus) {
    case gsGrace: Operation_ChangeNote_AddOrRemoveGracePitch(APitch); break;
    case gsChord: Operation_ChangeNote_AddOrRemoveChordPitch(APitch); break;
    default: Operation_InsertSymbol_SingleNote(APitch, sd4th); break;
    }
    return true;
}

bool TFormNbx4Main::KeyDown_InsertKeys(int32_t AKey, uint8_t AShift)
{
    if ((AKey == '0' || AKey == '9') && AShift == cShift) return Operation_InsertSymbol_AccompMarker(AKey == '0');
    for (const TMeterKey &M : MeterKeys)
        if (M.Key == AKey && M.Shift == AShift) return Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(M.FenZi, M.FenMu));
    if ((AKey == Nbx4VK::Semicolon || AKey == Nbx4VK::Backslash) && AShift == cNone)
        return Operation_InsertOrToggleBarline_Style();
    // The symbols put in through their dialogs: bar numbers, a barline, a meter, a measure mark.
    if (AShift == cCtrl) {
        switch (AKey) {
        case 'B': Operation_AddBarNumber_Selection_WithDialog(); return true;
        case 'I': Operation_InsertBarline_WithDialog(); return true;
        case 'M': Operation_InsertMeter_WithDialog(); return true;
        case 'R': Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog(); return true;
        default: break;
        }
    }
    if (AKey == 'B' && AShift == (cCtrl | cShift)) {
        Operation_AddBarNumber_Caret();
        return true;
    }
    // F5 puts in a text through its dialog; Shift+F5 edits the text at the caret as a double click would.
    if (AKey == Nbx4VK::F1 + 4 && AShift == cNone) {
        Operation_InsertText_WithDialog();
        return true;
    }
    if (AKey == Nbx4VK::F1 + 4 && AShift == cShift) {
        if (const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer()) Operation_DblClick_Text(ABuffer->GetCaretEditPos());
        return true;
    }
    if (AKey == Nbx4VK::Slash && AShift == cNone) {
        Operation_ToggleUnderline_CaretOrSelection(false);
        return true;
    }
    return false;
}

bool TFormNbx4Main::GetPitchFromKey(int32_t AKey, uint8_t AShift, TrecNbx4Pitch &APitch) const
{
    APitch.SetToInvalid();
    const auto Set = [&APitch](int32_t ADigit, int32_t AOctave) {
        if (ADigit == 0)
            APitch.Initialize_ToRest();
        else if (ADigit == 8)
            APitch.Initialize_ToDrumPitch(u'\0', false);
        else
            APitch.Initialize_ToNormalPitch(TNbx4Digit(ADigit), TNbx4Octave(AOctave), ssNone);
        return true;
    };
    for (const TNoteKey &K : PadNoteKeys)
        if (K.Key == AKey && K.Shift == AShift) return Set(K.Digit, K.Octave);
    if (AShift != cNone) return false;
    // Four-octave layout: the digit row is one octave up and every letter row one octave lower.
    const int32_t AFour = Nbx4Globals().AppOptions.General.KeyDefine.bNoteKeysHaveFourOctave ? 1 : 0;
    if (AKey >= '1' && AKey <= '7') return Set(AKey - '0', AFour);
    for (int32_t Row = 0; Row < 3; ++Row)
        for (int32_t D = 0; D < 7; ++D)
            if (AKey == LetterRows[Row][D]) return Set(D + 1, 1 - Row - AFour);
    return false;
}

bool TFormNbx4Main::FormKeyPress(const QString &AText)
{
    // In the text view every character is typing and goes on, however soon it follows the last one.
    if (!PageControlIsScore()) return true;
    // In the score no character goes on. A Chinese character from an input method shows its hint once
    // for a burst: not again for a character that follows the last one within 100 ms.
    const int64_t ANow = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    const bool bTooSoon = ANow - LastKeyPressTick < 100;
    LastKeyPressTick = ANow;
    if (bTooSoon) return false;
    if (FEditMode == emStandard && !AText.isEmpty() && AText.at(0).unicode() > 0x2FFF && ABC_Scan_IsCJKChar(AText.at(0)))
        ShowOperationHint(ofhtChineseCharEntered, AText.left(1));
    return false;
}

void TFormNbx4Main::FormKeyUp()
{
    Audition_AllNotesOff(true);
}
