// Attachments added by the attachment commands without a dialog, or from a dialog's plain result:
// arcs, voltas and hairpins over the selection or on the highlighted symbol, often-used signs, the
// wave and straight lines beside a note, the zither glissando marks, a glyph put in place of a
// hidden symbol, the key-change marker and the tempo-change text. Each is one new line of
// .Attachments made by the kind's dialog base (so its tests apply), plus, for the glyph, the hide
// mark of the symbol it replaces.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.GDIPlus.Path.h"
#include "Nbx4.Symbol.Barline.h"

#include <algorithm>

namespace {

constexpr float cMinLineLength = 2.0f; // mm: the shortest arc, volta or hairpin made from a selection
constexpr float cMinHairpinLength = 5.0f;
constexpr float cZitherMarkLength = 3.0f; // mm
constexpr float cZitherMarkAngle = -60.0f; // degrees: the wave rises to the right

} // namespace

// ---- Helpers ---------------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::_AttachAdd_SelectionRange(TRkRange &ARange) const
{
    if (!Edit_SelectionPrecondition(false, ARange)) return false;
    return Line_IsAtSameLine_FromBasicIndexRange(ARange);
}

float TNbx4SimpleBuffer::_AttachAdd_LeftEdge(int32_t ABasicIndex) const
{
    TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    return S ? S->BoundsWithPos().X : 0.0f;
}

float TNbx4SimpleBuffer::_AttachAdd_RightEdge(int32_t ABasicIndex) const
{
    TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    return S ? S->BoundsWithPos().GetRight() : 0.0f;
}

// The volta line of a type starts where the symbol's ink starts: a little inside a repeat barline,
// at the left edge of a note (its right edge for the right part of a line continued from the line
// before), at the anchor of anything else.
bool TNbx4SimpleBuffer::_AttachAdd_FangZiValue(int32_t ABasicIndex, TNbx4AttachFangZiType AType,
    TNbx4LineSymbolContinueStyle AContinueStyle, TrecNbx4SectionItem_Attachments &AValue) const
{
    TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return false;
    AValue.SetToDefaultForFangZi(AType, AContinueStyle, AContinueStyle != lscsFull);
    float X = 0.0f;
    if (S->IsBarline()) {
        const TNbx4BarlineStyle Style = static_cast<const TNbx4SymbolBarline *>(S)->Style();
        if (Style == blsRepeatStart || Style == blsRepeatEnd) X = 0.3f;
    } else if (S->IsNote()) {
        const TGPRectF Bounds = S->Bounds();
        X = DocOptions_LengthToCoefX(AContinueStyle == lscsRight ? Bounds.GetRight() : Bounds.X);
    }
    AValue.Header.OffsetCoef.X = X;
    return true;
}

// ---- Over the selection -------------------------------------------------------------------------------

// A whole arc runs from the first selected note to the last; the left part of a wrapped arc starts
// at the first note, the right part ends at the last (both then reach the line's edge by
// themselves).
bool TNbx4SimpleBuffer::CanAddAttachArc_Selection(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Selection &NewSelection,
    TNbx4LineSymbolContinueStyle AContinueStyle) const
{
    AItem.SetToInvalid();
    NewSelection = Selection_Get();
    TRkRange Range;
    if (!_AttachAdd_SelectionRange(Range)) return false;
    const int32_t First = Basic_FindFirstNote(Range);
    const int32_t Last = Basic_FindPrevNote(Range.GetEndIndex());
    if (First < 0 || Last < First) return false;
    TrecNbx4SectionItem_Attachments Value;
    Value.SetToDefaultForArc(AContinueStyle, true);
    const float Length = Basic_GetSymbol(Last)->Pos().X - Basic_GetSymbol(First)->Pos().X;
    if (Last > First) Value.Arc.SetLength(std::max(Length, cMinLineLength));
    const int32_t Host = AContinueStyle == lscsRight ? Last : First;
    return CanEditAttachArc(setAdd, Host, -1, Value, AItem);
}

// The line covers the selected symbols from the first one's start to the last one's right edge;
// the right part of a wrapped volta hangs on the last symbol.
bool TNbx4SimpleBuffer::CanAddAttachFangZi_Selection(TrecNbx4ABCTextReplaceItem &AItem,
    TrecNbx4Selection &NewSelection, TNbx4AttachFangZiType AFangZiType, TNbx4LineSymbolContinueStyle AContinueStyle) const
{
    AItem.SetToInvalid();
    NewSelection = Selection_Get();
    TRkRange Range;
    if (!_AttachAdd_SelectionRange(Range)) return false;
    const int32_t First = Range.StartIndex, Last = Range.GetEndIndex();
    const int32_t Host = AContinueStyle == lscsRight ? Last : First;
    TrecNbx4SectionItem_Attachments Value;
    if (!_AttachAdd_FangZiValue(Host, AFangZiType, AContinueStyle, Value)) return false;
    if (AContinueStyle == lscsFull) {
        const float Start = Basic_GetSymbol(First)->Pos().X + DocOptions_CoefXToLength(Value.Header.OffsetCoef.X);
        Value.FangZi.Length = std::max(_AttachAdd_RightEdge(Last) - Start, cMinLineLength);
    } else
        Value.FangZi.Length = std::max(_AttachAdd_RightEdge(Last) - _AttachAdd_LeftEdge(First), cMinLineLength);
    return CanEditAttachFangZi(setAdd, Host, -1, Value, AItem);
}

