#pragma once
// The general line dialog: one of the seventeen line kinds (plain, dashed, dotted and wave lines,
// arrows, volta brackets and the open-repeat "glasses"), its length, an inner text for the volta
// brackets with its position, and the angle the line is turned by.

#include "Nbx4.ABC.AttachText.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.CommonTypes.h"

#include <QString>

struct TrecNbx4FormInfo_AddGeneralLineSymbol
{
    TNbx4GeneralLineType AType = gltSolidLine;
    float ALength = 20.0f; // millimetres
    QString AText;
    TNbx4FangZiTextPos ATextPos = fztpMiddle;
    float ARotateAngle = 0.0f; // degrees

    void SetToDefault() { *this = TrecNbx4FormInfo_AddGeneralLineSymbol(); }
    // The horizontal general-line element ("{glh:...}") of the kind, length and text.
    QString ToABCText() const;
    // The attached text of that element in fuAttachText1, turned by ARotateAngle.
    TrecNbx4SymbolAttachText ToRecNbx4SymbolAttachText() const;
    // The rotation by ARotateAngle.
    TrecNbx4SymbolTransform2 ToTransform() const;
};

// True on OK, the record then holding the dialog's values.
bool ExecuteAddGeneralLineSymbol(TrecNbx4FormInfo_AddGeneralLineSymbol &AInfo);
