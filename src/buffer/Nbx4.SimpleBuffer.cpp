// The score buffer's lifetime and its build pipeline: symbol creation from the voice and page
// sections, accompaniment passages, sections, hiding, the coloured display mode, and the display
// names of symbol kinds.

#include "Nbx4.SimpleBuffer.h"

#include "MyUtils.FineTimer.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Exception.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.Symbol.BasicView.h"
#include "Nbx4.Symbol.Create.h"
#include "Nbx4.Symbol.Reuse.h"
#include "Nbx4.Symbol.Text.h"

#include <exception>

// ---- Lifetime -----------------------------------------------------------------------------------

TNbx4SimpleBuffer::TNbx4SimpleBuffer(std::shared_ptr<TNbx4ABCBuffer> AABCBuffer, TNbx4RequestHMIDocOptionsEvent AEvent)
    : FEventHandler_RequestHMIDocOptions(std::move(AEvent))
    , FABCBuffer(std::move(AABCBuffer))
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-SimBuf.Create"));
    Initialize();
    ProcessABCBuffer();
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-SimBuf.Create"));
}

TNbx4SimpleBuffer::TNbx4SimpleBuffer(std::shared_ptr<TNbx4ABCBuffer> AABCBuffer, TStandInTag)
    : FABCBuffer(std::move(AABCBuffer))
    , FbStandIn(true)
{
    Initialize();
}

// The symbols go in the order basic, attached, page. The rhythm-pattern catalogue is not the
// buffer's: it stays in the program-wide object for the next build and for any other buffer alive.
TNbx4SimpleBuffer::~TNbx4SimpleBuffer()
{
    TitleBlockPathes.clear();
    Basic_Clear();
    Attach_Clear();
    PageBuffer_Clear();
}

void TNbx4SimpleBuffer::Initialize()
{
    if (!FABCBuffer) FABCBuffer = std::make_shared<TNbx4ABCBuffer>(QString());
    // A new score starts with the default play settings; the redraw road keeps the user's choices
    // across its rebuild by saving and restoring them around it.
    Melody_PlayInfo().SetToDefault();
    DVGroupItems_Update();
    BasicBufferIndexOfPlayingNote = -1;
    InternalStatus.Selection.SetToDefault();
    InternalStatus.Highlight.SetToDefault();
}

// Makes current the program-wide rhythm-pattern catalogue (no single-note patterns) in the toggle
// order the application options ask for now. Each order's catalogue is built once and kept, so a
// rebuild parses no pattern.
void TNbx4SimpleBuffer::DVGroupItems_Update()
{
    Nbx4Globals().DVGroupItems_Select(Nbx4Globals().AppOptions.General.KeyDefine.bUseOldToggleDVGroupOrder);
}

TrecNbx4SimpleBufferBuildResult TNbx4SimpleBuffer::Build(
    const QString &AText, TNbx4RequestHMIDocOptionsEvent AEvent, const TrecNbx4ABCSectionReaders &AReaders)
{
    TrecNbx4SimpleBufferBuildResult R;
    try {
        auto ABC = std::make_shared<TNbx4ABCBuffer>(AText, AReaders);
        R.Buffer = std::make_unique<TNbx4SimpleBuffer>(std::move(ABC), AEvent);
        return R;
    } catch (...) {
        R.bFailed = true;
        R.ErrorText = Nbx4_ExceptionText(std::current_exception());
    }
    // The empty document stands in, built like any text; when even that fails, a buffer without
    // any build.
    try {
        auto ABC = std::make_shared<TNbx4ABCBuffer>(TNbx4ABCBuffer::CreateEmptyDoc());
        R.Buffer = std::make_unique<TNbx4SimpleBuffer>(std::move(ABC), AEvent);
        R.Buffer->FbStandIn = true;
    } catch (...) {
        R.Buffer.reset(new TNbx4SimpleBuffer(nullptr, TStandInTag {}));
    }
    return R;
}

// ---- The build pipeline -------------------------------------------------------------------------

