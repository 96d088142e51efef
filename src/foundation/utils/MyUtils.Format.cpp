#include "MyUtils.Format.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Splits the scientific text of to_chars ("d.ddde+XX") into its digits and the exponent of the
// first digit.
void SplitScientific(const char *AFirst, const char *ALast, std::string &ADigits, int32_t &AExponent)
{
    ADigits.clear();
    const char *P = AFirst;
    if (P < ALast && *P == '-') ++P;
    for (; P < ALast && *P != 'e'; ++P)
        if (*P != '.') ADigits.push_back(*P);
    AExponent = 0;
    if (P < ALast) std::from_chars(P + 1 + (P[1] == '+' ? 1 : 0), ALast, AExponent);
}

QString FormatFixedDigits(bool bNegative, std::string ADigits, int32_t AExponent, int32_t ADecimals)
{
    if (ADecimals < 0) ADecimals = 0;
    // Value = 0.ADigits x 10^IntCount; pad in front until there is at least one integer digit,
    // plus one leading zero that takes a carry.
    int32_t IntCount = AExponent + 1;
    while (IntCount < 1) {
        ADigits.insert(ADigits.begin(), '0');
        ++IntCount;
    }
    ADigits.insert(ADigits.begin(), '0');
    ++IntCount;

    const std::size_t Keep = static_cast<std::size_t>(IntCount + ADecimals);
    if (ADigits.size() > Keep) {
        // Half away from zero on the magnitude: a first dropped digit of 5 or more rounds up.
        const bool bRoundUp = ADigits[Keep] >= '5';
        ADigits.resize(Keep);
        if (bRoundUp) {
            std::size_t i = Keep;
            while (i > 0) {
                --i;
                if (ADigits[i] == '9') {
                    ADigits[i] = '0';
                } else {
                    ++ADigits[i];
                    break;
                }
            }
        }
    } else {
        ADigits.append(Keep - ADigits.size(), '0');
    }

    std::string IntPart = ADigits.substr(0, static_cast<std::size_t>(IntCount));
    const std::size_t FirstNonZero = IntPart.find_first_not_of('0');
    IntPart = FirstNonZero == std::string::npos ? std::string("0") : IntPart.substr(FirstNonZero);
    const std::string FracPart = ADigits.substr(static_cast<std::size_t>(IntCount));

    const bool bZero = ADigits.find_first_not_of('0') == std::string::npos;
    std::string Result;
    if (bNegative && !bZero) Result.push_back('-');
    Result += IntPart;
    if (ADecimals > 0) {
        Result.push_back('.');
        Result += FracPart;
    }
    return QString::fromLatin1(Result.data(), static_cast<qsizetype>(Result.size()));
}

template <typename T> QString FormatFixedImpl(T AValue, int32_t ADecimals)
{
    if (std::isnan(AValue)) return QStringLiteral("NAN");
    if (std::isinf(AValue)) return AValue < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    char Buf[64];
    const auto Res = std::to_chars(Buf, Buf + sizeof(Buf), AValue, std::chars_format::scientific);
    std::string Digits;
    int32_t Exponent = 0;
    SplitScientific(Buf, Res.ptr, Digits, Exponent);
    return FormatFixedDigits(std::signbit(AValue), Digits, Exponent, ADecimals);
}

} // namespace

QString Format_Fixed(float AValue, int32_t ADecimals)
{
    return FormatFixedImpl(AValue, ADecimals);
}

QString Format_Fixed(double AValue, int32_t ADecimals)
{
    return FormatFixedImpl(AValue, ADecimals);
}

QString Format_Int(int64_t AValue, int32_t AMinDigits)
{
    // The magnitude in unsigned arithmetic so that the most negative value has one too.
    const uint64_t Magnitude = AValue < 0 ? uint64_t(0) - static_cast<uint64_t>(AValue) : static_cast<uint64_t>(AValue);
    QString Digits = QString::number(Magnitude);
    if (Digits.size() < AMinDigits) Digits.prepend(QString(AMinDigits - Digits.size(), u'0'));
    if (AValue < 0) Digits.prepend(u'-');
    return Digits;
}

QString Format_Hex(uint32_t AValue, int32_t AMinDigits)
{
    QString Digits = QString::number(AValue, 16).toUpper();
    if (Digits.size() < AMinDigits) Digits.prepend(QString(AMinDigits - Digits.size(), u'0'));
    return Digits;
}

QString Format_Bool(bool AValue)
{
    return AValue ? QStringLiteral("True") : QStringLiteral("False");
}
