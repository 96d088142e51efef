#pragma once
// Reading and writing a record that is stored byte for byte (the options file, the usage file):
// a table of its fields, each with its offset in the stored bytes and its kind. Writing puts every
// field at its offset, little-endian, and zeros in the gaps. Reading checks every field as it is
// read and keeps the default of a field whose bytes are no valid value (a Boolean other than 0 or
// 1, an enumeration value past its last value, a number outside its range, a float that is not a
// finite number, a character array without its terminator, a short string that is too long or no
// GB18030), so that a damaged file can never put an impossible value into the record, while a
// valid file reads back to the same bytes.

#include "Nbx4.Basic.StoredStrings.h"
#include "Nbx4.Exception.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

template <typename TRec> class TNbx4RecordCodec
{
public:
    explicit TNbx4RecordCodec(int32_t ASize)
        : FSize(ASize)
    {
    }

    int32_t GetSize() const { return FSize; }
    int32_t GetFieldCount() const { return static_cast<int32_t>(FFields.size()); }

    // ---- The table ----------------------------------------------------------------------------
    // Each Add takes the field's offset and a function that names the field in a record.

    void AddBool(int32_t AOffset, std::function<bool &(TRec &)> AField)
    {
        Add(
            AOffset, 1, [AField](const TRec &R, uint8_t *P) { *P = AField(const_cast<TRec &>(R)) ? 1 : 0; },
            [AField](const uint8_t *P, TRec &R) {
                if (*P > 1) return false;
                AField(R) = *P == 1;
                return true;
            });
    }

    // A one-byte enumeration whose values run from 0 to AMaxValue.
    template <typename TEnum> void AddEnum8(int32_t AOffset, int32_t AMaxValue, std::function<TEnum &(TRec &)> AField)
    {
        static_assert(sizeof(TEnum) == 1);
        Add(
            AOffset, 1,
            [AField](const TRec &R, uint8_t *P) { *P = static_cast<uint8_t>(AField(const_cast<TRec &>(R))); },
            [AField, AMaxValue](const uint8_t *P, TRec &R) {
                if (*P > AMaxValue) return false;
                AField(R) = static_cast<TEnum>(*P);
                return true;
            });
    }

    void AddInt32(int32_t AOffset, std::function<int32_t &(TRec &)> AField,
        int32_t AMin = std::numeric_limits<int32_t>::min(), int32_t AMax = std::numeric_limits<int32_t>::max())
    {
        Add(
            AOffset, 4,
            [AField](const TRec &R, uint8_t *P) { qToLittleEndian<int32_t>(AField(const_cast<TRec &>(R)), P); },
            [AField, AMin, AMax](const uint8_t *P, TRec &R) {
                const int32_t V = qFromLittleEndian<int32_t>(P);
                if (V < AMin || V > AMax) return false;
                AField(R) = V;
                return true;
            });
    }

    void AddUInt32(int32_t AOffset, std::function<uint32_t &(TRec &)> AField)
    {
        Add(
            AOffset, 4,
            [AField](const TRec &R, uint8_t *P) { qToLittleEndian<uint32_t>(AField(const_cast<TRec &>(R)), P); },
            [AField](const uint8_t *P, TRec &R) {
                AField(R) = qFromLittleEndian<uint32_t>(P);
                return true;
            });
    }

    // A point or a size: two 32-bit signed values, each within the range.
    void AddPoint(int32_t AOffset, std::function<QPoint &(TRec &)> AField)
    {
        AddInt32(AOffset, [AField](TRec &R) -> int32_t & { return AField(R).rx(); });
        AddInt32(AOffset + 4, [AField](TRec &R) -> int32_t & { return AField(R).ry(); });
    }
    void AddSize(int32_t AOffset, std::function<QSize &(TRec &)> AField, int32_t AMin, int32_t AMax)
    {
        AddInt32(
            AOffset, [AField](TRec &R) -> int32_t & { return AField(R).rwidth(); }, AMin, AMax);
        AddInt32(
            AOffset + 4, [AField](TRec &R) -> int32_t & { return AField(R).rheight(); }, AMin, AMax);
    }

    // A single-precision float: a finite number within [AMin, AMax].
    void AddSingle(int32_t AOffset, std::function<float &(TRec &)> AField,
        float AMin = -std::numeric_limits<float>::max(), float AMax = std::numeric_limits<float>::max())
    {
        Add(
            AOffset, 4,
            [AField](const TRec &R, uint8_t *P) { qToLittleEndian<float>(AField(const_cast<TRec &>(R)), P); },
            [AField, AMin, AMax](const uint8_t *P, TRec &R) {
                const float V = qFromLittleEndian<float>(P);
                if (!std::isfinite(V) || V < AMin || V > AMax) return false;
                AField(R) = V;
                return true;
            });
    }

    // A double-precision float: a finite number within [AMin, AMax].
    void AddDouble(int32_t AOffset, std::function<double &(TRec &)> AField, double AMin, double AMax)
    {
        Add(
            AOffset, 8,
            [AField](const TRec &R, uint8_t *P) { qToLittleEndian<double>(AField(const_cast<TRec &>(R)), P); },
            [AField, AMin, AMax](const uint8_t *P, TRec &R) {
                const double V = qFromLittleEndian<double>(P);
                if (!std::isfinite(V) || V < AMin || V > AMax) return false;
                AField(R) = V;
                return true;
            });
    }

    // UTF-16 characters, little-endian; the text and its terminator, then zeros.
    template <std::size_t N> void AddCharArray(int32_t AOffset, std::function<std::array<char16_t, N> &(TRec &)> AField)
    {
        Add(
            AOffset, int32_t(2 * N),
            [AField](const TRec &R, uint8_t *P) {
                const auto A = CharArray_FromText<N>(CharArray_GetText(AField(const_cast<TRec &>(R))));
                for (std::size_t I = 0; I < N; ++I) qToLittleEndian<uint16_t>(A[I], P + 2 * I);
            },
            [AField](const uint8_t *P, TRec &R) {
                std::array<char16_t, N> A {};
                std::size_t Len = 0;
                while (Len < N && qFromLittleEndian<uint16_t>(P + 2 * Len) != 0) ++Len;
                if (Len >= N) return false;
                for (std::size_t I = 0; I < Len; ++I) A[I] = qFromLittleEndian<uint16_t>(P + 2 * I);
                AField(R) = A;
                return true;
            });
    }

    // A length byte and N bytes of GB18030; the bytes after the text are written as zeros.
    template <int32_t N> void AddShortString(int32_t AOffset, std::function<TNbx4ShortString<N> &(TRec &)> AField)
    {
        Add(
            AOffset, 1 + N,
            [AField](const TRec &R, uint8_t *P) {
                const TNbx4ShortString<N> &S = AField(const_cast<TRec &>(R));
                const int32_t Len = std::min<int32_t>(S.Length, N);
                P[0] = static_cast<uint8_t>(Len);
                std::memcpy(P + 1, S.Bytes.data(), Len);
            },
            [AField](const uint8_t *P, TRec &R) {
                TNbx4ShortString<N> S;
                if (P[0] > N) return false;
                S.Length = P[0];
                std::memcpy(S.Bytes.data(), P + 1, S.Length);
                if (!S.IsValid()) return false;
                AField(R) = S;
                return true;
            });
    }

    // ---- Use --------------------------------------------------------------------------------

    // Throws when two fields overlap or a field lies outside the record (a fault of the table).
    void CheckTable() const
    {
        std::vector<bool> Used(FSize, false);
        for (const TField &F : FFields) {
            if (F.Offset < 0 || F.Offset + F.Width > FSize)
                throw ENbx4Error("record field outside the record at offset " + std::to_string(F.Offset));
            for (int32_t I = F.Offset; I < F.Offset + F.Width; ++I) {
                if (Used[I]) throw ENbx4Error("record fields overlap at offset " + std::to_string(I));
                Used[I] = true;
            }
        }
    }

    // The stored bytes of the record; the gaps between fields are zero.
    QByteArray Write(const TRec &ARec) const
    {
        QByteArray Bytes(FSize, '\0');
        uint8_t *Base = reinterpret_cast<uint8_t *>(Bytes.data());
        for (const TField &F : FFields) F.Write(ARec, Base + F.Offset);
        return Bytes;
    }

    // The record of stored bytes: ADefault with every field whose stored value is valid. Returns
    // the number of fields that kept their default because their bytes were not valid. Bytes of
    // the wrong size give the default record and -1.
    int32_t Read(const QByteArray &ABytes, const TRec &ADefault, TRec &ARec) const
    {
        ARec = ADefault;
        if (ABytes.size() != FSize) return -1;
        const uint8_t *Base = reinterpret_cast<const uint8_t *>(ABytes.constData());
        int32_t InvalidCount = 0;
        for (const TField &F : FFields)
            if (!F.Read(Base + F.Offset, ARec)) ++InvalidCount;
        return InvalidCount;
    }

private:
    struct TField
    {
        int32_t Offset;
        int32_t Width;
        std::function<void(const TRec &, uint8_t *)> Write;
        // False, leaving the record's field as it was, when the bytes are no valid value.
        std::function<bool(const uint8_t *, TRec &)> Read;
    };

    void Add(int32_t AOffset, int32_t AWidth, std::function<void(const TRec &, uint8_t *)> AWrite,
        std::function<bool(const uint8_t *, TRec &)> ARead)
    {
        FFields.push_back(TField {AOffset, AWidth, std::move(AWrite), std::move(ARead)});
    }

    int32_t FSize;
    std::vector<TField> FFields;
};
