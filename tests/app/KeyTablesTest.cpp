// Every row of the keyboard tables, pressed through the real page view on a realistic song (a title,
// two verses, slurs, a volta, a temporary voice, attached texts, a bracket and a memo): each row's key
// must run its command, seen as the text changing exactly as that command changes it from the same
// start, its dialog asked for through the dialog runner, a menu dropping down, a message, the mode, the
// caret or the highlight moving, a sounding note going off, or the key taken with nothing changed.

#include "MyUtils.Dialogs.h"
#include "MyUtils.Windows.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4KeyTablesSupport.h"
#include "Rk.ScorePanel.h"

#include <QTest>

#include <gtest/gtest.h>

namespace KeyTablesTest_cpp {

namespace {

using X = TKeyExpect;
using S = TKeySetup;
// The modifiers select the command as much as the key does, so the rows need every combination at
// hand. In the standard mode F4 shows it: N adds a slur, Sh asks a tuplet, A adds an attached arc
// to the left, SA one to the right, CA a full one, and CS adds slurs from the lyrics. A wrong
// constant in a row would press a different command.
constexpr Qt::KeyboardModifiers N = Qt::NoModifier;
// Sh alone does not turn a key code into its shifted symbol. Shift+0 is therefore written as
// Key_ParenRight with Sh, and Shift+comma as Key_Less with Sh, which is how Qt reports them on a
// US keyboard. Keys without a second symbol, such as F2 or Delete, keep their code.
constexpr Qt::KeyboardModifiers Sh = Qt::ShiftModifier;
// On macOS Qt maps ControlModifier to the Command key by default, so the "Ctrl" in the row
// descriptions follows the Qt constant and not a physical key there.
constexpr Qt::KeyboardModifiers C = Qt::ControlModifier;
// Plain 0 types a rest, while the same key code with A takes the underlines away, so a row that
// lost its A would insert a symbol instead of changing one.
constexpr Qt::KeyboardModifiers A = Qt::AltModifier;
// CS often marks the finer form of a Ctrl command. Ctrl+Up transposes by a step and passes (1,
// false), while Ctrl+Shift+Down transposes by a semitone and passes (-1, true), so the last
// argument carries the effect of the added Shift.
constexpr Qt::KeyboardModifiers CS = Qt::ControlModifier | Qt::ShiftModifier;
// CA is a combination of its own, not a variant of Ctrl: in the layout mode Ctrl+M indents the
// paragraph, while Ctrl+Alt+M removes the indent.
constexpr Qt::KeyboardModifiers CA = Qt::ControlModifier | Qt::AltModifier;
// The punctuation rows with SA give the unshifted code, such as Key_Comma, Key_Period, Key_Slash
// and Key_Semicolon, although Shift is held. This differs from Shift+comma alone, which is written
// as Key_Less.
constexpr Qt::KeyboardModifiers SA = Qt::ShiftModifier | Qt::AltModifier;
// One row holds all three: Ctrl+Shift+Alt+[ passes (true, false) to the horizontal spacing
// command, while Alt+] passes (false, true). The first argument is thus the narrowing direction
// and the second the fine step.
constexpr Qt::KeyboardModifiers CSA = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;

using KeyTablesTest = Nbx4KeyTablesTest;

// The command a Text row's key must run.
#define RUNS(CALL) [](TFormNbx4Main &M) { M.CALL; }

TrecNbx4Pitch Pitch(int32_t ADigit, int32_t AOctave)
{
    TrecNbx4Pitch P;
    // The casts turn plain integers into the types the call takes, and nothing here checks their
    // range, so the caller must pass a digit and an octave that exist. ssNone leaves the pitch
    // without an accidental. That matches a bare digit key, because accidentals have a key of
    // their own, Shift+3.
    P.Initialize_ToNormalPitch(TNbx4Digit(ADigit), TNbx4Octave(AOctave), ssNone);
    return P;
}

} // namespace

// The keys of every mode and the standard mode's own table (Backspace … the bracket keys).
TEST_F(KeyTablesTest, StandardKeys)
{
    // A row holds its description, the mode and setup it starts from, the key code and modifiers,
    // the kind of result expected, a string that goes with that kind, and for Text rows the
    // command whose effect the key must match. The Mode strings number the modes: 0 standard, 1
    // extend, 2 page, 3 layout. F1 is therefore more than a two-way switch: from standard it gives
    // 1, but from layout it gives 0. Every row names its own mode and setup instead of leaning on
    // the row before it.
    const TKeyRow Rows[] = {
        // Every mode, score tab.
        {"Ctrl+S saves", emStandard, S::CaretNote, Qt::Key_S, C, X::Dialog, "QFileDialog"},
        {"Ctrl+Z undoes", emStandard, S::AfterEdit, Qt::Key_Z, C, X::Text, "", RUNS(Operation_Undo())},
        {"Ctrl+Shift+Z redoes", emStandard, S::AfterUndo, Qt::Key_Z, CS, X::Text, "", RUNS(Operation_Redo())},
        {"F1 toggles standard and extend", emStandard, S::CaretNote, Qt::Key_F1, N, X::Mode, "1"},
        {"F1 from the layout mode", emLayout, S::CaretNote, Qt::Key_F1, N, X::Mode, "0"},
        {"Ctrl+F2 sets the extend mode", emStandard, S::CaretNote, Qt::Key_F2, C, X::Mode, "1"},
        {"Ctrl+F3 sets the page mode", emStandard, S::CaretNote, Qt::Key_F3, C, X::Mode, "2"},
        {"Ctrl+F4 sets the layout mode", emStandard, S::CaretNote, Qt::Key_F4, C, X::Mode, "3"},
        {"Ctrl+F1 sets the standard mode", emPage, S::CaretNote, Qt::Key_F1, C, X::Mode, "0"},
        {"F9 toggles the auxiliary information", emStandard, S::CaretNote, Qt::Key_F9, N, X::View},
        {"Ctrl+F9 plays", emStandard, S::CaretNote, Qt::Key_F9, C, X::Window},
        {"F10 toggles justifying every paragraph", emStandard, S::CaretNote, Qt::Key_F10, N, X::Text, "", RUNS(Operation_ToggleParagraphJustifyHorz_All(false))},
        {"F11 edits the title block", emStandard, S::CaretNote, Qt::Key_F11, N, X::Dialog, "TitleBlock"},
        {"Shift+F11 adds the title block on the page", emPage, S::CaretNote, Qt::Key_F11, Sh, X::Dialog, "TitleBlock"},
        {"F12 toggles the floating tool", emStandard, S::CaretNote, Qt::Key_F12, N, X::Window},
        {"Ctrl+= zooms in", emStandard, S::CaretNote, Qt::Key_Equal, C, X::View},
        {"Ctrl+- zooms out", emStandard, S::CaretNote, Qt::Key_Minus, C, X::View},
        {"Ctrl+Shift+F12 toggles the coloured display", emStandard, S::CaretNote, Qt::Key_F12, CS, X::View},
        // The caret keys.
        {"Left moves the caret", emStandard, S::CaretNote, Qt::Key_Left, N, X::Caret},
        {"Shift+Right extends the selection", emStandard, S::CaretNote, Qt::Key_Right, Sh, X::Caret},
        {"Up moves the caret a line up", emStandard, S::CaretLine2, Qt::Key_Up, N, X::Caret},
        {"Down moves the caret a line down", emStandard, S::CaretNote, Qt::Key_Down, N, X::Caret},
        {"Home goes to the line start", emStandard, S::CaretNote, Qt::Key_Home, N, X::Caret},
        {"End goes to the line end", emStandard, S::CaretNote, Qt::Key_End, N, X::Caret},
        {"Ctrl+Home goes to the document start", emStandard, S::CaretLine2, Qt::Key_Home, C, X::Caret},
        {"Ctrl+Shift+End selects to the document end", emStandard, S::CaretNote, Qt::Key_End, CS, X::Caret},
        {"Ctrl+Shift+Home selects to the document start", emStandard, S::CaretLine2, Qt::Key_Home, CS, X::Caret},
        {"Shift+, steps the caret left", emStandard, S::CaretNote, Qt::Key_Less, Sh, X::Caret},
        {"Shift+. steps the caret right", emStandard, S::CaretNote, Qt::Key_Greater, Sh, X::Caret},
        // Note entry.
        {"5 types a note", emStandard, S::CaretNote, Qt::Key_5, N, X::Text, "", RUNS(Operation_InsertSymbol_SingleNote(5, 0, 0, sd4th))},
        {"Q types a high note", emStandard, S::CaretNote, Qt::Key_Q, N, X::Text, "", RUNS(Operation_InsertSymbol_SingleNote(1, 1, 0, sd4th))},
        {"Z types a low note", emStandard, S::CaretNote, Qt::Key_Z, N, X::Text, "", RUNS(Operation_InsertSymbol_SingleNote(1, -1, 0, sd4th))},
        {"0 types a rest", emStandard, S::CaretNote, Qt::Key_0, N, X::Text, "", RUNS(Operation_InsertSymbol_SingleNote(0, 0, 0, sd4th))},
        {"K types a rest", emStandard, S::CaretNote, Qt::Key_K, N, X::Text, "", RUNS(Operation_InsertSymbol_SingleNote(0, 0, 0, sd4th))},
        {"8 types a drum note", emStandard, S::CaretNote, Qt::Key_8, N, X::Text, "", RUNS(Operation_InsertSymbol_SingleNote(8, 0, 0, sd4th))},
        {"Shift+X types a drum note", emStandard, S::CaretNote, Qt::Key_X, Sh, X::Text, "", RUNS(Operation_InsertSymbol_SingleNote(8, 0, 0, sd4th))},
        {"a note key changes the selected notes", emStandard, S::SelNotes, Qt::Key_6, N, X::Text, "", RUNS(Operation_ChangeNote_Pitch_Selection(Pitch(6, 0)))},
        {"Num8 types a high 1", emStandard, S::CaretNote, Qt::Key_8, Qt::KeypadModifier, X::Text, "", RUNS(Operation_InsertSymbol_SingleNote(1, 1, 0, sd4th))},
        // The note table.
        {"Space, the rhythm-pattern key, drops down the patterns", emStandard, S::CaretNote, Qt::Key_Space, N, X::Popup},
        {"Tab drops down the duration menu", emStandard, S::CaretNote, Qt::Key_Tab, N, X::Popup},
        {"Ctrl+Left shortens the note", emStandard, S::CaretNote, Qt::Key_Left, C, X::Text, "", RUNS(Operation_ChangeNote_ToggleDuration_Caret(true, false))},
        {"Ctrl+Shift+Right lengthens in detail", emStandard, S::CaretNote, Qt::Key_Right, CS, X::Text, "", RUNS(Operation_ChangeNote_ToggleDuration_Caret(false, true))},
        {"Ctrl+Up transposes a step", emStandard, S::CaretNote, Qt::Key_Up, C, X::Text, "", RUNS(Operation_Transpose_CaretOrSelection_WithoutDialog(1, false))},
        {"Ctrl+Shift+Down transposes a semitone", emStandard, S::CaretNote, Qt::Key_Down, CS, X::Text, "", RUNS(Operation_Transpose_CaretOrSelection_WithoutDialog(-1, true))},
        {"Alt+0 takes the underlines away", emStandard, S::CaretLine2, Qt::Key_0, A, X::Text, "", RUNS(Operation_SetUnderline_CaretOrSelection(0))},
        {"Alt+1 sets one underline", emStandard, S::CaretNote, Qt::Key_1, A, X::Text, "", RUNS(Operation_SetUnderline_CaretOrSelection(1))},
        {"Alt+2 sets two underlines", emStandard, S::CaretNote, Qt::Key_2, A, X::Text, "", RUNS(Operation_SetUnderline_CaretOrSelection(2))},
        {"Alt+3 sets three underlines", emStandard, S::CaretNote, Qt::Key_3, A, X::Text, "", RUNS(Operation_SetUnderline_CaretOrSelection(3))},
        {"Alt+4 sets four underlines", emStandard, S::CaretNote, Qt::Key_4, A, X::Text, "", RUNS(Operation_SetUnderline_CaretOrSelection(4))},
        {"Shift+3 steps the accidental", emStandard, S::CaretNote, Qt::Key_NumberSign, Sh, X::Text, "", RUNS(Operation_ChangeNote_ToggleAccidental_CaretOrSelection())},
        {"L toggles the increase line", emStandard, S::CaretNote, Qt::Key_L, N, X::Text, "", RUNS(Operation_ChangeNote_ToggleRightline_CaretOrSelection())},
        {"- toggles the increase line", emStandard, S::CaretNote, Qt::Key_Minus, N, X::Text, "", RUNS(Operation_ChangeNote_ToggleRightline_CaretOrSelection())},
        {"Shift+L toggles the underline", emStandard, S::CaretNote, Qt::Key_L, Sh, X::Text, "", RUNS(Operation_ToggleUnderline_CaretOrSelection())},
        {"Num- toggles the increase line", emStandard, S::CaretNote, Qt::Key_Minus, Qt::KeypadModifier, X::Text, "", RUNS(Operation_ChangeNote_ToggleRightline_CaretOrSelection())},
        {"Num/ puts in a barline", emStandard, S::CaretNote, Qt::Key_Slash, Qt::KeypadModifier, X::Text, "", RUNS(Operation_InsertOrToggleBarline_Style())},
        {"F2 asks the left grace pitches", emStandard, S::CaretNote, Qt::Key_F2, N, X::Dialog, "SelectPitches"},
        {"F2 makes the selection a left grace", emStandard, S::SelNotes, Qt::Key_F2, N, X::Text, "", RUNS(Operation_ConvertSelectionToLeftGrace())},
        {"Shift+F2 asks the right grace pitches", emStandard, S::CaretNote, Qt::Key_F2, Sh, X::Dialog, "SelectPitches"},
        {"Shift+F2 makes the selection a right grace", emStandard, S::SelNotes, Qt::Key_F2, Sh, X::Text, "", RUNS(Operation_ConvertSelectionToRightGrace())},
        {"F3 asks the chord pitches", emStandard, S::CaretNote, Qt::Key_F3, N, X::Dialog, "SelectPitches"},
        {"F3 makes the selection a chord", emStandard, S::SelNotes, Qt::Key_F3, N, X::Text, "", RUNS(Operation_ConvertSelectionToChord())},
        {"F7 toggles an articulation", emStandard, S::CaretNote, Qt::Key_F7, N, X::Text, "", RUNS(Operation_ChangeNote_ToggleArticulation())},
        {"F7 with a selection drops down the multi-part menu", emStandard, S::SelLines, Qt::Key_F7, N, X::Popup},
        {"F8 asks a lyric verse", emStandard, S::CaretNote, Qt::Key_F8, N, X::Dialog, "LyricVerse"},
        {"Shift+F8 asks the drum characters", emStandard, S::CaretNote, Qt::Key_F8, Sh, X::Dialog, "Drum"},
        {"Alt+F8 asks the lyric lock mode", emStandard, S::CaretNote, Qt::Key_F8, A, X::Dialog, "LyricLock"},
        {"Ctrl+Shift+F8 merges the verses (two numbers: it says so)", emStandard, S::CaretNote, Qt::Key_F8, CS, X::Message},
        {". toggles the dot", emStandard, S::CaretNote, Qt::Key_Period, N, X::Text, "", RUNS(Operation_ChangeNote_ToggleRightDot_CaretOrSelection())},
        {"Grave raises the octave", emStandard, S::CaretNote, Qt::Key_QuoteLeft, N, X::Text, "", RUNS(Operation_ChangeNote_Octave(false))},
        {"Shift+Grave lowers the octave", emStandard, S::CaretNote, Qt::Key_AsciiTilde, Sh, X::Text, "", RUNS(Operation_ChangeNote_Octave(true))},
        {"I then 3 adds a grace pitch", emStandard, S::GraceThen3, Qt::Key_3, N, X::Text, "{", RUNS(Operation_ChangeNote_AddOrRemoveGracePitch(Pitch(3, 0)))},
        {"O then 5 adds a chord pitch", emStandard, S::ChordThen5, Qt::Key_5, N, X::Text, "[", RUNS(Operation_ChangeNote_AddOrRemoveChordPitch(Pitch(5, 0)))},
        {"PageDown goes a page on", emStandard, S::TwoPages, Qt::Key_PageDown, N, X::Page, "1"},
        {"PageUp goes a page back", emStandard, S::TwoPagesLast, Qt::Key_PageUp, N, X::Page, "0"},
        // The standard mode's own table.
        {"Backspace deletes left", emStandard, S::CaretNote, Qt::Key_Backspace, N, X::Text, "", RUNS(Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce())},
        {"Delete deletes right", emStandard, S::CaretNote, Qt::Key_Delete, N, X::Text, "", RUNS(Operation_Delete_StandardMode(false))},
        {"Enter puts in a return", emStandard, S::CaretNote, Qt::Key_Return, N, X::Text, "", RUNS(Operation_InsertSymbol_Return())},
        {"Ctrl+Enter puts in a page break", emStandard, S::CaretNote, Qt::Key_Return, C, X::Text, "", RUNS(Operation_InsertPageBreak(false))},
        {"Alt+Enter asks the paragraph's attributes", emStandard, S::CaretNote, Qt::Key_Return, A, X::Dialog, "Return"},
        {"Alt+Right widens the caret symbol", emStandard, S::CaretNote, Qt::Key_Right, A, X::Text, "", RUNS(Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(false, false, false, false))},
        {"Alt+Left narrows the caret symbol", emStandard, S::CaretNote, Qt::Key_Left, A, X::Text, "", RUNS(Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(false, false, true, false))},
        {"Ctrl+A selects all", emStandard, S::CaretNote, Qt::Key_A, C, X::Caret},
        {"Ctrl+H toggles hiding", emStandard, S::SelNotes, Qt::Key_H, C, X::Text, "", RUNS(Operation_ToggleHideLevel_Selection())},
        {"Ctrl+Shift+H asks the hide level", emStandard, S::SelNotes, Qt::Key_H, CS, X::Dialog, "Hide"},
        {"Shift+Alt+; joins underlines automatically", emStandard, S::SelUnjoined, Qt::Key_Semicolon, SA, X::Text, "", RUNS(Operation_SetUnderlineConnectType(ulctAuto, false))},
        {"Shift+Alt+K always joins underlines", emStandard, S::SelNotes, Qt::Key_K, SA, X::Text, "", RUNS(Operation_SetUnderlineConnectType(ulctAlwaysConnect, false))},
        {"Shift+Alt+L never joins underlines", emStandard, S::SelNotes, Qt::Key_L, SA, X::Text, "", RUNS(Operation_SetUnderlineConnectType(ulctAlwaysUnconnect, false))},
        {"Ctrl+U toggles the underline joint", emStandard, S::CaretLine2, Qt::Key_U, C, X::Text, "", RUNS(Operation_ToggleUnderlineConnect_Caret())},
        {"Shift+V adds a breath mark", emStandard, S::CaretNote, Qt::Key_V, Sh, X::Text, "HuanQi", RUNS(Operation_AddAttachOften_HuanQi_Caret(false))},
        {"Ctrl+Y deletes the line's return", emStandard, S::CaretNote, Qt::Key_Y, C, X::Text, "", RUNS(Operation_DeleteReturnOfCaretLine())},
        {"Ctrl+F11 pastes as a temporary voice", emStandard, S::CopiedNotes, Qt::Key_F11, C, X::Text, "Branch@", RUNS(Operation_PasteAsAttachBranch())},
        {"Alt+F11 makes the selection a temporary voice", emStandard, S::SelNotes, Qt::Key_F11, A, X::Text, "Branch@", RUNS(Operation_ConvertSelectionToAttachBranch())},
        {"Ctrl+Shift+F11 starts a temporary voice in place", emStandard, S::CaretNote, Qt::Key_F11, CS, X::InPlace},
        {"Ctrl+F12 opens the key and tempo finder", emStandard, S::CaretNote, Qt::Key_F12, C, X::Dialog, "CalcKeyAndTempo"},
        {"Shift+Alt+, shows the selection", emStandard, S::SelHidden, Qt::Key_Comma, SA, X::Text, "", RUNS(Operation_ChangeHideLevel_Selection(shlNone))},
        {"Shift+Alt+. hides the selection", emStandard, S::SelNotes, Qt::Key_Period, SA, X::Text, "", RUNS(Operation_ChangeHideLevel_Selection(shlAll))},
        {"Shift+Alt+/ hides all but the durations", emStandard, S::SelNotes, Qt::Key_Slash, SA, X::Text, "", RUNS(Operation_ChangeHideLevel_Selection(shlDurationExclude))},
        {"Ctrl+] enlarges the notes", emStandard, S::CaretNote, Qt::Key_BracketRight, C, X::Text, "", RUNS(Operation_ZoomFontSize_Note(false))},
        {"Ctrl+Shift+[ shrinks the lyrics", emStandard, S::CaretNote, Qt::Key_BracketLeft, CS, X::Text, "", RUNS(Operation_ZoomFontSize_Lyric(true))},
        {"Ctrl+Alt+] enlarges the title", emStandard, S::CaretNote, Qt::Key_BracketRight, CA, X::Text, "", RUNS(Operation_ZoomFontSize_TitleBlock(false))},
        {"Alt+] widens the spacing finely", emStandard, S::CaretNote, Qt::Key_BracketRight, A, X::Text, "", RUNS(Operation_QuickAdjustHorzSpacing(false, true))},
        {"Ctrl+Shift+Alt+[ narrows the spacing", emStandard, S::CaretNote, Qt::Key_BracketLeft, CSA, X::Text, "", RUNS(Operation_QuickAdjustHorzSpacing(true, false))},
        {"Shift+Alt+] widens the line spacing", emStandard, S::CaretNote, Qt::Key_BracketRight, SA, X::Text, "", RUNS(Operation_QuickAdjustVertSpacing(false))},
        {"Shift+] widens the paragraph gap", emStandard, S::CaretNote, Qt::Key_BracketRight, Sh, X::Text, "", RUNS(Operation_AdjustParagraphGap(false, true))},
        // The sounding note is held for its minimum time: only Esc's own note-off ends it at once.
        {"Esc stops the audition", emStandard, S::Sounding, Qt::Key_Escape, N, X::Silenced},
    };
    // The note rows pin down how a key becomes a digit and an octave: 5 is (5, 0), Q is (1, 1), Z
    // is (1, -1), 0 and K are the rest (0, 0), and 8 is the drum digit. Keypad 8 has the same
    // Key_8 code but must give (1, 1), so KeypadModifier is all that tells the two apart; a
    // handler looking at the code alone would type a drum note. With notes selected, 6 changes
    // their pitch instead of inserting a note.
    RunRows(Rows);
}

// The insert keys of the standard mode.
TEST_F(KeyTablesTest, InsertKeys)
{
    // Ctrl with a digit picks from a list of meters and is not simply that digit over 4. Ctrl+1 to
    // Ctrl+4 do give 1/4 to 4/4, but Ctrl+5 gives 3/8, Ctrl+6 gives 6/8, Ctrl+7 gives 12/8 and
    // Ctrl+9 gives 9/8, while Ctrl+0 creates (0, 4) for the free meter. Ctrl+Shift+1 and
    // Ctrl+Shift+3 reach 12/8 and 3/8 as well. They are pressed as Key_Exclam and Key_NumberSign,
    // so a handler matching only Key_1 and Key_3 would miss them.
    const TKeyRow Rows[] = {
        {"Shift+0 ends an accompaniment", emStandard, S::CaretNote, Qt::Key_ParenRight, Sh, X::Text, "", RUNS(Operation_InsertSymbol_AccompMarker(true))},
        {"Shift+9 starts an accompaniment", emStandard, S::CaretNote, Qt::Key_ParenLeft, Sh, X::Text, "", RUNS(Operation_InsertSymbol_AccompMarker(false))},
        {"Ctrl+0 puts in the free meter", emStandard, S::CaretNote, Qt::Key_0, C, X::Text, "", RUNS(Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(0, 4)))},
        {"Ctrl+1 puts in 1/4", emStandard, S::CaretNote, Qt::Key_1, C, X::Text, "1/4", RUNS(Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(1, 4)))},
        {"Ctrl+2 puts in 2/4", emStandard, S::CaretNote, Qt::Key_2, C, X::Text, "2/4", RUNS(Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(2, 4)))},
        {"Ctrl+3 puts in 3/4", emStandard, S::CaretNote, Qt::Key_3, C, X::Text, "3/4", RUNS(Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(3, 4)))},
        {"Ctrl+4 puts in 4/4", emStandard, S::CaretNote, Qt::Key_4, C, X::Text, "", RUNS(Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(4, 4)))},
        {"Ctrl+5 puts in 3/8", emStandard, S::CaretNote, Qt::Key_5, C, X::Text, "3/8", RUNS(Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(3, 8)))},
        {"Ctrl+6 puts in 6/8", emStandard, S::CaretNote, Qt::Key_6, C, X::Text, "6/8", RUNS(Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(6, 8)))},
        {"Ctrl+7 puts in 12/8", emStandard, S::CaretNote, Qt::Key_7, C, X::Text, "12/8", RUNS(Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(12, 8)))},
        {"Ctrl+9 puts in 9/8", emStandard, S::CaretNote, Qt::Key_9, C, X::Text, "9/8", RUNS(Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(9, 8)))},
        {"Ctrl+Shift+1 puts in 12/8", emStandard, S::CaretNote, Qt::Key_Exclam, CS, X::Text, "12/8", RUNS(Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(12, 8)))},
        {"Ctrl+Shift+3 puts in 3/8", emStandard, S::CaretNote, Qt::Key_NumberSign, CS, X::Text, "3/8", RUNS(Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(3, 8)))},
        {"Ctrl+B asks the bar numbers", emStandard, S::SelNotes, Qt::Key_B, C, X::Dialog, "AddBarNumber"},
        {"Ctrl+Shift+B puts a bar number", emStandard, S::CaretNote, Qt::Key_B, CS, X::Text, "{bn", RUNS(Operation_AddBarNumber_Caret())},
        {"Ctrl+I asks a barline", emStandard, S::CaretNote, Qt::Key_I, C, X::Dialog, "Barline"},
        {"Ctrl+M asks a meter", emStandard, S::CaretNote, Qt::Key_M, C, X::Dialog, "Meter"},
        {"Ctrl+R asks the measure mark", emStandard, S::CaretNote, Qt::Key_R, C, X::Dialog, "InsideMeasureSymbol"},
        {"F4 adds a slur", emStandard, S::SelNotes, Qt::Key_F4, N, X::Text, "", RUNS(Operation_AddOrRemoveArc_Forward(false, false))},
        {"Shift+F4 asks a tuplet", emStandard, S::SelNotes, Qt::Key_F4, Sh, X::Dialog, "TupletArc"},
        {"Ctrl+Shift+F4 adds slurs from the lyrics after its hint", emStandard, S::Melisma, Qt::Key_F4, CS, X::Text, "(", RUNS(Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse())},
        {"F5 asks a text", emStandard, S::CaretNote, Qt::Key_F5, N, X::Dialog, "EditText"},
        {"Shift+F5 edits the text at the caret", emStandard, S::CaretText, Qt::Key_F5, Sh, X::Dialog, "EditText"},
        {"F6 adds a volta (the selection ends on a plain barline: it says so)", emStandard, S::SelLine2Measure, Qt::Key_F6, N, X::Message, "添加房子时"},
        {"F6 adds a volta over the selected measures", emStandard, S::SelLastMeasure, Qt::Key_F6, N, X::Text, "[1.", RUNS(Operation_AddOrRemoveFangZi(false)), "EditFangZi"},
        {"; puts in a barline", emStandard, S::CaretNote, Qt::Key_Semicolon, N, X::Text, "", RUNS(Operation_InsertOrToggleBarline_Style())},
        {"\\ puts in a barline", emStandard, S::CaretNote, Qt::Key_Backslash, N, X::Text, "", RUNS(Operation_InsertOrToggleBarline_Style())},
        {", adds a slur backwards", emStandard, S::CaretNote, Qt::Key_Comma, N, X::Text, "", RUNS(Operation_AddOrRemoveArc_Backward(false, false))},
        {"/ toggles the underline", emStandard, S::CaretNote, Qt::Key_Slash, N, X::Text, "", RUNS(Operation_ToggleUnderline_CaretOrSelection(false))},
        {"Shift+/ deletes the slur", emStandard, S::CaretSlur, Qt::Key_Question, Sh, X::Text, "", RUNS(Operation_DeleteArc_Caret())},
    };
    // F6 has two rows because its outcome depends on where the selection ends: a plain barline at
    // the end brings a message, while the selected last measure gets its volta. The second of them
    // also fills the field after the command, which the table's other rows leave at its default.
    // Semicolon and backslash must run the same barline command as the keypad slash in
    // StandardKeys. F4 works forwards from a selection and comma backwards from the caret, and
    // Shift+/ starts from CaretSlur because it needs a slur to delete.
    RunRows(Rows);
}

