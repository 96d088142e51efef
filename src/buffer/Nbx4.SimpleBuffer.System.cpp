// Systems: lines played together as the parts of one system. The systems stage groups the lines
// by their braces, numbers the measure slots of every system over the whole score, gives every slot
// the meter of the system's first part and lets every measure know its system meter. The braces'
// own geometry is in Nbx4.SimpleBuffer.System.Brace.cpp.

#include "Nbx4.SimpleBuffer.h"

#include "MyUtils.Math.h"
#include "Nbx4.Symbol.Meter.h"

#include <algorithm>

// ---- The systems stage ----------------------------------------------------------------------------

// Every system found by its brace is appended whole; the non-empty lines between systems become
// systems of one part each. A found system never ends before its first line (a brace that would
// covers none), so the walk always moves on.
void TNbx4SimpleBuffer::System_GetLineRangeArray()
{
    SystemLineRangeArray.clear();
    const int32_t Count = Line_GetCount();
    const auto AddSingleLines = [&](int32_t AFirst, int32_t ALast) {
        for (int32_t l = AFirst; l <= ALast; ++l)
            if (!Line_IsEmpty(l)) SystemLineRangeArray.push_back(TRkRange::Create(l, 1));
    };
    int32_t c = 0;
    while (c < Count) {
        int32_t Brace = -1;
        const TRkRange System = System_FindSystem(c, Brace);
        if (System.IsInvalidOrEmpty()) {
            AddSingleLines(c, Count - 1);
            break;
        }
        AddSingleLines(c, System.StartIndex - 1);
        SystemLineRangeArray.push_back(System);
        c = System.GetEndIndex() + 1;
    }
}

// The brace of a system is found again at its first line (the first system at or after that line
// starts there exactly when that line starts one), which costs a walk over the line's first symbols.
void TNbx4SimpleBuffer::System_GetLineInfoArray()
{
    SystemLineInfoArray.clear();
    SystemLineInfoArray.reserve(SystemLineRangeArray.size());
    TrecNbx4Meter FirstMeter = GetFirstMeterFromTitleBlock();
    FirstMeter.Check();
    int32_t SlotStart = 0;
    // The last meter written in each measure (-1: none; -2: not looked at yet), each measure scanned
    // once: a measure without barlines runs over many lines, and each of them asks for it.
    std::vector<int32_t> LastMeterOfMeasure(size_t(Measure_GetCount()), -2);
    const auto MeterAfterMeasure = [&](const TrecNbx4Meter &AMeter, int32_t AMeasure) {
        if (!Measure_CheckIndex(AMeasure)) return GetMeterFromMeasureIndex_ByScan(AMeter, AMeasure);
        int32_t &Last = LastMeterOfMeasure[size_t(AMeasure)];
        if (Last == -2) {
            Last = -1;
            const TRkRange R = Measure_GetBasicIndexRange(AMeasure);
            for (int32_t i = R.GetEndIndex(); !R.IsInvalidOrEmpty() && i >= R.StartIndex && Last < 0; --i)
                if (Basic_IsMeter(i)) Last = i;
        }
        return Last < 0 ? AMeter : static_cast<const TNbx4SymbolMeter *>(Basic_GetSymbol(Last))->Meter();
    };
    for (const TRkRange &Range : SystemLineRangeArray) {
        TrecNbx4SystemLineInfoItem Item;
        Item.LineIndexRange = Range;
        int32_t EndLine = -1;
        TNbx4AttachBraceStyle Style = absZhiKuoHao;
        Item.AttachIndex_Brace = System_FindBrace(Range.StartIndex, EndLine, Style);

        int32_t Max = 0, Min = 0;
        for (int32_t l = Range.StartIndex; l <= Range.GetEndIndex(); ++l) {
            // A later piece of a measure too wide for one line takes no slot: the measure has its
            // slot on its first line.
            const int32_t Measures = Line_GetMeasureCount_Begun(l);
            Max = std::max(Max, Measures);
            if (Measures > 0) Min = Min == 0 ? Measures : std::min(Min, Measures);
            if (!Line_IsEmpty(l)) Item.NonEmptyLineArray.push_back(l);
        }
        Item.MaxMeasureCount_Line = Max;
        Item.MinMeasureCount_Line = Max == 0 ? 0 : Min;
        Item.MeasureIndexRange_System = TRkRange::Create(SlotStart, Max);
        SlotStart += Max;
        Item.MeasureIndexRange_Normal = GetMeasureRangeFromLineIndexRange(Range);

        // The system meters follow the first part: each of its measures keeps the meter in force,
        // starting from where the previous system ended; slots only later parts reach repeat the last.
        if (!Item.NonEmptyLineArray.empty() && Max > 0) {
            TrecNbx4Meter Meter
                = SystemLineInfoArray.empty() ? FirstMeter : SystemLineInfoArray.back().GetMeterForLastMeasure();
            Meter.Check();
            const TRkRange FirstPart = Line_GetMeasureRange_Begun(Item.NonEmptyLineArray.front());
            Item.MeasureMeterArray.reserve(std::size_t(Max));
            for (int32_t m = FirstPart.StartIndex; FirstPart.IsNonEmpty() && m <= FirstPart.GetEndIndex(); ++m) {
                Meter = MeterAfterMeasure(Meter, m);
                Item.MeasureMeterArray.push_back(Meter);
            }
            while (int32_t(Item.MeasureMeterArray.size()) < Max) Item.MeasureMeterArray.push_back(Meter);
        }
        SystemLineInfoArray.push_back(std::move(Item));
    }
    System_UpdateIndexTables();
}

