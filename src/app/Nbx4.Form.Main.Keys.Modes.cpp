// The keys of the extend, page and layout modes. Each handler reads its keys from tables of rows
// (key, modifier set, kind of the highlight, command with its arguments, handled rule); the first row
// whose key, modifier set and kind match runs, and the handled rule says whether the key counts as
// taken. A row without a command matches and does nothing, leaving the key unhandled: its command
// comes with another part of the editor. The arrow keys of a highlighted attachment give an inline
// step from one of three arrow tables.

#include "Nbx4.Form.Main.h"

#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Common.h"

#include <QAction>

#include <array>
#include <span>

namespace {

// Modifier sets are built with | and compared as whole values, so a row for cCtrl does not match
// Ctrl+Shift. cNone means that no modifier is held; it is not a wildcard.
constexpr uint8_t cNone = 0;
constexpr uint8_t cShift = kssShift;
constexpr uint8_t cCtrl = kssCtrl;
constexpr uint8_t cAlt = kssAlt;
// A row that takes the key with any modifier set.
constexpr uint8_t cAnyShift = 0xFF;

// Counts on the function key codes being consecutive: F(1) is F1 itself and F(5) is F1 + 4. Being
// constexpr, it can stand in the constant tables below.
constexpr int32_t F(int32_t N) { return Nbx4VK::F1 + N - 1; }
// Rows for a range of keys: the digits 0-9 and 0-6 (the command reads the digit from the key).
constexpr int32_t kDigits = -1;
// Both range markers are negative and stand in a row's Key field in place of a key code.
// RowKeyMatches has to test for them before its plain comparison; with this one the keys 7, 8 and
// 9 find no match.
constexpr int32_t kDigits0To6 = -2;

// Whether a row reports the key handled: always, by the command's result, or never (the command
// runs and the key still goes on).
enum TKeyHandled : uint8_t
{
    // The default for a row that names no rule. The command's own result is dropped, so the key is
    // taken even when the command returned false, and later tables never see it.
    khYes,
    // A false result sends the key on to whatever the caller tries next, for example from
    // ExtendKeys_Common to the basic rows and then to the highlight rows.
    khResult,
    // Since RunKeyTable then returns false, the caller carries on with the same key after the
    // command has already run. A row for that key in a later table would run as well, so check
    // those tables before giving a row this rule.
    khNo
};

using TKindTest = bool (*)(const TNbx4SimpleBuffer &);
using TKeyCommand = bool (*)(TFormNbx4Main &, int32_t AKey, uint8_t AShift);

// Rows are filled by position, so the order of the fields is part of every table; a new field
// belongs at the end with a default. Kind and Command are plain function pointers, which is why
// the lambdas in the tables capture nothing and get the form, key and modifiers as arguments.
struct TrecModeKeyRow
{
    // Holds a key code, a character such as 'C', or one of the two negative range markers.
    int32_t Key;
    // The exact modifier set, or cAnyShift. A key that works with two sets needs two rows, as the
    // Space and Shift+Space rows show.
    uint8_t Shift;
    // Asked only once the key and modifiers match, and asked of the buffer that was passed to
    // RunKeyTable, so it sees the highlight as it was before the command.
    TKindTest Kind; // nullptr: any highlight
    TKeyCommand Command; // nullptr: not bound; the key is not handled
    TKeyHandled Handled = khYes;
};

// Tests the modifiers first, then the two digit ranges, then the plain key code. With no modifier
// held, '7' matches a kDigits row with cNone but fails a kDigits0To6 row, because it lies above
// '6'.
bool RowKeyMatches(const TrecModeKeyRow &ARow, int32_t AKey, uint8_t AShift)
{
    if (ARow.Shift != cAnyShift && ARow.Shift != AShift) return false;
    if (ARow.Key == kDigits) return AKey >= '0' && AKey <= '9';
    if (ARow.Key == kDigits0To6) return AKey >= '0' && AKey <= '6';
    return ARow.Key == AKey;
}

// The first matching row runs; False when none matches.
bool RunKeyTable(std::span<const TrecModeKeyRow> ATable, TFormNbx4Main &AForm, const TNbx4SimpleBuffer &ABuffer,
    int32_t AKey, uint8_t AShift)
{
    // Order in a table matters: the search ends at the first match whatever its command returns,
    // so a second row with the same key, modifiers and kind would never run. A general row must
    // therefore stand below the narrower ones it overlaps.
    for (const TrecModeKeyRow &R : ATable) {
        if (!RowKeyMatches(R, AKey, AShift) || (R.Kind && !R.Kind(ABuffer))) continue;
        if (!R.Command) return false;
        // The command may replace the score's buffer, so ABuffer must not be read after this call.
        // That is why the function returns straight away instead of going on to further rows.
        const bool bResult = R.Command(AForm, AKey, AShift);
        // For a command that returned false, khYes still gives true, while khResult and khNo give
        // false. For one that returned true, only khNo gives false.
        return R.Handled == khYes || (R.Handled == khResult && bResult);
    }
    // Callers can't tell this case from a command that ran and left the key unhandled; both come
    // back as false.
    return false;
}

// Swallows a key on purpose. Its rows use the default khYes, so the key counts as taken and goes
// no further, whereas a row with a null command leaves the key unhandled.
bool Nothing(TFormNbx4Main &, int32_t, uint8_t) { return true; }

// '7' gives 7. The result is a digit only for the keys '0' to '9', which the kDigits and
// kDigits0To6 rows ensure before their commands call this.
int32_t Digit(int32_t AKey) { return AKey - '0'; }

// ---- Kinds of the highlight ----

bool IsNote(const TNbx4SimpleBuffer &B) { return B.Highlight_IsNote(); }
bool IsBarline(const TNbx4SimpleBuffer &B) { return B.Highlight_IsBarline(); }
bool IsNoteOrBarline(const TNbx4SimpleBuffer &B) { return B.Highlight_IsNote() || B.Highlight_IsBarline(); }
bool IsText(const TNbx4SimpleBuffer &B) { return B.Highlight_IsText(); }
bool IsAccompMarker(const TNbx4SimpleBuffer &B) { return B.Highlight_IsAccompMarker(); }
bool IsReturn(const TNbx4SimpleBuffer &B) { return B.Highlight_IsReturn(); }
bool IsArc(const TNbx4SimpleBuffer &B) { return B.Highlight_IsArc(); }
bool IsAttachArc(const TNbx4SimpleBuffer &B) { return B.Highlight_IsAttachArc(); }
bool IsLyric(const TNbx4SimpleBuffer &B) { return B.Highlight_IsLyric(); }
bool IsAttachExtend(const TNbx4SimpleBuffer &B) { return B.Highlight_IsAttachExtend(); }
bool IsAttachBrace(const TNbx4SimpleBuffer &B) { return B.Highlight_IsAttachBrace(); }
bool IsAttachBranch(const TNbx4SimpleBuffer &B) { return B.Highlight_IsAttachBranch(); }
bool IsBarNumber(const TNbx4SimpleBuffer &B) { return B.Highlight_Is_AttachText_BarNumber(); }
bool IsPureNote(const TNbx4SimpleBuffer &B) { return B.Highlight_Is_AttachText_PureNote(); }
bool IsChordSingleNote(const TNbx4SimpleBuffer &B) { return B.Highlight_Is_AttachText_Chord_SingleNote(); }
bool IsChordName(const TNbx4SimpleBuffer &B) { return B.Highlight_Is_AttachText_ChordName(); }
bool IsNoteWithCircle(const TNbx4SimpleBuffer &B) { return B.Highlight_Is_AttachText_NoteWithCircle(); }
bool IsPartName(const TNbx4SimpleBuffer &B) { return B.Highlight_Is_AttachText_PartName(); }
// Its Page Up and Page Down rows stand last among the attached texts, so a text that also passes
// one of the narrower tests is handled by that test's row and doesn't reach this one.
bool IsNormalText(const TNbx4SimpleBuffer &B) { return B.Highlight_Is_AttachText_NormalText(); }

// ---- Extend mode ----

// Keys of every highlight (and of none).
const TrecModeKeyRow ExtendKeys_Common[] = {
    {Nbx4VK::Delete, cNone, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_Delete_ExtendMode(); },
        khResult},
    {Nbx4VK::Tab, cNone, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ToggleHighlight_ExtendMode(false); }},
    {F(4), cCtrl | cShift, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(); }},
};