// The clipboard keys of the standard mode: a copy is seen through the paste that follows it.
TEST_F(KeyTablesTest, ClipboardKeys)
{
    // A copy leaves the song as it was, so comparing the text after the key could not tell a
    // working copy from a dead key. That is why the two copy rows expect Copied, while cutting and
    // pasting change the song and can be compared with their command directly. The paste rows
    // start from CopiedNotes, so they do not depend on a copy row having run before them.
    const TKeyRow Rows[] = {
        {"Ctrl+C copies", emStandard, S::SelNotes, Qt::Key_C, C, X::Copied},
        {"Ctrl+Insert copies", emStandard, S::SelNotes, Qt::Key_Insert, C, X::Copied},
        {"Ctrl+X cuts", emStandard, S::SelNotes, Qt::Key_X, C, X::Text, "", RUNS(Operation_ClipBoard_StandardMode_Cut())},
        {"Shift+Delete cuts", emStandard, S::SelNotes, Qt::Key_Delete, Sh, X::Text, "", RUNS(Operation_ClipBoard_StandardMode_Cut())},
        {"Ctrl+V pastes", emStandard, S::CopiedNotes, Qt::Key_V, C, X::Text, "", RUNS(Operation_ClipBoard_StandardMode_Paste())},
        {"Shift+Insert pastes", emStandard, S::CopiedNotes, Qt::Key_Insert, Sh, X::Text, "", RUNS(Operation_ClipBoard_StandardMode_Paste())},
    };
    // Copy, cut and paste have two shortcuts each, and both must reach the same operation: Ctrl+C
    // and Ctrl+Insert, Ctrl+X and Shift+Delete, Ctrl+V and Shift+Insert. Shift alone separates
    // cutting from deleting here, because plain Delete runs Operation_Delete_StandardMode in
    // StandardKeys. A change to one shortcut of a pair has to keep the other in step.
    RunRows(Rows);
}

