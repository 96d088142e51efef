#pragma once
// The one-line score of a temporary voice: its melody read into parse records, the basic symbols
// made from them (notes, barlines, accompaniment markers, meters and texts only), its arcs and
// tuplets, durations, measures, articulations, accompaniment passages and lyrics: a small copy of
// the score buffer with basic and attach buffers of its own, built from one record
// (TrecNbx4SymbolAttachBranch, Nbx4.ABC.AttachBranch.h). Where a rule of the score buffer applies,
// it is the same code over a view of these symbols (Nbx4.Symbol.BasicView.h).
//
// The data belongs to its record: the record frees it, a copied record builds its own. Every
// symbol in it is owned by it. Positions are the one-line layout's, its first symbol at (0, 0):
// until that layout runs (LocateAllSymbols), every symbol stands at (0, 0) with its own advance
// width, so that the layout can place it and the score buffer can align it with the main voice.
//
// In-place edits count edit positions, not symbols: each basic symbol is one position, and each
// right line (dash) of a note one more position after it.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.ABC.AttachBranch.h"
#include "Nbx4.ABC.SectionLyrics.h"
#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.Symbol.Common.AttachBuffer.h"
#include "Nbx4.Symbol.Common.Elements.h"
#include "Nbx4.Symbol.Common.InfoItems.h"
#include "Nbx4.Symbol.Common.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TNbx4BasicSymbolView;

struct TrecNbx4AttachBranchData
{
    bool bAutoAlign = false;
    TrecNbx4AttachBranchAutoAlignInfo AutoAlignInfo;
    bool bForceUseSubStyle = false;
    TNbx4NoteSubStyle SubStyleToForceUse = nssNormal;
    TrecNbx4Meter InitMeter;
    int32_t InitBeatPos_8thCount = 0;
    QString ABCText_Voice; // the melody parsed (at most 1000 characters)
    // The melody stored was longer and was cut: positions in ABCText_Voice are not positions in the
    // document's text, so no in-place edit is offered.
    bool bABCText_Voice_Cut = false;
    QString ABCText_Lyrics; // the lyrics as stored (at most 1000 characters)
    std::vector<std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader>> ABCBuf_Voice; // one per symbol read
    std::vector<TrecNbx4ABCParseInfo_Lyrics_Verse> ABCBuf_Lyrics; // one verse per line
    std::vector<TRkRange> ArcRangeArray;
    std::vector<TrecNbx4ArcInfoItem> ArcInfoArray;
    std::vector<TrecNbx4MeasureInfoItem> MeasureInfoArray;
    std::vector<TRkRange> AccompMarkerRangeArray;
    TrecNbx4LineInfoItem LineInfo;
    std::vector<std::unique_ptr<TNbx4Symbol>> Buf_Basic;
    TNbx4AttachBuffer Buf_Attach; // arcs, articulations and lyrics

    // What the data was built from besides the fields above: the texts as given, and the document's
    // chord sub-style and digit size in force. A record whose inputs still match gets the same data
    // again, so it is not built again (IsBuiltFrom).
    QString BuiltFrom_Voice;
    QString BuiltFrom_Lyrics;
    bool BuiltFrom_bVoiceCut = false;
    TNbx4NoteSubStyle BuiltFrom_ChordSubStyle = nssNormal;
    TGPSizeF BuiltFrom_DigitSize;

    // The records holding this data. Inside a build, records of the same inputs as an earlier build
    // take the data that build made (Nbx4.Symbol.Reuse.h), and the data is freed with its last
    // holder; nothing changes a data once built, so every holder sees what its own build would give.
    int32_t FHolderCount = 1;
    // The line's paths before the record's transform (GetPathes), kept once made inside a build of
    // this reuse epoch: they follow from the data alone, and the data does not change.
    mutable TNbx4SymbolPathItems FKeptPathes;
    mutable TGPRectF FKeptPathesBounds;
    mutable uint64_t FKeptPathesEpoch = 0;

    TrecNbx4AttachBranchData() = default;
    TrecNbx4AttachBranchData(const TrecNbx4AttachBranchData &) = delete;
    TrecNbx4AttachBranchData &operator=(const TrecNbx4AttachBranchData &) = delete;