// Serves the four Ctrl+Shift+arrow rows and works out axis and direction from the key alone. It
// expects an arrow key: any other would be read as a horizontal step that doesn't decrease.
bool MoveAttachmentsOfBasic(TFormNbx4Main &M, int32_t AKey, uint8_t)
{
    const bool bVert = AKey == Nbx4VK::Up || AKey == Nbx4VK::Down;
    // Left and Up are the decreasing directions. Together with bVert, Up gives (true, true), Down
    // (true, false), Left (false, true) and Right (false, false).
    const bool bDecrease = AKey == Nbx4VK::Left || AKey == Nbx4VK::Up;
    return M.Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(bVert, bDecrease, true);
}

// Five rows share this function, and it tells them apart again by key and modifiers to choose the
// dialog's page. A new shortcut needs both a row and a test here, or it opens page 0.
bool AddAttachText_Simple(TFormNbx4Main &M, int32_t AKey, uint8_t AShift)
{
    int32_t APage = 0; // Ctrl+T and Shift+F5: the common phrases
    // The three tests exclude one another, as each names a different letter. Ctrl+F fails this
    // one, becomes 5 at the next and stays 5; Shift+F5 fails all three because its modifier set
    // isn't cCtrl.
    if (AShift == cCtrl && AKey == 'W') APage = 3;
    if (AShift == cCtrl && AKey == 'F') APage = 5;
    if (AShift == cCtrl && AKey == 'D') APage = 6;
    return M.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(APage);
}

bool AddAttachArc(TFormNbx4Main &M, int32_t, uint8_t AShift)
{
    // Alt gives the left style, Shift+Alt the right one, and any other set falls through to the
    // full style. Of the F4 rows that use this function, the one that ends there is Ctrl+Alt+F4.
    const TNbx4LineSymbolContinueStyle AStyle
        = AShift == cAlt ? lscsLeft : AShift == (cShift | cAlt) ? lscsRight : lscsFull;
    return M.Operation_AddAttachArc_Highlight(AStyle, false);
}

// Follows the same modifier scheme as AddAttachArc, for the F6 rows. Shift+F6 and Ctrl+Alt+F6 both
// end in the full style, so the two shortcuts do the same.
bool AddAttachFangZi(TFormNbx4Main &M, int32_t, uint8_t AShift)
{
    const TNbx4LineSymbolContinueStyle AStyle
        = AShift == cAlt ? lscsLeft : AShift == (cShift | cAlt) ? lscsRight : lscsFull;
    return M.Operation_AddAttachFangZi_Highlight(afztFangZi, AStyle);
}

// With no highlight or a highlighted basic symbol.
const TrecModeKeyRow ExtendKeys_Basic[] = {
    {Nbx4VK::Left, cNone, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_MoveHighlight_BasicSymbol(true); }},
    {Nbx4VK::Right, cNone, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_MoveHighlight_BasicSymbol(false); }},
    {Nbx4VK::Left, cCtrl | cShift, nullptr, MoveAttachmentsOfBasic},
    {Nbx4VK::Right, cCtrl | cShift, nullptr, MoveAttachmentsOfBasic},
    {Nbx4VK::Up, cCtrl | cShift, nullptr, MoveAttachmentsOfBasic},
    {Nbx4VK::Down, cCtrl | cShift, nullptr, MoveAttachmentsOfBasic},
    {Nbx4VK::Delete, cCtrl | cShift, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight(); }},
    {'C', cCtrl | cShift, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy(); }},
    {'X', cCtrl | cShift, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut(); }},
    {'V', cCtrl | cShift, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste(); }},
    {'T', cCtrl, nullptr, AddAttachText_Simple},
    {'W', cCtrl, nullptr, AddAttachText_Simple},
    {'F', cCtrl, nullptr, AddAttachText_Simple},
    {'D', cCtrl, nullptr, AddAttachText_Simple},
    {F(5), cShift, nullptr, AddAttachText_Simple},
    {F(5), cNone, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddAttachText_CaretOrHighlight_WithDialog(); }},
    {'Q', cCtrl, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8); }},
    {F(7), cNone, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddAttachExtend_CaretOrHighlight_WithDialog(); }, khNo},
    {'E', cCtrl, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddAttachBrace_CaretOrHighlight_WithDialog(); }},
    {'H', cCtrl, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ToggleHideLevel_Highlight(); }},
    {'J', cCtrl, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddTempoChange_CaretOrHighlight_WithDialog(); }},
    {'K', cCtrl, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddKeyChange_CaretOrHighlight_WithDialog(); }},
    {'L', cCtrl, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog(); }},
    {'M', cCtrl, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_HideAndAddExtendSymbol_Highlight_WithDialog(); }},
    {'Y', cCtrl, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_HideAndConvertToAttachBranch_Highlight(); }},
    {F(4), cNone, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddOrRemoveArc_Forward(false, false); }},
    {F(4), cAlt, nullptr, AddAttachArc},
    {F(4), cShift | cAlt, nullptr, AddAttachArc},
    {F(4), cCtrl | cAlt, nullptr, AddAttachArc},
    {F(6), cAlt, nullptr, AddAttachFangZi},
    {F(6), cShift | cAlt, nullptr, AddAttachFangZi},
    {F(6), cShift, nullptr, AddAttachFangZi},
    {F(6), cCtrl | cAlt, nullptr, AddAttachFangZi},
};

