/*
 * Reads the lines of the .Title section into one buffer of title texts and line positions, answers
 * questions about key, meters and tempo from it, and writes it back. ABC_SectionTitle_ParseItem
 * recognises a single line, and AddItem merges the result into the section's buffer, where a later
 * line of the same kind replaces an earlier one. The texts are kept as written: the getters parse
 * the key or expression text anew on each call and fall back to fixed values when it yields
 * nothing. The two Change methods edit those texts in place. SectionTitle_EditTitleBlock turns a
 * whole buffer into one text replacement, which the caller has to carry out.
 */
#include "Nbx4.ABC.SectionTitle.h"

#include "MyUtils.Format.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.VoiceText.h"
#include "Nbx4.Basic.Globals.h"

namespace {
// The length is counted in UTF-16 units, and a text exactly at the limit is kept whole.
QString CutText(const QString &AText)
{
    return AText.size() > TitleItemMaxTextLength ? AText.left(TitleItemMaxTextLength) : AText;
}

// One decimal is what a line position keeps in the text: 16 is written as "16.0", and finer digits
// are lost when the section is written.
QString Format_Pos(float AValue)
{
    return Format_Fixed(AValue, 1);
}

// The text read as a text symbol (no quotes); False when it yields no element.
bool ParseAsText(const QString &AText, TrecNbx4ABCParseInfo_Text &AInfo)
{
    // Callers may use the first element without a further check, since True means there is at
    // least one.
    int32_t Last = -1;
    if (AText.isEmpty()) {
        AInfo.SetToInvalid();
        return false;
    }
    return ABC_SymbolText_Parse(AText, TRkRange::Create(0, static_cast<int32_t>(AText.size())), false, Last, AInfo)
        && !AInfo.ElementArrayWithParseInfo.empty();
}
} // namespace

const QStringList &ABC_SectionTitle_ItemKeywords()
{
    // The order must follow TNbx4SectionTitleItemType, as the index of a matched keyword is cast
    // to that type and the type indexes this list when writing. Some keywords begin with others:
    // in "SubTitle2 = x" a match of just "SubTitle" would be followed by a digit and the line
    // refused, hence the longest-match search.
    static const QStringList Keywords = {QStringLiteral("Intro"), QStringLiteral("Title"), QStringLiteral("SubTitle"),
        QStringLiteral("SubTitle2"), QStringLiteral("KeyAndMeters"), QStringLiteral("WordsByAndMusicBy"),
        QStringLiteral("Expression"), QStringLiteral("LinePos")};
    return Keywords;
}

// Checking the first and last character is not enough: "{a}{b}" passes that test, but its depth is
// back at 0 at index 2 while the last index is 5, so it is two groups. "{a{b}c}" gets back to 0 at
// its last character and is one.
bool ABC_Text_IsOneBracedGroup(const QString &AText)
{
    if (AText.size() < 2 || AText.front() != u'{' || AText.back() != u'}') return false;
    int32_t Depth = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(AText.size()); ++i) {
        if (AText[i] == u'{') ++Depth;
        else if (AText[i] == u'}') {
            --Depth;
            if (Depth == 0) return i == static_cast<int32_t>(AText.size()) - 1;
        }
    }
    // Reached when the braces do not balance, as in "{{a}", where the depth is still 1 at the end.
    return false;
}

// ---- One line ---------------------------------------------------------------------------------

void TrecNBx4SectionTitleItem::InitializeToText(TNbx4SectionTitleItemType AType, const QString &AText)
{
    ItemType = AType;
    ABCText = CutText(AText);
    // The positions are cleared so that an item reused for a text carries none from an earlier
    // LinePos line; InitializeToLinePos clears the text for the same reason.
    LinePosArray.fill(0.0f);
}

void TrecNBx4SectionTitleItem::InitializeToLinePos(const TNbx4TitleLinePosArray &APositions)
{
    ItemType = tbitLinePos;
    ABCText.clear();
    LinePosArray = APositions;
}

bool TrecNBx4SectionTitleItem::FromABCText(const QString &AText)
{
    TNbx4ABCTokenInfoItemArray Tokens;
    int32_t Last = -1;
    // The reader writes to its item after its last check, so a text that is refused leaves this
    // item unchanged.
    return ABC_SectionTitle_ParseItem(AText, TRkRange::Create(0, static_cast<int32_t>(AText.size())), *this, Tokens, Last);
}