// The attachment keys of the standard mode.
TEST_F(KeyTablesTest, AttachmentKeys)
{
    // For arcs on F4 and voltas on F6 the modifiers pick the side: Alt passes lscsLeft, Shift+Alt
    // lscsRight and Ctrl+Alt lscsFull. The left and right rows start from a bare caret, the full
    // ones from selected notes. Shift+F6 is a second way to the full volta, but F4 has no such
    // twin, since Shift+F4 asks a tuplet in InsertKeys. The strings Arc@ and FangZi@ belong to the
    // attached kinds, as opposed to the plain slur of F4 and the plain volta of F6.
    const TKeyRow Rows[] = {
        {"Alt+F4 adds an attached arc to the left", emStandard, S::CaretNote, Qt::Key_F4, A, X::Text, "Arc@", RUNS(Operation_AddAttachArc_CaretOrSelection(lscsLeft))},
        {"Shift+Alt+F4 adds an attached arc to the right", emStandard, S::CaretNote, Qt::Key_F4, SA, X::Text, "Arc@", RUNS(Operation_AddAttachArc_CaretOrSelection(lscsRight))},
        {"Ctrl+Alt+F4 adds a full attached arc", emStandard, S::SelNotes, Qt::Key_F4, CA, X::Text, "Arc@", RUNS(Operation_AddAttachArc_CaretOrSelection(lscsFull))},
        {"Alt+F5 asks a special text", emStandard, S::CaretNote, Qt::Key_F5, A, X::Dialog, "AttachText"},
        {"Alt+F6 adds an attached volta to the left", emStandard, S::CaretNote, Qt::Key_F6, A, X::Text, "FangZi@", RUNS(Operation_AddAttachFangZi_CaretOrSelection(lscsLeft))},
        {"Shift+Alt+F6 adds an attached volta to the right", emStandard, S::CaretNote, Qt::Key_F6, SA, X::Text, "FangZi@", RUNS(Operation_AddAttachFangZi_CaretOrSelection(lscsRight))},
        {"Ctrl+Alt+F6 adds a full attached volta", emStandard, S::SelNotes, Qt::Key_F6, CA, X::Text, "FangZi@", RUNS(Operation_AddAttachFangZi_CaretOrSelection(lscsFull))},
        {"Shift+F6 adds a full attached volta", emStandard, S::SelNotes, Qt::Key_F6, Sh, X::Text, "FangZi@", RUNS(Operation_AddAttachFangZi_CaretOrSelection(lscsFull))},
        {"Alt+F7 asks an extension symbol", emStandard, S::CaretNote, Qt::Key_F7, A, X::Dialog, "AttachExtend"},
        {"Alt+F7 makes the selected lines a system", emStandard, S::SelLines, Qt::Key_F7, A, X::Text, "", RUNS(DropdownMenu_BraceClick(TFormNbx4Main::bmiIndentThenBraceThenAlignLines, Qt::NoModifier))},
        {"Ctrl+Alt+F7 makes a system with part names", emStandard, S::SelLines, Qt::Key_F7, CA, X::Text, "PartName", RUNS(DropdownMenu_BraceClick(TFormNbx4Main::bmiIndentThenBraceAndPartNameThenAlignLines, Qt::NoModifier))},
        {"Shift+Alt+F7 restores single parts", emStandard, S::SelSystem, Qt::Key_F7, SA, X::Text, "", RUNS(Operation_System_RestoreToSinglePart_SelectedLines(true))},
        {"Ctrl+T asks a common phrase", emStandard, S::CaretNote, Qt::Key_T, C, X::Dialog, "AttachText"},
        {"Ctrl+W asks a chord name", emStandard, S::CaretNote, Qt::Key_W, C, X::Dialog, "AttachText"},
        {"Ctrl+F asks a framed text", emStandard, S::CaretNote, Qt::Key_F, C, X::Dialog, "AttachText"},
        {"Ctrl+D asks a circled note", emStandard, S::CaretNote, Qt::Key_D, C, X::Dialog, "AttachText"},
        {"Ctrl+Q asks an extension glyph", emStandard, S::CaretNote, Qt::Key_Q, C, X::Dialog, "AttachExtend"},
        {"Ctrl+J asks a tempo change", emStandard, S::CaretNote, Qt::Key_J, C, X::Dialog, "Expression"},
        {"Ctrl+K asks a key change", emStandard, S::CaretNote, Qt::Key_K, C, X::Dialog, "KeyChange"},
        {"Ctrl+L asks a general line", emStandard, S::CaretNote, Qt::Key_L, C, X::Dialog, "GeneralLine"},
    };
    // Alt+F7 does two things depending on the selection: from a caret it asks an extension symbol,
    // with lines selected it makes them a system. The system rows go through
    // DropdownMenu_BraceClick, the handler of the menu items, and pass Qt::NoModifier, so the Alt
    // or Ctrl held for the shortcut must not count as a modifier of the menu click. Shift+Alt+F7
    // starts from SelSystem because it needs a system to take apart, and here it is compared with
    // the restoring operation itself rather than with the menu item.
    RunRows(Rows);
}

