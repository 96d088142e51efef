#include "Nbx4.ABC.SectionLyrics.h"

#include "Nbx4.ABC.Common.h"

#include <algorithm>
#include <array>

namespace {

int32_t Len(const QString &AText)
{
    return static_cast<int32_t>(AText.size());
}

// The character at APos inside the range; U+0000 outside it.
QChar At(const QString &AText, const TRkRange &ARange, int32_t APos)
{
    return ARange.Include(APos) ? ABC_Scan_CharAt(AText, APos) : QChar(0);
}

// The code units of one character at APos inside the range: 2 for a surrogate pair, else 1.
int32_t CharUnits(const QString &AText, const TRkRange &ARange, int32_t APos)
{
    if (At(AText, ARange, APos).isHighSurrogate() && At(AText, ARange, APos + 1).isLowSurrogate()) return 2;
    return 1;
}

// The last syllable of each text read on this thread, through a small table by the syllable's
// first and last code units and length. A syllable read again (a Chinese character, a western word
// of a refrain) shares the table's text: a QString copy only counts a reference, where a new text
// is a heap block to make now and to free with the buffer. The texts are equal either way; a text
// changed later detaches as usual. A western word's centred range, worked out from its text alone,
// is kept with it.
struct TRecentSyllable
{
    QString Text;
    bool bWordRangeKnown = false;
    TRkRange WordCenteredRange;
};

TRecentSyllable &RecentSyllable(const QString &AText, int32_t AStart, int32_t ALength)
{
    thread_local std::array<TRecentSyllable, 256> Recent;
    const QChar *const S = AText.constData() + AStart;
    const uint32_t Key = uint32_t(S[0].unicode()) + 7u * S[ALength - 1].unicode() + 31u * uint32_t(ALength);
    TRecentSyllable &Slot = Recent[Key & 0xFF];
    if (Slot.Text.size() != ALength || !std::equal(S, S + ALength, Slot.Text.constData())) {
        Slot.Text = QString(S, ALength);
        Slot.bWordRangeKnown = false;
    }
    return Slot;
}

// The syllable's range; its token is kept by the item (see ABC_SectionLyrics_ParseLyric).
void SetSyllable(TrecNbx4ABCParseInfo_PureLyric &AInfo, const TRkRange &ARange)
{
    AInfo.Header.aType = pitPureLyric;
    AInfo.Header.ABCTextRange = ARange;
}

} // namespace

// ---- Parse records ------------------------------------------------------------------------------

void TrecNbx4ABCParseInfo_PureLyric::SetToInvalid()
{
    Header.SetToInvalid();
    Data.SetToDefault();
    bLineBreak = false;
    SyllableLast = -1;
}

void TrecNbx4ABCParseInfo_BarlinesAndNotesToSkip::SetToInvalid()
{
    Header.SetToInvalid();
    BarlinesCount = 0;
    NotesCount = 0;
}

TrecNbx4HorzLocation TrecNbx4ABCParseInfo_BarlinesAndNotesToSkip::ToHorzLocation() const
{
    TrecNbx4HorzLocation L;
    L.InitializeToRelLocate_BarlineAndNote(BarlinesCount, NotesCount);
    return L;
}

void TrecNbx4ABCParseInfo_Lyric::SetToInvalid()
{
    Header.SetToInvalid();
    Text.SetToInvalid();
    RightLocation.SetToInvalid();
}

QString TrecNbx4ABCParseInfo_Lyric::ToABCText(bool bWithLineBreak, bool bCRLF)
{
    QString R = Text.ToABCText() + QString(std::max(0, RightLocation.BarlinesCount), u'|')
        + QString(std::max(0, RightLocation.NotesCount), u'/');
    if (bWithLineBreak && Text.bLineBreak) R += bCRLF ? QStringLiteral("\r\n") : QStringLiteral("\r");
    static const QString BlankSlashes = QStringLiteral(" //");
    while (R.contains(BlankSlashes)) R.replace(BlankSlashes, QStringLiteral("//"));
    return R;
}

void TrecNbx4ABCParseInfo_Lyrics_Verse::Initialize(const TrecNbx4LyricVersePrefix_WithParseInfo &AVersePrefix,
    const std::vector<TrecNbx4ABCParseInfo_Lyric> &ALyricsArray, const TRkRange &AABCTextRange)
{
    VersePrefix = AVersePrefix;
    LyricsArray = ALyricsArray;
    ABCTextRange = AABCTextRange;
    AttachIndexRange.SetToInvalid();
    FromBasicIndex = -1;
}

