// The map from symbols to their text in the score text: the item a symbol was read from, and the
// tokens of its pieces.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Symbol.FangZi.h"

#include <algorithm>

// The whole item the symbol was read from; invalid for no symbol or one not read from .Voice.
TRkRange TNbx4SimpleBuffer::GetABCTextRangeFromBasicSymbol(const TNbx4Symbol *ASymbol) const
{
    // The section type is tested before the index is read, because SectionVoice_BufferIndex only
    // has meaning for a symbol that came from the voice section.
    if (!ASymbol || ASymbol->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice) return TRkRange::Invalid();
    const int32_t Item = ASymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    const auto &Items = FABCBuffer->Section_Voice.Buffer;
    // The stored index is checked against the section as it is now, and the entry itself may be
    // null, so both are tested before the item is used.
    if (Item < 0 || Item >= int32_t(Items.size()) || !Items[Item]) return TRkRange::Invalid();
    return Items[Item]->ABCTextRange;
}

// ---- Tokens of a symbol's item --------------------------------------------------------------------

namespace {

// Applies the same checks as GetABCTextRangeFromBasicSymbol but hands back the parsed item, so
// callers can look into its tokens. The pointer is borrowed: the voice section keeps ownership,
// and nullptr stands for every case without an item.
const TrecNbx4ABCParseInfo_SymbolHeader *VoiceItemOf(const TNbx4ABCBuffer &AABCBuffer, const TNbx4Symbol *ASymbol)
{
    if (!ASymbol || ASymbol->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice) return nullptr;
    const int32_t Item = ASymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    const auto &Items = AABCBuffer.Section_Voice.Buffer;
    return Item >= 0 && Item < int32_t(Items.size()) ? Items[Item].get() : nullptr;
}

// The empty range right after a piece of text; invalid when the piece is.
TRkRange EmptyRangeAfter(const TRkRange &ARange)
{
    // An empty range is still a valid one here: it marks a place to insert text. A piece at 10
    // with length 3 gives start 13 and length 0.
    return ARange.IsValid() ? TRkRange::Create(ARange.StartIndex + ARange.Length, 0) : TRkRange::Invalid();
}

} // namespace

// The base of the piece lookups below. They take an invalid result to mean that the token is not
// written, and then work out where it would go.
TRkRange TNbx4SimpleBuffer::GetABCTextRangeFromBasicSymbolAndTokenType(
    const TNbx4Symbol *ASymbol, TNbx4ABCTokenType ATokenType) const
{
    const TrecNbx4ABCParseInfo_SymbolHeader *Item = VoiceItemOf(*FABCBuffer, ASymbol);
    if (!Item || ATokenType == ttUnknown) return TRkRange::Invalid();
    return ABC_SymbolCommon_GetTokenRange(Item->TokenItems, ATokenType);
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeFromAttachmentsSymbolAndTokenType(
    const TNbx4Symbol *ASymbol, TNbx4ABCTokenType ATokenType) const
{
    // The two index spaces are separate: this lookup takes only symbols read from the attachments
    // section, the one above only those from the voice section. A symbol of the wrong kind gets an
    // invalid range instead of another item's text.
    if (!ASymbol || !ASymbol->CalcInfo.SymbolABCTextInfo.IsAttachments() || ATokenType == ttUnknown)
        return TRkRange::Invalid();
    const int32_t Item = ASymbol->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
    const auto &Items = FABCBuffer->Section_Attachments.Buffer;
    // Entries of this section are held by value, so unlike the voice items they need no null test
    // after the bounds check.
    if (Item < 0 || Item >= int32_t(Items.size())) return TRkRange::Invalid();
    return ABC_SymbolCommon_GetTokenRange(Items[Item].ParseInfo.TokenItems, ATokenType);
}

// ---- Pieces of a basic symbol: the token, or the empty range where the piece would be written --------

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForNote_Pitches(const TNbx4Symbol *ASymbol) const
{
    return GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttNote_Pitches);
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForNote_Duration(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Duration = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttNote_Duration);
    // A duration belongs directly behind the pitches. With pitches at 20, length 2, and no
    // duration written, the result is the empty range at 22. Without pitches there is no anchor
    // and the result is invalid.
    return Duration.IsValid() ? Duration : EmptyRangeAfter(GetABCTextRangeForNote_Pitches(ASymbol));
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForNote_ControlOptions(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Options = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttControlOptions);
    // The fallbacks chain: options go after the duration, which itself may be only a place after
    // the pitches. With pitches at 20, length 2, and neither of the others written, both steps end
    // at 22, since the place after an empty range is its own start.
    return Options.IsValid() ? Options : EmptyRangeAfter(GetABCTextRangeForNote_Duration(ASymbol));
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForBarline_ControlOptions(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Options = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttControlOptions);
    if (Options.IsValid()) return Options;
    // The anchor is the bare barline token and not the end of the whole item, so new options go
    // straight behind the barline sign even when other tokens follow it in the item.
    return EmptyRangeAfter(GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttBarline_Pure_Barline));
}