// The hairpin opens from the first selected symbol's left edge to the last one's right edge.
bool TNbx4SimpleBuffer::CanAddAttachDynamic_Selection(
    bool bJianRuo, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Selection &NewSelection) const
{
    AItem.SetToInvalid();
    NewSelection = Selection_Get();
    TRkRange Range;
    if (!_AttachAdd_SelectionRange(Range)) return false;
    const int32_t First = Range.StartIndex, Last = Range.GetEndIndex();
    TrecNbx4SectionItem_Attachments Value;
    Value.SetToDefaultForDynamic();
    Value.ADynamic.bJianRuo = bJianRuo;
    const float Left = _AttachAdd_LeftEdge(First);
    Value.Header.OffsetCoef.X = DocOptions_LengthToCoefX(Left - Basic_GetSymbol(First)->Pos().X);
    Value.ADynamic.Length = std::max(_AttachAdd_RightEdge(Last) - Left, cMinHairpinLength);
    return CanEditAttachDynamic(setAdd, First, -1, Value, AItem);
}

// ---- On one symbol and on the highlight -------------------------------------------------------------

bool TNbx4SimpleBuffer::CanAddAttachDynamic(int32_t ABasicIndex, bool bJianRuo, TrecNbx4ABCTextReplaceItem &AItem) const
{
    TrecNbx4SectionItem_Attachments Value;
    Value.SetToDefaultForDynamic();
    Value.ADynamic.bJianRuo = bJianRuo;
    return CanEditAttachDynamic(setAdd, ABasicIndex, -1, Value, AItem);
}