// The marks of the fine profiling timer 0 between the stages cost nothing unless a profiled redraw
// runs.
void TNbx4SimpleBuffer::ProcessABCBuffer()
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-SimBuf.Process"));
    ProcessABCBuffer_SectionFonts();
    TRkFineTimer::Pause(0, QStringLiteral("SimBuf.Process-SectionsFonts"), titNormal);
    ProcessABCBuffer_SectionOptions();
    TRkFineTimer::Pause(0, QStringLiteral("SimBuf.Process-SectionsOptions"), titNormal);
    // From here the program-wide inputs of the symbols stay fixed: results kept from the last build
    // may be taken again.
    const TNbx4SymbolReuseScope Reuse;
    ProcessABCBuffer_SectionTitle();
    TRkFineTimer::Pause(0, QStringLiteral("SimBuf.Process-SectionTitle"), titNormal);
    ProcessABCBuffer_SectionVoice();
    TRkFineTimer::Pause(0, QStringLiteral("SimBuf.Process-SectionsVoice"), titNormal);
    ProcessABCBuffer_SectionLyrics();
    TRkFineTimer::Pause(0, QStringLiteral("SimBuf.Process-SectionsLyric"), titNormal);
    ProcessABCBuffer_SectionAttachments();
    TRkFineTimer::Pause(0, QStringLiteral("SimBuf.Process-SectionsAttachments"), titNormal);
    ProcessABCBuffer_SectionPage();
    TRkFineTimer::Pause(0, QStringLiteral("SimBuf.Process-SectionsPage"), titNormal);
    LocateAllSymbols();
    TRkFineTimer::Pause(0, QStringLiteral("SimBuf.Process-LocateAllSymbols"), titNormal);
    Process_HideSymbol();
    Process_System();
    Process_Section();
    Process_HighlightedMode();
    UpdateMidiNotes();
    RulesCheck(true);
    WithinSymbolEdit_UpdataSymbolStatus(WithinSymbolEdit_GetEnable());
    TRkFineTimer::Pause(0, QStringLiteral("SimBuf.Process-Other"), titNormal);
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-SimBuf.Process"));
}

void TNbx4SimpleBuffer::ProcessABCBuffer_SectionFonts()
{
    FABCBuffer->UpdateFonts();
}

// Every build starts from the default options, so a line removed from the text takes its option
// back to the default. The owner may then adjust them before the note styles are made from them.
void TNbx4SimpleBuffer::ProcessABCBuffer_SectionOptions()
{
    Nbx4Globals().DocOptions.SetToDefault();
    FABCBuffer->UpdateOptions();
    if (FEventHandler_RequestHMIDocOptions) FEventHandler_RequestHMIDocOptions(this);
    UpdatePureNoteStyles();
}

// An empty voice stops after the symbol creation: every later stage then works on empty arrays.
// The section's profiling exit is passed on both roads so that the marks after it keep their nesting.
void TNbx4SimpleBuffer::ProcessABCBuffer_SectionVoice()
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-SimBuf.ProcesSectionVoice"));
    CreateAndAddBasicSymbols();
    // A plain mark despite its name: nothing closes it.
    TRkFineTimer::Pause(0, QStringLiteral("Enter-SimBuf.CreateAndAddBasicSymbols"), titNormal);
    if (Basic_IsEmpty()) {
        TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-SimBuf.ProcesSectionVoice"));
        return;
    }
    GetArcInfoArray();
    GetCalcInfo_Arc();
    Basic_GetDV();
    GetMeasureInfoArray();
    CreateArticulationsFromNoteABCAttachmentsInfo();
    GetAccompMarkerRangeArray();
    SectionInfo_GetRange();
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-SimBuf.ProcesSectionVoice"));
}

void TNbx4SimpleBuffer::ProcessABCBuffer_SectionAttachments()
{
    Attachments_CreateAll();
}

void TNbx4SimpleBuffer::ProcessABCBuffer_SectionPage()
{
    PageBuffer_CreateAll();
}

void TNbx4SimpleBuffer::Process_System()
{
    System_GetLineRangeArray();
    System_GetLineInfoArray();
    System_GetMeasureInfoArray_Meter();
}

// Sections need nothing after the layout.
void TNbx4SimpleBuffer::Process_Section() { }

// ---- Symbol creation ------------------------------------------------------------------------------

namespace {

using TNbx4VoiceSymbolCreator = std::unique_ptr<TNbx4Symbol> (*)(const TrecNbx4ABCParseInfo_SymbolHeader *);

// The creator of a voice item's kind; nullptr for a kind that makes no basic symbol.
TNbx4VoiceSymbolCreator VoiceSymbolCreator(TNbx4ABCParseInfoType AType)
{
    switch (AType) {
    case pitNote:
        return ABC_SymbolNote_CreateSymbol;
    case pitBarline:
        return ABC_SymbolBarline_CreateSymbol;
    case pitAccompMarker:
        return ABC_SymbolAccompMarker_CreateSymbol;
    case pitReturn:
        return ABC_SymbolReturn_CreateSymbol;
    case pitMeter:
        return ABC_SymbolMeter_CreateSymbol;
    case pitText:
        return ABC_SymbolText_CreateSymbol;
    default:
        return nullptr;
    }
}

} // namespace

