#pragma once
// The keyboard steps on a highlighted attachment or page symbol: move, scale, lengthen, rotate or
// mirror it by a small or a large step, and the steps each attachment kind takes, as one table.
// The eight aticaLength actions are served by the one-side resize of line-like attachments.

#include "Nbx4.ABC.SectionAttachments.h"

#include <cstdint>

enum TNbx4InlineChangeAction : uint8_t
{
    aticaNone,
    aticaMoveUp_Small,
    aticaMoveUp_Large,
    aticaMoveDown_Small,
    aticaMoveDown_Large,
    aticaMoveLeft_Small,
    aticaMoveLeft_Large,
    aticaMoveRight_Small,
    aticaMoveRight_Large,
    aticaSizeXY_Enlarge_Small,
    aticaSizeXY_Enlarge_Large,
    aticaSizeXY_Narrow_Small,
    aticaSizeXY_Narrow_Large,
    aticaSizeX_Enlarge_Small,
    aticaSizeX_Enlarge_Large,
    aticaSizeX_Narrow_Small,
    aticaSizeX_Narrow_Large,
    aticaSizeY_Enlarge_Small,
    aticaSizeY_Enlarge_Large,
    aticaSizeY_Narrow_Small,
    aticaSizeY_Narrow_Large,
    aticaLength_Horz_Narrow_Large,
    aticaLength_Horz_Enlarge_Large,
    aticaLength_Horz_Narrow_Small,
    aticaLength_Horz_Enlarge_Small,
    aticaLength_Vert_Narrow_Large,
    aticaLength_Vert_Enlarge_Large,
    aticaLength_Vert_Narrow_Small,
    aticaLength_Vert_Enlarge_Small,
    aticaRotate_Clockwise_Large,
    aticaRotate_CounterClockwise_Large,
    aticaRotate_Clockwise_Small,
    aticaRotate_CounterClockwise_Small,
    aticaMirror
};

// What an action does, read off its name: the family, the sign of its step and whether it takes the
// large step.
enum TNbx4InlineChangeFamily : uint8_t
{
    icfNone,
    icfMoveX,
    icfMoveY,
    icfSizeXY,
    icfSizeX,
    icfSizeY,
    icfLengthHorz,
    icfLengthVert,
    icfRotate,
    icfMirror
};

struct TrecNbx4InlineChangeStep
{
    TNbx4InlineChangeFamily Family = icfNone;
    float Sign = 0.0f; // +1 right, down, enlarge, clockwise; -1 the opposite way
    bool bLarge = false;
};

TrecNbx4InlineChangeStep InlineChangeAction_GetStep(TNbx4InlineChangeAction AAction);

// What a kind's limit does when a changed length or scale crosses its value.
enum TNbx4InlineLimitType : uint8_t
{
    iltNone,
    iltRaiseNotAbove, // a length not above the value becomes the value
    iltRaiseBelow, // a length below the value becomes the value
    iltRefuseScaleBelow, // a scale below the value (or within it of 0) refuses the step
    iltRefuseLengthBelow // a length below the value refuses the step
};

// The steps of one attachment kind: the move in digit widths or heights, the size step (on lengths in
// millimetres or on scale factors), the rotation in degrees (0: the kind does not rotate), whether it
// mirrors, and whether an action it does not take still rewrites its line unchanged (else False).
struct TrecNbx4InlineChangeRule
{
    TNbx4SectionAttachmentsItemType Kind;
    float Move_Small, Move_Large;
    float Size_Small, Size_Large;
    bool bSizeOnLength; // SizeX (or a brace's SizeX / SizeY) changes the record's length
    bool bScales; // SizeXY, SizeX and SizeY change the transform's Sx and Sy
    float Rotate_Small, Rotate_Large;
    bool bMirror;
    TNbx4InlineLimitType Limit;
    float LimitValue;
    bool bOthersRewritten;
};

// The rule of an attachment kind (every kind of the .Attachments section has one).
const TrecNbx4InlineChangeRule &InlineChangeRule(TNbx4SectionAttachmentsItemType AKind);

// Page symbols move by these steps, in millimetres.
inline constexpr float cInlineChangePageSymbol_Move_Small = 0.5f;
inline constexpr float cInlineChangePageSymbol_Move_Large = 2.5f;
