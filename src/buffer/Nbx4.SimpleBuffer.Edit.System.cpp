// The edits of multi-part systems: lines through all parts at a barline (with the repeat dots of
// repeat barlines), part names, braces reset or given an extra line, a line beside a system, selected
// lines made a system (indent, brace, names, aligned beats) and turned back into single parts, and a
// melody split into two temporary voices.
//
// A through line is a text attachment "{slv:...}" on the first part's barline, reaching from the
// first part's barline top to the last part's barline bottom; the parts' own barlines under it are
// hidden completely. Repeat dots are the music font's glyph U+F02C, one per part, on the same barline.

#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.AttachExtend.h"
#include "Nbx4.Symbol.AttachText.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>
#include <set>

namespace {

// This one value both writes the dots and finds the old ones to delete. If it changed, dots
// already stored in a score would no longer be recognised and would be left beside the new ones.
constexpr char32_t cRepeatDotsGlyph = 0xF02C;

// The barline styles that take lines through the parts.
bool TakesThroughLine(TNbx4BarlineStyle AStyle)
{
    // A barline of another style makes _System_ThroughLineItems return false before it has
    // collected an edit, so the commands that walk a whole line pass over it.
    return AStyle == blsNormal || AStyle == blsRepeatStart || AStyle == blsRepeatEnd || AStyle == blsFinal
        || AStyle == blsDouble;
}

// The height of the repeat-dots glyph drawn at the note-digit size (scale 1).
float RepeatDotsGlyphHeight()
{
    // The glyph is measured at scale 1 so that the caller can divide the wanted height by this
    // result to get the scale. The caller must refuse a height of zero or less before dividing.
    TrecNbx4SymbolAttachExtend Rec;
    Rec.Initialize(cRepeatDotsGlyph, 1.0f, 1.0f, TNbx4AttachmentsOcupyTypes());
    TGPRectF Layout, Outline;
    TNbx4SymbolPathItems Unused;
    AttachExtend_GetPathes(Rec, Layout, Outline, true, Unused);
    return Outline.Height;
}

// Start and length must both agree. Ranges that merely overlap are different pieces of text, and
// merging a barline's options into such an edit would corrupt it.
bool SameRange(const TRkRange &A, const TRkRange &B)
{
    return A.StartIndex == B.StartIndex && A.Length == B.Length;
}

// A vertical solid-line text item: its length, X offset (digit widths) and thickness (Sx).
TrecNbx4SectionItem_Attachments SolidLineItem(float ALength, float AOffsetX, float ASx)
{
    // The result has no horizontal location yet. _System_ItemLine fills it in from a symbol, while
    // CanAddVertLineToBrace_Highlight passes the anchor symbol to CanEditAttachText instead.
    TrecNbx4SectionItem_Attachments V;
    V.SetToDefaultForText();
    V.Text.SetABCTextToSolidLine(true, ALength);
    // The thickness has to be set before the bounds are measured below, because they are taken
    // from the text together with its transform.
    V.Text.Transform.Sx = ASx;
    V.Text.Ocupy = TNbx4AttachmentsOcupyTypes();
    // The line's top at the barline top: the text is drawn about its attach point, so the line's own
    // top (its box's top from that point) is taken off.
    const float Top = AttachText_GetBounds(V.Text).Y;
    // Y grows downwards, so the barline top is a negative offset. With a top coefficient of 1 and
    // a box that starts 2 units above the attach point (Top converts to -2), Y becomes -1 + 2 = 1,
    // and the box then starts at 1 - 2 = -1, which is the barline top.
    V.Header.OffsetCoef = TGPPointF {AOffsetX, -Nbx4Globals().DocOptions.BarlineHeightCoef_Top - DocOptions_LengthToCoefY(Top)};
    return V;
}

} // namespace

// ---- Shared steps -------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::_System_IsThroughLineMark(int32_t AAttachIndex) const
{
    // The test looks at the attachment alone, not at the symbol that carries it. A caller has to
    // make sure itself that the symbol is a barline, since a solid line may also stand beside a
    // system.
    bool bVert = false;
    float Length = 0.0f;
    return Attach_IsAttachText_SolidLine(AAttachIndex, bVert, Length) || Attach_IsAttachExtend(AAttachIndex, cRepeatDotsGlyph);
}

QString TNbx4SimpleBuffer::_System_ItemLine(int32_t ABasicIndex, TrecNbx4SectionItem_Attachments AValue) const
{
    // AValue is a copy, so one prepared item can be given a location here without changing the
    // caller's. An empty string is the sign of failure, and callers that need a complete result
    // look for it with contains(QString()) before they commit.
    AValue.Header.HorzLocation = Basic_IsBarline(ABasicIndex)
        ? GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex)
        : GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    if (!AValue.Header.HorzLocation.IsValid()) return QString();
    return AValue.ToABCText();
}

void TNbx4SimpleBuffer::_System_AddNewLines(const QStringList &ANewLines, TNbx4ABCTextReplaceItems &AItems) const
{
    // One insertion for all lines: a score without .Attachments gets the section once.
    std::vector<TNbx4ABCBuffer::TrecNbx4SectionItemEdit> Edits;
    // The default range in the edit stands for no existing item, so the line is inserted rather
    // than put in place of another.
    for (const QString &Line : ANewLines)
        if (!Line.isEmpty()) Edits.push_back(TNbx4ABCBuffer::TrecNbx4SectionItemEdit {Line, TRkRange()});
    // With nothing to insert, AItems is left as it was. The public commands rely on that when they
    // take an empty AItems to mean that there is nothing to do.
    if (Edits.empty()) return;
    ABC_TextReplaceItems_AddRange(AItems, FABCBuffer->SectionItems_EditItems(astAttachments, Edits));
}