// The first item that gives no symbol ends the melody there: what follows it is not shown, so that
// the indexes of the symbols shown always match the items of the text. While each new symbol is at
// hand, its arc starts and ends are paired (ArcRangeArray, for GetArcInfoArray) and a note gets its
// plain duration value (for Basic_GetDV), each as a pass over all symbols would do it.
void TNbx4SimpleBuffer::CreateAndAddBasicSymbols()
{
    const auto &Items = FABCBuffer->Section_Voice.Buffer;
    BasicBuffer.reserve(BasicBuffer.size() + Items.size());
    BasicSymbolTypes.reserve(BasicBuffer.capacity());
    ArcRangeArray.clear();
    std::vector<int32_t> OpenArcStarts;
    for (int32_t i = 0; i < int32_t(BasicBuffer.size()); ++i)
        TNbx4BasicSymbolView::ArcPairing_Add(
            i, BasicBuffer[i]->ABCAttachmentsInfo.ArcInfo, ArcRangeArray, OpenArcStarts);
    for (int32_t i = 0; i < int32_t(Items.size()); ++i) {
        const TrecNbx4ABCParseInfo_SymbolHeader *Item = Items[i].get();
        const TNbx4VoiceSymbolCreator Creator = Item ? VoiceSymbolCreator(Item->aType) : nullptr;
        std::unique_ptr<TNbx4Symbol> Symbol = Creator ? Creator(Item) : nullptr;
        if (!Symbol) break;
        Symbol->bWithinAttachBranch = false;
        Symbol->UpdateColorAndStyleToDefault();
        Symbol->Update(false);
        TNbx4Symbol *S = Symbol.get();
        const int32_t Index = Basic_AddItem(std::move(Symbol));
        S->CalcInfo.SymbolBufferIndex.InitializeToBasic(Index);
        S->CalcInfo.Bounds_Self.Black = S->BlackBox();
        S->CalcInfo.Bounds_Self.Layout = S->Bounds();
        S->CalcInfo.SymbolABCTextInfo.InitializeForVoice(i);
        S->CalcInfo.DV.DV = S->IsNote() ? DurationToDV(S->GetDuration()) : 0.0f;
        TNbx4BasicSymbolView::ArcPairing_Add(Index, S->ABCAttachmentsInfo.ArcInfo, ArcRangeArray, OpenArcStarts);
    }
}

// ---- Accompaniment passages and sections ----------------------------------------------------------

namespace {

// The record of a symbol is the one its kind names.
bool IsAccompStartMarker(TNbx4Symbol &ASymbol)
{
    return ASymbol.IsAccompMarker()
        && static_cast<const TrecNbx4SymbolAccompMarker *>(ASymbol.SymbolRecPtr())->aType == sctStart;
}

bool IsNewSectionReturn(TNbx4Symbol &ASymbol)
{
    return ASymbol.IsReturn()
        && static_cast<const TrecNbx4SymbolReturn *>(ASymbol.SymbolRecPtr())->PrivateOptions.bNewSection;
}

} // namespace

// A start opens a passage (a second start before an end replaces the open one), an end closes the
// open passage; an end without a start and a start never closed make no passage.
void TNbx4SimpleBuffer::GetAccompMarkerRangeArray()
{
    AccompMarkerRangeArray.clear();
    TRkRange Open;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        if (BasicSymbolTypes[i] != sbstAccompMarker) continue;
        TNbx4Symbol &S = *BasicBuffer[i];
        if (IsAccompStartMarker(S)) {
            Open = TRkRange::Create(i, 1);
        } else if (Open.IsValid()) {
            Open.SetEndIndex(i);
            AccompMarkerRangeArray.push_back(Open);
            Open.SetToInvalid();
        }
    }
    const TNbx4NoteSubStyle SubStyle = Nbx4Globals().DocOptions.Param_Accomp.NoteSubStyle;
    for (const TRkRange &R : AccompMarkerRangeArray)
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) BasicBuffer[i]->SetSubStyle(SubStyle);
}