bool TNbx4SimpleBuffer::CanAddAttachDynamic_Highlight(
    bool bJianRuo, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem.SetToInvalid();
    NewHighlight = Highlight_Get();
    int32_t Basic = -1;
    if (!Edit_HighlightBasicPrecondition(nullptr, false, Basic) || !CanAddAttachDynamic(Basic, bJianRuo, AItem))
        return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

bool TNbx4SimpleBuffer::CanAddAttachFangZi_OfType(int32_t ABasicIndex, TNbx4AttachFangZiType AFangZiType,
    TNbx4LineSymbolContinueStyle AContinueStyle, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    TrecNbx4SectionItem_Attachments Value;
    if (!_AttachAdd_FangZiValue(ABasicIndex, AFangZiType, AContinueStyle, Value)) return false;
    return CanEditAttachFangZi(setAdd, ABasicIndex, -1, Value, AItem);
}

bool TNbx4SimpleBuffer::CanAddAttachFangZi_Highlight(TNbx4AttachFangZiType AFangZiType,
    TNbx4LineSymbolContinueStyle AContinueStyle, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem.SetToInvalid();
    NewHighlight = Highlight_Get();
    int32_t Basic = -1;
    if (!Edit_HighlightBasicPrecondition(nullptr, false, Basic)
        || !CanAddAttachFangZi_OfType(Basic, AFangZiType, AContinueStyle, AItem))
        return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

bool TNbx4SimpleBuffer::CanAddAttachOften(int32_t ABasicIndex, TNbx4AttachmentsGroupItemType_Often AType,
    const TGPPointF &AOffsetCoef, TNbx4AttachmentsOcupyTypes AOcupy, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (AType > agitoRepeat_Segno23) return false;
    TrecNbx4SectionItem_Attachments Value;
    Value.SetToDefaultForOften(AType);
    Value.Header.OffsetCoef = AOffsetCoef;
    Value.Often.Ocupy = AOcupy;
    return CanEditAttachOften(setAdd, ABasicIndex, -1, Value, AItem);
}

bool TNbx4SimpleBuffer::CanAddAttachOften_Caret(TNbx4AttachmentsGroupItemType_Often AType, const TGPPointF &AOffsetCoef,
    TNbx4AttachmentsOcupyTypes AOcupy, bool bAddToCaretRight, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    int32_t Basic = -1;
    if (!Edit_CaretPrecondition(false, Basic)) return false;
    if (bAddToCaretRight) Basic = GetCaretRightPos();
    return CanAddAttachOften(Basic, AType, AOffsetCoef, AOcupy, AItem);
}

// ---- Lines beside a note ----------------------------------------------------------------------------

// A wavy line over the note, a little wider than the note on both sides. A text attachment is
// centred on its anchor across.
bool TNbx4SimpleBuffer::CanAddHorzWaveline(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Basic_IsNote(ABasicIndex)) return false;
    const TGPRectF Bounds = Basic_GetSymbol(ABasicIndex)->Bounds();
    const TGPSizeF Digit = DocOptions_GetDigitSize();
    if (Digit.Width <= 0.0f || Digit.Height <= 0.0f) return false;
    return GeneralLineSymbol_CanAdd_BasicIndex(ABasicIndex, gltWaveline, Bounds.Width + Digit.Width, QString(),
        fztpMiddle, 0.0f, (Bounds.X + Bounds.Width * 0.5f) / Digit.Width, Bounds.Y / Digit.Height - 0.5f, AItem);
}

bool TNbx4SimpleBuffer::CanAddHorzWaveline_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem.SetToInvalid();
    NewHighlight = Highlight_Get();
    int32_t Note = -1;
    if (!Edit_HighlightBasicPrecondition(nullptr, false, Note) || !CanAddHorzWaveline(Note, AItem)) return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

// A straight line upright before the symbol, as tall as the symbol (the vertical wave line's place).
bool TNbx4SimpleBuffer::CanAddVertLine(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return false;
    const TGPRectF Bounds = S->Bounds();
    const TGPSizeF Digit = DocOptions_GetDigitSize();
    if (Digit.Width <= 0.0f || Digit.Height <= 0.0f || Bounds.Height <= 0.0f) return false;
    return GeneralLineSymbol_CanAdd_BasicIndex(ABasicIndex, gltSolidLine, Bounds.Height, QString(), fztpMiddle, -90.0f,
        Bounds.X / Digit.Width - 0.5f, Bounds.Y * 0.5f / Digit.Height, AItem);
}

bool TNbx4SimpleBuffer::CanAddVertLine_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem.SetToInvalid();
    NewHighlight = Highlight_Get();
    int32_t Basic = -1;
    if (!Edit_HighlightBasicPrecondition(nullptr, false, Basic) || !CanAddVertLine(Basic, AItem)) return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

// The zither glissando (a short slanting wave): before the note when it is played before the beat,
// over the note when it is played on the beat.
bool TNbx4SimpleBuffer::CanAddGuZhengSymbol(int32_t ABasicIndex, bool bOnTheBeat, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Basic_IsNote(ABasicIndex)) return false;
    const TGPRectF Bounds = Basic_GetSymbol(ABasicIndex)->Bounds();
    const TGPSizeF Digit = DocOptions_GetDigitSize();
    if (Digit.Width <= 0.0f || Digit.Height <= 0.0f) return false;
    const float X = bOnTheBeat ? (Bounds.X + Bounds.Width * 0.5f) / Digit.Width : Bounds.X / Digit.Width - 1.0f;
    const float Y = bOnTheBeat ? Bounds.Y / Digit.Height - 0.6f : (Bounds.Y + Bounds.Height * 0.5f) / Digit.Height;
    return GeneralLineSymbol_CanAdd_BasicIndex(
        ABasicIndex, gltWaveline, cZitherMarkLength, QString(), fztpMiddle, cZitherMarkAngle, X, Y, AItem);
}

