#pragma once
// The two kinds of text that stored records hold in place: a fixed array of UTF-16 characters
// ended by a zero character, and a "short string" of at most N bytes in the ANSI code page
// (GB18030 here) behind one length byte. Both are plain values that can be copied whole.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

// ---- Helpers ------------------------------------------------------------------------------------

// The longest prefix of the text of at most AMaxChars UTF-16 units that does not end inside a
// surrogate pair.
int32_t Nbx4CutUtf16Length(const QString &AText, int32_t AMaxChars);

// The text in GB18030, cut after the last whole character that fits into AMaxBytes.
QByteArray Nbx4AnsiEncode(const QString &AText, int32_t AMaxBytes);
// The text of GB18030 bytes. bValid is False when the bytes are no complete, canonical GB18030
// (they would not read back as the same bytes); the text is then the decoder's best reading.
QString Nbx4AnsiDecode(const char *ABytes, int32_t ACount, bool &bValid);

// ---- Zero-terminated UTF-16 character arrays --------------------------------------------------
// An array of N characters holds a text of at most N - 1 characters and its terminator
// (TNbx4CharArray1 and TNbx4CharArray2 of the scanner unit are such arrays).

// The characters before the first zero (all of them when there is none).
template <std::size_t N> QString CharArray_GetText(const std::array<char16_t, N> &AChars)
{
    std::size_t Len = 0;
    while (Len < N && AChars[Len] != 0) ++Len;
    return QString(reinterpret_cast<const QChar *>(AChars.data()), qsizetype(Len));
}

// The text cut to N - 1 characters without splitting a surrogate pair; the rest zero.
template <std::size_t N> void CharArray_SetText(std::array<char16_t, N> &AChars, const QString &AText)
{
    static_assert(N > 0);
    const int32_t Len = Nbx4CutUtf16Length(AText, int32_t(N) - 1);
    AChars.fill(0);
    for (int32_t I = 0; I < Len; ++I) AChars[I] = AText.at(I).unicode();
}

template <std::size_t N> std::array<char16_t, N> CharArray_FromText(const QString &AText)
{
    std::array<char16_t, N> R {};
    CharArray_SetText(R, AText);
    return R;
}

// ---- ANSI short strings ---------------------------------------------------------------------

template <int32_t AMaxBytes> struct TNbx4ShortString
{
    static_assert(AMaxBytes > 0 && AMaxBytes <= 255);
    static constexpr int32_t MaxBytes = AMaxBytes;

    uint8_t Length = 0;
    std::array<uint8_t, AMaxBytes> Bytes {};

    QString GetText() const
    {
        bool bValid = false;
        return Nbx4AnsiDecode(
            reinterpret_cast<const char *>(Bytes.data()), std::min<int32_t>(Length, AMaxBytes), bValid);
    }
    // The text in GB18030 cut to whole characters within MaxBytes; the bytes after it zero.
    void SetText(const QString &AText)
    {
        const QByteArray B = Nbx4AnsiEncode(AText, AMaxBytes);
        Bytes.fill(0);
        for (int32_t I = 0; I < B.size(); ++I) Bytes[I] = static_cast<uint8_t>(B.at(I));
        Length = static_cast<uint8_t>(B.size());
    }
    // The length fits and the bytes are whole GB18030 characters.
    bool IsValid() const
    {
        if (Length > AMaxBytes) return false;
        bool bValid = false;
        Nbx4AnsiDecode(reinterpret_cast<const char *>(Bytes.data()), Length, bValid);
        return bValid;
    }
    static TNbx4ShortString FromText(const QString &AText)
    {
        TNbx4ShortString R;
        R.SetText(AText);
        return R;
    }
    bool operator==(const TNbx4ShortString &) const = default;
};
