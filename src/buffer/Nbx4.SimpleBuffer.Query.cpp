// Read-only questions on a built score: the document statistics, the song information of the play
// window, system counts and indexes, total duration and play time, line widths, emptiness and part
// tests, pages of lines, and the symbol under a point or at the caret. Only the play time touches
// anything: it refills the player's event buffer.

#include "Nbx4.SimpleBuffer.Query.h"
#include "Nbx4.SimpleBuffer.h"

#include "MidiFile.h"
#include "MyUtils.Melody.h"
#include "Nbx4.Basic.Globals.h"

#include <cmath>

// The single record lives in a function-local static, created on the first call and handed out by
// reference. GetSongInfo writes into it, so a caller that keeps the reference sees the values
// change at the next refresh.
TrecNbx4SongInfo &Nbx4SongInfo()
{
    static TrecNbx4SongInfo Info;
    return Info;
}

// ---- Document statistics ----------------------------------------------------------------------

void TNbx4SimpleBuffer::GetDocInfo(TNbx4DocInfo &ADocInfo) const
{
    ADocInfo.Clear();
    // An empty score reports one page here although its line count is zero, because GetPagesCount
    // counts the blank page that is still shown.
    ADocInfo.PageCount = GetPagesCount();
    ADocInfo.LineCount = Line_GetCount();
    ADocInfo.MeasureCount = Measure_GetCount();
    ADocInfo.System_PartCount = GetMaxPartCount();
    ADocInfo.System_LineCount = GetSystemLineCount();
    ADocInfo.System_MeasureCount = GetSystemMeasureCount();
    ADocInfo.SymbolCount_Basic = Basic_GetCount();
    ADocInfo.SymbolCount_Attach = Attach_GetCount();
    ADocInfo.SymbolCount_Page = PageBuffer_GetCount();
    // The total reads the three counts just stored, so it has to come after them.
    ADocInfo.SymbolCount_Total = ADocInfo.SymbolCount_Basic + ADocInfo.SymbolCount_Attach + ADocInfo.SymbolCount_Page;

    // Symbols of a kind not listed below stay in SymbolCount_Basic alone, so the counters by kind
    // may add up to less than it.
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        switch (Basic_GetSymbolType(i)) {
        case sbstNote: ++ADocInfo.BasicSymbolCount_Note; break;
        case sbstBarline: ++ADocInfo.BasicSymbolCount_Barline; break;
        case sbstText: ++ADocInfo.BasicSymbolCount_Text; break;
        case sbstMeter: ++ADocInfo.BasicSymbolCount_Meter; break;
        case sbstAccompMarker: ++ADocInfo.BasicSymbolCount_AccompMarker; break;
        case sbstReturn: ++ADocInfo.BasicSymbolCount_Return; break;
        default: break;
        }
    }

    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        // Every attachment kind also counts among the attachments.
        int32_t *Kind = nullptr;
        // The first four kinds have only their own counter and leave Kind null; the others go
        // through Kind and are counted twice. One sbstLyric and two sbstAttachArc give Lyric 1,
        // Arc 2 under Attachments, and Attachments 2, while SymbolCount_Attach is 3.
        switch (Attach_GetSymbolType(i)) {
        case sbstLyric: ++ADocInfo.AttachSymbolCount_Lyric; break;
        case sbstArc: ++ADocInfo.AttachSymbolCount_Arc; break;
        case sbstArticulation: ++ADocInfo.AttachSymbolCount_Articulation; break;
        case sbstFangZi: ++ADocInfo.AttachSymbolCount_FangZi; break;
        case sbstAttachText: Kind = &ADocInfo.AttachmentsSymbolCount_Text; break;
        case sbstAttachFangZi: Kind = &ADocInfo.AttachmentsSymbolCount_FangZi; break;
        case sbstAttachArc: Kind = &ADocInfo.AttachmentsSymbolCount_Arc; break;
        case sbstAttachDynamic: Kind = &ADocInfo.AttachmentsSymbolCount_Dynamic; break;
        case sbstAttachOften: Kind = &ADocInfo.AttachmentsSymbolCount_Often; break;
        // The statistics window shows the extension glyphs under this counter.
        case sbstAttachExtend: Kind = &ADocInfo.AttachmentsSymbolCount_Lyric; break;
        case sbstAttachBranch: Kind = &ADocInfo.AttachmentsSymbolCount_Branch; break;
        case sbstAttachBrace: Kind = &ADocInfo.AttachmentsSymbolCount_Brace; break;
        default: break;
        }
        if (Kind) {
            ++*Kind;
            ++ADocInfo.AttachSymbolCount_Attachments;
        }
    }

    for (int32_t i = 0; i < PageBuffer_GetCount(); ++i) {
        // The memo test comes first, so a page symbol is counted at most once; one that is neither
        // kind appears only in SymbolCount_Page.
        if (PageBuffer_IsMemo(i)) ++ADocInfo.PageSymbolCount_Memo;
        else if (PageBuffer_IsTitleBlock(i)) ++ADocInfo.PageSymbolCount_TitleBlock;
    }
}

