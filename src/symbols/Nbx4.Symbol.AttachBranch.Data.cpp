// Building the one-line score of a temporary voice: the record's texts parsed, its symbols made,
// and the arcs, durations, measures, articulations, accompaniment passages and lyrics worked out.

#include "Nbx4.Symbol.AttachBranch.Data.h"

#include "MyUtils.Math.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.Symbol.BasicView.h"
#include "Nbx4.Symbol.Create.h"
#include "Nbx4.Symbol.Lyric.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.Note.h"
#include "Nbx4.Symbol.Reuse.h"
#include "Nbx4.Symbol.Text.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const float cEps = 0.01f;

// A holder lets go of the data; the last one frees it.
void DeleteData(PNbx4AttachBranchData AData)
{
    if (--AData->FHolderCount == 0) delete AData;
}

// Everything a build of the one-line score reads besides the program-wide inputs that the reuse
// compares once per build (document and application options, note styles, fonts). The chord
// sub-style and digit size are read as the build finds them, since a forced sub-style stands in for
// the document's during the build of a voice's paths.
struct TBranchDataKey
{
    QString Voice;
    QString Lyrics;
    bool bVoiceCut = false;
    bool bAutoAlign = false;
    TrecNbx4AttachBranchAutoAlignInfo AutoAlignInfo;
    bool bForceUseSubStyle = false;
    TNbx4NoteSubStyle SubStyleToForceUse = nssNormal;
    int32_t InitBeatPos_8thCount = 0;
    int32_t MeterFenZi = 4;
    int32_t MeterFenMu = 4;
    TNbx4NoteSubStyle ChordSubStyle = nssNormal;
    float DigitWidth = 0.0f;
    float DigitHeight = 0.0f;

    bool operator==(const TBranchDataKey &AOther) const
    {
        if (AutoAlignInfo.SymbolCount != AOther.AutoAlignInfo.SymbolCount
            || AutoAlignInfo.Symbols.size() != AOther.AutoAlignInfo.Symbols.size())
            return false;
        for (std::size_t i = 0; i < AutoAlignInfo.Symbols.size(); ++i)
            if (AutoAlignInfo.Symbols[i].AWCoef != AOther.AutoAlignInfo.Symbols[i].AWCoef
                || AutoAlignInfo.Symbols[i].RightLineSpacingCoefArray
                    != AOther.AutoAlignInfo.Symbols[i].RightLineSpacingCoefArray)
                return false;
        return Voice == AOther.Voice && Lyrics == AOther.Lyrics && bVoiceCut == AOther.bVoiceCut
            && bAutoAlign == AOther.bAutoAlign && bForceUseSubStyle == AOther.bForceUseSubStyle
            && SubStyleToForceUse == AOther.SubStyleToForceUse && InitBeatPos_8thCount == AOther.InitBeatPos_8thCount
            && MeterFenZi == AOther.MeterFenZi && MeterFenMu == AOther.MeterFenMu
            && ChordSubStyle == AOther.ChordSubStyle && DigitWidth == AOther.DigitWidth
            && DigitHeight == AOther.DigitHeight;
    }
};

struct TBranchDataKeyHash
{
    std::size_t operator()(const TBranchDataKey &AKey) const
    {
        return qHashMulti(0, AKey.Voice, AKey.Lyrics, AKey.AutoAlignInfo.SymbolCount, AKey.InitBeatPos_8thCount,
            int(AKey.bAutoAlign), int(AKey.bForceUseSubStyle));
    }
};

// The store's hold on a data it keeps.
class TKeptBranchData
{
public:
    explicit TKeptBranchData(PNbx4AttachBranchData AData)
        : FData(AData)
    {
        ++FData->FHolderCount;
    }
    TKeptBranchData(TKeptBranchData &&AOther) noexcept
        : FData(std::exchange(AOther.FData, nullptr))
    {
    }
    TKeptBranchData &operator=(TKeptBranchData &&AOther) noexcept
    {
        if (this != &AOther) {
            if (FData) DeleteData(FData);
            FData = std::exchange(AOther.FData, nullptr);
        }
        return *this;
    }
    TKeptBranchData(const TKeptBranchData &) = delete;
    TKeptBranchData &operator=(const TKeptBranchData &) = delete;
    ~TKeptBranchData()
    {
        if (FData) DeleteData(FData);
    }
    PNbx4AttachBranchData Get() const { return FData; }

private:
    PNbx4AttachBranchData FData = nullptr;
};

