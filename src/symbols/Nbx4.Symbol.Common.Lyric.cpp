/*
 * Resets a lyric record and works out its scale and fonts, which depend on ExtraData alone, not on
 * the text.
 */
#include "Nbx4.Symbol.Common.Lyric.h"

#include "Nbx4.Basic.FontOfUsage.h"

void TrecNbx4SymbolLyric::SetToDefault()
{
    NoteStyleIndex.SetToDefault();
    Data.SetToDefault();
    ExtraData.SetToDefault();
    VerseNumberText.clear();
}

TGPPointF TrecNbx4SymbolLyric::GetScaleForCompress() const
{
    switch (ExtraData.CompressType) {
    case lctCompressX:
        return TGPPointF {0.8f, 1.0f};
    case lctCompressY:
        return TGPPointF {1.0f, 0.8f};
    // lctNormal lands here too, so a caller can multiply by the result without asking IsCompress
    // first.
    default:
        return TGPPointF {1.0f, 1.0f};
    }
}

IGPFont TrecNbx4SymbolLyric::GetFont() const
{
    return GetFontOfUsage(ExtraData.FontUsage);
}

IGPFontFamily TrecNbx4SymbolLyric::GetFontFamily() const
{
    return GetFontFamilyOfUsage(ExtraData.FontUsage);
}
