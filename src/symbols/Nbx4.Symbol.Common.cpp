#include "Nbx4.Symbol.Common.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Exception.h"

#include <array>
#include <bit>

namespace {

// The alpha of a hidden part: faint while the run-time options show hidden symbols, else none.
uint8_t HiddenAlpha()
{
    return Nbx4Globals().RuntimeOptions.AuxInfo.ShowHidedSymbol ? 32 : 0;
}

// Which of a note's seven elements (digit, accidental, octave dots, underlines, right dots, right
// lines, grace group) a hide level hides. The level names what stays visible: at shlDigitOnly
// ("DigitExclude") everything but the digit and its accidental shows.
bool NoteElementIsHidden(int32_t AElementIndex, TNbx4SymbolHideLevel ALevel)
{
    switch (AElementIndex) {
    case 0:
    case 1:
        return ALevel >= shlAll && ALevel <= shlNote;
    case 2:
        return ALevel == shlAll || ALevel == shlDurationExclude || ALevel == shlDurationExclude2 || ALevel == shlNote;
    case 3:
    case 4:
    case 5:
    case 6:
        return ALevel == shlAll || ALevel == shlNote;
    default:
        return false;
    }
}

// Restores the graphics state saved when it was made.
class TGraphicsStateGuard
{
public:
    explicit TGraphicsStateGuard(TGPGraphics *AGraphics)
        : FGraphics(AGraphics)
        , FState(AGraphics->Save())
    {
    }
    ~TGraphicsStateGuard() { FGraphics->Restore(FState); }
    TGraphicsStateGuard(const TGraphicsStateGuard &) = delete;
    TGraphicsStateGuard &operator=(const TGraphicsStateGuard &) = delete;

private:
    TGPGraphics *FGraphics;
    TGPGraphicsState FState;
};

TGPColor DefaultForeColor()
{
    return Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

// The same spacing parameters, floats compared by their bits.
bool SameAWCoefParams(
    const TrecNbx4DocOptionsParam_HorzSpacing_AWCoef &A, const TrecNbx4DocOptionsParam_HorzSpacing_AWCoef &B)
{
    const auto Bits = [](float AValue) { return std::bit_cast<uint32_t>(AValue); };
    if (A.bUseAWCoefTable != B.bUseAWCoefTable || A.RefDuration != B.RefDuration || Bits(A.RefAWCoef) != Bits(B.RefAWCoef)
        || Bits(A.PowerFactor) != Bits(B.PowerFactor))
        return false;
    for (std::size_t i = 0; i < A.AWCoefTable.size(); ++i)
        if (Bits(A.AWCoefTable[i]) != Bits(B.AWCoefTable[i])) return false;
    return true;
}

// The document's advance-width coefficient of a note of that duration. Every note of a build asks
// for it under the same parameters, and working it out takes a power: the answers are kept per
// duration for as long as the parameters they came from stay the same.
float NoteAWCoefOfDuration(TNbx4Duration ADuration)
{
    struct TKept
    {
        TrecNbx4DocOptionsParam_HorzSpacing_AWCoef Params;
        std::array<float, 256> Coefs {};
        std::array<bool, 256> Known {};
    };
    static TKept Kept;
    const TrecNbx4DocOptionsParam_HorzSpacing_AWCoef &Params = Nbx4Globals().DocOptions.Param_HorzSpacing_AW;
    if (!SameAWCoefParams(Kept.Params, Params)) {
        Kept.Params = Params;
        Kept.Known.fill(false);
    }
    const std::size_t i = std::size_t(ADuration);
    if (!Kept.Known[i]) {
        Kept.Coefs[i] = Params.GetAWCoef(DurationToDV(ADuration));
        Kept.Known[i] = true;
    }
    return Kept.Coefs[i];
}

// The kinds that form the melody line of a voice (TNbx4Symbol::IsBasicSymbol).
bool IsBasicSymbolType(TNbx4SymbolType AType)
{
    switch (AType) {
    case sbstNote:
    case sbstBarline:
    case sbstAccompMarker:
    case sbstMeter:
    case sbstText:
    case sbstReturn:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- Creation -------------------------------------------------------------------------------

// ABCAttachmentsInfo and CalcInfo start at their defaults through their member initialisers.
TNbx4Symbol::TNbx4Symbol()
    : FColor(DefaultForeColor())
{
}

void TNbx4Symbol::AfterAssignSymbolRec()
{
    FColor = RecColor();
    FNeedUpdate = true;
    const TrecNbx4SymbolControlOptions *Options = GetControlOptionsPtr();
    const TNbx4SymbolType Type = SymbolType();
    if (IsBasicSymbolType(Type)) {
        if (Options && Options->AWCoefIsLocked())
            FAWCoef = Options->AWCoef.AWCoef;
        else if (Type == sbstNote)
            FAWCoef = NoteAWCoefOfDuration(GetDuration());
    }
    if (Type == sbstNote && Options && Options->RightLineSpacingCoefIsLocked()) Note_CopyLockedRightLineSpacing();
}

TGPColor TNbx4Symbol::RecColor() const
{
    return DefaultForeColor();
}

// ---- Kind -----------------------------------------------------------------------------------

PNbx4SymbolControlOptions TNbx4Symbol::GetControlOptionsPtr()
{
    return const_cast<PNbx4SymbolControlOptions>(DoGetControlOptionsPtr());
}

bool TNbx4Symbol::IsBasicSymbol() const
{
    return IsBasicSymbolType(SymbolType());
}

bool TNbx4Symbol::IsAttach() const
{
    switch (SymbolType()) {
    case sbstArc:
    case sbstLyric:
    case sbstArticulation:
    case sbstFangZi:
        return true;
    default:
        return IsAttachments();
    }
}

bool TNbx4Symbol::IsAttachments() const
{
    const TNbx4SymbolType T = SymbolType();
    return (T >= sbstAttachText && T <= sbstAttachBranch) || T == sbstAttachBrace;
}

// ---- Advance width --------------------------------------------------------------------------

void TNbx4Symbol::SetAWCoef(float AValue)
{
    FAWCoef = AValue;
    if (!IsNote()) return;
    const TrecNbx4SymbolControlOptions *Options = GetControlOptionsPtr();
    if (Options && Options->RightLineSpacingCoefIsLocked()) return;
    if (Note_DeriveSpacingFromAWCoef()) FNeedUpdate = true;
}

void TNbx4Symbol::SetAW(float AValue)
{
    const float Width = DigitSize().Width;
    if (Width == 0.0f) return;
    SetAWCoef(AValue / Width);
}

bool TNbx4Symbol::AWCoefIsLocked() const
{
    const TrecNbx4SymbolControlOptions *Options = GetControlOptionsPtr();
    return Options && Options->AWCoefIsLocked();
}

void TNbx4Symbol::SetAWCoefIsLocked(bool AValue)
{
    PNbx4SymbolControlOptions Options = GetControlOptionsPtr();
    if (!Options) return;
    if (AValue)
        Options->AWCoef.LockTo(FAWCoef);
    else
        Options->AWCoef.UnlockAWCoef();
    if (IsNote() && Options->RightLineSpacingCoefIsLocked()) Note_CopyLockedRightLineSpacing();
    FNeedUpdate = true;
}

void TNbx4Symbol::ZoomAWCoef(float AFactor)
{
    FAWCoef *= AFactor;
    if (IsNote()) Note_ZoomSpacing(AFactor);
    FNeedUpdate = true;
}

// ---- Bounds ---------------------------------------------------------------------------------

TGPRectF TNbx4Symbol::BlackBox() const
{
    if (!FBlackBox.IsEmptyArea()) return FBlackBox;
    // The union of the elements' ink, leaving out elements without area.
    TGPRectF Result;
    for (const TNbx4SymbolElement &Element : Elements()) GPRectF_Merge(Result, Element.GetBlackBox(), false, false);
    return Result;
}

TGPRectF TNbx4Symbol::BlackBoxWithPos() const
{
    TGPRectF Result = BlackBox();
    Result.Offset(FPos);
    return Result;
}

TGPRectF TNbx4Symbol::Bounds()
{
    if (FBounds.IsEmptyArea()) {
        TGPRectF Calculated;
        CalcBounds(Calculated);
        FBounds = Calculated;
    }
    return FBounds;
}

TGPRectF TNbx4Symbol::BoundsWithPos()
{
    TGPRectF Result = Bounds();
    Result.Offset(FPos);
    return Result;
}

// ---- Appearance -----------------------------------------------------------------------------

void TNbx4Symbol::SetHighlighted(bool AValue)
{
    if (AValue != FHighlighted) FNeedUpdate = true;
    FHighlighted = AValue;
}

void TNbx4Symbol::SetHideLevel(TNbx4SymbolHideLevel AValue)
{
    // A change marks the symbol: which parts are built can depend on the level (a note's
    // underlines under automatic beams, the parts of a symbol in a temporary voice).
    if (IsBasicSymbol()) {
        PNbx4SymbolControlOptions Options = GetControlOptionsPtr();
        if (!Options || Options->HideLevel == AValue) return;
        Options->SetHideLevel(AValue);
        FNeedUpdate = true;
        return;
    }
    const bool bHide = AValue == shlAll;
    if (bHide == FHideForNonBasicSymbol) return;
    FHideForNonBasicSymbol = bHide;
    FNeedUpdate = true;
}

bool TNbx4Symbol::Hided() const
{
    // The kind is asked once: the layout asks every symbol whether it is hidden.
    const TNbx4SymbolType Type = SymbolType();
    if (!IsBasicSymbolType(Type)) return FHideForNonBasicSymbol;
    const TrecNbx4SymbolControlOptions *Options = DoGetControlOptionsPtr();
    const TNbx4SymbolHideLevel Level = Options ? Options->HideLevel : shlNone;
    if (Type == sbstNote) return Level == shlAll || Level == shlNote;
    return Level == shlAll || Level == shlDurationExclude2 || Level == shlDigitOnly2 || Level == shlOther;
}

// ---- Note style -----------------------------------------------------------------------------

void TNbx4Symbol::SetNoteStyleIndex(const TrecNbx4NoteStyleIndex &AValue)
{
    FNoteStyleIndex = AValue;
    NoteStyleIndexChanged(AValue);
    FNeedUpdate = true;
}

void TNbx4Symbol::SetMainStyle(TNbx4NoteMainStyle AValue)
{
    FMainStyle = AValue;
    MainStyleChanged(AValue);
    FNeedUpdate = true;
}

void TNbx4Symbol::SetSubStyle(TNbx4NoteSubStyle AValue)
{
    FSubStyle = AValue;
    SubStyleChanged(AValue);
    FNeedUpdate = true;
}

const TrecNbx4PureNoteStyle *TNbx4Symbol::PureNoteStylePtr_OutOfRange() const
{
    return GetPureNoteStylePtr(FMainStyle, FSubStyle); // raises the table's range error
}

void TNbx4Symbol::UpdateColorToDefault()
{
    SetColor(DefaultForeColor());
}

void TNbx4Symbol::UpdateStyleToDefault()
{
    const TrecNbx4DocOptions &Options = Nbx4Globals().DocOptions;
    SetMainStyle(Options.NoteMainStyle_Default);
    SetSubStyle(Options.NoteSubStyle_Default);
}

void TNbx4Symbol::UpdateColorAndStyleToDefault()
{
    UpdateColorToDefault();
    UpdateStyleToDefault();
}

// ---- Elements -------------------------------------------------------------------------------

const TNbx4SymbolElement &TNbx4Symbol::ReadElement(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= ElementsCount()) throw ENbx4Error("TNbx4Symbol::ReadElement: index out of range");
    return Elements()[AIndex];
}

void TNbx4Symbol::AddElement(const TNbx4SymbolElement &AElement)
{
    if (FSharedElements) {
        FElementList = *FSharedElements;
        FSharedElements.reset();
    }
    FElementList.push_back(AElement);
    FNeedUpdate = true;
}

void TNbx4Symbol::TakeSharedElements(std::shared_ptr<const TNbx4SymbolElements> AElements, const TGPRectF &ABlackBox)
{
    FElementList.clear();
    FSharedElements = std::move(AElements);
    FBlackBox = ABlackBox;
    FNeedUpdate = true;
}

std::shared_ptr<const TNbx4SymbolElements> TNbx4Symbol::ShareElements()
{
    if (!FSharedElements) FSharedElements = std::make_shared<const TNbx4SymbolElements>(std::move(FElementList));
    FElementList.clear();
    return FSharedElements;
}

void TNbx4Symbol::AddElement_FillPath(const TGPGraphicsPath &APath)
{
    AddElement(TNbx4SymbolElementFillPath(APath));
}

void TNbx4Symbol::AddElementsFromSymbolPathes(const TNbx4SymbolPathItems &AItems)
{
    for (const TrecNbx4SymbolPathItem &Item : AItems) {
        if (!Item.IsStroke())
            AddElement(TNbx4SymbolElementFillPath(Item.APath));
        else if (!Item.bDashed)
            AddElement(TNbx4SymbolElementStrokePath::Create_Solid(Item.APath, Item.PenWidth));
        else if (Item.DashPatternLength_Solid > 0.0f && Item.DashPatternLength_Gap > 0.0f)
            // An item's own dash pattern is kept, so that the path items of a symbol come back
            // unchanged from GetSymbolPathes; one without a pattern takes the standard one.
            AddElement(TNbx4SymbolElementStrokePath(
                Item.APath, Item.PenWidth, true, Item.DashPatternLength_Solid, Item.DashPatternLength_Gap));
        else
            AddElement(TNbx4SymbolElementStrokePath::Create_Dashed(Item.APath, Item.PenWidth));
    }
}

void TNbx4Symbol::GetSymbolPathes(TNbx4SymbolPathItems &AItems) const
{
    AItems.clear();
    for (const TNbx4SymbolElement &Element : Elements()) Element.AddToSymbolPathes(AItems);
}

// ---- Building and drawing -------------------------------------------------------------------

void TNbx4Symbol::Update(bool bForce)
{
    if (!bForce && !FNeedUpdate) return;
    FElementList.clear();
    FSharedElements.reset();
    FBlackBox = TGPRectF();
    FBounds = TGPRectF();
    FNeedUpdate = true;
    if (bWithinAttachBranch && !IsNote() && Hided()) {
        // Hidden parts of a temporary voice are not built, and the symbol stays marked. Its layout
        // bounds are still taken, so that drawing it highlighted can fill them.
        Bounds();
        return;
    }
    try {
        CreateElements();
        FBlackBox = BlackBox();
        Bounds();
    } catch (...) {
        FNeedUpdate = false;
        throw;
    }
    FNeedUpdate = false;
}

void TNbx4Symbol::Draw(TGPGraphics *AGraphics, float AScaleX, float AScaleY) const
{
    if (!AGraphics) return;
    if (IsReturn() && !Nbx4Globals().RuntimeOptions.AuxInfo.ShowReturnSymbol) return;
    const TGraphicsStateGuard Guard(AGraphics);
    AGraphics->TranslateTransform(FPos.X, FPos.Y, MatrixOrderPrepend);
    AGraphics->ScaleTransform(AScaleX, AScaleY, MatrixOrderPrepend);
    if (IsNote())
        DrawNoteElements(AGraphics);
    else
        DrawOtherElements(AGraphics);
}

void TNbx4Symbol::DrawNoteElements(TGPGraphics *AGraphics) const
{
    const TrecNbx4RuntimeOptions &Runtime = Nbx4Globals().RuntimeOptions;
    const TGPColor Normal = FHighlighted ? Runtime.Color_Highlighted_ForeGnd : FColor;
    const TGPColor Back = FHighlighted ? Runtime.Color_Highlighted_BackGnd : 0;
    const TGPColor Hidden = GPColor_WithAlpha(FColor, HiddenAlpha());
    if (GPColor_GetA(Back) != 0) TRkGDIPlusPath::PathFill_Rectangle(AGraphics, FBounds, Back);
    const TNbx4SymbolHideLevel Level = HideLevel();
    for (int32_t i = 0; i < ElementsCount(); ++i)
        Elements()[i].Draw(AGraphics, NoteElementIsHidden(i, Level) ? Hidden : Normal);
}

void TNbx4Symbol::DrawOtherElements(TGPGraphics *AGraphics) const
{
    const TrecNbx4RuntimeOptions &Runtime = Nbx4Globals().RuntimeOptions;
    const TrecNbx4AuxInfoOptions &Aux = Runtime.AuxInfo;
    TGPColor Fore = FColor;
    TGPColor Back = 0;
    if (FHighlighted && bWithinSymbolEditStatus) {
        Fore = 0xFF000000;
        Back = GPColor_WithAlpha(0xFFFFFFFF, 128);
    } else if (FHighlighted) {
        Fore = Runtime.Color_Highlighted_ForeGnd;
        Back = Runtime.Color_Highlighted_BackGnd;
    } else if (IsReturn()) {
        Fore = GPColor_WithAlpha(0xFF0000FF, 96);
    } else if (CalcInfo.bIsLyricVerseStart) {
        if (Aux.ShowLyricVerseStart) Back = Aux.Color_LyricVerseStart;
    } else if (IsAttachments()) {
        if (Aux.ShowAttachmentsSymbol) Back = Aux.Color_AttachmentsSymbol;
    } else if (IsPage()) {
        if (Aux.ShowPageSymbol) Back = Aux.Color_PageSymbol;
    }
    if (Hided()) Fore = GPColor_WithAlpha(Fore, HiddenAlpha());
    if (GPColor_GetA(Back) != 0) TRkGDIPlusPath::PathFill_Rectangle(AGraphics, FBounds, Back);
    for (const TNbx4SymbolElement &Element : Elements()) Element.Draw(AGraphics, Fore);
}