QString TrecNBx4SectionTitleItem::ToABCText() const
{
    const QString &Keyword = ABC_SectionTitle_ItemKeywords().at(ItemType);
    if (ItemType != tbitLinePos) return Keyword + QStringLiteral(" = ") + ABCText;
    QStringList Parts;
    for (int32_t i = 0; i < TitleTextItemCount; ++i) Parts << Format_Pos(LinePosArray[i]);
    return Keyword + QStringLiteral(" = ") + Parts.join(QStringLiteral(", "));
}

bool ABC_SectionTitle_ParseItem(const QString &AText, const TRkRange &ARange, TrecNBx4SectionTitleItem &AItem,
    TNbx4ABCTokenInfoItemArray &ATokens, int32_t &ALast)
{
    // Both outputs start out empty, and a refused line leaves them so: no tokens and ALast at -1.
    ATokens.clear();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t End = ARange.GetEndIndex();
    int32_t Index = -1;
    int32_t KeyLast = -1;
    // The keyword is a whole word: no letter or digit follows it ("Title=" reads, "Titles" does not).
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, ABC_SectionTitle_ItemKeywords(), false, true, Index, KeyLast))
        return false;
    if (KeyLast < End && AText[KeyLast + 1].isLetterOrNumber()) return false;
    // Blanks, then "=".
    int32_t P = KeyLast + 1;
    while (P <= End && AText[P].unicode() <= 0x20) ++P;
    if (P > End || AText[P] != u'=') return false;
    const TRkRange KeyRange = TRkRange::Create2(ARange.StartIndex, KeyLast);
    const TRkRange Value = ABC_Scan_TrimRange(AText, TRkRange::Create2(P + 1, End));
    const auto Type = static_cast<TNbx4SectionTitleItemType>(Index);

    if (Type != tbitLinePos) {
        // An empty value is allowed for a text line, since the writer puts out lines for empty
        // texts too. The item then ends at its "=": "Title =" gives ALast 6, and "Title = abc"
        // gives 10.
        AItem.InitializeToText(Type, Value.IsNonEmpty() ? ABC_Scan_GetRangeText(AText, Value) : QString());
        ABC_SymbolCommon_AddTokenItem(ATokens, ttTitleItemName, KeyRange);
        if (Value.IsNonEmpty()) ABC_SymbolCommon_AddTokenItem(ATokens, ttTitleItemText, Value);
        ALast = Value.IsNonEmpty() ? Value.GetEndIndex() : P;
        return true;
    }

    // Seven numbers; further values are ignored.
    if (!Value.IsNonEmpty()) return false;
    const std::vector<TRkRange> Parts = ABC_Scan_SplitRange(AText, Value, u',', true, true);
    if (Parts.size() < static_cast<size_t>(TitleTextItemCount)) return false;
    // Zeroed first, so a position beyond those read from the line is 0.
    TNbx4TitleLinePosArray Positions {};
    // Number tokens are collected apart from ATokens, so that a bad value halfway through leaves
    // no tokens with the caller.
    TNbx4ABCTokenInfoItemArray Tokens;
    for (int32_t i = 0; i < TitleTextItemCount; ++i) {
        int32_t NumberLast = -1;
        // A blank part counts as missing and is not taken as 0: "1,,3,4,5,6,7" is refused.
        if (!Parts[i].IsNonEmpty() || !ABC_Scan_ReadFloat(AText, Parts[i], Positions[i], NumberLast, true))
            return false;
        ABC_SymbolCommon_AddTokenItem(Tokens, ttNumber, Parts[i]);
    }
    AItem.InitializeToLinePos(Positions);
    ABC_SymbolCommon_AddTokenItem(ATokens, ttTitleItemName, KeyRange);
    ABC_SymbolCommon_AddTokenItems(ATokens, Tokens);
    // The item reaches to the end of the value text, so surplus values after the ones read still
    // belong to it.
    ALast = Value.GetEndIndex();
    return true;
}

// ---- The buffer -------------------------------------------------------------------------------