// Notes and barlines have their own place for options inside the item. Other kinds take the
// options token or, without one, the place after the whole item.
TRkRange TNbx4SimpleBuffer::GetABCTextRangeForAllSymbol_ControlOptions(const TNbx4Symbol *ASymbol) const
{
    if (!ASymbol) return TRkRange::Invalid();
    if (ASymbol->IsNote()) return GetABCTextRangeForNote_ControlOptions(ASymbol);
    if (ASymbol->IsBarline()) return GetABCTextRangeForBarline_ControlOptions(ASymbol);
    const TRkRange Options = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttControlOptions);
    return Options.IsValid() ? Options : EmptyRangeAfter(GetABCTextRangeFromBasicSymbol(ASymbol));
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForNote_PitchesAndDuration(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Pitches = GetABCTextRangeForNote_Pitches(ASymbol);
    if (!Pitches.IsValid()) return TRkRange::Invalid();
    const TRkRange Duration = GetABCTextRangeForNote_Duration(ASymbol);
    // End indexes are inclusive, so Create2 gets the last character of the two pieces. Pitches at
    // 20 to 21 and a duration at 22 to 23 give 20 to 23. When the duration is only an empty place,
    // the maximum keeps the range from ending before the pitches do.
    return TRkRange::Create2(Pitches.StartIndex, std::max(Pitches.GetEndIndex(), Duration.GetEndIndex()));
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForNote_Grace(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Grace = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttNote_Grace);
    if (Grace.IsValid()) return Grace;
    const TRkRange Pitches = GetABCTextRangeForNote_Pitches(ASymbol);
    // Grace notes are written in front of the pitches, so the fallback is the empty range at the
    // pitches' start, not after them as for the duration.
    return Pitches.IsValid() ? TRkRange::Create(Pitches.StartIndex, 0) : TRkRange::Invalid();
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForNote_Articulations(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Articulations = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttNote_Articulations);
    if (Articulations.IsValid()) return Articulations;
    const TRkRange Grace = GetABCTextRangeForNote_Grace(ASymbol);
    // Articulations stand before the grace notes. The grace lookup already falls back to the
    // pitches' start, so with pitches at 20 and neither piece written the result is the empty
    // range at 20.
    return Grace.IsValid() ? TRkRange::Create(Grace.StartIndex, 0) : TRkRange::Invalid();
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForNote_ArcStartings(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Starts = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttNote_ArcStartings);
    if (Starts.IsValid()) return Starts;
    const TRkRange Item = GetABCTextRangeFromBasicSymbol(ASymbol);
    // Arc starts open the item, ahead of the articulations and the grace notes, so a missing run
    // goes at the start of the whole item and not at the pitches.
    return Item.IsValid() ? TRkRange::Create(Item.StartIndex, 0) : TRkRange::Invalid();
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForNote_ArcEndings(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Ends = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttNote_ArcEndings);
    // Arc ends close the item, so a missing run goes behind everything else in it, the control
    // options included.
    return Ends.IsValid() ? Ends : EmptyRangeAfter(GetABCTextRangeFromBasicSymbol(ASymbol));
}

// ---- Basic indexes --------------------------------------------------------------------------------