// The title block's meters are read once for all measures.
void TNbx4SimpleBuffer::System_GetMeasureInfoArray_Meter()
{
    const TNbx4MeterArray TitleMeters = GetMetersFromTitleBlock();
    for (int32_t m = 0; m < Measure_GetCount(); ++m) {
        int32_t AllSystems = -1, WithinSystem = -1;
        TrecNbx4Meter Meter;
        System_GetMeasureInfoFromMeasureIndex(m, AllSystems, Meter, WithinSystem);
        MeasureInfoArray[m].Meter_System = Meter;
        MeasureInfoArray[m].Meters_System = TitleMeters;
    }
}

void TNbx4SimpleBuffer::System_UpdateIndexTables()
{
    FIndex_SystemOfLine.assign(std::size_t(std::max(Line_GetCount(), 0)), -1);
    FIndex_PartOfLine.assign(FIndex_SystemOfLine.size(), -1);
    FSystem_MaxPartCount = 0;
    FSystem_MinPartCount = 0;
    const int32_t Count = System_GetCount();
    for (int32_t s = 0; s < Count; ++s) {
        const TrecNbx4SystemLineInfoItem &Item = SystemLineInfoArray[s];
        const TRkRange &Range = SystemLineRangeArray[s];
        for (int32_t l = Range.StartIndex; Range.IsNonEmpty() && l <= Range.GetEndIndex(); ++l)
            if (l >= 0 && l < int32_t(FIndex_SystemOfLine.size()) && FIndex_SystemOfLine[l] < 0)
                FIndex_SystemOfLine[l] = s;
        for (int32_t p = 0; p < Item.GetPartsCount(); ++p) {
            const int32_t l = Item.NonEmptyLineArray[p];
            if (l >= 0 && l < int32_t(FIndex_PartOfLine.size()) && FIndex_SystemOfLine[l] == s)
                FIndex_PartOfLine[l] = p;
        }
        FSystem_MaxPartCount = std::max(FSystem_MaxPartCount, Item.GetPartsCount());
        FSystem_MinPartCount = s == 0 ? Item.GetPartsCount() : std::min(FSystem_MinPartCount, Item.GetPartsCount());
    }
    FSystem_IndexedCount = Count;
}

// ---- Systems: queries -----------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::System_GetCount() const
{
    return int32_t(std::min(SystemLineRangeArray.size(), SystemLineInfoArray.size()));
}

bool TNbx4SimpleBuffer::System_CheckLineIndex(int32_t ASystemIndex) const
{
    return ASystemIndex >= 0 && ASystemIndex < System_GetCount();
}

