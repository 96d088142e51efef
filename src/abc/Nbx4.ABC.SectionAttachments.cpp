/*
 * Reads and writes the attachment lines of a section, in the form "header = value, value, ...".
 * ParseItem splits a line at the first "=", ParseHeader reads the kind, location and offset, and
 * ParseValues picks the reader for that kind, which fetches its values by position through a
 * shared TValueReader. Writing goes the other way: ToABCText joins the header's text with
 * ValuesToABCText, which must list the values in the order the readers expect them. The keyword
 * lists serve both directions, and the position of a word in its list is the enum value. The
 * remaining methods set items and the dialogs' record to the defaults of a kind.
 */
#include "Nbx4.ABC.SectionAttachments.h"

#include "MyUtils.Format.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.VoiceText.h"

#include <cmath>
#include <type_traits>

namespace {

using TValues = std::vector<TRkRange>;

// Default offsets of the kinds, in digit units (the often-used signs take their own).
constexpr TGPPointF DefaultOffsets[] = {
    {0.0f, -2.5f}, // Text
    {0.0f, -2.89f}, // FangZi
    {0.0f, -1.6f}, // Arc
    {0.5f, -2.5f}, // Dynamic
    {0.0f, -2.5f}, // Often (not used: the sign's own offset)
    {0.0f, -2.5f}, // Extend
    {0.0f, -2.7f}, // Branch
    {-1.5f, -0.5f}, // Brace
};

// The position of a word is its TNbx4AttachBraceStyle value: ReadBrace casts the matched index to
// the enum, and ValuesToABCText looks the word up by the enum. Inserting or moving a word without
// the enum would change the meaning of scores already written.
const QStringList &BraceStyleKeywords()
{
    static const QStringList Keywords = {QStringLiteral("ZhiKuoHao"), QStringLiteral("HuaKuoHao"),
        QStringLiteral("HuaKuoHao2"), QStringLiteral("HuaKuoHao3"), QStringLiteral("ZhiKuoHao_Hide"),
        QStringLiteral("HuaKuoHao_Hide"), QStringLiteral("HuaKuoHao2_Hide"), QStringLiteral("HuaKuoHao3_Hide")};
    return Keywords;
}

// Ordered as TNbx4AttachBraceDirection, for the same two-way use as the style words.
const QStringList &BraceDirectionKeywords()
{
    static const QStringList Keywords
        = {QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Right")};
    return Keywords;
}

const QStringList &OftenKeywords()
{
    // Built once, on the first call, by walking the sign types from 0 upwards, so that index i is
    // the sign type i. ReadOften and ValuesToABCText both depend on this.
    static const QStringList Keywords = [] {
        QStringList L;
        for (int32_t i = 0; i < Nbx4AttachmentsGroupItemTypeOftenCount; ++i)
            L << QString::fromUtf8(OftenSignText(TNbx4AttachmentsGroupItemType_Often(i)).Keyword);
        return L;
    }();
    return Keywords;
}

// The first value of a FangZi item holds either its type or its continue style. The four special
// types have a word of their own and their continue style is not written; afztFangZi leaves the
// switch and is written as its continue style, from which the reader gets both back.
QString FangZiShapeWord(const TrecNbx4SymbolAttachFangZi &ARec)
{
    switch (ARec.FangZiType) {
    case afztRepeatNoCount:
        return QStringLiteral("RepeatNoCount");
    case afztDashedLine:
        return QStringLiteral("DashedLine");
    case afztLine:
        return QStringLiteral("Line");
    case afztWaveLine:
        return QStringLiteral("WaveLine");
    case afztFangZi:
        break;
    }
    return ABC_DataToText_LineSymbolContinueStyle(ARec.ContinueStyle);
}

// The braces make the transform one group, which the value splitter keeps whole.
QString TransformText(const TrecNbx4SymbolTransform2 &ATransform)
{
    return u'{' + ATransform.ToABCText(false) + u'}';
}

QString OcupyText(TNbx4AttachmentsOcupyTypes AOcupy)
{
    return ABC_DataToText_Directions(AOcupy.Bits);
}

// ---- Value readers: each reads the whole (trimmed) value range and records its token --------------

bool Present(const TValues &AValues, std::size_t AIndex)
{
    // An index past the end counts as absent, just like an empty value between two commas, so the
    // readers can ask for optional values without first checking the count.
    return AIndex < AValues.size() && AValues[AIndex].IsValid() && AValues[AIndex].Length > 0;
}

// Gives the kind readers typed access to the values by index. A typed read changes its output and
// adds its token only when it succeeds; on False the output keeps what it had, which is how
// optional values fall back to the defaults set before. The reader stores references, so the text,
// the values and the token array must outlive it.
class TValueReader
{
public:
    TValueReader(const QString &AText, const TValues &AValues, TNbx4ABCTokenInfoItemArray &ATokens)
        : FText(AText), FValues(AValues), FTokens(ATokens)
    {
    }

    std::size_t Count() const { return FValues.size(); }
    bool Has(std::size_t i) const { return Present(FValues, i); }
    // No bounds check: the index must have passed Has, or be known to lie below Count.
    const TRkRange &At(std::size_t i) const { return FValues[i]; }

    bool Float(std::size_t i, float &AValue)
    {
        // Reads into a local first, so that a failed scan cannot disturb the default already in
        // AValue.
        int32_t Last = -1;
        float V = 0.0f;
        if (!Has(i) || !ABC_Scan_ReadFloat(FText, At(i), V, Last, true)) return false;
        AValue = V;
        return Token(ttNumber, i);
    }
    bool Integer(std::size_t i, int32_t &AValue)
    {
        // Last is the inclusive index of the last character read and must be the value's own end.
        // For a value at 5 to 7, a number that stops at 6 leaves a character over, and the value
        // is refused.
        int32_t Last = -1, V = 0;
        if (!Has(i) || !ABC_Scan_ReadInteger(FText, At(i), V, Last) || Last != At(i).GetEndIndex()) return false;
        AValue = V;
        return Token(ttNumber, i);
    }
    bool Bool(std::size_t i, bool &AValue)
    {
        int32_t Last = -1;
        bool V = false;
        if (!Has(i) || !ABC_Scan_ReadBool(FText, At(i), true, V, Last) || Last != At(i).GetEndIndex()) return false;
        AValue = V;
        return Token(ttBool, i);
    }
    bool Ocupy(std::size_t i, TNbx4AttachmentsOcupyTypes &AValue)
    {
        int32_t Last = -1, Bits = 0;
        if (!Has(i) || !ABC_Scan_ReadDirections(FText, At(i), Bits, Last) || Last != At(i).GetEndIndex()) return false;
        // The scan delivers the directions as an int32_t; the record keeps them in 8 bits.
        AValue.Bits = uint8_t(Bits);
        return Token(ttOcupy, i);
    }
    bool Color(std::size_t i, TGPColor &AValue)
    {
        uint32_t V = 0;
        if (!Has(i) || !ABC_Scan_ReadColor(FText, At(i), V)) return false;
        AValue = V;
        return Token(ttGeneral, i);
    }
    bool Transform(std::size_t i, TrecNbx4SymbolTransform2 &AValue)
    {
        int32_t Last = -1;
        TrecNbx4SymbolTransform2 V;
        // The transform produces several tokens. They are collected apart and joined to FTokens
        // only once the whole value is accepted, so a refused transform leaves none behind.
        TNbx4ABCTokenInfoItemArray Tokens;
        if (!Has(i) || !ABC_SymbolCommon_ParseTransform2(FText, At(i), V, Tokens, Last) || Last != At(i).GetEndIndex())
            return false;
        AValue = V;
        ABC_SymbolCommon_AddTokenItems(FTokens, Tokens);
        return true;
    }
    // A keyword of the list at the value's start; with AMustEnd it must fill the value.
    bool Keyword(std::size_t i, const QStringList &AKeywords, bool AWholeWord, bool AMustEnd, TNbx4ABCTokenType AToken,
        int32_t &AIndex)
    {
        // The token covers the whole value, even when AMustEnd is False and the keyword fills only
        // its beginning.
        int32_t Index = -1, Last = -1;
        if (!Has(i) || !ABC_Scan_MatchLongestKeyword(FText, At(i), AKeywords, AWholeWord, true, Index, Last))
            return false;
        if (AMustEnd && Last != At(i).GetEndIndex()) return false;
        AIndex = Index;
        return Token(AToken, i);
    }
    // The value's text as written ("" for an empty value).
    QString String(std::size_t i)
    {
        // An empty value gets no token, and the caller cannot tell it from a missing one; where
        // that matters, Has is asked first.
        if (!Has(i)) return QString();
        Token(ttString, i);
        return ABC_Scan_GetRangeText(FText, At(i));
    }
    // Returns True so that a typed reader can end with it. It does not check the index: the
    // callers have already established that the value is there.
    bool Token(TNbx4ABCTokenType AType, std::size_t i)
    {
        ABC_SymbolCommon_AddTokenItem(FTokens, AType, At(i));
        return true;
    }
    const QString &Text() const { return FText; }

private:
    const QString &FText;
    const TValues &FValues;
    TNbx4ABCTokenInfoItemArray &FTokens;
};

// Font usage and a non-empty text are required; transform, occupied sides, colour and automatic
// flag follow in that order and keep their defaults when they are missing or do not read.
bool ReadText(TValueReader &R, TrecNbx4SymbolAttachText &ARec)
{
    if (R.Count() < 2) return false;
    ARec.SetToDefault();
    TNbx4FontUsage Usage = fuDefault;
    int32_t Last = -1;
    if (!R.Has(0) || !ABC_Scan_ReadFontUsage(R.Text(), R.At(0), Usage, Last) || Last != R.At(0).GetEndIndex()
        || !R.Has(1))
        return false;
    R.Token(ttFontUsage, 0);
    ARec.FontUsage = Usage;
    ARec.SetABCTextFromEscapedText(R.String(1));
    R.Transform(2, ARec.Transform);
    R.Ocupy(3, ARec.Ocupy);
    R.Color(4, ARec.Color);
    // Five values: a colour written without its automatic flag is the colour to use.
    if (R.Count() == 5) ARec.bAutoColor = false;
    // Read after the rule for five values, so that a sixth value has the last word on the flag.
    R.Bool(5, ARec.bAutoColor);
    return true;
}

// The shape word and the length must read. The third value, the text, must have its place in the
// list but may be empty, so "Line, 4.00," with nothing after the last comma can pass only if the
// splitter still delivers the empty third value.
bool ReadFangZi(TValueReader &R, TrecNbx4SymbolAttachFangZi &ARec)
{
    if (R.Count() < 3 || !R.Has(0)) return false;
    TNbx4AttachFangZiType Type = afztFangZi;
    TNbx4LineSymbolContinueStyle Style = lscsFull;
    int32_t Last = -1;
    if (!ABC_Scan_ReadAttachFangZiType(R.Text(), R.At(0), Type, Style, Last)) return false;
    R.Token(ttLineSymbolContinueStyle, 0);
    // The defaults depend on the type and style just read, and they must be set before the other
    // values, which would otherwise be overwritten. Automatic alignment starts as True and stays
    // so unless the fifth value reads as something else.
    ARec.SetToDefault(Type, Style, true);
    if (!R.Float(1, ARec.Length)) return false;
    ARec.SetText(R.String(2));
    R.Bool(3, ARec.bOcupy);
    R.Bool(4, ARec.bAutoAlign);
    return true;
}

// The style, the shape number and the full length are required. Values four, five and seven make
// the whole arc fail when present but unreadable, and an empty value with another one after it
// counts as present; the two flags merely fall back.
bool ReadArc(TValueReader &R, TrecNbx4SymbolAttachArc &ARec)
{
    if (R.Count() < 3 || !R.Has(0)) return false;
    TNbx4LineSymbolContinueStyle Style = lscsFull;
    int32_t Last = -1;
    if (!ABC_Scan_ReadLineSymbolContinueStyle(R.Text(), R.At(0), Style, Last)) return false;
    R.Token(ttLineSymbolContinueStyle, 0);
    ARec.SetToDefault(Style, true);
    // Zeroed after the defaults, because the alignment rule at the end uses it even when the
    // fourth value is missing. A lscsRight arc of length 0 or 8 is then not aligned automatically,
    // one of length 8.5 is, and arcs of another style are whatever their length.
    ARec.Length_LeftOrRight = 0.0f;
    int32_t Shape = 0;
    if (!R.Integer(1, Shape) || !R.Float(2, ARec.Length_Full)) return false;
    // A number outside the enum's range is not an error: the arc is still read and keeps its
    // default shape. The range check also keeps the cast from producing a value the enum does not
    // name.
    if (Shape >= assEllipseFill && Shape <= assFlatStroke) ARec.Shape = TNbx4SymbolArcShape(Shape);
    // The fourth, fifth and seventh values may be left out, but not be wrong.
    if (R.Count() > 3 && !R.Float(3, ARec.Length_LeftOrRight)) return false;
    if (R.Count() > 4 && !R.Integer(4, ARec.TupletNumber)) return false;
    R.Bool(5, ARec.bOcupy);
    int32_t Arrow = 0;
    if (R.Count() > 6) {
        if (!R.Integer(6, Arrow)) return false;
        // As with the shape, an unknown arrow number leaves the default style in place.
        if (Arrow >= aasNone && Arrow <= aasHorzLine) ARec.ArrowStyle = TNbx4ArcArrowStyle(Arrow);
    }
    // Without its own flag a short right part of an arc is not aligned automatically.
    if (!R.Bool(7, ARec.bAutoAlign)) ARec.bAutoAlign = !(Style == lscsRight && ARec.Length_LeftOrRight <= 8.0f);
    return true;
}

// The length and bJianRuo are required, the other two flags optional.
bool ReadDynamic(TValueReader &R, TrecNbx4SymbolAttachDynamic &ARec)
{
    ARec.SetToDefault();
    if (R.Count() < 2 || !R.Float(0, ARec.Length) || !R.Bool(1, ARec.bJianRuo)) return false;
    R.Bool(2, ARec.bPartial);
    R.Bool(3, ARec.bOcupy);
    return true;
}

bool ReadOften(TValueReader &R, TrecNbx4SymbolAttachOften &ARec)
{
    int32_t Index = -1;
    // The match may be a mere beginning of the value, neither a whole word nor its full length. At
    // least two values must be there, though the second need not read as a transform.
    if (R.Count() < 2 || !R.Keyword(0, OftenKeywords(), false, false, ttAttachOftenTypeName, Index)) return false;
    // Initialize comes first, so that a transform or occupied sides given in the line replace what
    // the sign starts with.
    ARec.Initialize(TNbx4AttachmentsGroupItemType_Often(Index));
    R.Transform(1, ARec.Transform);
    R.Ocupy(2, ARec.Ocupy);
    return true;
}

// Data serves only as a check that the first value is well formed to its last character; the
// record is filled from the value's text itself. The length of the list need not be checked, since
// Has already refuses an empty list.
bool ReadExtend(TValueReader &R, TrecNbx4SymbolAttachExtend &ARec)
{
    if (!R.Has(0)) return false;
    TrecNbx4AttachExtendData Data;
    int32_t Last = -1;
    if (!ABC_AttachExtend_ReadData(R.Text(), R.At(0), Data, Last) || Last != R.At(0).GetEndIndex()) return false;
    ARec.SetToDefault();
    ARec.SetABCTextFromEscapedText(R.String(0));
    R.Transform(1, ARec.Transform);
    R.Ocupy(2, ARec.Ocupy);
    R.Color(3, ARec.Color);
    R.Bool(4, ARec.bAutoColor);
    return true;
}

// The first five values are required (the melody not empty); an optional value that does not read
// keeps its default.
bool ReadBranch(TValueReader &R, TrecNbx4SymbolAttachBranch &ARec)
{
    ARec.SetToDefault();
    // Five values are the least that can hold the flag, the three numbers and the melody.
    if (R.Count() <= 4 || !R.Has(0)) return false;
    int32_t Last = -1;
    bool bAutoAlign = false;
    // Scanned directly and not through R.Bool, because this flag gets a token type of its own.
    if (!ABC_Scan_ReadBool(R.Text(), R.At(0), true, bAutoAlign, Last) || Last != R.At(0).GetEndIndex()) return false;
    R.Token(ttAttachBranchAutoAlign, 0);
    ARec.bAutoAlign = bAutoAlign;
    int32_t FenZi = 0, FenMu = 0, Eighths = 0;
    // The limits are inclusive and a number beyond them fails the whole item: 99 is accepted here
    // and 100 is not, and the next two numbers stop at 9 and 20.
    if (!R.Integer(1, FenZi) || FenZi < 0 || FenZi > 99) return false;
    if (!R.Integer(2, FenMu) || FenMu < 0 || FenMu > 9) return false;
    if (!R.Integer(3, Eighths) || Eighths < 0 || Eighths > 20) return false;
    ARec.InitMeter.Initialize(FenZi, FenMu);
    ARec.InitBeatPos_8thCount = Eighths;

    // A brace-wrapped text: what lies between the first brace and its partner.
    const auto BracedText = [&R](std::size_t i, TNbx4ABCTokenType AToken, QString &AValue) {
        if (!R.Has(i) || R.Text()[R.At(i).StartIndex] != u'{') return false;
        int32_t Close = -1;
        // Close is needed by the call but not used afterwards; only the range between the braces
        // counts.
        const TRkRange Inner
            = ABC_Scan_GetEnclosedRange(R.Text(), R.At(i), QStringLiteral("{"), QStringLiteral("}"), Close);
        if (!Inner.IsValid()) return false;
        // The stored text is without its braces, while the token covers the value with them.
        AValue = ABC_Scan_GetRangeTextOrEmpty(R.Text(), Inner);
        R.Token(AToken, i);
        return true;
    };
    QString Voice;
    // A pair of braces with nothing between them may give an empty text, hence the second test.
    // The lyrics below have no such test and may be empty.
    if (!BracedText(4, ttAttachBranchVoice, Voice) || Voice.isEmpty()) return false;
    ARec.SetABCText_Voice(Voice);
    QString Lyrics;
    if (BracedText(5, ttAttachBranchLyrics, Lyrics)) ARec.SetABCText_Lyrics(Lyrics);
    R.Transform(6, ARec.Transform);
    R.Ocupy(7, ARec.Ocupy);
    R.Bool(8, ARec.bForceUseSubStyle);
    int32_t SubStyle = -1;
    // The position in the keyword list becomes the TNbx4NoteSubStyle, so that list must follow the
    // enum.
    if (R.Keyword(9, ABC_AttachBranch_SubStyleKeywords(), true, true, ttNoteSubStyle, SubStyle))
        ARec.SubStyleToForceUse = TNbx4NoteSubStyle(SubStyle);
    TNbx4FontUsage Usage = fuLyric;
    // Usage is copied to the record only when the scan reached the value's end; otherwise the
    // record keeps the default font usage for lyrics.
    if (R.Has(10) && ABC_Scan_ReadFontUsage(R.Text(), R.At(10), Usage, Last) && Last == R.At(10).GetEndIndex()) {
        R.Token(ttFontUsage, 10);
        ARec.FontUsageForLyric = Usage;
    }
    R.Color(11, ARec.Color);
    R.Bool(12, ARec.bAutoColor);
    return true;
}

bool ReadBrace(TValueReader &R, TrecNbx4SymbolAttachBrace &ARec)
{
    ARec.SetToDefault();
    int32_t Style = -1, Direction = -1;
    if (R.Count() < 4 || !R.Keyword(0, BraceStyleKeywords(), true, true, ttGeneral, Style)
        || !R.Keyword(1, BraceDirectionKeywords(), true, true, ttGeneral, Direction) || !R.Float(2, ARec.Length)
        || !R.Ocupy(3, ARec.Ocupy))
        return false;
    // Both indexes are turned into enums only after all four required values have read, so the -1
    // they start with never reaches the record.
    ARec.Style = TNbx4AttachBraceStyle(Style);
    ARec.Direction = TNbx4AttachBraceDirection(Direction);
    // A negative extra length is taken as none: -1.5 becomes 0. Without a fifth value the default
    // stays.
    if (R.Float(4, ARec.Length_ExtraLine) && ARec.Length_ExtraLine < 0.0f) ARec.Length_ExtraLine = 0.0f;
    return true;
}

} // namespace

// ---- Kind keywords and the header ----------------------------------------------------------------

const QStringList &ABC_SectionAttachments_KindKeywords()
{
    // In the order of TNbx4SectionAttachmentsItemType, which ParseHeader casts the index to and
    // ToABCText indexes with. DefaultOffsets has the same order, so a new kind needs its entry at
    // the same position in both.
    static const QStringList Keywords = {QStringLiteral("Text"), QStringLiteral("FangZi"), QStringLiteral("Arc"),
        QStringLiteral("Dynamic"), QStringLiteral("Often"), QStringLiteral("Extend"), QStringLiteral("Branch"),
        QStringLiteral("Brace")};
    return Keywords;
}

void TrecNbx4SectionItem_Attachments_Header::SetToDefaultFor(TNbx4SectionAttachmentsItemType AType)
{
    aType = AType;
    HorzLocation.SetToInvalid();
    // A type beyond satitBrace takes the offset of Text, which keeps the index inside the table;
    // aType itself is stored as given.
    OffsetCoef = DefaultOffsets[AType <= satitBrace ? AType : satitText];
}

void TrecNbx4SectionItem_Attachments_Header::SetToDefaultForOften(TNbx4AttachmentsGroupItemType_Often AItemType)
{
    // The general defaults come first, as they set the kind and clear the location; the offset
    // from the table is then replaced by the sign's own.
    SetToDefaultFor(satitOften);
    const TrecNbx4OftenSignText &Sign = OftenSignText(AItemType);
    OffsetCoef = TGPPointF {Sign.OffsetCoefX, Sign.OffsetCoefY};
}

void TrecNbx4SectionItem_Attachments_Header::InitializeToText(const TrecNbx4HorzLocation &ALocation)
{
    SetToDefaultForText();
    HorzLocation = ALocation;
}

QString TrecNbx4SectionItem_Attachments_Header::ToABCText() const
{
    // The three parts follow each other without a separator. ParseHeader relies on this order,
    // starting each part at the character after the previous one.
    return ABC_SectionAttachments_KindKeywords().value(aType) + HorzLocation.ToABCText()
        + ABC_DataToText_PointF(OffsetCoef);
}

// ---- The item ------------------------------------------------------------------------------------

void TrecNbx4SectionItem_Attachments::SetToDefaultForText()
{
    // Only the header and the record of the chosen kind are set. The records of the other kinds
    // keep their contents, and Header.aType tells which one counts; the other SetToDefaultFor
    // methods work the same way.
    Header.SetToDefaultForText();
    Text.SetToDefault();
}

void TrecNbx4SectionItem_Attachments::SetToDefaultForFangZi(
    TNbx4AttachFangZiType AType, TNbx4LineSymbolContinueStyle AContinueStyle, bool bAutoAlign)
{
    Header.SetToDefaultForFangZi();
    FangZi.SetToDefault(AType, AContinueStyle, bAutoAlign);
}

void TrecNbx4SectionItem_Attachments::SetToDefaultForArc(TNbx4LineSymbolContinueStyle AContinueStyle, bool bAutoAlign)
{
    Header.SetToDefaultForArc();
    Arc.SetToDefault(AContinueStyle, bAutoAlign);
}

void TrecNbx4SectionItem_Attachments::SetToDefaultForDynamic()
{
    Header.SetToDefaultForDynamic();
    ADynamic.SetToDefault();
}

void TrecNbx4SectionItem_Attachments::SetToDefaultForOften(TNbx4AttachmentsGroupItemType_Often AItemType)
{
    // The sign is passed to both halves: the header takes its offset from it, the record its type.
    Header.SetToDefaultForOften(AItemType);
    Often.Initialize(AItemType);
}

void TrecNbx4SectionItem_Attachments::SetToDefaultForExtend()
{
    Header.SetToDefaultForExtend();
    Extend.SetToDefault();
}

void TrecNbx4SectionItem_Attachments::SetToDefaultForBranch()
{
    Header.SetToDefaultForBranch();
    Branch.SetToDefault();
}

void TrecNbx4SectionItem_Attachments::SetToDefaultForBrace()
{
    Header.SetToDefaultForBrace();
    Brace.SetToDefault();
}

void TrecNbx4SectionItem_Attachments::InitializeToText(const QString &AText, TNbx4FontUsage AFontUsage, float AOffsetX,
    float AOffsetY, float ASx, float ASy, TNbx4AttachmentsOcupyTypes AOcupy)
{
    // Must come first, since it sets the offset that the next line replaces.
    SetToDefaultForText();
    Header.OffsetCoef = TGPPointF {AOffsetX, AOffsetY};
    Text.InitializeToNormalText(AText, AFontUsage, AOcupy);
    Text.Transform.Sx = ASx;
    Text.Transform.Sy = ASy;
}

void TrecNbx4SectionItem_Attachments::InitializeToExtend(
    char32_t ACode, float AOffsetX, float AOffsetY, float ASx, float ASy, TNbx4AttachmentsOcupyTypes AOcupy)
{
    // Resets the header's offset, so the caller's offset has to be set after it.
    SetToDefaultForExtend();
    Header.OffsetCoef = TGPPointF {AOffsetX, AOffsetY};
    Extend.Initialize(ACode, ASx, ASy, AOcupy);
}

// The text of the current kind's values, in the order its reader takes them by position; a new
// value can therefore only be added at the end, and in both places. Texts typed by the user go
// through EscapeValueCommas, because a bare comma would split them into two values.
QString TrecNbx4SectionItem_Attachments::ValuesToABCText() const
{
    const QString Sep = QStringLiteral(", ");
    switch (Header.aType) {
    case satitText:
        return ABC_DataToText_FontUsage(Text.FontUsage) + Sep + ABC_SectionAttachments_EscapeValueCommas(Text.Text_ABC)
            + Sep + TransformText(Text.Transform) + Sep + OcupyText(Text.Ocupy) + Sep + ABC_DataToText_Color(Text.Color)
            + Sep + ABC_DataToText_Bool(Text.bAutoColor);
    case satitFangZi:
        return FangZiShapeWord(FangZi) + Sep + Format_Fixed(FangZi.Length, 2) + Sep
            + ABC_SectionAttachments_EscapeValueCommas(FangZi.Text_ABC) + Sep + ABC_DataToText_Bool(FangZi.bOcupy) + Sep
            + ABC_DataToText_Bool(FangZi.bAutoAlign);
    case satitArc:
        // Shape and arrow style are written as numbers, so renumbering their enums would change
        // what existing scores mean.
        return ABC_DataToText_LineSymbolContinueStyle(Arc.ContinueStyle) + Sep + Format_Int(Arc.Shape) + Sep
            + Format_Fixed(Arc.Length_Full, 2) + Sep + Format_Fixed(Arc.Length_LeftOrRight, 2) + Sep
            + Format_Int(Arc.TupletNumber) + Sep + ABC_DataToText_Bool(Arc.bOcupy) + Sep + Format_Int(Arc.ArrowStyle)
            + Sep + ABC_DataToText_Bool(Arc.bAutoAlign);
    case satitDynamic:
        return Format_Fixed(ADynamic.Length, 2) + Sep + ABC_DataToText_Bool(ADynamic.bJianRuo) + Sep
            + ABC_DataToText_Bool(ADynamic.bPartial) + Sep + ABC_DataToText_Bool(ADynamic.bOcupy);
    case satitOften:
        return OftenKeywords().value(Often.ItemType) + Sep + TransformText(Often.Transform) + Sep
            + OcupyText(Often.Ocupy);
    case satitExtend:
        return Extend.ToABCText();
    case satitBranch:
        return Branch.ToABCText();
    case satitBrace: {
        QString Result = BraceStyleKeywords().value(Brace.Style) + Sep + BraceDirectionKeywords().value(Brace.Direction)
            + Sep + Format_Fixed(Brace.Length, 1) + Sep + OcupyText(Brace.Ocupy);
        // The fifth value is left out when it is next to nothing: 0.004 would be written as "0.00"
        // anyway, while 0.25 is written. ReadBrace accepts a line of four values.
        if (std::fabs(Brace.Length_ExtraLine) >= 0.01f) Result += Sep + Format_Fixed(Brace.Length_ExtraLine, 2);
        return Result;
    }
    }
    // Reached only for a type that none of the cases covers.
    return QString();
}

QString TrecNbx4SectionItem_Attachments::ToABCText() const
{
    return Header.ToABCText() + QStringLiteral(" = ") + ValuesToABCText();
}

// ---- Entries and the section ---------------------------------------------------------------------

void TrecNbx4SectiontItemWithParseInfo_Attachments::SetToInvalid()
{
    // The value is set to a Text default and not left undefined, so an entry that fails to parse
    // still holds a usable kind.
    ParseInfo.SetToInvalid();
    Value.SetToDefaultForText();
    bUnderstood = false;
}

void TrecNbx4ABCParseInfo_Section_Attachments::Clear()
{
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    // The entries' values are disposed of one by one before the buffer drops them; ParseAndAppend
    // does the same for the entry it takes back.
    for (TrecNbx4SectiontItemWithParseInfo_Attachments &Item : Buffer) Item.Value.MyDispose();
    Buffer.clear();
}

// ---- The dialogs' record ---------------------------------------------------------------------------

namespace {
// Sets the fields common to every kind of adding: no attachment target yet (-1) and not inside a
// symbol edit. The SetToDefaultForAdd methods call it and then fill Value for their kind.
void StartAdd(TrecNbx4FormInfo_EditAttachments &AInfo)
{
    AInfo.EditType = setAdd;
    AInfo.AttachTo = -1;
    AInfo.bWithinSymbolEdit = false;
}
} // namespace

void TrecNbx4FormInfo_EditAttachments::SetToDefaultForAddText()
{
    StartAdd(*this);
    Value.SetToDefaultForText();
}

void TrecNbx4FormInfo_EditAttachments::SetToDefaultForAddFangZi(
    TNbx4AttachFangZiType AType, TNbx4LineSymbolContinueStyle AContinueStyle, bool bAutoAlign)
{
    StartAdd(*this);
    Value.SetToDefaultForFangZi(AType, AContinueStyle, bAutoAlign);
}

void TrecNbx4FormInfo_EditAttachments::SetToDefaultForAddArc(TNbx4LineSymbolContinueStyle AContinueStyle, bool bAutoAlign)
{
    StartAdd(*this);
    Value.SetToDefaultForArc(AContinueStyle, bAutoAlign);
}

void TrecNbx4FormInfo_EditAttachments::SetToDefaultForAddDynamic()
{
    StartAdd(*this);
    Value.SetToDefaultForDynamic();
}

void TrecNbx4FormInfo_EditAttachments::SetToDefaultForAddOften(TNbx4AttachmentsGroupItemType_Often AItemType)
{
    StartAdd(*this);
    Value.SetToDefaultForOften(AItemType);
}

void TrecNbx4FormInfo_EditAttachments::SetToDefaultForAddExtend()
{
    StartAdd(*this);
    Value.SetToDefaultForExtend();
}

void TrecNbx4FormInfo_EditAttachments::SetToDefaultForAddBranch()
{
    StartAdd(*this);
    Value.SetToDefaultForBranch();
}

void TrecNbx4FormInfo_EditAttachments::SetToDefaultForAddBrace()
{
    StartAdd(*this);
    Value.SetToDefaultForBrace();
}

bool TrecNbx4FormInfo_EditAttachments::IsNormalTextOnly() const
{
    // The kind is tested first, because Value.Text may hold leftovers when the item is of another
    // kind.
    return Value.IsText() && ABC_AttachText_IsNormalTextOnly(Value.Text.Text_ABC);
}

// ---- Readers -------------------------------------------------------------------------------------

bool ABC_SectionAttachments_ParseHeader(const QString &AText, const TRkRange &ARange,
    TrecNbx4SectionItem_Attachments_Header &AHeader, TNbx4ABCTokenInfoItemArray &ATokens)
{
    // A failure further on does not undo what was read before it: the header keeps its kind, and
    // perhaps its location, and the tokens of those parts stay in ATokens.
    AHeader.SetToDefaultForText();
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t End = ARange.GetEndIndex();
    int32_t Kind = -1, Last = -1;
    // Not matched as a whole word, since the location follows the keyword directly.
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, ABC_SectionAttachments_KindKeywords(), false, true, Kind, Last))
        return false;
    AHeader.aType = TNbx4SectionAttachmentsItemType(Kind);
    ABC_SymbolCommon_AddTokenItem(ATokens, ttSectionItemName, TRkRange::Create2(ARange.StartIndex, Last));
    // The keyword ends at or past the header's end, so nothing is left for the location.
    if (Last >= End) return false;

    const int32_t LocationStart = Last + 1;
    TrecNbx4HorzLocation Location;
    if (!ABC_SymbolCommon_ParseHorzLocation(AText, TRkRange::Create2(LocationStart, End), Location, Last)) {
        AHeader.HorzLocation.SetToInvalid();
        return false;
    }
    AHeader.HorzLocation = Location;
    ABC_SymbolCommon_AddTokenItem(ATokens, ttHorzLocation, TRkRange::Create2(LocationStart, Last));
    if (Last >= End) return false;

    const int32_t OffsetStart = Last + 1;
    TGPPointF Offset;
    if (!ABC_SymbolCommon_ParsePointF(AText, TRkRange::Create2(OffsetStart, End), Offset, Last)) return false;
    AHeader.OffsetCoef = Offset;
    ABC_SymbolCommon_AddTokenItem(ATokens, ttOffset, TRkRange::Create2(OffsetStart, Last));
    // The offset must be the last thing in the header; any text after it makes the header fail.
    if (Last != End) return false;
    // The token for the whole header is added last and only for a header that read completely.
    ABC_SymbolCommon_AddTokenItem(ATokens, ttSectionAttachmentsItemHeader, ARange);
    return true;
}