std::vector<int32_t> TNbx4SimpleBuffer::_System_BarlinesUnderThroughLine(int32_t AFirstPartBarline) const
{
    // The result holds the last barlines of the same measure slot in the system's parts, the first
    // part's own included, as far as they are completely hidden. In a system of three parts, the
    // line at the end of slot 2 leads to the barlines ending slot 2 in parts 0, 1 and 2. A barline
    // hidden to a lesser degree is left out, since the through line did not hide it.
    std::vector<int32_t> Barlines;
    const int32_t Measure = GetMeasureIndexFromBasicIndex(AFirstPartBarline);
    // The edits hide a measure's last barline, so a barline elsewhere in its measure yields an
    // empty result here.
    int32_t System = -1, Within = -1, Part = -1, All = -1;
    if (!Basic_IsBarline(AFirstPartBarline) || Measure_GetLastBasicIndex(Measure) != AFirstPartBarline
        || !System_GetSystemInfoFromMeasureIndex(Measure, System, Within, Part, All))
        return Barlines;
    for (int32_t P = 0; P < System_GetPartsCount(System); ++P) {
        const int32_t M = System_GetMeasureIndexFromSystemInfo(System, P, Within);
        // A part may have no measure in this slot. The index is then negative and the part is
        // passed over, while the others are still collected.
        const int32_t B = M >= 0 ? Measure_GetLastBasicIndex(M) : -1;
        if (Basic_IsBarline(B) && Basic_GetSymbol(B)->HideLevel() == shlAll) Barlines.push_back(B);
    }
    return Barlines;
}

void TNbx4SimpleBuffer::_System_ShowBarlines(const std::vector<int32_t> &ABarlines, TNbx4ABCTextReplaceItems &AItems) const
{
    // Call this after the width edits have been put into AItems. It can merge with an edit of the
    // same option group only if that edit is already there; added later, the two would rewrite the
    // same text.
    for (const int32_t B : ABarlines) {
        const TNbx4Symbol *S = Basic_GetSymbol(B);
        const TrecNbx4SymbolControlOptions *Options = S ? S->GetControlOptionsPtr() : nullptr;
        if (!Options) continue;
        const TRkRange Range = GetABCTextRangeForAllSymbol_ControlOptions(S);
        // The match is on the exact range of the symbol's option group, because the edit found
        // here has its whole NewText parsed and written again.
        auto Found = std::find_if(AItems.begin(), AItems.end(),
            [&Range](const TrecNbx4ABCTextReplaceItem &AItem) { return SameRange(AItem.TextRange, Range); });
        if (Found == AItems.end()) {
            TrecNbx4ABCTextReplaceItem Item;
            if (CanChangeHideLevel(B, shlNone, Item)) ABC_TextReplaceItems_Add(AItems, Item);
            continue;
        }
        // Another edit (a locked or unlocked width) already rewrites the group: it shows the barline too.
        TrecNbx4SymbolControlOptions Merged;
        // An edit with an empty NewText takes the whole group away. Parsing is skipped then, and
        // the defaults set here are what the hide level is applied to.
        Merged.SetToDefault();
        int32_t Last = -1;
        if (!Found->NewText.isEmpty()
            && !ABC_SymbolCommon_ParseControlOptions(
                Found->NewText, TRkRange::Create(0, int32_t(Found->NewText.size())), Merged, Last))
            continue;
        // Only the hide level is overridden, so a width that the other edit locked or unlocked
        // survives in the merged text. If that text could not be parsed, the edit was left alone
        // above.
        Merged.SetHideLevel(shlNone);
        Found->NewText = Merged.ToABCText();
    }
}

void TNbx4SimpleBuffer::_System_RemoveItems(const TRkRange &ALineRange, bool bBraces, bool bPartNames,
    bool bThroughLines, TNbx4ABCTextReplaceItems &AItems, std::vector<int32_t> &ABarlines) const
{
    if (!Line_CheckIndex(ALineRange)) return;
    // Edits are collected and not applied, so a deleted attachment still turns up in later
    // lookups. The set keeps one that is reached twice from being deleted twice, which would give
    // two edits for the same text.
    std::set<int32_t> Deleted;
    const auto Delete = [&](int32_t AAttach) {
        if (!Deleted.insert(AAttach).second) return;
        TNbx4ABCTextReplaceItems Items;
        if (CanDeleteAttachSymbol(AAttach, Items)) ABC_TextReplaceItems_AddRange(AItems, Items);
    };
    for (int32_t Line = ALineRange.StartIndex; Line <= ALineRange.GetEndIndex(); ++Line) {
        const TRkRange Basics = Line_GetBasicIndexRange(Line);
        if (Basics.IsInvalidOrEmpty()) continue;
        const int32_t FirstNote = Line_GetFirstNote(Line);
        for (int32_t I = Basics.StartIndex; I <= Basics.GetEndIndex(); ++I) {
            // The start of a line runs up to and including its first note. On a line of symbols 10
            // to 30 whose first note is 14, a brace on 12 is removed and one on 20 stays. A line
            // without notes counts as line start throughout.
            const bool bLineStart = FirstNote < 0 || I <= FirstNote;
            bool bCarriesThroughLine = false;
            for (const int32_t A : GetAttachIndexArray(I)) {
                QString Name;
                bool bVert = false;
                float Length = 0.0f;
                if (bBraces && bLineStart && Attach_IsAttachBrace(A))
                    Delete(A);
                else if (bPartNames && Attach_IsAttachText_PartName(A, Name))
                    Delete(A);
                else if (bThroughLines && Basic_IsBarline(I) && _System_IsThroughLineMark(A)) {
                    // Lines and repeat dots on a barline both go, but only a solid line is
                    // remembered in the flag. Dots alone do not hide the parts' barlines, so
                    // removing them gives no reason to show any.
                    Delete(A);
                    bCarriesThroughLine = bCarriesThroughLine || Attach_IsAttachText_SolidLine(A, bVert, Length);
                } else if (bThroughLines && bLineStart && Attach_IsAttachText_SolidLine(A, bVert, Length) && bVert)
                    Delete(A); // the line beside a system
            }
            // The barlines are handed back instead of being shown at once, because the caller may
            // still add width edits for the same symbols. It passes them to _System_ShowBarlines
            // when those edits are complete.
            if (bCarriesThroughLine)
                for (const int32_t B : _System_BarlinesUnderThroughLine(I)) ABarlines.push_back(B);
        }
    }
}