TRkRange TNbx4SimpleBuffer::GetABCTextRangeFromBasicIndex(int32_t ABasicIndex, bool bAll) const
{
    // This test has to come first: in an empty voice index 0 equals the count and would otherwise
    // take the insert position meant for a voice with content. Here every index, even a negative
    // one, gives the section's insert place.
    if (Basic_IsEmpty()) return TRkRange::Create(FABCBuffer->SectionVoice_GetInsertPosWhenBufferIsEmtpy(), 0);
    if (ABasicIndex < 0) return TRkRange::Invalid();
    // One past the last symbol is a legal index, the place behind the whole melody, and gives an
    // empty range there.
    if (ABasicIndex == Basic_GetCount())
        return TRkRange::Create(FABCBuffer->SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy(), 0);
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return TRkRange::Invalid();
    if (bAll) return GetABCTextRangeFromBasicSymbol(S);
    switch (S->SymbolType()) {
    case sbstNote: {
        // Everything but the arc marks around the note.
        TRkRange R = GetABCTextRangeForNote_Pitches(S);
        // The plain token lookup is used here and not the ForNote helpers, because those return
        // empty insert places for pieces that are not written, and these must not take part in the
        // merge.
        for (TNbx4ABCTokenType T : {ttNote_Duration, ttNote_Grace, ttNote_Articulations, ttControlOptions})
            R.MyMerge(GetABCTextRangeFromBasicSymbolAndTokenType(S, T));
        return R;
    }
    // For the remaining kinds only the token that makes up the symbol itself is returned. Its
    // control options, and a barline's volta text, are reached only with bAll.
    case sbstBarline:
        return GetABCTextRangeFromBasicSymbolAndTokenType(S, ttBarline_Pure_Barline);
    case sbstAccompMarker:
        return GetABCTextRangeFromBasicSymbolAndTokenType(S, ttAccompMarker);
    case sbstMeter:
        return GetABCTextRangeFromBasicSymbolAndTokenType(S, ttKeyAndMeters);
    case sbstText:
        return GetABCTextRangeFromBasicSymbolAndTokenType(S, ttText);
    case sbstReturn:
        return GetABCTextRangeFromBasicSymbolAndTokenType(S, ttReturn);
    default:
        return TRkRange::Invalid();
    }
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeFromBasicIndexRange(const TRkRange &ARange) const
{
    if (ARange.IsInvalidOrEmpty() || !Basic_CheckIndex(ARange)) return TRkRange::Invalid();
    const TRkRange First = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ARange.StartIndex));
    const TRkRange Last = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ARange.GetEndIndex()));
    if (!First.IsValid() || !Last.IsValid()) return TRkRange::Invalid();
    // The range runs from the start of the first item to the end of the last, with whatever text
    // lies between them. Items at 10 (length 3) and 20 (length 4) give start 10 and length 14.
    // This relies on symbols standing in text order, which holds because they are created item by
    // item.
    return TRkRange::Create(First.StartIndex, Last.StartIndex + Last.Length - First.StartIndex);
}

QString TNbx4SimpleBuffer::GetABCText(const TRkRange &ARange) const
{
    const QString &Text = FABCBuffer->GetABCText();
    // QString::mid would quietly shorten a range that runs past the end, so such a range is
    // refused whole and gives an empty string.
    if (!ARange.IsValid() || ARange.StartIndex + ARange.Length > Text.size()) return QString();
    return Text.mid(ARange.StartIndex, ARange.Length);
}

QString TNbx4SimpleBuffer::GetABCTextFromBasicIndex(int32_t ABasicIndex) const
{
    return GetABCText(GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ABasicIndex)));
}

// Without bRemoveReturnSymbol the text is taken in one piece. With it, the range is cut line by
// line and each line's return symbol is left out. The unlocking and the replacing of line breaks
// apply to both roads.
QString TNbx4SimpleBuffer::GetABCTextFromBasicIndexRange(
    const TRkRange &ARange, bool bRemoveReturnSymbol, bool bUnlock) const
{
    QString Result;
    if (!bRemoveReturnSymbol) {
        Result = GetABCText(GetABCTextRangeFromBasicIndexRange(ARange));
    } else if (!ARange.IsInvalidOrEmpty() && Basic_CheckIndex(ARange)) {
        const int32_t FirstLine = GetLineIndexFromBasicIndex(ARange.StartIndex);
        const int32_t LastLine = GetLineIndexFromBasicIndex(ARange.GetEndIndex());
        // The test on Line also stops the loop at once when the first symbol has no line and the
        // index is negative.
        for (int32_t Line = FirstLine; Line >= 0 && Line <= LastLine; ++Line) {
            const TRkRange LineRange = Line_GetBasicIndexRange_NoReturn(Line);
            if (LineRange.IsInvalidOrEmpty()) continue;
            // Each line is clipped to the requested range, as the first and last lines may be
            // covered only in part.
            const int32_t First = std::max(LineRange.StartIndex, ARange.StartIndex);
            const int32_t Last = std::min(LineRange.GetEndIndex(), ARange.GetEndIndex());
            // Happens when the request touches only the return of a line. If a line holds symbols
            // 0 to 8 and its return is 9, a range starting at 9 gives First 9 and Last 8, so the
            // line adds nothing.
            if (First > Last) continue;
            // The space keeps the last item of one line from running into the first item of the
            // next. It is put before every line, so the result of this road begins with a space.
            Result += u' ' + GetABCText(GetABCTextRangeFromBasicIndexRange(TRkRange::Create2(First, Last)));
        }
    }
    if (bUnlock) Result = ABC_Text_UnlockAWCoefs(Result);
    // Line breaks can still lie in the text between items, so they are removed on both roads. Each
    // character is replaced singly: a CR LF pair becomes two spaces.
    Result.replace(u'\r', u' ').replace(u'\n', u' ');
    return Result;
}

