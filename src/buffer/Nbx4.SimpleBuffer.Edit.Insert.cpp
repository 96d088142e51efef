// Inserting basic symbols at the caret: where a new symbol's text goes in the .Voice section (the
// placement rule every addition of a basic symbol shares), the automatic barline that may come with
// a typed note, where the caret lands, and the follow items that keep attachments and lyric verses
// on their symbols. Change and removal of a basic symbol go through the same base.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.ABC.VoiceAccompMarker.h"
#include "Nbx4.ABC.VoiceMeter.h"
#include "Nbx4.ABC.VoiceText.h"
#include "Nbx4.Symbol.Barline.h"

#include <algorithm>
#include <cmath>

namespace {
// A caret standing right of the new symbol (or symbols) inserted at the caret's insertion index.
TrecNbx4Selection CaretAfterInserted(int32_t AInsertPos, int32_t ASymbolCount)
{
    // The index is that of the last inserted symbol, with the caret on its right side. Two symbols
    // put in at 5 take 5 and 6, so the caret stands right of 6.
    TrecNbx4Selection S;
    S.InitializeToEmpty(AInsertPos + ASymbolCount - 1, true);
    return S;
}
} // namespace

// ---- The base ---------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::_CanEditSymbol(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, const QString &SymbolText,
    TNbx4ABCTextReplaceItems &AItems) const
{
    // Clearing first keeps items of an earlier call out of the result. For an addition the
    // symbol's own item is pushed before the follow items, and callers reach it through front() to
    // extend its text.
    AItems.clear();
    if (ABasicIndex < 0) return false;
    TrecNbx4ABCTextReplaceItem Item;

    if (AEditType == setRemove) {
        // A dialog's Remove deletes as the Delete key does: the one blank that keeps the neighbours
        // apart, the far marks of its arcs, its attachments and the verses following its notes.
        if (!CanDeleteBasicSymbol(ABasicIndex, AItems)) return false;
        // The count passed is the change in notes: -1 when a note goes, 0 for any other symbol,
        // since verses are aligned to notes alone.
        Lyric_FollowSymbolDelete(ABasicIndex, Basic_IsNote(ABasicIndex) ? -1 : 0, AItems);
        return true;
    }
    if (AEditType == setChange) {
        if (!Basic_CheckIndex(ABasicIndex)) return false;
        // A change replaces exactly the symbol's own text range. The number of symbols stays the
        // same, so no follow items are made here.
        const TRkRange R = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ABasicIndex));
        if (!R.IsValid()) return false;
        Item.Initialize(R, SymbolText);
        if (Item.IsInvalid()) return false;
        AItems.push_back(Item);
        return true;
    }
    if (AEditType != setAdd || SymbolText.isEmpty()) return false;

    if (Basic_IsEmpty() || ABasicIndex > Basic_GetLast()) {
        // An empty score, or past the last symbol: a new line at the end of the .Voice section.
        Item = ABCBuffer().SectionVoice_AppendSymbol(SymbolText);
    } else {
        // From here on the index names an existing symbol, and the new text goes in front of it. T
        // is the matching position in the text; a negative value means there is none, and the edit
        // is refused.
        const int32_t T = _GetABCTextInsertPosFromBufferInsertPos(ABasicIndex);
        if (T < 0) return false;
        const QString &Text = ABCBuffer().GetABCText();
        // Before a note the text goes in with no blank added, so a note D put before C reads DC.
        // In front of another kind of symbol at index 0 there is no previous symbol to look at, so
        // just a blank after the text is needed.
        if (Basic_IsNote(ABasicIndex))
            Item.InitializeForInsert(T, SymbolText);
        else if (ABasicIndex == 0)
            Item.InitializeForInsert(T, SymbolText + u' ');
        else {
            // Right against the previous note when both stand on one text line.
            const TRkRange Prev = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ABasicIndex - 1));
            // -1 stands for a previous symbol without a text range; it makes the same-line test
            // below fail, and the text then goes in at T.
            const int32_t PrevEnd = Prev.IsValid() ? Prev.StartIndex + Prev.Length : -1;
            // PrevEnd <= T must be tested before mid is called, because a negative length would
            // make mid take the whole rest of the text. A CR or LF in between means the previous
            // symbol ends another text line, and the new text must stay on the line of the symbol
            // it precedes.
            const bool bSameLine = PrevEnd >= 0 && PrevEnd <= T
                && !Text.mid(PrevEnd, T - PrevEnd).contains(u'\r') && !Text.mid(PrevEnd, T - PrevEnd).contains(u'\n');
            // With the text "C |" and a note E put in before the barline, PrevEnd lies right after
            // C, so the result is "CE |" and the existing blank still parts the note from the
            // barline. In the other case the text goes in at T and gets one closing blank, unless
            // it already ends with one.
            if (bSameLine && Basic_IsNote(ABasicIndex - 1))
                Item.InitializeForInsert(PrevEnd, SymbolText);
            else
                Item.InitializeForInsert(T, SymbolText.endsWith(u' ') ? SymbolText : SymbolText + u' ');
        }
    }
    if (Item.IsInvalid()) return false;
    AItems.push_back(Item);
    TNbx4ABCTextReplaceItems Follow;
    // Follow items are optional: when there are none to make, the insertion still succeeds with
    // the symbol's item alone.
    if (Attachments_CanInsertBasicSymbol(ABasicIndex, 1, Follow)) ABC_TextReplaceItems_AddRange(AItems, Follow);
    return true;
}