// By the kind of the highlighted basic symbol, when the rows above did not take the key.
const TrecModeKeyRow ExtendKeys_BasicKind[] = {
    {Nbx4VK::Return, cNone, IsText, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.EditHighlight_Text(); }, khResult},
    {Nbx4VK::Return, cNone, IsNote, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.EditHighlight_Note(); }, khResult},
    {F(8), cNone, IsNote,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddLyricVerse_CaretOrHighlight_WithDialog(); }},
    {'H', cCtrl | cAlt, IsNote,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddGuZhengSymbol_Highlight_WithDialog(); }},
    {'G', cCtrl, IsNote,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog(); }},
    {'B', cCtrl, IsNote, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddHorzWaveline_Highlight(); }},
    {'I', cCtrl, IsNoteOrBarline, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddVertLine_Highlight(); }},
    {'P', cCtrl, IsNote, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddVertWaveline_Highlight(); }},
    {Nbx4VK::Return, cNone, IsBarline, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.EditHighlight_Barline(); }},
    {Nbx4VK::Backslash, cNone, IsBarline, Nothing},
    {Nbx4VK::Return, cNone, IsAccompMarker, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.EditHighlight_AccompMarker(); },
        khResult},
    {Nbx4VK::Return, cNone, IsReturn, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.EditHighlight_Return(); }, khResult},
};

// Enter on a highlighted attached symbol opens the dialog of its kind.
struct TrecEnterRow
{
    // Compared with the type that the buffer reports for the highlighted attachment. Each kind has
    // one row; a second for the same kind would never be reached.
    TNbx4SymbolType Kind;
    // A pointer to a member function without arguments, called on the form as (this->*R.Edit)().
    // An editor that needs arguments can't be listed here directly.
    bool (TFormNbx4Main::*Edit)();
};
// Searched by KeyDown_ExtendMode_Highlight for Enter without modifiers, before the rows of
// ExtendKeys_AttachKind get their turn. The bool that the editors return isn't used there, so
// Enter is taken whether or not the editor reports success.
const TrecEnterRow ExtendEnterKeys[] = {
    {sbstArc, &TFormNbx4Main::EditHighlight_Arc},
    {sbstLyric, &TFormNbx4Main::EditHighlight_LyricVerse},
    {sbstArticulation, &TFormNbx4Main::EditHighlight_Articulation},
    {sbstFangZi, &TFormNbx4Main::EditHighlight_FangZi},
    {sbstAttachText, &TFormNbx4Main::EditHighlight_AttachText},
    {sbstAttachFangZi, &TFormNbx4Main::EditHighlight_AttachFangZi},
    {sbstAttachArc, &TFormNbx4Main::EditHighlight_AttachArc},
    {sbstAttachDynamic, &TFormNbx4Main::EditHighlight_AttachDynamic},
    {sbstAttachOften, &TFormNbx4Main::EditHighlight_AttachOften},
    {sbstAttachExtend, &TFormNbx4Main::EditHighlight_AttachExtend},
    {sbstAttachBranch, &TFormNbx4Main::EditHighlight_AttachBranch},
    {sbstAttachBrace, &TFormNbx4Main::EditHighlight_AttachBrace},
};

// The direction comes from the key, and from Shift only in the case of Space. Ctrl+Right meets
// none of the three conditions, so it moves the lyrics to the right just as plain Space does.
bool MoveLyrics(TFormNbx4Main &M, int32_t AKey, uint8_t AShift)
{
    // Space to the right; Shift+Space, Backspace and Ctrl+Left to the left.
    const bool bToLeft = AKey == Nbx4VK::Back || AKey == Nbx4VK::Left || (AKey == Nbx4VK::Space && AShift == cShift);
    return M.Operation_MoveLyrics(-1, bToLeft);
}

// Translates six keys into a direction. Its rows use khResult, so when no lyric could be selected
// and the operation returns false, the key stays unhandled.
bool SelectLyric(TFormNbx4Main &M, int32_t AKey, uint8_t)
{
    // This start value never reaches the operation, since every path through the switch, the
    // default included, assigns a direction.
    TNbx4MoveDirection ADirection = mdNone;
    switch (AKey) {
    case Nbx4VK::Left: ADirection = mdLeft; break;
    case Nbx4VK::Right: ADirection = mdRight; break;
    case Nbx4VK::Up: ADirection = mdUp; break;
    case Nbx4VK::Down: ADirection = mdDown; break;
    case Nbx4VK::Home: ADirection = mdLineStart; break;
    // Stands for End, the only key without a case of its own whose row uses this function. A row
    // added for another key would also jump to the line's end unless it gets a case here.
    default: ADirection = mdLineEnd; break;
    }
    return M.Operation_SelectLyricForEdit(ADirection);
}

bool MoveVerseVert(TFormNbx4Main &M, int32_t AKey, uint8_t AShift)
{
    // Adding Shift makes the step finer here: Ctrl+Up moves the verse by -0.5 and Ctrl+Shift+Up by
    // -0.1. That is the reverse of the arrow tables below, where Shift picks the large step.
    const float AStep = AShift == cCtrl ? 0.5f : 0.1f;
    // Up is the negative direction. Down, the only other key in this function's rows, passes the
    // step with its sign unchanged.
    return M.Operation_AdjustHighlightedLyricVerseVertLocation(AKey == Nbx4VK::Up ? -AStep : AStep, false);
}