const TrecNbx4SystemLineInfoItem *TNbx4SimpleBuffer::System_GetLineInfoPtr(int32_t ASystemIndex) const
{
    return System_CheckLineIndex(ASystemIndex) ? &SystemLineInfoArray[ASystemIndex] : nullptr;
}

TRkRange TNbx4SimpleBuffer::System_GetLineIndexRange(int32_t ASystemIndex) const
{
    return System_CheckLineIndex(ASystemIndex) ? SystemLineRangeArray[ASystemIndex] : TRkRange::Invalid();
}

int32_t TNbx4SimpleBuffer::System_GetPartsCount(int32_t ASystemIndex) const
{
    const TrecNbx4SystemLineInfoItem *Item = System_GetLineInfoPtr(ASystemIndex);
    return Item ? Item->GetPartsCount() : 0;
}

bool TNbx4SimpleBuffer::System_IsMultiParts_FromLineIndex(int32_t ALineIndex) const
{
    return System_IsMultiParts(System_GetSystemLineIndexFromLineIndex(ALineIndex));
}

bool TNbx4SimpleBuffer::System_IsMultiParts_FromBasicIndex(int32_t ABasicIndex) const
{
    return System_IsMultiParts(System_GetSystemLineIndexFromBasicIndex(ABasicIndex));
}

int32_t TNbx4SimpleBuffer::System_GetLineIndex(int32_t ASystemIndex, int32_t APartIndex) const
{
    const TrecNbx4SystemLineInfoItem *Item = System_GetLineInfoPtr(ASystemIndex);
    return Item ? Item->GetLineIndex(APartIndex) : -1;
}

int32_t TNbx4SimpleBuffer::System_GetFirstNonEmptytLine(int32_t ASystemIndex) const
{
    const TrecNbx4SystemLineInfoItem *Item = System_GetLineInfoPtr(ASystemIndex);
    return Item ? Item->GetFirstNonEmptyLine() : -1;
}

int32_t TNbx4SimpleBuffer::System_GetLastNonEmptyLine(int32_t ASystemIndex) const
{
    const TrecNbx4SystemLineInfoItem *Item = System_GetLineInfoPtr(ASystemIndex);
    return Item ? Item->GetLastNonEmptyLine() : -1;
}

int32_t TNbx4SimpleBuffer::System_GetMaxMeasureCount(int32_t ASystemIndex) const
{
    const TrecNbx4SystemLineInfoItem *Item = System_GetLineInfoPtr(ASystemIndex);
    return Item ? Item->MaxMeasureCount_Line : 0;
}

// The first system whose line range holds the line: the build's table when the arrays confirm it,
// else a search (for systems laid down by hand).
int32_t TNbx4SimpleBuffer::System_GetSystemLineIndexFromLineIndex(int32_t ALineIndex) const
{
    if (ALineIndex < 0) return -1;
    const int32_t N = System_GetCount();
    const auto Holds = [this](int32_t s, int32_t l) {
        const TRkRange &R = SystemLineRangeArray[s];
        return !R.IsInvalidOrEmpty() && R.Include(l);
    };
    if (FSystem_IndexedCount == N && ALineIndex < int32_t(FIndex_SystemOfLine.size())) {
        const int32_t Hit = FIndex_SystemOfLine[ALineIndex];
        if (Hit >= 0 && Hit < N && Holds(Hit, ALineIndex)) return Hit;
    }
    for (int32_t i = 0; i < N; ++i)
        if (Holds(i, ALineIndex)) return i;
    return -1;
}

bool TNbx4SimpleBuffer::System_GetLineInfoFromLineIndex(
    int32_t ALineIndex, int32_t &ASystemIndex, int32_t &APartIndex) const
{
    ASystemIndex = System_GetSystemLineIndexFromLineIndex(ALineIndex);
    APartIndex = -1;
    if (ASystemIndex < 0) return false;
    const TrecNbx4SystemLineInfoItem &Item = SystemLineInfoArray[ASystemIndex];
    const int32_t Hit = ALineIndex < int32_t(FIndex_PartOfLine.size()) ? FIndex_PartOfLine[ALineIndex] : -1;
    APartIndex = Item.GetLineIndex(Hit) == ALineIndex ? Hit : Item.GetPartIndex(ALineIndex);
    return true;
}

