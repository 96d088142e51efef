#pragma once
// The usage statistics shown in the start window: when the program was first started, how many
// minutes it has been used and how many notes were entered. The program keeps one record,
// Nbx4Globals().UsageInfo, stored as the 16-byte file "NbxUsageInfo.cfg" of the state folder.
//
// The GUI thread counts notes while a short worker thread of the general timer counts minutes and
// saves the file; the functions on the program's record below hold one lock, so that no count is
// lost and the file is written from a consistent record. The record must exist and the folders
// must be set before the worker starts.

#include "Nbx4.Basic.RecordCodec.h"

#include <QString>

#include <cstdint>

inline constexpr int32_t Nbx4UsageInfoFileSize = 16;

struct TrecNbx4UsageInfo
{
    double FirstStartTime = 0.0; // days since 1899-12-30, local time
    int32_t UsedMinutes = 0;
    int32_t NoteCount = 0;

    // First start now, both counters 0.
    void Init(double ANow);
    // Minutes used plus notes entered less a twentieth of the minutes not used since the first start.
    int32_t GetUsageScore(double ANow) const;

    bool operator==(const TrecNbx4UsageInfo &) const = default;
};

// The local date and time as days since 1899-12-30.
double Nbx4Now();

// Score div 500, and its text "LV%d".
int32_t UsageLevelOfScore(int32_t AScore);
QString UsageLevelTextOfScore(int32_t AScore);

// Stored form: offset 0 the first start time (64-bit float), 8 the minutes, 12 the notes. A stored
// value that is not valid (a time that is no finite date between the years 1 and 9999, a negative
// count) is replaced by its default: the first start now, a count of 0.
const TNbx4RecordCodec<TrecNbx4UsageInfo> &UsageInfoCodec();
QByteArray UsageInfo_ToBytes(const TrecNbx4UsageInfo &AInfo);
int32_t UsageInfo_FromBytes(const QByteArray &ABytes, const TrecNbx4UsageInfo &ADefault, TrecNbx4UsageInfo &AInfo);

// ---- The program's record ---------------------------------------------------------------------

QString GetUsageInfoFileName();
void InitUsageInfo();
// InitUsageInfo, then the file when it has exactly 16 bytes. True when the file was read.
bool LoadUsageInfo();
// Replaces the file whole; False when it cannot be written.
bool SaveUsageInfo();
void IncUsageMinuteCount();
void IncUsageNoteCount();
TrecNbx4UsageInfo GetUsageInfo(); // a consistent copy
int32_t GetUsageScore();
int32_t GetUsageLevel();
QString GetUsageLevelText();