// By the kind of the highlighted attached symbol; runs also after an arrow key stepped an attachment.
const TrecModeKeyRow ExtendKeys_AttachKind[] = {
    {Nbx4VK::Up, cAnyShift, IsArc, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AdjustArcVertOffsetCoef_Highlight(-0.1f); }},
    {Nbx4VK::Down, cAnyShift, IsArc, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AdjustArcVertOffsetCoef_Highlight(0.1f); }},
    {kDigits, cNone, IsArc, // the melody arc's tuplet number
        [](TFormNbx4Main &M, int32_t AKey, uint8_t) { return M.Operation_SetArcTuplet_Highlight(Digit(AKey)); }},
    {kDigits, cNone, IsAttachArc,
        [](TFormNbx4Main &M, int32_t AKey, uint8_t) { return M.Operation_SetAttachArcTuplet_Highlight(Digit(AKey)); }},
    {Nbx4VK::Space, cNone, IsLyric, MoveLyrics},
    {Nbx4VK::Space, cShift, IsLyric, MoveLyrics},
    {Nbx4VK::Back, cNone, IsLyric, MoveLyrics},
    {Nbx4VK::Left, cNone, IsLyric, SelectLyric, khResult},
    {Nbx4VK::Right, cNone, IsLyric, SelectLyric, khResult},
    {Nbx4VK::Up, cNone, IsLyric, SelectLyric, khResult},
    {Nbx4VK::Down, cNone, IsLyric, SelectLyric, khResult},
    {Nbx4VK::Home, cNone, IsLyric, SelectLyric, khResult},
    {Nbx4VK::End, cNone, IsLyric, SelectLyric, khResult},
    {Nbx4VK::Left, cShift, IsLyric, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_MergeLyric_Highlight(); }},
    {Nbx4VK::Right, cShift, IsLyric, Nothing},
    {Nbx4VK::Left, cAlt, IsLyric, Nothing},
    {Nbx4VK::Right, cAlt, IsLyric, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_BreakHighlightLyricVerse(false); }},
    {Nbx4VK::Left, cCtrl, IsLyric, MoveLyrics},
    {Nbx4VK::Right, cCtrl, IsLyric, MoveLyrics},
    {Nbx4VK::Up, cCtrl, IsLyric, MoveVerseVert},
    {Nbx4VK::Down, cCtrl, IsLyric, MoveVerseVert},
    {Nbx4VK::Up, cCtrl | cShift, IsLyric, MoveVerseVert},
    {Nbx4VK::Down, cCtrl | cShift, IsLyric, MoveVerseVert},
    {F(4), cNone, IsLyric, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ReformatLyricsVerseFromPos_Highlight(); }},
    {F(4), cShift, IsLyric, Nothing},
    {F(4), cCtrl | cShift, IsLyric, Nothing},
    {F(8), cNone, IsLyric, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.EditHighlight_LyricVerse(); }},
    {F(8), cShift, IsLyric, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.EditHighlight_Lyric(); }},
    {kDigits0To6, cNone, IsLyric,
        [](TFormNbx4Main &M, int32_t AKey, uint8_t) { return M.Operation_Lyric_AddBiaoDian_Highlight(Digit(AKey)); }},
    {'Q', cNone, IsLyric, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_Lyric_AddPrefix_Highlight(); }},
    {'E', cCtrl, IsLyric,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddAttachBrace_HuaKuoHao_Highlight(false); }, khNo},
    {'E', cCtrl | cShift, IsLyric,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddAttachBrace_HuaKuoHao_Highlight(true); }, khNo},
    {Nbx4VK::Prior, cNone, IsAttachExtend,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_EditAttachExtend_ChangeFirstChar(true, false); }},
    {Nbx4VK::Next, cNone, IsAttachExtend,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_EditAttachExtend_ChangeFirstChar(false, false); }},
    // The attached texts' sub-kinds, tried in this order.
    {Nbx4VK::Prior, cNone, IsBarNumber,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ChangeAttachText_BarNumber_Highlight(true); }},
    {Nbx4VK::Next, cNone, IsBarNumber,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ChangeAttachText_BarNumber_Highlight(false); }},
    {Nbx4VK::Prior, cNone, IsPureNote,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ChangeAttachText_PureNote_Highlight(true); }},
    {Nbx4VK::Next, cNone, IsPureNote,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ChangeAttachText_PureNote_Highlight(false); }},
    {Nbx4VK::Prior, cNone, IsChordSingleNote,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ChangeAttachText_Chord_SingleNote_Highlight(true); }},
    {Nbx4VK::Next, cNone, IsChordSingleNote,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ChangeAttachText_Chord_SingleNote_Highlight(false); }},
    {Nbx4VK::Prior, cNone, IsChordName,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ChangeAttachText_ChordName_Highlight(true); }},
    {Nbx4VK::Next, cNone, IsChordName,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ChangeAttachText_ChordName_Highlight(false); }},
    {Nbx4VK::Prior, cNone, IsNoteWithCircle,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ChangeAttachText_NoteWithCircle_Highlight(true); }},
    {Nbx4VK::Next, cNone, IsNoteWithCircle,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ChangeAttachText_NoteWithCircle_Highlight(false); }},
    // The part name stepped through the options' names.
    {Nbx4VK::Prior, cNone, IsPartName, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_TogglePartName_Highlight(true); }},
    {Nbx4VK::Next, cNone, IsPartName, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_TogglePartName_Highlight(false); }},
    {Nbx4VK::Prior, cNone, IsNormalText,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ChangeAttachText_NormalText_ChangeFirstChar(true); }},
    {Nbx4VK::Next, cNone, IsNormalText,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ChangeAttachText_NormalText_ChangeFirstChar(false); }},
    // The brace letters: update, solid lines, repeat dots, their removal, extra lines, vertical line.
    {'A', cNone, IsAttachBrace, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_System_UpdateBrace_Highlight(); }},
    {'B', cNone, IsAttachBrace, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operaiton_AddSolidlineToBarline_FromBrace_Highlight(); }},
    {'C', cNone, IsAttachBrace, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_System_AddRepeatDotsToBrace_Highlight(); }},
    {'D', cNone, IsAttachBrace, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_System_RemoveSolidLinesAndRepeatDots_Highlight(); }},
    {'E', cNone, IsAttachBrace, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_System_AddExtraLineToBrace_Highlight(1); }},
    {'F', cNone, IsAttachBrace, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_System_AddExtraLineToBrace_Highlight(2); }},
    {'G', cNone, IsAttachBrace, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_System_AddExtraLineToBrace_Highlight(0); }},
    {'I', cNone, IsAttachBrace, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddVertLineToBrace_Highlight(); }},
    {Nbx4VK::Return, cNone, IsAttachBranch, Nothing},
    {Nbx4VK::Return, cShift, IsAttachBranch, Nothing},
    {'Q', cCtrl, IsAttachBranch,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_CopyAttachBranchToInternalClipboard_Highlight(); }},
    {'Y', cCtrl, IsAttachBranch,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight(); }},
};