// A score holds few temporary voices, each kept under its unaligned and its aligned spacing; a
// data holds a whole small score, so the store holds fewer than the other kinds' stores.
TNbx4SymbolReuseStore<TBranchDataKey, TKeptBranchData, TBranchDataKeyHash, 1024> &BranchDataReuse()
{
    static TNbx4SymbolReuseStore<TBranchDataKey, TKeptBranchData, TBranchDataKeyHash, 1024> Store;
    return Store;
}

using TVoiceSymbolCreator = std::unique_ptr<TNbx4Symbol> (*)(const TrecNbx4ABCParseInfo_SymbolHeader *);

// The five kinds a temporary voice holds; nullptr for any other (a Return).
TVoiceSymbolCreator VoiceSymbolCreator(TNbx4ABCParseInfoType AType)
{
    switch (AType) {
    case pitNote:
        return ABC_SymbolNote_CreateSymbol;
    case pitBarline:
        return ABC_SymbolBarline_CreateSymbol;
    case pitAccompMarker:
        return ABC_SymbolAccompMarker_CreateSymbol;
    case pitMeter:
        return ABC_SymbolMeter_CreateSymbol;
    case pitText:
        return ABC_SymbolText_CreateSymbol;
    default:
        return nullptr;
    }
}

bool IsAccompMarkerOfType(TNbx4Symbol &ASymbol, TNbx4SymbolAccompMarkerType AType)
{
    return ASymbol.IsAccompMarker() && static_cast<const TrecNbx4SymbolAccompMarker *>(ASymbol.SymbolRecPtr())->aType == AType;
}

// The length of one note of a tuplet of n notes by its underline count u: n notes fill the next
// longer value for n = 2..3, two values longer for n = 4..7, three for 8..15 and four for any other
// n. No written span is read here. A tuplet of 1 keeps the plain length (its table row would make a
// quarter 16 quarters long); an underline count the table has no column for gives 0.
float TupletNoteDV(int32_t ATupletNumber, TNbx4Duration ADuration)
{
    if (ATupletNumber == 1) return DurationToDV(ADuration);
    const int32_t Underlines = DurationGetUnderlineCount(ADuration);
    if (Underlines < 0 || Underlines > 4) return 0.0f;
    double Filled = 16.0;
    if (ATupletNumber >= 2 && ATupletNumber <= 3)
        Filled = 2.0;
    else if (ATupletNumber >= 4 && ATupletNumber <= 7)
        Filled = 4.0;
    else if (ATupletNumber >= 8 && ATupletNumber <= 15)
        Filled = 8.0;
    return float(Filled / double(1 << Underlines) / ATupletNumber);
}

// The distance between two verse rows (mm), as in the score.
float LyricRowSpacing()
{
    return Nbx4Globals().DocOptions.GetLyricTextLineTotalSpacing(Nbx4MusicFont().GetFontInfoPtr(fuLyric)->LineSpacing);
}

} // namespace

// ---- The record's built data -----------------------------------------------------------------------

PNbx4AttachBranchData TrecNbx4SymbolAttachBranch::GetDataPtr(bool bForceUpdateData)
{
    if (bForceUpdateData || !FDataPtr.Get())
        AttachBranchData_Build(bAutoAlign, AutoAlignInfo, bForceUseSubStyle, *this, ABCText_Lyrics, FABCText_Voice,
            InitBeatPos_8thCount, InitMeter, SubStyleToForceUse);
    return FDataPtr.Get();
}

// The data is built again only when the new info differs from the one it was built with.
void TrecNbx4SymbolAttachBranch::UpdateAutoAlignInfo(const TrecNbx4AttachBranchAutoAlignInfo *APAutoAlignInfo)
{
    if (APAutoAlignInfo)
        AutoAlignInfo = *APAutoAlignInfo;
    else
        AutoAlignInfo.Clear();
    const PNbx4AttachBranchData Data = FDataPtr.Get();
    GetDataPtr(!Data || !Data->IsBuiltFrom(*this));
}

// ---- The build -------------------------------------------------------------------------------------------

