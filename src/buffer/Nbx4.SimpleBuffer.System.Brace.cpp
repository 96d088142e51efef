// Braces of systems: which lines a brace covers, which brace starts a system at a line, and where
// a brace stands now and where automatic placement would put it. All on the laid-out pages.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.AttachBrace.h"

#include <algorithm>

namespace {

const TNbx4SymbolAttachBrace *AsBrace(TNbx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->SymbolType() == sbstAttachBrace ? static_cast<const TNbx4SymbolAttachBrace *>(ASymbol)
                                                               : nullptr;
}

// The document's main digit, the unit of the offsets written in the text.
TGPSizeF MainDigitSize()
{
    const TrecNbx4DocOptionsParam_Digit &Digit = Nbx4Globals().DocOptions.Param_MainDigit;
    return TGPSizeF {Digit.Height * Digit.WHRatio, Digit.Height};
}

} // namespace

// A brace covers the lines of its page whose baselines lie inside its vertical extent (its extra
// line included at the top; at the bottom a line counts once its digits' top is inside).
bool TNbx4SimpleBuffer::System_GetBraceInfo(
    int32_t AAttachIndex, int32_t &AStartLine, TNbx4AttachBraceStyle &AStyle, int32_t &AEndLine) const
{
    AStartLine = -1;
    AEndLine = -1;
    AStyle = absZhiKuoHao;
    TNbx4Symbol *Symbol = Attach_IsAttachBrace(AAttachIndex) ? Attach_GetSymbol(AAttachIndex) : nullptr;
    const TNbx4SymbolAttachBrace *Brace = AsBrace(Symbol);
    const int32_t Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(AAttachIndex));
    const TRkRange Lines = Page_GetLineIndexRange(GetPageIndexFromLineIndex(Line));
    if (!Brace || Line < 0 || !Line_CheckIndex(Lines)) return false;
    const TGPRectF Bounds = Symbol->BoundsWithPos();
    const float Top = Bounds.GetTop() - Brace->ExtraLineLength();
    const float Bottom = Bounds.GetBottom();
    const float DigitHeight = Nbx4Globals().DocOptions.GetNormalStyleDigitSize().Height;
    const int32_t First = Lines.StartIndex, Last = Lines.GetEndIndex();

    AStartLine = Last;
    for (int32_t l = First; l <= Last; ++l)
        if (LineInfoArray[l].BaselineY > Top) {
            AStartLine = l;
            break;
        }
    if (Line_IsEmpty(AStartLine) && AStartLine != Last) ++AStartLine;
    AEndLine = First;
    for (int32_t l = Last; l >= First; --l)
        if (LineInfoArray[l].BaselineY - DigitHeight < Bottom) {
            AEndLine = l;
            break;
        }
    AStyle = Brace->Style();
    return true;
}

// A brace starts a system only at the line it covers first, and only when it covers that line at
// all: a brace whose covered lines end before they start (a short brace between two lines) covers
// none, and its line stays a system of its own.
int32_t TNbx4SimpleBuffer::System_FindBrace(int32_t ALineIndex, int32_t &AEndLine, TNbx4AttachBraceStyle &AStyle) const
{
    AEndLine = -1;
    AStyle = absZhiKuoHao;
    const TRkRange Range = Line_GetBasicIndexRange(ALineIndex);
    const int32_t FirstNote = Basic_FindFirstNote(Range);
    if (Range.IsInvalidOrEmpty() || FirstNote < 0) return -1;
    int32_t Found = -1;
    float FoundHeight = 0.0f;
    for (int32_t i = Range.StartIndex; i <= FirstNote; ++i)
        for (int32_t AttachIndex : BasicBuffer[i]->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray) {
            if (!Attach_IsAttachBrace(AttachIndex)) continue;
            const float Height = Attach_GetSymbol(AttachIndex)->Bounds().Height;
            if (Found < 0 || Height > FoundHeight) {
                Found = AttachIndex;
                FoundHeight = Height;
            }
        }
    int32_t Start = -1, End = -1;
    TNbx4AttachBraceStyle Style = absZhiKuoHao;
    if (Found < 0 || !System_GetBraceInfo(Found, Start, Style, End) || Start != ALineIndex || End < ALineIndex)
        return -1;
    while (End > ALineIndex && Line_IsEmpty(End)) --End;
    AEndLine = End;
    AStyle = Style;
    return Found;
}

TRkRange TNbx4SimpleBuffer::System_FindSystem(int32_t AStartLine, int32_t &AAttachIndex_Brace) const
{
    AAttachIndex_Brace = -1;
    for (int32_t l = std::max(AStartLine, 0); l < Line_GetCount(); ++l) {
        int32_t End = -1;
        TNbx4AttachBraceStyle Style = absZhiKuoHao;
        const int32_t Brace = System_FindBrace(l, End, Style);
        if (Brace < 0) continue;
        AAttachIndex_Brace = Brace;
        return TRkRange::Create2(l, End);
    }
    return TRkRange::Invalid();
}