// ---- Notes ------------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanInsertSymbol_PureNote(
    int32_t AInsertPos, const TrecNbx4MusicPureNote &APureNote, TNbx4ABCTextReplaceItems &AItems) const
{
    return _CanEditSymbol(setAdd, AInsertPos, ABC_DataToText_MusicPureNote(APureNote), AItems);
}

// Takes the one-symbol insertion as a draft and uses just its first item. The follow items in that
// draft were worked out for one symbol, so they are dropped and made again below for one or two.
bool TNbx4SimpleBuffer::CanInsertSymbol_PureNote_Caret(const TrecNbx4MusicPureNote &APureNote,
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection, bool &bBarlineInsertted) const
{
    AItems.clear();
    bBarlineInsertted = false;
    if (!Selection_IsEmpty()) return false;
    const int32_t I = GetCaretRightPos();
    TNbx4ABCTextReplaceItems Note;
    if (!CanInsertSymbol_PureNote(I, APureNote, Note) || Note.empty()) return false;

    // The barline check is asked for its answer alone. Its items are thrown away because the
    // barline's text is merged into the note's own item, which keeps both symbols in a single
    // replacement at one text position.
    TNbx4ABCTextReplaceItems Unused;
    TrecNbx4Selection UnusedSelection;
    // Tried only for the first note typed since the count was reset.
    if (Nbx4Globals().AppOptions.General.bAutoInsertBarline && GetNoteCountTypedInRow() == 0
        && CanAutoInsertBarline_Caret(Unused, UnusedSelection))
        bBarlineInsertted = true;

    TrecNbx4ABCTextReplaceItem Item = Note.front();
    if (bBarlineInsertted) Item.NewText = QStringLiteral(" | ") + Item.NewText;
    NewSelection = CaretAfterInserted(I, bBarlineInsertted ? 2 : 1);
    AItems.push_back(Item);
    // The attachments move by every symbol inserted; the verses follow the one new note.
    TNbx4ABCTextReplaceItems Follow;
    if (Attachments_CanInsertBasicSymbol(I, bBarlineInsertted ? 2 : 1, Follow)) ABC_TextReplaceItems_AddRange(AItems, Follow);
    Lyric_FollowSymbolInsert(I, 1, AItems);
    return true;
}

// ---- Barlines ---------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanEditSymbol_Barline_Add(
    int32_t ABasicIndex, const TrecNbx4SymbolBarline &AValue, TNbx4ABCTextReplaceItems &AItems) const
{
    if (!_CanEditSymbol(setAdd, ABasicIndex, AValue.ToABCText(true), AItems)) return false;
    // A long voice line breaks after the new barline.
    TrecNbx4ABCTextReplaceItem &First = AItems.front();
    const QString &Text = ABCBuffer().GetABCText();
    // The clamp keeps the backward walk below within the text; the walk stops right after the
    // nearest CR or LF, or at the start of the text.
    const int32_t Pos = std::min<int32_t>(First.TextRange.StartIndex, int32_t(Text.size()));
    int32_t LineStart = Pos;
    while (LineStart > 0 && Text[LineStart - 1] != u'\r' && Text[LineStart - 1] != u'\n') --LineStart;
    // The length measured is that of the text line up to the insertion point: 81 characters before
    // it bring the break, 80 do not. The break goes behind the barline's text within the same
    // item, so no text position has to be adjusted.
    if (Pos - LineStart > 80) First.NewText += QStringLiteral("\r  ");
    return true;
}