// A build that throws (a programming fault in a symbol) leaves the record without data: one
// temporary voice never stops the build of a score.
bool AttachBranchData_Build(bool bAutoAlign, const TrecNbx4AttachBranchAutoAlignInfo &AAutoAlignInfo,
    bool bForceUseSubStyle, TrecNbx4SymbolAttachBranch &ARecord, const QString &AABCText_Lyrics,
    const QString &AABCText_Voice, int32_t AInitBeatPos_8thCount, const TrecNbx4Meter &AInitMeter,
    TNbx4NoteSubStyle ASubStyleToForceUse)
{
    ARecord.FDataPtr.Reset();
    if (AABCText_Voice.isEmpty()) return false;
    // Inside a build, a voice of the same inputs as one an earlier build made takes that data.
    std::optional<TBranchDataKey> Key;
    if (TNbx4SymbolReuse::IsActive()) {
        const TGPSizeF Digit = DocOptions_GetDigitSize();
        Key = TBranchDataKey {AABCText_Voice, AABCText_Lyrics, ARecord.bABCText_Voice_Cut, bAutoAlign, AAutoAlignInfo,
            bForceUseSubStyle, ASubStyleToForceUse, AInitBeatPos_8thCount, AInitMeter.FenZi, AInitMeter.FenMu,
            Nbx4Globals().DocOptions.Param_Chord.NoteSubStyle, Digit.Width, Digit.Height};
        if (const TKeptBranchData *Kept = BranchDataReuse().Find(*Key)) {
            ++Kept->Get()->FHolderCount;
            ARecord.FDataPtr.Reset(Kept->Get(), DeleteData);
            return true;
        }
    }
    auto Data = std::make_unique<TrecNbx4AttachBranchData>();
    Data->bAutoAlign = bAutoAlign;
    Data->AutoAlignInfo = AAutoAlignInfo;
    Data->bForceUseSubStyle = bForceUseSubStyle;
    Data->SubStyleToForceUse = ASubStyleToForceUse;
    Data->InitMeter = AInitMeter;
    Data->InitBeatPos_8thCount = AInitBeatPos_8thCount;
    Data->BuiltFrom_Voice = AABCText_Voice;
    Data->BuiltFrom_Lyrics = AABCText_Lyrics;
    Data->BuiltFrom_bVoiceCut = ARecord.bABCText_Voice_Cut;
    Data->BuiltFrom_ChordSubStyle = Nbx4Globals().DocOptions.Param_Chord.NoteSubStyle;
    Data->BuiltFrom_DigitSize = DocOptions_GetDigitSize();
    try {
        Data->ParseVoice(AABCText_Voice);
        // The record keeps its melody cut already: its mark says whether it was.
        Data->bABCText_Voice_Cut = Data->bABCText_Voice_Cut || ARecord.bABCText_Voice_Cut;
        Data->CreateBasicSymbols();
        if (Data->Basic_IsEmpty()) {
            ARecord.FDataPtr.Reset(Data.release(), DeleteData);
            return false;
        }
        Data->GetArcInfoArray();
        Data->GetCalcInfo_Arc();
        Data->Basic_GetDV();
        Data->GetMeasureInfoArray(AInitMeter, AInitBeatPos_8thCount);
        Data->CreateArticulationsFromNoteABCAttachmentsInfo();
        Data->GetAccompMarkerRangeArray();
        Data->ParseLyrics(AABCText_Lyrics);
        Data->Lyrics_CreateAll();
        Data->LocateAllSymbols();
        Data->Process_HideSymbol();
    } catch (...) {
        return false;
    }
    // Only a build that made its symbols is kept: the others are cheap to make again.
    if (Key) BranchDataReuse().Add(std::move(*Key), TKeptBranchData(Data.get()));
    ARecord.FDataPtr.Reset(Data.release(), DeleteData);
    return true;
}

namespace {

bool SameAlignInfo(const TrecNbx4AttachBranchAutoAlignInfo &A, const TrecNbx4AttachBranchAutoAlignInfo &B)
{
    if (A.SymbolCount != B.SymbolCount || A.Symbols.size() != B.Symbols.size()) return false;
    for (std::size_t i = 0; i < A.Symbols.size(); ++i)
        if (A.Symbols[i].AWCoef != B.Symbols[i].AWCoef
            || A.Symbols[i].RightLineSpacingCoefArray != B.Symbols[i].RightLineSpacingCoefArray)
            return false;
    return true;
}

} // namespace