void TrecNbx4ABCParseInfo_Lyrics_Verse::SetToInvalid()
{
    VersePrefix.SetToInvalid();
    LyricsArray.clear();
    ABCTextRange.SetToInvalid();
    AttachIndexRange.SetToInvalid();
    FromBasicIndex = -1;
}

bool TrecNbx4ABCParseInfo_Lyrics_Verse::IsCompound() const
{
    return VersePrefix.Value.VertInfo.IsCompound() && !IsEmpty();
}

bool TrecNbx4ABCParseInfo_Lyrics_Verse::AppendToLyricsArray(
    const QString &AText, const TRkRange &ARange, int32_t &ALast)
{
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    int32_t P = ARange.StartIndex;
    while (P <= ARange.GetEndIndex()) {
        TrecNbx4ABCParseInfo_Lyric Item;
        int32_t Last = -1;
        if (!ABC_SectionLyrics_ParseLyric(AText, TRkRange::Create2(P, ARange.GetEndIndex()), Item, Last) || Last < P)
            break;
        AddItem(std::move(Item));
        ALast = Last;
        P = Last + 1;
    }
    return ALast >= 0;
}

// A blank keeps two items apart where they would otherwise read as one syllable: between two
// western words (any word characters, so that a word ending in an apostrophe or an accented letter
// does not run into the next one), and before a syllable that is a lone closing mark, which would
// otherwise become the previous syllable's postfix. A syllable "*" after a skip run is kept apart
// too, so that no "/*" opens a block comment.
bool ABC_SectionLyrics_ItemsNeedBlank(QChar ALast, QChar ANext)
{
    return (ABC_Scan_IsWordChar(ALast) && ABC_Scan_IsWordChar(ANext))
        || (ABC_Scan_IsClosingPunctuation(ANext) && !ABC_Scan_IsLineBreakChar(ALast))
        || (ALast == u'/' && ANext == u'*');
}

QString TrecNbx4ABCParseInfo_Lyrics_Verse::ToABCText_Lyrics(std::vector<TRkRange> &AItemRanges)
{
    AItemRanges.clear();
    QString R;
    for (TrecNbx4ABCParseInfo_Lyric &Item : LyricsArray) {
        const QString S = Item.ToABCText(true, true);
        if (!R.isEmpty() && !S.isEmpty() && ABC_SectionLyrics_ItemsNeedBlank(R.back(), S.front())) R += u' ';
        AItemRanges.push_back(TRkRange::Create(Len(R), Len(S)));
        R += S;
    }
    return R;
}

QString TrecNbx4ABCParseInfo_Lyrics_Verse::ToABCText_Lyrics()
{
    std::vector<TRkRange> Unused;
    return ToABCText_Lyrics(Unused);
}

QString TrecNbx4ABCParseInfo_Lyrics_Verse::ToABCText()
{
    return VersePrefix.Value.ToABCText() + QChar(u'\r') + ToABCText_Lyrics();
}

QString TrecNbx4ABCParseInfo_Lyrics_Verse::GetVerseNumberText() const
{
    const TrecNbx4LyricVersePrefix_VertInfo &V = VersePrefix.Value.VertInfo;
    if (!V.bShowVerseNumber) return QString();
    if (V.VerseCount <= 1) return QStringLiteral("%1.").arg(V.VerseNumber + 1);
    if (V.VerseCount == 2) return QStringLiteral("%1.%2.").arg(V.VerseNumber + 1).arg(V.VerseNumber + 2);
    return QStringLiteral("%1-%2.").arg(V.VerseNumber + 1).arg(V.VerseNumber + V.VerseCount);
}

TrecNbx4ABCParseInfo_Lyric *TrecNbx4ABCParseInfo_Section_Lyrics::GetLastLyricPtr()
{
    for (auto It = VerseBuffer.rbegin(); It != VerseBuffer.rend(); ++It)
        if (!It->LyricsArray.empty()) return &It->LyricsArray.back();
    return nullptr;
}

// ---- Readers ------------------------------------------------------------------------------------