int32_t TNbx4SimpleBuffer::GetPartIndexFromLineIndex(int32_t ALineIndex) const
{
    int32_t System = -1, Part = -1;
    System_GetLineInfoFromLineIndex(ALineIndex, System, Part);
    return Part;
}

int32_t TNbx4SimpleBuffer::GetPartIndexFromBasicIndex(int32_t ABasicIndex) const
{
    return GetPartIndexFromLineIndex(GetLineIndexFromBasicIndex(ABasicIndex));
}

int32_t TNbx4SimpleBuffer::System_GetSystemLineIndexFromBasicIndex(int32_t ABasicIndex) const
{
    return System_GetSystemLineIndexFromLineIndex(GetLineIndexFromBasicIndex(ABasicIndex));
}

int32_t TNbx4SimpleBuffer::System_GetSystemLineIndexFromBrace(int32_t AAttachIndex) const
{
    if (!Attach_IsAttachBrace(AAttachIndex)) return -1;
    const int32_t System = System_GetSystemLineIndexFromBasicIndex(Attach_GetBasicIndex(AAttachIndex));
    return System >= 0 && SystemLineInfoArray[System].AttachIndex_Brace == AAttachIndex ? System : -1;
}

bool TNbx4SimpleBuffer::System_GetMeasureInfoFromMeasureIndex(
    int32_t AMeasureIndex, int32_t &AAllSystemsIndex, TrecNbx4Meter &AMeter, int32_t &AWithinSystemIndex) const
{
    int32_t System = -1, Part = -1;
    AMeter.SetToInvalid();
    if (!System_GetSystemInfoFromMeasureIndex(AMeasureIndex, System, AWithinSystemIndex, Part, AAllSystemsIndex))
        return false;
    const TNbx4MeterArray &Meters = SystemLineInfoArray[System].MeasureMeterArray;
    if (AWithinSystemIndex < int32_t(Meters.size())) AMeter = Meters[AWithinSystemIndex];
    return true;
}

bool TNbx4SimpleBuffer::System_GetSystemInfoFromMeasureIndex(int32_t AMeasureIndex, int32_t &ASystemIndex,
    int32_t &AWithinSystemIndex, int32_t &APartIndex, int32_t &AAllSystemsIndex) const
{
    ASystemIndex = -1;
    AWithinSystemIndex = -1;
    APartIndex = -1;
    AAllSystemsIndex = -1;
    const int32_t Line = GetLineIndexFromMeasureIndex(AMeasureIndex);
    int32_t System = -1, Part = -1;
    if (Line < 0 || !System_GetLineInfoFromLineIndex(Line, System, Part)) return false;
    const TrecNbx4SystemLineInfoItem &Item = SystemLineInfoArray[System];
    const int32_t Within = AMeasureIndex - LineInfoArray[Line].MeasureIndexRange.StartIndex;
    if (Within < 0) return false;
    ASystemIndex = System;
    AWithinSystemIndex = Within;
    APartIndex = Part;
    AAllSystemsIndex = Within + Item.MeasureIndexRange_System.StartIndex;
    return true;
}

int32_t TNbx4SimpleBuffer::System_GetSystemMeasureIndexFromBasicIndex(int32_t ABasicIndex) const
{
    int32_t AllSystems = -1, Within = -1;
    TrecNbx4Meter Meter;
    return System_GetMeasureInfoFromMeasureIndex(GetMeasureIndexFromBasicIndex(ABasicIndex), AllSystems, Meter, Within)
        ? AllSystems
        : -1;
}