void TNbx4SimpleBuffer::SectionInfo_GetRange()
{
    SectionInfoArray.clear();
    int32_t Start = 0;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        if ((BasicSymbolTypes[i] == sbstReturn && IsNewSectionReturn(*BasicBuffer[i])) || i == Basic_GetLast()) {
            SectionInfoArray.push_back(TrecNbx4SectionInfoItem {TRkRange::Create2(Start, i)});
            Start = i + 1;
        }
    }
}

// ---- After the layout -----------------------------------------------------------------------------

// Articulations and arcs of a hidden basic symbol hide with it; its lyrics stay.
void TNbx4SimpleBuffer::Process_HideSymbol()
{
    for (const auto &S : BasicBuffer) {
        if (!S->Hided()) continue;
        const TrecNbx4CalcInfo_AttachmentsInfo &Info = S->CalcInfo.AttachmentsInfo;
        for (const TNbx4AttachIndexArray *List : {&Info.Articulations.AttachIndexArray, &Info.Arcs.AttachIndexArray})
            for (int32_t AttachIndex : *List)
                if (TNbx4Symbol *A = Attach_GetSymbol(AttachIndex)) A->SetHideLevel(shlAll);
    }
}

void TNbx4SimpleBuffer::Process_HighlightedMode()
{
    if (!Nbx4Globals().RuntimeOptions.bHighlightedMode) return;
    // The passages take their colour back after the lines are coloured. Recolouring them after each
    // line, as the colouring order reads, ends in the same colours (the passages are written last either
    // way, and each line colours only its own symbols) but costs lines x passages.
    for (int32_t Line = 0; Line < Line_GetCount(); ++Line) Process_HighlightedMode_Line(Line);
    if (Line_GetCount() > 0) HighlightedMode_SetColor_AccompMelody();
    HighlightedMode_SetColor_PageSymbol();
}

void TNbx4SimpleBuffer::Process_HighlightedMode_Line(int32_t ALineIndex)
{
    const TRkRange Range = Line_GetBasicIndexRange(ALineIndex);
    if (Range.IsInvalidOrEmpty()) return;
    const int32_t System = System_GetSystemLineIndexFromLineIndex(ALineIndex);
    // A line that belongs to no system line is a one-part system of its own; without this every
    // line stayed black while the system tables are not filled.
    if (System < 0) {
        HighlightedMode_SetColor_BasicIndexRange_MainMelody(Range);
        return;
    }
    const TrecNbx4SystemLineInfoItem &Item = SystemLineInfoArray[System];
    const int32_t PartIndex = Item.GetPartIndex(ALineIndex);
    if (PartIndex < 0) return;
    if (Item.IsSinglePart()) {
        HighlightedMode_SetColor_BasicIndexRange_MainMelody(Range);
    } else {
        const TGPColor Color
            = Nbx4Globals().AppOptions.Page.Color.HighlightedMode_GetColor_MultiPart(Item.GetPartsCount(), PartIndex);
        HighlightedMode_SetColor_BasicIndexRange(Range, Color, true);
    }
}

// ---- Display names --------------------------------------------------------------------------------

QString GetSymbolKindDisplayName(const TNbx4Symbol *ASymbol)
{
    if (!ASymbol) return QString();
    switch (ASymbol->SymbolType()) {
    case sbstNote:
        return QStringLiteral("音符");
    case sbstBarline:
        return QStringLiteral("小节线");
    case sbstMeter:
        return QStringLiteral("拍号");
    case sbstAccompMarker:
        return QStringLiteral("伴奏记号");
    case sbstText:
        return QStringLiteral("(标准)文字");
    case sbstReturn:
        return QStringLiteral("段落标记(回车)");
    case sbstArc:
        return QStringLiteral("弧线");
    case sbstLyric:
        return QStringLiteral("歌词");
    case sbstFangZi:
        return QStringLiteral("房子");
    case sbstArticulation:
        return QStringLiteral("技法");
    case sbstAttachOften:
        return QStringLiteral("特殊记号");
    case sbstAttachText:
        return QStringLiteral("特殊文字");
    case sbstAttachFangZi:
        return QStringLiteral("特殊房子");
    case sbstAttachArc:
        return QStringLiteral("特殊弧线");
    case sbstAttachDynamic:
        return QStringLiteral("渐强渐弱");
    case sbstAttachExtend:
        return QStringLiteral("扩展符号");
    case sbstAttachBranch:
        return QStringLiteral("临时声部");
    case sbstAttachBrace:
        return QStringLiteral("连谱号");
    case sbstMemo:
        return QStringLiteral("文本框");
    case sbstTitleBlock:
        return QStringLiteral("特殊标题");
    default:
        return QString();
    }
}
