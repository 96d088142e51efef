#pragma once
// The score buffer: the laid-out model of one score, built in one go from the document structure
// of its text and never changed afterwards except for its editor state (selection, highlight, in-place
// editing, the playing note). Edits are computed as text replacements; the text is then compiled
// again and a new buffer replaces this one.
//
// A basic index is a position in BasicBuffer (the melody of the .Voice section), an attach index a
// position in AttachBuffer, a page-symbol index a position in PageBuffer. All of them are valid only
// until the next build. Queries never fail on a bad index: they answer -1, nullptr, false, 0, sbstNone
// or an invalid range.
//
// The program-wide records a build refills (document options, note styles, the rhythm-pattern
// catalogue) live in the program-wide object (Nbx4Globals()); a buffer owns none of them, so two
// buffers may live at once and freeing one never frees what the other uses.
//
// The method families live in sources named after them: Nbx4.SimpleBuffer.cpp (lifetime and the build
// pipeline), .Basic.cpp (the basic-symbol buffer), .Navigation.cpp (searches, highlight, caret, horizontal
// locations, hit test), .Midi.cpp (playback pitches), and one source per later family.

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.VoiceBarline.h"
#include "Nbx4.ABC.VoiceAccompMarker.h"
#include "Nbx4.ABC.VoiceMeter.h"
#include "Nbx4.ABC.VoiceText.h"
#include "Nbx4.Basic.Services.h"
#include "Nbx4.InlineChangeAction.h"
#include "Nbx4.SimpleBuffer.AlignLines.h"
#include "Nbx4.SimpleBuffer.Records.h"
#include "Nbx4.SimpleBuffer.RulesCheck.h"
#include "Nbx4.SimpleBuffer.System.h"
#include "Nbx4.Symbol.Common.AttachBuffer.h"
#include "Nbx4.Symbol.Common.InfoItems.h"
#include "Nbx4.Symbol.Common.OtherRecords.h"
#include "Nbx4.Symbol.Common.Lyric.h"
#include "Nbx4.Symbol.Common.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TNbx4SimpleBuffer;

using TNbx4SymbolBuffer = std::vector<std::unique_ptr<TNbx4Symbol>>;
using TNbx4RangeArray = std::vector<TRkRange>;
using TNbx4PitchArrays = std::vector<TNbx4PitchArray>;
struct TrecNbx4SymbolMeter;
struct TrecNbx4SymbolAccompMarker;
struct TrecNbx4SymbolText;
class TNbx4SymbolAttachBranch; // a temporary voice (Nbx4.Symbol.AttachBranch.h)
using TNbx4DurationArray = std::vector<TNbx4Duration>;

// What building a score buffer from a text gives: always a buffer. When the text could not be built,
// the buffer is an empty score that stands in for display only (TNbx4SimpleBuffer::IsStandIn), and the
// fault is reported here.
struct TrecNbx4SimpleBufferBuildResult
{
    std::unique_ptr<TNbx4SimpleBuffer> Buffer;
    bool bFailed = false;
    QString ErrorText;
};

// Playing the score (Nbx4.SimpleBuffer.Melody.cpp): the event buffer of the playback library and
// the repeat record of Nbx4.Melody.PlayInfo.h.
class TMidiBuffer;
struct TMidiBufferInitStatus;
struct TrecNbx4RepeatInfo;
// A rhythm pattern of the catalogue (Nbx4.DVGroup.h).
struct TrecNbx4DVGroupItem;
struct TrecNbx4Melody_PlayInfo;

// ---- Layout: what the spacing commands do to a symbol's advance-width coefficient ----------------
struct TrecNbx4HorzSpacingInfoForGetAW;

// TNbx4InlineChangeAction_AWCoef lives with the control options (Nbx4.ABC.SymbolCommon.h) and
// GetDeltaCoef_ForInlineChangeAction with the document options' coefficient helpers.

// ---- Lines: what the auxiliary display marks on a line --------------------------------------------
struct TrecNbx4LineAuxInfo
{
    bool bIsEmpty = false;
    bool bDVError = false;
    bool bWithReturn = false;
    bool bWithIndent = false;
    bool bNoBarline = false; // ends with neither a barline nor a text
    bool bWithAWLockedSymbol = false;
    bool bAllSymbolsAWLocked = false;
    bool bIsMultiParts = false;
    bool bJustify = false;
    bool bLastBarlineNoJustify = false;
};

// The findings only the full rules check gives are one record of the buffer (its base), read by
// their names as members.
class TNbx4SimpleBuffer : public TrecNbx4RulesCheckFullFindings
{
public:
    // ==== Lifetime =====================================================================================

    // Builds the whole buffer from the structure buffer, which it shares, so that the structure stays
    // alive as long as this buffer reads it. AEvent (may be empty) is the owner's hook for adjusting
    // the document options during the options stage. Exceptions of the build pass through.
    TNbx4SimpleBuffer(std::shared_ptr<TNbx4ABCBuffer> AABCBuffer, TNbx4RequestHMIDocOptionsEvent AEvent);
    ~TNbx4SimpleBuffer();
    TNbx4SimpleBuffer(const TNbx4SimpleBuffer &) = delete;
    TNbx4SimpleBuffer &operator=(const TNbx4SimpleBuffer &) = delete;

    // Builds the structure buffer and then the score buffer from a text. Never throws and never gives
    // no buffer: a fault in either build gives an empty stand-in score and the fault's text.
    static TrecNbx4SimpleBufferBuildResult Build(const QString &AText, TNbx4RequestHMIDocOptionsEvent AEvent,
        const TrecNbx4ABCSectionReaders &AReaders = TrecNbx4ABCSectionReaders::Default());

    // The buffer stands in for a text that could not be built. Its indexes and text ranges do not
    // belong to the document's text, so no edit may be computed from it.
    bool IsStandIn() const { return FbStandIn; }
    bool IsEditable() const { return !FbStandIn; }

    const TNbx4ABCBuffer &ABCBuffer() const { return *FABCBuffer; }
    TNbx4ABCBuffer &ABCBuffer() { return *FABCBuffer; }
    const std::shared_ptr<TNbx4ABCBuffer> &ABCBufferPtr() const { return FABCBuffer; }

    // ==== The build pipeline ===========================================================================
    // Called once by the constructor; each stage is one method, in pipeline order.
    void ProcessABCBuffer();
    void ProcessABCBuffer_SectionFonts();
    void ProcessABCBuffer_SectionOptions();
    void ProcessABCBuffer_SectionTitle();
    void CreateTitleBlock();
    void ProcessABCBuffer_SectionVoice();
    void ProcessABCBuffer_SectionLyrics();
    void ProcessABCBuffer_SectionAttachments();
    void ProcessABCBuffer_SectionPage();
    void LocateAllSymbols();
    void Process_HideSymbol();
    void Process_System();
    void Process_Section();
    void Process_HighlightedMode();
    void Process_HighlightedMode_Line(int32_t ALineIndex);
    void UpdateMidiNotes();
    // The online checks, and with bOnline false every other check too. A full check of a buffer
    // whose findings were set aside since its last full check takes them back and checks nothing:
    // the buffer has not changed since, so the checks would find the same again.
    void RulesCheck(bool bOnline);
    // Leaves the buffer with the findings a build leaves: those only the full check gives go (the
    // online ones stay), kept aside for the next full check when a full check has run on this
    // buffer (a compile that keeps the buffer of an unchanged text).
    void RulesCheck_SetFullFindingsAside();

    // ==== Rules check and health report (Nbx4.SimpleBuffer.RulesCheck.cpp, .RulesCheck.Report.cpp) ======
    // The online checks run in every build; RulesCheck_Full runs them all and gives the totals line;
    // True when the problem score is below 50.
    bool RulesCheck_Full(QString &AText);
    void RulesCheck_TitleBlock();
    void RulesCheck_Measure_DVSum();
    void RulesCheck_Lyric_VerseLocate();
    std::vector<int32_t> _RulesCheck_Lyric_VerseLocate(int32_t AVerseIndex) const;
    void RulesCheck_Lyric_Overlap();
    void RulesCheck_Lyric_VerseTooSmall();
    void RulesCheck_OutOfPageLayout();
    void RulesCheck_Barline();
    void RulesCheck_Arc();
    void RulesCheck_Brace();
    void RulesCheck_Note();
    void RulesCheck_SystemAlign();
    bool _RulesCheck_SystemAlign_FromMeasureArrayOfSystem(const std::vector<int32_t> &AMeasures) const;
    bool _RulesCheck_SystemAlign_FromMeasureArrayOfSystemAndBeatPos(
        const std::vector<int32_t> &AMeasures, float ABeatPos) const;
    void RulesCheck_Line();
    void RulesCheck_AttachSymbolFullOverlay();
    void RulesCheck_MeterChange();
    void RulesCheck_TooFar();
    void RulesCheck_FangZi();
    void RulesCheck_AccompMarker();
    void RulesCheck_PitchAccidental();
    // The report of one check type (0 title block, 1 melody, 2 lyrics, 3 layout): its lines, their
    // count and score; for a clicked line (0-based, -1 none) its error ID and item index.
    QStringList HealthCheckup_GetResultFromType(int32_t AType, int32_t &AItemCount, int32_t &AErrorItemIndex,
        TNbx4RulesCheckResult_ErrorID &AErrorID, int32_t AClickedLineIndex, int32_t &AScore) const;
    QStringList HealthCheckup_GetResultStringsFromType(int32_t AType) const;
    int32_t HealthCheckup_GetResultItemsCountFromType(int32_t AType) const;
    int32_t HealthCheckup_GetResultScoresFromType(int32_t AType) const;
    void HealthCheckup_GetItemClickedInfoFromType(int32_t AType, int32_t AClickedLineIndex,
        int32_t &AErrorItemIndex, TNbx4RulesCheckResult_ErrorID &AErrorID) const;
    void HealthCheckup_GetAllItemsCountAndScores(int32_t &ACount, int32_t &AScore, QString &AVerdict) const;
    static QString HealthCheckup_GetVerdict(int32_t AScore, int32_t ASymbolCount);
    int32_t HealthCheckup_GetAllSymbolCount() const;
    void HealthCheckup_PageRectArray_SetToSingleRect(const TrecNbx4RectAtPage &ARect);
    // Where an item lies on the pages.
    TrecNbx4RectAtPage _RulesCheck_GetBounds_RectAtPage_AccompMarker(const TrecNbx4RulesCheckItem_AccompMarker &AItem) const;
    TrecNbx4RectAtPage _RulesCheck_GetBounds_RectAtPage_AttachSymbolFullOverlay(
        const TrecNbx4RulesCheckItem_AttachSymbolFullOverlay &AItem) const;
    TrecNbx4RectAtPage _RulesCheck_GetBounds_RectAtPage_Barline(const TrecNbx4RulesCheckItem_Barline &AItem) const;
    TrecNbx4RectAtPage _RulesCheck_GetBounds_RectAtPage_FangZi(const TrecNbx4RulesCheckItem_FangZi &AItem) const;
    TrecNbx4RectAtPage _RulesCheck_GetBounds_RectAtPage_Note(const TrecNbx4RulesCheckItem_Note &AItem) const;
    TrecNbx4RectAtPage _RulesCheck_GetBounds_RectAtPage_PitchAccidental(
        const TrecNbx4RulesCheckItem_PitchAccidental &AItem) const;
    TrecNbx4RectAtPage _RulesCheck_GetBounds_RectAtPage_Line(const TrecNbx4RulesCheckItem_Line &AItem) const;
    TrecNbx4RectAtPage _RulesCheck_GetBounds_RectAtPage_SystemAlign(const TrecNbx4RulesCheckItem_SystemAlign &AItem) const;
    TrecNbx4RectAtPage _RulesCheck_GetBounds_RectAtPage_TooFar(const TrecNbx4RulesCheckItem_TooFar &AItem) const;
    std::vector<TrecNbx4RectAtPage> _RulesCheck_LyricOverlap_GetTotalBounds_All(
        const TrecNbx4RulesCheckItem_LyricOverlap &AItem) const;
    TGPRectF _RulesCheck_LyricOverlap_GetTotalBounds_AtLine(
        int32_t ALineIndex, const TrecNbx4RulesCheckItem_LyricOverlap &AItem) const;
    // The rules-check marks of one page (screen only, while they are shown).
    void Draw_RulesCheckIndicator_Page(TGPGraphics *g, int32_t APageIndex) const;
    // The frame of the report item picked in the health window on one page (screen only, always).
    void Draw_HealthCheckupIndicator(TGPGraphics *g, int32_t APageIndex) const;

    bool RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = false;
    bool RulesCheckResult_Error_TitleBlock_KeyAndMeters = false;
    bool RulesCheckResult_Error_TitleBlock_Tempo = false;
    // The findings of the online checks; those of the full check are the base record's.
    std::vector<int32_t> RulesCheckResult_ErrorArray_MeasureDVSum;
    std::vector<int32_t> RulesCheckResult_ErrorArray_LyricLocate;
    std::vector<TrecNbx4RulesCheckItem_LyricOverlap> RulesCheckResult_ErrorArray_LyricOverlap;
    std::vector<TrecNbx4RectAtPage> HealthCheckup_IndicatorForItemClicked_PageRectArray;

    // Voice stage parts, in the order the voice stage runs them.
    void CreateAndAddBasicSymbols();
    void GetArcInfoArray();
    void GetCalcInfo_Arc();
    void Basic_GetDV();
    void GetMeasureInfoArray();
    void CreateArticulationsFromNoteABCAttachmentsInfo();
    void GetAccompMarkerRangeArray();
    void SectionInfo_GetRange();

    void PageBuffer_CreateAll();
    void Attachments_CreateAll();

    // Systems stage parts.
    void System_GetLineRangeArray();
    void System_GetLineInfoArray();
    void System_GetMeasureInfoArray_Meter();

    // Coloured display mode.
    void HighlightedMode_SetColor_BasicIndexRange(const TRkRange &ARange, TGPColor AColor, bool bIncludeAttachSymbol);
    void HighlightedMode_SetColor_BasicIndexRange_MainMelody(const TRkRange &ARange);
    void HighlightedMode_SetColor_AccompMelody();
    void HighlightedMode_SetColor_PageSymbol();