// ---- Song information and times ---------------------------------------------------------------

void TNbx4SimpleBuffer::GetSongInfo()
{
    TrecNbx4SongInfo &Info = Nbx4SongInfo();
    Info.Clear();
    Info.SystemLineCount = GetSystemLineCount();
    Info.MaxPartCount = GetMaxPartCount();
    Info.MinPartCount = GetMinPartCount();
    Info.NoteCount = GetNoteCount();
    Info.MeasureCount = Measure_GetCount();
    Info.SystemMeasureCount = GetSystemMeasureCount();
    Info.InitMeter = GetInitMeter();
    // Rounds to the nearest whole number, halves away from zero: 92.5 is stored as 93, where a
    // plain cast would give 92.
    Info.InitTempo = int32_t(std::lround(GetInitTempo()));
    Info.InitKey = GetInitKey();
    // This call can rebuild the player's event buffer, which is why GetSongInfo is not const like
    // the other queries.
    Info.TotalTime = GetTotalTime();
}

float TNbx4SimpleBuffer::GetTotalTime()
{
    TNbx4Melody *Melody = Nbx4Melody();
    if (!Melody || !Melody->MidiBuffer) return 0.0f;
    // A running player keeps its buffer: the time is read from what it plays.
    if (!Melody_IsPlaying()) {
        // The buffer must be made from the current score before it is updated and measured; if
        // making it fails, the result is zero rather than the length of older content.
        if (!Melody_MakeBuffer()) return 0.0f;
        Melody_UpdateBuffer();
    }
    // Dividing by a float keeps the fraction: 90500 becomes 90.5.
    return Melody->MidiBuffer->GetTotalTime() / 1000.0f;
}

// A plain sum over both ends of the range: symbols that are not notes add nothing, and notes in
// different lines are added one after another even if they sound together. A range that fails the
// index check gives zero.
float TNbx4SimpleBuffer::GetTotalDuration(const TRkRange &ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange)) return 0.0f;
    float Sum = 0.0f;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (Basic_IsNote(i)) Sum += Basic_GetSymbol(i)->CalcInfo.DV.DV;
    return Sum;
}

// ---- Symbols ----------------------------------------------------------------------------------

QRect TNbx4SimpleBuffer::GetSymbolRect_Screen(TNbx4Symbol *ASymbol) const
{
    const INbx4PageView *View = Nbx4Globals().Services.PageView;
    if (!View || !ASymbol) return QRect();
    // Pages share one coordinate system, so a position means nothing on screen without its page. A
    // symbol on no page gives a null rectangle before the view is asked.
    const int32_t Page = GetPageIndexFromSymbol(ASymbol);
    if (Page < 0) return QRect();
    const TGPRectF R = ASymbol->BoundsWithPos();
    const QPoint TL = View->PagePosToScreenPos(Page, R.GetLocation());
    // QRect counts its bottom-right point as inside. With corners (10, 20) and (30, 50), ending at
    // (29, 49) gives the true width 20 and height 30.
    const QPoint BR = View->PagePosToScreenPos(Page, TGPPointF {R.GetRight(), R.GetBottom()});
    // The bottom-right corner lies just outside the rectangle.
    return QRect(TL, BR - QPoint(1, 1));
}

// The same number can name a basic, an attached and a page symbol, so the kind must be tested
// before the index is used.
TNbx4Symbol *TNbx4SimpleBuffer::GetSymbolFromSymbolBufferIndex(const TrecNbx4SymbolBufferIndex &AIndex) const
{
    if (AIndex.IsBasic()) return Basic_GetSymbol(AIndex.BufferInex);
    if (AIndex.IsAttach()) return Attach_GetSymbol(AIndex.BufferInex);
    if (AIndex.IsPage()) return PageBuffer_GetSymbol(AIndex.BufferInex);
    return nullptr;
}

TNbx4Symbol *TNbx4SimpleBuffer::GetSymbolOfCaret() const
{
    // While a selection exists there is no caret symbol, even though the caret still has a
    // position.
    return Selection_IsEmpty() ? Basic_GetSymbol(GetCaretEditPos()) : nullptr;
}