bool TNbx4SimpleBuffer::GetBracePosY_ForAutoPlacement(
    int32_t ALineIndex, TNbx4AttachBraceStyle AStyle, float &ABottom, float &ATop) const
{
    if (!Line_CheckIndex(ALineIndex)) return false;
    ATop = Line_GetBarlineTop(ALineIndex);
    ABottom = Line_GetBarlineBottom(ALineIndex);
    if (TNbx4SymbolAttachBrace::StyleIsZhiKuoHao(AStyle)) {
        ATop -= TNbx4SymbolAttachBrace::GetGapBetweenBarlineAndTop();
        ABottom += TNbx4SymbolAttachBrace::GetGapBetweenBarlineAndTop();
    }
    return true;
}

// The brace stands 1.7 digit widths left of the line start reaching furthest left and runs from the
// first braced line's top to the last line's bottom, at least 5 mm; with parts above its extra
// line it starts at the first line's barline top and the brace proper at the first part below.
bool TNbx4SimpleBuffer::GetBracePosInfo_ForAutoPlacement_FromLineRange(const TRkRange &ALineRange,
    int32_t APartCountAboveExtraLine, TrecNbx4BracePosInfo &AInfo, TNbx4AttachBraceStyle AStyle) const
{
    AInfo.SetToDefault();
    const TRkRange Range = Line_RemoveEmptyLine(ALineRange);
    if (Range.IsInvalidOrEmpty() || Range.Length < 2 || APartCountAboveExtraLine >= Range.Length) return false;
    const int32_t First = Range.StartIndex, Last = Range.GetEndIndex();
    if (GetPageIndexFromLineIndex(First) != GetPageIndexFromLineIndex(Last)) return false;
    const int32_t FirstBasic = Line_GetFirstBasicIndex(First);
    const TNbx4Symbol *FirstSymbol = Basic_GetSymbol(FirstBasic);
    if (!FirstSymbol) return false;
    const TGPSizeF Digit = MainDigitSize();
    if (Digit.Width <= 0.0f || Digit.Height <= 0.0f) return false;

    TrecNbx4BracePosInfo Info;
    Info.FirstBasicIndex = FirstBasic;
    Info.OffsetCoef.X = -(LineRange_GetMaxLeftWidth(Range) / Digit.Width + 1.7f);
    float Top = 0.0f, Bottom = 0.0f, Unused = 0.0f;
    if (!GetBracePosY_ForAutoPlacement(Last, AStyle, Bottom, Unused)) return false;
    if (APartCountAboveExtraLine > 0) {
        const std::vector<int32_t> Parts = GetNonEmptyLineArrayFromLineIndexRange(Range);
        if (APartCountAboveExtraLine > int32_t(Parts.size())) return false;
        const int32_t PartBelow = Line_FindNextNonEmptyLine(Parts[std::size_t(APartCountAboveExtraLine - 1)], false);
        float BraceTop = 0.0f;
        if (PartBelow < 0 || PartBelow > Last || !GetBracePosY_ForAutoPlacement(PartBelow, AStyle, Unused, BraceTop))
            return false;
        Top = Line_GetBarlineTop(First);
        Info.OffsetCoef.Y = (BraceTop - FirstSymbol->Pos().Y) / Digit.Height;
        Info.Top = Top;
        Info.Bottom = Top + std::max(Bottom - Top, 5.0f);
        Info.ExtraLineLength = BraceTop - Top;
    } else {
        if (!GetBracePosY_ForAutoPlacement(First, AStyle, Unused, Top)) return false;
        Info.OffsetCoef.Y = (Top - FirstSymbol->Pos().Y) / Digit.Height;
        Info.Top = Top;
        Info.Bottom = Top + std::max(Bottom - Top, 5.0f);
        Info.ExtraLineLength = 0.0f;
    }
    AInfo = Info;
    return true;
}

bool TNbx4SimpleBuffer::GetBracePosInfo_FromBrace(
    int32_t AAttachIndex, TrecNbx4BracePosInfo &ACurrent, TrecNbx4BracePosInfo &AAuto) const
{
    ACurrent.SetToDefault();
    AAuto.SetToDefault();
    const int32_t System = System_GetSystemLineIndexFromBrace(AAttachIndex);
    TNbx4Symbol *Symbol = Attach_GetSymbol(AAttachIndex);
    const TNbx4SymbolAttachBrace *Brace = AsBrace(Symbol);
    if (System < 0 || !Brace) return false;
    const TGPRectF Bounds = Symbol->BoundsWithPos();
    ACurrent.Top = Bounds.GetTop() - Brace->ExtraLineLength();
    ACurrent.Bottom = Bounds.GetBottom();
    ACurrent.ExtraLineLength = Brace->ExtraLineLength();
    ACurrent.FirstBasicIndex = Attach_GetBasicIndex(AAttachIndex);
    ACurrent.OffsetCoef = Attach_GetOffsetCoef(AAttachIndex);

    // The parts standing above the extra line: those whose baselines are not below the brace proper.
    int32_t PartsAbove = 0;
    if (Brace->WithExtraLine()) {
        const TNbx4IntegerArray &Parts = SystemLineInfoArray[System].NonEmptyLineArray;
        for (int32_t p = 0; p < int32_t(Parts.size()); ++p)
            if (LineInfoArray[Parts[p]].BaselineY > Bounds.GetTop()) {
                PartsAbove = p;
                break;
            }
    }
    GetBracePosInfo_ForAutoPlacement_FromLineRange(SystemLineRangeArray[System], PartsAbove, AAuto, Brace->Style());
    return true;
}