    // Frees every parse record and symbol, empties every array and resets the line.
    void ClearAll();
    // Whether a build of the record now would give this data: the same texts, settings and align
    // info, under the same chord sub-style and digit size.
    bool IsBuiltFrom(const TrecNbx4SymbolAttachBranch &ARecord) const;

    // ---- Build steps, in the order of AttachBranchData_Build
    // The melody cut to 1000 characters and read into ABCBuf_Voice.
    void ParseVoice(const QString &AABCText_Voice);
    // One symbol per parse record, in text order; the first record of another kind (a Return) ends
    // the melody there.
    void CreateBasicSymbols();
    void GetArcInfoArray();
    void GetCalcInfo_Arc();
    void Basic_GetDV();
    // Measures from the given meter (4/4 when not valid) and beat position in eighths.
    void GetMeasureInfoArray(const TrecNbx4Meter &AMeter, int32_t AInitBeatPos_8thCount);
    void CreateArticulationsFromNoteABCAttachmentsInfo();
    void GetAccompMarkerRangeArray();
    // The lyric text trimmed, cut, unescaped and split into verses, one per line.
    void ParseLyrics(const QString &AABCText_Lyrics);
    void Lyrics_CreateAll();
    // The one-line layout (Nbx4.Symbol.AttachBranch.Data.Layout.cpp): advance widths, the room the
    // lyrics claim, positions from (0, 0) on, the line's vertical extent, the lyric row under it, the
    // line's bounds and the attached symbols at their anchors.
    void LocateAllSymbols();
    void GetAllSymbolBoundsInfo();
    void AutoSetAWCoef();
    // The aligned coefficients (and right-line spacings) for the symbols the align info covers.
    void AutoSetAWCoefFromAutoAlignInfo();
    bool Lyric_CheckAllOcupy();
    void LineInfoArray_GetIndexRange();
    void UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF &AFirstSymbolRefPt);
    void LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    void LineInfoArray_Get_VertOffset_FirstLyricLine();
    void AdjustLyricsVertPos();
    void LineInfoArray_GetBounds_SingleLine();
    void UpdateAllAttachSymbolsPos();
    // Every arc drawn whole on the line (Nbx4.Symbol.AttachBranch.Data.Arcs.cpp): its attach item
    // on its start symbol, its index kept as the arc's AttachIndex_Full.
    void CreateArcs();
    // The item and arc symbol of one arc; no symbol when its ends are not there.
    void _CreateAttachItemFromArcInfoItem(TrecNbx4ArcInfoItem &AItem, TrecNbx4AttachBufferItem &AFull) const;
    // Length, shape and the two ends' offsets from their symbols' origins, above the end symbols,
    // what lies between them and the arcs already made inside it.
    bool _CalcArcBasicInfo(const TrecNbx4ArcInfoItem &AItem, float &AFullLength, TGPPointF &AStartOffset,
        TGPPointF &AEndOffset, TNbx4SymbolArcShape &AShape) const;
    // With automatic beaming, which notes' underlines join (stored in the notes) and the rectangles
    // that draw them joined; the lyric extension lines joined over the whole voice.
    void _UnderlineConnect_Update();
    std::vector<TGPRectF> _UnderlineConnect_GetRectArray() const;
    std::vector<TGPRectF> _UnderlineConnect_GetRectArray_Lyrics() const;
    // The line's layout bounds and, unless bOnlyCalc, the path items of the basic symbols, the joined
    // underlines (one fill item, with automatic beaming), the attached symbols that show, each moved
    // to its position, and the lyric extension lines (one fill item).
    void GetPathes(TNbx4SymbolPathItems &AItems, TGPRectF &ABounds, bool bOnlyCalc) const;
    void Process_HideSymbol();

    // ---- Basic buffer (every query tolerates a bad index)
    int32_t Basic_AddItem(std::unique_ptr<TNbx4Symbol> ASymbol);
    int32_t Basic_GetCount() const { return int32_t(Buf_Basic.size()); }
    int32_t Basic_GetLast() const { return Basic_GetCount() - 1; }
    bool Basic_IsEmpty() const { return Buf_Basic.empty(); }
    bool IsEmpty_Basic() const { return Basic_IsEmpty(); }
    bool Basic_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Basic_GetCount(); }
    bool Basic_CheckIndex(const TRkRange &ARange) const;
    TNbx4Symbol *Basic_GetSymbol(int32_t AIndex) const;
    TNbx4SymbolType Basic_GetSymbolType(int32_t AIndex) const;
    bool Basic_IsNote(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstNote; }
    bool Basic_IsBarline(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstBarline; }
    // Past the last symbol of a non-empty voice.
    bool Basic_IsDocEnd(int32_t AIndex) const { return !Basic_IsEmpty() && AIndex > Basic_GetLast(); }
    TGPPointF Basic_GetSymbolPos(int32_t AIndex) const;
    int32_t Basic_GetNoteCount() const;
    int32_t Basic_GetFirstNote() const { return Basic_FindNextNote(0); }
    int32_t Basic_FindNextNote(int32_t AFrom) const;
    // From this symbol's x to the next one's, in this symbol's digit widths; 0 for the last.
    float Basic_GetAWCoef_2(int32_t AIndex) const;
    void Basic_UpdateSymbols(bool bForce);
    // The view the shared rules work on.
    TNbx4BasicSymbolView BasicView() const;

    // ---- Edit positions
    int32_t Basic_GetSymbolCount_WithRightline() const;
    // The last position of a symbol; -1 for a bad index.
    int32_t Basic_GetIndexWithRightline_FromNormalIndex(int32_t AIndex) const;
    // The symbol under a position and which of its positions it is (0: the symbol, k: its k-th right
    // line); (-1, 0) for a negative position, the last symbol for one past the end.
    void Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
        int32_t AIndexWithRightline, int32_t &ASymbolIndex, int32_t &ARightlineIndex) const;
    int32_t GetBasicIndexFromEditPos(int32_t AEditPos) const;
    TNbx4Symbol *GetSymbolFromEditPos(int32_t AEditPos) const;
    int32_t GetEditPos_First_OfSameSymbol(int32_t AEditPos) const;
    int32_t GetEditPos_End_OfSameSymbol(int32_t AEditPos) const;
    bool EditPosIsHome(int32_t AEditPos) const { return AEditPos < 0; }
    bool EditPosIsEnd(int32_t AEditPos) const { return AEditPos >= Basic_GetSymbolCount_WithRightline() - 1; }
    // The basic index a new symbol goes before: 0 at home, 9999 at the end, else the index under the
    // position + 1.
    int32_t EditPosToInsertPos(int32_t AEditPos) const;

    // ---- Attach buffer
    // Takes the symbol of an item hung on a basic symbol: it learns its anchor and offset and its
    // anchor records it in the group of its kind. -1 (nothing taken) without a symbol or anchor.
    int32_t Attach_AddItem(TrecNbx4AttachBufferItem &AItem);
    bool Attach_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Attach_GetCount(); }
    int32_t Attach_GetCount() const { return int32_t(Buf_Attach.size()); }
    TNbx4Symbol *Attach_GetSymbol(int32_t AIndex) const;
    int32_t Attach_GetBasicIndex(int32_t AIndex) const;
    TNbx4Symbol *Attach_GetBasicSymbol(int32_t AIndex) const { return Basic_GetSymbol(Attach_GetBasicIndex(AIndex)); }
    bool Attach_IsLyric(int32_t AIndex) const;

    // ---- Arcs
    int32_t ArcInfoArray_BasicIndexOf(int32_t ABasicIndex1, int32_t ABasicIndex2) const;
    bool ArcInfoArray_CanAddArc(int32_t ABasicIndex1, int32_t ABasicIndex2) const;
    std::vector<int32_t> ArcInfoArray_GetArcArray_StartsFrom(int32_t ABasicIndex) const;
    std::vector<int32_t> ArcInfoArray_WithinBasicIndexRange(const TRkRange &ABasicIndexRange) const;
    bool PitchesIsEqual(int32_t ABasicIndex1, int32_t ABasicIndex2) const;

    // ---- Measures and beats
    int32_t GetMeasureCount() const { return int32_t(MeasureInfoArray.size()); }
    int32_t GetMeasureIndexFromBasicIndex(int32_t ABasicIndex) const;
    float GetBeatPos_Before(int32_t ABasicIndex) const;
    static bool _IsAtFullBeatPos(const TrecNbx4Meter &AMeter, float ADVSumWithinMeasure);
    static float _GetAWCoefFromDV(float ADV);

    // ---- Lyrics
    // Hangs one syllable on a note, in its verse's row below the line; -1 when refused.
    int32_t Lyrics_Add(int32_t ABasicIndex, float ALyricsVerseVertLocation, const TrecNbx4SymbolLyric &ALyric);
    void Lyrics_CreateLyricsWithinOnePrefixFromParseInfo(int32_t AVerseIndex);
    // The first run of lyric items in the attach buffer; invalid when there is none.
    TRkRange Lyric_GetAttachIndexRange() const;
    int32_t Lyric_GetVerseBufferIndexFromAttachIndex(int32_t AAttachIndex) const;
    // The nearest basic symbol with lyrics from AFrom on, in that direction; -1 when none.
    int32_t Lyric_FindBasicIndexWithLyric(int32_t AFrom, bool bBackward) const;
    int32_t GetBasicIndexFromHorzLocation(const TrecNbx4HorzLocation &ALocation, int32_t AFrom) const;

    // ---- Edits of the melody text (Nbx4.Symbol.AttachBranch.Data.Edit*.cpp)
    // Each answers whether the edit can be made and gives the replacements of ABCText_Voice that
    // make it (an empty list and an invalid item when not); nothing in the data changes. A voice
    // whose melody was cut on reading refuses every edit.
    bool _CanEditText() const { return !bABCText_Voice_Cut; }
    bool _AllIsNote(const TRkRange &ABasicIndexRange) const;

    // Spacing and control options (Nbx4.Symbol.AttachBranch.Data.EditSpacing.cpp). Every one ends in
    // rewriting the symbol's control-options group from a changed copy of its options.
    bool CanChangeControlOptions(
        int32_t ABasicIndex, const TrecNbx4SymbolControlOptions &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeHideLevel(int32_t ABasicIndex, TNbx4SymbolHideLevel AHideLevel, TrecNbx4ABCTextReplaceItem &AItem) const;
    // The first barline decides: shown, every barline is hidden; hidden, every barline shows.
    bool CanToggleAllBarlineHideLevel(TNbx4ABCTextReplaceItems &AItems) const;
    // The action's coefficient (at least 0.01 but for an unlock); grid steps are taken at the next
    // symbol's x. nicaAWCoef_None answers False.
    bool CanChangeAWCoef(int32_t ABasicIndex, TNbx4InlineChangeAction_AWCoef AAction, float NewValue,
        TrecNbx4ABCTextReplaceItem &AItem) const;
    // The coefficient set as given, the right-line spacing untouched.
    bool CanChangeAWCoef(int32_t ABasicIndex, float NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAWCoefAndRightlineSpacingCoef(int32_t ABasicIndex, float NewValue_AWCoef,
        const TRightLineSpacingCoefArray &NewValue_RightlineSpacingCoef, TrecNbx4ABCTextReplaceItem &AItem) const;
    // A dash's spacing (the cursor on dash ARightlineIndex) or, past the last dash, the note's
    // coefficient, stepped by AAction; NewSpacing is not read.
    bool CanAdjustRightlineSpacingCoef(TNbx4InlineChangeAction_AWCoef AAction, int32_t ABasicIndex,
        int32_t ARightlineIndex, float NewSpacing, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanUnlockAWCoef(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanUnlockAWCoef_Range(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanUnlockAWCoef_All(TNbx4ABCTextReplaceItems &AItems) const;
    bool CanZoomAWCoef_All(float ZoomFactor, TNbx4ABCTextReplaceItems &AItems) const;
    // The whole voice made wider (or narrower) by Delta_mm, every coefficient scaled alike (at least 0.3).
    bool CanAdjustAWCoef_All(float Delta_mm, TNbx4ABCTextReplaceItems &AItems) const;
    // The voice's width from its first to its last symbol, in digit widths.
    float _GetAWCoefSum_All() const;
    float _GetDelta_ForInlineChangeAction_AWCoef(int32_t ABasicIndex, TNbx4InlineChangeAction_AWCoef AAction) const;

    // Notes
    // The note's pitch becomes ANewDigit in octave 0 (its accidental kept, a chord made one pitch).
    bool CanChangeNote_Digit(int32_t ABasicIndex, TNbx4Digit ANewDigit, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNoteToDrum(int32_t ANote, char16_t ADrumChar, TrecNbx4ABCTextReplaceItem &AItem, bool bUseCoreFont) const;
    // Note k of the range takes character k of the pattern ("/" past its end): "X", "x" or U+0000 a
    // plain drum digit, " " or "/" unchanged, "0" a rest, any other a drum note of that character.
    bool CanConvertNoteToDrum_Range(
        const TRkRange &ABasicIndexRange, const QString &ADrumString, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanChangeNote_SetDuration(int32_t ANote, TNbx4Duration ANewDuration, TrecNbx4ABCTextReplaceItem &AItem) const;
    // Every note of the range gets ACount underlines (0 or more than 4: a quarter), dots and dashes dropped.
    bool CanSetUnderline_Range(const TRkRange &ABasicIndexRange, int32_t ACount, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanChangeNote_ToggleRightDot(int32_t ANote, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_ToggleRightline(int32_t ANote, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_ToggleUnderline(int32_t ANote, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_Pitch(int32_t ANote, const TrecNbx4Pitch &NewPitch, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_Pitches(int32_t ANote, const TNbx4PitchArray &NewPitches, TrecNbx4ABCTextReplaceItem &AItem) const;
    // Every pitch of the note (a drum note never) moved; False when one cannot move.
    bool CanTranspose(int32_t ANote, int32_t Offset, bool bSemitone, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanTranspose_Range(
        const TRkRange &ABasicIndexRange, int32_t Offset, bool bSemitone, TNbx4ABCTextReplaceItems &AItems) const;
    // none, sharp, flat, natural, none; not for a chord or a drum note.
    bool CanChangeNote_ToggleAccidental_FromEditPos(int32_t EditPos, TrecNbx4ABCTextReplaceItem &AItem) const;
    // Every pitch, grace pitches included, one octave down or up.
    bool CanChangeNote_Octave_FromEditPos(int32_t EditPos, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    // The first equal pitch removed (never the only one), or APitch added (at most 8).
    bool CanChangeNote_AddOrRemoveChordPitch_FromEditPos(
        int32_t EditPos, const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const;
    // The last grace pitch removed when it equals APitch, else APitch added (at most 8).
    bool CanChangeNote_AddOrRemoveGracePitch_FromEditPos(
        int32_t EditPos, const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const;
    // "{(n}" before the first note's arc starts and ")" after the last note's arc ends, over 2 to 20
    // notes; n is ATupletNumber (the range's length when negative) held in 2..20.
    bool CanAddTupletArc_Range(
        const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems, int32_t ATupletNumber) const;

    // Arcs (Nbx4.Symbol.AttachBranch.Data.EditSymbols.cpp): the places of a new arc's "(" (outside the
    // shorter arcs opening on the same note) and ")" (before the end note's closing marks).
    bool CanAddArc(int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd, int32_t &ABCTextInsertPos_ArcStart,
        int32_t &ABCTextInsertPos_ArcEnd) const;
    bool CanAddArc_Range(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems, bool bWithTuplet) const;
    // An arc from a note where none starts to the nearest later symbol it can reach.
    bool CanAddArc_From(int32_t AFrom, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanAddArc_FromEditPos(int32_t EditPos, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanDeleteArc(int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd, TRkRange &ABCTextRange_ArcStart,
        TRkRange &ABCTextRange_ArcEnd) const;
    bool CanToggleArc_Range(const TRkRange &ABasicIndexRange, bool bWithTuplet, TNbx4ABCTextReplaceItems &AItems) const;
    // The one arc starting at a note ends at the nearest later symbol it can reach past its end.
    bool CanExtendArc_From(int32_t AFrom, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanExtendArc_FromEditPos(int32_t EditPos, TNbx4ABCTextReplaceItems &AItems) const;

    // Adding, changing and deleting basic symbols (Nbx4.Symbol.AttachBranch.Data.EditSymbols.cpp).
    bool _CanEditSymbol(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, const QString &SymbolText,
        TrecNbx4ABCTextReplaceItem &AItem) const;
    // ASymbolText inserted right after the last symbol's text (invalid when there is none).
    void SectionVoice_AppendSymbol(const QString &ASymbolText, TrecNbx4ABCTextReplaceItem &ATextReplaceItem) const;
    bool CanInsertSymbol_PureNote(
        int32_t InsertPos, const TrecNbx4MusicPureNote *APPureNote, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInsertSymbol_Barline(int32_t InsertPos, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInsertSymbol_AccompMarker(int32_t InsertPos, bool bRight, TrecNbx4ABCTextReplaceItem &AItem) const;
    // A barline just before InsertPos changes its style; else a barline is inserted.
    bool CanInsertOrToggleBarline(int32_t InsertPos, TrecNbx4ABCTextReplaceItem &AItem, bool &bToggled) const;
    // The next style, written as a plain barline (its control options and volta dropped).
    bool CanToggleBarlineStyle(int32_t ABarline, TrecNbx4ABCTextReplaceItem &AItem) const;
    // The symbol's text and the other ends of its arcs; never the last symbol left.
    bool CanDeleteBasicSymbol(int32_t ABasicIndex, TNbx4ABCTextReplaceItems &AItems) const;
    // Backspace deletes the symbol under the cursor (the last one at the end, none at home), Delete
    // the one after it (symbol 0 at home, none at the end); NewEditPos is where the cursor goes.
    bool CanDeleteBasicSymbol_FromEditPos(
        int32_t EditPos, bool bForBackspace, int32_t &NewEditPos, TNbx4ABCTextReplaceItems &AItems) const;

    // ---- Text ranges in ABCText_Voice (what the in-place edits rewrite)
    const TrecNbx4ABCParseInfo_SymbolHeader *GetParseInfoFromBasicSymbol(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeFromBasicSymbol(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeFromBasicSymbolAndTokenType(const TNbx4Symbol *ASymbol, TNbx4ABCTokenType AType) const;
    // Past the end an empty range at the text's end; with bAll the symbol's whole text, else its own
    // tokens only (a note without its arc marks).
    TRkRange GetABCTextRangeFromBasicIndex(int32_t ABasicIndex, bool bAll) const;
    // Each names a piece of a note; an absent piece gives the empty range where it would be written.
    TRkRange GetABCTextRangeForNote_ArcStartings(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForNote_ArcEndings(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForNote_ControlOptions(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForNote_Duration(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForNote_Grace(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForNote_Pitches(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForNote_PitchesAndDuration(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForBarline_ControlOptions(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForAllSymbol_ControlOptions(const TNbx4Symbol *ASymbol) const;
    // The mark of an arc attach item at its start (by its depth) and at its end.
    bool GetABCTextRangeForArc(int32_t AAttachIndex, TRkRange &AStartRange, TRkRange &AEndRange) const;
    bool GetABCTextRangeForArc_FromArcIndex(int32_t AArcIndex, TRkRange &AStartRange, TRkRange &AEndRange) const;
    // The symbol's whole text and, for every arc starting or ending at it, the other end's mark;
    // sorted from the last to the first.
    std::vector<TRkRange> GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(int32_t ABasicIndex) const;
    // -1 for an empty voice; past the end after the last symbol's text; else the symbol's start.
    int32_t GetABCTextInsertPosFromBufferInsertPos(int32_t ABufferInsertPos) const;
};

using PNbx4AttachBranchData = TrecNbx4AttachBranchData *;

// Builds the one-line score of the record's texts and settings and hands it to the record (which
// frees any older one first). False (no data) for an empty melody; False with the data kept when
// no symbol could be made.
bool AttachBranchData_Build(bool bAutoAlign, const TrecNbx4AttachBranchAutoAlignInfo &AAutoAlignInfo,
    bool bForceUseSubStyle, TrecNbx4SymbolAttachBranch &ARecord, const QString &AABCText_Lyrics,
    const QString &AABCText_Voice, int32_t AInitBeatPos_8thCount, const TrecNbx4Meter &AInitMeter,
    TNbx4NoteSubStyle ASubStyleToForceUse);
