// Deleting basic symbols and line ends: Backspace, Delete, a deleted selection and a removed line
// end. A symbol's own text is not all that goes: the far mark of a slur or tie that starts or ends
// on it, its attachments (those after it move back by one symbol) and, in the wrappers, the lyric
// verses that follow the deleted notes.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.Common.h"

#include <algorithm>

// ---- Deletion items ----------------------------------------------------------------------------------

// Symbols may be written together ("|1|" is a barline, a note and a barline); taking the note out
// would leave "||", which reads as one double barline. Where a removal would make two non-blank
// characters meet, one blank stays in its place. Ranges that touch each other count as one removal:
// only the last of such a run keeps the blank, so that no run leaves two.
void TNbx4SimpleBuffer::Edit_AddVoiceDeleteItems(const TNbx4RangeArray &ARanges, TNbx4ABCTextReplaceItems &AItems) const
{
    TNbx4RangeArray Ranges;
    for (const TRkRange &R : ARanges)
        if (R.IsNonEmpty()) Ranges.push_back(R);
    std::sort(Ranges.begin(), Ranges.end(),
        [](const TRkRange &A, const TRkRange &B) { return A.StartIndex < B.StartIndex; });
    const QString &Text = ABCBuffer().GetABCText();
    const int32_t Size = int32_t(Text.size());
    int32_t RunStart = 0; // where the run of touching ranges that holds the current range starts
    for (size_t i = 0; i < Ranges.size(); ++i) {
        const TRkRange &R = Ranges[i];
        const int32_t End = R.StartIndex + R.Length;
        if (i == 0 || Ranges[i - 1].StartIndex + Ranges[i - 1].Length != R.StartIndex) RunStart = R.StartIndex;
        const bool bRunGoesOn = i + 1 < Ranges.size() && Ranges[i + 1].StartIndex == End;
        const bool bJoins = !bRunGoesOn && RunStart > 0 && End < Size && !ABC_Scan_IsBlankChar(Text[RunStart - 1])
            && !ABC_Scan_IsBlankChar(Text[End]);
        TrecNbx4ABCTextReplaceItem Item;
        Item.Initialize(R, bJoins ? QStringLiteral(" ") : QString());
        ABC_TextReplaceItems_Add(AItems, Item);
    }
}

// ---- One symbol -------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanDeleteBasicSymbol(int32_t ABasicIndex, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (Basic_IsEmpty() || !Basic_CheckIndex(ABasicIndex)) return false;
    // The score's last line end stays.
    if (Basic_IsLast(ABasicIndex) && Basic_IsReturn(ABasicIndex)) return false;
    TNbx4RangeArray Ranges;
    if (!GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(ABasicIndex, Ranges)) return false;
    Edit_AddVoiceDeleteItems(Ranges, AItems);
    if (AItems.empty()) return false;
    TNbx4ABCTextReplaceItems Follow;
    if (Attachments_CanDeleteBasicSymbol(ABasicIndex, 1, Follow)) ABC_TextReplaceItems_AddRange(AItems, Follow);
    return true;
}

bool TNbx4SimpleBuffer::CanDeleteBasicSymbol_Caret(
    bool bForBackspace, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Selection_IsEmpty()) return false;
    const int32_t D = bForBackspace ? GetCaretLeftPos() : GetCaretRightPos();
    if (!CanDeleteBasicSymbol(D, AItems)) return false;
    NewSelection = Selection_Get();
    if (bForBackspace) {
        // At a line start the caret stays left of the symbol that moves into the deleted one's place.
        if (Basic_IsLineStart(D) && !Basic_IsReturn(D))
            NewSelection.InitializeToEmpty(D, false);
        else if (D > 0)
            NewSelection.InitializeToEmpty(D - 1, true);
        else
            NewSelection.SetToDocStart();
    }
    Lyric_FollowSymbolDelete(D, Basic_IsNote(D) ? -1 : 0, AItems);
    return true;
}

// ---- A range and the selection ----------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanDeleteBasicSymbol_Range(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    // The wrappers test the range; an invalid one deletes nothing.
    TNbx4RangeArray Ranges;
    if (!Edit_RangePrecondition(ABasicIndexRange)
        || !_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(ABasicIndexRange, Ranges))
        return true;
    Edit_AddVoiceDeleteItems(Ranges, AItems);
    TNbx4ABCTextReplaceItems Follow;
    if (Attachments_CanDeleteBasicSymbol(ABasicIndexRange.StartIndex, ABasicIndexRange.Length, Follow))
        ABC_TextReplaceItems_AddRange(AItems, Follow);
    return true;
}

bool TNbx4SimpleBuffer::CanDeleteBasicSymbol_Selection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Highlight_IsEmpty() || Selection_IsEmpty()) return false;
    const TRkRange Range = Selection_GetBasicRange();
    if (!Edit_RangePrecondition(Range)) return false;
    CanDeleteBasicSymbol_Range(Range, AItems);
    if (AItems.empty()) return false;
    NewSelection = Selection_Get();
    NewSelection.ClearToHead();
    Lyric_FollowRangeDelete(Range, -GetNoteCount(Range), AItems);
    return true;
}

// ---- Line ends --------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanDeleteReturn_FromLineIndex(int32_t ALineIndex, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Line_CheckIndex(ALineIndex) || !Line_IsWithReturn(ALineIndex)) return false;
    const TRkRange Range = Line_GetBasicIndexRange(ALineIndex);
    if (!Basic_CheckIndex(Range)) return false;
    const int32_t Return = Range.GetEndIndex();
    if (!Basic_IsReturn(Return) || !CanDeleteBasicSymbol(Return, AItems)) return false;
    Lyric_FollowSymbolDelete(Return, 0, AItems);
    return true;
}

bool TNbx4SimpleBuffer::CanDeleteReturn_FromCaretLine(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Selection_IsEmpty()) return false;
    return CanDeleteReturn_FromLineIndex(GetLineIndexOfCaret(), AItems);
}