bool ABC_SectionLyrics_ParsePlainPureLyric(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_PureLyric &AInfo, int32_t &ALast)
{
    ALast = -1;
    AInfo.SetToInvalid();
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t Start = ARange.StartIndex;
    QChar C = At(AText, ARange, Start);
    if (C == u'{' || ABC_Scan_IsBlankChar(C)) return false;

    TrecNbx4SymbolPureLyricData Data;
    // A closing mark at the very start is a syllable of its own.
    if (ABC_Scan_IsClosingPunctuation(C)) {
        Data.Text = QString(C);
        Data.TextCenteredRange = TRkRange::Create(0, 1);
        AInfo.Data = Data;
        SetSyllable(AInfo, TRkRange::Create(Start, 1));
        ALast = Start;
        return true;
    }

    // The text is the syllable's own characters, except that an escape stands for the character
    // it codes.
    int32_t P = Start;
    if (ABC_Scan_IsOpeningPunctuation(C)) {
        const QChar Next = At(AText, ARange, P + 1);
        if (!ARange.Include(P + 1) || ABC_Scan_IsBlankChar(Next) || ABC_Scan_IsClosingPunctuation(Next)
            || ABC_Scan_IsOpeningPunctuation(Next))
            return false;
        ++P;
    }
    const int32_t BodyStart = P - Start;
    int32_t BodyLength = 0;
    bool bWord = false;
    C = At(AText, ARange, P);
    QChar Escaped;
    int32_t Last = -1;
    int32_t EscapeFirst = -1, EscapeLast = -1;
    if (C == u'\\' && ABC_Scan_ReadEscape(AText, TRkRange::Create2(P, ARange.GetEndIndex()), Escaped, Last)) {
        EscapeFirst = P;
        EscapeLast = Last;
        BodyLength = 1;
        P = Last + 1;
    } else if (ABC_Scan_IsWordChar(C)) {
        bWord = true;
        while (ARange.Include(P) && ABC_Scan_IsWordChar(At(AText, ARange, P))) ++P;
        const QChar End = At(AText, ARange, P);
        if (ARange.Include(P) && ((ABC_Scan_IsBlankChar(End) && !ABC_Scan_IsLineBreakChar(End)) || End == u'-')) ++P;
        BodyLength = P - Start - BodyStart;
    } else {
        BodyLength = CharUnits(AText, ARange, P);
        P += BodyLength;
    }
    // Closing marks end the syllable.
    while (ARange.Include(P) && ABC_Scan_IsClosingPunctuation(At(AText, ARange, P))) ++P;
    if (EscapeFirst < 0) {
        TRecentSyllable &Recent = RecentSyllable(AText, Start, P - Start);
        Data.Text = Recent.Text;
        if (bWord) {
            // The check gives the same range for the same text, so a word read before takes its range.
            if (!Recent.bWordRangeKnown) {
                Data.TextCenteredRange = TRkRange::Create(0, Data.Text.size());
                Data.CheckForEnglishLyric();
                Recent.WordCenteredRange = Data.TextCenteredRange;
                Recent.bWordRangeKnown = true;
            }
            Data.TextCenteredRange = Recent.WordCenteredRange;
        } else {
            Data.TextCenteredRange = TRkRange::Create(BodyStart, BodyLength);
        }
    } else {
        Data.Text = AText.mid(Start, EscapeFirst - Start) + Escaped + AText.mid(EscapeLast + 1, P - EscapeLast - 1);
        Data.TextCenteredRange = TRkRange::Create(BodyStart, BodyLength);
        Data.CheckForEnglishLyric();
    }
    AInfo.Data = std::move(Data);
    SetSyllable(AInfo, TRkRange::Create2(Start, P - 1));
    ALast = P - 1;
    return true;
}