// ---- Page mode ----

const TrecModeKeyRow PageKeys[] = {
    {Nbx4VK::Tab, cNone, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ToggleHighlight_PageMode(false); }},
    {F(5), cNone, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddMemo_WithDialog(); }},
    // Taken by the title block's editor before it gets here.
    {F(11), cNone, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AddTitleBlockAsPageSymbol(); }},
};

// With a highlighted page symbol.
const TrecModeKeyRow PageKeys_Highlight[] = {
    {Nbx4VK::Delete, cNone, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_Delete_PageMode(); }},
    {Nbx4VK::Return, cNone, [](const TNbx4SimpleBuffer &B) { return B.Highlight_IsMemo(); },
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.EditHighlight_Memo(); }, khResult},
    {Nbx4VK::Return, cNone, [](const TNbx4SimpleBuffer &B) { return B.Highlight_IsTitleBlock(); },
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.EditHighlight_TitleBlockAsPageSymbol(); }, khResult},
};

// ---- Layout mode ----

bool AdjustAWCoef(TFormNbx4Main &M, int32_t AKey, uint8_t AShift)
{
    // Space and Alt+Right widen, Shift+Space and Alt+Left narrow the caret's symbol; F5 and Shift+F5 the barline's.
    const bool bBarline = AKey == F(5);
    // Left narrows without a look at the modifiers, as its only row here is Alt+Left; Space and F5
    // narrow only with Shift. So Shift+F5 gives bBarline and bDecrease both true, while Alt+Right
    // gives both false.
    const bool bDecrease = AKey == Nbx4VK::Left || ((AKey == Nbx4VK::Space || bBarline) && AShift == cShift);
    // The keep-width mode is asked for on each key press and not stored, so a change of the mode
    // counts from the next step on.
    return M.Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(M.IsKeepWidthMode(), bBarline, bDecrease, false);
}

// Reached only with nothing highlighted and after KeyDown_LayoutMode_Caret has declined the key. A
// key and modifier set that CaretKeyDirection maps to a direction never gets here, so the Alt+Left
// and Alt+Right rows depend on it returning mdNone for them. No row tests a kind, so key and
// modifiers alone decide.
const TrecModeKeyRow LayoutKeys[] = {
    {Nbx4VK::Delete, cNone, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_Delete_LayoutMode(false); }},
    {Nbx4VK::Back, cNone, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce(); }},
    {Nbx4VK::Back, cShift, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(false); }},
    {Nbx4VK::Return, cNone, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_InsertSymbol_Return(); }},
    {Nbx4VK::Return, cShift, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(false); }},
    {Nbx4VK::Return, cCtrl, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_InsertPageBreak(false); }},
    {Nbx4VK::Return, cAlt, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_EditCurrParagraphAttribute(false); }},
    {Nbx4VK::Space, cNone, nullptr, AdjustAWCoef},
    {Nbx4VK::Space, cShift, nullptr, AdjustAWCoef},
    {Nbx4VK::Left, cAlt, nullptr, AdjustAWCoef},
    {Nbx4VK::Right, cAlt, nullptr, AdjustAWCoef},
    {F(5), cNone, nullptr, AdjustAWCoef},
    {F(5), cShift, nullptr, AdjustAWCoef},
    {'Y', cCtrl, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_DeleteReturnOfCaretLine(); }, khNo},
    {F(2), cNone, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(true); }},
    {F(2), cShift, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(true); }},
    {F(2), cAlt, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_MakeIntoPagraphToSingleLine_SelectedLines(); }},
    // Unlock the selected lines' spacing and remove their indent; the selected lines' spacing; the selection's.
    {F(3), cNone, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_UnlockAWCoefAndRemoveIndent_SelectedLines(); }},
    {F(3), cShift, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_UnlockAWCoef_SelectedLines(false); }},
    {F(3), cAlt, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_UnlockAWCoef_Selection(false); }},
    {F(4), cNone, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_JustifySelectedLines_AdjustAllSymbol(true, false); }},
    {F(4), cAlt, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_JustifyCaretLine_AdjustSelectedMeasures(true, false); }},
    {F(4), cShift, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_JustifyCaretLine_AdjustLastSymbol(false); }, khNo},
    {F(6), cNone, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AdjustLineWidth_Delta_SelectedLines(false, true, false); }},
    {F(6), cShift, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_AdjustLineWidth_Delta_SelectedLines(true, true, false); }},
    // The multi-part button's drop-down menu.
    {F(7), cNone, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.PopupDropdownMenu_Brace(); }},
    // Indent, brace, align lines; back to a single part; indent, brace and part names, align lines.
    {F(7), cAlt, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.DropdownMenu_BraceClick(TFormNbx4Main::bmiIndentThenBraceThenAlignLines, Qt::NoModifier); }},
    {F(7), cShift | cAlt, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.DropdownMenu_BraceClick(TFormNbx4Main::bmiRestoreToSinglePart, Qt::NoModifier); }},
    {F(7), cCtrl | cAlt, nullptr, [](TFormNbx4Main &M, int32_t, uint8_t) { return M.DropdownMenu_BraceClick(TFormNbx4Main::bmiIndentThenBraceAndPartNameThenAlignLines, Qt::NoModifier); }},
    {F(8), cNone, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) { return M.Operation_ScatterBarlines_KeepWidth_SelectedLines(); }, khNo},
    {F(8), cAlt, nullptr,
        [](TFormNbx4Main &M, int32_t, uint8_t) {
            // The button pointer may be null, and then nothing is toggled but the key is still
            // taken. Going through Qt's toggle() flips the checked state and emits toggled(), so
            // whatever is connected to that signal runs as well.
            if (M.tbtnModeLayout_Buttons2_KeepWidth) M.tbtnModeLayout_Buttons2_KeepWidth->toggle();
            return true;
        }},
    // [ and ] with their modifiers are the standard mode's rows (font sizes, quick spacing, paragraph
    // gap): the one table serves both modes.
    {Nbx4VK::BracketLeft, cAnyShift, nullptr,
        [](TFormNbx4Main &M, int32_t AKey, uint8_t AShift) { return M.KeyDown_StandardMode(AKey, AShift); }, khResult},
    {Nbx4VK::BracketRight, cAnyShift, nullptr,
        [](TFormNbx4Main &M, int32_t AKey, uint8_t AShift) { return M.KeyDown_StandardMode(AKey, AShift); }, khResult},
};