// The extend mode: its first and second handlers, the kinds of a highlighted basic symbol and of an
// attached symbol (the arrow tables themselves are checked step by step in KeysModesTest).
TEST_F(KeyTablesTest, ExtendKeys)
{
    // In this mode the highlighted symbol decides what a key means, so the setup column matters as
    // much as the key. Enter opens Note on a note, Barline on a barline, LyricVerse on a lyric,
    // and Arc on both a slur and an attached arc. A digit shows it too: 3 numbers a slur through
    // Operation_SetArcTuplet_Highlight but an attached arc through
    // Operation_SetAttachArcTuplet_Highlight, and 1 on a lyric adds a comma. A new kind of symbol
    // therefore needs rows of its own, even for keys already listed.
    const TKeyRow Rows[] = {
        {"Delete deletes the highlighted attachment", emExtend, S::HLAttachText, Qt::Key_Delete, N, X::Text, "", RUNS(Operation_Delete_ExtendMode())},
        {"Tab cycles the highlight", emExtend, S::HLNote, Qt::Key_Tab, N, X::Highlight},
        {"Ctrl+Shift+F4 adds slurs from the lyrics after its hint", emExtend, S::Melisma, Qt::Key_F4, CS, X::Text, "(", RUNS(Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse())},
        {"Left highlights the previous symbol", emExtend, S::HLNote, Qt::Key_Left, N, X::Highlight},
        {"Right highlights the next symbol", emExtend, S::HLNote, Qt::Key_Right, N, X::Highlight},
        {"Ctrl+Shift+Up moves the note's attachments", emExtend, S::HLBranchHost, Qt::Key_Up, CS, X::Text, "", RUNS(Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(true, true, true))},
        {"Ctrl+Shift+Delete removes the note's attachments", emExtend, S::HLBranchHost, Qt::Key_Delete, CS, X::Text, "", RUNS(Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight())},
        {"Ctrl+Shift+C copies the note's attachments", emExtend, S::HLBranchHost, Qt::Key_C, CS, X::CopiedAttachments},
        {"Ctrl+Shift+X cuts the note's attachments", emExtend, S::HLBranchHost, Qt::Key_X, CS, X::Text, "", RUNS(Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut())},
        {"Ctrl+Shift+V pastes attachments", emExtend, S::HLNoteCopied, Qt::Key_V, CS, X::Text, "", RUNS(Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste())},
        {"Ctrl+T asks a common phrase", emExtend, S::HLNote, Qt::Key_T, C, X::Dialog, "AttachText"},
        {"Ctrl+W asks a chord name", emExtend, S::HLNote, Qt::Key_W, C, X::Dialog, "AttachText"},
        {"Ctrl+F asks a framed text", emExtend, S::HLNote, Qt::Key_F, C, X::Dialog, "AttachText"},
        {"Ctrl+D asks a circled note", emExtend, S::HLNote, Qt::Key_D, C, X::Dialog, "AttachText"},
        {"Shift+F5 asks a common phrase", emExtend, S::HLNote, Qt::Key_F5, Sh, X::Dialog, "AttachText"},
        {"F5 asks a special text", emExtend, S::HLNote, Qt::Key_F5, N, X::Dialog, "AttachText"},
        {"Ctrl+Q asks an extension glyph", emExtend, S::HLNote, Qt::Key_Q, C, X::Dialog, "AttachExtend"},
        {"F7 asks an extension symbol", emExtend, S::HLNote, Qt::Key_F7, N, X::Dialog, "AttachExtend"},
        {"Ctrl+E asks a bracket", emExtend, S::HLNote, Qt::Key_E, C, X::Dialog, "AttachBrace"},
        {"Ctrl+H toggles hiding", emExtend, S::HLNote, Qt::Key_H, C, X::Text, "", RUNS(Operation_ToggleHideLevel_Highlight())},
        {"Ctrl+J asks a tempo change", emExtend, S::HLNote, Qt::Key_J, C, X::Dialog, "Expression"},
        {"Ctrl+K asks a key change", emExtend, S::HLNote, Qt::Key_K, C, X::Dialog, "KeyChange"},
        {"Ctrl+L asks a general line", emExtend, S::HLNote, Qt::Key_L, C, X::Dialog, "GeneralLine"},
        {"Ctrl+M hides and asks an extension symbol", emExtend, S::HLNote, Qt::Key_M, C, X::Dialog, "AttachExtend"},
        {"Ctrl+Y hides a chord and makes it a temporary voice", emExtend, S::HLChord, Qt::Key_Y, C, X::Text, "Branch@", RUNS(Operation_HideAndConvertToAttachBranch_Highlight())},
        {"F4 adds a slur", emExtend, S::HLNote, Qt::Key_F4, N, X::Text, "", RUNS(Operation_AddOrRemoveArc_Forward(false, false))},
        {"Alt+F4 adds an attached arc", emExtend, S::HLNote, Qt::Key_F4, A, X::Text, "Arc@", RUNS(Operation_AddAttachArc_Highlight(lscsLeft, false))},
        {"Shift+Alt+F4 adds an attached arc", emExtend, S::HLNote, Qt::Key_F4, SA, X::Text, "Arc@", RUNS(Operation_AddAttachArc_Highlight(lscsRight, false))},
        {"Ctrl+Alt+F4 adds an attached arc", emExtend, S::HLNote, Qt::Key_F4, CA, X::Text, "Arc@", RUNS(Operation_AddAttachArc_Highlight(lscsFull, false))},
        {"Alt+F6 adds an attached volta", emExtend, S::HLNote, Qt::Key_F6, A, X::Text, "FangZi@", RUNS(Operation_AddAttachFangZi_Highlight(afztFangZi, lscsLeft))},
        {"Shift+Alt+F6 adds an attached volta", emExtend, S::HLNote, Qt::Key_F6, SA, X::Text, "FangZi@", RUNS(Operation_AddAttachFangZi_Highlight(afztFangZi, lscsRight))},
        {"Shift+F6 adds an attached volta", emExtend, S::HLNote, Qt::Key_F6, Sh, X::Text, "FangZi@", RUNS(Operation_AddAttachFangZi_Highlight(afztFangZi, lscsFull))},
        {"Ctrl+Alt+F6 adds an attached volta", emExtend, S::HLNote, Qt::Key_F6, CA, X::Text, "FangZi@", RUNS(Operation_AddAttachFangZi_Highlight(afztFangZi, lscsFull))},
        // By the kind of the highlighted basic symbol.
        {"Enter on a text edits it", emExtend, S::HLText, Qt::Key_Return, N, X::Dialog, "EditText"},
        {"Enter on a note edits it", emExtend, S::HLNote, Qt::Key_Return, N, X::Dialog, "Note"},
        {"F8 on a note asks a lyric verse", emExtend, S::HLNote, Qt::Key_F8, N, X::Dialog, "LyricVerse"},
        {"Ctrl+Alt+H on a note asks a zither mark", emExtend, S::HLNote, Qt::Key_H, CA, X::Dialog, "GuZheng"},
        {"Ctrl+G on a note asks a drum glyph", emExtend, S::HLNote, Qt::Key_G, C, X::Dialog, ""},
        {"Ctrl+B on a note adds a wave line", emExtend, S::HLNote, Qt::Key_B, C, X::Text, "", RUNS(Operation_AddHorzWaveline_Highlight())},
        {"Ctrl+I on a note adds a vertical line", emExtend, S::HLNote, Qt::Key_I, C, X::Text, "", RUNS(Operation_AddVertLine_Highlight())},
        {"Ctrl+P on a note adds an arpeggio", emExtend, S::HLNote, Qt::Key_P, C, X::Text, "", RUNS(Operation_AddVertWaveline_Highlight())},
        {"Enter on a barline edits it", emExtend, S::HLBarline, Qt::Key_Return, N, X::Dialog, "Barline"},
        {"\\ on a barline does nothing", emExtend, S::HLBarline, Qt::Key_Backslash, N, X::Taken},
        // By the kind of the highlighted attached symbol.
        {"Enter on a lyric edits its verse", emExtend, S::HLLyric, Qt::Key_Return, N, X::Dialog, "LyricVerse"},
        {"Enter on a slur edits it", emExtend, S::HLArc, Qt::Key_Return, N, X::Dialog, "Arc"},
        {"Enter on an attached text edits it", emExtend, S::HLAttachText, Qt::Key_Return, N, X::Dialog, "AttachText"},
        {"Enter on an attached arc edits it", emExtend, S::HLAttachArc, Qt::Key_Return, N, X::Dialog, "Arc"},
        {"Enter on an attached volta edits it", emExtend, S::HLAttachVolta, Qt::Key_Return, N, X::Dialog, "FangZi"},
        {"Enter on an extension symbol edits it", emExtend, S::HLExtend, Qt::Key_Return, N, X::Dialog, "AttachExtend"},
        {"Enter on a bracket edits it", emExtend, S::HLSystemBrace, Qt::Key_Return, N, X::Dialog, "AttachBrace"},
        {"Enter on a temporary voice edits it", emExtend, S::HLBranch, Qt::Key_Return, N, X::Dialog, "AttachBranch"},
        {"an arrow moves an attached text", emExtend, S::HLAttachText, Qt::Key_Left, N, X::Text, "", RUNS(InlineChange_Highlight(aticaMoveLeft_Small))},
        {"Ctrl+Left shortens an attached volta", emExtend, S::HLAttachVolta, Qt::Key_Left, C, X::Text, "", RUNS(InlineChange_Highlight(aticaLength_Horz_Narrow_Small))},
        {"Up raises a slur", emExtend, S::HLArc, Qt::Key_Up, N, X::Text, "", RUNS(Operation_AdjustArcVertOffsetCoef_Highlight(-0.1f))},
        {"a digit numbers a slur", emExtend, S::HLArc, Qt::Key_3, N, X::Text, "", RUNS(Operation_SetArcTuplet_Highlight(3))},
        {"a digit numbers an attached arc", emExtend, S::HLAttachArc, Qt::Key_3, N, X::Text, "", RUNS(Operation_SetAttachArcTuplet_Highlight(3))},
        {"Space moves the lyrics right", emExtend, S::HLLyric, Qt::Key_Space, N, X::Text, "", RUNS(Operation_MoveLyrics(-1, false))},
        {"Shift+Space moves the lyrics left", emExtend, S::HLLyricV2, Qt::Key_Space, Sh, X::Text, "", RUNS(Operation_MoveLyrics(-1, true))},
        {"Backspace moves the lyrics left", emExtend, S::HLLyricV2, Qt::Key_Backspace, N, X::Text, "", RUNS(Operation_MoveLyrics(-1, true))},
        {"Right steps to the next lyric", emExtend, S::HLLyric, Qt::Key_Right, N, X::Highlight},
        {"Down steps to the next verse", emExtend, S::HLLyric, Qt::Key_Down, N, X::Highlight},
        {"End steps to the line's last lyric", emExtend, S::HLLyric, Qt::Key_End, N, X::Highlight},
        {"Shift+Left merges into the left lyric", emExtend, S::HLLyric2, Qt::Key_Left, Sh, X::Text, "", RUNS(Operation_MergeLyric_Highlight())},
        {"Alt+Right breaks the verse", emExtend, S::HLLyric2, Qt::Key_Right, A, X::Text, "", RUNS(Operation_BreakHighlightLyricVerse(false))},
        {"Ctrl+Right moves the lyrics right", emExtend, S::HLLyric, Qt::Key_Right, C, X::Text, "", RUNS(Operation_MoveLyrics(-1, false))},
        {"Ctrl+Up raises the verse", emExtend, S::HLLyric, Qt::Key_Up, C, X::Text, "", RUNS(Operation_AdjustHighlightedLyricVerseVertLocation(-0.5f, false))},
        {"Ctrl+Shift+Down lowers the verse finely", emExtend, S::HLLyric, Qt::Key_Down, CS, X::Text, "", RUNS(Operation_AdjustHighlightedLyricVerseVertLocation(0.1f, false))},
        {"F4 realigns the lyrics (the second syllable sits in a slur)", emExtend, S::HLLyric, Qt::Key_F4, N, X::Text, "", RUNS(Operation_ReformatLyricsVerseFromPos_Highlight())},
        {"F8 on a lyric edits its verse", emExtend, S::HLLyric, Qt::Key_F8, N, X::Dialog, "LyricVerse"},
        {"Shift+F8 on a lyric edits it", emExtend, S::HLLyric, Qt::Key_F8, Sh, X::Dialog, "Lyric"},
        {"1 adds a full-width comma", emExtend, S::HLLyric, Qt::Key_1, N, X::Text, "，", RUNS(Operation_Lyric_AddBiaoDian_Highlight(1))},
        {"Q drops down the prefix menu", emExtend, S::HLLyric, Qt::Key_Q, N, X::Popup},
        {"Ctrl+E adds a right brace to the lyrics", emExtend, S::HLLyric, Qt::Key_E, C, X::Text, "Brace@", RUNS(Operation_AddAttachBrace_HuaKuoHao_Highlight(false))},
        {"Ctrl+Shift+E adds a left brace to the lyrics", emExtend, S::HLLyric, Qt::Key_E, CS, X::Text, "Brace@", RUNS(Operation_AddAttachBrace_HuaKuoHao_Highlight(true))},
        {"PageDown steps the extension glyph", emExtend, S::HLExtend, Qt::Key_PageDown, N, X::Text, "", RUNS(Operation_EditAttachExtend_ChangeFirstChar(false, false))},
        {"PageUp steps the bar number", emExtend, S::HLBarNumber, Qt::Key_PageUp, N, X::Text, "", RUNS(Operation_ChangeAttachText_BarNumber_Highlight(true))},
        {"PageDown steps an attached text's first character", emExtend, S::HLAttachText, Qt::Key_PageDown, N, X::Text, "", RUNS(Operation_ChangeAttachText_NormalText_ChangeFirstChar(false))},
        {"A updates the bracket (a fresh one is in place: its highlight is taken away)", emExtend, S::HLSystemBrace, Qt::Key_A, N, X::Highlight},
        {"C adds repeat dots to the bracket", emExtend, S::HLSystemBrace, Qt::Key_C, N, X::Text, "", RUNS(Operation_System_AddRepeatDotsToBrace_Highlight())},
        {"I adds a vertical line to the bracket", emExtend, S::HLSystemBrace, Qt::Key_I, N, X::Text, "", RUNS(Operation_AddVertLineToBrace_Highlight())},
        {"Ctrl+Q copies the temporary voice", emExtend, S::HLBranch, Qt::Key_Q, C, X::Copied},
        {"Ctrl+Y makes the voice the second verse's melody", emExtend, S::HLBranch, Qt::Key_Y, C, X::Text, "", RUNS(Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight())},
        {"Shift+Enter on a temporary voice only takes the key", emExtend, S::HLBranch, Qt::Key_Return, Sh, X::Taken},
    };
    // Vertical offsets grow downwards, which explains the signs in the commands: Up on a slur
    // passes -0.1, Ctrl+Up on a lyric passes -0.5 to raise the verse, and Ctrl+Shift+Down passes
    // 0.1 to lower it by a finer step. Lyric moves take the direction as their last argument
    // instead: Space and Ctrl+Right pass false to go right, Shift+Space and Backspace pass true to
    // go left. Backslash on a barline expects Taken, although the same key puts in a barline in
    // the standard mode.
    RunRows(Rows);
}

