#include "Nbx4.Form.EditLyricVerse.Text.h"

#include "Nbx4.ABC.Common.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// What a blank after it is not needed for: a CJK character, a control character or line end, and
// the two wide blanks of the lyrics.
bool SwallowsBlankAfter(QChar C)
{
    return C.unicode() > 0x2FFF || C.unicode() <= 32 || C.unicode() == 0x85 || C.unicode() == 0xA0;
}

bool IsLatinLetter(QChar C)
{
    return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z');
}

} // namespace

bool LyricVerseText_IsBlank(QChar C)
{
    const char16_t U = C.unicode();
    return (U <= 32 && U != u'\r' && U != u'\n') || U == 0x85 || U == 0xA0;
}

QString LyricVerseText_RemoveBlanks(const QString &AText, bool bAlsoIdeographicSpace)
{
    QString S = AText;
    if (bAlsoIdeographicSpace) S.remove(QChar(0x3000));
    for (bool bChanged = true; bChanged;) {
        bChanged = false;
        int32_t Lead = 0;
        while (Lead < S.size() && LyricVerseText_IsBlank(S[Lead])) ++Lead;
        if (Lead > 0) {
            S.remove(0, Lead);
            bChanged = true;
        }
        for (int32_t i = int32_t(S.size()) - 1; i >= 1; --i) {
            if (LyricVerseText_IsBlank(S[i]) && SwallowsBlankAfter(S[i - 1])) {
                S.remove(i, 1);
                bChanged = true;
            }
        }
    }
    return S;
}

QString LyricVerseText_AddPunctuation(const QString &AText, bool bHalfWidth)
{
    // Lines as a list of lines holds them: a line break that ends the text opens no further line,
    // and every line, the last too, ends with CR LF.
    QStringList Lines = AText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!Lines.isEmpty() && Lines.back().isEmpty()) Lines.removeLast();
    QString R;
    for (QString &L : Lines) {
        if (!L.isEmpty() && !ABC_Scan_IsSentencePunctuation(L.back())) L += bHalfWidth ? u',' : QChar(0xFF0C);
        R += L + QStringLiteral("\r\n");
    }
    return R;
}

QString LyricVerseText_StripControlChars(const QString &AText)
{
    QString S = AText;
    S.remove(u'_');
    S.remove(u'[');
    S.remove(u']');
    S.replace(u'{', u' ');
    S.replace(u'}', u' ');
    S.replace(u'/', u' ');
    return LyricVerseText_RemoveBlanks(S, true);
}

QString LyricVerseText_RemoveSlashes(const QString &AText)
{
    const QString S = LyricVerseText_RemoveBlanks(AText, true);
    QString R;
    R.reserve(S.size());
    for (int32_t i = 0; i < S.size(); ++i) {
        if (S[i] != u'/') {
            R += S[i];
            continue;
        }
        if (i > 0 && IsLatinLetter(S[i - 1])) R += u' ';
    }
    return R;
}
