/*
 * Turns a memo record into its value text and reads it back from ranges that are already
 * separated. The reader checks the fixed leading values in order, decides from the form of the
 * next two where the free text begins, and joins the rest into that text. It fills local options
 * and tokens and hands them over only once everything has been read, so a failure leaves the
 * caller's record invalid with ALast at -1.
 */
#include "Nbx4.ABC.SymbolMemo.h"

#include "MyUtils.Format.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.Globals.h"

namespace {

TGPColor PageForeground()
{
    return Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

// A Boolean that fills the whole value ("True", "false", "1", "0").
bool ReadBoolValue(const QString &AText, const TRkRange &AValue, bool &AResult)
{
    // The end check refuses a value that only begins with a Boolean, so a text such as "True
    // story" is not taken for a flag.
    int32_t Last = -1;
    return AValue.IsNonEmpty() && ABC_Scan_ReadBool(AText, AValue, true, AResult, Last) && Last == AValue.GetEndIndex();
}

} // namespace

const QStringList &ABC_SymbolMemo_AlignKeywords()
{
    // The reader casts a position in this list to TNbx4TextAlignType and the writer indexes the
    // list with one, so the order must match the enum.
    static const QStringList Keywords
        = {QStringLiteral("AlignLeft"), QStringLiteral("AlignCenter"), QStringLiteral("AlignRight")};
    return Keywords;
}

// ---- Records --------------------------------------------------------------------------------------

void TrecNbx4SymbolMemoPrivateOptions::SetToDefault()
{
    LayoutWidth = 0.0f;
    FontUsage = fuMemo1;
    ABCText.clear();
    Align = matNear;
    bWithFrame = false;
    Color = PageForeground();
    bAutoColor = true;
    bABCText_Cut = false;
}

TGPColor TrecNbx4SymbolMemoPrivateOptions::GetColor() const
{
    // The foreground is looked up on each call, so an automatic colour follows the page options,
    // while Color keeps its own value.
    return bAutoColor ? PageForeground() : Color;
}

QString TrecNbx4SymbolMemoPrivateOptions::ToABCText() const
{
    const QString Sep = QStringLiteral(", ");
    // Colour and flag are written even at their defaults: they fill the optional places, so a text
    // that itself looks like a colour or a Boolean reads back as text.
    return Format_Fixed(LayoutWidth, 1) + Sep + QString::fromUtf16(Nbx4FontUsageKeywords[FontUsage]) + Sep
        + ABC_SymbolMemo_AlignKeywords().at(Align) + Sep + Format_Bool(bWithFrame) + Sep + u'$' + Format_Hex(Color, 8)
        + Sep + Format_Bool(bAutoColor) + Sep + ABCText;
}

void TrecNbx4SymbolMemo::SetToDefault()
{
    NoteStyleIndex = TrecNbx4NoteStyleIndex();
    PrivateOptions.SetToDefault();
}

void TrecNbx4ABCParseInfo_Memo::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

// ---- Reading --------------------------------------------------------------------------------------

bool ABC_SectionPage_ParseMemoValues(
    const QString &AText, const std::vector<TRkRange> &AValues, TrecNbx4ABCParseInfo_Memo &AInfo, int32_t &ALast)
{
    AInfo.SetToInvalid();
    ALast = -1;
    const int32_t Count = static_cast<int32_t>(AValues.size());
    if (Count < 5) return false;
    for (int32_t i = 0; i < 4; ++i)
        if (!AValues[i].IsNonEmpty()) return false;

    TrecNbx4SymbolMemoPrivateOptions O;
    TNbx4ABCTokenInfoItemArray Tokens;
    int32_t Last = -1;

    if (!ABC_Scan_ReadFloat(AText, AValues[0], O.LayoutWidth, Last, true)) return false;
    ABC_SymbolCommon_AddTokenItem(Tokens, ttNumber, AValues[0]);

    if (!ABC_Scan_ReadFontUsage(AText, AValues[1], O.FontUsage, Last) || Last != AValues[1].GetEndIndex()) return false;
    ABC_SymbolCommon_AddTokenItem(Tokens, ttFontUsage, AValues[1]);

    int32_t Align = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(ABC_SymbolMemo_AlignKeywords().size()) && Align < 0; ++i)
        if (ABC_Scan_RangeTextEquals(AText, AValues[2], ABC_SymbolMemo_AlignKeywords()[i], true)) Align = i;
    if (Align < 0) return false;
    O.Align = static_cast<TNbx4TextAlignType>(Align);
    ABC_SymbolCommon_AddTokenItem(Tokens, ttGeneral, AValues[2]);

    if (!ReadBoolValue(AText, AValues[3], O.bWithFrame)) return false;
    ABC_SymbolCommon_AddTokenItem(Tokens, ttGeneral, AValues[3]);

    // The optional colour and auto-colour flag move where the text starts.
    int32_t TextIndex = 4;
    uint32_t Color = 0;
    if (AValues[4].IsNonEmpty() && ABC_Scan_ReadColor(AText, AValues[4], Color)) {
        // A colour in the last place leaves no text, so the line is refused.
        if (Count < 6) return false;
        O.Color = Color;
        ABC_SymbolCommon_AddTokenItem(Tokens, ttGeneral, AValues[4]);
        TextIndex = 5;
        bool bAuto = true;
        // With exactly six values the sixth has to be the text: "..., $FF000000, True" gives the
        // text "True", while "..., $FF000000, True, Hello" gives the flag and the text "Hello".
        if (Count > 6 && ReadBoolValue(AText, AValues[5], bAuto)) {
            O.bAutoColor = bAuto;
            ABC_SymbolCommon_AddTokenItem(Tokens, ttGeneral, AValues[5]);
            TextIndex = 6;
        }
    }

    // The text: from its first value to the end of the last value, commas and all.
    if (!AValues[TextIndex].IsNonEmpty()) return false;
    // Blank values inside the text stay in the range and trailing ones are left off: "a, , b" is
    // kept whole, "a, ," becomes "a".
    int32_t TextLast = AValues[TextIndex].GetEndIndex();
    for (int32_t i = TextIndex + 1; i < Count; ++i)
        if (AValues[i].IsNonEmpty()) TextLast = AValues[i].GetEndIndex();
    const TRkRange TextRange = TRkRange::Create2(AValues[TextIndex].StartIndex, TextLast);
    // A text over the limit is cut in the record only; its token and ALast still cover the whole
    // text in the line.
    O.SetABCText(ABC_Scan_GetRangeText(AText, TextRange));
    ABC_SymbolCommon_AddTokenItem(Tokens, ttString, TextRange);

    AInfo.Value.PrivateOptions = O;
    AInfo.Header.aType = pitPageSymbol_Value;
    AInfo.Header.ABCTextRange = TRkRange::Create2(AValues[0].StartIndex, TextLast);
    AInfo.Header.TokenItems = std::move(Tokens);
    ALast = TextLast;
    return true;
}
