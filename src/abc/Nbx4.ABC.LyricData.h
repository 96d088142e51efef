#pragma once
// The text of one lyric syllable: all its characters (an optional prefix, the part centred under
// the note, an optional postfix) and the number of melisma extension lines under each character.
// The .Words reader fills it, the lyric symbol draws it, and its writer gives the syllable's text
// in the lyrics section.
//
// Characters are UTF-16 code units throughout: ranges, counts and the count array index units, so
// a character outside the BMP (a surrogate pair) takes two entries, which always hold the same
// count.

#include "MyUtils.Range.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TrecNbx4SymbolPureLyricData
{
    QString Text;
    TRkRange TextCenteredRange = TRkRange::Create(0, 1);
    // One count per code unit of Text; empty means every count is 0.
    std::vector<int32_t> TextUnderlineCountArray;

    void SetToDefault() { *this = TrecNbx4SymbolPureLyricData(); }
    // A non-empty text with the centred range inside it. Inline: every query of the record and
    // every lyric symbol asks it first.
    bool IsValid() const
    {
        return !Text.isEmpty() && TextCenteredRange.StartIndex >= 0 && TextCenteredRange.Length > 0
            && TextCenteredRange.StartIndex + TextCenteredRange.Length <= static_cast<int32_t>(Text.size());
    }

    // ---- Counts and texts (0, False or empty on invalid data)
    int32_t GetCenteredTextCharCount() const;
    int32_t GetPrefixTextCharCount() const;
    int32_t GetLyricTextCharCount() const;
    int32_t GetPostfixTextCharCount() const;
    bool IsWithPrefixText() const { return GetPrefixTextCharCount() > 0; }
    bool IsWithPostfixText() const { return GetPostfixTextCharCount() > 0; }
    QString GetPrefixText() const;
    QString GetLyricText() const;

    // ---- Extension-line counts
    // Gives valid data with an empty count array one 0 per code unit.
    void CheckUnderlineArray();
    // The count of the code unit at AIndex of Text; 0 outside the array.
    int32_t GetUnderlineCount(int32_t AIndex) const;
    // Sets the count on every unit from the centred start to the end.
    void SetUnderlineCount(int32_t AUnderlineCount);
    // The largest count from the centred start to the end.
    int32_t GetUnderlineMaxCount();
    bool IsWithUnderline();

    // ---- Prefix and punctuation
    // Replaces the characters before the centred range, keeping the count array in step.
    void SetPrefixText(const QString &ANewValue_PrefixText);
    bool PrefixIsLeftBiaoDian() const;
    bool PostfixIsRightBiaoDian() const;
    bool EndsWithRightBiaoDianOrMinus() const;
    // A western word: no prefix, a word character first, then word characters, blanks and "-",
    // with at most one closing mark at the end.
    bool IsEnglishLyric() const;
    // An English syllable ending in a closing mark or "-" keeps that last character out of its
    // centred part.
    void CheckForEnglishLyric();
    // This syllable's text followed by the next one's, with this one's centred range. A negative
    // count keeps each record's own counts; any other count is set on every unit.
    TrecNbx4SymbolPureLyricData Merge(const TrecNbx4SymbolPureLyricData *APNextData, int32_t ANewUnderlineCount) const;
    // Adds (types 1-6: "，" "。" "！" "," "." "!"), replaces or removes (type 0) the mark that ends
    // the syllable; see the source. With bOnlyCalc only the answer is given.
    bool AddBiaoDian(int32_t ABiaoDianType, bool bOnlyCalc);

    // ---- The text in the lyrics section
    bool CanNoDaKuoHao_ForToABCText();
    bool CanNoZhongKuoHao_ForToABCText() const;
    QString ToABCText();

    bool operator==(const TrecNbx4SymbolPureLyricData &) const = default;
};

using PNbx4SymbolPureLyricData = TrecNbx4SymbolPureLyricData *;

// The code units from AIndex that form one character: 2 for a surrogate pair, else 1 (0 outside
// the text).
int32_t LyricText_CharLength(const QString &AText, int32_t AIndex);