bool ABC_SectionLyrics_ParseBracedPureLyric(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_PureLyric &AInfo, int32_t &ALast)
{
    ALast = -1;
    AInfo.SetToInvalid();
    if (!ABC_Scan_RangeIsValid(AText, ARange) || At(AText, ARange, ARange.StartIndex) != u'{') return false;

    enum TLast : uint8_t
    {
        lOpen,
        lBracketOpen,
        lChar,
        lMark,
        lBracketClose
    };
    TrecNbx4SymbolPureLyricData Data;
    std::vector<int32_t> Counts;
    int32_t Depth = 1, CenterStart = -1, CenterEnd = -1, LastCharStart = -1;
    bool bBracketOpen = false;
    TLast Prev = lOpen;
    for (int32_t P = ARange.StartIndex + 1; ARange.Include(P);) {
        const QChar C = At(AText, ARange, P);
        if (C == u'}' && Depth == 1) {
            if (Data.Text.isEmpty() || bBracketOpen) return false;
            Data.TextCenteredRange = CenterStart >= 0 ? TRkRange::Create2(CenterStart, CenterEnd)
                                                      : TRkRange::Create(0, LyricText_CharLength(Data.Text, 0));
            if (std::any_of(Counts.begin(), Counts.end(), [](int32_t N) { return N > 0; }))
                Data.TextUnderlineCountArray = std::move(Counts);
            AInfo.Data = std::move(Data);
            SetSyllable(AInfo, TRkRange::Create2(ARange.StartIndex, P));
            ALast = P;
            return true;
        }
        if (C == u'[') {
            if (CenterStart >= 0 || bBracketOpen) return false;
            bBracketOpen = true;
            CenterStart = Data.Text.size();
            Prev = lBracketOpen;
            ++P;
            continue;
        }
        if (C == u']') {
            if (!bBracketOpen || Data.Text.size() <= CenterStart) return false;
            bBracketOpen = false;
            CenterEnd = Data.Text.size() - 1;
            Prev = lBracketClose;
            ++P;
            continue;
        }
        if (C == u'_') {
            if (Prev == lOpen || Prev == lBracketOpen || LastCharStart < 0) return false;
            // Every unit of the character (both of a surrogate pair) gets the line.
            for (std::size_t i = std::size_t(LastCharStart); i < Counts.size(); ++i) ++Counts[i];
            Prev = lMark;
            ++P;
            continue;
        }
        QChar Escaped;
        int32_t EscapeLast = -1;
        // Inside braces only the code form "\x####" the writer uses is an escape: "\n", "\s", "\12345"
        // and the other forms stay the characters they are, as stored scores have always read them.
        if (C == u'\\' && At(AText, ARange, P + 1) == u'x'
            && ABC_Scan_ReadEscape(AText, TRkRange::Create2(P, ARange.GetEndIndex()), Escaped, EscapeLast)) {
            // An escape is one character of the text, never a mark.
            LastCharStart = Data.Text.size();
            Data.Text += Escaped;
            Counts.resize(std::size_t(Data.Text.size()), 0);
            Prev = lChar;
            P = EscapeLast + 1;
            continue;
        }
        if (C == u'{') ++Depth;
        if (C == u'}') --Depth;
        const int32_t N = CharUnits(AText, ARange, P);
        LastCharStart = Data.Text.size();
        Data.Text += AText.mid(P, N);
        Counts.resize(std::size_t(Data.Text.size()), 0);
        Prev = lChar;
        P += N;
    }
    return false;
}

bool ABC_SectionLyrics_ParsePureLyric(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_PureLyric &AInfo, int32_t &ALast)
{
    ALast = -1;
    int32_t Last = -1;
    const bool bRead = At(AText, ARange, ARange.StartIndex) == u'{'
        ? ABC_SectionLyrics_ParseBracedPureLyric(AText, ARange, AInfo, Last)
        : ABC_SectionLyrics_ParsePlainPureLyric(AText, ARange, AInfo, Last);
    if (!bRead) return false;
    AInfo.SyllableLast = Last;
    int32_t P = Last + 1;
    while (ARange.Include(P) && ABC_Scan_IsBlankChar(At(AText, ARange, P))) {
        if (ABC_Scan_IsLineBreakChar(At(AText, ARange, P))) AInfo.bLineBreak = true;
        ++P;
    }
    AInfo.Header.ABCTextRange = TRkRange::Create2(ARange.StartIndex, P - 1);
    ALast = P - 1;
    return true;
}

bool ABC_SectionLyrics_ParseBarlinesAndNotesToSkip(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_BarlinesAndNotesToSkip &AInfo, int32_t &ALast)
{
    ALast = -1;
    AInfo.SetToInvalid();
    const QChar C = At(AText, ARange, ARange.StartIndex);
    if (C != u'|' && C != u'/') return false;
    TrecNbx4HorzLocation Location;
    int32_t Last = -1;
    if (!ABC_SymbolCommon_ParseHorzLocation(AText, ARange, Location, Last) || !Location.IsRelLocate_BarlineAndNote())
        return false;
    AInfo.BarlinesCount = Location.RelLocate_BarlineAndNote_BarlinesCount;
    AInfo.NotesCount = Location.RelLocate_BarlineAndNote_NotesCount;
    AInfo.Header.aType = pitBarlinesAndNotesToSkip;
    AInfo.Header.ABCTextRange = TRkRange::Create2(ARange.StartIndex, Last);
    ALast = Last;
    return true;
}

