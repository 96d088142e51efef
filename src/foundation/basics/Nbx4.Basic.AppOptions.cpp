/*
 * Builds the default values of the program options and answers colour questions about the page.
 * Defaults run top-down: the whole record resets its groups, and the groups that depend on the
 * machine first assign a fresh copy of themselves, then fill in the start-up zoom or a picture
 * path. Colour questions pass through one lookup into the current colour group, after the run-time
 * highlighted flag has chosen between that group and the two plain colours. Everything that
 * indexes the groups shares the current group index and checks it first. A last check detects
 * plain colours that make the page unreadable and can reset the record.
 */
#include "Nbx4.Basic.AppOptions.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Services.h"

#include <QRegularExpression>

#include <algorithm>

// ---- Colour helpers ---------------------------------------------------------------------------

TGPColor GPColorWithAlpha(TGPColor AColor, uint8_t AAlpha)
{
    // The old alpha is masked out and not multiplied in, so 0xFF3F65D9 with alpha 48 becomes
    // 0x303F65D9.
    return (AColor & 0x00FFFFFFu) | (TGPColor(AAlpha) << 24);
}

// Weight 0 gives the first colour and 255 the second. The alpha of both inputs is ignored.
TGPColor GPColorBlend(TGPColor AColor1, TGPColor AColor2, int32_t AWeight)
{
    auto Mix = [AWeight](TGPColor C1, TGPColor C2, int32_t Shift) -> TGPColor {
        const int32_t A = int32_t((C1 >> Shift) & 0xFF);
        const int32_t B = int32_t((C2 >> Shift) & 0xFF);
        const int32_t V = (A * (255 - AWeight) + B * AWeight) / 255;
        // A weight outside 0..255 can push V out of the byte range; without the clamp it would
        // spill into the neighbouring channels after the shift.
        return TGPColor(std::clamp(V, 0, 255)) << Shift;
    };
    return 0xFF000000u | Mix(AColor1, AColor2, 16) | Mix(AColor1, AColor2, 8) | Mix(AColor1, AColor2, 0);
}

TGPColor ColorRefToGPColor(uint32_t AColorRef)
{
    // Red and blue change places because the input keeps red in its lowest byte: 0x000000FF
    // becomes 0xFFFF0000. The top byte of the input is dropped.
    const uint32_t R = AColorRef & 0xFF;
    const uint32_t G = (AColorRef >> 8) & 0xFF;
    const uint32_t B = (AColorRef >> 16) & 0xFF;
    return 0xFF000000u | (R << 16) | (G << 8) | B;
}

// ---- General ------------------------------------------------------------------------------------

TNbx4ViewScaleLevel TrecNbx4ApplicationOptions_General::GetDefaultViewScaleLevelWhenStartup(
    const TNbx4ScreenMetrics &AScreen)
{
    // The negated test also catches a NaN resolution, which a plain "<= 0" would let through, and
    // it keeps the division below from dividing by zero.
    if (AScreen.WidthPixels <= 0 || !(AScreen.PixelsPerInch > 0.0f)) return vslPercent100;
    // How many A4 widths fit across the screen.
    const double R = double(AScreen.WidthPixels) / AScreen.PixelsPerInch * 25.4 / 210.0;
    // The larger limit has to be tested first. For example, 1920 pixels at 96 per inch are 508 mm,
    // or about 2.42 widths, which gives 150%; 3840 pixels at 96 give about 4.84 and so 200%.
    // Exactly 3.0 still gives 150%.
    if (R > 3.0) return vslPercent200;
    if (R > 2.0) return vslPercent150;
    return vslPercent100;
}

TNbx4ViewScaleLevel TrecNbx4ApplicationOptions_General::GetDefaultViewScaleLevelWhenStartup()
{
    // The callback may be unset; the zeroed metrics used then lead to 100% in the overload above.
    const TNbx4ScreenMetricsFunc &F = Nbx4Globals().ScreenMetrics;
    return GetDefaultViewScaleLevelWhenStartup(F ? F() : TNbx4ScreenMetrics {});
}

void TrecNbx4ApplicationOptions_General::SetToDefault()
{
    *this = TrecNbx4ApplicationOptions_General();
    // Must follow the assignment above, which puts the zoom back to its fixed 100%.
    ViewScaleLevelWhenStartup = GetDefaultViewScaleLevelWhenStartup();
}

// ---- Page colours ---------------------------------------------------------------------------