// ---- Arrow tables ----

// One row per modifier set, the actions of Left, Right, Up and Down.
struct TrecArrowRow
{
    // Compared for equality only. cAnyShift has no special meaning in these tables, unlike in the
    // key rows.
    uint8_t Shift;
    // Indexed by the column that ArrowKeyToInlineChangeAction works out. All four entries should
    // be written out, with aticaNone for an arrow that does nothing: a shorter list compiles, and
    // the rest is filled with the enum's zero value.
    std::array<TNbx4InlineChangeAction, 4> Actions;
};

// For line symbols Ctrl changes the length, and InlineChange_Highlight sends those actions to the
// line resize. Mind the vertical arrows: Ctrl+Up narrows, while Alt+Up enlarges the overall size.
// A set with no row, such as Ctrl+Alt, gives no step.
const TrecArrowRow ArrowKeys_ExtendLine[] = {
    {cNone, {aticaMoveLeft_Small, aticaMoveRight_Small, aticaMoveUp_Small, aticaMoveDown_Small}},
    {cShift, {aticaMoveLeft_Large, aticaMoveRight_Large, aticaMoveUp_Large, aticaMoveDown_Large}},
    {cCtrl,
        {aticaLength_Horz_Narrow_Small, aticaLength_Horz_Enlarge_Small, aticaLength_Vert_Narrow_Small,
            aticaLength_Vert_Enlarge_Small}},
    {cCtrl | cShift,
        {aticaLength_Horz_Narrow_Large, aticaLength_Horz_Enlarge_Large, aticaLength_Vert_Narrow_Large,
            aticaLength_Vert_Enlarge_Large}},
    {cAlt,
        {aticaRotate_CounterClockwise_Small, aticaRotate_Clockwise_Small, aticaSizeXY_Enlarge_Small,
            aticaSizeXY_Narrow_Small}},
    {cShift | cAlt,
        {aticaRotate_CounterClockwise_Large, aticaRotate_Clockwise_Large, aticaSizeXY_Enlarge_Large,
            aticaSizeXY_Narrow_Large}},
};

// Differs from the line table only in the two Ctrl rows, which change the X or Y size in place of
// the length. A change to the move, rotate or overall size rows usually has to be made in both
// tables.
const TrecArrowRow ArrowKeys_ExtendOther[] = {
    {cNone, {aticaMoveLeft_Small, aticaMoveRight_Small, aticaMoveUp_Small, aticaMoveDown_Small}},
    {cShift, {aticaMoveLeft_Large, aticaMoveRight_Large, aticaMoveUp_Large, aticaMoveDown_Large}},
    {cCtrl, {aticaSizeX_Narrow_Small, aticaSizeX_Enlarge_Small, aticaSizeY_Narrow_Small, aticaSizeY_Enlarge_Small}},
    {cCtrl | cShift, {aticaSizeX_Narrow_Large, aticaSizeX_Enlarge_Large, aticaSizeY_Narrow_Large, aticaSizeY_Enlarge_Large}},
    {cAlt,
        {aticaRotate_CounterClockwise_Small, aticaRotate_Clockwise_Small, aticaSizeXY_Enlarge_Small,
            aticaSizeXY_Narrow_Small}},
    {cShift | cAlt,
        {aticaRotate_CounterClockwise_Large, aticaRotate_Clockwise_Large, aticaSizeXY_Enlarge_Large,
            aticaSizeXY_Narrow_Large}},
};

// Here Alt+Left mirrors and Alt+Right turns by the large step, where the extend tables rotate both
// ways. Shift+Alt has explicit aticaNone entries for Left and Right, so its row matches and yet
// does nothing for those two keys. Page mode reads this table too, but acts only on the first two
// rows.
const TrecArrowRow ArrowKeys_Layout[] = {
    {cNone, {aticaMoveLeft_Small, aticaMoveRight_Small, aticaMoveUp_Small, aticaMoveDown_Small}},
    {cShift, {aticaMoveLeft_Large, aticaMoveRight_Large, aticaMoveUp_Large, aticaMoveDown_Large}},
    {cAlt, {aticaMirror, aticaRotate_Clockwise_Large, aticaSizeXY_Enlarge_Small, aticaSizeXY_Narrow_Small}},
    {cShift | cAlt, {aticaNone, aticaNone, aticaSizeXY_Enlarge_Large, aticaSizeXY_Narrow_Large}},
    {cCtrl, {aticaSizeX_Narrow_Small, aticaSizeX_Enlarge_Small, aticaSizeY_Narrow_Small, aticaSizeY_Enlarge_Small}},
    {cCtrl | cShift, {aticaSizeX_Narrow_Large, aticaSizeX_Enlarge_Large, aticaSizeY_Narrow_Large, aticaSizeY_Enlarge_Large}},
};

// A range test that relies on the order of the enum: the length actions must lie together, with
// aticaLength_Horz_Narrow_Large first and aticaLength_Vert_Enlarge_Small last. A different action
// placed between them would be sent to the line resize, and a length action placed outside them
// would miss it.
bool IsLengthAction(TNbx4InlineChangeAction AAction)
{
    return AAction >= aticaLength_Horz_Narrow_Large && AAction <= aticaLength_Vert_Enlarge_Small;
}

} // namespace

// ---- Arrow steps of a highlighted attachment ----------------------------------------------------------