    // ==== Basic-symbol buffer: accessors and predicates ================================================
    int32_t Basic_AddItem(std::unique_ptr<TNbx4Symbol> ASymbol);
    // The shared view of the basic symbols and measures, with the kinds kept beside the symbols.
    class TNbx4BasicSymbolView Basic_View() const;
    // The accessors of single symbols are inline: the layout stages call them for every symbol.
    bool Basic_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Basic_GetCount(); }
    bool Basic_CheckIndex(const TRkRange &ARange) const;
    void Basic_Clear();
    int32_t Basic_GetCount() const { return int32_t(BasicBuffer.size()); }
    int32_t Basic_GetLast() const { return Basic_GetCount() - 1; }
    TNbx4Symbol *Basic_GetSymbol(int32_t AIndex) const
    {
        return Basic_CheckIndex(AIndex) ? BasicBuffer[std::size_t(AIndex)].get() : nullptr;
    }
    // From the kinds kept beside the symbols: a scan for a kind reads no symbol.
    TNbx4SymbolType Basic_GetSymbolType(int32_t AIndex) const
    {
        return Basic_CheckIndex(AIndex) ? BasicSymbolTypes[std::size_t(AIndex)] : sbstNone;
    }
    bool Basic_IsNote(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstNote; }
    // The first note at or after each basic index, one entry more than symbols (-1: no note from
    // there on): what FindNextNote answers, for a walk that asks it at every symbol.
    std::vector<int32_t> Basic_NextNoteTable() const;
    bool Basic_IsBarline(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstBarline; }
    bool Basic_IsMeter(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstMeter; }
    bool Basic_IsAccompMarker(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstAccompMarker; }
    bool Basic_IsText(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstText; }
    bool Basic_IsReturn(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstReturn; }
    bool Basic_IsNoteOrBarline(int32_t AIndex) const { return Basic_IsNote(AIndex) || Basic_IsBarline(AIndex); }
    bool Basic_IsNote_Rest(int32_t AIndex) const;
    bool Basic_IsChord(int32_t AIndex) const;
    bool Basic_IsHided(int32_t AIndex) const;
    bool Basic_IsFirst(int32_t AIndex) const { return AIndex == 0; }
    bool Basic_IsLast(int32_t AIndex) const { return AIndex == Basic_GetLast(); }
    // The position after the last symbol (any index past it); False for an empty buffer.
    bool Basic_IsDocEnd(int32_t AIndex) const { return !Basic_IsEmpty() && AIndex > Basic_GetLast(); }
    bool Basic_IsEmpty() const { return BasicBuffer.empty(); }
    bool Basic_IsLineStart(int32_t AIndex) const;
    bool Basic_IsLineEnd(int32_t AIndex) const;
    bool Basic_IsWithArticulation(int32_t AIndex, TNbx4Articulation AArticulation) const;
    float Basic_GetAWCoef(int32_t AIndex) const;
    // The topmost (smallest Y, at most 0) arcs top of the symbols of the range.
    float Basic_GetArcsTop(const TRkRange &ARange) const;
    void Basic_UpdateSymbols(bool bForce);
    void Basic_OffsetSymbols(const TRkRange &ARange, const TGPPointF &AOffset);
    void Basic_OffsetYSymbols(int32_t ALineIndex, float ADY);
    bool Basic_PitchesIsSame(int32_t AIndex1, int32_t AIndex2) const;
    TrecNbx4RectAtPage Basic_GetSymbolBounds_RectAtPage(int32_t AIndex) const;
    TrecNbx4RectAtPage Basic_GetSymbolBounds_RectAtPage_Range(const TRkRange &ARange) const;
    // Device pixels of the page view; an empty rectangle for no symbol or no page.
    QRect GetDeviceRectOfSymbol(const TrecNbx4SymbolBufferIndex &AIndex) const;
    int32_t GetNoteCount() const;
    int32_t GetNoteCount(const TRkRange &ARange) const;
    bool _AllIsNote(const TRkRange &ARange) const;
    TRkRange ExcludingReturnFromBasicIndexRange(const TRkRange &ARange) const;
    bool Range_AtSameLine(const TRkRange &ARange) const;
    bool Range_AtSameMeasure(const TRkRange &ARange) const;
    bool GetPitchesAndDuration_Range(
        const TRkRange &ARange, TNbx4PitchArrays &APitches, TNbx4DurationArray &ADurations) const;
    // Both are notes with non-empty pitch lists that sound pairwise the same.
    bool PitchesIsEqual(int32_t AIndex1, int32_t AIndex2) const;
    // A (not a chord) carries a sharp or flat on the digit and octave of B's main pitch (not a chord).
    bool PitchIsSame_AccidentalWithinMeasure(int32_t AIndex1, int32_t AIndex2) const;
    TNbx4SymbolHideLevel GetHideLevel(int32_t AIndex) const;
    TNbx4SymbolHideLevel GetHideLevel_Range(const TRkRange &ARange) const;
    TNbx4SymbolHideLevel GetHideLevel_Selection() const;

    // ==== Basic-symbol buffer: searches (a basic index or -1) ==========================================
    int32_t Basic_FindNextNote(int32_t AFrom) const;
    int32_t Basic_FindPrevNote(int32_t AFrom) const;
    // Offset k >= 0: the (k+1)-th note at or after AFrom; k < 0: the (-k+1)-th note at or before it.
    int32_t Basic_FindNote(int32_t AFrom, int32_t ANoteOffset) const;
    int32_t Basic_FindFirstNote(const TRkRange &ARange) const;
    int32_t Basic_FindNextBarline(int32_t AFrom) const;
    int32_t Basic_FindPrevBarline(int32_t AFrom) const;
    int32_t Basic_FindNextBarline_AtSameLine(int32_t AFrom) const;
    int32_t Basic_FindPrevBarline_AtSameLine(int32_t AFrom) const;
    int32_t Basic_FindNextNote_AtSameLine(int32_t AFrom) const;
    int32_t Basic_FindNonReturn(int32_t AFrom, bool bBackward) const;
    bool Basic_IsAccompStart(int32_t ANoteIndex, int32_t &AEnd) const;
    // Follows a chain of ties from a note; ALimit < 0: no limit on the end index.
    bool FindTieArc(int32_t AStart, int32_t &AEnd, int32_t ALimit) const;
    int32_t _SkipArcs(int32_t AFrom) const;
    int32_t _SkipAccomp(int32_t AFrom) const;
    int32_t _SkipRest(int32_t AFrom) const;

    // ==== Highlighted symbol ===========================================================================
    TrecNbx4Highlight Highlight_Get() const { return InternalStatus.Highlight; }
    void Highlight_Clear_Basic();
    void Highlight_Clear_Page();
    void Highlight_Clear_Attach();
    int32_t Highlight_GetBasicIndex() const;
    int32_t Highlight_GetAttachIndex() const;
    int32_t Highlight_GetPageSymbolIndex() const { return InternalStatus.Highlight.PageSymbolIndex; }
    TNbx4Symbol *Highlight_GetSymbol() const;
    TNbx4SymbolType Highlight_GetSymbolType() const;
    TRkRange Highlight_GetABCTextRange() const;
    bool Highlight_IsEmpty() const { return InternalStatus.Highlight.IsEmpty(); }
    bool Highlight_IsBasic() const { return InternalStatus.Highlight.IsBasic(); }
    bool Highlight_IsPage() const { return InternalStatus.Highlight.IsPage(); }
    bool Highlight_IsAttach() const;
    bool Highlight_IsAttachments() const;
    bool Highlight_IsNote() const { return Basic_IsNote(Highlight_GetBasicIndex()); }
    bool Highlight_IsBarline() const { return Basic_IsBarline(Highlight_GetBasicIndex()); }
    bool Highlight_IsMeter() const { return Basic_IsMeter(Highlight_GetBasicIndex()); }
    bool Highlight_IsAccompMarker() const { return Basic_IsAccompMarker(Highlight_GetBasicIndex()); }
    bool Highlight_IsText() const { return Basic_IsText(Highlight_GetBasicIndex()); }
    bool Highlight_IsReturn() const { return Basic_IsReturn(Highlight_GetBasicIndex()); }
    bool Highlight_IsArc() const { return Attach_IsArc(Highlight_GetAttachIndex()); }
    bool Highlight_IsArticulation() const { return Attach_IsArticulation(Highlight_GetAttachIndex()); }
    bool Highlight_IsLyric() const { return Attach_IsLyric(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachArc() const { return Attach_IsAttachArc(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachBrace() const { return Attach_IsAttachBrace(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachBranch() const { return Attach_IsAttachBranch(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachDynamic() const { return Attach_IsAttachDynamic(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachFangZi() const { return Attach_IsAttachFangZi(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachExtend() const { return Attach_IsAttachExtend(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachOften() const { return Attach_IsAttachOften(Highlight_GetAttachIndex()); }
    bool Highlight_IsAttachText() const { return Attach_IsAttachText(Highlight_GetAttachIndex()); }
    bool Highlight_IsMemo() const { return PageBuffer_IsMemo(Highlight_GetPageSymbolIndex()); }
    bool Highlight_IsTitleBlock() const { return PageBuffer_IsTitleBlock(Highlight_GetPageSymbolIndex()); }
    // The highlight is an attached text of that sub-kind (the details the text tests give are dropped).
    bool Highlight_Is_AttachText_BarNumber() const;
    bool Highlight_Is_AttachText_PureNote() const;
    bool Highlight_Is_AttachText_Chord_SingleNote() const;
    bool Highlight_Is_AttachText_ChordName() const;
    bool Highlight_Is_AttachText_NoteWithCircle() const;
    bool Highlight_Is_AttachText_PartName() const;
    bool Highlight_Is_AttachText_NormalText() const;
    // The basic symbol highlighted, or the one a highlighted attached symbol hangs on; -1 otherwise.
    int32_t GetBasicIndexOfHighlight() const;
    TrecNbx4Highlight GetNewHighlightForAddAttachments() const;
    // The last highlight that pointed at a basic or attached symbol; it outlives every buffer.
    static void LastNonEmtpyHighlight_Update(const TrecNbx4Highlight &AHighlight);
    static TrecNbx4Highlight LastNonEmtpyHighlight_Get();
    static void LastNonEmtpyHighlight_Clear();

    // ==== Caret and selection ==========================================================================
    int32_t GetBasicIndexOfCaret() const { return GetCaretEditPos(); }
    int32_t GetBasicIndexOfCaretOrSelectionStart() const;
    // An empty selection gives the whole buffer when bAllWhenEmpty, else (caret, 1).
    TRkRange GetBasicIndexRangeFromSelection(bool bAllWhenEmpty) const;
    void GetRawColumnIndexWithCaret(int32_t &ARow, int32_t &AColumn) const;
    // The caret's edit position; the last symbol when the caret lies past it.
    int32_t GetCaretEditPos() const;

    // ==== Page-symbol buffer ===========================================================================
    int32_t PageBuffer_AddItem(std::unique_ptr<TNbx4Symbol> ASymbol);
    bool PageBuffer_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < PageBuffer_GetCount(); }
    int32_t PageBuffer_GetCount() const { return int32_t(PageBuffer.size()); }
    int32_t PageBuffer_GetLast() const { return PageBuffer_GetCount() - 1; }
    TNbx4Symbol *PageBuffer_GetSymbol(int32_t AIndex) const;
    TNbx4SymbolType PageBuffer_GetSymbolType(int32_t AIndex) const;
    void PageBuffer_Clear();
    int32_t PageBuffer_GetNewPosForAddSymbol() const { return PageBuffer_GetCount(); }
    int32_t PageBuffer_GetPageIndex(int32_t AIndex) const;
    TrecNbx4PagePos PageBuffer_GetPageLocation(int32_t AIndex) const;
    std::vector<int32_t> PageBuffer_GetAllPageSymbolsAtPage(int32_t APageIndex) const;
    bool PageBuffer_IsMemo(int32_t AIndex) const { return PageBuffer_GetSymbolType(AIndex) == sbstMemo; }
    bool PageBuffer_IsTitleBlock(int32_t AIndex) const { return PageBuffer_GetSymbolType(AIndex) == sbstTitleBlock; }
    TrecNbx4RectAtPage Page_GetSymbolBounds_RectAtPage(int32_t AIndex) const;
    // The .Page item that made a page symbol (Nbx4.SimpleBuffer.PageSymbol.cpp); nullptr for a bad
    // index. Its text range is the item's (line start to last value), comments and line break left out.
    const TrecNbx4SectionItem_Page *GetSectionItemPtr_Page(int32_t APageSymbolIndex) const;
    const TrecNbx4SectiontItemWithParseInfo_Page *GetSectionItemPtr_Page_WithParseInfo(int32_t APageSymbolIndex) const;
    TRkRange GetABCTextRangeFromPageSymbolIndex(int32_t APageSymbolIndex) const;

    // ==== Sections =====================================================================================
    const TrecNbx4SectionInfoItem *SectionInfo_GetItemPtr(int32_t AIndex) const;
    TRkRange SectionInfo_GetItem_BasicIndexRange(int32_t AIndex) const;
    int32_t SectionInfo_IndexOf_FromBasicIndex(int32_t ABasicIndex) const;

    // ==== Horizontal locations =========================================================================
    // The basic index a location names; relative locations count from AFrom. -1 when it names none.
    int32_t GetBasicIndexFromHorzLocation(const TrecNbx4HorzLocation &ALocation, int32_t AFrom) const;
    TrecNbx4HorzLocation GetAbsHorzLocationFromBasicIndex_BarlineAndNote(int32_t ABasicIndex) const;
    TrecNbx4HorzLocation GetAbsHorzLocationFromBasicIndex_BarlineAndNote(const TrecNbx4HorzLocation &ALocation) const;
    TrecNbx4HorzLocation GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(int32_t ABasicIndex) const;
    TrecNbx4HorzLocation GetAbsHorzLocationFromBasicIndex_BasicIndex(int32_t ABasicIndex) const;
    TrecNbx4HorzLocation GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(
        int32_t ABasicIndex, int32_t ANoteOffset) const;
    TrecNbx4HorzLocation GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(
        const TrecNbx4HorzLocation &ALocation, int32_t ANoteOffset) const;

    // ==== Hit test =====================================================================================
    // The basic index of the line nearest the position's x; AbExactly: the position lies inside that
    // symbol's positioned bounds. -1 for an invalid page position, an empty buffer or an empty line.
    int32_t GetBasicIndexFromPagePosAndLineIndex(
        const TrecNbx4PagePos &APagePos, int32_t ALineIndex, bool &AbExactly) const;

    // ==== Lookups of the later families that the queries above read ====================================
    // Measures
    int32_t Measure_GetCount() const { return int32_t(MeasureInfoArray.size()); }
    bool Measure_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Measure_GetCount(); }
    TRkRange Measure_GetBasicIndexRange(int32_t AIndex) const;
    int32_t Measure_GetFirstBasicIndex(int32_t AIndex) const;
    int32_t Measure_GetLastBasicIndex(int32_t AIndex) const;
    int32_t GetMeasureIndexFromBasicIndex(int32_t ABasicIndex) const;
    // Lines
    int32_t Line_GetCount() const { return int32_t(LineInfoArray.size()); }
    bool Line_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Line_GetCount(); }
    TRkRange Line_GetBasicIndexRange(int32_t ALineIndex) const;
    int32_t Line_GetFirstBasicIndex(int32_t ALineIndex) const;
    int32_t Line_GetLastBasicIndex(int32_t ALineIndex) const;
    int32_t GetLineIndexFromBasicIndex(int32_t ABasicIndex) const;
    // Pages: an empty score shows one empty page.
    int32_t GetPagesCount() const;
    TRkRange Page_GetLineIndexRange(int32_t APageIndex) const;
    int32_t GetPageIndexFromLineIndex(int32_t ALineIndex) const;
    int32_t GetPageIndexFromBasicIndex(int32_t ABasicIndex) const;
    // Systems
    int32_t System_GetSystemLineIndexFromLineIndex(int32_t ALineIndex) const;
    int32_t GetPartIndexFromLineIndex(int32_t ALineIndex) const;
    int32_t GetPartIndexFromBasicIndex(int32_t ABasicIndex) const;
    // For each part of the system of a key change, the run from its line start to the note that
    // reaches the key change's beat (empty at the line start when none does).
    void System_GetKeyChangeInfo(int32_t AIndexWithKeyChange, TNbx4RangeArray &ALineLeftRanges) const;
    // ---- Systems and braces (Nbx4.SimpleBuffer.System.cpp, .System.Brace.cpp)
    // A system is a run of lines played together, one part per non-empty line, joined by a brace;
    // a line no brace covers is a system of one part. A system's measures share slots: slot j is
    // measure j of every part's line, numbered over all systems. Queries answer -1, 0, false, nullptr,
    // an invalid range or the invalid meter 0/0 when there is no answer.
    int32_t System_GetCount() const;
    bool System_CheckLineIndex(int32_t ASystemIndex) const;
    const TrecNbx4SystemLineInfoItem *System_GetLineInfoPtr(int32_t ASystemIndex) const;
    TRkRange System_GetLineIndexRange(int32_t ASystemIndex) const;
    // The parts of a system (its non-empty lines, in order); 0 for a bad index.
    int32_t System_GetPartsCount(int32_t ASystemIndex) const;
    bool System_IsMultiParts(int32_t ASystemIndex) const { return System_GetPartsCount(ASystemIndex) > 1; }
    bool System_IsSinglePart(int32_t ASystemIndex) const { return System_GetPartsCount(ASystemIndex) == 1; }
    bool System_IsMultiParts_FromLineIndex(int32_t ALineIndex) const;
    bool System_IsMultiParts_FromBasicIndex(int32_t ABasicIndex) const;
    // Some system of the score has several parts (read from the build's tables).
    bool System_AnyIsMultiParts() const { return GetMaxPartCount() > 1; }
    // The line of a part.
    int32_t System_GetLineIndex(int32_t ASystemIndex, int32_t APartIndex) const;
    int32_t System_GetFirstNonEmptytLine(int32_t ASystemIndex) const;
    int32_t System_GetLastNonEmptyLine(int32_t ASystemIndex) const;
    int32_t System_GetMaxMeasureCount(int32_t ASystemIndex) const;
    // The system holding a line and the line's part in it; false when the line is in none (an empty
    // line is in its system's range but is no part: its part is -1).
    bool System_GetLineInfoFromLineIndex(int32_t ALineIndex, int32_t &ASystemIndex, int32_t &APartIndex) const;
    int32_t System_GetSystemLineIndexFromBasicIndex(int32_t ABasicIndex) const;
    int32_t System_GetSystemLineIndexFromBrace(int32_t AAttachIndex) const;
    // A measure's slot: within its system (measure - first measure of its line), over all systems,
    // and the system meter of the slot; false (meter 0/0) when its line is in no system.
    bool System_GetMeasureInfoFromMeasureIndex(
        int32_t AMeasureIndex, int32_t &AAllSystemsIndex, TrecNbx4Meter &AMeter, int32_t &AWithinSystemIndex) const;
    bool System_GetSystemInfoFromMeasureIndex(int32_t AMeasureIndex, int32_t &ASystemIndex,
        int32_t &AWithinSystemIndex, int32_t &APartIndex, int32_t &AAllSystemsIndex) const;
    int32_t System_GetSystemMeasureIndexFromBasicIndex(int32_t ABasicIndex) const;
    // The measure of a part in a slot; -1 when the part's line has fewer measures.
    int32_t System_GetMeasureIndexFromSystemInfo(
        int32_t ASystemIndex, int32_t APartIndex, int32_t AWithinSystemIndex) const;
    // The measures of a slot in every part that has one, in part order.
    std::vector<int32_t> System_GetMeasureArray(int32_t ASystemIndex, int32_t AWithinSystemIndex) const;
    TrecNbx4Meter System_GetMeterFromMeasureIndex(int32_t AMeasureIndex) const;
    TrecNbx4Meter System_GetMeterFromBasicIndex(int32_t ABasicIndex) const;
    // Largest / smallest part count over all systems; 0 without systems.
    int32_t GetMaxPartCount() const;
    int32_t GetMinPartCount() const;
    // The brace that starts a system at a line: the tallest brace on the line's symbols up to its
    // first note whose covered lines start at this line; AEndLine is the last covered line, moved back
    // over empty lines. -1 when there is none.
    int32_t System_FindBrace(int32_t ALineIndex, int32_t &AEndLine, TNbx4AttachBraceStyle &AStyle) const;
    // The first system with a brace at or after a line: its line range and brace; invalid when none.
    TRkRange System_FindSystem(int32_t AStartLine, int32_t &AAttachIndex_Brace) const;
    // The lines of its page whose baselines lie within a brace's vertical extent.
    bool System_GetBraceInfo(
        int32_t AAttachIndex, int32_t &AStartLine, TNbx4AttachBraceStyle &AStyle, int32_t &AEndLine) const;
    // Where a system's brace is now and where automatic placement would put it; false when the
    // attach index is no system's brace.
    bool GetBracePosInfo_FromBrace(
        int32_t AAttachIndex, TrecNbx4BracePosInfo &ACurrent, TrecNbx4BracePosInfo &AAuto) const;
    // Automatic placement over a line range (on one page, at least two lines), the first
    // APartCountAboveExtraLine parts standing above the extra line.
    bool GetBracePosInfo_ForAutoPlacement_FromLineRange(const TRkRange &ALineRange, int32_t APartCountAboveExtraLine,
        TrecNbx4BracePosInfo &AInfo, TNbx4AttachBraceStyle AStyle) const;
    // A brace's extent at one line: the barlines', reaching further for the square brackets.
    bool GetBracePosY_ForAutoPlacement(
        int32_t ALineIndex, TNbx4AttachBraceStyle AStyle, float &ABottom, float &ATop) const;

private:
    // The findings of the full check set aside, and whether the visible ones are a full check's.
    TrecNbx4RulesCheckFullFindings &FullFindings() { return *this; }
    std::unique_ptr<TrecNbx4RulesCheckFullFindings> FFullFindingsAside;
    bool FbFullFindingsChecked = false;

    // Filled by the systems stage: the system and part of every line (-1: none) and the part
    // counts; the lookups check an entry against the arrays before they trust it.
    void System_UpdateIndexTables();
    std::vector<int32_t> FIndex_SystemOfLine;
    std::vector<int32_t> FIndex_PartOfLine;
    int32_t FSystem_IndexedCount = -1; // systems when the tables were filled
    int32_t FSystem_MaxPartCount = 0;
    int32_t FSystem_MinPartCount = 0;

public:
    // ---- Beat alignment of the lines of a system (Nbx4.SimpleBuffer.AlignLines.cpp)
    // A pure computation: the check of the lines, the items and columns, the aligned widths, and the
    // text replacements that lock them and set the new indents.
    bool CheckBeforeAlignLines_Lines(const std::vector<int32_t> &ALines, int32_t &ALineCount,
        TNbx4AlignLinesError &AErrors, int32_t &AMeasureCountPerLine) const;
    // With bProcessAlignment false only the selection, line-count, page and start-kind errors stay.
    TNbx4AlignLinesError CheckBeforeAlignLines_Selection(bool bProcessAlignment) const;
    bool _AlignLines_GetLineInfo_NewMethod(
        int32_t ALineIndex, int32_t ALineArrayIndex, TrecNbx4LineAlignInfoItem_Line &AItem) const;
    bool _AlignLines_GetLineInfo_NewMethod(const std::vector<int32_t> &ALines, TrecNbx4AllLineAlignInfo &AInfo) const;
    bool _AlignLines_NewMethod(TrecNbx4AllLineAlignInfo &AInfo, bool bForceIndent, float AForcedIndent) const;
    // False (with the errors) when the check fails; alrOverWidth alone still gives the replacements.
    bool _CanAlignLines_NewMethod(const std::vector<int32_t> &ALines, TrecNbx4AllLineAlignInfo &AInfo,
        float AForcedIndent, bool bForceIndent, TNbx4AlignLinesError &AErrors, TNbx4ABCTextReplaceItems &AItems) const;
    // Arcs that start at a basic index, by last index ascending.
    std::vector<int32_t> ArcInfoArray_GetArcArray_StartsFrom(int32_t ABasicIndex) const;
    // Attached symbols
    void Attach_Clear();
    bool Attach_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Attach_GetCount(); }
    int32_t Attach_GetCount() const { return int32_t(AttachBuffer.size()); }
    int32_t Attach_GetLast() const { return Attach_GetCount() - 1; }
    TNbx4Symbol *Attach_GetSymbol(int32_t AIndex) const
    {
        return Attach_CheckIndex(AIndex) ? AttachBuffer[std::size_t(AIndex)].Symbol.get() : nullptr;
    }
    TNbx4SymbolType Attach_GetSymbolType(int32_t AIndex) const
    {
        return Attach_CheckIndex(AIndex) ? AttachBuffer[std::size_t(AIndex)].GetSymbolType() : sbstNone;
    }
    int32_t Attach_GetBasicIndex(int32_t AIndex) const
    {
        return Attach_CheckIndex(AIndex) ? AttachBuffer[std::size_t(AIndex)].SourceIndex : -1;
    }
    bool Attach_IsArc(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstArc; }
    bool Attach_IsArticulation(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstArticulation; }
    bool Attach_IsLyric(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstLyric; }
    bool Attach_IsAttachArc(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachArc; }
    bool Attach_IsAttachBrace(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachBrace; }
    bool Attach_IsAttachBranch(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachBranch; }
    bool Attach_IsAttachDynamic(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachDynamic; }
    bool Attach_IsAttachFangZi(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachFangZi; }
    bool Attach_IsAttachExtend(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachExtend; }
    bool Attach_IsAttachOften(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachOften; }
    bool Attach_IsAttachText(int32_t AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachText; }
    bool Attach_IsAttachments(int32_t AIndex) const;
    // An attached text that changes the key, with the new key.
    bool Attach_IsKeyChange(int32_t AIndex, TrecNbx4KeySignature &AKey) const;
    int32_t Attach_GetLastArticulation() const;
    int32_t Attach_GetLastLyric() const;
    int32_t Attach_GetLastAttachments() const;
    // The attach index a newly added .Attachments item will get.
    int32_t Attach_GetNewPosForAddAttachments() const;
    // Hangs the item's symbol on its basic symbol (the buffer takes the symbol, which learns its
    // attach index): the new attach index, -1 without a symbol or for a bad basic index.
    int32_t Attach_AddItem(TrecNbx4AttachBufferItem &AItem);
    // Every attached symbol at its anchor's position plus its offset.
    void UpdateAllAttachSymbolsPos();
    // The attach offset in millimetres, and in digit units of the document's main digit; (0, 0) for
    // a bad index.
    TGPPointF Attach_GetOffset(int32_t AIndex) const;
    TGPPointF Attach_GetOffsetCoef(int32_t AIndex) const;

    int32_t Attach_GetBasicIndex2(int32_t AIndex) const; // the second anchor; -1 when none
    TNbx4Symbol *Attach_GetBasicSymbol(int32_t AIndex) const;
    TNbx4Symbol *Attach_GetBasicSymbol2(int32_t AIndex) const;
    int32_t Attach_GetPageIndex(int32_t AIndex) const; // the page of its anchor
    // Its bounds on its anchor's page; cleared when none or no page.
    TrecNbx4RectAtPage Attach_GetSymbolBounds_RectAtPage(int32_t AIndex) const;
    // An extension-glyph attachment holding exactly that single character.
    bool Attach_IsAttachExtend(int32_t AIndex, char32_t ACode) const;
    // The page of the attachment's anchor and the attachment's position; page 0 and (0, 0) when none.
    TrecNbx4PagePos Attach_GetPagePos(int32_t AIndex) const;
    // A symbol's position in device pixels of the page view ((0, 0) without a symbol or a view).
    QPoint GetDevicePosOfAttachSymbolRefPt(int32_t AAttachIndex) const;
    QPoint GetDevicePosOfBasicSymbolRefPt(int32_t ABasicIndex) const;
    // The attached text's kinds, each False (string outputs emptied) unless the symbol is an attached
    // text of that kind.
    bool Attach_IsAttachText_Arc(int32_t AIndex, float &ALength, int32_t &AStyle) const;
    bool Attach_IsAttachText_BarNumber(int32_t AIndex, QString &AText, int32_t &AFrameType) const;
    bool Attach_IsAttachText_ChordName(int32_t AIndex, QString &AText) const;
    bool Attach_IsAttachText_Chord_SingleNote(int32_t AIndex, TrecNbx4Pitch &APitch, TNbx4NoteSubStyle &ASubStyle) const;
    bool Attach_IsAttachText_GeneralLine(int32_t AIndex, TNbx4GeneralLineType &AType, TNbx4FangZiTextPos &ATextPos,
        QString &AText, float &ALength, bool &bVert) const;
    bool Attach_IsAttachText_InsideMeasureSymbol(int32_t AIndex, int32_t &AType, QString &AText, float &ALength) const;
    bool Attach_IsAttachText_NormalText(int32_t AIndex, QString &AText) const;
    bool Attach_IsAttachText_NoteWithCircle(int32_t AIndex, QString &AText) const;
    bool Attach_IsAttachText_PartName(int32_t AIndex, QString &AName) const;
    bool Attach_IsAttachText_PureNote(int32_t AIndex, TrecNbx4MusicPureNote &ANote) const;
    bool Attach_IsAttachText_Rectangle(int32_t AIndex, TGPSizeF &ASize, bool &bFilled, bool &bDashed) const;
    bool Attach_IsAttachText_ScatterText(int32_t AIndex, float &ALength, QStringList &AStrings) const;
    bool Attach_IsAttachText_SolidLine(int32_t AIndex, bool &bVert, float &ALength) const;
    bool Attach_IsAttachText_TaoDi(int32_t AIndex) const;
    bool Attach_IsAttachText_WaveLine(int32_t AIndex, bool &bVert, float &ALength) const;

    // .Attachments items and their attachments (Nbx4.SimpleBuffer.Attachments.cpp)
    int32_t Attachments_GetCount() const;
    const TrecNbx4SectiontItemWithParseInfo_Attachments *Attachments_GetItemPtr_FromAttachmentsIndex(
        int32_t AAttachmentsIndex) const;
    const TrecNbx4SectionItem_Attachments *Attachments_GetPtr_FromAttachmentsIndex(int32_t AAttachmentsIndex) const;
    // The item an attachment-kind symbol was made from; none for other symbols.
    const TrecNbx4SectiontItemWithParseInfo_Attachments *Attachments_GetItemPtr_FromAttachIndex(int32_t AAttachIndex) const;
    const TrecNbx4SectionItem_Attachments *Attachments_GetPtr_FromAttachIndex(int32_t AAttachIndex) const;
    // The first attachment made from the item; -1 when none was (a linear scan).
    int32_t Attachments_GetAttachIndexFromAttachmentsIndex(int32_t AAttachmentsIndex) const;
    TRkRange Attachments_GetABCTextRange(int32_t AAttachIndex) const;
    TGPPointF Attachments_GetOffsetCoef(int32_t AAttachIndex) const { return Attach_GetOffsetCoef(AAttachIndex); }
    // Arcs, voltas, hairpins and temporary voices lie; braces stand; texts, often-used signs and
    // extension glyphs by their own test, standing only when taller than wide.
    bool Attachments_IsLineSymbol(TNbx4Symbol *ASymbol, bool &bVert) const;
    // Clean-ups of the section as replacements: every item with an attachment gets its anchor's
    // absolute barline-and-note location; every item without one (a temporary voice excepted) is
    // emptied, its line end kept; the third does both, then removes the section's blank lines.
    bool Attachments_NormalizeHorzLocation(TNbx4ABCTextReplaceItems &AItems) const;
    bool Attachments_CleanUpInvalidSectionItem(TNbx4ABCTextReplaceItems &AItems) const;
    bool Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(TNbx4ABCTextReplaceItems &AItems) const;
    // The key the title block starts the score in (C without one).
    int32_t GetInitKey() const; // semitones from C
    QString GetTitleText() const;
    bool IsEmpty_Title() const;
    // No title block, no basic, attached or page symbol.
    bool IsEmpty_All() const;
    // In-place editing
    bool WithinSymbolEdit_GetEnable() const { return InternalStatus.WithinSymbolEditStatusInfo.bEnable; }
    // Marks the highlighted symbol (if any) as edited in place or not.
    void WithinSymbolEdit_UpdataSymbolStatus(bool AValue);
    // The whole text range of a basic symbol's item.
    TRkRange GetABCTextRangeFromBasicSymbol(const TNbx4Symbol *ASymbol) const;

    // ==== Lyric verses (Nbx4.SimpleBuffer.Lyric.cpp) ====================================================
    // True when no lyric verse covers the basic index or some verse starts at it: lyrics then
    // follow an insertion there in the automatic lock mode.
    bool Lyric_IsWithoutVerseOrAtVerseStart(int32_t ABasicIndex) const;
    // The basic range of each lyric verse of the score.
    std::vector<TRkRange> Lyric_GetVerseBasicIndexRangeArray() const;
    // Creation: every verse's syllables on their notes, in text order (one run of attach indexes).
    void Lyric_CreateAll();
    // One verse from AFrom (the previous verse's last note, -1: none); ALastBasicIndex: the note of its
    // last syllable, -1 when it placed none. ANextNote: the first note at or after each basic index
    // and at the end (-1: none), as Lyric_CreateAll makes it.
    void Lyric_CreateLyricsWithinOnePrefixFromParseInfo(
        int32_t AVerseIndex, int32_t AFrom, const std::vector<int32_t> &ANextNote, int32_t &ALastBasicIndex);
    // Hangs a syllable on a note at the row offset AVertOffset (mm); -1 when the index is no note
    // or the syllable is not valid.
    int32_t Lyric_Add(int32_t ABasicIndex, const TrecNbx4SymbolLyric &ALyric, float AVertOffset);

private:
    // Per basic index, 1 where a syllable hung by Lyric_Add is in western words (IsEnglishLyric).
    // Lyric_CreateAll sizes it to the basic buffer; the room check trusts it while it is that long.
    std::vector<uint8_t> FLyric_EnglishNotes;
    // The first run of lyric symbols of the attach buffer, kept by Attach_AddItem and Attach_Clear
    // for the FLyric_FirstRunCount items they saw (-1: an item came another way; the run is then
    // looked for), so that a repaint does not walk all the lyrics to find it.
    TRkRange FLyric_FirstRun;
    bool FLyric_FirstRunClosed = false;
    int32_t FLyric_FirstRunCount = 0;

public:
    // Verses and the lyric symbols made from them.
    int32_t Lyric_GetVerseBufferCount() const;
    bool Lyric_CheckVerseBufferIndex(int32_t AVerseIndex) const;
    bool Lyric_CheckVerseInfo(int32_t AVerseIndex) const; // present, valid and not empty
    const TrecNbx4ABCParseInfo_Lyrics_Verse *Lyric_GetVerseBufferPtrFromVerseBufferIndex(int32_t AVerseIndex) const;
    const TrecNbx4ABCParseInfo_Lyrics_Verse *Lyric_GetVerseBufferPtrFromAttachIndex(int32_t AAttachIndex) const;
    int32_t Lyric_GetVerseBufferIndexFromAttachIndex(int32_t AAttachIndex) const;
    int32_t Lyric_GetVerseBufferPosFromAttachIndex(int32_t AAttachIndex) const;
    bool Lyric_GetVerseIndexAndBufferPosFromAttachIndex(int32_t AAttachIndex, int32_t &AVerseIndex, int32_t &APos) const;
    const TrecNbx4ABCParseInfo_Lyric *Lyric_GetParseInfoPtrFromAttachIndex(int32_t AAttachIndex) const;
    bool Lyric_GetPureLyricData(int32_t AAttachIndex, TrecNbx4SymbolPureLyricData &AData) const;
    const TrecNbx4ABCSectionCalcInfo_Lyrics *Lyric_GetSectionCalcInfoPtr() const;
    TRkRange Lyric_GetAttachIndexRange() const; // the first run of lyric symbols
    TRkRange Lyric_GetAttachIndexRangeFromVerseBufferIndex(int32_t AVerseIndex) const;
    TRkRange Lyric_GetBasicIndexRangeFromVerseBufferIndex(int32_t AVerseIndex) const;
    int32_t Lyric_GetBasicIndexOfVerseStart(int32_t AVerseIndex) const;
    TRkRange Lyric_GetVerseNumberRangeFromVerseBufferIndex(int32_t AVerseIndex) const;
    TRkRange Lyric_GetVerseNumberRangeFromAttachIndex(int32_t AAttachIndex) const;
    // Unites the verse-number ranges of all verses (an empty start-note range gives an empty range).
    TRkRange Lyric_GetVerseNumberRange(const TRkRange &AStartNoteRange) const;
    TRkRange Lyric_GetVerseNumberRange() const;
    std::vector<int32_t> Lyric_GetCompoundVerseArray() const; // sorted by first note
    void Lyric_GetInfo(int32_t &AVerseCount, int32_t &ALyricCount) const;
    std::vector<int32_t> Lyric_GetVerseArray_IncludeBasicIndex(int32_t ABasicIndex) const;
    int32_t Lyric_GetVerseCount_IncludeBasicIndex(int32_t ABasicIndex) const;
    bool Lyric_IsWithoutVerse(int32_t ABasicIndex) const;
    std::vector<int32_t> Lyric_GetVerseArrayFromStartNote(int32_t ABasicIndex) const;
    int32_t Lyric_GetVerseCountFromStartNote(int32_t ABasicIndex) const;
    // The verse's syllable on the note; -1 when none.
    int32_t Lyric_Find(int32_t AVerseIndex, int32_t ABasicIndex) const;
    // The first lyric symbol at or after the basic index; -1 when none.
    int32_t Lyric_GetFirstLyricAfterNote(int32_t ABasicIndex) const;
    // The voice section holding the verse's first note; -1 when none.
    int32_t SectionInfo_IndexOf_FromLyricVerseIndex(int32_t AVerseIndex) const;
    // The verse's nearest syllable before / after the note, within the verse's notes; -1 when none.
    int32_t Lyric_FindPrev(int32_t AVerseIndex, int32_t ABasicIndex) const;
    int32_t Lyric_FindNext(int32_t AVerseIndex, int32_t ABasicIndex) const;
    // The nearest basic index with lyrics from AFrom on (backward: at or before it); -1 when none.
    int32_t Lyric_FindBasicIndexWithLyric(int32_t AFrom, bool bBackward) const;
    // Automatic spreading: the note that takes the next syllable after AFrom (passing ties, slurs,
    // accompaniment groups and rests); ASkipped: the notes passed over. -1 when none.
    int32_t FindNextLyricPos(int32_t AFrom, int32_t &ASkipped) const;
    // From one note to a later one: the bars between them and the note's place (within its bar when
    // a bar is crossed, else the notes between). False unless both are notes in that order.
    bool Lyrics_GetRightLocation(int32_t AFrom, int32_t ATo, int32_t &ANoteCount, int32_t &ABarlineCount) const;
    int32_t Lyrics_GetNoteIndex(int32_t ABasicIndex) const; // notes in 0..index, minus 1
    int32_t Lyrics_GetSkipNoteCount(int32_t AFrom, int32_t ATo) const; // notes in from..to minus 2
    // Rewrites every syllable's skip run so that the verse spreads over the notes automatically.
    void Lyrics_ReformatLyricsVerse(
        TrecNbx4ABCParseInfo_Lyrics_Verse &AVerse, bool bAutoRightLocate, bool bUseBarlineCountToSkip) const;

    // ==== Lyric queries (Nbx4.SimpleBuffer.Lyric.Query.cpp) ============================================
    // The questions the edits, dialogs and key handlers ask about verses and syllables. A verse's
    // note range runs from its first to its last syllable's note; a verse that placed nothing has none
    // and answers False, -1 or nothing everywhere.
    bool Lyric_GetParseInfoFromAttachIndex(int32_t AAttachIndex, TrecNbx4ABCParseInfo_Lyric &AItem) const;
    // The highlighted lyric's syllable data; the default data when the highlight is no lyric.
    TrecNbx4SymbolPureLyricData Lyric_Highlight_GetPureLyricData() const;
    // The verse's syllables from the first whose note is at or after the range start up to the one on
    // the range end (or the one before the first past it); empty when none lies on or past the end.
    TRkRange _Lyric_GetAttachIndexRangeFromBasicIndexRange(int32_t AVerseIndex, const TRkRange &ABasicIndexRange) const;
    // Verses whose note range meets the range and whose verse numbers hold AVerseNumber (-1: any),
    // by first note.
    std::vector<int32_t> Lyric_GetVerseArray(const TRkRange &ABasicIndexRange, int32_t AVerseNumber) const;
    std::vector<int32_t> Lyric_GetVerseArray_IncludedByBasicIndexRange(const TRkRange &ABasicIndexRange) const;
    bool Lyric_BasicIndexRangeIsIncludeVerse(const TRkRange &ABasicIndexRange) const;
    // Comparisons of a verse's note range with a basic index or range.
    bool Lyric_VerseIsAfterBasicIndex(int32_t AVerseIndex, int32_t ABasicIndex) const;
    bool Lyric_VerseIsAfterBasicIndexRange(int32_t AVerseIndex, const TRkRange &ABasicIndexRange) const;
    bool Lyric_VerseIsBeforeBasicIndex(int32_t AVerseIndex, int32_t ABasicIndex) const;
    bool Lyric_VerseIsBeforeBasicIndexRange(int32_t AVerseIndex, const TRkRange &ABasicIndexRange) const;
    bool Lyric_VerseIsIncludeBasicIndex(int32_t AVerseIndex, int32_t ABasicIndex) const;
    bool Lyric_VerseIsIncludeBasicIndexRange(int32_t AVerseIndex, const TRkRange &ABasicIndexRange) const;
    bool Lyric_VerseIsStartFromBasicIndex(int32_t AVerseIndex, int32_t ABasicIndex) const;
    bool Lyric_VerseIntersectsWithBasicIndexRange(int32_t AVerseIndex, const TRkRange &ABasicIndexRange) const;
    // The first symbol of the range with lyrics (backward: the last); -1 when none.
    int32_t Lyric_FindBasicIndexWithLyric(const TRkRange &ABasicIndexRange, bool bBackward) const;
    // Text ranges: a syllable's whole item (run and blanks included), the syllable alone, a whole
    // verse, a verse's written prefix (invalid for the implicit first verse, which has none).
    TRkRange Lyric_GetABCTextRange_All(int32_t AAttachIndex) const;
    TRkRange Lyric_GetABCTextRange_Text(int32_t AAttachIndex) const;
    TRkRange Lyric_GetABCTextRange_VerseIndex(int32_t AVerseIndex) const;
    TRkRange Lyric_GetABCTextRange_VersePrefix(int32_t AVerseIndex) const;
    // A range of lyrics (a verse, the lyrics as a whole) may run from one .Words block into a later
    // one. Its text without what stands between the blocks (the lyric lines joined by line ends),
    // and the replacement that puts ANewText in the place of its lyric lines: one item over the
    // whole range that keeps what lies between the lyric lines as it is.
    QString Lyric_GetLyricLinesText(const TRkRange &ARange) const;
    // The same text without its comments, as the verse dialog shows it (a line of comments only is
    // left out), and where the text position APos stands in it (-1: on no lyric text).
    QString Lyric_GetLyricLinesText_WithoutComments(const TRkRange &ARange, int32_t APos, int32_t &AOffset) const;
    TrecNbx4ABCTextReplaceItem Lyric_ReplaceLyricLines(const TRkRange &ARange, const QString &ANewText) const;
    // The same as an item for each part of the lyric lines (the first takes ANewText, the others are
    // emptied), for a list that also changes a section between the blocks.
    TNbx4ABCTextReplaceItems Lyric_ReplaceLyricLineParts(const TRkRange &ARange, const QString &ANewText) const;
    // The note a new verse starts on: the highlighted note; with no highlight and no selection the
    // next note on the caret's line; else -1.
    int32_t Lyric_GetBasicIndexForAddNewVerse() const;
    // Lyrics of the lyric's note lying over it (itself included), the one of them whose verse has the
    // fewest syllables, and the pairs of verses of one verse number that share notes.
    std::vector<int32_t> Lyric_GetOverlayLyricArray(int32_t AAttachIndex) const;
    int32_t Lyric_GetOverlayLyricWithinVerseOfLeastCharCount(int32_t AAttachIndex) const;
    std::vector<TrecNbx4RulesCheckItem_LyricOverlap> Lyric_GetOverlayInfoArray(int32_t AVerseNumber) const;
    // A verse read from the lyric dialogs' record; with automatic spreading its skip runs are computed.
    TrecNbx4ABCParseInfo_Lyrics_Verse Lyric_MakeVerseParseInfo(const TrecNbx4LyricVerseInfo &AInfo) const;
    // The verse's lyric text (respread when automatic); bNoReturn: line breaks become blanks. False
    // when the text is empty.
    bool Lyric_GetABCTextOfVerse(const TrecNbx4LyricVerseInfo &AInfo, bool bNoReturn, QString &AABCText) const;
    QString Lyric_GetABCTextOfVerse_AutoRightLocation(const TrecNbx4LyricVerseInfo &AInfo) const;
    // The melody text for the verse dialog's preview: from a note to the end of its line (or of the
    // next non-empty line), starting at the full-beat note at or before a location's note.
    bool LyricVersePreview_GetABCText_FromBasicIndex(int32_t AFrom, bool bTwoLines, QString &AABCText) const;
    bool LyricVersePreview_GetABCText_FromHorzLocation(const TrecNbx4HorzLocation &AHorzLocation, bool bTwoLines,
        QString &AABCText, int32_t &ANoteOffset_FullBeat) const;
    // The note on a full beat at or before AFrom and how many notes back it lies; for a symbol that
    // is no note the next note with offset 0; -1 (offset -1) when there is none.
    int32_t FindFullBeatNote_ForAttachBranchPreview(int32_t AFrom, int32_t &ANoteOffset_FullBeat) const;
    // The lyric the arrow keys move to from a lyric: by page position (_SelectLyricToEdit), or within
    // its verse (_SelectLyricToEdit2). False (and -1) when there is none.
    bool _SelectLyricToEdit(int32_t AFrom, TNbx4MoveDirection ADirection, int32_t &ANew) const;
    bool _SelectLyricToEdit2(int32_t AFrom, TNbx4MoveDirection ADirection, int32_t &ANew) const;

    // ==== Lyric layout (Nbx4.SimpleBuffer.Lyric.Layout.cpp) ============================================
    // Widens the advance widths so that neighbouring syllables keep the document's gap; True when
    // some width changed.
    bool Lyric_CheckAllOcupy();
    // The next note with lyrics after ABasicIndex and the width missing up to it; True when more
    // than 0.01 mm is missing.
    bool _Lyric_CheckOcupy(int32_t ABasicIndex, int32_t &ANext, float &AMissing) const;
    // Moves every lyric down to its line's verse rows, centring compound verses where they split or join.
    void AdjustLyricsVertPos();
    // The first run of the verse's lyrics on the line: its notes, attach indexes and places in the verse.
    bool Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(int32_t AVerseIndex, int32_t ALineIndex,
        TRkRange &ABasicIndexRange, TRkRange &AAttachIndexRange, TRkRange &AVerseRange) const;
    int32_t Lyric_FindBasicIndexPosForVerseSplit(int32_t ALineIndex, int32_t &ACompoundVerse) const;
    int32_t Lyric_FindBasicIndexPosForVerseCompound(int32_t ALineIndex, int32_t &ACompoundVerse) const;
    bool Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(int32_t ALineIndex, float &AOffset) const;
    bool Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(int32_t ALineIndex, float &AOffset) const;
    // The verse's row on the line (0-based, in rows), a relocated compound verse's middle row included.
    float Lyric_GetActualVerseVertLocation(int32_t AVerseIndex, int32_t ALineIndex) const;
    bool _Lyric_HasEnglish(int32_t ABasicIndex) const;
    bool _Lyric_VerseIsLocked(int32_t AVerseIndex) const;
    float _Lyric_RelocateOffset(int32_t ALineIndex) const;
    void _Lyric_MoveNoteLyrics(int32_t ABasicIndex, float ADY);
    // The joined extension lines of the lyrics on the notes of the range (page mm).
    std::vector<TGPRectF> _UnderlineConnect_GetRectArray_Lyrics(const TRkRange &ABasicIndexRange) const;
    // The same, with the lyric run (Lyric_GetAttachIndexRange) and the ascending attach indexes that
    // may lie on the range (a superset) already found, as drawing a page does once for all its lines.
    std::vector<TGPRectF> _UnderlineConnect_GetRectArray_Lyrics(const TRkRange &ABasicIndexRange,
        const TRkRange &ALyricAttachIndexRange, const std::vector<int32_t> &AAttachIndexes) const;

    // ==== Measures and meters (Nbx4.SimpleBuffer.Measure.cpp) ==========================================
    // Note lengths (DV) are in quarter notes; a beat position is the DV sum from the measure start.
    int32_t GetMeasureCount() const { return Measure_GetCount(); }
    int32_t GetMeasuresCount() const { return Measure_GetCount(); }
    bool Measure_IsEmpty() const { return MeasureInfoArray.empty(); }
    bool Measure_CheckIndex(const TRkRange &ARange) const;
    // Without a closing barline and without a leading Return.
    TRkRange Measure_GetBasicIndexRange_NoBarline(int32_t AIndex) const;
    int32_t Measure_GetFirstNote(int32_t AIndex) const;
    bool Measure_WithNote(int32_t AIndex) const;
    bool Measure_HasNote(int32_t AIndex) const { return Measure_WithNote(AIndex); }
    // The first / last measure of the score that holds a note.
    bool Measure_IsFirst_HasNote(int32_t AIndex) const;
    bool Measure_IsLast_HasNote(int32_t AIndex) const;
    bool Measure_IsFirstOrLast_HasNote(int32_t AIndex) const
    {
        return Measure_IsFirst_HasNote(AIndex) || Measure_IsLast_HasNote(AIndex);
    }
    float Measure_GetDVSum(int32_t AIndex) const;
    // The meter in force in the measure; 0/0 for a bad index.
    TrecNbx4Meter Measure_GetMeter(int32_t AIndex) const;
    bool Measure_IsWithDVError(int32_t AIndex) const;
    bool Measure_IsWithDVError_System(int32_t AIndex) const;
    bool Measure_IsAtLineStart(int32_t AIndex) const;
    // The positioned bounds from the measure's first note to its last (empty across pages).
    TGPRectF Measure_GetBounds_Note(int32_t AIndex) const;
    TrecNbx4RectAtPage Measure_GetBounds_Note_RectAtPage(int32_t AIndex) const;
    // The positioned bounds from the first note of a basic range to its last (empty without notes).
    TrecNbx4RectAtPage Basic_GetNoteBounds_RectAtPage_Range(const TRkRange &ARange) const;
    TRkRange MeasureRange_GetBasicIndexRange(const TRkRange &AMeasureRange) const;
    TRkRange MeasureRange_GetLineRange(const TRkRange &AMeasureRange) const;
    bool MeasureRange_AtSameLine(const TRkRange &AMeasureRange) const;
    bool MeasureRange_AtLineStart(const TRkRange &AMeasureRange) const;
    // Invalid when an end (Returns at both ends dropped) lies in no measure.
    TRkRange GetMeasureRangeFromBasicIndexRange(const TRkRange &ARange) const;
    TRkRange GetMeasureRangeFromLineIndexRange(const TRkRange &ALineRange) const;
    // A caret on a barline inside a line belongs to the next measure.
    int32_t GetMeasureIndexOfCaret() const;
    // A note's index among the notes of its measure; -1 for other symbols.
    int32_t Basic_GetNoteIndexAtMeasure(int32_t ABasicIndex) const;
    float Basic_GetDVSumWithinMeasure_Before(int32_t ABasicIndex) const;
    float GetBeatPos(int32_t ABasicIndex) const { return Basic_GetDVSumWithinMeasure_Before(ABasicIndex); }
    // The position falls on a multiple of the meter's beat unit (the rhythm-pattern beat).
    bool _IsAtFullBeatPos(const TrecNbx4Meter &AMeter, float ABeatPos) const;
    // The meter of the measure holding the index, else of the nearest earlier measure, else the
    // title block's; an invalid meter of a measure or of the title block reads as 4/4.
    TrecNbx4Meter GetMeterFromBasicIndex(int32_t ABasicIndex) const;
    TrecNbx4Meter GetMeterForCaretPos() const;
    // AInitMeter replaced by the last meter symbol inside the measure.
    TrecNbx4Meter GetMeterFromMeasureIndex_ByScan(const TrecNbx4Meter &AInitMeter, int32_t AMeasureIndex) const;
    // What the title block says of the melody: its meters, its first meter (invalid without one), its
    // first key (semitones from C) and its first tempo.
    TrecNbx4Meter GetFirstMeterFromTitleBlock() const;
    TNbx4MeterArray GetMetersFromTitleBlock() const;
    void GetMelodyInfo_FromTitleBlock(TrecNbx4Meter &AMeter, int32_t &AKey, float &ATempo) const;
    TrecNbx4Meter GetInitMeter() const;
    float GetInitTempo() const;
    // ---- Playing the score (Nbx4.SimpleBuffer.Melody.cpp)
    // The repeat taken when playing: the last start-repeat barline, the end-repeat barlines after
    // it and the barline where the first ending starts; reset for a score of several parts.
    void GetRepeatInfo(TrecNbx4RepeatInfo &ARepeatInfo) const;
    // Fills AMidiBuffer with the range APlayInfo asks for (its repeat info is refreshed first);
    // false when the range holds no note. A score of several parts plays the systems the range
    // touches, every part on its channel (or only the solo part of the settings).
    bool Melody_MakeBuffer(TMidiBuffer &AMidiBuffer, TrecNbx4Melody_PlayInfo &APlayInfo);
    // One voice's symbols of a basic-index range from AAtTime_Start (quarters) on one channel;
    // AAtTime_End is where it stopped. With bInitialize (and a start at 0) the event buffer is
    // initialised from the title block and the start moves into the first note's measure.
    bool Melody_MakeBuffer_SinglePart(TMidiBuffer &AMidiBuffer, const TMidiBufferInitStatus &AInitStatus,
        float &AAtTime_End, bool bInitialize, float AAtTime_Start, int32_t AChannel,
        const TrecNbx4RepeatInfo &ARepeatInfo, const TRkRange &ABasicIndexRange) const;
    // A run of single-part systems as one voice on channel 0, from AAtTime_Start; false when the
    // run holds a system of several parts or no symbol.
    bool Melody_MakeBuffer_SystemLine_SinglePart(TMidiBuffer &AMidiBuffer, const TMidiBufferInitStatus &AInitStatus,
        const TRkRange &ASystemLineRange, float AAtTime_Start, float &AAtTime_End) const;
    // One system of several parts, each part on its channel (only APartIndexOfSolo when the system
    // has that part); AAtTime_End is the latest end of the parts played.
    bool Melody_MakeBuffer_SystemLine_MultiParts(TMidiBuffer &AMidiBuffer, const TMidiBufferInitStatus &AInitStatus,
        int32_t ASystemLineIndex, float AAtTime_Start, float &AAtTime_End, int32_t APartIndexOfSolo) const;
    // ASystemLineCount systems (-1: to the last) from ASystemLineIndexFrom, one after the other;
    // false when they hold no note.
    bool Melody_MakeBuffer_MutilParts(TMidiBuffer &AMidiBuffer, const TMidiBufferInitStatus &AInitStatus,
        float &ATotalDuration, int32_t ASystemLineCount, int32_t ASystemLineIndexFrom, int32_t APartIndexOfSolo) const;
    // The same into the program's melody player with the program's play settings; false without a
    // player.
    bool Melody_MakeBuffer();
    // Silences audition notes, fills the player's buffer and plays it; false without an output
    // (nothing would sound, nor would the end ever be reported) or when nothing is to be played.
    bool Melody_MakeBufferAndPlay(bool bNoMetronomeSound, float ASpeedRatio);
    void Melody_UpdateBuffer();
    // Starts (an output and a buffer with notes needed) or stops playing; the playing note is
    // cleared either way. True when the player is then as asked.
    bool Melody_SetPlayOn(bool AValue, bool bNoMetronomeSound, float ASpeedRatio);
    static bool Melody_IsPlaying();
    // Scrolls the page view so that the playing note's system comes into view; true when it scrolled.
    bool PlayingNote_ScrollToLeftTop();
    // "5", or "5(12)" with the number counted over all systems when the score has several parts.
    QString GetBarNumberOfMeasure(int32_t AIndex) const;
    QString GetBarNumberOfCaretMeasure() const;
    // The meter and the beat position in eighths of a note, where a temporary voice would start.
    void GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(
        int32_t ABasicIndex, TrecNbx4Meter &AMeter, int32_t &AEighths) const;
    void GetInitMeterAndInitBeatPosForAddAttachBranch(TrecNbx4Meter &AMeter, int32_t &AEighths) const;
    // The page x of a beat position in a measure; 0 without notes.
    float GetPagePosXFromBeatPos(int32_t AMeasureIndex, float ABeatPos) const;
    // What the rhythm-pattern run asks of the rhythm-pattern catalogue.
    struct TNbx4DVGroupCatalogueLookup
    {
        std::function<int32_t(TNbx4UCDV AUCDV)> GetMinNoteCount;
        std::function<int32_t(TNbx4UCDV AUCDV)> GetMaxNoteCount;
        // The pattern whose durations are ADurations read backwards; -1 when none.
        std::function<int32_t(TNbx4UCDV AUCDV, const TNbx4DurationArray &ADurations)> IndexOf_Invert;
    };
    // The run of notes ending at AFrom that a rhythm-pattern command applies to; invalid when none.
    TRkRange GetNoteRangeForDVGroup_from(int32_t AFrom, bool bAllNotesMustBe4th, bool bStartAtFullBeat) const;
    TRkRange GetNoteRangeForDVGroup_from(int32_t AFrom, bool bAllNotesMustBe4th, bool bStartAtFullBeat,
        const TNbx4DVGroupCatalogueLookup &ACatalogue) const;
    TRkRange GetNoteRangeForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th, bool bStartAtFullBeat) const;
    // The beat unit of the meter of the symbol's measure; a quarter when the symbol lies in no measure.
    TNbx4UCDV GetUCDV(int32_t AFrom) const;
    // A lookup of the lines that the measure queries read: the first line whose basic range holds the
    // measure's.
    int32_t GetLineIndexFromMeasureIndex(int32_t AMeasureIndex) const;

    // ==== Rhythm patterns of runs of notes (Nbx4.SimpleBuffer.DVGroup.cpp) ============================
    // The patterns of the catalogue for the beat unit and note count of a range of notes
    // (AAllDVGroupItems, catalogue indexes in the order of FindItems) and the position among them of
    // the range's own pattern (-1 when it has none). False, with a quarter beat and empty lists, when
    // the range holds other symbols, starts off the beat while asked not to, or no pattern has as
    // many notes. bAllNotesMustBe4th is not consulted.
    bool GetDVGroupInfo_Range(const TRkRange &ABasicIndexRange, bool bAllNotesMustBe4th, bool bStartAtFullBeat,
        TNbx4UCDV &AUCDV, TNbx4DurationArray &ADurationArray, TNbx4PitchArrays &APitchesArray,
        std::vector<int32_t> &AAllDVGroupItems, int32_t &ADVGroupItemIndex) const;
    // The run at the caret or the selected notes written in every pattern of their beat unit and
    // note count, one text per pattern, with the patterns' catalogue indexes.
    bool GetABCTextArrayForDVGroup_CaretOrSelection(
        bool bAllNotesMustBe4th, bool bStartAtFullBeat, QStringList &ATexts, std::vector<int32_t> &AItemIndexes) const;

    // ==== Score queries: statistics, song information, systems, widths (Nbx4.SimpleBuffer.Query.cpp) ==
    // Read-only questions on a built score; each answers its "none" (0, -1, false, nullptr, an empty
    // rectangle or an invalid range) for a bad index, an empty score or a missing page view.
    void GetDocInfo(TNbx4DocInfo &ADocInfo) const;
    // Fills the program's song information (Nbx4SongInfo()); its total time rebuilds the player's
    // event buffer.
    void GetSongInfo();
    // The play time in seconds of the current play range, from a freshly made event buffer; 0
    // without a player or when the range holds no note.
    float GetTotalTime();
    // The sum of the duration values of the notes of a range; 0 for an invalid range.
    float GetTotalDuration(const TRkRange &ABasicIndexRange) const;
    // The symbol's bounds in screen pixels of the page view.
    QRect GetSymbolRect_Screen(TNbx4Symbol *ASymbol) const;
    TNbx4Symbol *GetSymbolFromSymbolBufferIndex(const TrecNbx4SymbolBufferIndex &AIndex) const;
    // The basic symbol at the caret when nothing is selected.
    TNbx4Symbol *GetSymbolOfCaret() const;
    int32_t GetSystemLineCount() const { return System_GetCount(); }
    int32_t GetSystemLineIndexFromLineIndex(int32_t ALineIndex) const;
    int32_t GetSystemLineIndexFromBasicIndex(int32_t ABasicIndex) const;
    int32_t GetSystemLineIndexOfCaret() const;
    // From the system of the range's first symbol to that of its last.
    TRkRange GetSystemLineIndexRangeFromBasicIndexRange(const TRkRange &ABasicIndexRange) const;
    // The measure slots of all systems.
    int32_t GetSystemMeasureCount() const;
    // The widths of a line's symbols without its Return; 0 for an empty line. Nothing is laid out.
    float Layout_GetFixedWidth(int32_t ALineIndex) const;
    float Layout_GetTotalWidth(int32_t ALineIndex) const;
    bool IsEmpty_Basic() const { return Basic_IsEmpty(); }
    bool IsEmpty_Attach() const { return Attach_GetCount() == 0; }
    bool IsEmpty_PageBuffer() const { return PageBuffer_GetCount() == 0; }
    bool IsMultiParts() const { return System_AnyIsMultiParts(); }
    bool IsSinglePart() const { return !IsMultiParts(); }
    // Both lines exist and lie on one page; for a range its first and last line.
    bool IsSamePage(int32_t ALineIndex1, int32_t ALineIndex2) const;
    bool IsSamePage(const TRkRange &ALineRange) const;
    // No lyric verse covers the note, or some verse starts there.
    bool Lyric_IsFreeOrVerseStart(int32_t ABasicIndex) const;
    // The basic symbol under a point of the page view; -1 without a view or a symbol there.
    int32_t DevicePosToBasicIndex(const QPoint &ADevicePos, bool &AbExactly) const;

    // ==== Arcs, ties and tuplets (Nbx4.SimpleBuffer.Arc.cpp) ===========================================
    // The arc info stages in their order; ArcRangeArray and ArcInfoArray end up in the same order (by
    // last basic index, inner arcs first).
    void ArcInfoArray_GetBasicIndexRange();
    void ArcInfoArray_GetArcDepth();
    static void ArcInfoArray_GetArcDepth_Start(std::vector<TrecNbx4ArcInfoItem> &AArray);
    static void ArcInfoArray_GetArcDepth_End(std::vector<TrecNbx4ArcInfoItem> &AArray);
    void ArcInfoArray_GetTupletNumberAndVertOffsetCoef();
    void ArcInfoArray_GetbTie();
    // By first index, then last index ascending / by last index, then first index descending.
    static void ArcInfoArray_Sort_AccordingStartIndex(std::vector<TrecNbx4ArcInfoItem> &AArray);
    static void ArcInfoArray_Sort_AccordingEndIndex(std::vector<TrecNbx4ArcInfoItem> &AArray);
    // False for a bad or repeated pair and for an arc that would cross another.
    bool ArcInfoArray_CanAddArc(int32_t ABasicIndex1, int32_t ABasicIndex2) const;
    // The arc over exactly these symbols (in either order); -1 when none.
    int32_t ArcInfoArray_BasicIndexOf(int32_t ABasicIndex1, int32_t ABasicIndex2) const;
    int32_t ArcInfoArray_BasicIndexOf(const TRkRange &ARange) const;
    // The arcs that hold the index other than as their last.
    std::vector<int32_t> ArcInfoArray_GetArcsPassBy(int32_t ABasicIndex) const;
    // The arcs that end at the index, by first index ascending.
    std::vector<int32_t> ArcInfoArray_GetArcArray_EndsFrom(int32_t ABasicIndex) const;
    // The arcs wholly inside the range, and with bIncludeWrappedArc the wrapped arcs overlapping it.
    std::vector<int32_t> ArcInfoArray_GetArcsWithinBasicIndexRange(
        const TRkRange &ARange, bool bIncludeWrappedArc) const;
    // The attach index of the arc's symbol (whole or left part) at its first symbol; -1 when none.
    int32_t ArcInfoArray_GetAttachIndexFromItemIndex(int32_t AItemIndex) const;

private:
    // The arcs by first basic index (then last index, then place in ArcInfoArray), filled by the
    // depth stage, which leaves ArcInfoArray in its final order. The lookups by first index use it
    // while it is as long as ArcInfoArray and scan the array otherwise.
    void ArcInfoArray_UpdateStartIndex();
    bool _ArcInfoArray_FindStarts(int32_t ABasicIndex, std::vector<int32_t>::const_iterator &AFirst,
        std::vector<int32_t>::const_iterator &AEnd) const;
    std::vector<int32_t> FIndex_ArcsByStart;

public:

    // ==== Arcs and voltas on the page (Nbx4.SimpleBuffer.Arc.Layout.cpp, .FangZi.cpp) ==================
    // Layout stages, after the one-row placement: every arc and volta of the voice as attached symbols
    // (whole, or a left and a right part where it wraps); and, after all attached symbols are placed,
    // the wrapped attached arcs and voltas stretched to their line ends.
    void CreateArcs();
    void GetFangZiInfoArray();
    void CreateFangZis();
    void ProcessAutoAlign_WrappedAttachArcs();
    void ProcessAutoAlign_WrappedAttachFangZis();
    // An arc's lines, whether it wraps, its length, the offsets of its two ends from their symbols and
    // its shape; False (no symbol) when an end symbol has no line.
    bool _CalcArcBasicInfo(TrecNbx4ArcInfoItem &AItem, bool &AbWrap, float &AFullLength, TGPPointF &AStartOffset,
        TGPPointF &AEndOffset, TNbx4SymbolArcShape &AShape) const;
    // The attach items of an arc: a whole one, or a left and a right part; none when it has no geometry.
    void _CreateAttachItemFromArcInfoItem(TrecNbx4ArcInfoItem &AItem, bool &AbWrap, TrecNbx4AttachBufferItem &ARight,
        TrecNbx4AttachBufferItem &ALeft, TrecNbx4AttachBufferItem &AFull) const;
    void _CreateAttachItemFromFangZiInfoItem(int32_t AItemIndex, TrecNbx4AttachBufferItem &AFull,
        TrecNbx4AttachBufferItem &ARight, TrecNbx4AttachBufferItem &ALeft) const;
    // The attach index of the volta whose measures are exactly the range; -1 when none.
    int32_t FangZiInfoArray_Find(const TRkRange &AMeasureRange) const;
    // The text of a volta (of its left part for a right part); empty when none.
    QString GetFangZiText(int32_t AAttachIndex) const;
    // A volta that is no right part: itself; a right part: the volta part that starts it; -1 else.
    int32_t GetAttachIndexOfFangZiLeftHeader(int32_t AAttachIndex) const;
    // The attached voltas of .Attachments at a basic symbol that start there / that end there.
    std::vector<int32_t> GetAttachFangZiArray_StartsWith(int32_t ABasicIndex) const;
    std::vector<int32_t> GetAttachFangZiArray_EndsWith(int32_t ABasicIndex) const;
    // Every attached symbol of the basic symbol, in buffer order; cAllBasicSymbols selects all.
    static constexpr int32_t cAllBasicSymbols = -999;
    std::vector<int32_t> GetAttachIndexArray(int32_t ABasicIndex) const;
    // Where a new attached volta hangs: the next barline of the line (else its last symbol before the
    // Return) for its right side, the previous barline (else the line's first symbol) for its left.
    int32_t GetAttachToFromBasicIndex_ForAddAttachFangZi(int32_t ABasicIndex, bool bRightSemiSide) const;

private:
    float _GetArcClearTop(int32_t AFirst, int32_t ALast) const;
    float _GetArcSymbolTop(int32_t AAttachIndex) const;
    template <typename TVisit> void _VisitCreatedArcs(const TRkRange &ARange, TVisit AVisit) const;
    bool _Attach_IsRightPart(int32_t AAttachIndex) const;
    // Lookups that live while CreateArcs runs: the created arcs by the basic index they end at, and
    // the lowest tops of the created wrapped arcs (Nbx4.SimpleBuffer.Arc.Layout.cpp).
    struct TCreatedWrappedArcs;
    std::vector<std::vector<int32_t>> FCreatedArcs_ByEndIndex;
    TCreatedWrappedArcs *FCreatedWrappedArcs = nullptr;

public:

    // ==== Layout: advance widths, justification, one-row placement (Nbx4.SimpleBuffer.Layout.cpp) =====
    // Lengths are page millimetres, coefficients digit widths of the symbol. The width queries change
    // nothing; the layout's own measures (the _Update forms below) also widen a range's first symbol to
    // the lyrics that reach left of it.
    float _AutoGetAWCoef(const TrecNbx4HorzSpacingInfoForGetAW &AInfo) const;
    float _GetAWCoefFromDV(float ADV) const;
    float _GetAWCoefSum(const TRkRange &ARange) const;
    // The indent or first left width (widened to the first lyrics' overhang) plus the last right width.
    float _GetLeftWidthPlusRightWidth_Range(const TRkRange &ARange) const;
    // That width plus the advances of every symbol but the last.
    float _GetTotalWidth_Range(const TRkRange &ARange) const;
    float _GetTotalWidthFromMeasureIndexRange(const TRkRange &AMeasureRange) const;
    // What justification leaves alone: the outer width, and the locked advances unless ignored.
    float _GetTotalFixedWidth_Range(const TRkRange &ARange, bool bIgnoreLocked) const;
    void AdjustAWCoefToFitLayoutWidth();
    void UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF &AFirstSymbolRefPt);
    // Updates every basic symbol and places it on one row from the origin, in one pass.
    void UpdateAllBasicSymbolsAndHorzPosFromAW();
    float _GetDelta_ForInlineChangeAction_AWCoef(int32_t ABasicIndex, TNbx4InlineChangeAction_AWCoef AAction) const;
    // The replacements that scale the coefficients of a range (the unlocked ones unless bIgnoreLocked).
    bool Layout_AdjustAW(
        const TRkRange &ARange, bool bIgnoreLocked, TNbx4ABCTextReplaceItems &AItems, float AFactor) const;
    // The free room between a measure's (a line's) right edge and the layout's right edge.
    float Layout_GetLineGapX_Measure(int32_t AMeasureIndex) const;
    float Layout_GetLineGapX_Line(int32_t ALineIndex) const;
    float Layout_GetLineLeft(int32_t ALineIndex) const;
    float Layout_GetLineRight(int32_t ALineIndex) const;
    // Measured from the barline before the range (its first symbol at a line start) to its last
    // symbol; 0 unless the range lies on one line.
    float Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(const TRkRange &AMeasureRange, bool bIgnoreLocked) const;
    float Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(const TRkRange &AMeasureRange) const;

private:
    float LeftWidthPlusRightWidth(const TRkRange &ARange, float &AExtraLeft) const;
    float SumOfAW_ExceptLast(const TRkRange &ARange, bool bLockedOnly) const;
    float Layout_LeftWidthPlusRightWidth_Update(const TRkRange &ARange);
    float Layout_TotalWidth_Update(const TRkRange &ARange);
    float Layout_TotalWidthFromMeasureIndexRange_Update(const TRkRange &AMeasureRange);
    float Layout_TotalFixedWidth_Update(const TRkRange &ARange, bool bIgnoreLocked);
    float StretchingDashesReach(const TRkRange &ALine, bool bIgnoreLocked) const;
    int32_t Layout_MeasureRangeStartSymbol(const TRkRange &AMeasureRange) const;

public:
    // ==== What every edit computation shares (Nbx4.SimpleBuffer.Edit.Contract.cpp) =====================
    // An edit computation (a method named Can...) answers whether a command can be carried out and,
    // when it can, the text replacements that carry it out and the selection or highlight after it.
    // It empties its out list on entry, so False always leaves it empty, and changes nothing. A family
    // has one base on explicit indexes and wrappers, named by suffix, that turn the editor state into
    // the base's arguments; the wrappers test their precondition with the helpers below, which read
    // the editor state only through the selection and highlight queries.
    using TNbx4EditBasicKindTest = bool (TNbx4SimpleBuffer::*)(int32_t) const;
    using TNbx4EditItemFunc = std::function<bool(int32_t, TrecNbx4ABCTextReplaceItem &)>;
    using TNbx4EditItemsFunc = std::function<bool(int32_t, TNbx4ABCTextReplaceItems &)>;

    // _Caret: an empty selection (and an empty highlight when asked) in a non-empty score; gives the
    // caret's edit symbol (the last basic symbol when the caret stands at the document end).
    bool Edit_CaretPrecondition(bool bNeedEmptyHighlight, int32_t &ABasicIndex) const;
    // _Selection: a non-empty selection (and an empty highlight when asked); gives its basic range.
    bool Edit_SelectionPrecondition(bool bNeedEmptyHighlight, TRkRange &ARange) const;
    // _CaretOrSelection: an empty highlight; gives the selection's range, or (caret's edit symbol, 1)
    // when nothing is selected.
    bool Edit_CaretOrSelectionPrecondition(TRkRange &ARange) const;
    // _Highlight of a basic symbol: a highlighted basic symbol that passes AKind (any kind when
    // nullptr), and an empty selection when asked; gives its basic index.
    bool Edit_HighlightBasicPrecondition(
        TNbx4EditBasicKindTest AKind, bool bNeedEmptySelection, int32_t &ABasicIndex) const;
    // _Highlight of an attached symbol: a highlighted attached symbol of AType, and an empty
    // selection when asked; gives its attach index.
    bool Edit_HighlightAttachPrecondition(TNbx4SymbolType AType, bool bNeedEmptySelection, int32_t &AAttachIndex) const;
    // _Range: a non-empty range whose both ends are basic indexes.
    bool Edit_RangePrecondition(const TRkRange &ARange) const;
    // _Range: runs the base for every index of the range in ascending order and appends the valid
    // items it gives; True when at least one index gave an item. AItems is emptied first.
    bool Edit_ForEachInRange(const TRkRange &ARange, const TNbx4EditItemFunc &ABase, TNbx4ABCTextReplaceItems &AItems) const;
    bool Edit_ForEachInRange_Items(
        const TRkRange &ARange, const TNbx4EditItemsFunc &ABase, TNbx4ABCTextReplaceItems &AItems) const;

public:
    // ==== Edits of indent and .Attachments items (Nbx4.SimpleBuffer.Edit.Layout.cpp) ===================
    // Each gives the text replacement(s) of the edit; False when it cannot be made.
    bool System_CanChangeParagraphOptions_Indent_Range(
        const TRkRange &AParagraphRange, TNbx4ABCTextReplaceItems &AItems, float AIndent) const;
    bool Attachments_CanChangeHorzLocation(
        int32_t AAttachIndex, const TrecNbx4HorzLocation &AValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool Attachments_CanDelete_FromAttachmentsIndex(int32_t AAttachmentsIndex, TrecNbx4ABCTextReplaceItem &AItem) const;
    // ==== Quick spacing steps and pasting as a temporary voice (Nbx4.SimpleBuffer.Edit.QuickAdjust.cpp) ====
    // The document's note spacing (advance widths and least gaps) one step wider, or narrower with
    // bNarrow; a fine step is smaller. Refused where a value would leave its range or nothing written
    // would change.
    bool CanQuickAdjustHorzSpacing(bool bNarrow, bool bFine, TNbx4ABCTextReplaceItems &AItems) const;
    // The gap from a line's lyrics (or notes) to the next line changed by ADelta digit heights; refused
    // outside 0 .. 10.
    bool CanQuickAdjustVertSpacing(float ADelta, TrecNbx4ABCTextReplaceItem &AItem) const;
    // The notes clipboard's melody as a new temporary voice on the note or barline at the caret (nothing
    // selected), placed and aligned as a converted selection is; refused for an empty clipboard.
    bool CanPasteAsAttachBranch_Caret(TrecNbx4ABCTextReplaceItem &AItem) const;

private:
    bool ControlOptionsReplaceItem(const TNbx4Symbol *ASymbol, const TrecNbx4SymbolControlOptions &AOptions,
        TrecNbx4ABCTextReplaceItem &AItem) const;

public:
    // ==== Line and measure widths, justification and paragraph options (Nbx4.SimpleBuffer.Edit.Paragraph.cpp)
    // Widths change the written AW coefficients of a line or of measures; paragraph options rewrite
    // the Return that closes a paragraph (one is inserted after a last paragraph that has none).
    // Lengths (Delta of measures) are millimetres; a line's Delta is a change of its coefficient sum.
    bool CanAdjustAllSymbolPosAtLineToJustifyLine_Line(
        int32_t LineIndex, TNbx4ABCTextReplaceItems &AItems, bool bIgnoreLockedAWCoef) const;
    bool CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(TNbx4ABCTextReplaceItems &AItems, bool bIgnoreLockedAWCoef) const;
    bool CanAdjustAllSymbolPosAtLineToJustifyLine_SelectedLines(
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection, bool bIgnoreLockedAWCoef) const;
    bool CanAdjustMeasureWidth_Range(
        const TRkRange &MeasureRange, float Delta, TNbx4ABCTextReplaceItems &AItems, bool bIgnoreLockedAWCoef) const;
    bool CanAdjustMeasureWidth_Selection(float Delta, TNbx4ABCTextReplaceItems &AItems, bool bIgnoreLockedAWCoef) const;
    bool CanAdjustMeasuresWidthToJustifyLine_Range(
        const TRkRange &MeasureRange, TNbx4ABCTextReplaceItems &AItems, bool bIgnoreLockedAWCoef) const;
    bool CanAdjustMeasuresWidthToJustifyLine_Selection(
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection, bool bIgnoreLockedAWCoef) const;
    bool CanAdjustLineWidth_Range_Delta(const TRkRange &LineIndexRange, float Delta, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanAdjustLineWidth_Caret(float Delta, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanAdjustLineWidth_SelectedLines(float Delta, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanAdjustLastSymbolPosAtLineToJustifyLine(int32_t LineIndex, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeParagraphOptions_Range(const TRkRange &AParagraphIndexRange,
        const TrecNbx4SymbolReturnPrivateOptions &NewValue, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanChangeParagraphOptions_Selection(const TrecNbx4SymbolReturnPrivateOptions &NewValue,
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanChangeParagraphOptions_JustifyHorz_Range(
        const TRkRange &AParagraphIndexRange, bool NewValue, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanChangeParagraphOptions_JustifyHorz_Selection(
        bool NewValue, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanRemoveParagraphIndent_Range(const TRkRange &AParagraphIndexRange, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanRemoveParagraphIndent_Selection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanUnlockAWCoefAndRemoveIndent_LineRange(const TRkRange &ALineIndexRange, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanUnlockAWCoefAndRemoveIndent_SelectedLines(
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // One paragraph's options written: its Return rewritten, or a Return inserted after its last symbol.
    bool _CanChangeParagraphOptions_One(
        int32_t AParagraphIndex, const TrecNbx4SymbolReturnPrivateOptions &NewValue, TNbx4ABCTextReplaceItems &AItems) const;

    // ==== The layout commands' own computations (Nbx4.SimpleBuffer.Edit.LayoutCommands.cpp) =============
    bool CanAdjustAWCoefToGrid_Caret(bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAdjustAWCoefToGrid_Caret_KeepWidth(bool bDecrease, bool bBarlineMode, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanAdjustMeasureWidth_Grid_Caret(bool bDecrease, bool bIgnoreLockedAWCoef, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanScatterBarlines_Selection_KeepWidth(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanAdjustMeasureCount_MakeInto_Caret(bool bIgnoreLockedAWCoef, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanAdjustMeasureCount_MakeOut_Caret(bool bIgnoreLockedAWCoef, TNbx4ABCTextReplaceItems &AItems) const;
    bool Layout_CanMakeInto_Caret_NewMethod(
        bool bNormalMode, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool Layout_CanMakeOut_Caret_NewMethod(
        bool bNormalMode, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool Layout_CanMakeIntoParagraphToSingleLine_SelectedLines(
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanAdjustParagraphIndent_Grid_Selection(bool bDecrease, bool bKeepWidth, TNbx4ABCTextReplaceItems &AItems,
        TrecNbx4Selection &NewSelection, bool bModify, float NewValueForModify) const;
    bool CanAlignLines_Selection(
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection, TNbx4AlignLinesError &Errors) const;
    bool CanAlignLines_Selection_NewMethod(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection,
        TNbx4AlignLinesError &Errors, bool bForceIndent, float ForceIndentValue) const;
    bool CanAdjustParagraphGap_Caret(bool bDecrease, bool bAutoAddOrRemoveReturn, TNbx4ABCTextReplaceItems &AItems) const;
    // Moves the Return that ends ALineIndex to stand after the basic index AAfter (of the next line,
    // or of its own line); the attachments of the symbols it passes move with them.
    bool _Layout_CanMoveLineReturn(int32_t ALineIndex, int32_t AAfter, TNbx4ABCTextReplaceItems &AItems) const;

public:
    // ==== Advance-width coefficients (Nbx4.SimpleBuffer.Edit.AWCoef.cpp) ==============================
    // Every item rewrites a symbol's "{C:...}" group through CanChangeControlOptions. Coefficients are
    // digit widths; a changed coefficient never goes below 0.01 (0 is automatic spacing).
    // One symbol by an action; the grid actions put the next symbol on the advance-width grid and
    // are refused on the last symbol of a line.
    bool CanChangeAWCoef(int32_t ABasicIndex, TNbx4InlineChangeAction_AWCoef AAction, TrecNbx4ABCTextReplaceItem &AItem,
        float AValue) const;
    // A range's coefficients scaled together, so that they keep their proportions: SetToValue, Zoom
    // and Delta by AValue, the grid and step actions by their step (the grid at the symbol after
    // the range); Unlock unlocks each symbol.
    bool CanChangeAWCoef_Range(const TRkRange &ABasicIndexRange, TNbx4InlineChangeAction_AWCoef AAction,
        TNbx4ABCTextReplaceItems &AItems, float AValue) const;
    bool CanChangeAWCoef_Line(int32_t ALineIndex, TNbx4InlineChangeAction_AWCoef AAction,
        TNbx4ABCTextReplaceItems &AItems, float AValue) const;
    // The range's sum grows by AValue; becomes AValue; is multiplied by AValue.
    bool CanChangeAWCoef_Range_Delta(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems, float AValue) const;
    bool CanChangeAWCoef_Range_SetValue(
        const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems, float AValue) const;
    bool CanChangeAWCoef_Range_Zoom(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems, float AValue) const;
    // A line's symbols without its Return, and without its last symbol when that is a barline.
    TRkRange _ChangeAWCoef_GetBasicIndexRangeFromLine(int32_t ALineIndex) const;
    // Locked at the coefficient the layout gave, so the symbol keeps its place.
    bool CanLockAWCoef(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanLockAWCoef_Range(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const;
    // A line's symbols without its Return and its last symbol.
    bool CanLockAWCoef_Line(int32_t ALineIndex, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanLockAWCoef_LineRange(const TRkRange &ALineRange, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanLockAWCoef_Selection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanLockAWCoef_SelectedLines(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // Every symbol of the line locked so that it ends on the nearest grid line; refused in a
    // horizontally justified paragraph.
    bool CanLockAWCoefToGrid_Line(int32_t ALineIndex, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanLockAWCoefToGrid_CaretLine(TNbx4ABCTextReplaceItems &AItems) const;
    bool CanLockAWCoefToGrid_SelectedLines(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // Back to automatic spacing (the right-line spacing too); the range forms answer True when
    // something was locked.
    bool CanUnlockAWCoef(int32_t ABasicIndex, bool bUnlockRightlineSpacing, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanUnlockAWCoef_Range(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanUnlockAWCoef_LineRange(const TRkRange &ALineRange, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanUnlockAWCoef_CaretLine(TNbx4ABCTextReplaceItems &AItems) const;
    bool CanUnlockAWCoef_Selection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanUnlockAWCoef_SelectedLines(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // Barlines locked below 0.1, which overlap their neighbours, unlocked; the whole score when
    // nothing is selected.
    bool Layout_UnlockBarlineAW_WhenOverlap_Range(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const;
    bool Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;

    // ==== Grace notes, right graces and right-line spacing (Nbx4.SimpleBuffer.Edit.Grace.cpp) =========
    // The grace and chord pitch toggles are with the other note changes (Nbx4.SimpleBuffer.Edit.Note.cpp).
    // The note's grace part := the grace text of APitches (none: the grace part goes).
    bool CanSetPitchesOfLeftGrace(int32_t ABasicIndex, const TNbx4PitchArray &APitches, TrecNbx4ABCTextReplaceItem &AItem) const;
    // Every symbol of the range a single, non-chord note (a drum note only with bIncludingDrum) of
    // the first one's duration; APitches their main pitches in order.
    bool _AllIsNormalSingleNoteAndSameDuraiton(const TRkRange &ABasicIndexRange, bool bIncludingDrum,
        TNbx4PitchArray &APitches, TNbx4Duration &ADuration) const;
    // The notes of the range (at most 8, one duration) become the grace pitches of the note after it
    // (before it: its right grace). The range goes as a deleted range does: the far marks of its
    // arcs, its attachments, and the verses following under the lyric lock mode. An empty range
    // takes the grace pitches off the note at its start.
    bool CanConvertRangeToGrace(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanConvertRangeToGrace_Selection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanConvertRangeToRightGrace(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanConvertSelectionToRightGrace(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // A text attachment right of the note drawing the pitches as a grace group.
    bool CanAddRightGrace(int32_t ABasicIndex, const TNbx4PitchArray &APitches, TrecNbx4ABCTextReplaceItem &AItem) const;
    // The control options with the coefficient and the right-line spacings replaced.
    bool CanChangeAWCoefAndRightlineSpacingCoef(int32_t ABasicIndex,
        const TRightLineSpacingCoefArray &ARightlineSpacingCoef, TrecNbx4ABCTextReplaceItem &AItem,
        float AAWCoef) const;
    // The right dots (at least 0.5) or right line ARightlineIndex (at least 1.0) of a note moved by
    // the step of AAction; with bKeepWidth the note keeps its advance, else it grows by the step.
    // NewSpacing and NewValue are not used: the step comes from the action.
    bool CanAdjustRightDotSpacingCoef(TNbx4InlineChangeAction_AWCoef AAction, int32_t ABasicIndex, float NewSpacing,
        TNbx4ABCTextReplaceItems &AItems, bool bKeepWidth) const;
    bool CanAdjustRightDotSpacingCoef_Caret(
        TNbx4InlineChangeAction_AWCoef AAction, float NewValue, TNbx4ABCTextReplaceItems &AItems, bool bKeepWidth) const;
    bool CanAdjustRightlineSpacingCoef(TNbx4InlineChangeAction_AWCoef AAction, int32_t ABasicIndex,
        int32_t ARightlineIndex, float NewSpacing, TNbx4ABCTextReplaceItems &AItems, bool bKeepWidth) const;
    bool CanAdjustRightlineSpacingCoef_Caret(TNbx4InlineChangeAction_AWCoef AAction, int32_t ARightlineIndex,
        float NewValue, TNbx4ABCTextReplaceItems &AItems, bool bKeepWidth) const;

private:
    // A conversion's items: the range deleted as CanDeleteBasicSymbol_Range deletes it, the
    // receiving note's item, then the verses following.
    bool _CanConvertRange_Items(const TRkRange &ABasicIndexRange, const TrecNbx4ABCTextReplaceItem &AReceiverItem,
        TNbx4ABCTextReplaceItems &AItems) const;
    bool _LockOthersOfLine(const TRkRange &ARange, int32_t ASkip, bool bAllOrNothing, TNbx4ABCTextReplaceItems &AItems) const;

public:
    // ==== Attachment edits (Nbx4.SimpleBuffer.Edit.Attachments.cpp) ===================================
    // Indexes are attach indexes unless a parameter is named AAttachmentsIndex (an item of the
    // .Attachments section). Locations written here are the basic-index form "@@n" (index + 1).
    bool CanChangeAttachmentsHeader(int32_t AAttachments, const TrecNbx4SectionItem_Attachments_Header &NewValue,
        TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAttachmentsOffsetCoefX(int32_t AAttachments, float NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    // Hangs the attachment on another basic symbol of the same page, its offset corrected so that it
    // stays where it is drawn.
    bool CanChangeAttachmentsSymbolAttachTo(
        int32_t AAttachments, int32_t NewAttachTo, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool Attachments_CanSetOffsetCoef(
        int32_t AAttachIndex, const TGPPointF &NewOffsetCoef, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool Attachments_CanChangeOffsetCoef(
        int32_t AAttachIndex, const TGPPointF &Delta_OffsetCoef, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool Attachments_CanDelete_FromAttachIndex(int32_t AAttachIndex, TrecNbx4ABCTextReplaceItem &AItem) const;
    // Any attached symbol: a voice arc loses both its marks, a lyric its whole item, anything else
    // the text that writes it.
    bool CanDeleteAttachSymbol(int32_t AAttachIndex, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanDeleteAttachSymbol_Highlight(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const;
    // The attachments at or after AFrom move with the symbols inserted or deleted there; those on
    // deleted symbols go.
    bool Attachments_CanInsertBasicSymbol(int32_t AFrom, int32_t SymbolCount, TNbx4ABCTextReplaceItems &AItems) const;
    bool Attachments_CanDeleteBasicSymbol(int32_t AFrom, int32_t ACount, TNbx4ABCTextReplaceItems &AItems) const;
    bool AttachmentsOfSingleBasicSymbol_CanMove(
        int32_t ABasicIndex, const TGPPointF &Delta_OffsetCoef, TNbx4ABCTextReplaceItems &AItems) const;
    bool AttachmentsOfSingleBasicSymbol_CanRemove(int32_t ABasicIndex, TNbx4ABCTextReplaceItems &AItems) const;
    // An often-used sign or a right grace nearer to a neighbour on its line than to its own symbol
    // is hung on that neighbour.
    bool CheckAttachments_TooFar(
        int32_t AAttachments, TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewAttachTo) const;
    bool CheckAllAttachments_TooFar(TNbx4ABCTextReplaceItems &AItems, int32_t &ItemsCount) const;
    // A copy of the attachment added as a new line, hung on NewAttachTo with NewOffsetCoef
    // (Nbx4.SimpleBuffer.Edit.AttachDrag.cpp).
    bool Attachments_CanDuplicate(int32_t AAttachIndex, int32_t NewAttachTo, const TGPPointF &NewOffsetCoef,
        TrecNbx4ABCTextReplaceItem &AItem) const;

    // ==== Attachments by dialog values and quick value steps (Nbx4.SimpleBuffer.Edit.AttachValues.cpp,
    // Nbx4.SimpleBuffer.Edit.AttachSteps.cpp) ==========================================================
    // One base per kind: setAdd hangs NewValue on the basic symbol ABasicIndex (writing the location
    // into NewValue) as a new line of .Attachments; setChange rewrites and setRemove deletes the whole
    // line of the attachment at the attach index. NewValue must be an item of the base's kind.
    bool CanEditAttachArc(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachArc,
        TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachBrace(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachBrace,
        TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachBranch(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachBranch,
        TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachDynamic(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachDynamic,
        TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachFangZi(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachFangZi,
        TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachOften(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachOften,
        TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachText(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachText,
        TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachExtend(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachExtend,
        TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    // On the highlight: setAdd on its basic symbol (the new attachment highlighted after the
    // rebuild), setChange and setRemove on a highlighted attachment of the kind.
    bool CanEditAttachArc_Highlight(TNbx4SymbolEditType AEditType, TrecNbx4SectionItem_Attachments &NewValue,
        TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    bool CanEditAttachBrace_Highlight(TNbx4SymbolEditType AEditType, TrecNbx4SectionItem_Attachments &NewValue,
        TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    bool CanEditAttachDynamic_Highlight(TNbx4SymbolEditType AEditType, TrecNbx4SectionItem_Attachments &NewValue,
        TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    bool CanEditAttachFangZi_Highlight(TNbx4SymbolEditType AEditType, TrecNbx4SectionItem_Attachments &NewValue,
        TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    bool CanEditAttachOften_Highlight(TNbx4SymbolEditType AEditType, TrecNbx4SectionItem_Attachments &NewValue,
        TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    bool CanEditAttachText_Highlight(TNbx4SymbolEditType AEditType, TrecNbx4SectionItem_Attachments &NewValue,
        TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    // setAdd needs a highlighted basic symbol.
    bool CanEditAttachExtend_Highlight(TNbx4SymbolEditType AEditType, TrecNbx4SectionItem_Attachments &NewValue,
        TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    // Attachments with default values: an arc at a note, a volta line at any symbol (starting at the
    // note's left edge, or its right edge for a right part), a curly brace at any symbol.
    bool CanAddAttachArc(
        int32_t ABasicIndex, TNbx4LineSymbolContinueStyle AContinueStyle, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAddAttachFangZi(
        int32_t ABasicIndex, TNbx4LineSymbolContinueStyle AContinueStyle, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAddAttachBrace_HuaKuoHao(int32_t ABasicIndex, bool bDirectionIsLeft, TrecNbx4ABCTextReplaceItem &AItem) const;
    // Quick value steps: one value of an existing attachment changed and its line rewritten.
    // NewColor 0: the page foreground, used automatically.
    bool CanChangeColor_AttachText(int32_t AAttachText, TGPColor NewColor, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAttachText_BarNumber(int32_t AAttachIndex, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAttachText_BarNumber_Highlight(bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAttachText_ChordName(int32_t AAttachIndex, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAttachText_ChordName_Highlight(bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAttachText_PureNote(int32_t AAttachIndex, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAttachText_PureNote_Highlight(bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAttachText_NoteWithCircle(int32_t AAttachIndex, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAttachText_NoteWithCircle_Highlight(bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    // A part name renamed: a part-name text attachment (APartName, an attach index; _Highlight the
    // highlighted one) gets NewPartName, not empty, as its text.
    bool System_CanChangePartName(int32_t APartName, const QString &NewPartName, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool System_CanChangePartName_Highlight(const QString &NewPartName, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAttachText_NormalText_ChangeFirstChar(
        int32_t AAttachIndex, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAttachText_NormalText_ChangeFirstChar_Highlight(bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachExtend_ChangeFirstChar(int32_t AAttachExtend, bool bPrevChar, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachExtend_ChangeFirstChar_Highlight(bool bPrevChar, TrecNbx4ABCTextReplaceItem &AItem) const;
    // A whole attach arc only.
    bool CanChangeAttachArc_TupletNumber(int32_t AAttachArc, int32_t Value, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeAttachArc_TupletNumber_Highlight(
        int32_t Value, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    // The attachment's item lost part of a text when it was read (texts keep at most 1000
    // characters, a volta text 200): writing its line back from the item would lose the rest, so
    // no whole-line rewrite is made of it.
    bool Attachments_IsCutOnReading(int32_t AAttachIndex) const;

private:
    bool _CanEditAttachments(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachIndex,
        TNbx4SectionAttachmentsItemType AKind, TrecNbx4SectionItem_Attachments &NewValue,
        TrecNbx4ABCTextReplaceItem &AItem) const;
    bool _CanEditAttachments_Highlight(TNbx4SymbolEditType AEditType, TNbx4SectionAttachmentsItemType AKind,
        TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem,
        TrecNbx4Highlight &NewHighlight) const;
    // A copy of the text attachment's item with Text_ABC replaced, rewritten as a change.
    bool _CanRewriteAttachText(int32_t AAttachIndex, const QString &AText_ABC, TrecNbx4ABCTextReplaceItem &AItem) const;
    // The highlighted attach index of a value step (its kind tested by the step).
    bool _AttachStep_Highlight(int32_t &AAttachIndex) const;

public:
    // ==== Multi-part systems (Nbx4.SimpleBuffer.Edit.System.cpp) ========================================
    // Lines through all parts of a system at the barline that ends the first part's measure
    // AMeasureIndex (styles normal, repeat start and end, final, double), with the repeat dots of a
    // repeat barline in every part; the parts' own barlines there are hidden, and the lines and dots
    // the barline carried before go, so that running it again replaces them.
    bool System_CanAddSolidLineToBarline_FromMeasureIndex(int32_t AMeasureIndex, TNbx4ABCTextReplaceItems &AItems) const;
    // The same for a measure that ends with a barline.
    bool System_CanAddSolidLineToBarline_FromMeasure(int32_t AMeasureIndex, TNbx4ABCTextReplaceItems &AItems) const;
    // Every measure of a multi-part system's first part; True when any measure gave items.
    bool System_CanAddSolidLineToBarline_FromSystemLineIndex(
        int32_t ASystemLineIndex, TNbx4ABCTextReplaceItems &AItems) const;
    bool System_CanAddSolidLineToBarline_FromBrace(int32_t ABrace, TNbx4ABCTextReplaceItems &AItems) const;
    // The highlighted brace; the highlight is cleared.
    bool System_CanAddSolidLineToBarline_FromBrace_Highlight(
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const;
    // A brace given the length, extra line and height automatic placement would give it (its X
    // offset stays); the _Highlight form clears the highlight.
    bool System_CanUpdateBrace(int32_t ABrace, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool System_CanUpdateBrace_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    // The highlighted brace's extra line made to run through APartCount (1 or 2) parts above the
    // parts it braces, the brace hung on the first symbol of the top part; 0 removes the extra line.
    bool System_CanAddExtraLineToBrace_FromBrace_Highlight(int32_t APartCount, TrecNbx4ABCTextReplaceItem &AItem) const;
    // The repeat dots in every part at every repeat barline of the highlighted brace's system.
    bool System_CanAddRepeatDotsToBrace_FromBrace_Highlight(TNbx4ABCTextReplaceItems &AItems) const;
    // The lines and dots through the parts of the highlighted brace's system removed; the parts'
    // barlines hidden under them shown again.
    bool System_CanRemoveSolidLineAndRepeatDotsOfBrace_FromBrace_Highlight(TNbx4ABCTextReplaceItems &AItems) const;
    // A thin line through all parts at the left end of the highlighted brace's lines.
    bool CanAddVertLineToBrace_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    // The selected lines (at least two non-empty ones on one page) made a system: the paragraphs
    // indented by IndentValue (mm), a brace of the options' default style (hidden with bHide) placed
    // automatically, one name of PartNameList per line, its right edge Gap mm left of the line's
    // first symbol, and the beats aligned (under the indent when bProcessIndent). Unless bNotRemove,
    // the braces, part names and through lines the lines had go first. Errors: the failed
    // precondition or alignment check (alrOverWidth alone still succeeds). The selection stays.
    bool System_CanSetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(float IndentValue,
        const QStringList &PartNameList, float Gap_PartNameRight_BasicSymbolRefPt, TNbx4ABCTextReplaceItems &AItems,
        TrecNbx4Selection &NewSelection, TNbx4AlignLinesError &Errors, bool bProcessIndent, bool bProcessBrace,
        bool bProcessPartName, bool bProcessAlignLines, bool bNotRemove, bool bHide) const;
    // The selected notes (on one line) hidden and copied into two temporary voices, one above with
    // the highest pitch of each note and one below with the lowest; the selection stays.
    bool System_CanConvertSelectionToTwoBranches(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // In the selected lines: the system braces, part names, through lines and their repeat dots
    // deleted, the barlines under them shown, the paragraph indents removed and every basic symbol
    // unlocked. The selection stays.
    bool System_CanRestoreToSinglePart_SelectedLines(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;

private:
    // A solid-line text or a repeat-dots glyph: what the through lines of a system are made of.
    bool _System_IsThroughLineMark(int32_t AAttachIndex) const;
    // Steps of the through lines at the barline that ends the first-part measure AMeasureIndex: the
    // lines (bLines), the dots (bDots, repeat barlines only), the barlines hidden (bLines). New
    // .Attachments lines go to ANewLines, other items (deletions, hide levels) to AItems.
    bool _System_ThroughLineItems(int32_t AMeasureIndex, bool bLines, bool bDots, QStringList &ANewLines,
        TNbx4ABCTextReplaceItems &AItems) const;
    // The barlines of every part in the slot that AFirstPartBarline ends, hidden completely (those
    // the through lines hid), for showing again.
    std::vector<int32_t> _System_BarlinesUnderThroughLine(int32_t AFirstPartBarline) const;
    // Items that would write the text they replace are left out.
    void _System_DropUnchanged(TNbx4ABCTextReplaceItems &AItems) const;
    // ANewLines added to .Attachments as one insertion.
    void _System_AddNewLines(const QStringList &ANewLines, TNbx4ABCTextReplaceItems &AItems) const;
    // The line of an item hung on ABasicIndex (the location the attachment dialogs write).
    QString _System_ItemLine(int32_t ABasicIndex, TrecNbx4SectionItem_Attachments AValue) const;
    // Items that show the barlines (hide level none): merged into an item of AItems that already
    // rewrites the barline's "{C:...}" group, else added.
    void _System_ShowBarlines(const std::vector<int32_t> &ABarlines, TNbx4ABCTextReplaceItems &AItems) const;
    // Of the lines, as deletions: the braces hung between a line's start and its first note
    // (bBraces), the part names (bPartNames), the through lines with their dots and a line beside
    // the system (bThroughLines); the barlines hidden under through lines go to ABarlines.
    void _System_RemoveItems(const TRkRange &ALineRange, bool bBraces, bool bPartNames, bool bThroughLines,
        TNbx4ABCTextReplaceItems &AItems, std::vector<int32_t> &ABarlines) const;

public:
    // ==== Attachments added by the attachment commands (Nbx4.SimpleBuffer.Edit.AttachAdd.cpp) ========
    // Over the selection (on one line): an arc from its first note to its last (a right part hangs
    // on the last note), a volta line or a hairpin over its symbols. The selection stays.
    bool CanAddAttachArc_Selection(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Selection &NewSelection,
        TNbx4LineSymbolContinueStyle AContinueStyle) const;
    bool CanAddAttachFangZi_Selection(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Selection &NewSelection,
        TNbx4AttachFangZiType AFangZiType, TNbx4LineSymbolContinueStyle AContinueStyle) const;
    bool CanAddAttachDynamic_Selection(
        bool bJianRuo, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Selection &NewSelection) const;
    // A default hairpin (decrescendo when bJianRuo) and a default volta line of a type at a basic
    // symbol; the _Highlight forms on the highlighted basic symbol, the new attachment highlighted.
    bool CanAddAttachDynamic(int32_t ABasicIndex, bool bJianRuo, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAddAttachDynamic_Highlight(
        bool bJianRuo, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    bool CanAddAttachFangZi_OfType(int32_t ABasicIndex, TNbx4AttachFangZiType AFangZiType,
        TNbx4LineSymbolContinueStyle AContinueStyle, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAddAttachFangZi_Highlight(TNbx4AttachFangZiType AFangZiType, TNbx4LineSymbolContinueStyle AContinueStyle,
        TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    // An often-used sign at a basic symbol with its offset and occupied sides; the _Caret form on
    // the caret's edit symbol, or on the symbol right of the caret.
    bool CanAddAttachOften(int32_t ABasicIndex, TNbx4AttachmentsGroupItemType_Often AType, const TGPPointF &AOffsetCoef,
        TNbx4AttachmentsOcupyTypes AOcupy, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAddAttachOften_Caret(TNbx4AttachmentsGroupItemType_Often AType, const TGPPointF &AOffsetCoef,
        TNbx4AttachmentsOcupyTypes AOcupy, bool bAddToCaretRight, TrecNbx4ABCTextReplaceItem &AItem) const;
    // General lines beside a note: a wavy line over it, a straight line upright before any symbol,
    // the zither glissando before the note (played before the beat) or over it (on the beat).
    bool CanAddHorzWaveline(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAddHorzWaveline_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    bool CanAddVertLine(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAddVertLine_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    bool CanAddGuZhengSymbol(int32_t ABasicIndex, bool bOnTheBeat, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAddGuZhengSymbol_BanQianHua_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    bool CanAddGuZhengSymbol_ZhengBanHua_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    // The highlighted basic symbol hidden and a glyph of the music font hung on it; the offset that
    // centres a glyph on a symbol.
    bool GetOffsetCoefForExtendSymbolInPlace(
        int32_t ABasicIndex, char32_t AUnicode, float AScaleX, float AScaleY, TGPPointF &AOffsetCoef) const;
    bool CanHideAndAddExtendSymbol_Highlight(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight,
        char32_t AUnicode, float OffsetCoefX, float OffsetCoefY, float AScaleX, float AScaleY,
        TNbx4AttachmentsOcupyTypes AOcupy) const;
    // A special text (in the first special-text font): the key-change marker on the first note from
    // the host on, the tempo change at the host.
    bool CanAddAttachText_KeyChange(int32_t ABasicIndex, const QString &AText_ABC, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAddAttachText_TempoChange(int32_t ABasicIndex, const QString &AText_ABC, TrecNbx4ABCTextReplaceItem &AItem) const;
    // A general line over a range of one line: 20 mm over one symbol, else from the first symbol's
    // anchor to the last one's; added at the range's first symbol, standing over it.
    bool GeneralLineSymbol_GetLengthForAdd(const TRkRange &ABasicIndexRange, float &ALength) const;
    bool GeneralLineSymbol_CanAdd_Range(const TRkRange &ABasicIndexRange, TNbx4GeneralLineType AType, float ALength,
        const QString &AText, TNbx4FangZiTextPos ATextPos, float ARotateAngle, TrecNbx4ABCTextReplaceItem &AItem) const;

private:
    bool _AttachAdd_SelectionRange(TRkRange &ARange) const;
    float _AttachAdd_LeftEdge(int32_t ABasicIndex) const;
    float _AttachAdd_RightEdge(int32_t ABasicIndex) const;
    bool _AttachAdd_FangZiValue(int32_t ABasicIndex, TNbx4AttachFangZiType AType,
        TNbx4LineSymbolContinueStyle AContinueStyle, TrecNbx4SectionItem_Attachments &AValue) const;

public:
    // ==== Keyboard steps on attachments and page symbols (Nbx4.SimpleBuffer.Edit.InlineChange.cpp) ====
    // Each base copies the item of the attachment (or page symbol), changes it by the step of its kind
    // (Nbx4.InlineChangeAction.h), applies the kind's limit and rewrites the whole line. An item cut on
    // reading is never rewritten. The _Highlight forms need a highlight of their kind.
    bool CanInlineEditAttachArc(int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachDynamic(
        int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachFangZi(
        int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachOften(int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachText(int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachExtend(
        int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachBranch(
        int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachBrace(int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    // A page symbol moves by 0.5 or 2.5 mm; a move whose centre lands on another page of the view's
    // page rectangles (PageRectArray_View) is refused.
    bool CanInlineEditPageSymbol(
        int32_t APageSymbolIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachArc_Highlight(TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachDynamic_Highlight(TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachFangZi_Highlight(TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachOften_Highlight(TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachText_Highlight(TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachExtend_Highlight(TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachBranch_Highlight(TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditAttachBrace_Highlight(TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanInlineEditPageSymbol_Highlight(TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;

    // ==== Resizing line-like attachments by one side (Nbx4.SimpleBuffer.Edit.Resize.cpp) ===============
    // The side named moves by LengthDelta millimetres, the opposite side stays: the length is
    // clamped to the kind's minimum, the line rewritten with the new length and, where the fixed side
    // would move, a corrected offset. An item cut on reading is never rewritten.
    // A keyboard length action as a resize: the right part of an arc or volta line takes it at its
    // left end, with the sign turned.
    bool CanResizeLineSymbol(
        int32_t AAttachments, TNbx4InlineChangeAction Action, TNbx4ABCTextReplaceItems &TextReplaceItems) const;
    bool CanResizeAttachmentsSymbol(int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo,
        TNbx4ABCTextReplaceItems &TextReplaceItems) const;
    bool CanResizeAttachmentsSymbol_AttachArc(int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo,
        TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachBrace(int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo,
        TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachBranch(int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo,
        TNbx4ABCTextReplaceItems &TextReplaceItems) const;
    bool CanResizeAttachmentsSymbol_AttachDynamic(int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo,
        TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachExtend(int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo,
        TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachFangZi(int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo,
        TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachOften(int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo,
        TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_Arc(int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo,
        TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_GeneralLine(int32_t AAttachments,
        const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol(int32_t AAttachments,
        const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_Rectangle(int32_t AAttachments,
        const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_ScatterText(int32_t AAttachments,
        const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_SolidLine(int32_t AAttachments,
        const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_WaveLine(int32_t AAttachments,
        const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;

private:
    bool _CanInlineEditAttachments(int32_t AAttachIndex, TNbx4SectionAttachmentsItemType AKind,
        TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const;
    // The attachment's item copy and its line for a resize; False for no item, an item cut on reading
    // or an empty line.
    bool _Resize_GetItem(int32_t AAttachIndex, TrecNbx4SectionItem_Attachments &AValue, TRkRange &ARange) const;
    bool _Resize_StraightLine(int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo,
        TrecNbx4ABCTextReplaceItem &TextReplaceItem, bool (TNbx4SimpleBuffer::*IsLine)(int32_t, bool &, float &) const,
        void (TrecNbx4SymbolAttachText::*SetLine)(bool, float)) const;

public:
    // ==== Ocarina fingering marks (Nbx4.SimpleBuffer.Edit.TaoDi.cpp) =================================
    // A mark is a text attachment that Attach_IsAttachText_TaoDi knows (its form: Nbx4.ABC.TaoDi.h).
    // Each base works on one basic symbol's marks, in the order of its attached symbols; the _Range
    // forms run the base on every index of a valid range; the _Selection forms need no highlight and
    // take the selection, or the whole score when nothing is selected, and answer the selection as it is.
    // Every mark of the symbol deleted; True when there was one.
    bool CanDeleteTaoDi_FromBasicIndex(int32_t ABasicIndex, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanDeleteTaoDi_FromRange(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanDeleteTaoDi_FromSelection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // The first mark whose colour can be set takes NewColor (0: the page foreground, automatic).
    bool CanChangeTaoDiColor_FromBasicIndex(int32_t ABasicIndex, TGPColor NewColor, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeTaoDiColor_FromRange(
        const TRkRange &ABasicIndexRange, TGPColor NewColor, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanChangeTaoDiColor_FromSelection(
        TGPColor NewColor, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // The first mark whose keyboard step succeeds takes it.
    bool CanChangeTaoDi_FromBasicIndex(
        int32_t ABasicIndex, TNbx4InlineChangeAction AAction, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanChangeTaoDi_FromRange(
        const TRkRange &ABasicIndexRange, TNbx4InlineChangeAction AAction, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanChangeTaoDi_FromSelection(
        TNbx4InlineChangeAction AAction, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // A mark for every note of the selection (the whole score when nothing is selected) whose pitch
    // the chart of the ocarina kind has: the pitch is read as playback reads it, in the key the
    // fingering names or, for tdfAuto, the key in force at the note. A note's first mark is
    // rewritten, its further marks deleted; rests, drum notes and pitches outside the chart get
    // nothing. True when any item was made.
    bool CanAddTaoDi_FromSelection_Auto(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection,
        TNbx4TaoDiStyle AStyle, TNbx4TaoDiFinger AFinger) const;
    // The attach indexes of the basic symbol's fingering marks, in the order of its attached symbols.
    TNbx4IntegerArray TaoDi_GetAttachIndexes(int32_t ABasicIndex) const;
    // The semitones of the note's main pitch above the ocarina's all-covered C, in the key of the
    // fingering; False for a symbol that is no note with a pitch (rests, drum notes).
    bool TaoDi_GetSemitones(int32_t ABasicIndex, TNbx4TaoDiFinger AFinger, int32_t &ASemitones) const;

public:
    // ==== Control options, hide level, underlines and articulations (Nbx4.SimpleBuffer.Edit.Underline.cpp,
    // Nbx4.SimpleBuffer.Edit.Articulation.cpp) ========================================================
    // The "{C:...}" group of a basic symbol is written whole from a changed copy of its options, and
    // left out when they are all default.
    bool CanChangeControlOptions(
        int32_t ABasicIndex, const TrecNbx4SymbolControlOptions &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeHideLevel(int32_t ABasicIndex, TNbx4SymbolHideLevel AHideLevel, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeHideLevel_Range(
        const TRkRange &ABasicIndexRange, TNbx4SymbolHideLevel AHideLevel, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanSetUnderlineConnectType(
        int32_t ABasicIndex, TNbx4UnderlineConnectType NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    // A note with underlines followed by one: always unconnected when they connect now, else always
    // connected.
    bool CanToggleUnderlineConnectType(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanToggleUnderlineConnectType_Caret(TrecNbx4ABCTextReplaceItem &AItem) const;
    // Every note of the range gets one more underline than the notes' shared duration (quarter,
    // eighth, ... 64th); notes of different durations, or anything else, become quarters.
    bool CanToggleUnderline_Range(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanToggleUnderline_Selection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // Every note of the range gets ACount underlines and no dots (a count outside 1..4: a quarter).
    bool CanSetUnderline_Range(const TRkRange &ABasicIndexRange, int32_t ACount, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanSetUnderline_CaretOrSelection(
        int32_t ACount, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // True when every symbol of the range is a note; ADuration is their shared duration, sdNone
    // when they differ.
    bool _AllIsNoteAndSameDuration(const TRkRange &ABasicIndexRange, TNbx4Duration &ADuration) const;
    // setAdd: NewValue appended to the note's articulations (removed again when present and
    // bRemoveDuplicateWhenAdd, else refused); setChange, setRemove: the articulation at AAttachIndex
    // replaced or deleted. The note's braced group is rewritten (and left out when empty).
    bool CanEditArticulation(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachIndex,
        TNbx4Articulation NewValue, TrecNbx4ABCTextReplaceItem &AItem, bool bRemoveDuplicateWhenAdd) const;
    bool CanAddArticulation_Caret(TNbx4Articulation NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAddArticulation_Highlight(TNbx4Articulation NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAddArticulation_Range(const TRkRange &ABasicIndexRange, TNbx4Articulation NewValue,
        TNbx4ABCTextReplaceItems &AItems, bool bRemoveDuplicateWhenAdd) const;
    bool CanAddArticulation_CaretOrSelection(
        TNbx4Articulation NewValue, TNbx4ABCTextReplaceItems &AItems, bool bRemoveDuplicateWhenAdd) const;
    bool CanChangeOrRemoveArticulation_Highlight(
        TNbx4SymbolEditType AEditType, TNbx4Articulation NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    // None, BoYin, ZhongYin, DunYin, BaoChiYin, YanYin, ChanYin, none; a note with two or more
    // articulations is refused.
    bool CanChangeNote_ToggleArticulation(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_ToggleArticulation_Caret(TrecNbx4ABCTextReplaceItem &AItem) const;

    // ==== Lyrics following edits of the melody (Nbx4.SimpleBuffer.Edit.Lyric.cpp) =====================
    // The follow computations append the items by which the verses keep their notes after symbols
    // were inserted or deleted; the lyric lock mode of the run-time options says which verses follow.
    void Lyric_FollowSymbolInsert(int32_t ABasicIndex, int32_t InsertedNoteCount, TNbx4ABCTextReplaceItems &Items) const;
    void Lyric_FollowSymbolDelete(int32_t ABasicIndex, int32_t NoteDelta, TNbx4ABCTextReplaceItems &Items) const;
    void Lyric_FollowRangeDelete(
        const TRkRange &ABasicIndexRange, int32_t NoteOffset, TNbx4ABCTextReplaceItems &Items) const;
    bool Lyrics_CanMoveVerse_FromNoteIndex(
        int32_t VerseIndex, int32_t NewNoteIndex, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool Lyrics_CanMoveVerse_FromNoteOffset(
        int32_t VerseIndex, int32_t NoteOffset, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool Lyrics_CanMoveLyrics(int32_t ALyric, int32_t ANoteOffset, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool Lyrics_CanChangeLyricRightLocation(const TrecNbx4ABCParseInfo_Lyric *APLyricParseInfo,
        const TrecNbx4HorzLocation &NewHorzLocation, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool Lyrics_CanChangeLyricRightLocation(
        int32_t ALyric, const TrecNbx4HorzLocation &NewHorzLocation, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool Lyrics_CanDeleteLyric(int32_t VerseIndex, int32_t DeletePos, TNbx4ABCTextReplaceItems &TextReplaceItems) const;
    bool CanDeleteLyric_FromLyric(int32_t ALyric, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanDeleteLyric_FromNote(int32_t VerseIndex, int32_t ANote, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanDeleteLyricsVerse(int32_t ALyricVerseBufferIndex, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;

    // ==== Lyric verse edits (Nbx4.SimpleBuffer.Edit.Lyric.cpp) =========================================
    // Whole verses added, rewritten from the verse dialog's record or removed; one syllable changed,
    // merged into the one before it; a verse broken into two lines; part of a verse given its own
    // locked row; the verses of one number merged into one line; syllables placed again from one on.
    // AFrom and bUseBarlineCountToSkip are taken and not used: the record's location places the verse.
    bool CanAddLyricsVerse(int32_t AFrom, const TrecNbx4LyricVerseInfo &ALyricVerseInfo, bool bUseBarlineCountToSkip,
        TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditLyricVerse(TNbx4SymbolEditType AEditType, int32_t AFrom, int32_t ALyricVerseBufferIndex,
        const TrecNbx4LyricVerseInfo &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditLyricVerse_Caret(TNbx4SymbolEditType AEditType, int32_t ALyricVerseBufferIndex,
        const TrecNbx4LyricVerseInfo &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditLyricVerse_Highlight(TNbx4SymbolEditType AEditType, int32_t ALyricVerseBufferIndex,
        const TrecNbx4LyricVerseInfo &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditLyricVerse_Change(
        int32_t ALyricVerseBufferIndex, const TrecNbx4LyricVerseInfo &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangePureLyric(int32_t ALyric, const TrecNbx4SymbolPureLyricData &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangePureLyric_Highlight(
        const TrecNbx4SymbolPureLyricData &NewValue, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    bool Lyrics_CanMergeLyric(int32_t ALyric, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool Lyrics_CanMergeLyric_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    bool CanBreakLyricVerse(
        int32_t ALyricVerseBufferIndex, int32_t BreakPosWithinVerseBuffer, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanBreakLyricVerse(int32_t ALyric, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanBreakLyricVerse_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    bool CanChangeLyricVerseVertLocationOfPartial(int32_t ALyricVerseBufferIndex,
        const TRkRange &BreakRangeWithinVerseBuffer, float NewVertLocationLocked, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanAdjustLyricVerseVertPos_WithinOneLine(int32_t ALineIndex, int32_t ALyricVerseBufferIndex,
        float Delta_VertPos, TNbx4ABCTextReplaceItems &AItems, bool bForSet) const;
    bool CanAdjustLyricVerseVertPos_WithinOneLine(
        int32_t ALyric, float Delta_VertPos, TNbx4ABCTextReplaceItems &AItems, bool bForSet) const;
    bool CanMergeAllVerses(TNbx4ABCTextReplaceItems &AItems, const TRkRange &VerseStartBasicIndexRange) const;
    bool CanMergeAllVerses_Range(TNbx4ABCTextReplaceItems &AItems, const TRkRange &VerseStartBasicIndexRange) const;
    bool CanMergeAllVersesWithSameVerseNumber(
        int32_t VerseNumber, TNbx4ABCTextReplaceItems &AItems, const TRkRange &BasicIndexRange) const;
    // Appends verse 2's syllables to verse 1 (copies of parse records that keep their notes).
    void _MergeVerse(TrecNbx4ABCParseInfo_Lyrics_Verse *APVerse1, const TrecNbx4ABCParseInfo_Lyrics_Verse *APVerse2,
        int32_t &LastBasicIndexOfVerse1) const;
    // The syllables before the lyric stay; from it on they are spread again over the following
    // notes as an automatic verse is (ties, rests and accompaniment passed over).
    bool CanReformatLyricsVerseFromPos(int32_t fromLyric, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanReformatLyricsVerseFromPos_Highlight(TNbx4ABCTextReplaceItems &AItems) const;
    // The lyric's whole verse locked at its locked row, or else at the row it stands on, plus ADelta.
    bool CanAdjustLyricVerseVertLocation(int32_t ALyric, float ADelta, TNbx4ABCTextReplaceItems &AItems) const;
    // The lyric and those after it moved so that it stands on the note ANewNote (a drag's drop).
    bool Lyrics_CanMoveLyricsToNote(int32_t ALyric, int32_t ANewNote, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool Lyrics_CanMoveLyricsToNote_Highlight(int32_t ANewNote, TrecNbx4ABCTextReplaceItem &AItem) const;

    // ==== What every insertion, deletion and paste of basic symbols appends (.Edit.Follow.cpp) ========
    // After the edit's own items: the attachments moved or removed, then the lyric verses following.
    // ASymbolCount symbols holding AInsertedNoteCount notes inserted before basic index ABasicIndex;
    // the one symbol at ABasicIndex deleted; every symbol of ABasicIndexRange deleted.
    void Edit_AppendFollowItems_Insert(
        int32_t ABasicIndex, int32_t ASymbolCount, int32_t AInsertedNoteCount, TNbx4ABCTextReplaceItems &AItems) const;
    void Edit_AppendFollowItems_Delete(int32_t ABasicIndex, TNbx4ABCTextReplaceItems &AItems) const;
    void Edit_AppendFollowItems_DeleteRange(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const;

    // ==== Inserting basic symbols at the caret (Nbx4.SimpleBuffer.Edit.Insert.cpp) =====================
    // The base of every add, change and remove of a basic symbol: setAdd places SymbolText before
    // ABasicIndex (against a neighbouring note, otherwise standing apart by a blank) and moves the
    // attachments on; setChange replaces the symbol's text; setRemove deletes it with its attachments.
    bool _CanEditSymbol(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, const QString &SymbolText,
        TNbx4ABCTextReplaceItems &AItems) const;
    bool CanInsertSymbol_PureNote(int32_t AInsertPos, const TrecNbx4MusicPureNote &APureNote, TNbx4ABCTextReplaceItems &AItems) const;
    // A typed note at the caret, with a normal barline before it when the automatic barline applies.
    bool CanInsertSymbol_PureNote_Caret(const TrecNbx4MusicPureNote &APureNote, TNbx4ABCTextReplaceItems &AItems,
        TrecNbx4Selection &NewSelection, bool &bBarlineInsertted) const;
    // A barline added before ABasicIndex; a voice line longer than 80 columns breaks after it.
    bool CanEditSymbol_Barline_Add(int32_t ABasicIndex, const TrecNbx4SymbolBarline &AValue, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanInsertSymbol_Barline(int32_t InsertPos, TNbx4BarlineStyle AStyle, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanInsertSymbol_Barline_Caret(TNbx4BarlineStyle AStyle, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // A normal barline at the caret when the measure left of it is full (within 0.01 quarter).
    bool CanAutoInsertBarline_Caret(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanToggleBarlineStyle(int32_t ABarline, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanInsertOrToggleBarline_Style_Caret(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanInsertSymbol_Return(int32_t InsertPos, const TrecNbx4SymbolReturnPrivateOptions &AOptions, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanInsertSymbol_Return_Caret(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // The line end of both forms above, with its caret; without the lyric items.
    bool _CanInsertSymbol_Return_Caret(const TrecNbx4SymbolReturnPrivateOptions &AOptions, TNbx4ABCTextReplaceItems &AItems,
        TrecNbx4Selection &NewSelection) const;
    bool CanInsertSymbol_PageBreak_Caret(bool NewValue_bJustifyVert, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanInsertReturnIfOverWidth(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // Meters, accompaniment markers and free texts go through CanEditSymbol_Meter, _AccompMarker and
    // _Text (Nbx4.SimpleBuffer.Edit.Dialog.cpp).
    bool CanInsertSymbol_Meter(int32_t InsertPos, const TrecNbx4Meter &AMeter, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanInsertSymbol_Meter_Caret(const TrecNbx4Meter &AMeter, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanInsertSymbol_Text(int32_t InsertPos, const QString &Text_ABC, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanInsertSymbol_Text_Caret(const QString &Text_ABC, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanInsertSymbol_AccompMarker(int32_t InsertPos, bool bEnd, TNbx4ABCTextReplaceItems &AItems) const;
    // With the automatic barline (after an end marker, before a start marker) when the measure is full.
    bool CanInsertSymbol_AccompMarker_Caret(bool bEnd, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;

    // ==== Editing basic symbols by dialog (Nbx4.SimpleBuffer.Edit.Dialog.cpp) ==========================
    // What a symbol dialog returns (an edit kind and a value) as replacements: setAdd places the
    // value's text, one blank on each side, before ABasicIndex by the placement rule of every added
    // symbol and moves the later attachments on; setChange replaces the symbol's text; setRemove
    // deletes it with its attachments. Change and remove need a symbol of the kind at the index;
    // any other kind and a negative index give False.
    // A note comes as text, which must read as one note over its whole length; it is added like a
    // typed note (no blanks of its own).
    bool CanEditNote(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, const QString &NewValue_ABCText,
        TNbx4ABCTextReplaceItems &AItems) const;
    // With a non-empty element set, a change or removal takes the barline's own record and only the
    // named parts from Value; an empty set takes Value whole. An added barline past column 80 of its
    // text line ends that line.
    bool CanEditSymbol_Barline(TNbx4SymbolEditType AEditType, int32_t ABasicIndex,
        TNbx4SymbolElementEditTypes_Barline SymbolElementEditType, const TrecNbx4SymbolBarline &Value,
        TNbx4ABCTextReplaceItems &AItems) const;
    bool CanEditSymbol_AccompMarker(TNbx4SymbolEditType AEditType, int32_t ABasicIndex,
        const TrecNbx4SymbolAccompMarker &Value, TNbx4ABCTextReplaceItems &AItems) const;
    // A meter the voice cannot read back (numerator outside 0..99, denominator outside 1..9) is
    // refused: it would be read as notes.
    bool CanEditSymbol_Meter(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, const TrecNbx4SymbolMeter &NewValue,
        TNbx4ABCTextReplaceItems &AItems) const;
    // The highlighted meter; the highlight is cleared after it.
    bool CanEditSymbol_Meter_Highlight(TNbx4SymbolEditType AEditType, const TrecNbx4SymbolMeter &NewValue,
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const;
    // A change keeps the text's control options (hide level, locked width), which the record does
    // not write.
    bool CanEditSymbol_Text(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, const TrecNbx4SymbolText &NewValue,
        TNbx4ABCTextReplaceItems &AItems) const;
    // An added return ends its text line; the next line is indented by two blanks.
    bool CanEditSymbol_Return(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, const TrecNbx4SymbolReturn &Value,
        TNbx4ABCTextReplaceItems &AItems) const;

    // ==== Bar numbers, long rests and lines as text attachments (Nbx4.SimpleBuffer.Edit.BarNumber.cpp,
    // Nbx4.SimpleBuffer.Edit.LongRest.cpp, Nbx4.SimpleBuffer.Edit.LineSymbol.cpp) =======================
    // A bar number at the symbol: its measure over all systems + 1, framed, two digits at least, or,
    // after an earlier bar number whose text is a number, a copy of that one numbered on from it.
    bool CanAddBarNumber_FromBasicIndex(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const;
    // At the measure's first note, or its first symbol when it has none.
    bool CanAddBarNumber_FromMeasure(int32_t MeasureIndex, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAddBarNumber_Caret(TrecNbx4ABCTextReplaceItem &AItem) const;
    // Bar numbers on the lines the range touches, on the measures the mode picks, in the style; a
    // symbol that carries a bar number already is passed over.
    bool CanAddBarNumber_FromBasicIndexRange(const TRkRange &ABasicIndexRange, const TrecNbx4BarNumberMode &AMode,
        const TrecNbx4BarNumberStyle &AStyle, TNbx4ABCTextReplaceItems &AItems) const;
    // A long rest ("{ims:0,...}") at the symbol, ALength mm long (5 mm at least where drawn).
    bool LongRest_CanAdd_NewMethod_2(int32_t ABasicIndex, float ALength, const QString &AText, float OffsetCoefX,
        float OffsetCoefY, TNbx4ABCTextReplaceItems &AItems) const;
    // Over a range on one line, centred on it, every symbol of the range hidden completely.
    bool LongRest_CanAdd_Range_2(const TRkRange &ABasicIndexRange, const QString &AText, TNbx4ABCTextReplaceItems &AItems) const;
    // The symbol's measure without its closing barline and a leading Return.
    bool LongRest_CanAdd_BasicIndex(int32_t ABasicIndex, const QString &AText, TNbx4ABCTextReplaceItems &AItems) const;
    // Nothing highlighted: the selection (then emptied at its caret), or the caret's measure.
    bool LongRest_CanAdd_CaretOrSelection(
        const QString &AText, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // The caret's measure made a long rest (type 0), a free rest (1) or a measure repeat (2) with
    // the text shown over it; nothing selected or highlighted. A text holding "," "{" or "}" would
    // break the element and is refused.
    bool InsideMeasureSymbol_CanAdd_Caret(int32_t AType, const QString &AText, TNbx4ABCTextReplaceItems &AItems) const;
    // A horizontal general line ("glh:") at the symbol, turned by ARotateAngle degrees.
    bool GeneralLineSymbol_CanAdd_BasicIndex(int32_t ABasicIndex, TNbx4GeneralLineType AType, float ALength,
        const QString &AText, TNbx4FangZiTextPos ATextPos, float ARotateAngle, float OffsetCoefX, float OffsetCoefY,
        TrecNbx4ABCTextReplaceItem &AItem) const;
    // A wave line upright before a note, as tall as the note.
    bool CanAddVertWaveline(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanAddVertWaveline_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;

private:
    int32_t _BarNumber_FindBefore(int32_t ABasicIndex, int32_t &ANumber, int32_t &AMeasure) const;
    bool _BarNumber_IsOn(int32_t ABasicIndex) const;
    bool _InsideMeasure_CanAdd(int32_t ABasicIndex, int32_t AType, float ALength, const QString &AText,
        float OffsetCoefX, float OffsetCoefY, TNbx4ABCTextReplaceItems &AItems) const;
    bool _InsideMeasure_CanAdd_Range(
        const TRkRange &ABasicIndexRange, int32_t AType, const QString &AText, TNbx4ABCTextReplaceItems &AItems) const;

public:
    // ==== Octave, accidental and duration of notes (Nbx4.SimpleBuffer.Edit.Note.cpp) ===================
    bool CanChangeNote_Octave(int32_t ABasicIndex, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_Octave_Caret(bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_Octave_Selection(bool bDecrease, TNbx4ABCTextReplaceItems &AItems) const;
    // Not for a chord, a rest or a drum note.
    bool CanChangeNote_SetAccidental(int32_t ANote, TNbx4Accidental NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_SetAccidental_CaretOrSelection(TNbx4Accidental NewValue, TNbx4ABCTextReplaceItems &AItems) const;
    // None, sharp, flat, natural, none: the next accidental of the range's first note that takes one.
    bool CanChangeNote_ToggleAccidental_CaretOrSelection(TNbx4ABCTextReplaceItems &AItems) const;
    bool CanChangeNote_SetDuration(int32_t ANote, TNbx4Duration NewDuration, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_SetDuration_CaretOrSelection(TNbx4Duration NewDuration, TNbx4ABCTextReplaceItems &AItems) const;
    // One more underline on the caret's note (dots kept; past the last, none).
    bool CanChangeNote_ToggleUnderline_Caret(TrecNbx4ABCTextReplaceItem &AItem) const;
    // The pitches part of a note rewritten: one pitch, or a list (a chord in brackets).
    bool CanChangeNote_Pitch(int32_t ANote, const TrecNbx4Pitch &NewPitch, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_Pitches(int32_t ANote, const TNbx4PitchArray &NewPitches, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_Pitch_Range(const TRkRange &ABasicIndexRange, const TrecNbx4Pitch &NewPitch, TNbx4ABCTextReplaceItems &AItems) const;
    // Every selected note takes the pitch; the caret ends at the selection's tail.
    bool CanChangeNote_Pitch_Selection(const TrecNbx4Pitch &NewPitch, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanChangeNote_SetDuration_Caret(TNbx4Duration NewDuration, TrecNbx4ABCTextReplaceItem &AItem) const;
    // A grace pitch toggled at the end of the note's grace pitches (at most 8).
    bool CanChangeNote_AddOrRemoveGracePitch(int32_t ABasicIndex, const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_AddOrRemoveGracePitch_Caret(const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const;
    // A chord pitch toggled: added when the note lacks it (at most 8), else removed unless it is the only one.
    bool CanChangeNote_AddOrRemoveChordPitch(int32_t ABasicIndex, const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_AddOrRemoveChordPitch_Caret(const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const;
    // The note's grace part and pitches part rewritten as one item over both, with the text that
    // stands between them (an articulation group, say) kept as it is.
    bool Edit_RewriteNoteGraceAndPitches(int32_t ANote, const QString &AGraceText, const QString &APitchesText,
        TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_SetAccidental_Range(
        const TRkRange &ABasicIndexRange, TNbx4Accidental NewValue, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanChangeNote_SetDuration_Range(
        const TRkRange &ABasicIndexRange, TNbx4Duration NewDuration, TNbx4ABCTextReplaceItems &AItems) const;

    // ==== Duration zoom (Nbx4.SimpleBuffer.Edit.Zoom.cpp) ================================================
    // Every note of the range (rests and drum notes too) with its duration doubled, or halved with
    // bHalve; chord and grace pitches and the arcs over the notes stay. When one note's duration has
    // no double (half), nothing changes: False with AFailedNote that note's basic index.
    bool CanZoomDuration_Range(
        const TRkRange &ABasicIndexRange, bool bHalve, TNbx4ABCTextReplaceItems &AItems, int32_t &AFailedNote) const;

    // ==== Transposition (Nbx4.SimpleBuffer.Edit.Transpose.cpp) =========================================
    // A note's pitches and grace pitches move together by AOffset semitones (bSemitone) or scale
    // degrees; a note any of whose pitches cannot move gives False. A drum note steps its drum
    // character instead, only with bAllowDrumChar (up for AOffset > 0, else down). Rests give False.
    bool CanTranspose(int32_t ANote, int32_t AOffset, bool bSemitone, bool bAllowDrumChar,
        TrecNbx4ABCTextReplaceItem &AItem) const;
    // Drum characters step only when the range is one symbol.
    bool CanTranspose_Range(
        const TRkRange &ABasicIndexRange, int32_t AOffset, bool bSemitone, TNbx4ABCTextReplaceItems &AItems) const;
    // Nothing highlighted; the selection, or with nothing selected the whole score
    // (bAllDocWhenNoSelection) or the caret's symbol. The selection stays.
    bool CanTranspose_CaretOrSelection(int32_t AOffset, bool bSemitone, bool bAllDocWhenNoSelection,
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;

    // ==== Note changes by dialog and key: respelling, chords, drum notes (Nbx4.SimpleBuffer.Edit.NoteChange.cpp),
    // hide levels and beam grouping (Nbx4.SimpleBuffer.Edit.HideLevel.cpp, Nbx4.SimpleBuffer.Edit.UnderlineGroup.cpp) ====
    // The selection, or the whole score when nothing is selected (bAllDocWhenNoSelection), by
    // semitones; grace pitches move with their note, the key is left as written.
    bool CanTranspose_Semitone_Selection(int32_t AOffset, bool bAllDocWhenNoSelection, TNbx4ABCTextReplaceItems &AItems,
        TrecNbx4Selection &NewSelection) const;
    // The black-key pitches of a note (its main pitch or chord pitches) spelled as the attribute
    // asks for their group, sounding the same; grace pitches stay. False when nothing changes.
    bool CanChangeNote_RewriteAccidental(
        int32_t ANote, const TrecNbx4RewriteAccidentAttr &AAttr, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanChangeNote_RewriteAccidental_Range(
        const TRkRange &ABasicIndexRange, const TrecNbx4RewriteAccidentAttr &AAttr, TNbx4ABCTextReplaceItems &AItems) const;
    // The selection, or the whole score when nothing is selected.
    bool CanChangeNote_RewriteAccidental_Selection(
        const TrecNbx4RewriteAccidentAttr &AAttr, TNbx4ABCTextReplaceItems &AItems) const;
    // The note's pitches := the list (one pitch without brackets); an empty list, a drum pitch, a
    // drum note or more than 8 pitches are refused.
    bool CanSetPitchesOfChord(int32_t ABasicIndex, const TNbx4PitchArray &APitches, TrecNbx4ABCTextReplaceItem &AItem) const;
    // Single notes (no rest, drum or chord) become the chord of the first one, in order, at most 8
    // pitches (a pitch that sounds like one already taken is dropped unless the document allows the
    // same pitch twice); the others go as a deleted range goes.
    bool CanConvertRangeToChord(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanConvertRangeToChord_Selection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // Where the drum pattern of the drum dialog goes: with nothing selected from the caret's edit
    // symbol to its line's end, else the selection; then back to the note on a full beat, whose
    // offset (in notes) is where the pattern starts. ABCText_Voice is the dialog's preview text.
    bool GetRangeForConvertNoteToDrum(TRkRange &ARange, int32_t &ANoteOffset_FullBeat, QString &ABCText_Voice) const;
    // Note k of the range takes character k of the pattern as a temporary voice does (the preview's
    // rule): "X"/"x" a plain drum digit, "0" a rest, " " and "/" (and past the end) unchanged, any
    // other a drum note of that character; a character outside the basic plane leaves its note.
    bool CanConvertNoteToDrum_Range(
        const TRkRange &ABasicIndexRange, const QString &ADrumString, TNbx4ABCTextReplaceItems &AItems) const;
    // The range of GetRangeForConvertNoteToDrum from its pattern start; the selection stays.
    bool CanConvertNoteToDrum_Selection(
        const QString &ADrumString, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // The highlighted note (not a rest) a drum note of the music font's character, duration kept.
    bool CanChangeNoteToDrum_CoreFont_Highlight(
        char16_t AUnicode, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    // shlNone becomes shlAll, any other level shlNone.
    bool CanToggleHideLevel(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const;
    // Every selected symbol follows the toggle of the first one's level.
    bool CanChangeHideLevel_Toggle_Selection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanChangeHideLevel_Selection(
        TNbx4SymbolHideLevel AHideLevel, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanSetUnderlineConnectType_Selection(
        TNbx4UnderlineConnectType NewValue, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // The notes with underlines of the selected measures beamed by groups of eighths counted from
    // the measure's start (the array repeated over the measure): a note that ends a group ends its
    // beam, the others join the next. An empty array, or a count below 1, is refused.
    bool CanSetUnderlineGroup_Selection(const std::vector<int32_t> &AUnderlineGroup, TNbx4ABCTextReplaceItems &AItems,
        TrecNbx4Selection &NewSelection) const;

    // ==== Deleting basic symbols and line ends (Nbx4.SimpleBuffer.Edit.Delete.cpp) =====================
    // A symbol goes with the far marks of the arcs on it and its attachments; the attachments after
    // it move back; the _Caret, _Selection and line-end forms also let the lyric verses follow. The
    // score's final Return cannot be deleted.
    bool CanDeleteBasicSymbol(int32_t ABasicIndex, TNbx4ABCTextReplaceItems &AItems) const;
    // Backspace deletes the symbol left of the caret, Delete the one right of it.
    bool CanDeleteBasicSymbol_Caret(
        bool bForBackspace, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanDeleteBasicSymbol_Range(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanDeleteBasicSymbol_Selection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanDeleteReturn_FromLineIndex(int32_t ALineIndex, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanDeleteReturn_FromCaretLine(TNbx4ABCTextReplaceItems &AItems) const;

    // ==== Internal clipboards (Nbx4.SimpleBuffer.Edit.Clipboard.cpp) ===================================
    // A copy fills a record of InternalStatus (a failed one may have emptied it); a paste answers the
    // replacements that write a record back. The _Highlight forms need an empty selection.
    TrecNbx4ClipBoardData_StandardMode _ExtractClipBoardDataFromBasicIndexRange(const TRkRange &ABasicIndexRange) const;
    bool ClipBoard_StandardMode_CanCopy(TrecNbx4Selection &NewSelection);
    bool ClipBoard_StandardMode_CanCut(TNbx4ABCTextReplaceItems &TextReplaceItems, TrecNbx4Selection &NewSelection);
    bool ClipBoard_StandardMode_CanPaste(TNbx4ABCTextReplaceItems &TextReplaceItems, TrecNbx4Selection &NewSelection) const;
    // The melody of a temporary voice into the notes clipboard.
    bool CopyAttachBranchToInternalClipboard(int32_t AAttachBranch);
    bool CopyAttachBranchToInternalClipboard_Highlight(TrecNbx4Highlight &NewHighlight);
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(int32_t ABasicIndex);
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(TrecNbx4Highlight &NewHighlight);
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(int32_t ABasicIndex, TNbx4ABCTextReplaceItems &TextReplaceItems);
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(
        TNbx4ABCTextReplaceItems &TextReplaceItems, TrecNbx4Highlight &NewHighlight);
    // Onto a basic symbol: a temporary voice only onto a note or barline, an arc only onto a note.
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(int32_t ABasicIndex, TNbx4ABCTextReplaceItems &TextReplaceItems) const;
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(
        TNbx4ABCTextReplaceItems &TextReplaceItems, TrecNbx4Highlight &NewHighlight) const;
    // The highlighted .Attachments item's line; pasted onto the highlighted basic symbol or the host
    // of the highlighted attachment by the rules above.
    bool ClipBoard_ExtendMode_CanCopy(TrecNbx4Highlight &NewHighlight);
    bool ClipBoard_ExtendMode_CanCut(TNbx4ABCTextReplaceItems &TextReplaceItems, TrecNbx4Highlight &NewHighlight);
    bool ClipBoard_ExtendMode_CanPaste(TrecNbx4ABCTextReplaceItem &TextReplaceItem, TrecNbx4Highlight &NewHighlight) const;
    // The highlighted page symbol's line; pasted at the same place on the page of the page mode.
    bool ClipBoard_PageMode_CanCopy(TrecNbx4Highlight &NewHighlight);
    bool ClipBoard_PageMode_CanCut(TrecNbx4ABCTextReplaceItem &TextReplaceItem, TrecNbx4Highlight &NewHighlight);
    bool ClipBoard_PageMode_CanPaste(TrecNbx4ABCTextReplaceItem &TextReplaceItem, TrecNbx4Highlight &NewHighlight) const;
    // One line of the .Attachments or .Page section, read whole (no line break, nothing left over).
    static bool ClipBoard_ParseAttachmentsLine(const QString &AText, TrecNbx4SectionItem_Attachments &AItem);
    static bool ClipBoard_ParsePageLine(const QString &AText, TrecNbx4SectionItem_Page &AItem);

    // ==== A melody written as score text, inserted at the caret (Nbx4.SimpleBuffer.Edit.InsertVoiceText.cpp) ==
    // The symbols of AText put in at the caret (nothing selected) as a paste is: the attachments and
    // the following lyric verses behind the caret move by them; the caret lands after them. False for
    // a text of no symbols.
    bool CanInsertABCText_Voice_Caret(
        const QString &AText, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;

    // ==== Page symbol edits (Nbx4.SimpleBuffer.Edit.PageSymbol.cpp) ====================================
    // The page symbol's line emptied; the _Highlight form clears the highlight.
    bool CanDeletePageSymbol(int32_t APageSymbolIndex, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanDeletePageSymbol_Highlight(TrecNbx4ABCTextReplaceItem &TextReplaceItem, TrecNbx4Highlight &NewHighlight) const;

    // ==== Section clean-ups, symbols off their pages, melody rewrap (Nbx4.SimpleBuffer.Edit.Cleanup.cpp) ==
    // The section from its keyword to its last item replaced by the keyword alone on its line (.Title
    // keeps its first "LinePos" line, .Voice a single Return " $"); False when the section has no
    // keyword or nothing after it. Clearing .Words also clears the verses written before the first
    // section (their lines stay, empty).
    bool CanClearSection(TNbx4ABCSectionType Section, TrecNbx4ABCTextReplaceItem &AItem) const;
    TNbx4ABCTextReplaceItems ClearLyricItems(bool APartByPart) const;
    bool CanClearSection_Lyric(TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanClearSection_Attachments(TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanClearSection_Page(TrecNbx4ABCTextReplaceItem &AItem) const;
    // Every section from .Title to .Page cleared; .Options and .Fonts stay. True when any was.
    bool CanClearSections_ForMakeTemplate(TNbx4ABCTextReplaceItems &AItems) const;
    // A new document made from a score: the score's text cleared as 清空全部内容 clears it, so that
    // its settings stay and nothing else. False, with the reason in AError, for a text that does not
    // build: its settings cannot be told.
    static bool TextClearedForNewDocument(const QString &AText, QString &ACleared, QString &AError,
        const TrecNbx4ABCSectionReaders &AReaders = TrecNbx4ABCSectionReaders::Default());
    // The .Attachments lines and the page symbols whose symbols lie wholly off the paper of their
    // page deleted; Count tells how many. One over the paper's edge stays.
    bool CanClearOutOfPage_Attachments(TNbx4ABCTextReplaceItems &AItems, int32_t &Count) const;
    bool CanClearOutOfPage_Page(TNbx4ABCTextReplaceItems &AItems, int32_t &Count) const;
    bool CanCleanupOutOfPage_All(TNbx4ABCTextReplaceItems &AItems, int32_t &Count) const;
    // The basic symbol is the last, or the next symbol's text begins on another text line.
    bool FormatABCText_SymbolABCTextIsAtABCLineEnd(int32_t ABasicIndex) const;
    // One text line per score line in the melody: the breaks inside a line's text go (a blank stays
    // between two symbols), and a line that does not end its text line is broken after its last symbol.
    bool FormatABCText_SectionVoice_Wrap(TNbx4ABCTextReplaceItems &AItems) const;

    // ==== Page symbol moves, memo and title-block edits (Nbx4.SimpleBuffer.Edit.Page.cpp) ===========
    // The page symbol's whole line rewritten from a copy of its item at the new page and point. No
    // check that the place lies on the page. False for a bad index, an empty line range, and an item
    // whose text was cut when its line was read (the rewritten line would lose the rest).
    bool CanChangePageSymbolLocation(
        int32_t APageSymbol, const TrecNbx4PagePos &NewLocation, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanChangePageSymbolPos(
        int32_t APageSymbolIndex, const TrecNbx4PagePos &NewPagePos, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    // setAdd appends NewValue's line to the .Page section (the index is not used); setChange writes
    // NewValue's line over the page symbol's, setRemove empties it; symbol and value must be of the
    // kind. The _Highlight forms take the highlighted page symbol, refuse setAdd, keep the highlight
    // after a change and clear it after a removal.
    bool CanEditMemo(TNbx4SymbolEditType AEditType, int32_t APageSymbolIndex, const TrecNbx4SectionItem_Page &NewValue,
        TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanEditMemo_Highlight(TNbx4SymbolEditType AEditType, const TrecNbx4SectionItem_Page &NewValue,
        TrecNbx4ABCTextReplaceItem &TextReplaceItem, TrecNbx4Highlight &NewHighlight) const;
    bool CanEditTitleBlockAsPageSymbol(TNbx4SymbolEditType AEditType, int32_t APageSymbolIndex,
        const TrecNbx4SectionItem_Page &NewValue, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanEditTitleBlockAsPageSymbol_Highlight(TNbx4SymbolEditType AEditType, const TrecNbx4SectionItem_Page &NewValue,
        TrecNbx4ABCTextReplaceItem &TextReplaceItem, TrecNbx4Highlight &NewHighlight) const;
    // A copy of the page symbol's item at the new place, appended as a new item of its kind; False
    // as for moving.
    bool CanDuplicatePageSymbol(
        int32_t APageSymbolIndex, const TrecNbx4PagePos &NewLocation, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;

private:
    bool _CanEditPageSymbolOfKind(TNbx4SymbolEditType AEditType, int32_t APageSymbolIndex, bool bTitleBlock,
        const TrecNbx4SectionItem_Page &NewValue, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;
    bool _CanEditPageSymbolOfKind_Highlight(TNbx4SymbolEditType AEditType, bool bTitleBlock,
        const TrecNbx4SectionItem_Page &NewValue, TrecNbx4ABCTextReplaceItem &TextReplaceItem,
        TrecNbx4Highlight &NewHighlight) const;

public:

private:
    // The attachments-section symbols of a basic symbol, one per .Attachments item, in attach order.
    std::vector<int32_t> ClipBoard_GetAttachmentsOfBasicSymbol(int32_t ABasicIndex) const;
    bool ClipBoard_AttachmentFitsBasicSymbol(const TrecNbx4SectionItem_Attachments &AItem, int32_t ABasicIndex) const;

public:

    // ==== Temporary voice edits (Nbx4.SimpleBuffer.Edit.AttachBranch.cpp) ==============================
    // AAttachBranch is the voice's attach index. The in-voice edits take the in-place cursor EditPos
    // (negative: home) and give items of the document: the voice data's items in its melody moved past
    // the voice value's opening brace; NewEditPos is the cursor in the edited voice. Every one refuses
    // (False, no items) another symbol, a voice without data, a melody cut on reading, home where the
    // edit needs a symbol, or a refusal of the voice data.
    TNbx4SymbolAttachBranch *AttachBranch_GetSymbol(int32_t AAttachBranch) const;
    PNbx4AttachBranchData AttachBranch_GetData(int32_t AAttachBranch) const;
    // Where position 0 of the melody lies in the document; -1 when it cannot be told.
    int32_t AttachBranch_GetVoiceTextOffset(int32_t AAttachBranch) const;
    bool CanEditAttachBranch_AddArc(int32_t AAttachBranch, int32_t EditPos, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanEditAttachBranch_ExtendArc(int32_t AAttachBranch, int32_t EditPos, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanEditAttachBranch_AddOrRemoveChordPitch(
        int32_t AAttachBranch, int32_t EditPos, const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachBranch_AddOrRemoveGracePitch(
        int32_t AAttachBranch, int32_t EditPos, const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachBranch_ChangeOctave(
        int32_t AAttachBranch, int32_t EditPos, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachBranch_ToggleAccidental(int32_t AAttachBranch, int32_t EditPos, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachBranch_SetDuration(int32_t AAttachBranch, int32_t EditPos, TNbx4Duration NewDuration,
        TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const;
    bool CanEditAttachBranch_ToggleDuration(int32_t AAttachBranch, int32_t EditPos, bool bPrev, bool bDetail,
        TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const;
    bool CanEditAttachBranch_ToggleRightDot(int32_t AAttachBranch, int32_t EditPos, bool bEditPosIsRight,
        TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const;
    bool CanEditAttachBranch_ToggleRightline(int32_t AAttachBranch, int32_t EditPos, bool bEditPosIsRight,
        TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const;
    bool CanEditAttachBranch_ToggleUnderline(int32_t AAttachBranch, int32_t EditPos, bool bEditPosIsRight,
        TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const;
    // At home the whole voice, else the note at the position; Offset in semitones or scale degrees.
    bool CanEditAttachBranch_Transpose(int32_t AAttachBranch, int32_t EditPos, int32_t Offset, bool bSemitone,
        bool bEditPosIsRight, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanEditAttachBranch_InsertSymbol_PureNote(int32_t AAttachBranch, int32_t EditPos,
        const TrecNbx4MusicPureNote *APPureNote, TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const;
    bool CanEditAttachBranch_InsertSymbol_Barline(
        int32_t AAttachBranch, int32_t EditPos, TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const;
    bool CanEditAttachBranch_InsertSymbol_AccompMarker(int32_t AAttachBranch, int32_t EditPos, bool bRight,
        TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const;
    bool CanEditAttachBranch_DeleteBasicSymbol(int32_t AAttachBranch, int32_t EditPos, bool bForBackspace,
        TNbx4ABCTextReplaceItems &AItems, int32_t &NewEditPos) const;
    bool CanEditAttachBranch_ToggleAllBarlineHideLevel(int32_t AAttachBranch, TNbx4ABCTextReplaceItems &AItems) const;
    // Refused while the voice is aligned automatically.
    bool CanEditAttachBranch_AdjustSymbolSpacing(int32_t AAttachBranch, int32_t EditPos,
        TNbx4InlineChangeAction_AWCoef AAction, float NewValue_AWCoef, TrecNbx4ABCTextReplaceItem &AItem) const;
    // The voice made wider by Delta_mm; an aligned voice also gets auto-align switched off.
    bool CanEditAttachBranch_AdjustAWCoef_All(int32_t AAttachBranch, float Delta_mm, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanEditAttachBranch_UnlockAll(int32_t AAttachBranch, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanEditAttachBranch_AdjustLengthAndPos(
        int32_t AAttachBranch, float LengthDelta_mm, float PosDelta_mm, TNbx4ABCTextReplaceItems &AItems) const;
    // Fields of the whole line. The rewrites of the whole line refuse a voice cut on reading.
    bool CanEditAttachBranch_SetAutoAlign(int32_t AAttachBranch, bool NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachBranch_ToggleAutoAlign(int32_t AAttachBranch, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachBranch_ChangeSubStyleToForceUse(int32_t AAttachBranch, bool NewValue_bForceUseSubStyle,
        TNbx4NoteSubStyle NewValue_SubStyleToForceUse, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(
        int32_t AAttachBranch, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(int32_t AAttachBranch,
        const TGPPointF &NewOffsetCoef, TNbx4NoteSubStyle NewSubStyleToForceUse, TrecNbx4ABCTextReplaceItem &AItem) const;
    // Queries of the in-place pad.
    bool CanEditAttachBranch_GetAutoAlign(int32_t AAttachBranch) const;
    bool CanEditAttachBranch_GetDuration(int32_t AAttachBranch, int32_t EditPos, TNbx4Duration &AValue) const;
    bool CanEditAttachBranch_GetPitches(int32_t AAttachBranch, int32_t EditPos, TNbx4PitchArray &AValue) const;
    bool CanEditAttachBranch_GetSubStyleToForceUse(
        int32_t AAttachBranch, bool &bForceUseSubStyle, TNbx4NoteSubStyle &SubStyleToForceUse) const;
    // Every symbol of the voice placed at the beat it falls on in the main voice, and its X offset.
    bool CanAlignBranch(int32_t AAttachBranch, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanAlignBranch_Highlight(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const;
    // The voice, zipped, put between the rows of lyric verses 1 and 2 of its line (verse 2 moved down).
    bool CanConvertAttachBranchToMelodyOfSecondVerse(int32_t AAttachBranch, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const;
    // A new voice holding the melody of a range, hung on ASourceIndex (a note).
    bool CanConvertRange_ToAttachBranch(const TRkRange &ABasicIndexRange, int32_t ASourceIndex,
        const TGPPointF &OffsetCoef, const TrecNbx4Meter &InitMeter, int32_t InitBeatPos_8thCount,
        TNbx4AttachmentsOcupyTypes Ocupy, bool bAutoAlign, TrecNbx4ABCTextReplaceItem &AItem) const;
    // A range on one line, hung on its first note that is no rest.
    bool CanConvertSelection_ToAttachBranch_Range(const TRkRange &ABasicIndexRange, float OffsetCoefY,
        TNbx4AttachmentsOcupyTypes Ocupy, bool bAutoAlign, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanConvertSelection_ToAttachBranch(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Selection &NewSelection) const;
    // A chord note hidden, and a voice holding a copy of it hung on it.
    bool CanHideAndAddAttachBranch(int32_t ANote, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanHideAndAddAttachBranch_Highlight(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const;

private:
    bool _AttachBranch_Frame(int32_t AAttachBranch, int32_t EditPos, bool bRefuseHome, PNbx4AttachBranchData &AData,
        int32_t &AOffset) const;
    bool _CanEditAttachBranch_DurationStep(int32_t AAttachBranch, int32_t EditPos, bool bEditPosIsRight, int32_t AStep,
        TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewEditPos) const;
    bool _CanEditAttachBranch_RewriteLine(int32_t AAttachBranch,
        const std::function<void(TrecNbx4SectionItem_Attachments &)> &AChange, TrecNbx4ABCTextReplaceItem &AItem) const;

public:
    // ==== Caret movement and highlight navigation (Nbx4.SimpleBuffer.Caret.cpp) =======================
    // Where a key moves the caret; vertical moves aim at the remembered x, which every other move
    // forgets. False for an empty score and for a move the score does not allow.
    bool CanMoveCaret(const TrecNbx4CaretPos_Index &CurrCaretPos, TNbx4MoveDirection MoveDirection,
        TrecNbx4CaretPos_Index &NewCaretPos) const;
    // The x (page millimetres) that Up and Down aim at, one value for the whole program; -1 unset.
    static float CaretRememberedX_Get();
    static void CaretRememberedX_Clear();
    bool CanMoveHighlight_BasicSymbol(TNbx4MoveDirection MoveDirection, TrecNbx4Highlight &NewHighlight) const;
    // Nothing highlighted: the last highlight again; a basic symbol: its first attached symbol; an
    // attached symbol: the next one of its basic symbol, after the last the basic symbol itself.
    bool CanToggleHighlight_BasicAndAttach(TrecNbx4Highlight &NewHighlight) const;
    // The next page symbol on the page of the highlighted one, wrapping; with nothing highlighted
    // the first on the current page of the page mode (or the caret's page).
    bool CanToggleHighlight_PageSymbol(TrecNbx4Highlight &NewHighlight) const;
    bool CanSelectLyricToEdit_Highlight(TNbx4MoveDirection ADirection, TrecNbx4Highlight &NewHighlight) const;
    // Predicates on the caret's edit symbol.
    bool CaretPos_IsNote() const;
    bool CaretPos_IsLineStart() const;
    bool CaretPos_IsLineEnd() const;
    bool CaretPosIsNote_Or_SelectionStartIsNote() const;
    bool CaretIsEmptyLineAndWithIndent() const;

    // ==== Hit test of a view point (Nbx4.SimpleBuffer.HitTest.cpp) ====================================
    // The page, title block and item, line, basic, attached (the smallest) and page symbol under a
    // point of the page view, with their text ranges; rectangles hold the point within 2 device pixels
    // of the current graphics.
    TrecNbx4BufferPos ViewPosToBufferPos(const TGPPointF &AViewPos) const;

private:
    // One deletion item per range of the voice; where a removal would join two non-blank characters
    // (two symbols written together), one blank takes the range's place.
    void Edit_AddVoiceDeleteItems(const TNbx4RangeArray &ARanges, TNbx4ABCTextReplaceItems &AItems) const;

public:
    // ==== Arcs and tuplets written in the voice (Nbx4.SimpleBuffer.Edit.Arc.cpp) ======================
    // An arc is an opening mark ("(" or "{(...}") before its first note and ")" after its last.
    // Where a new arc's marks go: the "(" outside the shorter arcs that start on the same note and
    // inside the longer ones, the ")" before the closing marks already on the end note. False (both
    // positions -1) unless both are notes, start < end, no arc spans exactly them and none crosses.
    bool CanAddArc(int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd, int32_t &ABCTextInsertPos_ArcStart,
        int32_t &ABCTextInsertPos_ArcEnd) const;
    bool CanAddArc(const TRkRange &ABasicIndexRange) const;
    // The two insertions, opening first: "(", or "{(n}" with the range's note count.
    bool CanAddArc_Range(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems, bool bWithTuplet) const;
    // Deletes the arc spanning exactly the range (its opening mark first), or adds one.
    bool CanToggleArc_Range(const TRkRange &ABasicIndexRange, bool bWithTuplet, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanToggleArc_Selection(
        bool bWithTuplet, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    // A new arc from a note without one starting (ending) there to the nearest note that can take it.
    bool CanAddArc_From_Forward(int32_t AFrom, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanAddArc_From_Backward(int32_t AFrom, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanAddArc_From_Highlight_Forward(TNbx4ABCTextReplaceItems &AItems) const;
    bool CanAddArc_From_Highlight_Backward(TNbx4ABCTextReplaceItems &AItems) const;
    // The far end of the note's only arc moved one partner further; the near mark stays.
    bool CanExtendArc_From_Forward(int32_t AFrom, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanExtendArc_From_Backward(int32_t AFrom, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanExtendArc_From_Highlight_Forward(TNbx4ABCTextReplaceItems &AItems) const;
    bool CanExtendArc_From_Highlight_Backward(TNbx4ABCTextReplaceItems &AItems) const;
    int32_t GetArcCountStartsFrom(int32_t AFrom) const;
    int32_t GetArcCountEndsFrom(int32_t AFrom) const;
    // The marks of the arc spanning exactly these notes (of its left part when it wraps).
    bool GetABCTextRangeForArc_FromArcBasicIndexRange(int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd,
        TRkRange &ABCTextRange_ArcStart, TRkRange &ABCTextRange_ArcEnd) const;
    // Two deletions: the opening mark, then the closing one.
    bool CanDeleteArc_FromArcInfoIndex(int32_t AArcInfoIndex, TNbx4ABCTextReplaceItems &AItems) const;
    // The innermost arc holding the index anywhere but at its end (greatest start, first on ties).
    bool CanDeleteArc_FromInternalBasicIndex(int32_t ABasicIndex_ArcPassBy, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanDeleteArc_FromCaret(TNbx4ABCTextReplaceItems &AItems) const;
    // Every arc without a tuplet number; tuplet brackets stay.
    bool CanDeleteArc_All(TNbx4ABCTextReplaceItems &AItems) const;
    // The arc's opening mark rewritten from NewValue.
    bool CanSetArcABCInfo(int32_t AAttachIndex, const TrecNbx4ArcABCInfo &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const;
    bool CanSetArcABCInfo_Highlight(
        const TrecNbx4ArcABCInfo &NewValue, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const;
    bool CanEditSymbol_Arc(TNbx4SymbolEditType AEditType, int32_t AArc, const TrecNbx4ArcABCInfo &NewValue,
        TNbx4ABCTextReplaceItems &AItems) const;
    bool CanEditSymbol_Arc_Highlight(TNbx4SymbolEditType AEditType, const TrecNbx4ArcABCInfo &NewValue,
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const;
    bool CanAddTupletArc(const TRkRange &ABasicIndexRange) const;
    // The quarter notes just typed (at most NotesTypedInRowCount, ending at the caret's symbol, the
    // first on a full beat) made a tuplet of shorter notes; refused when an arc crosses them.
    bool CanAddTupletArc_Caret(TNbx4ABCTextReplaceItems &AItems) const;
    // Preview texts of the tuplet and drum dialogs, made on a temporary voice of the text; the text
    // unchanged when the edit is refused.
    static QString ABCText_AddTupletArc_ForPreview(const QString &ABCText, int32_t UnderlineCount, int32_t TupletNumber);
    static QString ABCText_ConvertNoteToDrum_ForPreview(
        const QString &ABCText_Voice, int32_t NoteOffset_FullBeat, const QString &sDrum);

private:
    // Where the marks of a new arc over [AStart, AEnd] go; no test whether it may go there.
    bool _GetArcInsertPos(int32_t AStart, int32_t AEnd, int32_t &APosStart, int32_t &APosEnd) const;

public:
    // ==== Voltas written at barlines, tuplets by dialog, arcs fitted to lyrics ==========================
    // (Nbx4.SimpleBuffer.Edit.FangZi.cpp, Nbx4.SimpleBuffer.Edit.TupletArc.cpp)
    // A volta added over a measure range (its text after "[" on the opening barline), or the volta
    // symbol AFangZi changed ("[" text and one blank) or removed. A text holding a blank, tab or line
    // break is refused: the voice would keep only its first word as the volta's text.
    bool CanEditFangZi_MeasureRange(TNbx4SymbolEditType AEditType, const TRkRange &MeasureRange, int32_t AFangZi,
        const QString &NewText_ABC, bool bRemoveDuplicateWhenAdd, TNbx4ABCTextReplaceItems &AItems) const;
    bool CanAddFangZi_Selection(TNbx4SymbolEditType AEditType, const QString &NewText_ABC,
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;
    bool CanChangeOrRemoveFangZi_Highlight(TNbx4SymbolEditType AEditType, const QString &NewText_ABC,
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const;
    // The selected notes made a tuplet: the bracket "{(n}" placed as a new arc's marks are, every
    // note given AUnderlineCount underlines; the text is the tuplet dialog's preview text.
    bool CanAddTupletArc_Selection(int32_t ATupletNumber, int32_t AUnderlineCount, TNbx4ABCTextReplaceItems &AItems,
        TrecNbx4Selection &NewSelection) const;
    // A slur over every melisma of the verses that hold the first verse: from a syllable's note to
    // the last of the notes without a syllable that follow it; the arcs already there stay.
    bool CanAddArcToFitLyric_AllVerseIncludeFirstVerse(TNbx4ABCTextReplaceItems &AItems, int32_t &CountOfArcAdded) const;

public:
    // ==== Rhythm patterns stepped or set as text edits (Nbx4.SimpleBuffer.Edit.DVGroup.cpp) ===========
    // The base: the range's notes rewritten in the next often-used pattern of their beat unit, or
    // with bSetDVGroup in ANewDVGroupItemForSet (as many notes as the range has symbols).
    bool CanToggleOrSetDVGroup_Range(const TRkRange &ABasicIndexRange, bool bSetDVGroup, bool bAllNotesMustBe4th,
        bool bStartAtFullBeat, const TrecNbx4DVGroupItem &ANewDVGroupItemForSet, TNbx4ABCTextReplaceItems &AItems) const;
    // The toggle key at the caret: the automatic barline first when the measure was just completed,
    // else the run of notes left of the caret stepped.
    bool CanToggleDVGroup_Caret(
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection, bool &bBarlineInsertted) const;
    bool CanToggleDVGroup_Selection(TNbx4ABCTextReplaceItems &AItems) const;
    bool CanSetDVGroup_CaretOrSelection(const TrecNbx4DVGroupItem &ANewDVGroupItemForSet,
        TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const;

private:
    // The verse's prefix rewritten with another start (inserted where the implicit first verse has none).
    bool Lyrics_CanSetVerseLocation(
        int32_t VerseIndex, const TrecNbx4HorzLocation &ALocation, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const;

public:
    // ==== Editor state: caret, selection, highlight, in-place editing (Nbx4.SimpleBuffer.EditorState.cpp)
    // Queries answer -1, an invalid range, an empty rectangle or the default caret for what does not
    // exist; none throws.
    int32_t GetCaretRightPos() const { return InternalStatus.Selection.GetCaretRightPos(); }
    int32_t GetCaretLeftPos() const { return InternalStatus.Selection.GetCaretLeftPos(); }
    int32_t GetLineIndexOfCaret() const { return GetLineIndexFromBasicIndex(GetCaretEditPos()); }
    // The caret as drawn: page, top-left point and height; false (nothing written) without a symbol.
    bool ConvertCaretInfo_IndexToPosAndSize(
        const TrecNbx4CaretPos_Index &ACaretPos, TrecNbx4CaretPos_PtAndSize &APtAndSize) const;

    TrecNbx4Selection Selection_Get() const { return InternalStatus.Selection; }
    TrecNbx4CaretPos_Index Selection_GetCaretPos() const { return InternalStatus.Selection.GetCaretPos(); }
    TRkRange Selection_GetBasicRange() const { return InternalStatus.Selection.GetBasicIndexRange(); }
    bool Selection_IsEmpty() const { return InternalStatus.Selection.IsEmpty(); }
    void Selection_Clear() { InternalStatus.Selection.Clear(); }
    TrecNbx4Selection Selection_GetEmpty() const;
    TrecNbx4Selection Selection_GetNewSelectionForClear() const;
    TrecNbx4Selection Selection_GetNewSelectionAfterInsertSymbol() const;
    TRkRange Selection_GetABCTextRange() const;
    TRkRange Selection_GetLineRange() const;
    TRkRange Selection_GetParagraphRange() const;
    TRkRange Selection_GetMeasureRange() const;
    // Whether the selection fits this buffer; bCorrect repairs one that does not.
    bool Selection_Check(bool bCorrect);
    // True when in-place editing is off and a symbol is highlighted, or the selection is empty while
    // the page view hides its caret; bCorrect then clears the highlight (kept as the last non-empty).
    bool CheckCaretAndHighlight(bool bCorrect);
    // One rectangle per line of the selection, from the caret box before its first symbol on that
    // line to the caret box after its last; nothing for an empty selection.
    void GetSelectionRectArray(std::vector<TrecNbx4RectAtPage> &ARects) const;
    TrecNbx4Selection GetSelectionForBasicIndexRange(const TRkRange &ARange) const;
    TrecNbx4Selection GetSelectionForAll() const;
    TrecNbx4Selection GetSelectionFromHighlight() const;

    void Highlight_Set(const TrecNbx4Highlight &AHighlight);
    void Highlight_SetToBasic(int32_t ABasicIndex);
    void Highlight_SetToAttach(int32_t AAttachIndex);
    void Highlight_SetToPage(int32_t APageSymbolIndex);
    void Highlight_SetFromSymbolBufferIndex(const TrecNbx4SymbolBufferIndex &AIndex);
    // Exactly the symbol the highlight names is flagged Highlighted.
    void Highlight_Update();

private:
    // The symbol the last Highlight_Update flagged (nullptr: none) and the highlight that named it:
    // the next update clears that one only, as long as the highlight still names it; else it looks
    // at every symbol. A new buffer's symbols are all unflagged.
    TNbx4Symbol *FHighlight_FlaggedSymbol = nullptr;
    TrecNbx4Highlight FHighlight_Flagged;

public:

    bool WithinSymbolEdit_IsBranch() const { return InternalStatus.WithinSymbolEditStatusInfo.IsBranch(); }
    bool WithinSymbolEdit_IsValid() const;
    TNbx4Symbol *WithinSymbolEdit_GetSymbol() const;
    void WithinSymbolEdit_Disable();
    void WithinSymbolEdit_MovePos(int32_t ANewEditPos);
    bool WithinSymbolEdit_MovePos_Home();
    bool WithinSymbolEdit_MovePos_End();
    bool WithinSymbolEdit_MovePos_Next();
    bool WithinSymbolEdit_MovePos_Prev();
    // The next and previous edit position among ACount (-1 is before the first); the position itself
    // when there is none.
    static int32_t WithinSymbolEdit_NextPos(int32_t APos, int32_t ACount);
    static int32_t WithinSymbolEdit_PrevPos(int32_t APos, int32_t ACount);
    // The number of edit positions of the temporary voice edited in place.
    int32_t WithinSymbolEdit_GetBranchEditPosCount() const;
    // Panel pixels; empty unless a temporary voice is edited in place and can place its cursor.
    bool WithinSymbolEdit_GetCursorRect_View(QRect &ARect) const;

    TRkRange GetLineBasicIndexRangeFromBasicIndex(int32_t ABasicIndex) const;
    int32_t GetLineIndexFromAttachIndex(int32_t AAttachIndex) const;
    // "3", or "3(2)" with the system's number in a score of several parts.
    QString GetLineNumberOfLine(int32_t ALineIndex) const;
    int32_t GetLineIndexFromPagePos(const TrecNbx4PagePos &APagePos, bool &AbExactly) const;
    int32_t PagePosToBasicIndex(const TrecNbx4PagePos &APagePos, bool &AbExactly, bool bNoReturn) const;
    TrecNbx4CaretPos_Index PagePosToCaretPos(const TrecNbx4PagePos &APagePos) const;
    TGPPointF PagePosToViewPos(const TrecNbx4PagePos &APagePos) const;
    TrecNbx4PagePos ViewPosToPagePos(const TGPPointF &AViewPos) const;
    // The program-wide conversions over any page rectangles, which the names above hide in here.
    static TGPPointF PagePosToViewPos(const std::vector<TGPRectF> &APageRects, const TrecNbx4PagePos &APagePos)
    {
        return ::PagePosToViewPos(APageRects, APagePos);
    }
    static TrecNbx4PagePos ViewPosToPagePos(const std::vector<TGPRectF> &APageRects, const TGPPointF &AViewPos)
    {
        return ::ViewPosToPagePos(APageRects, AViewPos);
    }
    // The centre of the visible part of the page of page mode; (0, 0) when none of it is visible.
    bool PageMode_GetNewSymbolPos(TGPPointF &APos) const;
    int32_t PageMode_GetPageIndexOfScoreCenter() const;

    // ==== Symbol-to-text map (Nbx4.SimpleBuffer.TextMap.cpp) ===========================================
    // Text ranges of a symbol's pieces: the piece's token, or, for a piece that is absent, the empty
    // range where it would be written; invalid for no symbol.
    TRkRange GetABCTextRangeFromBasicSymbolAndTokenType(const TNbx4Symbol *ASymbol, TNbx4ABCTokenType ATokenType) const;
    TRkRange GetABCTextRangeFromAttachmentsSymbolAndTokenType(
        const TNbx4Symbol *ASymbol, TNbx4ABCTokenType ATokenType) const;
    TRkRange GetABCTextRangeForNote_Pitches(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForNote_Duration(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForNote_ControlOptions(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForBarline_ControlOptions(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForAllSymbol_ControlOptions(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForNote_PitchesAndDuration(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForNote_Grace(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForNote_Articulations(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForNote_ArcStartings(const TNbx4Symbol *ASymbol) const;
    TRkRange GetABCTextRangeForNote_ArcEndings(const TNbx4Symbol *ASymbol) const;
    // bAll: the symbol's whole item; else its main text (a note without its arc marks, a barline's
    // sign ...). An empty score and the document end give the empty range where the melody continues.
    TRkRange GetABCTextRangeFromBasicIndex(int32_t ABasicIndex, bool bAll) const;
    // From the first symbol's item start to the last symbol's item end.
    TRkRange GetABCTextRangeFromBasicIndexRange(const TRkRange &ARange) const;
    QString GetABCText(const TRkRange &ARange) const;
    QString GetABCTextFromBasicIndex(int32_t ABasicIndex) const;
    // bRemoveReturnSymbol: line by line without the Returns, each line's text after a blank. Line
    // breaks always become blanks.
    QString GetABCTextFromBasicIndexRange(const TRkRange &ARange, bool bRemoveReturnSymbol, bool bUnlock) const;
    static QString GetABCTextFromPitchesArrayAndDurationArray(
        const TNbx4PitchArrays &APitches, const TNbx4DurationArray &ADurations);
    int32_t GetABCTextInsertPosFromBasicIndex(int32_t ABasicIndex) const;
    int32_t GetABCTextInsertPosFromCaretRightPos() const;
    // -1 without symbols; at the document end the position right after the last item.
    int32_t _GetABCTextInsertPosFromBufferInsertPos(int32_t AInsertPos) const;
    int32_t _GetABCTextInsertPosFromCaretPos(const TrecNbx4CaretPos_Index &ACaretPos) const;
    int32_t _GetABCTextInsertPosFromCaretPos() const;
    const TNbx4ABCBuffer &GetABCBuffer() const;
    // An arc's start mark ("(" or "{(...}") and its ")" end mark; false (both invalid) when a piece is
    // missing. The first form takes an index of ArcInfoArray.
    bool _GetABCTextRangeForArc_FromArcIndex(int32_t AArcIndex, TRkRange &AStartRange, TRkRange &AEndRange) const;
    bool GetABCTextRangeForArc_FromArcAttachIndex(
        int32_t AAttachIndex, TRkRange &AStartRange, TRkRange &AEndRange) const;
    // The symbol's item (the range's text) and the marks of the arcs' other ends that lie outside it,
    // by start descending, so that they can be replaced from the back.
    bool GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(int32_t ABasicIndex, TNbx4RangeArray &ARanges) const;
    bool _GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(
        const TRkRange &ABasicRange, TNbx4RangeArray &ARanges) const;
    // The text that encodes an attached symbol; for a whole arc, the start or the end mark's run by
    // the half of the arc the page point lies in. Lyrics answer invalid until their verses are kept.
    TRkRange GetABCTextRangeFromAttachIndex(int32_t AAttachIndex, const TGPPointF &APosAtPage) const;

    // ==== Paragraphs and lines (Nbx4.SimpleBuffer.Line.cpp) ============================================
    // A paragraph runs up to and including a Return (whose options it takes); a line holds whole
    // measures, or a Return alone (an empty line), or a piece of a measure too wide for one line (the
    // line's measure range names that one measure). A bad index answers -1, 0, false, default
    // options, nullptr or an invalid range (Line_IsEmpty: true).
    void GetParagraphRangeArray();
    void GetParagraphInfoArray();
    void GetLineRangeArray();
    void LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    void LineInfoArray_Get_VertOffset_FirstLyricLine();
    void LineInfoArray_GetBounds_SingleLine();
    void LineInfoArray_GetBaselineY();

    int32_t GetParagraphsCount() const { return int32_t(ParagraphInfoArray.size()); }
    bool Paragraph_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < GetParagraphsCount(); }
    bool Paragraph_CheckIndex(const TRkRange &ARange) const;
    TRkRange Paragraph_GetBasicIndexRange(int32_t AIndex) const;
    TRkRange Paragraph_GetLineIndexRange(int32_t AIndex) const;
    int32_t Paragraph_GetFirstLineIndex(int32_t AIndex) const;
    int32_t Paragraph_GetLastLineIndex(int32_t AIndex) const;
    int32_t Paragraph_GetLastBasicIndex(int32_t AIndex) const;
    int32_t Paragraph_GetLastBasicIndexFromBasicIndex(int32_t ABasicIndex) const;
    // The Return that closes the paragraph of the index; -1 when it ends without one.
    int32_t Paragraph_GetReturnBasicIndex(int32_t ABasicIndex) const;
    TrecNbx4SymbolReturnPrivateOptions Paragraph_GetPrivateOptions(int32_t AIndex) const;
    bool Paragraph_GetJustifyHorz(int32_t AIndex) const;
    // Set only with the page break as well.
    bool Paragraph_GetJustifyVert(int32_t AIndex) const;
    bool Paragraph_GetPageBreak(int32_t AIndex) const;
    float Paragraph_GetIndentValue(int32_t AIndex) const;
    bool Paragraph_IsWithIndent(int32_t AIndex, float &AIndent) const;
    float Paragraph_GetParagraphGapCoef(int32_t AIndex) const;
    int32_t GetParagraphIndexFromBasicIndex(int32_t ABasicIndex) const;
    int32_t GetParagraphIndexFromLineIndex(int32_t ALineIndex) const;
    int32_t GetParagraphIndexFromMeasureIndex(int32_t AMeasureIndex) const;
    int32_t GetParagraphIndexOfCaret() const;
    TRkRange GetParagraphIndexRangeFromLineIndexRange(const TRkRange &ALineRange) const;
    bool ParagraphIsJustifyHorzFromLineIndex(int32_t ALineIndex) const;
    bool ParagraphIsJustifyHorzFromMeasureIndex(int32_t AMeasureIndex) const;
    // True for a score without paragraphs.
    bool AllParagraphJustifyHorzIsTrue() const;

    int32_t GetLinesCount() const { return Line_GetCount(); }
    bool Line_CheckIndex(const TRkRange &ARange) const;
    // From the first line's first symbol to the last line's last; invalid when either line has none.
    TRkRange Line_GetBasicIndexRange(const TRkRange &ALineRange) const;
    TRkRange Line_GetBasicIndexRange_NoReturn(int32_t ALineIndex) const;
    int32_t Line_GetLastBasicIndexExcludeReturn(int32_t ALineIndex) const;
    // 0 for a bad line.
    int32_t Line_GetBasicIndex_LineStart(int32_t ALineIndex) const;
    TNbx4Symbol *Line_GetSymbol_LineStart(int32_t ALineIndex) const;
    TNbx4Symbol *Line_GetSymbol_Start(int32_t ALineIndex) const { return Line_GetSymbol_LineStart(ALineIndex); }
    int32_t Line_GetFirstNote(int32_t ALineIndex) const;
    TRkRange Line_GetMeasureRange(int32_t ALineIndex) const;
    int32_t Line_GetMeasureCount(int32_t ALineIndex) const;
    // The measures that begin on the line: its measure range, less the measure it continues when the
    // line is a later piece of a measure too wide for one line (an empty range then).
    TRkRange Line_GetMeasureRange_Begun(int32_t ALineIndex) const;
    int32_t Line_GetMeasureCount_Begun(int32_t ALineIndex) const;
    const TrecNbx4LineInfoItem *Line_GetLineInfoItemPtr(int32_t ALineIndex) const;
    float Line_GetLineBaseY(int32_t ALineIndex) const;
    float Line_GetBarlineTop(int32_t ALineIndex) const;
    float Line_GetBarlineBottom(int32_t ALineIndex) const;
    TGPRectF Line_GetLineRect(int32_t ALineIndex) const;
    TrecNbx4RectAtPage Line_GetSymbolBounds_RectAtPage(int32_t ALineIndex) const;
    // Every line of an indented paragraph is indented.
    float Line_GetIndent(int32_t ALineIndex) const;
    bool Line_IsWithIndent(int32_t ALineIndex, float &AIndent) const;
    // The indent less the first symbol's left width; 0 for a line without indent.
    float Line_GetIndentGap(int32_t ALineIndex) const;
    bool Line_GetJustifyHorz(int32_t ALineIndex) const;
    float Line_GetParagraphGapCoef(int32_t ALineIndex) const;
    bool Line_IsEmpty(int32_t ALineIndex) const;
    bool Line_LastLineIsEmpty() const;
    int32_t Line_GetLastNonEmptyLine() const;
    // The first non-empty line after AFrom (on the page of AFrom when bSamePage); -1 when none.
    int32_t Line_FindNextNonEmptyLine(int32_t AFrom, bool bSamePage) const;
    bool Line_HasNote(int32_t ALineIndex) const;
    bool Line_IsWithReturn(int32_t ALineIndex) const;
    bool Line_IsParagraphEnd(int32_t ALineIndex) const;
    bool Line_EndWithBarline(int32_t ALineIndex) const;
    // Ends (before its Return) with neither a barline nor a text.
    bool Line_IsNotEndsWithBarline(int32_t ALineIndex) const;
    bool Line_IsWithLockedSymbol(int32_t ALineIndex) const;
    bool Line_IsAllSymbolsLocked(int32_t ALineIndex) const;
    bool Line_IsWithDVError(int32_t ALineIndex) const;
    bool Line_IsWithDVError_System(int32_t ALineIndex) const;
    // Its last symbol reaches more than 0.2 mm past the layout's right edge.
    bool Line_IsOverWidth(int32_t ALineIndex) const;
    // The line is a piece of a measure too wide for one line: its one measure reaches beyond it.
    bool Line_IsPieceOfMeasure(int32_t ALineIndex) const;
    // Its last symbol ends at the layout's right edge (within 0.2 mm); bLastBarlineNoJustify: that
    // symbol is a barline whose own right edge does not.
    bool Line_IsJustify(int32_t ALineIndex, bool &bLastBarlineNoJustify) const;
    bool Line_IsAtSameLine_FromBasicIndex(int32_t AIndex1, int32_t AIndex2) const;
    bool Line_IsAtSameLine_FromBasicIndexRange(const TRkRange &ARange) const;
    bool Line_GetAuxInfo(int32_t ALineIndex, TrecNbx4LineAuxInfo &AInfo) const;
    bool Line_GetAuxInfo_System(int32_t ALineIndex, TrecNbx4LineAuxInfo &AInfo) const;
    // The y of a lyric row relative to the baseline.
    float LineInfoArray_Get_VertOffset(int32_t ALineIndex, int32_t AVerseNumber) const;
    // The largest left width of the lines' first symbols (both names give it).
    float LineRange_GetMaxLeftWidth(const TRkRange &ALineRange) const;
    float LineRange_GetMaxIndent(const TRkRange &ALineRange) const;
    // The range without empty lines at either end; invalid when all are empty.
    TRkRange Line_RemoveEmptyLine(const TRkRange &ALineRange) const;
    std::vector<int32_t> AlignLines_GetLinesFromLineRange(const TRkRange &ALineRange) const;
    std::vector<int32_t> GetNonEmptyLineArrayFromLineIndexRange(const TRkRange &ALineRange) const;
    // Developer colour test: five runs of the line in five colours of the array from the range start.
    bool TestColor_SetLineColor(
        int32_t ALineIndex, const std::vector<TGPColor> &AColors, const TRkRange &AColorIndexRange);
    void TestColor_SetRangeColor(const TRkRange &ARange, TGPColor AColor);

private:
    void AppendLine(const TRkRange &AMeasureRange, const TRkRange &ABasicRange, bool bWithReturn);
    void Line_GetAuxInfo_Common(int32_t ALineIndex, TrecNbx4LineAuxInfo &AInfo) const;
    // The lookups from a symbol, line or measure to its line, paragraph or page read these tables, made
    // by the steps that build the arrays; each entry is checked against the arrays before it is used.
    std::vector<int32_t> FIndex_LineOfBasic;
    std::vector<int32_t> FIndex_ParagraphOfBasic;
    std::vector<int32_t> FIndex_ParagraphOfLine;
    std::vector<int32_t> FIndex_ParagraphOfMeasure;
    std::vector<int32_t> FIndex_PageOfLine;

public:
    // ==== Pages (Nbx4.SimpleBuffer.Page.cpp) ===========================================================
    // Every page shares the same coordinates. An empty score shows one page, which Page_CheckIndex
    // accepts but every other query answers as "none".
    void SingleLineToSinglePage();
    void GetPageRangeArray();
    void PageInfoArray_GetIndexRange();
    void SinglePageToMultiPage();
    // Every page's bounds from its lines'.
    void GetPageInfoArray();

    bool Page_CheckIndex(int32_t APageIndex) const { return APageIndex >= 0 && APageIndex < GetPagesCount(); }
    bool Page_CheckIndex(const TRkRange &ARange) const;
    // With bFullParagraphOnly, the paragraphs that begin or end on another page are left out.
    TRkRange Page_GetParagraphIndexRange(int32_t APageIndex, bool bFullParagraphOnly) const;
    int32_t Page_GetLastParagraph(int32_t APageIndex, bool bFullParagraphOnly) const;
    bool Page_IsAtSamePage_FromBasicIndex(int32_t AIndex1, int32_t AIndex2) const;
    int32_t GetPageIndexFromMeasureIndex(int32_t AMeasureIndex) const;
    int32_t GetPageIndexFromAttachIndex(int32_t AAttachIndex) const;
    int32_t GetPageIndexFromPageSymbolIndex(int32_t APageSymbolIndex) const;
    int32_t GetPageIndexFromSymbolBufferIndex(const TrecNbx4SymbolBufferIndex &AIndex) const;
    int32_t GetPageIndexFromSymbol(const TNbx4Symbol *ASymbol) const;
    int32_t GetPageIndexOfCaret() const;

private:
    // Moves a line's symbols, baseline and bounds down by ADY.
    void MoveLineY(int32_t ALineIndex, float ADY);

public:
    // ==== Drawing (Nbx4.SimpleBuffer.Draw.cpp, .Draw.Print.cpp) ========================================
    // Pages in page millimetres on a graphics whose page unit is millimetres; nothing is drawn for a
    // missing graphics or a bad page, line or index, and what later stages have not made yet (title
    // block, attachments, page symbols, rules-check results) is simply absent.
    // Every page into the current graphics (the page view's), each moved to its view rectangle; only
    // the pages that meet ViewPortArea when it is set.
    void Draw_AllSymbols_ToDisplay_3();
    void Draw_AllSymbolsToPage_3(TGPGraphics *g, int32_t APageIndex, const struct TrecNbx4DrawOptions &AOptions);
    void Draw_AuxInfo_3(TGPGraphics *g, int32_t APageIndex);
    void Draw_Basic_2(TGPGraphics *g, int32_t ALineIndex);
    void Draw_Basic_2(TGPGraphics *g, const TRkRange &ABasicIndexRange);
    void Draw_Attach_2(TGPGraphics *g, int32_t ALineIndex);
    void Draw_Attach_2(TGPGraphics *g, const TRkRange &ABasicIndexRange);
    // The attachments anchored on the symbols of a basic-index range, in attach-buffer order.
    std::vector<int32_t> Attach_GetIndexesAnchoredIn(const TRkRange &ABasicIndexRange) const;
    // The same over the ascending attach indexes that may lie on the range (a superset).
    void Draw_Attach_2(TGPGraphics *g, const TRkRange &ABasicIndexRange, const std::vector<int32_t> &AAttachIndexes,
        const TRkRange &ALyricAttachIndexRange);
    void Draw_Underlines_2(TGPGraphics *g, const std::vector<TGPRectF> &AUnderlineRectArray, TGPColor AColor);

    // Connected duration underlines: the runs of notes whose underlines join (each a basic range),
    // and the rectangles (page millimetres) that draw them, level by level.
    std::vector<TRkRange> _UnderlineConnect_GetInfoArray_Notes(const TRkRange &ABasicIndexRange) const;
    std::vector<TGPRectF> _UnderlineConnect_GetRectArray_Notes(const TRkRange &ABasicIndexRange) const;
    void Draw_PageSymbol_2(TGPGraphics *g, int32_t APageSymbolIndex);
    void Draw_TitleBlock_2(TGPGraphics *g, TGPColor AColor_Title, TGPColor AColor_Other);
    void DrawPageNumber_3(TGPGraphics *g, int32_t APageIndex, bool bIncludeFileName, bool bForAuxInfo, bool bForPdf);
    void Draw_BarNumberAndLineNumber(TGPGraphics *g, int32_t ALineIndex, bool bBarNumber, bool bLineNumber);
    // On the line ALineIndex (the measure's own line when -1): the number where the measure begins,
    // the error frame around the measure's notes on that line.
    void Draw_RulesCheckIndicator_BarNumber(TGPGraphics *g, int32_t AMeasureIndex, int32_t ALineIndex = -1);
    void Draw_RulesCheckIndicator_Arc(TGPGraphics *g, int32_t ALineIndex) const;
    void _Draw_RulesCheckIndicator_Bounds(TGPGraphics *g, const TGPRectF &ABounds, float ADelta) const;
    // The sign-marker picture's top-left corner on the last page; false when it is off, has no file
    // or cannot be read, or when the score has no line.
    bool SignMarker_GetRect(TGPRectF &ARect) const;
    void _Draw_RulesCheckInicator_FromSymbol(TGPGraphics *g, TNbx4Symbol *ASymbol, bool bFrame) const;
    // Keeps the highlight as the last non-empty one, then clears it.
    void Highlight_Clear();
    // Editing indicators, into the current graphics in view coordinates.
    void DrawHighlightSymbolIndicator();
    void DrawAWCoefLockedIndicator();
    void DrawPageBreakMarker();
    void DrawPlayingNoteIndicator();
    // The frame of the temporary voice edited in place and its cursor, in device pixels.
    void DrawWithinSymbolEditStatusIndicator();
    // Colours an accompaniment passage, its attachments included.
    void HighlightedMode_SetColor_BasicIndexRange_AccompMelody(const TRkRange &ARange);
    // Sets the underline-connect status of the notes of a range.
    void _UnderlineConnect_Update(const TRkRange &ABasicIndexRange);
    // Prints a range of pages (0-based) to a printer or PDF; false for an invalid range or a fault; the
    // caret, highlight, display aids and current graphics are put back on every way out.
    bool Draw_AllSymbols_ToPrinter(
        class TNbx4PrintTarget &ATarget, const TRkRange &APageRange, const QString &AFileName);
    // Page APageIndex as a picture of ADpi dots per inch on a white ground (background and page number
    // as the options say when bPageOptions).
    class QImage Draw_PageToImage(int32_t APageIndex, float ADpi, bool bPageOptions);
    // Page APageIndex drawn onto AImage (its size and ground as the caller made them) at ADpi, as printed.
    void Draw_PageToImage(class QImage &AImage, int32_t APageIndex, float ADpi, const struct TrecNbx4DrawOptions &AOptions);

    // ==== Fields =======================================================================================
    TNbx4SymbolBuffer BasicBuffer; // notes, barlines, meters, accompaniment markers, texts, Returns
    // The kind of each basic symbol (sbstNone for none), kept in step with BasicBuffer by Basic_AddItem
    // and Basic_Clear, its only writers.
    std::vector<TNbx4SymbolType> BasicSymbolTypes;
    TNbx4AttachBuffer AttachBuffer; // lyrics, articulations, arcs, voltas, .Attachments items
    TNbx4SymbolBuffer PageBuffer; // memos and title blocks of .Page
    std::vector<TGPRectF> PageRectArray_View; // the pages in the page view
    TGPRectF ViewPortArea; // the visible part of the page view
    TGPRectF ScoreArea; // the area covered by all pages in the page view
    std::vector<TrecNbx4SectionInfoItem> SectionInfoArray;
    TNbx4RangeArray ParagraphRangeArray;
    std::vector<TrecNbx4ParagraphInfoItem> ParagraphInfoArray;
    std::vector<TrecNbx4MeasureInfoItem> MeasureInfoArray;
    TNbx4RangeArray LineRangeArray; // measure indexes of each line
    std::vector<TrecNbx4LineInfoItem> LineInfoArray; // as long as LineRangeArray
    TNbx4RangeArray PageRangeArray; // line indexes of each page
    std::vector<TrecNbx4PageInfoItem> PageInfoArray;
    TNbx4RangeArray ArcRangeArray;
    std::vector<TrecNbx4ArcInfoItem> ArcInfoArray; // slurs, ties, tuplets
    std::vector<TrecNbx4FangZiInfoItem> FangZiInfoArray; // volta brackets
    TNbx4RangeArray AccompMarkerRangeArray; // basic indexes of each accompaniment passage
    TNbx4RangeArray SystemLineRangeArray; // line indexes of each system
    std::vector<TrecNbx4SystemLineInfoItem> SystemLineInfoArray;
    float FirstLineTop_Min = 0.0f; // where the first line's layout box may start on page 0 (mm)
    std::vector<std::vector<TGPGraphicsPath>> TitleBlockPathes;
    TGPRectF TitleBlockBounds;
    std::vector<TGPRectF> TitleItemsBoundsArray;
    bool bWithTitleBlock = false;
    TrecNbx4SimpleBufferInternalStatus InternalStatus;
    int32_t BasicBufferIndexOfPlayingNote = -1;

private:
    struct TStandInTag
    {
    };
    // A stand-in score that runs no build at all: the last resort when even the empty document could
    // not be built.
    TNbx4SimpleBuffer(std::shared_ptr<TNbx4ABCBuffer> AABCBuffer, TStandInTag);

    void Initialize();
    // The rhythm-pattern catalogue belongs to the program-wide object: every build brings it up to
    // date there, and no buffer frees it.
    void DVGroupItems_Update();

    // Searches over [AFrom .. end] or [0 .. AFrom] for a kind; -1 for a bad AFrom or none.
    int32_t FindNextOfType(int32_t AFrom, TNbx4SymbolType AType) const;
    int32_t FindPrevOfType(int32_t AFrom, TNbx4SymbolType AType) const;
    // The (ACount+1)-th note counted from the first note at or after AFrom.
    int32_t FindNthNoteFrom(int32_t AFrom, int32_t ACount) const;

    TNbx4RequestHMIDocOptionsEvent FEventHandler_RequestHMIDocOptions;
    std::shared_ptr<TNbx4ABCBuffer> FABCBuffer;
    bool FbStandIn = false;
};

// The Chinese name of a symbol's kind for the status bar; empty for none or a kind without a name.
QString GetSymbolKindDisplayName(const TNbx4Symbol *ASymbol);
