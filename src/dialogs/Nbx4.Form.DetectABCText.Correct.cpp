// The wording correction as a pure function: the text is normalised by fixed replacements, the
// first "每分钟…拍" becomes a tempo, the braces go, and the rest is cut into tokens (keys, meters,
// key names, tempos, pitches, separators and single characters of text) by the longest match at
// each position; the tokens are then joined again with braces around the codes.

#include "Nbx4.Form.DetectABCText.h"

#include "MyUtils.Range.h"
#include "Nbx4.ABC.VoiceText.h"

#include <QStringList>

#include <vector>

namespace {

// The kinds of tokens, in the order in which they are tried at a position.
enum TNbx4DetectTokenType : uint8_t
{
    dttKey,
    dttMeter,
    dttKeyName,
    dttTempo,
    dttPitch,
    dttSeparator,
    dttText
};

// One token: its kind and its characters in the normalised text.
struct TrecItem
{
    uint8_t aType = dttText;
    TRkRange TextRange;
};

const QStringList &KeyEntries()
{
    static const QStringList AEntries = [] {
        QStringList L;
        for (const QChar X : QStringLiteral("CDEFGAB"))
            L << QStringLiteral("1=") + X << QStringLiteral("1=#") + X << QStringLiteral("1=b") + X;
        return L;
    }();
    return AEntries;
}

const QStringList &MeterEntries()
{
    static const QStringList AEntries = [] {
        QStringList L;
        for (int32_t N = 0; N <= 2; ++N) L << QStringLiteral("%1/2").arg(N);
        for (int32_t N = 0; N <= 8; ++N) L << QStringLiteral("%1/4").arg(N);
        for (int32_t N = 0; N <= 12; ++N) L << QStringLiteral("%1/8").arg(N);
        return L;
    }();
    return AEntries;
}

const QStringList &KeyNameEntries()
{
    static const QStringList AEntries = [] {
        QStringList L;
        for (const QChar X : QStringLiteral("CDEFGAB")) L << QStringLiteral("#") + X;
        for (const QChar X : QStringLiteral("CDEFGAB")) L << QStringLiteral("b") + X;
        for (const QChar X : QStringLiteral("CDEFGAB")) L << QString(X);
        return L;
    }();
    return AEntries;
}

const QStringList &PitchEntries()
{
    static const QStringList AEntries = [] {
        QStringList L;
        for (int32_t N = 1; N <= 7; ++N)
            for (const char *ARegister : {"dd", "d", "", "g", "gg"})
                for (const char *AAccidental : {"", "#", "b"})
                    L << QString::fromLatin1(AAccidental) + QString::number(N) + QString::fromLatin1(ARegister);
        return L;
    }();
    return AEntries;
}

const QStringList &SeparatorEntries()
{
    static const QStringList AEntries = {QStringLiteral(" "), QStringLiteral(",")};
    return AEntries;
}

// The length of the longest entry found at APos (the earlier one on equal length); 0 for none.
int32_t LongestEntryAt(const QString &AText, int32_t APos, const QStringList &AEntries, Qt::CaseSensitivity ACase)
{
    int32_t ALongest = 0;
    for (const QString &E : AEntries) {
        const int32_t L = int32_t(E.size());
        if (L > ALongest && QStringView(AText).mid(APos).startsWith(E, ACase)) ALongest = L;
    }
    return ALongest;
}

// The longest tempo at APos: a tempo keyword and the whole number after it, when the tempo reader
// takes it (a number from 10 to 500). A number out of range is no tempo: no shorter one is made of
// its first digits.
int32_t LongestTempoAt(const QString &AText, int32_t APos)
{
    static const QStringList AKeywords = {QStringLiteral("J="), QStringLiteral("J_="), QStringLiteral("J.="),
        QStringLiteral("J2="), QStringLiteral("J2.=")};
    int32_t ALongest = 0;
    for (const QString &K : AKeywords) {
        if (!QStringView(AText).mid(APos).startsWith(K)) continue;
        const int32_t ADigitStart = APos + int32_t(K.size());
        int32_t ADigits = 0;
        while (ADigitStart + ADigits < AText.size() && AText[ADigitStart + ADigits] >= u'0'
            && AText[ADigitStart + ADigits] <= u'9')
            ++ADigits;
        int32_t ATempo = 0;
        TNbx4TempoIsType AType = tit4th;
        const int32_t L = int32_t(K.size()) + ADigits;
        if (ADigits > 0 && ABC_Scan_ReadTempo(AText, TRkRange::Create(APos, L), ATempo, AType) && L > ALongest)
            ALongest = L;
    }
    return ALongest;
}

TrecItem MatchAt(const QString &AText, int32_t APos)
{
    const auto Item = [APos](TNbx4DetectTokenType AType, int32_t ALength) {
        return TrecItem {uint8_t(AType), TRkRange::Create(APos, ALength)};
    };
    if (const int32_t L = LongestEntryAt(AText, APos, KeyEntries(), Qt::CaseSensitive)) return Item(dttKey, L);
    if (const int32_t L = LongestEntryAt(AText, APos, MeterEntries(), Qt::CaseInsensitive)) return Item(dttMeter, L);
    if (const int32_t L = LongestEntryAt(AText, APos, KeyNameEntries(), Qt::CaseSensitive))
        return Item(dttKeyName, L);
    if (const int32_t L = LongestTempoAt(AText, APos)) return Item(dttTempo, L);
    if (const int32_t L = LongestEntryAt(AText, APos, PitchEntries(), Qt::CaseInsensitive)) return Item(dttPitch, L);
    if (const int32_t L = LongestEntryAt(AText, APos, SeparatorEntries(), Qt::CaseInsensitive))
        return Item(dttSeparator, L);
    // A surrogate pair stays one character of text.
    const bool bPair = AText[APos].isHighSurrogate() && APos + 1 < AText.size() && AText[APos + 1].isLowSurrogate();
    return Item(dttText, bPair ? 2 : 1);
}

// Adjacent tokens of the kind become one spanning them all.
void MergeRuns(std::vector<TrecItem> &AItems, uint8_t AType)
{
    std::vector<TrecItem> R;
    R.reserve(AItems.size());
    for (const TrecItem &I : AItems) {
        if (!R.empty() && I.aType == AType && R.back().aType == AType)
            R.back().TextRange.Length += I.TextRange.Length;
        else
            R.push_back(I);
    }
    AItems = std::move(R);
}

void ReplaceAll(QString &AText, const QString &AOld, const QString &ANew)
{
    AText.replace(AOld, ANew, Qt::CaseSensitive);
}

// Step 2: full-width signs, flats, tempo letters, accidentals and registers of digits, keys.
void Normalize(QString &T)
{
    ReplaceAll(T, QString(QChar(0xFF5B)), QStringLiteral("{"));
    ReplaceAll(T, QString(QChar(0xFF5D)), QStringLiteral("}"));
    ReplaceAll(T, QString(QChar(0xFF03)), QStringLiteral("#"));
    ReplaceAll(T, QString(QChar(0xFF1D)), QStringLiteral("="));
    for (const char *AOld : {"bb", "Bb", "BB"}) ReplaceAll(T, QString::fromLatin1(AOld), QStringLiteral("bB"));
    for (const char *AOld : {"j=", "j.=", "j_=", "j2="}) {
        QString ANew = QString::fromLatin1(AOld);
        ANew[0] = u'J';
        ReplaceAll(T, QString::fromLatin1(AOld), ANew);
    }
    for (int32_t N = 1; N <= 7; ++N) ReplaceAll(T, u"降"_qs + QString::number(N), u"b"_qs + QString::number(N));
    for (int32_t N = 1; N <= 7; ++N) ReplaceAll(T, u"升"_qs + QString::number(N), u"#"_qs + QString::number(N));
    const auto Register = [&T](const QString &AWord, const QString &ASuffix, bool bPlainOnly) {
        for (int32_t N = 1; N <= 7; ++N)
            for (const char *AAccidental : {"", "#", "b"}) {
                if (bPlainOnly && *AAccidental) continue;
                const QString AForm = QString::fromLatin1(AAccidental) + QString::number(N);
                ReplaceAll(T, AWord + AForm, AForm + ASuffix);
            }
    };
    Register(u"倍低音"_qs, u"dd"_qs, false);
    Register(u"低音"_qs, u"d"_qs, false);
    Register(u"中音"_qs, QString(), true);
    Register(u"倍高音"_qs, u"gg"_qs, false);
    Register(u"高音"_qs, u"g"_qs, false);
    for (const QChar X : QStringLiteral("CDEFGAB")) {
        ReplaceAll(T, u"升"_qs + X + u"调"_qs, u"1=#"_qs + X);
        ReplaceAll(T, u"#"_qs + X + u"调"_qs, u"1=#"_qs + X);
        ReplaceAll(T, u"降"_qs + X + u"调"_qs, u"1=b"_qs + X);
        ReplaceAll(T, u"b"_qs + X + u"调"_qs, u"1=b"_qs + X);
        ReplaceAll(T, QString(X) + u"调"_qs, u"1="_qs + X);
    }
}

// Step 3: the first "每分钟" directly followed by a whole number and "拍" becomes "J=" and the
// number. A number that does not fit 32 bits is left as written.
void ReplaceTempoWords(QString &T)
{
    const QString AWord = u"每分钟"_qs;
    const qsizetype AStart = T.indexOf(AWord);
    if (AStart < 0) return;
    qsizetype P = AStart + AWord.size();
    const qsizetype ANumberStart = P;
    if (P < T.size() && T[P] == u'-') ++P;
    const qsizetype ADigitStart = P;
    while (P < T.size() && T[P] >= u'0' && T[P] <= u'9') ++P;
    if (P == ADigitStart || P >= T.size() || T[P] != u'拍') return;
    bool bOk = false;
    const int32_t ANumber = T.mid(ANumberStart, P - ANumberStart).toInt(&bOk);
    if (!bOk) return;
    T.replace(AStart, P + 1 - AStart, QStringLiteral("J=%1").arg(ANumber));
}

std::vector<TrecItem> Tokenize(const QString &T)
{
    std::vector<TrecItem> AItems;
    int32_t P = 0;
    while (P < T.size()) {
        const TrecItem I = MatchAt(T, P);
        AItems.push_back(I);
        P += I.TextRange.Length;
    }
    return AItems;
}

// Step 7: no separator between a key and a meter, nor between two meters.
void DropSeparatorsBeforeMeters(std::vector<TrecItem> &AItems)
{
    std::vector<TrecItem> R;
    R.reserve(AItems.size());
    for (size_t i = 0; i < AItems.size(); ++i) {
        const TrecItem &I = AItems[i];
        if (I.aType == dttSeparator && !R.empty() && i + 1 < AItems.size() && AItems[i + 1].aType == dttMeter
            && (R.back().aType == dttKey || R.back().aType == dttMeter))
            continue;
        R.push_back(I);
    }
    AItems = std::move(R);
}

QString Build(const QString &T, const std::vector<TrecItem> &AItems)
{
    const auto TextOf = [&T](const TrecItem &I) { return T.mid(I.TextRange.StartIndex, I.TextRange.Length); };
    QString R;
    size_t i = 0;
    while (i < AItems.size()) {
        const TrecItem &I = AItems[i];
        switch (I.aType) {
        case dttKey:
        case dttMeter: {
            // A key with the meters right after it, or a run of meters: one braced group.
            QStringList AParts {TextOf(I)};
            ++i;
            while (i < AItems.size() && AItems[i].aType == dttMeter) AParts << TextOf(AItems[i++]);
            R += u'{' + AParts.join(u',') + u'}';
            break;
        }
        case dttKeyName:
        case dttTempo:
        case dttPitch:
            R += u'{' + TextOf(I) + u'}';
            ++i;
            break;
        default:
            R += TextOf(I);
            ++i;
            break;
        }
    }
    return R;
}

} // namespace

QString DetectABCText(const QString &AText)
{
    if (AText.isEmpty()) return QString();
    QString T = AText;
    Normalize(T);
    ReplaceTempoWords(T);
    T.remove(u'{');
    T.remove(u'}');
    std::vector<TrecItem> AItems = Tokenize(T);
    MergeRuns(AItems, dttSeparator);
    DropSeparatorsBeforeMeters(AItems);
    for (TrecItem &I : AItems)
        if (I.aType == dttSeparator) I.aType = dttText;
    MergeRuns(AItems, dttText);
    return Build(T, AItems);
}