namespace {

// Rows of the table below are found by the numeric value of the element enum, so their order must
// match the enum's.
struct TElementDefault
{
    const char16_t *Name;
    std::array<TGPColor, Nbx4HighlightedModeColorGroupCount> Colors;
};

// Per element: its display name and its colour in each of the four default groups.
const TElementDefault cElementDefaults[Nbx5ScoreElementTypeCount] = {
    {u"背景", {0xFFE0FFFF, 0xFFDCEBDC, 0xFFFFE4E1, 0xFFFFFFFF}},
    {u"标题", {0xFF2020B5, 0xFF207520, 0xFFCD5C5C, 0xFFFF00FF}},
    {u"旋律", {0xFF3F65D9, 0xFF207520, 0xFFEE6C6C, 0xFFFF0000}},
    {u"歌词", {0xFF008080, 0xFF796D06, 0xFFC47B33, 0xFF800080}},
    {u"文字", {0xFF006400, 0xFF796D06, 0xFFD2691E, 0xFF008000}},
    {u"标题-其他", {0xFF008080, 0xFF796D06, 0xFFC47B33, 0xFF008080}},
    {u"副旋律", {0xFF008080, 0xFF6B8E23, 0xFFF19243, 0xFF008000}},
    {u"常用符号", {0xFF008080, 0xFF6B8E23, 0xFFF19243, 0xFFFF00FF}},
    {u"其他符号", {0xFF006400, 0xFF796D06, 0xFFD2691E, 0xFF800000}},
    {u"第2段歌词", {0xFF657621, 0xFFA47B1C, 0xFFB3982F, 0xFF0000FF}},
    {u"第3段歌词", {0xFF875E25, 0xFFAF613A, 0xFF9A9D2B, 0xFF008000}},
    {u"第2声部", {0xFF008080, 0xFF796D06, 0xFFEF8630, 0xFF800080}},
    {u"第3声部", {0xFF657621, 0xFFA47B1C, 0xFFB3982F, 0xFF0000FF}},
    {u"第4声部", {0xFF875E25, 0xFFAF613A, 0xFF9A9D2B, 0xFF008000}},
};

// The group index is a public field that can be written without passing the setter, so the
// accessors test it at each use and not only when it is set.
bool GroupIndexIsValid(int32_t AIndex)
{
    return AIndex >= 0 && AIndex < Nbx4HighlightedModeColorGroupCount;
}

// Read afresh on each call, so a change of the mode shows in the next colour asked for.
bool HighlightedModeIsOn()
{
    return Nbx4Globals().RuntimeOptions.bHighlightedMode;
}

} // namespace

void TrecNbx4HighlightedModeColorGroup::SetToDefault()
{
    // Fills all slots including the background, so the white background has to be written
    // afterwards.
    Colors.fill(0xFF000000);
    Colors[setBackGnd] = 0xFFFFFFFF;
    XiFen_TitleBlock = XiFen_Melody = XiFen_Lyric = XiFen_Part = true;
}

void TrecNbx4ApplicationOptions_Page_Color::SetToDefault()
{
    NonHighlightModeColor_SetToDefault();
    HighlightModeColor_SetToDefault();
}

void TrecNbx4ApplicationOptions_Page_Color::NonHighlightModeColor_SetToDefault()
{
    Color_BackGnd_NonHighlightedMode = 0xFFFFFFFF;
    Color_ForeGnd_NonHighlightedMode = 0xFF000000;
}

void TrecNbx4ApplicationOptions_Page_Color::HighlightModeColor_SetToDefault()
{
    HighlightedMode_bBackGndIsGradientFill = true;
    for (int32_t E = 0; E < Nbx5ScoreElementTypeCount; ++E)
        HighlightedMode_ScoreElementTypeArray_Name[E].SetText(QString::fromUtf16(cElementDefaults[E].Name));
    for (int32_t G = 0; G < Nbx4HighlightedModeColorGroupCount; ++G) {
        TrecNbx4HighlightedModeColorGroup &Group = HighlightedMode_ColorGroups[G];
        // Turns the four subdivision flags on; the black and white colours it also sets are
        // overwritten by the next loop.
        Group.SetToDefault();
        // The table is ordered by element and the record by group, so the indexes swap: group 1,
        // melody, takes row 2, column 1, which is 0xFF207520.
        for (int32_t E = 0; E < Nbx5ScoreElementTypeCount; ++E) Group.Colors[E] = cElementDefaults[E].Colors[G];
    }
    HighlightedMode_ColorGroupIndex = 0;
}

void TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_SetGroupIndex(int32_t AIndex)
{
    // An invalid index is not clamped: asking for 4 leaves the current group as it was.
    if (GroupIndexIsValid(AIndex)) HighlightedMode_ColorGroupIndex = AIndex;
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_GetColor(
    TNbx5ScoreElementTypeForHilightedMode AElement) const
{
    // The element type is unsigned, so only its upper end needs a test. The 0 returned is fully
    // transparent black, not an opaque colour.
    if (!GroupIndexIsValid(HighlightedMode_ColorGroupIndex) || AElement >= Nbx5ScoreElementTypeCount) return 0;
    return HighlightedMode_ColorGroups[HighlightedMode_ColorGroupIndex].Colors[AElement];
}

void TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_SetColor(
    TNbx5ScoreElementTypeForHilightedMode AElement, TGPColor AColor)
{
    // Only the current group is changed; the other three keep their own colour for this element.
    if (!GroupIndexIsValid(HighlightedMode_ColorGroupIndex) || AElement >= Nbx5ScoreElementTypeCount) return;
    HighlightedMode_ColorGroups[HighlightedMode_ColorGroupIndex].Colors[AElement] = AColor;
}

QString TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_GetName(
    TNbx5ScoreElementTypeForHilightedMode AElement) const
{
    // One set of names serves all groups, so the group index plays no part here.
    if (AElement >= Nbx5ScoreElementTypeCount) return QString();
    return HighlightedMode_ScoreElementTypeArray_Name[AElement].GetText();
}

// The argument is pasted into the accessor names and into the field name, so it must match the
// ending of an existing XiFen_ field. In the getter the index test comes first and short-circuits,
// so a bad index never reaches the array.
#define NBX4_XIFEN_ACCESSORS(Name)                                                                                     \
    bool TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_##Name() const                                \
    {                                                                                                                  \
        return GroupIndexIsValid(HighlightedMode_ColorGroupIndex)                                                      \
            && HighlightedMode_ColorGroups[HighlightedMode_ColorGroupIndex].XiFen_##Name;                              \
    }                                                                                                                  \
    void TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_##Name(bool AValue)                           \
    {                                                                                                                  \
        if (GroupIndexIsValid(HighlightedMode_ColorGroupIndex))                                                        \
            HighlightedMode_ColorGroups[HighlightedMode_ColorGroupIndex].XiFen_##Name = AValue;                        \
    }
NBX4_XIFEN_ACCESSORS(TitleBlock)
NBX4_XIFEN_ACCESSORS(Melody)
NBX4_XIFEN_ACCESSORS(Lyric)
NBX4_XIFEN_ACCESSORS(Part)
#undef NBX4_XIFEN_ACCESSORS

TGPColor TrecNbx4ApplicationOptions_Page_Color::GetColor_BackGnd() const
{
    return HighlightedModeIsOn() ? HighlightedMode_GetColor(setBackGnd) : Color_BackGnd_NonHighlightedMode;
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::GetColor_ForeGnd() const
{
    // A colour group has no foreground slot of its own; the melody colour stands in for it, and
    // page numbers follow through this method.
    return HighlightedModeIsOn() ? HighlightedMode_GetColor(setMelody) : Color_ForeGnd_NonHighlightedMode;
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::GetColor_PageNumber() const
{
    return GetColor_ForeGnd();
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::GetColor_TitleBlock_Title() const
{
    return HighlightedModeIsOn() ? HighlightedMode_GetColor(setTitleBlock_Title) : Color_ForeGnd_NonHighlightedMode;
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::GetColor_TitleBlock_Other() const
{
    if (!HighlightedModeIsOn()) return Color_ForeGnd_NonHighlightedMode;
    // With the flag off the rest of the title block takes the title's colour. In default group 0
    // that means 0xFF2020B5 in place of 0xFF008080.
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_TitleBlock() ? setTitleBlock_Other : setTitleBlock_Title);
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::GetColor_WaterMark() const
{
    const TGPColor C = HighlightedModeIsOn() ? HighlightedMode_GetColor(setMelody) : 0xFF808080;
    // Outside the highlighted mode this gives 0x30808080, whatever plain foreground is set.
    return GPColorWithAlpha(C, 48);
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Melody() const
{
    return HighlightedMode_GetColor(setMelody);
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Brace() const
{
    return HighlightedMode_GetColor(setMelody);
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Text() const
{
    return HighlightedMode_GetColor(setText);
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_OtherSymbol() const
{
    // Does not look at the melody flag, whereas the finger symbols below use this same slot only
    // while that flag is on.
    return HighlightedMode_GetColor(setSinglePart_OtherSymbol);
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_AccompMelody() const
{
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_Melody() ? setSinglePart_AccompMelody : setMelody);
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_OftenSymbol() const
{
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_Melody() ? setSinglePart_OftenSymbol : setMelody);
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_FingerSymbol() const
{
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_Melody() ? setSinglePart_OtherSymbol : setMelody);
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Barline() const
{
    // In default group 0, 0xFFE0FFFF and 0xFF3F65D9 mix to 0xFF8FB1EB; for red, (224 x 127 + 63 x
    // 128) div 255 = 143. With an invalid group index both inputs are 0, and the result is opaque
    // black because the blend forces the alpha.
    return GPColorBlend(HighlightedMode_GetColor(setBackGnd), HighlightedMode_GetColor(setMelody), 128);
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Lyric(int32_t AVerseIndex) const
{
    if (HighlightedMode_GetXiFen_Lyric()) {
        // Verses cycle through three colours: index 0 and 3 use the plain lyric colour, 1 and 4
        // the second, 2 and 5 the third. A negative remainder matches neither test and falls
        // through to the plain lyric colour.
        const int32_t R = AVerseIndex % 3;
        if (R == 1) return HighlightedMode_GetColor(setSinglePart_Lyric_XiFen_2);
        if (R == 2) return HighlightedMode_GetColor(setSinglePart_Lyric_XiFen_3);
    }
    return HighlightedMode_GetColor(setLyric);
}

TGPColor TrecNbx4ApplicationOptions_Page_Color::HighlightedMode_GetColor_MultiPart(
    int32_t APartCount, int32_t APartIndex) const
{
    if (!HighlightedMode_GetXiFen_Part()) return HighlightedMode_GetColor(setMelody);
    // Two parts alternate between two colours, so index 2 returns to the melody colour here, while
    // the cycle of four below would give it the third. Comparing with 0 and not 1 also treats
    // negative odd indexes as odd.
    if (APartCount == 2) return HighlightedMode_GetColor((APartIndex % 2 != 0) ? setMultiParts_4Parts_2 : setMelody);
    // The remainder keeps the sign of the index; a negative remainder names no colour.
    switch (APartIndex % 4) {
    case 0:
        return HighlightedMode_GetColor(setMelody);
    case 1:
        return HighlightedMode_GetColor(setMultiParts_4Parts_2);
    case 2:
        return HighlightedMode_GetColor(setMultiParts_4Parts_3);
    case 3:
        return HighlightedMode_GetColor(setMultiParts_4Parts_4);
    default:
        return 0;
    }
}

// ---- Page pictures and texts ----------------------------------------------------------------

void TrecNbx4ApplicationOptions_Page_BkImage::SetToDefault()
{
    *this = TrecNbx4ApplicationOptions_Page_BkImage();
    // The assignment above leaves the file name empty, so the path is written after it.
    CharArray_SetText(BkGndImageFile, Nbx4DataFolder() + QStringLiteral("image/BG01.png"));
}

void TrecNbx4ApplicationOptions_Page_SignMarker::SetToDefault()
{
    *this = TrecNbx4ApplicationOptions_Page_SignMarker();
    CharArray_SetText(ImageFile, Nbx4DataFolder() + QStringLiteral(u"image/落款1.png"));
}

void TrecNbx4ApplicationOptions_Page::SetToDefault()
{
    Color.SetToDefault();
    BkImage.SetToDefault();
    WaterMark.SetToDefault();
    HeadAndFoot.SetToDefault();
    SignMarker.SetToDefault();
}

// ---- The whole record -------------------------------------------------------------------------

void TrecNbx4ApplicationOptions::SetToDefault(bool bIncludeOperationHints)
{
    General.SetToDefault();
    System.SetToDefault();
    Page.SetToDefault();
    ImeModeWhenStartup.SetToDefault();
    FileLocationInfo.SetToDefault();
    // Passing false leaves the show modes of the hints as they are while the rest is reset.
    if (bIncludeOperationHints) SetOperationHintToDefault();
}

void TrecNbx4ApplicationOptions::SetOperationHintToDefault()
{
    // The loop index is cast to the hint type, so the types must run from 0 without gaps for each
    // slot to get its own default.
    for (int32_t I = 0; I < Nbx4OperationHintTypeCount; ++I)
        OperationHintShowModeArray[I] = GetOperationHintData(static_cast<TNbx4OperationHintType>(I)).DefaultShowMode;
}

bool TrecNbx4ApplicationOptions::CheckError(bool bResetWhenError)
{
    // Compares all 32 bits, so colours that differ only in alpha count as different. The colours
    // of the highlighted groups are not examined.
    const bool bError
        = Page.Color.NonHighlightedMode_GetColor_ForeGnd() == Page.Color.NonHighlightedMode_GetColor_BackGnd();
    if (bError && bResetWhenError) SetToDefault(true);
    // Reports the state found on entry: after a reset the result is still false, and a second call
    // returns true because the defaults are black on white.
    return !bError;
}

QStringList TrecNbx4ApplicationOptions::GetPartNameList() const
{
    QStringList List;
    // Lines end with CR LF, a lone CR or a lone LF.
    const QStringList Lines
        = CharArray_GetText(System.PartNameList).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Trimming serves only the blank test; a kept name retains its surrounding spaces. The default
    // text ends with a line break, so its split has an empty fifth piece, which is dropped here to
    // leave four names.
    for (const QString &Line : Lines)
        if (!Line.trimmed().isEmpty()) List.append(Line);
    return List;
}