// The page mode.
TEST_F(KeyTablesTest, PageKeys)
{
    // Tab, F5 and F11 start from HLNone because they need no highlighted symbol, and for Tab this
    // also means that the highlight seen afterwards comes from the key. Delete, Enter and the
    // arrows act on whatever is highlighted, so they start from HLMemo. Delete runs
    // Operation_Delete_PageMode, an operation separate from the deletes of the standard, extend
    // and layout modes.
    const TKeyRow Rows[] = {
        {"Tab highlights the next page symbol", emPage, S::HLNone, Qt::Key_Tab, N, X::Highlight},
        {"F5 asks a memo", emPage, S::HLNone, Qt::Key_F5, N, X::Dialog, "Memo"},
        {"F11 runs the title block editor", emPage, S::HLNone, Qt::Key_F11, N, X::Dialog, "TitleBlock"},
        {"Delete deletes the memo", emPage, S::HLMemo, Qt::Key_Delete, N, X::Text, "", RUNS(Operation_Delete_PageMode())},
        {"Enter edits the memo", emPage, S::HLMemo, Qt::Key_Return, N, X::Dialog, "Memo"},
        {"Left moves the memo a little", emPage, S::HLMemo, Qt::Key_Left, N, X::Text, "", RUNS(Operation_InlineEditPageSymbol(aticaMoveLeft_Small))},
        {"Shift+Down moves the memo much", emPage, S::HLMemo, Qt::Key_Down, Sh, X::Text, "", RUNS(Operation_InlineEditPageSymbol(aticaMoveDown_Large))},
    };
    // Shift selects the step size: a plain arrow passes a _Small action and Shift with an arrow a
    // _Large one. These moves go through Operation_InlineEditPageSymbol, while attachments in the
    // extend and layout modes go through InlineChange_Highlight with actions of the same family,
    // so two commands read these actions. F5 also shows how far a key depends on the mode: a memo
    // here, a text in standard, a special text in extend, and wider spacing at the barline in
    // layout.
    RunRows(Rows);
}