void TrecNbx4SectionTitleBuffer::SetToDefault()
{
    for (QString &S : ABCTextArray) S.clear();
    // Three of the default positions depend on the runtime option, so the same call can give 16 or
    // 13 there; the option has to be set before a buffer is given its defaults.
    const float A = Nbx4Globals().RuntimeOptions.bNewFileVersion ? 16.0f : 13.0f;
    LinePosArray = {0.0f, 0.0f, A, 20.0f, A, A, 20.0f, 0.0f};
}

void TrecNbx4SectionTitleBuffer::InitializeToSingleItem(TNbx4SectionTitleItemType AType, const QString &AText)
{
    SetToDefault();
    // tbitLinePos has no place in the text array; with that type the buffer just keeps its
    // defaults.
    if (AType < tbitLinePos) ABCTextArray[AType] = CutText(AText);
}

// The line positions do not count: a buffer with changed positions and blank texts is still empty.
bool TrecNbx4SectionTitleBuffer::IsEmpty() const
{
    for (int32_t i = 0; i < TitleTextItemCount; ++i)
        if (!ABC_Text_IsBlank(ABCTextArray[i])) return false;
    return true;
}

void TrecNbx4SectionTitleBuffer::Trim()
{
    // The blanks of the score text only: full-width spaces (U+3000) are characters of the title.
    for (int32_t i = 0; i < TitleTextItemCount; ++i) {
        QString &S = ABCTextArray[i];
        S = ABC_Text_Trim(S);
    }
}

void TrecNbx4SectionTitleBuffer::UpdateFromItem(const TrecNBx4SectionTitleItem &AItem)
{
    // The last line of a kind wins: a second Title line replaces the first, and a LinePos line
    // replaces the positions as a whole.
    if (AItem.ItemType == tbitLinePos) LinePosArray = AItem.LinePosArray;
    else ABCTextArray[AItem.ItemType] = CutText(AItem.ABCText);
}

QString TrecNbx4SectionTitleBuffer::GetTitleText() const
{
    QString S = ABCTextArray[tbitTitle];
    // Spaces go first, inside the title as well as around it, so that outer blanks cannot hide the
    // braces: " {a b} " becomes "{ab}" and then "ab". Other blank characters, such as the
    // full-width space, stay.
    S.remove(u' ');
    if (ABC_Text_IsOneBracedGroup(S)) S = S.mid(1, S.size() - 2);
    return S;
}

// Meters of several key-and-meters elements are joined in text order. A text that does not read
// gives an empty list.
std::vector<TrecNbx4Meter> TrecNbx4SectionTitleBuffer::GetMeters() const
{
    std::vector<TrecNbx4Meter> Meters;
    TrecNbx4ABCParseInfo_Text Info;
    if (!ParseAsText(ABCTextArray[tbitKeyAndMeters], Info)) return Meters;
    for (const TrecNbx4ABCParseInfo_TextElement &E : Info.ElementArrayWithParseInfo)
        if (E.Element.aType == stetKeyAndMeters)
            Meters.insert(Meters.end(), E.Element.KeyAndMeters.Meters.begin(), E.Element.KeyAndMeters.Meters.end());
    return Meters;
}

TrecNbx4Meter TrecNbx4SectionTitleBuffer::GetFirstMeter() const
{
    const std::vector<TrecNbx4Meter> Meters = GetMeters();
    if (!Meters.empty()) return Meters.front();
    TrecNbx4Meter Meter;
    // An invalid meter tells the caller that the text names none, so it must be checked before
    // use.
    Meter.SetToInvalid();
    return Meter;
}

int32_t TrecNbx4SectionTitleBuffer::GetFirstKey() const
{
    TrecNbx4ABCParseInfo_Text Info;
    // 0 is returned both for a text that does not read and for one without a key-and-meters
    // element.
    if (!ParseAsText(ABCTextArray[tbitKeyAndMeters], Info)) return 0;
    for (const TrecNbx4ABCParseInfo_TextElement &E : Info.ElementArrayWithParseInfo)
        if (E.Element.aType == stetKeyAndMeters) return E.Element.KeyAndMeters.Key.ToKey12();
    return 0;
}

float TrecNbx4SectionTitleBuffer::GetFirstTempo() const
{
    TrecNbx4ABCParseInfo_Text Info;
    // 120 stands in when the expression text does not read or holds no tempo element.
    if (!ParseAsText(ABCTextArray[tbitExpression], Info)) return 120.0f;
    for (const TrecNbx4ABCParseInfo_TextElement &E : Info.ElementArrayWithParseInfo)
        // Played tempo counts quarters: "{J.=60}" is 90 quarters a minute.
        if (E.Element.aType == stetTempo) return E.Element.GetTempo_BPM();
    return 120.0f;
}