bool TNbx4SimpleBuffer::CanInsertSymbol_Barline(
    int32_t InsertPos, TNbx4BarlineStyle AStyle, TNbx4ABCTextReplaceItems &AItems) const
{
    TrecNbx4SymbolBarline Value;
    Value.Initialize(AStyle);
    return CanEditSymbol_Barline_Add(InsertPos, Value, AItems);
}

bool TNbx4SimpleBuffer::CanInsertSymbol_Barline_Caret(
    TNbx4BarlineStyle AStyle, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const int32_t I = GetCaretRightPos();
    if (!CanInsertSymbol_Barline(I, AStyle, AItems)) return false;
    // Nothing is applied here, so the buffer still shows the state before the edit. In an empty
    // score the new symbol will be number 0, and the caret is set right of it directly.
    NewSelection = Basic_IsEmpty() ? CaretAfterInserted(0, 1) : Selection_GetNewSelectionAfterInsertSymbol();
    Lyric_FollowSymbolInsert(I, 0, AItems);
    return true;
}

// Offers a barline when the symbol left of the caret brings its measure exactly to the length its
// meter asks for. The note and accompaniment marker insertions use it as a yes or no question.
bool TNbx4SimpleBuffer::CanAutoInsertBarline_Caret(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (Basic_IsEmpty() || !Selection_IsEmpty()) return false;
    const int32_t Left = GetCaretLeftPos();
    // The left index is out of range when no symbol stands before the caret. A barline already
    // there rules out a second one.
    if (!Basic_CheckIndex(Left) || Basic_IsBarline(Left)) return false;
    const int32_t Measure = GetMeasureIndexFromBasicIndex(Left);
    if (Measure < 0) return false;
    const float Full = Measure_GetMeter(Measure).GetFullDV();
    const float Sum = Basic_GetSymbol(Left)->CalcInfo.DV.DVSumWithinMeasure_After;
    // Both lengths are floats, so they are compared with a tolerance of 0.01. Full 4.0 with Sum
    // 4.0 passes, while 3.5 or 4.5 is refused, so an overfull measure gets no barline either. A
    // meter length near zero is refused first, as it would otherwise match a sum of zero.
    if (std::fabs(Full) < 0.01f || std::fabs(Full - Sum) >= 0.01f) return false;
    if (!CanInsertSymbol_Barline(GetCaretRightPos(), blsNormal, AItems)) return false;
    NewSelection = Selection_GetNewSelectionAfterInsertSymbol();
    return true;
}

bool TNbx4SimpleBuffer::CanToggleBarlineStyle(int32_t ABarline, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Basic_IsBarline(ABarline)) return false;
    const auto *Own = dynamic_cast<const TNbx4SymbolBarline *>(Basic_GetSymbol(ABarline));
    if (!Own) return false;
    // Only the style changes: the control options and the volta stay.
    TrecNbx4SymbolBarline Value = Own->SymbolRec;
    Value.BarlineStyle = BarlineStyle_GetToggled(Value.BarlineStyle);
    // The symbol is rewritten in place, so attachments and verses need no follow items.
    return _CanEditSymbol(setChange, ABarline, Value.ToABCText(false), AItems);
}

bool TNbx4SimpleBuffer::CanInsertOrToggleBarline_Style_Caret(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Selection_IsEmpty()) return false;
    const TrecNbx4CaretPos_Index Caret = Selection_GetCaretPos();
    const int32_t Left = GetCaretLeftPos();
    // With the caret left of a line's first symbol, the symbol before it belongs to the line
    // above. A barline there must not be toggled; a new one is inserted at the line start instead.
    const bool bAtLineStart = !Caret.bRight && Basic_IsLineStart(Caret.BasicIndex);
    if (Basic_IsBarline(Left) && !bAtLineStart) {
        // Toggling adds no symbol, so the selection is handed back as it is.
        NewSelection = Selection_Get();
        return CanToggleBarlineStyle(Left, AItems);
    }
    return CanInsertSymbol_Barline_Caret(blsNormal, AItems, NewSelection);
}

// ---- Meters, accompaniment markers and free texts ---------------------------------------------------

// The records go through the symbol dialogs' edits (Nbx4.SimpleBuffer.Edit.Dialog.cpp).

bool TNbx4SimpleBuffer::CanInsertSymbol_Meter(int32_t InsertPos, const TrecNbx4Meter &AMeter, TNbx4ABCTextReplaceItems &AItems) const
{
    TrecNbx4SymbolMeter Value;
    Value.Initialize(AMeter, 1.0f);
    return CanEditSymbol_Meter(setAdd, InsertPos, Value, AItems);
}