// The layout mode: the caret keys, the indents, the layout table and the arrows on an attachment.
TEST_F(KeyTablesTest, LayoutKeys)
{
    // Arrows serve two purposes here: with an attachment highlighted they move or mirror it,
    // otherwise they move the caret. The spacing rows share one command, whose second argument
    // picks the barline and whose third narrows instead of widening. Space passes neither,
    // Shift+Space the third, F5 the second, and Shift+F5 both. Alt+Right makes the same call as
    // Space, in this mode and in the standard one. In the Page strings the number is the page
    // index counted from 0, so "1 selecting" is the second page reached with a selection.
    const TKeyRow Rows[] = {
        {"an arrow moves a highlighted attachment", emLayout, S::HLAttachText, Qt::Key_Right, N, X::Text, "", RUNS(InlineChange_Highlight(aticaMoveRight_Small))},
        {"Alt+Left mirrors a highlighted attachment", emLayout, S::HLExtend, Qt::Key_Left, A, X::Text, "", RUNS(InlineChange_Highlight(aticaMirror))},
        {"Left moves the caret", emLayout, S::CaretNote, Qt::Key_Left, N, X::Caret},
        {"Ctrl+Right goes to the next measure", emLayout, S::CaretNote, Qt::Key_Right, C, X::Caret},
        {"PageDown with Shift selects a page on", emLayout, S::TwoPages, Qt::Key_PageDown, Sh, X::Page, "1 selecting"},
        {"Ctrl+PageUp goes a page back", emLayout, S::TwoPagesLast, Qt::Key_PageUp, C, X::Page, "0"},
        {"Ctrl+M indents", emLayout, S::CaretNote, Qt::Key_M, C, X::Text, "", RUNS(Operation_AdjustParagraphIndent_Grid(false, false, false))},
        {"Ctrl+Shift+M takes an indent step back", emLayout, S::CaretIndented, Qt::Key_M, CS, X::Text, "", RUNS(Operation_AdjustParagraphIndent_Grid(true, false, false))},
        {"Ctrl+Alt+M removes the indent", emLayout, S::CaretIndented, Qt::Key_M, CA, X::Text, "", RUNS(Operation_RemoveParagraphIndent())},
        {"Alt+M asks the indent", emLayout, S::CaretNote, Qt::Key_M, A, X::Dialog, ""},
        {"Delete deletes the return", emLayout, S::CaretLineEnd, Qt::Key_Delete, N, X::Text, "", RUNS(Operation_Delete_LayoutMode(false))},
        {"Backspace deletes the return", emLayout, S::CaretAfterReturn, Qt::Key_Backspace, N, X::Text, "", RUNS(Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce())},
        {"Shift+Backspace joins the next line", emLayout, S::CaretNote, Qt::Key_Backspace, Sh, X::Text, "", RUNS(Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(false))},
        {"Enter puts in a return", emLayout, S::CaretNote, Qt::Key_Return, N, X::Text, "", RUNS(Operation_InsertSymbol_Return())},
        {"Shift+Enter moves the measures out", emLayout, S::CaretMeasure2, Qt::Key_Return, Sh, X::Text, "", RUNS(Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(false))},
        {"Ctrl+Enter puts in a page break", emLayout, S::CaretNote, Qt::Key_Return, C, X::Text, "", RUNS(Operation_InsertPageBreak(false))},
        {"Alt+Enter asks the paragraph's attributes", emLayout, S::CaretNote, Qt::Key_Return, A, X::Dialog, "Return"},
        {"Space widens the caret symbol", emLayout, S::CaretNote, Qt::Key_Space, N, X::Text, "", RUNS(Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(false, false, false, false))},
        {"Shift+Space narrows the caret symbol", emLayout, S::CaretNote, Qt::Key_Space, Sh, X::Text, "", RUNS(Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(false, false, true, false))},
        {"Alt+Right widens the caret symbol", emLayout, S::CaretNote, Qt::Key_Right, A, X::Text, "", RUNS(Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(false, false, false, false))},
        {"F5 widens at the barline", emLayout, S::CaretNote, Qt::Key_F5, N, X::Text, "", RUNS(Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(false, true, false, false))},
        {"Shift+F5 narrows at the barline", emLayout, S::CaretNote, Qt::Key_F5, Sh, X::Text, "", RUNS(Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(false, true, true, false))},
        {"Ctrl+Y joins the lines", emLayout, S::CaretNote, Qt::Key_Y, C, X::Text, "", RUNS(Operation_DeleteReturnOfCaretLine())},
        {"F2 moves a measure in", emLayout, S::CaretNote, Qt::Key_F2, N, X::Text, "", RUNS(Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(true))},
        {"Shift+F2 moves a measure out", emLayout, S::CaretNote, Qt::Key_F2, Sh, X::Text, "", RUNS(Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(true))},
        {"Alt+F2 makes each paragraph one line", emLayout, S::SelLongParagraph, Qt::Key_F2, A, X::Text, "", RUNS(Operation_MakeIntoPagraphToSingleLine_SelectedLines())},
        {"F3 unlocks and removes the indent", emLayout, S::SelLocked, Qt::Key_F3, N, X::Text, "", RUNS(Operation_UnlockAWCoefAndRemoveIndent_SelectedLines())},
        {"Shift+F3 unlocks the lines", emLayout, S::SelLocked, Qt::Key_F3, Sh, X::Text, "", RUNS(Operation_UnlockAWCoef_SelectedLines(false))},
        {"Alt+F3 unlocks the selection", emLayout, S::SelLocked, Qt::Key_F3, A, X::Text, "", RUNS(Operation_UnlockAWCoef_Selection(false))},
        {"F4 justifies the selected lines", emLayout, S::SelLines, Qt::Key_F4, N, X::Text, "", RUNS(Operation_JustifySelectedLines_AdjustAllSymbol(true, false))},
        {"Alt+F4 justifies by the selected measures", emLayout, S::SelNotes, Qt::Key_F4, A, X::Text, "", RUNS(Operation_JustifyCaretLine_AdjustSelectedMeasures(true, false))},
        {"Shift+F4 justifies by the last symbol", emLayout, S::CaretNote, Qt::Key_F4, Sh, X::Text, "", RUNS(Operation_JustifyCaretLine_AdjustLastSymbol(false))},
        {"F6 widens the lines", emLayout, S::CaretNote, Qt::Key_F6, N, X::Text, "", RUNS(Operation_AdjustLineWidth_Delta_SelectedLines(false, true, false))},
        {"Shift+F6 narrows the lines", emLayout, S::CaretNote, Qt::Key_F6, Sh, X::Text, "", RUNS(Operation_AdjustLineWidth_Delta_SelectedLines(true, true, false))},
        {"F7 drops down the multi-part menu", emLayout, S::CaretNote, Qt::Key_F7, N, X::Popup},
        {"Alt+F7 makes a system", emLayout, S::SelLines, Qt::Key_F7, A, X::Text, "", RUNS(DropdownMenu_BraceClick(TFormNbx4Main::bmiIndentThenBraceThenAlignLines, Qt::NoModifier))},
        {"Shift+Alt+F7 restores single parts", emLayout, S::SelSystem, Qt::Key_F7, SA, X::Text, "", RUNS(DropdownMenu_BraceClick(TFormNbx4Main::bmiRestoreToSinglePart, Qt::NoModifier))},
        {"Ctrl+Alt+F7 makes a system with part names", emLayout, S::SelLines, Qt::Key_F7, CA, X::Text, "PartName", RUNS(DropdownMenu_BraceClick(TFormNbx4Main::bmiIndentThenBraceAndPartNameThenAlignLines, Qt::NoModifier))},
        {"F8 aligns the barlines", emLayout, S::SelLines, Qt::Key_F8, N, X::Text, "", RUNS(Operation_ScatterBarlines_KeepWidth_SelectedLines())},
        {"Alt+F8 toggles keeping the width", emLayout, S::CaretNote, Qt::Key_F8, A, X::View},
        {"Ctrl+] enlarges the notes", emLayout, S::CaretNote, Qt::Key_BracketRight, C, X::Text, "", RUNS(Operation_ZoomFontSize_Note(false))},
        {"Shift+[ narrows the paragraph gap", emLayout, S::CaretNote, Qt::Key_BracketLeft, Sh, X::Text, "", RUNS(Operation_AdjustParagraphGap(true, true))},
    };
    // The last argument of the MakeInto and MakeOut commands limits them to one measure: F2 and
    // Shift+F2 pass true, while Shift+Backspace and Shift+Enter pass false to join the next line
    // or move the measures out. Rows that take something back start where it exists: CaretIndented
    // for the indent, SelLocked for the unlocking keys, SelSystem for restoring parts. From a
    // plain start there would be no change of text to compare. Backspace shares its command with
    // the standard mode, but Delete has its own, Operation_Delete_LayoutMode.
    RunRows(Rows);
}