bool TNbx4SimpleBuffer::CanAddGuZhengSymbol_BanQianHua_Highlight(
    TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem.SetToInvalid();
    NewHighlight = Highlight_Get();
    int32_t Note = -1;
    if (!Edit_HighlightBasicPrecondition(nullptr, false, Note) || !CanAddGuZhengSymbol(Note, false, AItem)) return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

bool TNbx4SimpleBuffer::CanAddGuZhengSymbol_ZhengBanHua_Highlight(
    TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem.SetToInvalid();
    NewHighlight = Highlight_Get();
    int32_t Note = -1;
    if (!Edit_HighlightBasicPrecondition(nullptr, false, Note) || !CanAddGuZhengSymbol(Note, true, AItem)) return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

// ---- A glyph in place of a symbol -------------------------------------------------------------------

// The offset that puts the glyph's centre on the symbol's centre: across, the middle of its text box;
// upright, the middle of its ink (as the glyph's bounds are measured).
bool TNbx4SimpleBuffer::GetOffsetCoefForExtendSymbolInPlace(
    int32_t ABasicIndex, char32_t AUnicode, float AScaleX, float AScaleY, TGPPointF &AOffsetCoef) const
{
    AOffsetCoef = TGPPointF {0.0f, 0.0f};
    TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S || AUnicode == 0) return false;
    TrecNbx4SymbolAttachExtend Extend;
    Extend.Initialize(AUnicode, AScaleX, AScaleY, TNbx4AttachmentsOcupyTypes());
    TGPGraphicsPath Path;
    TGPRectF Layout, Outline;
    if (!Extend.GetPath(Path, Layout, Outline)) return false;
    const TGPRectF Bounds = S->Bounds();
    const float DX = Bounds.X + Bounds.Width * 0.5f - (Layout.X + Layout.Width * 0.5f);
    const float DY = Bounds.Y + Bounds.Height * 0.5f - (Outline.Y + Outline.Height * 0.5f);
    AOffsetCoef = TGPPointF {DocOptions_LengthToCoefX(DX), DocOptions_LengthToCoefY(DY)};
    return true;
}

bool TNbx4SimpleBuffer::CanHideAndAddExtendSymbol_Highlight(TNbx4ABCTextReplaceItems &AItems,
    TrecNbx4Highlight &NewHighlight, char32_t AUnicode, float OffsetCoefX, float OffsetCoefY, float AScaleX,
    float AScaleY, TNbx4AttachmentsOcupyTypes AOcupy) const
{
    AItems.clear();
    NewHighlight = Highlight_Get();
    int32_t Basic = -1;
    if (AUnicode == 0 || !Edit_HighlightBasicPrecondition(nullptr, false, Basic)) return false;
    TrecNbx4ABCTextReplaceItem Hide, Add;
    if (!CanChangeHideLevel(Basic, shlAll, Hide)) return false;
    TrecNbx4SectionItem_Attachments Value;
    Value.InitializeToExtend(AUnicode, OffsetCoefX, OffsetCoefY, AScaleX, AScaleY, AOcupy);
    if (!CanEditAttachExtend(setAdd, Basic, -1, Value, Add)) return false;
    ABC_TextReplaceItems_InitializeToTwo(AItems, Hide, Add);
    if (AItems.size() != 2) return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

// ---- Key and tempo changes ----------------------------------------------------------------------------

// The marker stands over the first note from the host on: the note the new key starts with.
bool TNbx4SimpleBuffer::CanAddAttachText_KeyChange(
    int32_t ABasicIndex, const QString &AText_ABC, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const int32_t Note = Basic_FindNextNote(ABasicIndex);
    if (Note < 0) return false;
    TrecNbx4SectionItem_Attachments Value;
    Value.SetToDefaultForText();
    Value.Text.FontUsage = fuAttachText1;
    Value.Text.SetABCTextFromEscapedText(AText_ABC);
    return CanEditAttachText(setAdd, Note, -1, Value, AItem);
}

bool TNbx4SimpleBuffer::CanAddAttachText_TempoChange(
    int32_t ABasicIndex, const QString &AText_ABC, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    TrecNbx4SectionItem_Attachments Value;
    Value.SetToDefaultForText();
    Value.Text.FontUsage = fuAttachText1;
    Value.Text.SetABCTextFromEscapedText(AText_ABC);
    return CanEditAttachText(setAdd, ABasicIndex, -1, Value, AItem);
}

// ---- General lines -------------------------------------------------------------------------------------

// The line starts at the range's first symbol and stands over the range like a special text (a
// text attachment is centred on its anchor across, so its centre is put half its length on).
bool TNbx4SimpleBuffer::GeneralLineSymbol_CanAdd_Range(const TRkRange &ABasicIndexRange, TNbx4GeneralLineType AType,
    float ALength, const QString &AText, TNbx4FangZiTextPos ATextPos, float ARotateAngle,
    TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Edit_RangePrecondition(ABasicIndexRange)) return false;
    const TrecNbx4SectionItem_Attachments_Header Header;
    return GeneralLineSymbol_CanAdd_BasicIndex(ABasicIndexRange.StartIndex, AType, ALength, AText, ATextPos,
        ARotateAngle, DocOptions_LengthToCoefX(ALength * 0.5f), Header.OffsetCoef.Y, AItem);
}

bool TNbx4SimpleBuffer::GeneralLineSymbol_GetLengthForAdd(
    const TRkRange &ABasicIndexRange, float &ALength) const
{
    ALength = 0.0f;
    if (!Edit_RangePrecondition(ABasicIndexRange) || !Line_IsAtSameLine_FromBasicIndexRange(ABasicIndexRange))
        return false;
    if (ABasicIndexRange.Length == 1) {
        ALength = 20.0f;
        return true;
    }
    ALength = Basic_GetSymbol(ABasicIndexRange.GetEndIndex())->Pos().X - Basic_GetSymbol(ABasicIndexRange.StartIndex)->Pos().X;
    return true;
}
