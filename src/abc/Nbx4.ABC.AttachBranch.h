#pragma once
// The record of a temporary voice: a short extra melody with its own lyrics, hung on a basic symbol
// of the voice by the attachments section ("Branch" items). It holds the melody and lyric texts in
// the voice's and the lyrics' own notation, the meter and beat position the melody starts at, its
// size, placement and colour settings, and the spacing copied from the main voice when it is
// aligned with it.
//
// Its value line in the attachments section has 13 values:
//
//     bAutoAlign, numerator, denominator, beat position in eighths, {melody}, {lyrics},
//     {transform}, [occupy], bForceUseSubStyle, sub-style, lyric font usage, $colour, bAutoColor
//
// The reader lives with the section's other value readers (Nbx4.ABC.SectionAttachments.cpp).
//
// From the record the temporary voice builds a one-line score of its own (TrecNbx4AttachBranchData).
// That data holds symbols, so it and the functions that build it live in the symbols library
// (src/symbols/Nbx4.Symbol.AttachBranch.Data.h): GetDataPtr and UpdateAutoAlignInfo are declared
// here and defined there. This library only owns the built data through a handle and frees it.

#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

struct TrecNbx4AttachBranchData; // the built one-line score (symbols library)
using PNbx4AttachBranchData = TrecNbx4AttachBranchData *;

// The spacing of the main voice copied onto the temporary voice's basic symbols: one advance-width
// coefficient (and, for a note, its right-line spacing) per symbol, for at most the first 300
// symbols; a longer temporary voice keeps its own spacing after them.
struct TrecNbx4AttachBranchAutoAlignInfo
{
    static constexpr int32_t MaxSymbolCount = 300;

    int32_t SymbolCount = 0;
    // Grows to SymbolCount only (never past 300), so that an unaligned record stays small.
    std::vector<TrecNbx4SymbolControlOptions_AWCoef> Symbols;

    void Clear();
    bool IsEmpty() const { return SymbolCount <= 0; }
    // The first (at most 300) coefficients of the list.
    void Assign(const std::vector<TrecNbx4SymbolControlOptions_AWCoef> &AItems);

    bool operator==(const TrecNbx4AttachBranchAutoAlignInfo &) const = default;
};

using PNbx4AttachBranchAutoAlignInfo = TrecNbx4AttachBranchAutoAlignInfo *;

// Owns the built data of one record. The data belongs to that record alone: a copy of the record
// starts without data (and builds its own when asked), a move hands the data over.
class TNbx4AttachBranchDataOwner
{
public:
    using TDeleter = void (*)(PNbx4AttachBranchData);

    TNbx4AttachBranchDataOwner() = default;
    TNbx4AttachBranchDataOwner(const TNbx4AttachBranchDataOwner &) { }
    TNbx4AttachBranchDataOwner &operator=(const TNbx4AttachBranchDataOwner &AOther);
    TNbx4AttachBranchDataOwner(TNbx4AttachBranchDataOwner &&AOther) noexcept;
    TNbx4AttachBranchDataOwner &operator=(TNbx4AttachBranchDataOwner &&AOther) noexcept;
    ~TNbx4AttachBranchDataOwner() { Reset(); }

    PNbx4AttachBranchData Get() const { return FData; }
    // Frees the data held (with the deleter it came with), then holds AData.
    void Reset(PNbx4AttachBranchData AData = nullptr, TDeleter ADeleter = nullptr);

private:
    PNbx4AttachBranchData FData = nullptr;
    TDeleter FDeleter = nullptr;
};

struct TrecNbx4SymbolAttachBranch
{
    // Each text keeps at most this many characters.
    static constexpr int32_t MaxTextLength = 1000;

    TNbx4AttachBranchDataOwner FDataPtr; // nil until built
    QString FABCText_Voice; // the melody, in the voice's notation
    TrecNbx4NoteStyleIndex NoteStyleIndex; // not written to the text
    TrecNbx4Meter InitMeter; // in force at the first symbol
    int32_t InitBeatPos_8thCount = 0; // beat position of the first symbol, in eighths
    QString ABCText_Lyrics; // the lyrics, in the lyrics' notation (escaped, verses on lines)
    TrecNbx4SymbolTransform2 Transform;
    TNbx4AttachmentsOcupyTypes Ocupy;
    bool bForceUseSubStyle = false;
    TNbx4NoteSubStyle SubStyleToForceUse = nssNormal;
    TNbx4FontUsage FontUsageForLyric = fuLyric;
    TGPColor Color = 0xFF000000u;
    bool bAutoColor = true;
    bool bAutoAlign = false;
    TrecNbx4AttachBranchAutoAlignInfo AutoAlignInfo; // not written to the text
    // Whether the last text stored was longer than 1000 characters and was cut (not written).
    bool bABCText_Voice_Cut = false;
    bool bABCText_Lyrics_Cut = false;

    TrecNbx4SymbolAttachBranch() { SetToDefault(); }

    // No built data (any held is freed), meter 4/4 at beat 0, the default style, empty texts, the
    // plain transform, taking room above and below, no forced sub-style, the lyric font slot, the
    // page's foreground colour used automatically, not aligned, no alignment data.
    void SetToDefault();
    // The defaults, the two texts, the sub-style forced, and the transform scaled by AScale.
    void Initialize(
        const QString &AABCText_Voice, const QString &AABCText_Lyrics, TNbx4NoteSubStyle ANoteSubStyle, float AScale);

    // Store a text cut to its first 1000 characters, and whether it was cut.
    void SetABCText_Voice(const QString &AValue);
    void SetABCText_Lyrics(const QString &AValue);
    const QString &GetABCText_Voice() const { return FABCText_Voice; }
    // The page's foreground colour when automatic, else its own.
    TGPColor GetColor() const;

    // The built one-line score: built (again) when bForceUpdateData or when none is built yet;
    // nullptr for an empty melody. Defined with the build in the symbols library.
    PNbx4AttachBranchData GetDataPtr(bool bForceUpdateData);
    PNbx4AttachBranchData GetDataPtrIfBuilt() const { return FDataPtr.Get(); }
    // Copies the alignment data in and builds the data again. Defined in the symbols library.
    void UpdateAutoAlignInfo(const TrecNbx4AttachBranchAutoAlignInfo *APAutoAlignInfo);
    // Frees the built data.
    void FreeDataPtr() { FDataPtr.Reset(); }
    void MyDispose() { FreeDataPtr(); }

    // The 13 values of the value line, separated by ", ".
    QString ToABCText() const;
};

// The sub-style keywords of the value line ("SubStyleNormal" ...), indexed by TNbx4NoteSubStyle.
const QStringList &ABC_AttachBranch_SubStyleKeywords();

// Whether a text can be written as a brace-wrapped value of the value line and read back unchanged:
// "{" + text + "}" must close at its last brace as the reader pairs braces (which knows nothing of
// quotes), and the text must hold no line break and nothing that starts a comment.
bool AttachBranch_CheckABCTextReadsBack(const QString &AText);

// The parse step of the one-line score: the melody split into runs of non-blank characters (a
// "{...}" group kept in one run), each run read symbol after symbol until it ends or a symbol does
// not read. The parse records, in text order.
std::vector<std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader>> AttachBranch_ParseVoiceABCText(const QString &AText);

// Whether a melody can be accepted: it reads back from the value line and at least one symbol reads.
bool AttachBranch_CheckVoiceABCText(const QString &AText);