bool TNbx4SimpleBuffer::_System_ThroughLineItems(int32_t AMeasureIndex, bool bLines, bool bDots,
    QStringList &ANewLines, TNbx4ABCTextReplaceItems &AItems) const
{
    // The measure may belong to any part of the system; its slot is what counts. Each check that
    // can fail comes before the first write to AItems or ANewLines, so a false result leaves both
    // as they were.
    int32_t System = -1, Within = -1, Part = -1, All = -1;
    if (!Measure_CheckIndex(AMeasureIndex) || !System_GetSystemInfoFromMeasureIndex(AMeasureIndex, System, Within, Part, All)
        || !System_IsMultiParts(System))
        return false;
    // The first part's measure in that slot carries the lines.
    const int32_t M = System_GetMeasureIndexFromSystemInfo(System, 0, Within);
    const int32_t B = M >= 0 ? Measure_GetLastBasicIndex(M) : -1;
    if (!Basic_IsBarline(B)) return false;
    const TNbx4BarlineStyle Style = static_cast<const TNbx4SymbolBarline *>(Basic_GetSymbol(B))->Style();
    if (!TakesThroughLine(Style)) return false;
    const bool bRepeat = Style == blsRepeatStart || Style == blsRepeatEnd;
    // With bLines off there is something to write for repeat barlines alone, and only if dots are
    // wanted.
    if (!bLines && !(bDots && bRepeat)) return false;

    const int32_t Parts = System_GetPartsCount(System);
    const int32_t FirstLine = System_GetLineIndex(System, 0);
    const int32_t LastLine = System_GetLineIndex(System, Parts - 1);
    QStringList Lines;
    if (bLines) {
        // With the first part's barline top at 100 and the last part's bottom at 340, the line is
        // 240 long and also crosses the gaps between the parts.
        const float Length = Line_GetBarlineBottom(LastLine) - Line_GetBarlineTop(FirstLine);
        if (Length <= 0.0f) return false;
        // A repeat start has its thick stroke (3) first and a thin one 0.35 of a digit width to
        // the right. A repeat end or a final barline has the thin stroke first and the thick one
        // at 0.35. A double barline gets two thin strokes 0.25 apart, and a normal one keeps this
        // single stroke.
        Lines << _System_ItemLine(B, SolidLineItem(Length, 0.0f, Style == blsRepeatStart ? 3.0f : 1.0f));
        switch (Style) {
        case blsRepeatStart: Lines << _System_ItemLine(B, SolidLineItem(Length, 0.35f, 1.0f)); break;
        case blsRepeatEnd:
        case blsFinal: Lines << _System_ItemLine(B, SolidLineItem(Length, 0.35f, 3.0f)); break;
        case blsDouble: Lines << _System_ItemLine(B, SolidLineItem(Length, 0.25f, 1.0f)); break;
        default: break;
        }
    }
    if (bDots && bRepeat) {
        const float GlyphHeight = RepeatDotsGlyphHeight();
        if (GlyphHeight <= 0.0f) return false;
        // The dots are drawn at 0.8 of the digit height. With digits 20 high and a glyph 8 high at
        // scale 1, the scale is 0.8 * 20 / 8 = 2, which gives dots 16 high.
        const float Scale = 0.8f * Basic_GetSymbol(B)->DigitSize().Height / GlyphHeight;
        TNbx4AttachmentsOcupyTypes NoRoom;
        for (int32_t P = 0; P < Parts; ++P) {
            // The dots of every part hang on the first part's barline, so a lower part is reached
            // through the offset. The first part gets 0 - 0.9 = -0.9; a part whose baseline
            // converts to 5 units further down gets 4.1.
            const float OffsetY
                = DocOptions_LengthToCoefY(Line_GetLineBaseY(System_GetLineIndex(System, P)) - Line_GetLineBaseY(FirstLine))
                - 0.9f;
            TrecNbx4SectionItem_Attachments Dots;
            // The dots stand on the repeated side: to the right of both strokes at a repeat start,
            // to the left of the barline at a repeat end.
            Dots.InitializeToExtend(cRepeatDotsGlyph, Style == blsRepeatStart ? 0.85f : -0.5f, OffsetY, Scale, Scale, NoRoom);
            Lines << _System_ItemLine(B, Dots);
        }
    }
    // One item without a valid location gives up the whole barline. Otherwise the parts' own
    // barlines could be hidden under an incomplete set of strokes.
    if (Lines.contains(QString())) return false;

    // The parts' own barlines hide under the lines; a part whose measure is missing or ends without
    // a barline keeps what it has.
    if (bLines)
        for (int32_t P = 0; P < Parts; ++P) {
            const int32_t Mp = System_GetMeasureIndexFromSystemInfo(System, P, Within);
            const int32_t Bp = Mp >= 0 ? Measure_GetLastBasicIndex(Mp) : -1;
            // A barline that is already completely hidden needs no edit, so running the command
            // again does not collect the same hiding twice.
            if (!Basic_IsBarline(Bp) || Basic_GetSymbol(Bp)->HideLevel() == shlAll) continue;
            TrecNbx4ABCTextReplaceItem Hide;
            if (CanChangeHideLevel(Bp, shlAll, Hide)) ABC_TextReplaceItems_Add(AItems, Hide);
        }
    // What the barline carried before goes: the command replaces rather than doubles.
    for (const int32_t A : GetAttachIndexArray(B)) {
        bool bVert = false;
        float Length = 0.0f;
        // When lines are written, old lines and old dots both go, even if the style no longer has
        // dots. When only dots are written, old lines stay.
        const bool bOld = bLines ? _System_IsThroughLineMark(A) : Attach_IsAttachExtend(A, cRepeatDotsGlyph);
        if (!bOld && !(bLines && Attach_IsAttachText_SolidLine(A, bVert, Length))) continue;
        TNbx4ABCTextReplaceItems Items;
        if (CanDeleteAttachSymbol(A, Items)) ABC_TextReplaceItems_AddRange(AItems, Items);
    }
    ANewLines << Lines;
    return true;
}