void TrecNbx4SectionTitleBuffer::GetMelodyInfo(TrecNbx4Meter &AMeter, int32_t &AKey, float &ATempo) const
{
    // The three values are looked up independently: the meter can be invalid while key and tempo
    // are usable.
    AMeter = GetFirstMeter();
    AKey = GetFirstKey();
    ATempo = GetFirstTempo();
}

void TrecNbx4SectionTitleBuffer::ChangeFirstKey(int32_t AKey12)
{
    TrecNbx4KeySignature Key;
    Key.SetToDefault();
    Key.FromKey12(AKey12);
    // Two forms of the same key are needed: K0 goes inside an existing "{1=...}" group, while K1
    // is put in as a piece of its own. K0 must be made before the fields below are changed.
    const QString K0 = Key.ToABCString(false);
    Key.bWithOneIs = true;
    Key.DigitWithinOneIs = 1;
    const QString K1 = Key.ToABCString(true);

    QString &Text = ABCTextArray[tbitKeyAndMeters];
    TrecNbx4ABCParseInfo_Text Info;
    if (!ParseAsText(Text, Info)) {
        Text = K1;
    } else if (Text.startsWith(QStringLiteral("{1="))) {
        // The old key runs from index 3 to the first "}" or ",", so the meters after it survive:
        // with "D" as K0, "{1=C,4/4}" has Stop 4 and becomes "{1=D,4/4}". When no end is found, or
        // nothing stands before it, the text stays as it is.
        int32_t Stop = -1;
        for (int32_t i = 3; i < static_cast<int32_t>(Text.size()); ++i)
            if (Text[i] == u'}' || Text[i] == u',') {
                Stop = i;
                break;
            }
        if (Stop > 3) Text = Text.left(3) + K0 + Text.mid(Stop);
    } else {
        // A text that starts some other way is kept whole behind the new key.
        Text = K1 + Text;
    }
    // The insertion can push the text over the length limit. The cut takes characters from the
    // end, away from the key just written at the front.
    Text = CutText(Text);
}

void TrecNbx4SectionTitleBuffer::ChangeInitTempo(float ATempo)
{
    // The tempo is written without decimals, so 92.4 is stored as 92 and GetFirstTempo reads back
    // the whole number.
    const QString T = QStringLiteral("{J=") + Format_Fixed(ATempo, 0) + u'}';
    QString &Text = ABCTextArray[tbitExpression];
    // A tempo is replaced just when it is the first element, up to its closing brace: with 90,
    // "{J.=60}Lively" becomes "{J=90}Lively". In other readable texts the new tempo goes in front,
    // so "Lively{J=60}" becomes "{J=90}Lively{J=60}" and the first tempo found is the new one.
    TrecNbx4ABCParseInfo_Text Info;
    if (!ParseAsText(Text, Info)) Text = T;
    else if (Info.ElementArrayWithParseInfo.front().Element.aType == stetTempo)
        Text = T + Text.mid(Text.indexOf(u'}') + 1);
    else Text = T + Text;
    Text = CutText(Text);
}

bool TrecNbx4SectionTitleBuffer::CheckForSongNameScatterAlign() const
{
    const QString &T = ABCTextArray[tbitTitle];
    // False means an unbraced title of two or more characters: "ab" fails and "{ab}" passes. Blank
    // and one-character titles pass as well.
    return ABC_Text_IsBlank(T) || ABC_Text_IsOneBracedGroup(T) || T.size() < 2;
}

bool TrecNbx4SectionTitleBuffer::CheckForKeyAndMeters() const
{
    TrecNbx4ABCParseInfo_Text Info;
    // A text that is empty or does not read has nothing to check and passes; CheckForTempo treats
    // the expression text the same way.
    if (!ParseAsText(ABCTextArray[tbitKeyAndMeters], Info)) return true;
    return Info.CheckForKeyAndMeters();
}

bool TrecNbx4SectionTitleBuffer::CheckForTempo() const
{
    TrecNbx4ABCParseInfo_Text Info;
    if (!ParseAsText(ABCTextArray[tbitExpression], Info)) return true;
    return Info.CheckForTempo();
}

