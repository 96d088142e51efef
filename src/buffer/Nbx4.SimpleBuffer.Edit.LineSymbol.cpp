// Lines added as text attachments with the general-line element: a straight, dashed, dotted or
// wavy line (with arrows or a text) turned by an angle, and the vertical wave line before a chord
// (an arpeggio sign), which is a wavy line turned upright beside the note.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.DocOptions.h"

bool TNbx4SimpleBuffer::GeneralLineSymbol_CanAdd_BasicIndex(int32_t ABasicIndex, TNbx4GeneralLineType AType,
    float ALength, const QString &AText, TNbx4FangZiTextPos ATextPos, float ARotateAngle, float OffsetCoefX,
    float OffsetCoefY, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Basic_CheckIndex(ABasicIndex)) return false;
    TrecNbx4SectionItem_Attachments Item;
    Item.SetToDefaultForText();
    Item.Header.OffsetCoef = TGPPointF {OffsetCoefX, OffsetCoefY};
    Item.Text.SetABCTextToGeneralLine(AType, false, ALength, AText, ATextPos);
    Item.Text.Transform.FromRotateAngle(ARotateAngle);
    return CanEditAttachText(setAdd, ABasicIndex, -1, Item, AItem);
}

// The line runs the note's height, turned upright, standing left of the note.
bool TNbx4SimpleBuffer::CanAddVertWaveline(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Basic_IsNote(ABasicIndex)) return false;
    const TGPRectF Bounds = Basic_GetSymbol(ABasicIndex)->Bounds();
    const TGPSizeF Digit = DocOptions_GetDigitSize();
    if (Digit.Width <= 0.0f || Digit.Height <= 0.0f) return false;
    return GeneralLineSymbol_CanAdd_BasicIndex(ABasicIndex, gltWaveline, Bounds.Height, QString(), fztpMiddle, -90.0f,
        Bounds.X / Digit.Width - 0.5f, Bounds.Y * 0.5f / Digit.Height, AItem);
}

bool TNbx4SimpleBuffer::CanAddVertWaveline_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem.SetToInvalid();
    int32_t Note = -1;
    if (!Edit_HighlightBasicPrecondition(nullptr, false, Note) || !CanAddVertWaveline(Note, AItem)) return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}