TNbx4InlineChangeAction TFormNbx4Main::ArrowKeyToInlineChangeAction(TNbx4ArrowKeyTable ATable, int32_t AKey, uint8_t AShift)
{
    // Must come before the switch, whose default stands for Down. Without this test a key such as
    // Enter would be read as column 3 and give a Down step.
    if (!Nbx4VK::IsArrow(AKey)) return aticaNone;
    // The key codes run Left, Up, Right, Down; the tables' columns Left, Right, Up, Down.
    int32_t AColumn = 0;
    switch (AKey) {
    case Nbx4VK::Left: AColumn = 0; break;
    case Nbx4VK::Right: AColumn = 1; break;
    case Nbx4VK::Up: AColumn = 2; break;
    // Only Down is left at this point, because the arrow test above has turned away every other
    // key.
    default: AColumn = 3; break;
    }
    // The layout table is the fallback for any value other than the two extend ones, so a new
    // table kind uses it until it gets a line here. The span only refers to the constant arrays,
    // and nothing is copied.
    std::span<const TrecArrowRow> ARows = ArrowKeys_Layout;
    if (ATable == aktExtend_Line) ARows = ArrowKeys_ExtendLine;
    if (ATable == aktExtend_Other) ARows = ArrowKeys_ExtendOther;
    // The modifier set has to match exactly. Ctrl+Shift+Up with aktExtend_Other takes column 2 of
    // the Ctrl+Shift row and gives aticaSizeY_Narrow_Large.
    for (const TrecArrowRow &R : ARows)
        if (R.Shift == AShift) return R.Actions[AColumn];
    // Reached when no row has this modifier set, Ctrl+Alt for instance. Callers treat aticaNone as
    // "no step" and don't pass it on to an operation.
    return aticaNone;
}

// Routes one inline step to the operation that can carry it out, first by the action (length
// changes) and then by the type of the highlighted attachment. The result says whether that
// operation succeeded; extend mode uses it to decide if the key was taken, while layout mode
// ignores it.
bool TFormNbx4Main::InlineChange_Highlight(TNbx4InlineChangeAction AAction)
{
    // When InlineChangeSeam is set it replaces the whole dispatch, even the buffer and highlight
    // checks below, and its answer is returned unchanged.
    if (InlineChangeSeam) return InlineChangeSeam(AAction);
    // Has to stand before the switch on the type. A length action applies to line symbols of
    // whatever attached type, and further down it would land in the inline editor of that type.
    if (IsLengthAction(AAction)) return Operation_ResizeLineSymbol_Highlight(AAction);
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // The attachment index read in the next statement has a meaning only while an attachment is
    // highlighted, so both conditions are checked before it is used.
    if (!B || !B->Highlight_IsAttachments()) return false;
    switch (B->Attach_GetSymbolType(B->Highlight_GetAttachIndex())) {
    case sbstAttachText: return Operation_InlineEditAttachText(AAction);
    case sbstAttachFangZi: return Operation_InlineEditAttachFangZi(AAction);
    case sbstAttachArc: return Operation_InlineEditAttachArc(AAction);
    case sbstAttachDynamic: return Operation_InlineEditAttachDynamic(AAction);
    case sbstAttachOften: return Operation_InlineEditAttachOften(AAction);
    case sbstAttachExtend: return Operation_InlineEditAttachExtend(AAction);
    case sbstAttachBranch: return Operation_InlineEditAttachBranch(AAction);
    case sbstAttachBrace: return Operation_InlineEditAttachBrace(AAction);
    // An attachment type without an inline editor reports false, so in extend mode the arrow key
    // isn't marked as handled by the step.
    default: return false;
    }
}

// ---- Extend mode ----------------------------------------------------------------------------------------

bool TFormNbx4Main::KeyDown_ExtendMode(int32_t AKey, uint8_t AShift)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // RunKeyTable takes the buffer by reference, so a missing one must be caught before the first
    // table is run.
    if (!B) return false;
    // Delete counts only when something was deleted; else the key goes on to the other handlers.
    if (RunKeyTable(ExtendKeys_Common, *this, *B, AKey, AShift)) return true;
    // Declines at once when something other than a basic symbol is highlighted. It can also return
    // false after running a command, as with the khNo row for F7, and then the highlight handler
    // below still gets the key.
    if (KeyDown_ExtendMode_Basic(AKey, AShift)) return true;
    // Fetches the buffer itself, so it works on the state that the earlier tables left behind and
    // not on the pointer held here.
    return KeyDown_ExtendMode_Highlight(AKey, AShift);
}

bool TFormNbx4Main::KeyDown_ExtendMode_Basic(int32_t AKey, uint8_t AShift)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // Lets through two states only, no highlight or a basic symbol. With an attachment highlighted
    // these rows must stay out, because keys such as Left, F4 and Ctrl+E have other meanings in
    // ExtendKeys_AttachKind.
    if (!B || !(B->Highlight_IsEmpty() || B->Highlight_IsBasic())) return false;
    if (RunKeyTable(ExtendKeys_Basic, *this, *B, AKey, AShift)) return true;
    // The first table may have run a command and still returned false, as F7 does, and that
    // command may have changed the score. The old pointer is therefore dropped and the kinds below
    // are tested on the current buffer.
    B = GetSimpleBuffer();
    return B && RunKeyTable(ExtendKeys_BasicKind, *this, *B, AKey, AShift);
}

bool TFormNbx4Main::KeyDown_ExtendMode_Highlight(int32_t AKey, uint8_t AShift)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // A highlighted basic symbol passes this test too. It skips the attachment block below and
    // goes straight to the kind rows, where each row's own test decides whether it applies.
    if (!B || B->Highlight_IsEmpty()) return false;
    // Remembers that an arrow step succeeded, so the key still counts as taken when no kind row
    // matches afterwards.
    bool bHandled = false;
    // Enter needs only this test, while the arrow steps also ask for Highlight_IsAttachments. A
    // highlighted symbol that passes just the first gets its Enter dialog but no inline step.
    if (B->Highlight_IsAttach()) {
        const int32_t AAttach = B->Highlight_GetAttachIndex();
        // Enter opens the dialog of the attached symbol's kind; any other kind takes it doing nothing.
        if (AKey == Nbx4VK::Return && AShift == cNone) {
            // Read before any dialog opens, since AAttach is an index into the present buffer and
            // may no longer fit once an editor has changed the score.
            const TNbx4SymbolType AKind = B->Attach_GetSymbolType(AAttach);
            for (const TrecEnterRow &R : ExtendEnterKeys)
                if (R.Kind == AKind) {
                    (this->*R.Edit)();
                    // Nothing may read B after the editor has run, as the buffer could be a
                    // different one by then. Leaving the loop leads straight to the return.
                    break;
                }
            return true;
        }
        if (Nbx4VK::IsArrow(AKey) && B->Highlight_IsAttachments()) {
            bool bVert = false;
            // bVert is only there to receive the call's second result and isn't used afterwards.
            // bLine picks the table: Ctrl+Right gives aticaLength_Horz_Enlarge_Small for a line
            // symbol and aticaSizeX_Enlarge_Small for any other.
            const bool bLine = B->Attachments_IsLineSymbol(B->Attach_GetSymbol(AAttach), bVert);
            const TNbx4InlineChangeAction AAction
                = ArrowKeyToInlineChangeAction(bLine ? aktExtend_Line : aktExtend_Other, AKey, AShift);
            // With a modifier set that has no row, bHandled stays false and the key is left to the
            // kind rows.
            if (AAction != aticaNone) bHandled = InlineChange_Highlight(AAction);
            // The step may have rebuilt the score: the kind rows below read the new buffer.
            B = GetSimpleBuffer();
            // The table call below dereferences the buffer, so without one the function ends here
            // and reports just the outcome of the step.
            if (!B) return bHandled;
        }
    }
    // The table stands on the left of || on purpose. With bHandled first, a successful arrow step
    // would short-circuit the expression and the kind rows would be skipped.
    return RunKeyTable(ExtendKeys_AttachKind, *this, *B, AKey, AShift) || bHandled;
}

