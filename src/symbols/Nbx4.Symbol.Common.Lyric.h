#pragma once
// One lyric syllable under one note: its text (Nbx4.ABC.LyricData.h), how it is set (whether it
// takes room, its font, scale and compression) and the note style and verse label it is shown with.

#include "Nbx4.ABC.LyricData.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.GDIPlus.Font.h"

#include <QString>

struct TrecNbx4SymbolLyric
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    TrecNbx4SymbolPureLyricData Data;
    TrecNbx4LyricExtraData ExtraData;
    QString VerseNumberText; // the label before a verse's first syllable; empty on the others

    // The compression comes from the document options.
    void SetToDefault();
    bool IsValid() const { return Data.IsValid(); }
    bool IsWithUnderline() { return Data.IsWithUnderline(); }
    int32_t GetLyricTextCharCount() const { return Data.GetLyricTextCharCount(); }
    bool IsEnglishLyric() const { return Data.IsEnglishLyric(); }
    bool IsOcupy() const { return ExtraData.bOcupy; }
    bool IsCompress() const { return ExtraData.CompressType != lctNormal; }
    // The factors of the compression: (0.8, 1) across, (1, 0.8) down, else (1, 1).
    TGPPointF GetScaleForCompress() const;
    IGPFont GetFont() const;
    IGPFontFamily GetFontFamily() const;
};

using PNbx4SymbolRecLyric = TrecNbx4SymbolLyric *;