bool ABC_SectionLyrics_ParseLyric(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Lyric &AInfo, int32_t &ALast)
{
    ALast = -1;
    AInfo.SetToInvalid();
    // Read in place: a syllable that does not read leaves AInfo.Text invalid, as SetToInvalid left it.
    TrecNbx4ABCParseInfo_Lyric &Item = AInfo;
    int32_t Last = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange) || !ABC_SectionLyrics_ParsePureLyric(AText, ARange, Item.Text, Last))
        return false;
    const int32_t SyllableLast = Item.Text.SyllableLast;
    int32_t P = Last + 1;
    if (ARange.Include(P)
        && ABC_SectionLyrics_ParseBarlinesAndNotesToSkip(
            AText, TRkRange::Create2(P, ARange.GetEndIndex()), Item.RightLocation, Last)) {
        P = Last + 1;
        while (ARange.Include(P) && ABC_Scan_IsBlankChar(At(AText, ARange, P))) {
            if (ABC_Scan_IsLineBreakChar(At(AText, ARange, P))) Item.Text.bLineBreak = true;
            ++P;
        }
    }
    Item.Header.aType = pitLyric;
    Item.Header.ABCTextRange = TRkRange::Create2(ARange.StartIndex, P - 1);
    // The tokens of the item are the syllable (without the blanks after it) and the run. They are
    // kept here only, which spares two small lists per syllable on every rebuild.
    Item.Header.TokenItems.reserve(Item.RightLocation.Header.IsValid() ? 2 : 1);
    ABC_SymbolCommon_AddTokenItem(
        Item.Header.TokenItems, ttPureLyric, TRkRange::Create2(ARange.StartIndex, SyllableLast));
    if (Item.RightLocation.Header.IsValid())
        ABC_SymbolCommon_AddTokenItem(
            Item.Header.TokenItems, ttBarlinesAndNotesToSkip, Item.RightLocation.Header.ABCTextRange);
    ALast = P - 1;
    return true;
}

// ---- The readers of the structure buffer's lyrics walk -----------------------------------------

bool ABC_SectionLyrics_ParseVersePrefix(const QString &AText, const TRkRange &ARange, int32_t &ALast)
{
    TrecNbx4LyricVersePrefix_WithParseInfo Info;
    return ABC_SymbolCommon_ParseLyricVersePrefix(AText, ARange, Info, ALast);
}

bool ABC_SectionLyrics_OpenVerse(
    TrecNbx4ABCParseInfo_Section_Lyrics &ASection, const QString &AText, const TRkRange &ARange, int32_t &ALast)
{
    TrecNbx4LyricVersePrefix_WithParseInfo Prefix;
    if (!ABC_SymbolCommon_ParseLyricVersePrefix(AText, ARange, Prefix, ALast)) return false;
    TrecNbx4ABCParseInfo_Lyrics_Verse Verse;
    Verse.Initialize(Prefix, {}, Prefix.Header.ABCTextRange);
    ASection.AddItem(Verse);
    return true;
}

void ABC_SectionLyrics_OpenDefaultVerse(TrecNbx4ABCParseInfo_Section_Lyrics &ASection, int32_t APos)
{
    TrecNbx4LyricVersePrefix_WithParseInfo Prefix;
    Prefix.SetToDefaultForLyrics(TRkRange::Create(APos, 0));
    TrecNbx4ABCParseInfo_Lyrics_Verse Verse;
    Verse.Initialize(Prefix, {}, TRkRange::Create(APos, 0));
    ASection.AddItem(Verse);
}

bool ABC_SectionLyrics_ReadLyric(TrecNbx4ABCParseInfo_Section_Lyrics &ASection, const QString &AText,
    const TRkRange &ARange, bool ALineBreakBefore, int32_t &ALast)
{
    ALast = -1;
    if (ASection.VerseBuffer.empty()) return false;
    // The lyric is read in its place at the end of the last verse, and taken out again when it does
    // not read.
    TrecNbx4ABCParseInfo_Lyrics_Verse &Verse = ASection.VerseBuffer.back();
    std::vector<TrecNbx4ABCParseInfo_Lyric> &Lyrics = Verse.LyricsArray;
    Lyrics.emplace_back();
    if (!ABC_SectionLyrics_ParseLyric(AText, ARange, Lyrics.back(), ALast)) {
        Lyrics.pop_back();
        return false;
    }
    if (ALineBreakBefore) {
        // The lyric read before this one: the one before it in the verse, else the last of an
        // earlier verse that has one.
        TrecNbx4ABCParseInfo_Lyric *Previous = Lyrics.size() > 1 ? &Lyrics[Lyrics.size() - 2] : nullptr;
        for (auto It = ASection.VerseBuffer.rbegin() + 1; !Previous && It != ASection.VerseBuffer.rend(); ++It)
            if (!It->LyricsArray.empty()) Previous = &It->LyricsArray.back();
        if (Previous) Previous->Text.bLineBreak = true;
    }
    if (Verse.ABCTextRange.IsValid())
        Verse.ABCTextRange.SetEndIndex(std::max(Verse.ABCTextRange.GetEndIndex(), ALast));
    else
        Verse.ABCTextRange = TRkRange::Create2(ARange.StartIndex, ALast);
    return true;
}