bool TrecNbx4AttachBranchData::IsBuiltFrom(const TrecNbx4SymbolAttachBranch &ARecord) const
{
    const TGPSizeF Digit = DocOptions_GetDigitSize();
    return BuiltFrom_Voice == ARecord.GetABCText_Voice() && BuiltFrom_Lyrics == ARecord.ABCText_Lyrics
        && BuiltFrom_bVoiceCut == ARecord.bABCText_Voice_Cut && bAutoAlign == ARecord.bAutoAlign
        && bForceUseSubStyle == ARecord.bForceUseSubStyle && SubStyleToForceUse == ARecord.SubStyleToForceUse
        && InitMeter.Equal(ARecord.InitMeter) && InitBeatPos_8thCount == ARecord.InitBeatPos_8thCount
        && BuiltFrom_ChordSubStyle == Nbx4Globals().DocOptions.Param_Chord.NoteSubStyle
        && BuiltFrom_DigitSize.Width == Digit.Width && BuiltFrom_DigitSize.Height == Digit.Height
        && SameAlignInfo(AutoAlignInfo, ARecord.AutoAlignInfo);
}

void TrecNbx4AttachBranchData::ClearAll()
{
    ABCBuf_Voice.clear();
    ABCBuf_Lyrics.clear();
    ArcRangeArray.clear();
    ArcInfoArray.clear();
    MeasureInfoArray.clear();
    AccompMarkerRangeArray.clear();
    LineInfo.SetToDefault();
    Buf_Attach.clear();
    Buf_Basic.clear();
}

void TrecNbx4AttachBranchData::ParseVoice(const QString &AABCText_Voice)
{
    ABCText_Voice = AABCText_Voice.left(TrecNbx4SymbolAttachBranch::MaxTextLength);
    bABCText_Voice_Cut = AABCText_Voice.size() > TrecNbx4SymbolAttachBranch::MaxTextLength;
    ABCBuf_Voice = AttachBranch_ParseVoiceABCText(ABCText_Voice);
}

void TrecNbx4AttachBranchData::CreateBasicSymbols()
{
    for (int32_t i = 0; i < int32_t(ABCBuf_Voice.size()); ++i) {
        const TrecNbx4ABCParseInfo_SymbolHeader *Item = ABCBuf_Voice[i].get();
        const TVoiceSymbolCreator Creator = Item ? VoiceSymbolCreator(Item->aType) : nullptr;
        std::unique_ptr<TNbx4Symbol> Symbol = Creator ? Creator(Item) : nullptr;
        if (!Symbol) break;
        Symbol->bWithinAttachBranch = true;
        Symbol->bWithinAttachBranchAndForceSubStyle = bForceUseSubStyle;
        Symbol->UpdateColorAndStyleToDefault();
        if (bForceUseSubStyle) Symbol->SetSubStyle(SubStyleToForceUse);
        Symbol->Update(false);
        TNbx4Symbol *S = Symbol.get();
        const int32_t Index = Basic_AddItem(std::move(Symbol));
        S->CalcInfo.SymbolBufferIndex.InitializeToBasic(Index);
        S->CalcInfo.Bounds_Self.Black = S->BlackBox();
        S->CalcInfo.Bounds_Self.Layout = S->Bounds();
        S->CalcInfo.SymbolABCTextInfo.InitializeForVoice(i);
    }
}

void TrecNbx4AttachBranchData::GetArcInfoArray()
{
    const TNbx4BasicSymbolView View = BasicView();
    ArcRangeArray = View.GetArcRangeArrayFromNoteABCAttachmentsInfo();
    ArcInfoArray = View.GetArcInfoArray(ArcRangeArray);
}

void TrecNbx4AttachBranchData::GetCalcInfo_Arc()
{
    BasicView().GetCalcInfo_Arc(ArcInfoArray);
}

// A note lies in the first tuplet (in the arc order) that holds it.
void TrecNbx4AttachBranchData::Basic_GetDV()
{
    std::vector<const TrecNbx4ArcInfoItem *> Tuplets;
    for (const TrecNbx4ArcInfoItem &Arc : ArcInfoArray)
        if (Arc.ABCInfo.TupletNumber > 0 && !Arc.BasicIndexRange.IsInvalidOrEmpty()) Tuplets.push_back(&Arc);
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        TNbx4Symbol *S = Buf_Basic[i].get();
        if (!S->IsNote()) {
            S->CalcInfo.DV.DV = 0.0f;
            continue;
        }
        const auto Tuplet = std::find_if(
            Tuplets.begin(), Tuplets.end(), [i](const TrecNbx4ArcInfoItem *A) { return A->BasicIndexRange.Include(i); });
        S->CalcInfo.DV.DV = Tuplet == Tuplets.end() ? DurationToDV(S->GetDuration())
                                                     : TupletNoteDV((*Tuplet)->ABCInfo.TupletNumber, S->GetDuration());
    }
}