// Each line ends with "\r", the last one included; SectionTitle_EditTitleBlock relies on that when
// it chops one character. Empty texts are written too, as "Intro = ", which the reader accepts.
QString TrecNbx4SectionTitleBuffer::ToABCText(bool bWithSectionName) const
{
    QString S;
    if (bWithSectionName) S += QStringLiteral(".Title\r");
    TrecNBx4SectionTitleItem Item;
    for (int32_t i = 0; i < TitleTextItemCount; ++i) {
        Item.InitializeToText(static_cast<TNbx4SectionTitleItemType>(i), ABCTextArray[i]);
        S += Item.ToABCText() + u'\r';
    }
    Item.InitializeToLinePos(LinePosArray);
    S += Item.ToABCText() + u'\r';
    return S;
}

QString TrecNbx4SectionTitleBuffer::ToABCText_SingleLine(bool bBraced) const
{
    QString S;
    // The separator after the last text also leads over to the first number, so the positions are
    // joined on without one.
    for (int32_t i = 0; i < TitleTextItemCount; ++i) S += u'{' + ABCTextArray[i] + QStringLiteral("}, ");
    QStringList Positions;
    for (int32_t i = 0; i < TitleTextItemCount; ++i) Positions << Format_Pos(LinePosArray[i]);
    S += Positions.join(QStringLiteral(", "));
    return bBraced ? u'{' + S + u'}' : S;
}

// ---- The section ------------------------------------------------------------------------------

void TrecNbx4ABCParseInfo_Section_Title::AddItem(
    const TrecNBx4SectionTitleItem &AItem, const TNbx4ABCTokenInfoItemArray &ATokens)
{
    // For a repeated line the value in the buffer is replaced, while its tokens are added to those
    // of the earlier line.
    Buffer.UpdateFromItem(AItem);
    ABC_SymbolCommon_AddTokenItems(TokenItems, ATokens);
}

bool ABC_SectionTitle_IsItem(const QString &AText, const TRkRange &ARange)
{
    TrecNBx4SectionTitleItem Item;
    TNbx4ABCTokenInfoItemArray Tokens;
    int32_t Last = -1;
    // A full parse with the result dropped, so a LinePos line with too few numbers is not an item.
    return ABC_SectionTitle_ParseItem(AText, ARange, Item, Tokens, Last);
}

bool ABC_SectionTitle_ParseAndAppend(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Section_Title &ASection, int32_t &ALast)
{
    TrecNBx4SectionTitleItem Item;
    TNbx4ABCTokenInfoItemArray Tokens;
    // On failure neither the buffer nor the tokens of the section are touched.
    if (!ABC_SectionTitle_ParseItem(AText, ARange, Item, Tokens, ALast)) return false;
    ASection.AddItem(Item, Tokens);
    return true;
}

// ---- Writing the section ------------------------------------------------------------------------

TrecNbx4ABCTextReplaceItem TNbx4ABCBuffer::SectionTitle_EditTitleBlock(const TrecNbx4SectionTitleBuffer &ABuffer) const
{
    TrecNbx4ABCTextReplaceItem Item;
    if (SectionIsMissing(astTitle)) {
        // A missing section is added at the very end of the text. The leading "\r" closes the line
        // before it, and the final break is chopped so that the text does not end in an empty
        // line.
        QString Lines = ABuffer.ToABCText(false);
        Lines.chop(1);
        Item.InitializeForInsert(static_cast<int32_t>(FABCText.size()), QStringLiteral("\r.Title\r") + Lines);
        return Item;
    }
    // The section's range ends at its last item, before that line's break: the written text then
    // leaves out its own final break, so that every edit gives the same text as one.
    const TRkRange R = GetSectionABCTextRange(astTitle);
    QString Text = ABuffer.ToABCText(true);
    // If the section covers 10 to 59, After is 60: a "\r" there stays in the text and ends the new
    // last line. At the very end of the text there is no such character, and the bounds test keeps
    // the index from running past it; the written text then keeps its own break.
    const int32_t After = R.GetEndIndex() + 1;
    if (After < static_cast<int32_t>(FABCText.size()) && FABCText[After] == u'\r') Text.chop(1);
    Item.Initialize(R, Text);
    return Item;
}