void TNbx4SimpleBuffer::_System_DropUnchanged(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.erase(std::remove_if(AItems.begin(), AItems.end(),
                     [this](const TrecNbx4ABCTextReplaceItem &AItem) {
                         // The length test keeps insertions, which have no old text to compare
                         // with. Without this step, edits that rewrite a text as it already is
                         // would make a command report a change where there is none.
                         return AItem.TextRange.Length > 0 && AItem.NewText == GetABCText(AItem.TextRange);
                     }),
        AItems.end());
}

// ---- Lines through all parts ---------------------------------------------------------------------------

bool TNbx4SimpleBuffer::System_CanAddSolidLineToBarline_FromMeasureIndex(
    int32_t AMeasureIndex, TNbx4ABCTextReplaceItems &AItems) const
{
    // A repeat barline gets its lines and dots together in one command. The deletions and hidings
    // are collected first, and the new attachment lines are added behind them.
    AItems.clear();
    QStringList NewLines;
    if (!_System_ThroughLineItems(AMeasureIndex, true, true, NewLines, AItems)) {
        AItems.clear();
        return false;
    }
    _System_AddNewLines(NewLines, AItems);
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::System_CanAddSolidLineToBarline_FromMeasure(
    int32_t AMeasureIndex, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    // The measure asked for must itself end with a barline.
    // System_CanAddSolidLineToBarline_FromMeasureIndex asks this only of the first part's measure
    // in the slot.
    if (!Measure_CheckIndex(AMeasureIndex) || !Basic_IsBarline(Measure_GetLastBasicIndex(AMeasureIndex))) return false;
    return System_CanAddSolidLineToBarline_FromMeasureIndex(AMeasureIndex, AItems);
}

bool TNbx4SimpleBuffer::System_CanAddSolidLineToBarline_FromSystemLineIndex(
    int32_t ASystemLineIndex, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!System_IsMultiParts(ASystemLineIndex)) return false;
    // Walking the first part's measures is enough, since _System_ThroughLineItems deals with all
    // parts of a slot. Walking the other lines too would write the same lines again.
    const TRkRange Measures = Line_GetMeasureRange(System_GetLineIndex(ASystemLineIndex, 0));
    if (Measures.IsInvalidOrEmpty()) return false;
    QStringList NewLines;
    for (int32_t M = Measures.StartIndex; M <= Measures.GetEndIndex(); ++M) {
        if (!Basic_IsBarline(Measure_GetLastBasicIndex(M))) continue;
        QStringList Lines;
        TNbx4ABCTextReplaceItems Items;
        // A measure that cannot take a line is skipped and the rest of the system still gets its
        // lines. Each measure uses its own lists, and the new lines are joined for a single
        // insertion after the loop.
        if (!_System_ThroughLineItems(M, true, true, Lines, Items)) continue;
        NewLines << Lines;
        ABC_TextReplaceItems_AddRange(AItems, Items);
    }
    _System_AddNewLines(NewLines, AItems);
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::System_CanAddSolidLineToBarline_FromBrace(int32_t ABrace, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const int32_t System = System_GetSystemLineIndexFromBrace(ABrace);
    return System >= 0 && System_CanAddSolidLineToBarline_FromSystemLineIndex(System, AItems);
}

bool TNbx4SimpleBuffer::System_CanAddSolidLineToBarline_FromBrace_Highlight(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const
{
    AItems.clear();
    // The caller gets the present highlight back on failure. On success it is cleared, because it
    // points at an attachment by index while the edits add and delete attachments.
    NewHighlight = Highlight_Get();
    if (!Highlight_IsAttachBrace() || !System_CanAddSolidLineToBarline_FromBrace(Highlight_GetAttachIndex(), AItems))
        return false;
    NewHighlight.Clear();
    return true;
}

// ---- Part names ------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::System_CanChangePartName(
    int32_t APartName, const QString &NewPartName, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    QString AOldName;
    // An empty name is refused, so this command cannot be used to delete a part name.
    if (NewPartName.isEmpty() || !Attach_IsAttachText_PartName(APartName, AOldName)) return false;
    // The name is the text as it is written, like the part names of the options.
    return _CanRewriteAttachText(APartName, NewPartName, AItem);
}

bool TNbx4SimpleBuffer::System_CanChangePartName_Highlight(const QString &NewPartName, TrecNbx4ABCTextReplaceItem &AItem) const
{
    const int32_t AAttach = Highlight_IsAttach() ? Highlight_GetAttachIndex() : -1;
    return System_CanChangePartName(AAttach, NewPartName, AItem);
}

// ---- Braces ------------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::System_CanUpdateBrace(int32_t ABrace, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    TrecNbx4BracePosInfo Current, Auto;
    const TrecNbx4SectionItem_Attachments *Item = Attachments_GetPtr_FromAttachIndex(ABrace);
    if (!Item || !Item->IsBrace() || !GetBracePosInfo_FromBrace(ABrace, Current, Auto)) return false;
    // A brace over one line has no automatic placement.
    if (Auto.FirstBasicIndex < 0 || Auto.GetLength() <= 0.0f) return false;
    // The rest of the brace is carried over from the present item: its style, its anchor symbol
    // and its horizontal offset. Only the lengths and the vertical offset return to the automatic
    // placement.
    TrecNbx4SectionItem_Attachments Value = *Item;
    Value.Brace.Length = Auto.GetLength();
    Value.Brace.Length_ExtraLine = Auto.ExtraLineLength;
    Value.Header.OffsetCoef.Y = Auto.OffsetCoef.Y;
    return CanEditAttachBrace(setChange, -1, ABrace, Value, AItem);
}