// A barline closes the measure it ends when something stands in it; a barline right after a close
// opens the next measure instead. The first measure counts from the starting beat position.
void TrecNbx4AttachBranchData::GetMeasureInfoArray(const TrecNbx4Meter &AMeter, int32_t AInitBeatPos_8thCount)
{
    MeasureInfoArray.clear();
    TrecNbx4Meter Meter = AMeter;
    if (!Meter.IsValid()) Meter.SetToDefault();
    float Sum = float(AInitBeatPos_8thCount) * 0.5f;
    bool bContent = false;
    int32_t Start = 0;
    const auto Close = [&](int32_t ALast) {
        TrecNbx4MeasureInfoItem Item;
        Item.BasicIndexRange = TRkRange::Create2(Start, ALast);
        Item.Meter = Meter;
        Item.DVSum = Sum;
        MeasureInfoArray.push_back(Item);
    };
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        TNbx4Symbol *S = Buf_Basic[i].get();
        TrecNbx4CalcInfo_DV &DV = S->CalcInfo.DV;
        DV.DVSumWithinMeasure_Before = Sum;
        Sum += DV.DV;
        DV.DVSumWithinMeasure_After = Sum;
        DV.bAtFullBeat_Before = _IsAtFullBeatPos(Meter, DV.DVSumWithinMeasure_Before);
        DV.bAtFullBeat_After = _IsAtFullBeatPos(Meter, DV.DVSumWithinMeasure_After);
        if (S->IsBarline()) {
            if (bContent) {
                Close(i);
                Start = i + 1;
                Sum = 0.0f;
                bContent = false;
            } else {
                bContent = true;
            }
        } else {
            if (S->IsMeter()) Meter = static_cast<const TNbx4SymbolMeter *>(S)->Meter();
            bContent = true;
        }
        if (i == Basic_GetLast() && bContent) Close(i);
    }
}

// Each note's articulations stand above its own layout bounds, stacked upwards in their text
// order, one gap apart (the gap coefficient is negative: upwards).
void TrecNbx4AttachBranchData::CreateArticulationsFromNoteABCAttachmentsInfo()
{
    const float Gap = Nbx4Globals().DocOptions.ArticulationPosCoefY * Nbx4Globals().DocOptions.Param_MainDigit.Height;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        TNbx4Symbol *S = Buf_Basic[i].get();
        S->CalcInfo.AttachmentsInfo.Articulations.SetToDefault();
        if (S->ABCAttachmentsInfo.Articulations.empty()) continue;
        float Y = S->CalcInfo.Bounds_Self.Layout.GetTop() + Gap;
        for (const TrecNbx4ArticulationInfoItem &A : S->ABCAttachmentsInfo.Articulations) {
            TrecNbx4AttachBufferItem Item;
            Item.InitializeForArticulation(i, A.Articulation);
            if (!Item.Symbol) continue;
            Item.AttachOffset = TGPPointF {0.0f, Y};
            const float Height = Item.Symbol->Bounds().Height;
            if (Attach_AddItem(Item) < 0) continue;
            Y = Y - Height + Gap;
        }
    }
}

// An opening marker starts a passage (a second one before a close replaces it), the next closing one
// ends it. A forced sub-style wins over the accompaniment's.
void TrecNbx4AttachBranchData::GetAccompMarkerRangeArray()
{
    AccompMarkerRangeArray.clear();
    TRkRange Open;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        TNbx4Symbol &S = *Buf_Basic[i];
        if (IsAccompMarkerOfType(S, sctStart)) {
            Open = TRkRange::Create(i, 1);
        } else if (S.IsAccompMarker() && Open.IsValid()) {
            Open.SetEndIndex(i);
            AccompMarkerRangeArray.push_back(Open);
            Open.SetToInvalid();
        }
    }
    if (bForceUseSubStyle) {
        for (const std::unique_ptr<TNbx4Symbol> &S : Buf_Basic) S->SetSubStyle(SubStyleToForceUse);
        return;
    }
    const TNbx4NoteSubStyle SubStyle = Nbx4Globals().DocOptions.Param_Accomp.NoteSubStyle;
    for (const TRkRange &R : AccompMarkerRangeArray)
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) Buf_Basic[i]->SetSubStyle(SubStyle);
}