QString TNbx4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray(
    const TNbx4PitchArrays &APitches, const TNbx4DurationArray &ADurations)
{
    QString Result;
    // The arrays are read in parallel, so different lengths give an empty text instead of a
    // partial one.
    if (APitches.size() != ADurations.size()) return Result;
    for (size_t i = 0; i < APitches.size(); ++i) {
        // An entry without pitches is skipped together with its duration, as a duration cannot
        // stand alone in the text.
        if (APitches[i].empty()) continue;
        Result += ABC_DataToText_Pitches(APitches[i]) + DurationToABCText(ADurations[i]);
    }
    return Result;
}

// ---- Insert positions -----------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::GetABCTextInsertPosFromBasicIndex(int32_t ABasicIndex) const
{
    // The whole item is asked for, so the position lies in front of the arc starts and other
    // leading marks of the symbol, and an empty voice or the index after the last symbol still
    // gives a usable place.
    return GetABCTextRangeFromBasicIndex(ABasicIndex, true).StartIndex;
}

int32_t TNbx4SimpleBuffer::GetABCTextInsertPosFromCaretRightPos() const
{
    return GetABCTextInsertPosFromBasicIndex(InternalStatus.Selection.GetCaretRightPos());
}

// Differs from GetABCTextInsertPosFromBasicIndex at the edges: an empty voice gives -1 and not the
// section's insert place, and the document end is measured from the last item's own text.
int32_t TNbx4SimpleBuffer::_GetABCTextInsertPosFromBufferInsertPos(int32_t AInsertPos) const
{
    if (Basic_IsEmpty()) return -1;
    if (Basic_IsDocEnd(AInsertPos)) {
        const TRkRange Last = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(Basic_GetLast()));
        // The end index is inclusive, hence the added one. A last item at 30 with length 4 ends at
        // 33, and new text goes in at 34.
        return Last.IsValid() ? Last.GetEndIndex() + 1 : -1;
    }
    const TRkRange R = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(AInsertPos));
    return R.IsValid() ? R.StartIndex : -1;
}

int32_t TNbx4SimpleBuffer::_GetABCTextInsertPosFromCaretPos(const TrecNbx4CaretPos_Index &ACaretPos) const
{
    return _GetABCTextInsertPosFromBufferInsertPos(ACaretPos.GetRightPos());
}

int32_t TNbx4SimpleBuffer::_GetABCTextInsertPosFromCaretPos() const
{
    return _GetABCTextInsertPosFromCaretPos(InternalStatus.Selection.GetCaretPos());
}

// ---- Arc marks ------------------------------------------------------------------------------------

const TNbx4ABCBuffer &TNbx4SimpleBuffer::GetABCBuffer() const
{
    return *FABCBuffer;
}

// Finds the single mark that opens an arc and the single mark that closes it. Returns true only
// when both are found. On failure both ranges are invalid, as they are reset first and written
// only at the end.
bool TNbx4SimpleBuffer::_GetABCTextRangeForArc_FromArcIndex(
    int32_t AArcIndex, TRkRange &AStartRange, TRkRange &AEndRange) const
{
    AStartRange = TRkRange::Invalid();
    AEndRange = TRkRange::Invalid();
    if (AArcIndex < 0 || AArcIndex >= int32_t(ArcInfoArray.size())) return false;
    const TrecNbx4ArcInfoItem &Arc = ArcInfoArray[AArcIndex];
    const TRkRange &R = Arc.BasicIndexRange;
    if (R.IsInvalidOrEmpty()) return false;
    const TRkRange Starts
        = GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(R.StartIndex), ttNote_ArcStartings);
    const TRkRange Ends
        = GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(R.GetEndIndex()), ttNote_ArcEndings);
    // Depth_End counts characters within the run of end marks, so it must lie inside that run. An
    // empty run means the mark is not in the text.
    if (!Starts.IsNonEmpty() || !Ends.IsNonEmpty() || Arc.Depth_End < 0 || Arc.Depth_End >= Ends.Length) return false;

    // The note's run of starts is read again to find the mark of this arc's depth.
    TNbx4ABCArcStartingsInfoItems Items;
    int32_t Last = -1;
    if (!ABC_SymbolNote_ParseArcStartings(FABCBuffer->GetABCText(), Starts, Items, Last)) return false;
    const auto It = std::find_if(Items.begin(), Items.end(),
        [&Arc](const TrecNbx4ABCArcStartingsInfoItem &AItem) { return AItem.Depth == Arc.Depth_Start; });
    if (It == Items.end()) return false;
    AStartRange = It->TextRange;
    // An end mark is one character, so its depth gives its place directly: a run at 50 with depth
    // 1 gives start 51 and length 1. Start marks have to be parsed instead, and bring their own
    // text range.
    AEndRange = TRkRange::Create(Ends.StartIndex + Arc.Depth_End, 1);
    return true;
}

