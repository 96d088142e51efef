#include "Nbx4.ABC.TextDecode.h"

#include <QStringDecoder>

namespace {

// Characters of Chinese text outside ASCII: CJK ideographs and radicals, CJK and full-width
// punctuation, and the dashes, quotes and ellipsis Chinese text shares with general punctuation.
bool IsChineseTextChar(char32_t C)
{
    return (C >= 0x2010 && C <= 0x2027) || (C >= 0x2030 && C <= 0x203E) || (C >= 0x2E80 && C <= 0x2FDF)
        || (C >= 0x3000 && C <= 0x303F) || (C >= 0x3400 && C <= 0x4DBF) || (C >= 0x4E00 && C <= 0x9FFF)
        || (C >= 0xF900 && C <= 0xFAFF) || (C >= 0xFE30 && C <= 0xFE4F) || (C >= 0xFF00 && C <= 0xFFEF)
        || (C >= 0x20000 && C <= 0x3134F);
}

struct TNonAsciiCount
{
    int64_t Chinese = 0;
    int64_t Other = 0;
};

TNonAsciiCount CountNonAscii(const QString &AText)
{
    TNonAsciiCount R;
    for (const char32_t C : AText.toUcs4()) {
        if (C < 0x80) continue;
        if (IsChineseTextChar(C))
            ++R.Chinese;
        else
            ++R.Other;
    }
    return R;
}

} // namespace

TNbx4UnmarkedTextEncoding ABC_Text_DecodeUnmarked(QByteArrayView ABytes, QString &AText)
{
    AText.clear();
    QStringDecoder Utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString AsUtf8 = Utf8.decode(ABytes);
    const bool bUtf8 = !Utf8.hasError();
    if (bUtf8) {
        // Plain ASCII, or a UTF-8 text with any Chinese in it: UTF-8.
        const TNonAsciiCount N = CountNonAscii(AsUtf8);
        if (N.Other == 0 || N.Chinese > 0) {
            AText = std::move(AsUtf8);
            return uteUtf8;
        }
    }
    QStringDecoder Gb("GB18030", QStringConverter::Flag::Stateless);
    if (!Gb.isValid()) {
        if (!bUtf8) return uteNoGB18030;
        AText = std::move(AsUtf8);
        return uteUtf8;
    }
    QString AsGb = Gb.decode(ABytes);
    const bool bGb = !Gb.hasError();
    if (bUtf8) {
        // Both read: GB18030 only when its reading is Chinese throughout and the UTF-8 one has none.
        if (bGb && CountNonAscii(AsGb).Other == 0) {
            AText = std::move(AsGb);
            return uteGB18030;
        }
        AText = std::move(AsUtf8);
        return uteUtf8;
    }
    if (!bGb) return uteInvalid;
    AText = std::move(AsGb);
    return uteGB18030;
}