// Every line is one verse: with its own prefix, or the default one numbered by the line.
void TrecNbx4AttachBranchData::ParseLyrics(const QString &AABCText_Lyrics)
{
    ABCBuf_Lyrics.clear();
    ABCText_Lyrics.clear();
    // Trimmed of blanks only: a full-width space at the start of the text or of a line (the dialog's
    // leading "/") moves the first syllable one note on.
    const QString Trimmed = ABC_Text_Trim(AABCText_Lyrics);
    if (Trimmed.isEmpty()) return;
    ABCText_Lyrics = Trimmed.left(TrecNbx4SymbolAttachBranch::MaxTextLength);
    const QString Text = ABC_Text_Unescape(ABCText_Lyrics);
    // One expression for every build: making it anew costs more than the split.
    static const QRegularExpression LineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList Lines = Text.split(LineBreak);
    for (int32_t Line = 0; Line < int32_t(Lines.size()); ++Line) {
        const QString L = ABC_Text_Trim(Lines[Line]);
        TrecNbx4LyricVersePrefix_WithParseInfo Prefix;
        int32_t From = 0, Last = -1;
        const TRkRange All = TRkRange::Create(0, int32_t(L.size()));
        if (!L.isEmpty() && ABC_SymbolCommon_ParseLyricVersePrefix(L, All, Prefix, Last)) {
            From = Last + 1;
        } else {
            Prefix.SetToDefaultForLyrics(TRkRange::Create(0, 0));
            Prefix.Value.VertInfo.VerseNumber = Line;
        }
        TrecNbx4ABCParseInfo_Lyrics_Verse Verse;
        Verse.Initialize(Prefix, {}, TRkRange::Create(0, int32_t(L.size())));
        while (From < int32_t(L.size())) {
            const int32_t Start = ABC_Scan_FindNonBlank(L, TRkRange::Create2(From, int32_t(L.size()) - 1));
            if (Start < 0) break;
            TrecNbx4ABCParseInfo_Lyric Item;
            if (!ABC_SectionLyrics_ParseLyric(L, TRkRange::Create2(Start, int32_t(L.size()) - 1), Item, Last)
                || Last < Start)
                break;
            Verse.AddItem(std::move(Item));
            From = Last + 1;
        }
        ABCBuf_Lyrics.push_back(std::move(Verse));
    }
}

void TrecNbx4AttachBranchData::Lyrics_CreateAll()
{
    for (int32_t i = 0; i < int32_t(ABCBuf_Lyrics.size()); ++i) Lyrics_CreateLyricsWithinOnePrefixFromParseInfo(i);
}

// The verse's first note is the one its prefix names, counted from the first symbol.
void TrecNbx4AttachBranchData::Lyrics_CreateLyricsWithinOnePrefixFromParseInfo(int32_t AVerseIndex)
{
    if (AVerseIndex < 0 || AVerseIndex >= int32_t(ABCBuf_Lyrics.size())) return;
    TrecNbx4ABCParseInfo_Lyrics_Verse &V = ABCBuf_Lyrics[AVerseIndex];
    V.AttachIndexRange.SetToInvalid();
    V.FromBasicIndex = -1;
    if (!V.IsValid() || V.IsEmpty()) return;
    const TrecNbx4LyricVersePrefix &Prefix = V.VersePrefix.Value;
    const TNbx4BasicSymbolView View = BasicView();
    const int32_t First = View.GetBasicIndexFromHorzLocation(Prefix.HorzLocation, 0);
    if (!Basic_IsNote(First)) return;
    V.FromBasicIndex = First;
    const float VertLocation = Prefix.GetRealVertLocation();
    View.PlaceLyricSyllables(First, V.LyricsArray, Basic_GetLast(), [&](int32_t ABasicIndex, int32_t k) {
        TrecNbx4SymbolLyric Rec;
        Rec.SetToDefault();
        Rec.Data = V.LyricsArray[k].Text.Data;
        Rec.ExtraData = Prefix.ExtraInfo;
        Rec.ExtraData.UpdateCommpressTypeFromDocOptions();
        if (k == 0) Rec.VerseNumberText = V.GetVerseNumberText();
        const int32_t Index = Lyrics_Add(ABasicIndex, VertLocation, Rec);
        if (Index < 0) return false;
        TrecNbx4SymbolCalcInfo &Info = Buf_Attach[Index].Symbol->CalcInfo;
        Info.SymbolBufferIndex.InitializeToAttach(Index);
        Info.SymbolABCTextInfo.InitializeForLyrics(AVerseIndex, k);
        Info.bIsLyricVerseStart = k == 0;
        if (V.AttachIndexRange.IsValid())
            V.AttachIndexRange.SetEndIndex(Index);
        else
            V.AttachIndexRange = TRkRange::Create(Index, 1);
        return true;
    });
}