bool TNbx4SimpleBuffer::System_CanUpdateBrace_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem.SetToInvalid();
    NewHighlight = Highlight_Get();
    if (!Highlight_IsAttachBrace() || !System_CanUpdateBrace(Highlight_GetAttachIndex(), AItem)) return false;
    NewHighlight.Clear();
    return true;
}

bool TNbx4SimpleBuffer::System_CanAddExtraLineToBrace_FromBrace_Highlight(
    int32_t APartCount, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    // APartCount is the number of lines the extra line should span. With 0 the brace is placed
    // again over just the parts it joins.
    if (APartCount < 0 || APartCount > 2 || !Highlight_IsAttachBrace()) return false;
    const int32_t Brace = Highlight_GetAttachIndex();
    const int32_t System = System_GetSystemLineIndexFromBrace(Brace);
    const TrecNbx4SystemLineInfoItem *Info = System_GetLineInfoPtr(System);
    const TrecNbx4SectionItem_Attachments *Item = Attachments_GetPtr_FromAttachIndex(Brace);
    TrecNbx4BracePosInfo Current, Auto;
    if (!Info || !Item || !Item->IsBrace() || !GetBracePosInfo_FromBrace(Brace, Current, Auto)) return false;
    // The parts the brace itself joins: those below its extra line.
    int32_t Above = 0;
    if (Current.ExtraLineLength > 0.0f)
        for (const int32_t Line : Info->NonEmptyLineArray)
            if (Line_GetLineBaseY(Line) <= Current.GetExtraLineBottom()) ++Above;
    // This also covers an empty line array (0 >= 0), so the indexing and the back() call that
    // follow have an element to read.
    if (Above >= int32_t(Info->NonEmptyLineArray.size())) return false;
    const int32_t BracedFirst = Info->NonEmptyLineArray[size_t(Above)];
    const int32_t Last = Info->NonEmptyLineArray.back();
    // APartCount non-empty lines above the braced ones, none of them in a system of several parts.
    int32_t First = BracedFirst, Found = 0;
    for (int32_t Line = BracedFirst - 1; Found < APartCount && Line >= 0; --Line) {
        if (Line_IsEmpty(Line)) continue;
        const int32_t Other = System_GetSystemLineIndexFromLineIndex(Line);
        // Lines of the brace's own system may be passed, since an earlier extra line can have
        // drawn them in. A line of another system with several parts stops the command.
        if (Other != System && System_IsMultiParts(Other)) return false;
        First = Line;
        ++Found;
    }
    // Near the top of the score there may be too few lines above. The command then fails rather
    // than drawing a shorter extra line.
    if (Found < APartCount) return false;
    TrecNbx4BracePosInfo Placed;
    if (!GetBracePosInfo_ForAutoPlacement_FromLineRange(TRkRange::Create2(First, Last), APartCount, Placed, Item->Brace.Style))
        return false;
    TrecNbx4SectionItem_Attachments Value = *Item;
    // The placement now starts at another line, so the anchor has to move with it. The offset
    // taken from Placed below is measured from that new symbol and would be wrong with the old
    // anchor.
    Value.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(Placed.FirstBasicIndex);
    if (!Value.Header.HorzLocation.IsValid()) return false;
    Value.Header.OffsetCoef = Placed.OffsetCoef;
    Value.Brace.Length = Placed.GetLength();
    Value.Brace.Length_ExtraLine = Placed.ExtraLineLength;
    return CanEditAttachBrace(setChange, -1, Brace, Value, AItem);
}