// In-place editing of a temporary voice: every key is the voice's.
TEST_F(KeyTablesTest, InPlaceKeys)
{
    // While a voice is edited in place, its keys run WithinEdit commands instead of the song's.
    // Typing 5 passes (5, 0, 0, sd4th) to WithinEdit_InsertPureNote, the same arguments the
    // standard mode gives Operation_InsertSymbol_SingleNote, so a key that slipped through would
    // put its note into the main song. The letters follow the keyboard rows: Q starts the high
    // octave, A the middle one and Z the low one. M is the seventh key counted from Z, which makes
    // it (7, -1).
    const TKeyRow Rows[] = {
        {"Backspace deletes in the voice", emExtend, S::InPlace, Qt::Key_Backspace, N, X::Text, "", RUNS(WithinEdit_Delete(true))},
        {"Delete deletes in the voice", emExtend, S::InPlace, Qt::Key_Delete, N, X::Text, "", RUNS(WithinEdit_Delete(false))},
        {"Tab drops down the voice's duration menu", emExtend, S::InPlace, Qt::Key_Tab, N, X::Popup},
        {"Enter ends editing in place", emExtend, S::InPlace, Qt::Key_Return, N, X::InPlace},
        {"Esc ends editing in place", emExtend, S::InPlace, Qt::Key_Escape, N, X::InPlace},
        {"Space widens the voice's spacing", emExtend, S::InPlace, Qt::Key_Space, N, X::Text, "", RUNS(WithinEdit_AdjustSymbolSpacing(false, false))},
        {"Alt+Left narrows the voice's spacing finely", emExtend, S::InPlace, Qt::Key_Left, A, X::Text, "", RUNS(WithinEdit_AdjustSymbolSpacing(true, true))},
        {"Home goes to the voice's start", emExtend, S::InPlace, Qt::Key_Home, N, X::InPlace},
        {"End goes to the voice's end", emExtend, S::InPlace, Qt::Key_End, N, X::InPlace},
        {"Left steps the cursor back", emExtend, S::InPlace, Qt::Key_Left, N, X::InPlace},
        {"Right steps the cursor on", emExtend, S::InPlace, Qt::Key_Right, N, X::InPlace},
        {"Ctrl+Right lengthens the note", emExtend, S::InPlace, Qt::Key_Right, C, X::Text, "", RUNS(WithinEdit_ToggleDuration(false, false))},
        {"Up transposes a semitone", emExtend, S::InPlace, Qt::Key_Up, N, X::Text, "", RUNS(WithinEdit_Transpose(1, true, false))},
        {"Shift+Down transposes the right note", emExtend, S::InPlace, Qt::Key_Down, Sh, X::Text, "", RUNS(WithinEdit_Transpose(-1, true, true))},
        {"Ctrl+Up transposes a step", emExtend, S::InPlace, Qt::Key_Up, C, X::Text, "", RUNS(WithinEdit_Transpose(1, false, false))},
        {"0 puts in a rest", emExtend, S::InPlace, Qt::Key_0, N, X::Text, "", RUNS(WithinEdit_InsertPureNote(0, 0, 0, sd4th))},
        {"5 puts in a note", emExtend, S::InPlace, Qt::Key_5, N, X::Text, "", RUNS(WithinEdit_InsertPureNote(5, 0, 0, sd4th))},
        {"8 puts in a drum note", emExtend, S::InPlace, Qt::Key_8, N, X::Text, "", RUNS(WithinEdit_InsertPureNote(8, 0, 0, sd4th))},
        {"Q puts in a high note", emExtend, S::InPlace, Qt::Key_Q, N, X::Text, "", RUNS(WithinEdit_InsertPureNote(1, 1, 0, sd4th))},
        {"A puts in a note", emExtend, S::InPlace, Qt::Key_A, N, X::Text, "", RUNS(WithinEdit_InsertPureNote(1, 0, 0, sd4th))},
        {"M puts in a low note", emExtend, S::InPlace, Qt::Key_M, N, X::Text, "", RUNS(WithinEdit_InsertPureNote(7, -1, 0, sd4th))},
        {"Shift+0 ends an accompaniment", emExtend, S::InPlace, Qt::Key_ParenRight, Sh, X::Text, "", RUNS(WithinEdit_InsertAccompMarker(true))},
        {"Shift+9 starts an accompaniment", emExtend, S::InPlace, Qt::Key_ParenLeft, Sh, X::Text, "", RUNS(WithinEdit_InsertAccompMarker(false))},
        {"Shift+3 steps the accidental", emExtend, S::InPlace, Qt::Key_NumberSign, Sh, X::Text, "", RUNS(WithinEdit_ToggleAccidental())},
        {"L toggles the increase line", emExtend, S::InPlace, Qt::Key_L, N, X::Text, "", RUNS(WithinEdit_ToggleRightline())},
        {"/ toggles the underline", emExtend, S::InPlace, Qt::Key_Slash, N, X::Text, "", RUNS(WithinEdit_ToggleUnderline())},
        {". toggles the dot", emExtend, S::InPlace, Qt::Key_Period, N, X::Text, "", RUNS(WithinEdit_ToggleRightDot())},
        {"Grave raises the octave", emExtend, S::InPlace, Qt::Key_QuoteLeft, N, X::Text, "", RUNS(WithinEdit_ChangeOctave(false))},
        {"F4 adds a slur", emExtend, S::InPlace, Qt::Key_F4, N, X::Text, "", RUNS(WithinEdit_AddOrExtendArc())},
        {"; puts in a barline", emExtend, S::InPlace, Qt::Key_Semicolon, N, X::Text, "", RUNS(WithinEdit_InsertBarline())},
        {"Ctrl+\\ puts in a barline too", emExtend, S::InPlace, Qt::Key_Backslash, C, X::Text, "", RUNS(WithinEdit_InsertBarline())},
    };
    // WithinEdit_Transpose takes the direction, whether to move by a semitone, and whether to
    // change only the right note: Up passes (1, true, false), Shift+Down (-1, true, true) and
    // Ctrl+Up (1, false, false). A semitone is thus the plain arrow here, while in the standard
    // mode it needs Ctrl+Shift. The spacing command reads in the same manner, with narrowing first
    // and the fine step second. The cursor keys, Enter and Esc expect InPlace rather than Text,
    // since what they change is the editing state.
    RunRows(Rows);
}