int32_t TrecNbx4AttachBranchData::Lyrics_Add(
    int32_t ABasicIndex, float ALyricsVerseVertLocation, const TrecNbx4SymbolLyric &ALyric)
{
    if (Basic_IsEmpty() || !Basic_IsNote(ABasicIndex) || !ALyric.IsValid()) return -1;
    TrecNbx4AttachBufferItem Item;
    Item.InitializeForLyric(ABasicIndex, LyricRowSpacing() * ALyricsVerseVertLocation, &ALyric);
    return Attach_AddItem(Item);
}

// A symbol hidden as a whole hides its lyrics and articulations.
void TrecNbx4AttachBranchData::Process_HideSymbol()
{
    for (const std::unique_ptr<TNbx4Symbol> &S : Buf_Basic) {
        const TNbx4SymbolHideLevel Level = S->HideLevel();
        if (!(Level == shlAll || (S->IsNote() && Level == shlNote))) continue;
        const TrecNbx4CalcInfo_AttachmentsInfo &Info = S->CalcInfo.AttachmentsInfo;
        for (const TNbx4AttachIndexArray *List : {&Info.Articulations.AttachIndexArray, &Info.Lyrics.AttachIndexArray})
            for (int32_t AttachIndex : *List)
                if (TNbx4Symbol *A = Attach_GetSymbol(AttachIndex)) A->SetHideLevel(shlAll);
    }
}

// ---- Attach buffer -------------------------------------------------------------------------------------

int32_t TrecNbx4AttachBranchData::Attach_AddItem(TrecNbx4AttachBufferItem &AItem)
{
    if (!Basic_CheckIndex(AItem.SourceIndex) || !AItem.Symbol) return -1;
    TNbx4Symbol *Symbol = AItem.Symbol.get();
    TrecNbx4CalcInfo_WhenAsAttachSymbol &Info = Symbol->CalcInfo.InfoWhenAsAttachSymbol;
    Info.SourceIndex = AItem.SourceIndex;
    Info.SourceIndex2 = AItem.SourceIndex2;
    Info.AttachPosxxx = AItem.AttachOffset;
    const int32_t Index = Attach_GetCount();
    const int32_t Source = AItem.SourceIndex, Source2 = AItem.SourceIndex2;
    TrecNbx4CalcInfo_BoundsInfo Bounds;
    Bounds.Black = Symbol->BlackBox();
    Bounds.Layout = Symbol->Bounds();
    Bounds.MyOffset(AItem.AttachOffset);
    Buf_Attach.push_back(std::move(AItem));
    AItem.Symbol.reset();

    TrecNbx4CalcInfo_AttachmentsInfo &Anchor = Buf_Basic[Source]->CalcInfo.AttachmentsInfo;
    switch (Symbol->SymbolType()) {
    case sbstArc: {
        // An arc takes room only as a strip 0.1 mm wide at the end it hangs at.
        TGPRectF &L = Bounds.Layout;
        if (Source2 >= 0 && Source2 < Source) L.X = L.GetRight() - 0.1f;
        L.Width = 0.1f;
        Anchor.Arcs.Bounds.MyUnion(Bounds, false, false);
        Anchor.Arcs.AddAttachIndexToArray(Index);
        break;
    }
    case sbstLyric:
        // A syllable that takes no room widens its note's lyric bounds only downwards.
        Anchor.Lyrics.Bounds.MyUnion(Bounds, !static_cast<const TNbx4SymbolLyric *>(Symbol)->GetIsOcupy(), false);
        Anchor.Lyrics.AddAttachIndexToArray(Index);
        break;
    case sbstArticulation:
        Anchor.Articulations.Bounds.MyUnion(Bounds, false, false);
        Anchor.Articulations.AddAttachIndexToArray(Index);
        break;
    default:
        break;
    }
    return Index;
}