bool TNbx4SimpleBuffer::CanInsertSymbol_Text(int32_t InsertPos, const QString &Text_ABC, TNbx4ABCTextReplaceItems &AItems) const
{
    TrecNbx4SymbolText Value;
    Value.Initialize(Text_ABC);
    return CanEditSymbol_Text(setAdd, InsertPos, Value, AItems);
}

bool TNbx4SimpleBuffer::CanInsertSymbol_AccompMarker(int32_t InsertPos, bool bEnd, TNbx4ABCTextReplaceItems &AItems) const
{
    TrecNbx4SymbolAccompMarker Value;
    Value.aType = bEnd ? sctEnd : sctStart;
    return CanEditSymbol_AccompMarker(setAdd, InsertPos, Value, AItems);
}

// The caret forms of the one-symbol insertions: an empty selection and no highlight; the caret
// ends right of the new symbol.
namespace {
// AInsert gets the insertion index and the item list and supplies just the symbol's edit; the
// checks, the caret and the verses are handled here alike for each kind of symbol. It is called at
// once, so what the lambdas capture by reference need only live through this call.
template <class TInsert>
bool InsertAtCaret(const TNbx4SimpleBuffer &B, TInsert AInsert, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection)
{
    AItems.clear();
    if (!B.Selection_IsEmpty() || !B.Highlight_IsEmpty()) return false;
    const int32_t I = B.GetCaretRightPos();
    if (!AInsert(I, AItems)) return false;
    if (B.Basic_IsEmpty())
        NewSelection.InitializeToEmpty(0, true);
    else
        NewSelection = B.Selection_GetNewSelectionAfterInsertSymbol();
    // The 0 says that no note is added: the verses keep their alignment to the notes.
    B.Lyric_FollowSymbolInsert(I, 0, AItems);
    return true;
}
} // namespace

bool TNbx4SimpleBuffer::CanInsertSymbol_Meter_Caret(
    const TrecNbx4Meter &AMeter, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    return InsertAtCaret(
        *this, [&](int32_t I, TNbx4ABCTextReplaceItems &R) { return CanInsertSymbol_Meter(I, AMeter, R); }, AItems,
        NewSelection);
}

bool TNbx4SimpleBuffer::CanInsertSymbol_Text_Caret(
    const QString &Text_ABC, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    return InsertAtCaret(
        *this, [&](int32_t I, TNbx4ABCTextReplaceItems &R) { return CanInsertSymbol_Text(I, Text_ABC, R); }, AItems,
        NewSelection);
}

// Does not go through InsertAtCaret because a barline may join the marker, which changes the text,
// the caret and the attachment indexes together.
bool TNbx4SimpleBuffer::CanInsertSymbol_AccompMarker_Caret(
    bool bEnd, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Selection_IsEmpty()) return false;
    const int32_t I = GetCaretRightPos();
    if (!CanInsertSymbol_AccompMarker(I, bEnd, AItems) || AItems.empty()) return false;
    TNbx4ABCTextReplaceItems Unused;
    TrecNbx4Selection UnusedSelection;
    if (Nbx4Globals().AppOptions.General.bAutoInsertBarline && CanAutoInsertBarline_Caret(Unused, UnusedSelection)) {
        // The barline goes in with the marker: attachments given by absolute index move one more.
        TrecNbx4ABCTextReplaceItem &Marker = AItems.front();
        // The order keeps the marked stretch within its measures: an end marker is placed before
        // the barline closing the full measure, a start marker after it.
        Marker.NewText = bEnd ? Marker.NewText + QStringLiteral(" | ") : QStringLiteral(" | ") + Marker.NewText;
        // Item 0 is the marker itself. The others were worked out for one inserted symbol, and the
        // barline is a second: "@@7" loses its first two characters, reads as 7 and becomes "@@8".
        // Texts with no plain number after those two characters are left alone.
        for (size_t K = 1; K < AItems.size(); ++K) {
            bool bOk = false;
            const int32_t N = AItems[K].NewText.mid(2).toInt(&bOk);
            if (bOk) AItems[K].NewText = QStringLiteral("@@%1").arg(N + 1);
        }
        // Two symbols went in, and the caret ends right of the second, whichever of the two that
        // is.
        NewSelection = CaretAfterInserted(I, 2);
    } else
        NewSelection = Basic_IsEmpty() ? CaretAfterInserted(0, 1) : Selection_GetNewSelectionAfterInsertSymbol();
    Lyric_FollowSymbolInsert(I, 0, AItems);
    return true;
}