#undef RUNS

// Ctrl+Enter breaks the page at the caret: the symbols after it start a new page, those before it
// stay on the first; undoing it brings the one page back.
TEST_F(KeyTablesTest, CtrlEnterBreaksThePageAtTheCaret)
{
    // A failed setup ends the test here, because ASSERT_TRUE returns from the function. The
    // positions and counts below mean nothing unless the song, the mode and the caret are the ones
    // asked for.
    ASSERT_TRUE(Prepare(emStandard, S::CaretNote));
    // The song must fit on one page at the start. Otherwise the two pages expected later could
    // already be there before the key is pressed, and the check would prove nothing.
    ASSERT_EQ(B().GetPagesCount(), 1);
    // The checks below rely on the caret of this setup standing right after this note. The
    // position is taken before the key press and stays valid afterwards, because the break goes in
    // behind the note and moves only the symbols after it.
    const int32_t ANote3 = FindBasic(&TNbx4SimpleBuffer::Basic_IsNote, 2);
    // Kept for two comparisons: the count must be one higher after the break and back at this very
    // number after the undo.
    const int32_t ACount = B().Basic_GetCount();
    // The same key as in the page break row of StandardKeys. That row compares the text with what
    // Operation_InsertPageBreak(false) makes of it, while this test looks at where the symbols end
    // up on the pages.
    Press(Qt::Key_Return, C);
    // Exactly one symbol goes in, the return that carries the break. The fatal form of the check
    // matters, because the fixed offsets from ANote3 used below would point at the wrong symbols
    // if nothing, or more than one symbol, had been inserted.
    ASSERT_EQ(B().Basic_GetCount(), ACount + 1);
    // The return takes the place straight after the note and pushes the rest back by one. With the
    // note at position 10, for example, the return is at 11 and the symbol that used to be at 11
    // is now at 12.
    EXPECT_TRUE(B().Basic_IsReturn(ANote3 + 1));
    // Read right after the key press, so the paging has to be up to date by then; the test asks
    // for no separate layout pass.
    EXPECT_EQ(B().GetPagesCount(), 2);
    // Page indexes count from 0, so 0 is the first page and 1 the second. The symbol just before
    // the break must not be carried over to the new page with those that follow it.
    EXPECT_EQ(B().GetPageIndexFromBasicIndex(ANote3), 0);
    // Position ANote3 + 1 is left out because it holds the return itself. The symbol after it is
    // the first one past the break and must already be on the new page.
    EXPECT_EQ(B().GetPageIndexFromBasicIndex(ANote3 + 2), 1);
    // Checking the far end as well shows that the rest of the song fits on the second page and
    // does not run on to a third. The count is read again because it has grown by one: the last
    // position is now ACount, where before the break it was ACount - 1.
    EXPECT_EQ(B().GetPageIndexFromBasicIndex(B().Basic_GetCount() - 1), 1);
    // A single undo is pressed, so Ctrl+Enter has to be one undo step. If inserting the return and
    // marking it as a page break were recorded separately, one press would leave the song halfway
    // back.
    Press(Qt::Key_Z, C);
    // With the break taken back, the symbols that had moved to the second page must join the first
    // again, which also shows that the undo brings the paging up to date and not just the symbols.
    EXPECT_EQ(B().GetPagesCount(), 1);
    // The page count alone could be right with an ordinary return left behind after the note. The
    // symbol count rules that out, since such a leftover would give ACount + 1.
    EXPECT_EQ(B().Basic_GetCount(), ACount);
}

} // namespace KeyTablesTest_cpp