bool TNbx4SimpleBuffer::System_CanAddRepeatDotsToBrace_FromBrace_Highlight(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const int32_t System = Highlight_IsAttachBrace() ? System_GetSystemLineIndexFromBrace(Highlight_GetAttachIndex()) : -1;
    if (!System_IsMultiParts(System)) return false;
    const TRkRange Measures = Line_GetMeasureRange(System_GetLineIndex(System, 0));
    if (Measures.IsInvalidOrEmpty()) return false;
    QStringList NewLines;
    for (int32_t M = Measures.StartIndex; M <= Measures.GetEndIndex(); ++M) {
        QStringList Lines;
        TNbx4ABCTextReplaceItems Items;
        // With bLines off, old dots are replaced, but through lines already present stay and the
        // parts' barlines are not hidden.
        if (!_System_ThroughLineItems(M, false, true, Lines, Items)) continue;
        NewLines << Lines;
        ABC_TextReplaceItems_AddRange(AItems, Items);
    }
    _System_AddNewLines(NewLines, AItems);
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::System_CanRemoveSolidLineAndRepeatDotsOfBrace_FromBrace_Highlight(
    TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const int32_t System = Highlight_IsAttachBrace() ? System_GetSystemLineIndexFromBrace(Highlight_GetAttachIndex()) : -1;
    if (!System_IsMultiParts(System)) return false;
    // Through lines and their dots hang on the first part's barlines, so the other parts' lines
    // need not be searched. Braces and part names are not touched here.
    const int32_t FirstLine = System_GetLineIndex(System, 0);
    const TRkRange Basics = Line_GetBasicIndexRange(FirstLine);
    if (Basics.IsInvalidOrEmpty()) return false;
    std::vector<int32_t> Barlines;
    for (int32_t I = Basics.StartIndex; I <= Basics.GetEndIndex(); ++I) {
        if (!Basic_IsBarline(I)) continue;
        bool bLine = false;
        for (const int32_t A : GetAttachIndexArray(I)) {
            if (!_System_IsThroughLineMark(A)) continue;
            bool bVert = false;
            float Length = 0.0f;
            bLine = bLine || Attach_IsAttachText_SolidLine(A, bVert, Length);
            TNbx4ABCTextReplaceItems Items;
            if (CanDeleteAttachSymbol(A, Items)) ABC_TextReplaceItems_AddRange(AItems, Items);
        }
        // The parts' barlines come back only where a solid line was found. Where dots stood alone,
        // a hidden barline was not hidden by this kind of mark and stays hidden.
        if (bLine)
            for (const int32_t B : _System_BarlinesUnderThroughLine(I)) Barlines.push_back(B);
    }
    _System_ShowBarlines(Barlines, AItems);
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::CanAddVertLineToBrace_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem.SetToInvalid();
    NewHighlight = Highlight_Get();
    const int32_t Brace = Highlight_IsAttachBrace() ? Highlight_GetAttachIndex() : -1;
    const int32_t System = System_GetSystemLineIndexFromBrace(Brace);
    const int32_t Parts = System_GetPartsCount(System);
    if (Parts < 2) return false;
    const int32_t FirstLine = System_GetLineIndex(System, 0);
    const int32_t LastLine = System_GetLineIndex(System, Parts - 1);
    const int32_t Anchor = Attach_GetBasicIndex(Brace);
    const TNbx4Symbol *Symbol = Basic_GetSymbol(Anchor);
    if (!Symbol) return false;
    const float Length = Line_GetBarlineBottom(LastLine) - Line_GetBarlineTop(FirstLine);
    if (Length <= 0.0f) return false;
    // At the left end of the furthest-reaching line start, relative to the brace's symbol.
    const float Left = Symbol->Pos().X - LineRange_GetMaxLeftWidth(System_GetLineIndexRange(System));
    // The brace hangs on the first line's first symbol, whose baseline is the first line's.
    TrecNbx4SectionItem_Attachments Value = SolidLineItem(Length, DocOptions_LengthToCoefX(Left - Symbol->Pos().X), 1.0f);
    return CanEditAttachText(setAdd, Anchor, -1, Value, AItem);
}

// ---- Selected lines made a system and restored ---------------------------------------------------------

bool TNbx4SimpleBuffer::System_CanSetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(float IndentValue,
    const QStringList &PartNameList, float Gap_PartNameRight_BasicSymbolRefPt, TNbx4ABCTextReplaceItems &AItems,
    TrecNbx4Selection &NewSelection, TNbx4AlignLinesError &Errors, bool bProcessIndent, bool bProcessBrace,
    bool bProcessPartName, bool bProcessAlignLines, bool bNotRemove, bool bHide) const
{
    // AItems stays empty until the very end, because the work is done on a local list. A failure
    // halfway therefore leaves the caller nothing partial to apply, while Errors tells what the
    // alignment checks found.
    AItems.clear();
    NewSelection = Selection_Get();
    Errors = TNbx4AlignLinesError();
    if (!bProcessIndent && !bProcessBrace && !bProcessPartName && !bProcessAlignLines) return false;
    Errors = CheckBeforeAlignLines_Selection(bProcessAlignLines);
    if (!Errors.IsEmpty()) return false;
    const TRkRange LineRange = Selection_GetLineRange();
    const std::vector<int32_t> Lines = GetNonEmptyLineArrayFromLineIndexRange(LineRange);
    // The count is taken after empty lines are dropped, so two selected lines of which one is
    // empty do not make a system.
    if (Lines.size() < 2) return false;

    // What the lines had of the kinds added again goes first, so that the command replaces them.
    TNbx4ABCTextReplaceItems Items;
    std::vector<int32_t> ToShow;
    // Through lines are removed along with the brace, hence bProcessBrace is passed twice. The
    // barlines they hid are kept in ToShow until the width edits are known.
    if (!bNotRemove) _System_RemoveItems(LineRange, bProcessBrace, bProcessPartName, bProcessBrace, Items, ToShow);

    QStringList NewLines;
    if (bProcessBrace) {
        TNbx4AttachBraceStyle Style = Nbx4Globals().AppOptions.System.DefaultBraceStyle;
        // The sum below relies on the order of the enum: visible styles count up from zero, and
        // the hidden ones follow from absZhiKuoHao_Hide in the same order. A default beyond
        // absHuaKuoHao3 is replaced first, as adding the offset to it would run past the matching
        // styles.
        if (Style > absHuaKuoHao3) Style = absZhiKuoHao;
        if (bHide) Style = TNbx4AttachBraceStyle(Style + absZhiKuoHao_Hide);
        TrecNbx4BracePosInfo Placed;
        if (!GetBracePosInfo_ForAutoPlacement_FromLineRange(TRkRange::Create2(Lines.front(), Lines.back()), 0, Placed, Style))
            return false;
        TrecNbx4SectionItem_Attachments Value;
        Value.SetToDefaultForBrace();
        Value.Header.OffsetCoef = Placed.OffsetCoef;
        Value.Brace.Length = Placed.GetLength();
        Value.Brace.Length_ExtraLine = 0.0f;
        Value.Brace.Style = Style;
        Value.Brace.Direction = abdRight;
        NewLines << _System_ItemLine(Placed.FirstBasicIndex, Value);
    }
    if (bProcessPartName)
        for (size_t K = 0; K < Lines.size() && K < size_t(PartNameList.size()); ++K) {
            const QString Name = PartNameList[qsizetype(K)].trimmed();
            if (Name.isEmpty()) continue;
            TrecNbx4SectionItem_Attachments Value;
            Value.InitializeToText(Name, fuPartName, 0.0f, 0.0f, 1.0f, 1.0f, TNbx4AttachmentsOcupyTypes());
            // Centred on its point: the right edge Gap left of the first symbol, the middle at half
            // a digit above the baseline.
            const float Width = AttachText_GetBounds(Value.Text).Width;
            // With a gap of 10 and a name 40 wide, the centre lies at -(10 + 20) = -30, so the
            // name spans -50 to -10 and ends 10 left of the symbol.
            Value.Header.OffsetCoef
                = TGPPointF {DocOptions_LengthToCoefX(-(Gap_PartNameRight_BasicSymbolRefPt + Width / 2.0f)), -0.5f};
            NewLines << _System_ItemLine(Line_GetFirstBasicIndex(Lines[K]), Value);
        }
    if (NewLines.contains(QString())) return false;

    TNbx4ABCTextReplaceItems Voice;
    if (bProcessAlignLines) {
        TrecNbx4AllLineAlignInfo Info;
        // The alignment receives the indent and handles it together with the widths. The separate
        // indent edit in the other branch is for runs without alignment; doing both would edit the
        // same paragraphs twice.
        if (!_CanAlignLines_NewMethod(Lines, Info, IndentValue, bProcessIndent, Errors, Voice)) return false;
    } else if (bProcessIndent)
        System_CanChangeParagraphOptions_Indent_Range(GetParagraphIndexRangeFromLineIndexRange(LineRange), Voice, IndentValue);
    // This works on Voice after the alignment has filled it, so that a barline whose width is
    // being locked is shown by that same edit.
    _System_ShowBarlines(ToShow, Voice);

    ABC_TextReplaceItems_AddRange(Items, Voice);
    _System_AddNewLines(NewLines, Items);
    _System_DropUnchanged(Items);
    if (Items.empty()) return false;
    AItems = Items;
    return true;
}

bool TNbx4SimpleBuffer::System_CanRestoreToSinglePart_SelectedLines(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    NewSelection = Selection_Get();
    const TRkRange LineRange = Selection_GetLineRange();
    if (!Line_CheckIndex(LineRange)) return false;
    TNbx4ABCTextReplaceItems Items;
    std::vector<int32_t> ToShow;
    _System_RemoveItems(LineRange, true, true, true, Items, ToShow);

    // Indents removed; every symbol unlocked, a barline under a through line also shown. An unlock
    // that would touch a Return rewritten for its indent is left out.
    TNbx4ABCTextReplaceItems Indent, Voice;
    const TRkRange Paragraphs = GetParagraphIndexRangeFromLineIndexRange(LineRange);
    if (Paragraph_CheckIndex(Paragraphs)) CanRemoveParagraphIndent_Range(Paragraphs, Indent);
    const TRkRange Basics = Line_GetBasicIndexRange(LineRange);
    if (Basic_CheckIndex(Basics))
        for (int32_t I = Basics.StartIndex; I <= Basics.GetEndIndex(); ++I) {
            TrecNbx4ABCTextReplaceItem Unlock;
            if (!CanUnlockAWCoef(I, true, Unlock)) continue;
            // The ranges are half-open, and equal starts count as a clash so that empty ranges are
            // caught. An unlock inserted at 50 with length 0 against an indent edit over 50 to 54
            // gives Start = End = 50, no overlap by the first test, but the equal start still
            // leaves it out.
            const bool bOverlaps = std::any_of(Indent.begin(), Indent.end(), [&Unlock](const TrecNbx4ABCTextReplaceItem &AOther) {
                const int32_t Start = std::max(Unlock.TextRange.StartIndex, AOther.TextRange.StartIndex);
                const int32_t End = std::min(Unlock.TextRange.StartIndex + Unlock.TextRange.Length,
                    AOther.TextRange.StartIndex + AOther.TextRange.Length);
                return Start < End || Unlock.TextRange.StartIndex == AOther.TextRange.StartIndex;
            });
            // An unlock that changes nothing is no edit.
            if (!bOverlaps && Unlock.NewText != GetABCText(Unlock.TextRange)) ABC_TextReplaceItems_Add(Voice, Unlock);
        }
    // The unlocks have to be in Voice already, so that a barline that is both unlocked and shown
    // ends up with one edit.
    _System_ShowBarlines(ToShow, Voice);
    ABC_TextReplaceItems_AddRange(Items, Indent);
    ABC_TextReplaceItems_AddRange(Items, Voice);
    _System_DropUnchanged(Items);
    if (Items.empty()) return false;
    AItems = Items;
    return true;
}

// ---- One melody made two voices ------------------------------------------------------------------------

bool TNbx4SimpleBuffer::System_CanConvertSelectionToTwoBranches(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    NewSelection = Selection_Get();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(false, Range)) return false;
    Range = ExcludingReturnFromBasicIndexRange(Range);
    // The check is repeated because the range may have changed when Returns were taken out. Both
    // voices hang on a single symbol, so the selection has to lie within one line.
    if (!Edit_RangePrecondition(Range) || !Line_IsAtSameLine_FromBasicIndexRange(Range)) return false;
    int32_t Source = -1;
    // The first note that is not a rest becomes the anchor of both voices, and their starting
    // meter and beat are read from it. A selection of rests alone is refused.
    for (int32_t I = Range.StartIndex; Source < 0 && I <= Range.GetEndIndex(); ++I)
        if (Basic_IsNote(I) && !Basic_IsNote_Rest(I)) Source = I;
    if (Source < 0) return false;
    const TRkRange TextRange = GetABCTextRangeFromBasicIndexRange(Range);
    if (!TextRange.IsValid()) return false;

    // Each voice: the selection's text with every chord reduced to its highest or lowest pitch.
    TNbx4ABCTextReplaceItems Hide, High, Low;
    for (int32_t I = Range.StartIndex; I <= Range.GetEndIndex(); ++I) {
        if (!Basic_IsNote(I)) continue;
        TrecNbx4ABCTextReplaceItem Item;
        // Notes and rests in the selection are hidden in the score, since the voices will show
        // them. Barlines and other symbols are skipped by the test above and stay visible.
        if (Basic_GetSymbol(I)->HideLevel() != shlAll && CanChangeHideLevel(I, shlAll, Item))
            ABC_TextReplaceItems_Add(Hide, Item);
        const auto *Note = dynamic_cast<const TNbx4SymbolNote *>(Basic_GetSymbol(I));
        // Drum notes and single pitches get no change in either list, so both voices carry them
        // alike.
        if (!Note || Note->SymbolRec.IsDrum()) continue;
        TNbx4PitchArray Pitches = Note->SymbolRec.GetPitches();
        if (Pitches.size() < 2) continue;
        // Taking the two ends is right only after sorting. A chord of C, E and G leaves G in the
        // upper voice and C in the lower one.
        Pitches_Sort(Pitches);
        if (CanChangeNote_Pitches(I, TNbx4PitchArray {Pitches.back()}, Item)) ABC_TextReplaceItems_Add(High, Item);
        if (CanChangeNote_Pitches(I, TNbx4PitchArray {Pitches.front()}, Item)) ABC_TextReplaceItems_Add(Low, Item);
    }
    // This is the text before the hiding edits are applied, so those edits do not make the voices'
    // notes invisible.
    const QString Text = GetABCText(TextRange);
    const auto VoiceText = [&](TNbx4ABCTextReplaceItems AChanges, QString &AVoice) {
        // The changes are given in positions of the whole score, while the voice text starts at
        // zero. For a selection that starts at 120, a change at 130 moves to 10. AChanges is a
        // copy, so the collected lists are not shifted.
        ABC_TextReplaceItems_AdjustTextStartPos(AChanges, -TextRange.StartIndex);
        AVoice = Text;
        if (!ABC_Text_ApplyReplaceItems(AVoice, AChanges)) return false;
        AVoice.remove(u'\r');
        // The size is checked after the changes and after carriage returns are taken out, as that
        // is the text which gets stored. If either voice is empty or too long, the whole command
        // fails.
        return !AVoice.trimmed().isEmpty() && AVoice.size() <= TrecNbx4SymbolAttachBranch::MaxTextLength;
    };
    QString Above, Below;
    if (!VoiceText(High, Above) || !VoiceText(Low, Below)) return false;

    TrecNbx4Meter Meter;
    int32_t Eighths = 0;
    GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(Source, Meter, Eighths);
    const auto Branch = [&](const QString &AVoice, float AOffsetY, TNbx4AttachmentsOcupyType AOcupy) {
        TrecNbx4SectionItem_Attachments Value;
        Value.SetToDefaultForBranch();
        Value.Header.OffsetCoef = TGPPointF {0.0f, AOffsetY};
        Value.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Source);
        Value.Branch.InitMeter = Meter;
        Value.Branch.InitBeatPos_8thCount = Eighths;
        Value.Branch.Ocupy = TNbx4AttachmentsOcupyTypes();
        Value.Branch.Ocupy.Add(AOcupy);
        Value.Branch.bAutoAlign = true;
        Value.Branch.SetABCText_Voice(AVoice);
        Value.Branch.SetABCText_Lyrics(QString());
        // The empty string marks a missing location, in the same way as in _System_ItemLine, and
        // is tested before the hiding edits are passed on.
        return Value.Header.HorzLocation.IsValid() ? Value.ToABCText() : QString();
    };
    TrecNbx4SectionItem_Attachments Defaults;
    Defaults.SetToDefaultForBranch();
    // The lower voice stands as far below the line as the upper one above it, less a digit's height.
    const float UpperY = Defaults.Header.OffsetCoef.Y;
    // Negative offsets lie above the line. An upper voice at -3.5 puts the lower one at 3.5 - 1 =
    // 2.5, while one at -2 would give 1, so the minimum of 1.5 applies.
    const QStringList NewLines
        = {Branch(Above, UpperY, atotUp), Branch(Below, std::max(1.5f, -UpperY - 1.0f), atotDown)};
    if (NewLines.contains(QString())) return false;
    ABC_TextReplaceItems_AddRange(AItems, Hide);
    _System_AddNewLines(NewLines, AItems);
    // Hiding alone is no success: the list must have grown beyond the hiding edits, which shows
    // that the voices were really added.
    return AItems.size() > Hide.size();
}
