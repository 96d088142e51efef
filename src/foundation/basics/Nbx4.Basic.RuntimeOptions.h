#pragma once
// Options of the running program that are never stored: how the page view shows pages, the
// highlight colours, the advance-width grid, the auxiliary marks drawn on the pages, the rhythm-
// pattern edit options, the lyric lock and the coloured display mode. The program keeps one record,
// Nbx4Globals().RuntimeOptions, set to its defaults at start-up.

#include "Nbx4.Basic.FileLocation.h"
#include "Nbx4.GDIPlus.Types.h"

#include <cstdint>

// Whether lyrics follow the notes when notes are inserted or deleted.
enum TNbx4LyricLockMode : uint8_t
{
    llmAuto,
    llmYes,
    llmNo
};

// The auxiliary marks drawn on the pages: 13 show flags and the colours of the marks.
struct TrecNbx4AuxInfoOptions
{
    bool ShowBarNumber = true;
    TGPPointF BarNumberPosCoef {-0.5f, -2.5f}; // in digit widths and heights
    // Bar numbers by the rules check of their measure: fine, doubtful, wrong.
    TGPColor Color_BarNumber_Fine = 0xC0808080;
    TGPColor Color_BarNumber_Maybe = 0xC00000FF;
    TGPColor Color_BarNumber_Error = 0xC0FF0000;
    bool ShowLineNumber = true;
    bool ShowPageNumber = true;
    TGPColor Color_RulesCheckMarker = 0x80FF0000;
    bool ShowRulesCheckLyricMarker = true;
    bool ShowGrid = false;
    bool ShowPageMarginMarker = true;
    bool ShowHidedSymbol = true;
    bool ShowSymbolAttachIndicator = true;
    bool ShowAWCoefLockedMarker = true;
    bool ShowReturnSymbol = true;
    bool ShowLyricVerseStart = true;
    TGPColor Color_LyricVerseStart = 0x60808080; // background of the first syllable of a verse
    bool ShowAttachmentsSymbol = true;
    TGPColor Color_AttachmentsSymbol = 0x20A52A2A; // background of .Attachments symbols
    bool ShowPageSymbol = true;
    TGPColor Color_PageSymbol = 0x30FFFF00; // background of page symbols

    // Offset and colours to their defaults, then SetVisibleToDefault.
    void SetToDefault() { *this = TrecNbx4AuxInfoOptions(); }
    void SetVisibleToDefault(); // every flag on but ShowGrid
    void SetVisibleToAll();
    void SetVisibleToNone();
    bool operator==(const TrecNbx4AuxInfoOptions &) const = default;
};

struct TrecNbx4RuntimeOptions
{
    int32_t PageColumnCount = 0; // page columns of the page view; 0: automatic
    TGPColor Color_Highlighted_BackGnd = 0x800000FF;
    TGPColor Color_Highlighted_ForeGnd = 0xFFF0F8FF;
    float PageGapX = 5.0f; // mm between pages in the page view
    float PageGapY = 5.0f;
    float AWGridCoef = 0.25f; // step of the advance-width grid, in digit widths
    TrecNbx4AuxInfoOptions AuxInfo;
    // Rhythm-pattern edits
    bool bShowAdjustAWFloatWindow = false;
    bool bDVGroupNoteRange = true;
    bool bDVGroupAllNotesMustBe4th = true;
    bool bDVGroupStartAtFullBeat = true;
    TNbx4LyricLockMode LyricLockMode = llmAuto;
    // The open document's format is newer than version 4 (set whenever a document is opened or
    // created).
    bool bNewFileVersion = true;
    // The folders the file dialogs last used (empty until SetToDefault).
    TrecNbx4FileLocationInfo FileLocationInfo;
    bool bHighlightedMode = false; // the multi-colour display mode

    // Every field to its default. The folders are looked up in the program's state folder, so this
    // is called once the program-wide object exists (at start-up), not while it is built.
    void SetToDefault();
    bool operator==(const TrecNbx4RuntimeOptions &) const = default;
};