int32_t TNbx4SimpleBuffer::System_GetMeasureIndexFromSystemInfo(
    int32_t ASystemIndex, int32_t APartIndex, int32_t AWithinSystemIndex) const
{
    const TRkRange Measures = Line_GetMeasureRange_Begun(System_GetLineIndex(ASystemIndex, APartIndex));
    if (Measures.IsInvalidOrEmpty() || AWithinSystemIndex < 0 || AWithinSystemIndex >= Measures.Length) return -1;
    return Measures.StartIndex + AWithinSystemIndex;
}

std::vector<int32_t> TNbx4SimpleBuffer::System_GetMeasureArray(int32_t ASystemIndex, int32_t AWithinSystemIndex) const
{
    std::vector<int32_t> Measures;
    for (int32_t p = 0; p < System_GetPartsCount(ASystemIndex); ++p) {
        const int32_t m = System_GetMeasureIndexFromSystemInfo(ASystemIndex, p, AWithinSystemIndex);
        if (m >= 0) Measures.push_back(m);
    }
    return Measures;
}

TrecNbx4Meter TNbx4SimpleBuffer::System_GetMeterFromMeasureIndex(int32_t AMeasureIndex) const
{
    int32_t AllSystems = -1, Within = -1;
    TrecNbx4Meter Meter;
    System_GetMeasureInfoFromMeasureIndex(AMeasureIndex, AllSystems, Meter, Within);
    return Meter;
}

TrecNbx4Meter TNbx4SimpleBuffer::System_GetMeterFromBasicIndex(int32_t ABasicIndex) const
{
    return System_GetMeterFromMeasureIndex(GetMeasureIndexFromBasicIndex(ABasicIndex));
}

int32_t TNbx4SimpleBuffer::GetMaxPartCount() const
{
    if (FSystem_IndexedCount == System_GetCount()) return FSystem_MaxPartCount;
    int32_t Max = 0;
    for (const TrecNbx4SystemLineInfoItem &Item : SystemLineInfoArray) Max = std::max(Max, Item.GetPartsCount());
    return Max;
}

int32_t TNbx4SimpleBuffer::GetMinPartCount() const
{
    if (FSystem_IndexedCount == System_GetCount()) return FSystem_MinPartCount;
    int32_t Min = 0;
    for (std::size_t s = 0; s < SystemLineInfoArray.size(); ++s)
        Min = s == 0 ? SystemLineInfoArray[s].GetPartsCount() : std::min(Min, SystemLineInfoArray[s].GetPartsCount());
    return Min;
}

// ---- Key changes across parts -------------------------------------------------------------------

// The beat of the key change is the DV sum of the notes before it on its own line; in every part of
// its system the run from the line start through the note whose running sum reaches that beat lies
// before the change. The entries go by part (an empty line of the system's range has none), as the
// playback pitches read them.
void TNbx4SimpleBuffer::System_GetKeyChangeInfo(int32_t AIndexWithKeyChange, TNbx4RangeArray &ALineLeftRanges) const
{
    ALineLeftRanges.clear();
    const int32_t Line = GetLineIndexFromBasicIndex(AIndexWithKeyChange);
    const int32_t System = System_GetSystemLineIndexFromLineIndex(Line);
    if (Line < 0 || System < 0) return;
    float Beat = 0.0f;
    for (int32_t i = Line_GetFirstBasicIndex(Line); i >= 0 && i < AIndexWithKeyChange; ++i)
        if (Basic_IsNote(i)) Beat += BasicBuffer[i]->GetDV();
    for (int32_t PartLine : SystemLineInfoArray[System].NonEmptyLineArray) {
        const TRkRange Range = Line_GetBasicIndexRange(PartLine);
        if (Range.IsInvalidOrEmpty()) continue;
        TRkRange Left = TRkRange::Create(Range.StartIndex, 0);
        float Sum = 0.0f;
        for (int32_t i = Range.StartIndex; i <= Range.GetEndIndex(); ++i) {
            if (!Basic_IsNote(i)) continue;
            Sum += BasicBuffer[i]->GetDV();
            if (Float_IsEqual(Sum, Beat, 0.01f)) {
                Left = TRkRange::Create2(Range.StartIndex, i);
                break;
            }
        }
        ALineLeftRanges.push_back(Left);
    }
}
