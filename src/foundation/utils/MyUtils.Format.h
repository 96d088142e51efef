#pragma once
// The one locale-free number formatter for every number written into the score text. It never
// depends on the user's locale: the decimal separator is always ".", digits are ASCII.

#include <QString>

#include <cstdint>

// Fixed decimals ("%.Nf"). The decimal value as written is the shortest text that reads back as the
// same number (for a float: the same float), so a float 0.125 counts as exactly 0.125; ties of
// that text are rounded half away from zero (0.125 -> "0.13", -0.375 -> "-0.38"). A result that
// rounds to zero never carries a minus sign. A negative count of decimals counts as 0.
QString Format_Fixed(float AValue, int32_t ADecimals);
QString Format_Fixed(double AValue, int32_t ADecimals);

// Decimal integer ("%d", or "%.Nd" with at least AMinDigits digits, zero-padded after the sign).
QString Format_Int(int64_t AValue, int32_t AMinDigits = 0);

// Upper-case hexadecimal ("%x", or "%.8x" with AMinDigits 8), zero-padded.
QString Format_Hex(uint32_t AValue, int32_t AMinDigits = 0);

// "True" or "False".
QString Format_Bool(bool AValue);