bool ABC_SectionAttachments_ParseValues(const QString &AText, const std::vector<TRkRange> &AValues,
    TrecNbx4SectionItem_Attachments &AItem, TNbx4ABCTokenInfoItemArray &ATokens)
{
    // Each kind reads into a fresh record of its own, which replaces the item's only when the values
    // read, so that a failure leaves the item's records as they were (the Text defaults of a new item).
    TNbx4ABCTokenInfoItemArray Tokens;
    TValueReader R(AText, AValues, Tokens);
    bool bRead = false;
    // Runs one kind's reader on an empty record and reports through bRead. ATarget is a reference
    // parameter, so its decltype is a reference too and has to be stripped before a local record
    // can be declared from it.
    auto ReadInto = [&bRead, &R](auto AReader, auto &ATarget) {
        std::remove_reference_t<decltype(ATarget)> Rec;
        bRead = AReader(R, Rec);
        if (bRead) ATarget = std::move(Rec);
    };
    switch (AItem.Header.aType) {
    case satitText:
        ReadInto(ReadText, AItem.Text);
        break;
    case satitFangZi:
        ReadInto(ReadFangZi, AItem.FangZi);
        break;
    case satitArc:
        ReadInto(ReadArc, AItem.Arc);
        break;
    case satitDynamic:
        ReadInto(ReadDynamic, AItem.ADynamic);
        break;
    case satitOften:
        ReadInto(ReadOften, AItem.Often);
        break;
    case satitExtend:
        ReadInto(ReadExtend, AItem.Extend);
        break;
    case satitBranch:
        ReadInto(ReadBranch, AItem.Branch);
        break;
    case satitBrace:
        ReadInto(ReadBrace, AItem.Brace);
        break;
    }
    if (!bRead) return false;
    // The tokens reach the caller only now, so a reader that stopped halfway leaves no tokens of
    // its values behind.
    ABC_SymbolCommon_AddTokenItems(ATokens, Tokens);
    return true;
}