bool TNbx4SimpleBuffer::GetABCTextRangeForArc_FromArcAttachIndex(
    int32_t AAttachIndex, TRkRange &AStartRange, TRkRange &AEndRange) const
{
    AStartRange = TRkRange::Invalid();
    AEndRange = TRkRange::Invalid();
    if (!Attach_IsArc(AAttachIndex)) return false;
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i) {
        const TrecNbx4ArcInfoItem &Arc = ArcInfoArray[i];
        // An arc may be drawn whole or as a left and a right part, each an attached symbol of its
        // own. All of them lead back to the same record and so to the same pair of marks.
        if (Arc.AttachIndex_Full == AAttachIndex || Arc.AttachIndex_Left == AAttachIndex
            || Arc.AttachIndex_Right == AAttachIndex)
            return _GetABCTextRangeForArc_FromArcIndex(i, AStartRange, AEndRange);
    }
    return false;
}

namespace {

void SortByStartDescending(TNbx4RangeArray &ARanges)
{
    // Later text comes first, so a caller that changes the ranges in this order does not shift the
    // ones still to be handled.
    std::sort(ARanges.begin(), ARanges.end(),
        [](const TRkRange &A, const TRkRange &B) { return A.StartIndex > B.StartIndex; });
}

} // namespace

// Collects the symbol's own item and, for every arc that starts or ends on it, the mark at the far
// end on another note. Removing all these ranges together leaves no arc with only one of its
// marks.
bool TNbx4SimpleBuffer::GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(
    int32_t ABasicIndex, TNbx4RangeArray &ARanges) const
{
    ARanges.clear();
    const TRkRange Item = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ABasicIndex));
    if (!Item.IsValid()) return false;
    ARanges.push_back(Item);
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i) {
        const TRkRange &R = ArcInfoArray[i].BasicIndexRange;
        if (R.IsInvalidOrEmpty() || (R.StartIndex != ABasicIndex && R.GetEndIndex() != ABasicIndex)) continue;
        TRkRange Start, End;
        // An arc whose marks cannot be found is passed over. The call still succeeds, because the
        // result depends only on the symbol's own item.
        if (!_GetABCTextRangeForArc_FromArcIndex(i, Start, End)) continue;
        // An arc that starts and ends on this same symbol adds nothing, since both its marks
        // already lie in the item's text.
        if (R.StartIndex == ABasicIndex && R.GetEndIndex() != ABasicIndex) ARanges.push_back(End);
        if (R.GetEndIndex() == ABasicIndex && R.StartIndex != ABasicIndex) ARanges.push_back(Start);
    }
    SortByStartDescending(ARanges);
    return true;
}

bool TNbx4SimpleBuffer::_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(
    const TRkRange &ABasicRange, TNbx4RangeArray &ARanges) const
{
    ARanges.clear();
    const TRkRange Text = GetABCTextRangeFromBasicIndexRange(ABasicRange);
    if (!Text.IsValid()) return false;
    ARanges.push_back(Text);
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i) {
        const TRkRange &R = ArcInfoArray[i].BasicIndexRange;
        if (R.IsInvalidOrEmpty()) continue;
        const bool bStartInside = ABasicRange.Include(R.StartIndex);
        const bool bEndInside = ABasicRange.Include(R.GetEndIndex());
        // Only arcs that cross the edge of the range matter. For symbols 5 to 8, an arc from 7 to
        // 10 adds its end mark and one from 3 to 6 its start mark. One from 6 to 7 is already in
        // the text, and one from 2 to 12 has neither mark there.
        if (bStartInside == bEndInside) continue;
        TRkRange Start, End;
        if (!_GetABCTextRangeForArc_FromArcIndex(i, Start, End)) continue;
        ARanges.push_back(bStartInside ? End : Start);
    }
    SortByStartDescending(ARanges);
    return true;
}

