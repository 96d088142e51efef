#include "Nbx4.Form.AddGeneralLineSymbol.h"

#include "Nbx4.HMI.DialogRunner.h"

QString TrecNbx4FormInfo_AddGeneralLineSymbol::ToABCText() const
{
    return TrecNbx4SymbolAttachText::GetABCTextOfGeneralLine(AType, false, ALength, AText, ATextPos);
}

TrecNbx4SymbolAttachText TrecNbx4FormInfo_AddGeneralLineSymbol::ToRecNbx4SymbolAttachText() const
{
    TrecNbx4SymbolAttachText Result;
    Result.FontUsage = fuAttachText1;
    Result.SetABCText(ToABCText());
    Result.Transform = ToTransform();
    return Result;
}

TrecNbx4SymbolTransform2 TrecNbx4FormInfo_AddGeneralLineSymbol::ToTransform() const
{
    TrecNbx4SymbolTransform2 Result;
    Result.FromRotateAngle(ARotateAngle);
    return Result;
}

bool ExecuteAddGeneralLineSymbol(TrecNbx4FormInfo_AddGeneralLineSymbol &AInfo)
{
    return Nbx4RunDialog(AInfo);
}