// True means that the line splits into a header and at least one non-empty value, not that it
// makes sense: a line with an unreadable header or values is still True, with bUnderstood False.
// ALast is then the end of the last non-empty value, and -1 when the answer is False.
bool ABC_SectionAttachments_ParseItem(const QString &AText, const TRkRange &ARange,
    TrecNbx4SectiontItemWithParseInfo_Attachments &AInfo, int32_t &ALast)
{
    AInfo.SetToInvalid();
    ALast = -1;
    const TRkRange Line = ABC_Scan_TrimRange(AText, ARange);
    if (!ABC_Scan_RangeIsValid(AText, Line)) return false;
    const int32_t Equal = ABC_Scan_IndexOf(AText, Line, QStringLiteral("="));
    // The "=" must have something on both sides within the trimmed line. The search takes the
    // first one, so a later "=" belongs to the values.
    if (Equal <= Line.StartIndex || Equal >= Line.GetEndIndex()) return false;
    const TRkRange HeaderRange = ABC_Scan_TrimRange(AText, TRkRange::Create2(Line.StartIndex, Equal - 1));
    const std::vector<TRkRange> Values
        = ABC_Scan_SplitRange(AText, TRkRange::Create2(Equal + 1, Line.GetEndIndex()), u',', true, true);
    // The item ends with its last value that has text. If three values end at 20, 31 and an empty
    // third, the item ends at 31 and what trails behind it is outside its range.
    int32_t LastValueEnd = -1;
    for (const TRkRange &V : Values)
        if (V.IsValid() && V.Length > 0) LastValueEnd = V.GetEndIndex();
    if (!HeaderRange.IsValid() || LastValueEnd < 0) return false;

    AInfo.ParseInfo.aType = pitSectionItem_Attachments;
    AInfo.ParseInfo.ABCTextRange = TRkRange::Create2(Line.StartIndex, LastValueEnd);
    const bool bHeader
        = ABC_SectionAttachments_ParseHeader(AText, HeaderRange, AInfo.Value.Header, AInfo.ParseInfo.TokenItems);
    // The values are read only after a good header, since the kind decides how to read them. The
    // tokens of a failed header are kept all the same.
    AInfo.bUnderstood
        = bHeader && ABC_SectionAttachments_ParseValues(AText, Values, AInfo.Value, AInfo.ParseInfo.TokenItems);
    ALast = LastValueEnd;
    return true;
}