int32_t TNbx4SimpleBuffer::DevicePosToBasicIndex(const QPoint &ADevicePos, bool &AbExactly) const
{
    // Set before the early return, so the caller's flag has a definite value even when there is no
    // view.
    AbExactly = false;
    const INbx4PageView *View = Nbx4Globals().Services.PageView;
    if (!View) return -1;
    return PagePosToBasicIndex(View->DevicePosToPagePos(ADevicePos), AbExactly, true);
}

// ---- Systems ----------------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::GetSystemLineIndexFromLineIndex(int32_t ALineIndex) const
{
    int32_t System = -1, Part = -1;
    // The part found along the way is dropped; -1 is returned whenever the lookup reports failure.
    return System_GetLineInfoFromLineIndex(ALineIndex, System, Part) ? System : -1;
}

int32_t TNbx4SimpleBuffer::GetSystemLineIndexFromBasicIndex(int32_t ABasicIndex) const
{
    return GetSystemLineIndexFromLineIndex(GetLineIndexFromBasicIndex(ABasicIndex));
}

int32_t TNbx4SimpleBuffer::GetSystemLineIndexOfCaret() const
{
    return GetSystemLineIndexFromBasicIndex(GetCaretEditPos());
}

// Looks up only the first and last symbol and takes every system between them: ends in systems 2
// and 4 give 2 to 4. Failure gives an empty range starting at -1.
TRkRange TNbx4SimpleBuffer::GetSystemLineIndexRangeFromBasicIndexRange(const TRkRange &ABasicIndexRange) const
{
    TRkRange Result = TRkRange::Create(-1, 0);
    if (!Basic_CheckIndex(ABasicIndexRange)) return Result;
    const int32_t First = GetSystemLineIndexFromBasicIndex(ABasicIndexRange.StartIndex);
    const int32_t Last = GetSystemLineIndexFromBasicIndex(ABasicIndexRange.GetEndIndex());
    // First is already known not to be negative, so Last < First also catches a last symbol that
    // has no system.
    if (First < 0 || Last < First) return Result;
    return TRkRange::Create2(First, Last);
}

// Each system adds one figure, its largest measure count, however many parts it has: systems with
// 4 and 3 give 7.
int32_t TNbx4SimpleBuffer::GetSystemMeasureCount() const
{
    int32_t Sum = 0;
    for (int32_t s = 0; s < System_GetCount(); ++s) Sum += System_GetMaxMeasureCount(s);
    return Sum;
}

// ---- Widths -----------------------------------------------------------------------------------

float TNbx4SimpleBuffer::Layout_GetFixedWidth(int32_t ALineIndex) const
{
    const TRkRange Range = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (!Basic_CheckIndex(Range)) return 0.0f;
    return _GetTotalFixedWidth_Range(Range, Nbx4Globals().DocOptions.HorzSpacing_IgnoreLockedAWCoef);
}

float TNbx4SimpleBuffer::Layout_GetTotalWidth(int32_t ALineIndex) const
{
    // Uses the same symbol range as Layout_GetFixedWidth, without the return, so the two widths of
    // a line can be compared.
    const TRkRange Range = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (!Basic_CheckIndex(Range)) return 0.0f;
    return _GetTotalWidth_Range(Range);
}

// ---- Pages and lyrics -------------------------------------------------------------------------

bool TNbx4SimpleBuffer::IsSamePage(int32_t ALineIndex1, int32_t ALineIndex2) const
{
    if (!Line_CheckIndex(ALineIndex1) || !Line_CheckIndex(ALineIndex2)) return false;
    const int32_t Page = GetPageIndexFromLineIndex(ALineIndex1);
    // Without the test for a negative page, two lines that lie on no page would both give -1 and
    // seem to share one.
    return Page >= 0 && Page == GetPageIndexFromLineIndex(ALineIndex2);
}

bool TNbx4SimpleBuffer::IsSamePage(const TRkRange &ALineRange) const
{
    if (ALineRange.IsInvalidOrEmpty()) return false;
    // Checking the two ends is enough, since a page holds an unbroken run of lines.
    return IsSamePage(ALineRange.StartIndex, ALineRange.GetEndIndex());
}

bool TNbx4SimpleBuffer::Lyric_IsFreeOrVerseStart(int32_t ABasicIndex) const
{
    // True when no verse covers the symbol or when a verse starts at it; false only for one inside
    // a verse that is not a start.
    return Lyric_GetVerseArray_IncludeBasicIndex(ABasicIndex).empty()
        || !Lyric_GetVerseArrayFromStartNote(ABasicIndex).empty();
}