// ---- Attached and page symbols --------------------------------------------------------------------

TRkRange TNbx4SimpleBuffer::GetABCTextRangeFromAttachIndex(int32_t AAttachIndex, const TGPPointF &APosAtPage) const
{
    // The position only matters for an arc drawn whole. For an arc the result is the note's full
    // run of start or end marks, not the one mark that _GetABCTextRangeForArc_FromArcIndex singles
    // out.
    TNbx4Symbol *S = Attach_GetSymbol(AAttachIndex);
    if (!S) return TRkRange::Invalid();
    const int32_t Basic = Attach_GetBasicIndex(AAttachIndex);
    switch (S->SymbolType()) {
    case sbstArc:
        for (const TrecNbx4ArcInfoItem &Arc : ArcInfoArray) {
            if (Arc.BasicIndexRange.IsInvalidOrEmpty()) continue;
            const TNbx4Symbol *First = Basic_GetSymbol(Arc.BasicIndexRange.StartIndex);
            const TNbx4Symbol *Last = Basic_GetSymbol(Arc.BasicIndexRange.GetEndIndex());
            if (Arc.AttachIndex_Left == AAttachIndex)
                return GetABCTextRangeFromBasicSymbolAndTokenType(First, ttNote_ArcStartings);
            if (Arc.AttachIndex_Right == AAttachIndex)
                return GetABCTextRangeFromBasicSymbolAndTokenType(Last, ttNote_ArcEndings);
            if (Arc.AttachIndex_Full != AAttachIndex) continue;
            // A click on the left half of a whole arc means its start, on the right half its end.
            const TGPRectF Bounds = S->BoundsWithPos();
            // With the arc's left edge at 40 and a width of 20, a click at 49 means the start and
            // one at exactly 50 the end. The position must be in the same page coordinates as the
            // bounds.
            if (APosAtPage.X < Bounds.X + Bounds.Width / 2.0f)
                return GetABCTextRangeFromBasicSymbolAndTokenType(First, ttNote_ArcStartings);
            return GetABCTextRangeFromBasicSymbolAndTokenType(Last, ttNote_ArcEndings);
        }
        return TRkRange::Invalid();
    case sbstArticulation:
        return GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(Basic), ttNote_Articulations);
    case sbstLyric: {
        // The syllable's own text in the lyrics section.
        const TrecNbx4ABCParseInfo_Lyric *Item = Lyric_GetParseInfoPtrFromAttachIndex(AAttachIndex);
        return Item ? Item->Text.Header.ABCTextRange : TRkRange::Invalid();
    }
    case sbstFangZi: {
        // A volta is written on the barline it starts at (a right part finds that through its header);
        // one that starts a measure without a barline, on the barline that closes the measure before.
        int32_t Header = static_cast<const TNbx4SymbolFangZi *>(S)->HeaderBasicIndex();
        if (!Basic_IsBarline(Header)) {
            const int32_t Measure = GetMeasureIndexFromBasicIndex(Header);
            // A volta that starts in measure 3 without a barline is thus looked up on the last
            // symbol of measure 2. The first measure has none before it, so the header becomes -1.
            Header = Measure > 0 ? Measure_GetLastBasicIndex(Measure - 1) : -1;
        }
        return GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(Header), ttBarline_FangZi);
    }
    case sbstAttachText:
    case sbstAttachFangZi:
    case sbstAttachArc:
    case sbstAttachDynamic:
    case sbstAttachOften:
    case sbstAttachExtend:
    case sbstAttachBranch:
    case sbstAttachBrace: {
        // These kinds are written as items of the attachments section, so the whole item's range
        // is returned, whatever basic symbol they hang on. The source is tested before the index
        // is read.
        if (!S->CalcInfo.SymbolABCTextInfo.IsAttachments()) return TRkRange::Invalid();
        const int32_t Item = S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
        const auto &Items = FABCBuffer->Section_Attachments.Buffer;
        return Item >= 0 && Item < int32_t(Items.size()) ? Items[Item].ParseInfo.ABCTextRange : TRkRange::Invalid();
    }
    default:
        return TRkRange::Invalid();
    }
}
