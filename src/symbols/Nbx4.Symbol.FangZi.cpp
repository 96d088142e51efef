/*
 * Builds the volta bracket, from record to drawn path. The record yields its measures through
 * GetFangZiParams, and CreatePath_FangZi turns these into a box and, when asked, into path items.
 * CalcBounds needs the box alone, while CreateElements draws as well; both store the box in
 * FBounds, which serves as a cache. An empty FBounds means not yet calculated, so whatever changes
 * the record must clear it, as AssignSymbolRec does.
 */
#include "Nbx4.Symbol.FangZi.h"

#include "MyUtils.Math.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.FontOfUsage.h"

// An empty text counts as one word, since no character breaks it.
bool FangZiTextIsOneWord(const QString &AText)
{
    for (const QChar C : AText)
        if (ABC_Scan_IsBlankChar(C) || ABC_Scan_IsLineBreakChar(C)) return false;
    return true;
}

void TrecNbx4SymbolFangZi::Initialize(
    TNbx4LineSymbolContinueStyle AContinueStyle, const QString &AText, float AHeight, float ALength)
{
    SetToDefault();
    ContinueStyle = AContinueStyle;
    Text_ABC = AText;
    FangZiHeight = AHeight;
    FangZiLength = ALength;
}

TrecNbx4SymbolFangZiParams TrecNbx4SymbolFangZi::GetFangZiParams() const
{
    const TGPSizeF Digit = DocOptions_GetDigitSize();
    TrecNbx4SymbolFangZiParams P;
    P.Thickness = 0.07f * Digit.Height;
    P.TextPos = TGPPointF {1.0f * Digit.Width, 0.0f};
    // The tolerance makes a height such as 0.005 count as 0 and so as automatic.
    P.Height = Float_IsEqual(FangZiHeight, 0.0f, 0.01f) ? TNbx4SymbolFangZi::GetFangZiHeight() : FangZiHeight;
    // A right part ends at X 0: with length 20 its box runs from -20 to 0.
    const float X = ContinueStyle == lscsRight ? -FangZiLength : 0.0f;
    P.Bounds = TGPRectF {X, 0.0f, FangZiLength, P.Height};
    return P;
}

TNbx4SymbolFangZi::TNbx4SymbolFangZi(const TrecNbx4SymbolFangZi &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

std::unique_ptr<TNbx4SymbolFangZi> TNbx4SymbolFangZi::Create_Full(
    const QString &AText, float AHeight, float AFullLength)
{
    TrecNbx4SymbolFangZi Rec;
    Rec.Initialize(lscsFull, AText, AHeight, AFullLength);
    return std::make_unique<TNbx4SymbolFangZi>(Rec);
}

std::unique_ptr<TNbx4SymbolFangZi> TNbx4SymbolFangZi::Create_Left(
    const QString &AText, float AHeight, float ALeftLength)
{
    TrecNbx4SymbolFangZi Rec;
    Rec.Initialize(lscsLeft, AText, AHeight, ALeftLength);
    return std::make_unique<TNbx4SymbolFangZi>(Rec);
}

std::unique_ptr<TNbx4SymbolFangZi> TNbx4SymbolFangZi::Create_Right(float AHeight, float ARightLength)
{
    TrecNbx4SymbolFangZi Rec;
    // The empty text replaces the "1." that a default record carries.
    Rec.Initialize(lscsRight, QString(), AHeight, ARightLength);
    return std::make_unique<TNbx4SymbolFangZi>(Rec);
}

void TNbx4SymbolFangZi::AssignSymbolRec(const TrecNbx4SymbolFangZi &ARec)
{
    SymbolRec = ARec;
    // Without this CalcBounds would go on returning the box of the former record.
    FBounds = TGPRectF();
    SetNeedUpdate(true);
}

float TNbx4SymbolFangZi::GetFangZiHeight()
{
    const TrecNbx4CachedFontInfoItem *Info = GetFontInfoPtrOfUsage(fuFangZiText);
    // With no font info the automatic height is 0, and the bracket has no hooks or box height.
    return Info ? 0.8f * Info->LineSpacing : 0.0f;
}

void TNbx4SymbolFangZi::CreatePath_FangZi(
    const TrecNbx4SymbolFangZi &ARec, TGPRectF &ABounds, TNbx4SymbolPathItems &AItems, bool bOnlyCalc)
{
    const TrecNbx4SymbolFangZiParams P = ARec.GetFangZiParams();
    ABounds = P.Bounds;
    // Measuring stops here, so AItems stays unchanged and no text path is built.
    if (bOnlyCalc) return;
    const float L = ARec.FangZiLength, h = P.Height;
    if (ARec.ContinueStyle != lscsRight) {
        // The record keeps the text as written, so escapes are decoded only for drawing.
        const QString Text = ABC_Text_Unescape(ARec.Text_ABC);
        if (!Text.isEmpty()) {
            TGPGraphicsPath TextPath;
            MusicFont_GetCachedTextPath_AtLT(fuFangZiText, Text, P.TextPos, TextPath);
            SymbolPathes_AddFillPath(AItems, TextPath);
        }
    }
    TGPGraphicsPath Line;
    // Each line is one unbroken stroke. With L 30 and h 5 a full bracket runs (0,5), (0,0),
    // (30,0), (30,5); a left part leaves out the last point and so its closing hook.
    switch (ARec.ContinueStyle) {
    case lscsFull:
        Line.AddLines({{0.0f, h}, {0.0f, 0.0f}, {L, 0.0f}, {L, h}});
        break;
    case lscsLeft:
        Line.AddLines({{0.0f, h}, {0.0f, 0.0f}, {L, 0.0f}});
        break;
    case lscsRight:
        Line.AddLines({{-L, 0.0f}, {0.0f, 0.0f}, {0.0f, h}});
        break;
    }
    SymbolPathes_AddSolidStrokePath(AItems, Line, P.Thickness);
}

int32_t TNbx4SymbolFangZi::HeaderBasicIndex() const
{
    const TrecNbx4CalcInfo_WhenAsAttachSymbol &Info = CalcInfo.InfoWhenAsAttachSymbol;
    return IsRight() ? Info.SourceIndex2 : Info.SourceIndex;
}

void TNbx4SymbolFangZi::CalcBounds(TGPRectF &ABounds)
{
    if (FBounds.IsEmptyArea()) {
        TNbx4SymbolPathItems Unused;
        CreatePath_FangZi(SymbolRec, FBounds, Unused, true);
    }
    ABounds = FBounds;
}

void TNbx4SymbolFangZi::CreateElements()
{
    TNbx4SymbolPathItems Items;
    CreatePath_FangZi(SymbolRec, FBounds, Items, false);
    AddElementsFromSymbolPathes(Items);
}