// ---- Page mode ------------------------------------------------------------------------------------------

bool TFormNbx4Main::KeyDown_PageMode(int32_t AKey, uint8_t AShift)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B) return false;
    // The result is kept and not returned at once, so the key also reaches the highlight part
    // below. The two page tables share no key; one added to both would run two commands for a
    // single press.
    bool bHandled = RunKeyTable(PageKeys, *this, *B, AKey, AShift);
    // Tab may have moved the highlight and F5 or F11 may have added a symbol, so the highlight is
    // judged on the buffer as it is now.
    B = GetSimpleBuffer();
    // With no page symbol highlighted, the outcome of the general rows is the final answer.
    if (!B || !B->Highlight_IsPage()) return bHandled;
    if (Nbx4VK::IsArrow(AKey)) {
        // Without modifiers the small moves, with Shift the large ones; nothing with any other set.
        const TNbx4InlineChangeAction AAction = ArrowKeyToInlineChangeAction(aktLayout, AKey, AShift);
        // The layout table also holds mirror, rotate and size actions, which must not reach page
        // symbols. Alt+Up, for example, yields aticaSizeXY_Enlarge_Small, and the modifier test
        // here stops it.
        const bool bMove = (AShift == cNone || AShift == cShift) && AAction != aticaNone;
        if (bMove) Operation_InlineEditPageSymbol(AAction);
        // Arrows are taken while a page symbol is highlighted, even when the modifier set gives no
        // move or the operation fails, so they don't go on to other handlers.
        return true;
    }
    // As in extend mode, the table comes before bHandled so that its rows run even when the
    // general rows have already taken the key.
    return RunKeyTable(PageKeys_Highlight, *this, *B, AKey, AShift) || bHandled;
}

// ---- Layout mode ----------------------------------------------------------------------------------------

bool TFormNbx4Main::KeyDown_LayoutMode(int32_t AKey, uint8_t AShift)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B) return false;
    // A highlight decides the matter alone: if its handler returns false, neither the caret keys
    // nor LayoutKeys are tried. Delete, for example, runs its LayoutKeys row only when nothing is
    // highlighted.
    if (!B->Highlight_IsEmpty()) return KeyDown_LayoutMode_Highlight(AKey, AShift);
    // Comes before the table, so a key that moves the caret wins over a LayoutKeys row for the
    // same key and modifiers.
    if (KeyDown_LayoutMode_Caret(AKey, AShift)) return true;
    B = GetSimpleBuffer();
    // Uses the pointer just fetched, since the caret handler calls into the form and the earlier
    // one may be out of date. Without a buffer the key is unhandled.
    return B && RunKeyTable(LayoutKeys, *this, *B, AKey, AShift);
}

bool TFormNbx4Main::KeyDown_LayoutMode_Highlight(int32_t AKey, uint8_t AShift)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // Only arrows on an attachment are dealt with. Every other combination returns false, and
    // KeyDown_LayoutMode passes that on as its own result.
    if (!B || !B->Highlight_IsAttachments() || !Nbx4VK::IsArrow(AKey)) return false;
    const TNbx4InlineChangeAction AAction = ArrowKeyToInlineChangeAction(aktLayout, AKey, AShift);
    // The outcome of the step is dropped, because the arrow is taken in any case. Shift+Alt+Left
    // gives aticaNone: nothing changes, yet the key goes no further.
    if (AAction != aticaNone) InlineChange_Highlight(AAction);
    return true;
}

bool TFormNbx4Main::KeyDown_LayoutMode_Caret(int32_t AKey, uint8_t AShift)
{
    // mdNone means that the key with these modifiers isn't a caret key, and only then are the M
    // shortcuts below looked at.
    const TNbx4MoveDirection ADirection = CaretKeyDirection(AKey, AShift, true);
    if (ADirection != mdNone) {
        // Taken whether or not the caret could move.
        const TNbx4SimpleBuffer *B = GetSimpleBuffer();
        // Filled in by CanMoveCaret and read only when that call returns true.
        TrecNbx4CaretPos_Index ANewPos;
        // The null test must come first, as && then keeps CanMoveCaret from being called without a
        // buffer. The Shift flag in the next call is taken with a mask, so it is set for Shift in
        // any combination, unlike the exact comparisons of the key tables.
        if (B && B->CanMoveCaret(GetCaretPos(), ADirection, ANewPos))
            SetupCaretPos_ByKey(ANewPos, ADirection, (AShift & cShift) != 0);
        return true;
    }
    if (AKey != 'M') return false;
    // The cases are exact modifier sets, so Ctrl+Shift+M doesn't fall under the Ctrl case. The
    // results of the operations aren't looked at: for these four sets M is taken even if the
    // indent didn't change.
    switch (AShift) {
    case cCtrl: Operation_AdjustParagraphIndent_Grid(false, false, false); return true;
    case cCtrl | cShift: Operation_AdjustParagraphIndent_Grid(true, false, false); return true;
    case cCtrl | cAlt: Operation_RemoveParagraphIndent(); return true;
    // The paragraph-indent dialog, as the layout context menu's item opens it.
    case cAlt: Operation_AdjustParagraphIndent_Grid(false, false, true); return true;
    // Plain M, Shift+M and other sets go back to KeyDown_LayoutMode, which tries LayoutKeys. That
    // table has no row for M, so the key ends up unhandled.
    default: return false;
    }
}