// ---- Line ends --------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanInsertSymbol_Return(
    int32_t InsertPos, const TrecNbx4SymbolReturnPrivateOptions &AOptions, TNbx4ABCTextReplaceItems &AItems) const
{
    TrecNbx4SymbolReturn Value;
    Value.PrivateOptions = AOptions;
    if (!_CanEditSymbol(setAdd, InsertPos, Value.ToABCText(true), AItems)) return false;
    // The CR ends the text line as well, so what follows the return starts on a new line of the
    // text. It must be added after the edit is built, when front() holds the return's own item.
    AItems.front().NewText += u'\r';
    return true;
}

bool TNbx4SimpleBuffer::_CanInsertSymbol_Return_Caret(
    const TrecNbx4SymbolReturnPrivateOptions &AOptions, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    // Both facts are read before the edit and decide below where the caret goes.
    const bool bWasEmpty = Basic_IsEmpty();
    const bool bLastIsReturn = !bWasEmpty && Basic_IsReturn(Basic_GetLast());
    const int32_t I = GetCaretRightPos();
    if (!CanInsertSymbol_Return(I, AOptions, AItems)) return false;
    // In the middle of the score a return put in at 5 pushes the old symbol 5 to 6, and the caret
    // goes left of 6, at the start of the new line. The same holds at the end when the last symbol
    // is already a return. At the end after any other symbol the selection stays as it was.
    if (bWasEmpty)
        NewSelection.SetToDocStart();
    else if (!Basic_IsDocEnd(I) || bLastIsReturn)
        NewSelection.InitializeToEmpty(I + 1, false);
    else
        NewSelection = Selection_Get();
    return true;
}

bool TNbx4SimpleBuffer::CanInsertSymbol_Return_Caret(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    // The new return takes over justification and indent from the caret's paragraph, so splitting
    // a paragraph keeps its look. The remaining options, such as the page break, are not copied
    // and keep their defaults.
    TrecNbx4SymbolReturnPrivateOptions Options;
    const int32_t Paragraph = GetParagraphIndexFromBasicIndex(GetCaretEditPos());
    if (Paragraph >= 0) {
        const TrecNbx4SymbolReturnPrivateOptions Own = Paragraph_GetPrivateOptions(Paragraph);
        Options.bJustifyHorz = Own.bJustifyHorz;
        Options.IndentValue = Own.IndentValue;
    }
    if (!_CanInsertSymbol_Return_Caret(Options, AItems, NewSelection)) return false;
    // The caret has not moved yet, so this is the same index at which the return was inserted.
    Lyric_FollowSymbolInsert(GetCaretRightPos(), 0, AItems);
    return true;
}

bool TNbx4SimpleBuffer::CanInsertSymbol_PageBreak_Caret(
    bool NewValue_bJustifyVert, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    TrecNbx4SymbolReturnPrivateOptions Options;
    const int32_t Paragraph = GetParagraphIndexFromBasicIndex(GetCaretEditPos());
    if (Paragraph >= 0) {
        const TrecNbx4SymbolReturnPrivateOptions Own = Paragraph_GetPrivateOptions(Paragraph);
        Options.bJustifyHorz = Own.bJustifyHorz;
        Options.IndentValue = Own.IndentValue;
    }
    // A page break is a return with this flag set; the vertical justification comes from the
    // caller, not from the paragraph.
    Options.bPageBreak = true;
    Options.bJustifyVert = NewValue_bJustifyVert;
    return _CanInsertSymbol_Return_Caret(Options, AItems, NewSelection);
}

bool TNbx4SimpleBuffer::CanInsertReturnIfOverWidth(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    const int32_t Line = GetLineIndexOfCaret();
    if (Line < 0) return false;
    // A measure the page breaks into several lines (each naming it, none holding it all) is as much
    // too wide as a line that runs past the edge.
    const TRkRange Measures = Line_GetMeasureRange(Line);
    // If the line shows symbols 10 to 14 of a measure running from 8 to 20, its one measure is not
    // included in the line's range and the line counts as a piece. A line naming several measures
    // is judged by its width alone.
    const bool bPieceOfMeasure = Measures.Length == 1
        && !Line_GetBasicIndexRange(Line).Include(Measure_GetBasicIndexRange(Measures.StartIndex));
    if (!bPieceOfMeasure && !Line_IsOverWidth(Line)) return false;
    // The return goes in at the caret, and the call still refuses when there is a selection or a
    // highlight.
    return CanInsertSymbol_Return_Caret(AItems, NewSelection);
}
