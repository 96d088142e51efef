#pragma once
// The lyric symbol: one syllable under a note. Its origin is the note's horizontal centre at the
// top of the lyric line. The centred part of the syllable stands centred on x = 0, its prefix and
// the verse number to its left on the same baseline, the postfix to its right. A compressed
// syllable is scaled about the origin, 80 % across or down.
//
// Extension lines (melisma underlines) lie under the characters that carry a count: level 0 just
// below the text, each further level one underline pitch of the note style lower. In the score the
// score buffer joins and draws them across syllables; the symbol's own path holds them only while
// LyricSymbol_bPathWithUnderlines is set (a syllable drawn on its own).

#include "Nbx4.Symbol.Common.Lyric.h"
#include "Nbx4.Symbol.Common.h"

#include <optional>
#include <vector>

// The symbol's path includes its extension lines (default False).
extern bool LyricSymbol_bPathWithUnderlines;

// The parts of one syllable laid out about the origin (millimetres; an absent part has an empty
// rectangle).
struct TrecNbx4LyricSymbolLayout
{
    QString LyricText; // from the centred part to the end
    QString PrefixText;
    QString VerseNumberText;
    TGPRectF Bounds; // all three parts
    bool bPrefixIsLeftBiaoDian = false; // the prefix is one opening mark, set in the syllable's font
    TGPRectF TextRect;
    TGPRectF PrefixRect;
    TGPRectF VerseNumberRect;
};

void LyricSymbol_CalcLayout(const TrecNbx4SymbolLyric &ARec, TrecNbx4LyricSymbolLayout &ALayout);
// The box of the code units ARange of the text laid out from APt in the font; the whole text's box
// for an invalid range.
TGPRectF LyricSymbol_MeasureCenteredText(
    const QString &AText, const IGPFont &AFont, const TRkRange &ARange, const TGPPointF &APt);

class TNbx4SymbolLyric : public TNbx4Symbol
{
public:
    // The extension lines under one character of the lyric text.
    struct TrecNbx4LyricUnderlineInfoItem
    {
        int32_t UnderlineCount = 0;
        TGPRectF CharRect;

        void SetToDefault() { *this = TrecNbx4LyricUnderlineInfoItem(); }
        void Initialize(int32_t AUnderlineCount, const TGPRectF &ACharRect)
        {
            UnderlineCount = AUnderlineCount;
            CharRect = ACharRect;
        }
        bool IsEmpty() const { return UnderlineCount < 1; }
        void DecCount()
        {
            if (UnderlineCount > 0) --UnderlineCount;
        }
    };

    // One extension line: the run of characters it spans, at a level (0 nearest the text).
    struct TrecNbx4LyricUnderlineConnectRangeInfoItem
    {
        int32_t Deepth = 0;
        TRkRange CharIndexRange;
        float X_Left = 0.0f;
        float X_Right = 0.0f;

        void SetToDefault() { *this = TrecNbx4LyricUnderlineConnectRangeInfoItem(); }
        void Initialize(int32_t ADeepth, const TRkRange &ACharIndexRange, float AX_Left, float AX_Right)
        {
            Deepth = ADeepth;
            CharIndexRange = ACharIndexRange;
            X_Left = AX_Left;
            X_Right = AX_Right;
        }
    };
    using TNbx4LyricUnderlineConnectRangeInfoArray = std::vector<TrecNbx4LyricUnderlineConnectRangeInfoItem>;

    // The extension lines of one syllable: one item per code unit of the lyric text.
    struct TrecNbx4LyricUnderlineBuffer
    {
        float Top_FirstUnderline = 0.0f;
        float UnderlineHeight = 0.0f;
        float UnderlineGap = 0.0f;
        std::vector<TrecNbx4LyricUnderlineInfoItem> Items;

        void SetToDefault() { *this = TrecNbx4LyricUnderlineBuffer(); }
        void Initialize() { SetToDefault(); }
        int32_t GetCount() const { return static_cast<int32_t>(Items.size()); }
        bool IsEmpty() const;
        void AddItem(const TrecNbx4LyricUnderlineInfoItem &AItem) { Items.push_back(AItem); }
        // Level by level, each run of characters that still carry a count becomes one line.
        TNbx4LyricUnderlineConnectRangeInfoArray ToUnderlineConnectRangeInfoArray() const;
        std::vector<TGPRectF> ToUnderlineRectArray() const;
    };

    explicit TNbx4SymbolLyric(const TrecNbx4SymbolLyric &ARec);

    TrecNbx4SymbolLyric SymbolRec;

private:
    // The bounds found while building the elements, taken once by the bounds query that follows.
    std::optional<TGPRectF> FBoundsFromElements;

public:
    TNbx4SymbolType SymbolType() const override { return sbstLyric; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    void AssignSymbolRec(const TrecNbx4SymbolLyric &ARec);
    bool GetIsOcupy() const { return SymbolRec.IsOcupy(); }
    bool IsOcupy() const { return GetIsOcupy(); }
    PNbx4SymbolPureLyricData GetPureDataPtr() { return &SymbolRec.Data; }
    bool IsEnglishLyric() const { return SymbolRec.IsEnglishLyric(); }

    // The path of the syllable about the origin (uncompressed) and its layout bounds; with
    // bOnlyCalc the bounds alone.
    static void CreatePath_Lyric(
        const TrecNbx4SymbolLyric &ARec, TGPRectF &ABounds, bool bOnlyCalc, TGPGraphicsPath &APath);

    // ---- Extension lines (uncompressed, about the origin)
    static TrecNbx4LyricUnderlineBuffer Underline_GetBuffer(const TrecNbx4SymbolLyric &ARec);
    // The top of the first line (the text's bottom), the gap between lines and their height; zeros
    // for an invalid syllable.
    static void Underline_GetCommonParams(
        const TrecNbx4SymbolLyric &ARec, float &ATop_FirstUnderline, float &AUnderlineGap, float &AUnderlineHeight);
    static std::vector<TGPRectF> Underline_GetRectArray(const TrecNbx4SymbolLyric &ARec);
    static TNbx4LyricUnderlineConnectRangeInfoArray Underline_GeConnectRangeInfoArray(const TrecNbx4SymbolLyric &ARec);
    static std::vector<TGPRectF> Underline_GetRectArray2(const TNbx4LyricUnderlineConnectRangeInfoArray &AItems,
        float AUnderlineGap, float AUnderlineHeight, float ATop_FirstUnderline);
    static bool Underline_FirstCharIsWithUnderline(const TrecNbx4SymbolLyric &ARec);
    static bool Underline_LastCharIsWithUnderline(const TrecNbx4SymbolLyric &ARec);

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void CreateElements() override;
    TGPRectF CompressedBounds(const TGPRectF &ABounds) const;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
};