// Stricter than ParseItem, whose True also covers lines that were split but not understood.
bool ABC_SectionAttachments_IsItem(const QString &AText, const TRkRange &ARange)
{
    TrecNbx4SectiontItemWithParseInfo_Attachments Info;
    int32_t Last = -1;
    return ABC_SectionAttachments_ParseItem(AText, ARange, Info, Last) && Info.bUnderstood;
}

bool ABC_SectionAttachments_ParseAndAppend(const QString &AText, const TRkRange &ARange,
    TrecNbx4ABCParseInfo_Section_Attachments &ASection, int32_t &ALast)
{
    // Read in place at the end of the section (an entry is a large record of every kind); a line
    // that does not split is taken out again, its entry left invalid by the reader.
    ASection.Buffer.emplace_back();
    // The reference to back() holds only as long as nothing else is appended to the buffer, which
    // the reader does not do as it gets just the entry.
    if (!ABC_SectionAttachments_ParseItem(AText, ARange, ASection.Buffer.back(), ALast)) {
        ASection.Buffer.back().Value.MyDispose();
        ASection.Buffer.pop_back();
        return false;
    }
    return true;
}

// Besides the commas, a "{" without its "}" is written as the escape "\00123": read again it would
// run to the line's end and take the values after it.
QString ABC_SectionAttachments_EscapeValueCommas(const QString &AText)
{
    // Most texts need no escape and are returned as they are.
    if (!AText.contains(u',') && !AText.contains(u'{')) return AText;
    QString Result;
    Result.reserve(AText.size() + 8);
    const int32_t N = int32_t(AText.size());
    int32_t P = 0;
    while (P < N) {
        const QChar C = AText[P];
        if (C == u'{') {
            // A group is kept whole, as the value splitter skips it. An unclosed one would run to the
            // line's end when read again and take the values after it: its brace is escaped instead.
            const int32_t Match = ABC_Scan_FindMatchingClose(
                AText, TRkRange::Create2(P, N - 1), QStringLiteral("{"), QStringLiteral("}"));
            if (Match < 0) {
                Result += ABC_EscapeChar(C, false, true, true);
                ++P;
                continue;
            }
            // Commas inside the group stay unescaped. In "a,{b,c},{d" the first and third commas
            // are escaped, "{b,c}" is copied as it stands, and the last "{" is escaped because it
            // has no partner.
            Result += AText.mid(P, Match - P + 1);
            P = Match + 1;
            continue;
        }
        Result += C == u',' ? ABC_EscapeChar(C, false, true, true) : QString(C);
        ++P;
    }
    return Result;
}
