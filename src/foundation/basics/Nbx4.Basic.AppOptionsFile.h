#pragma once
// The options file "NbxOptions.cfg" of the state folder: the application options written byte
// for byte as 5,528 bytes, little-endian, with no header, version or checksum. The layout is the
// field table of AppOptionsCodec (offsets below); the record's LoadFromFile and SaveToFile use it.

#include "Nbx4.Basic.AppOptions.h"
#include "Nbx4.Basic.RecordCodec.h"

inline constexpr int32_t Nbx4AppOptionsFileSize = 5528;

// Offsets of the groups in the file.
inline constexpr int32_t Nbx4AppOptionsOffset_General = 0;
inline constexpr int32_t Nbx4AppOptionsOffset_System = 68;
inline constexpr int32_t Nbx4AppOptionsOffset_Page = 2136;
inline constexpr int32_t Nbx4AppOptionsOffset_OperationHints = 4488;
inline constexpr int32_t Nbx4AppOptionsOffset_ImeMode = 4520;
inline constexpr int32_t Nbx4AppOptionsOffset_FileLocationInfo = 4524;

const TNbx4RecordCodec<TrecNbx4ApplicationOptions> &AppOptionsCodec();

// The stored bytes of the options.
QByteArray AppOptions_ToBytes(const TrecNbx4ApplicationOptions &AOptions);
// The options of stored bytes: ADefault with every field whose stored value is valid. Returns the
// number of invalid fields, -1 (and ADefault) for bytes of the wrong size.
int32_t AppOptions_FromBytes(
    const QByteArray &ABytes, const TrecNbx4ApplicationOptions &ADefault, TrecNbx4ApplicationOptions &AOptions);

// A damaged options file that LoadFromFileKeepingDamaged could not rename aside is kept as it is for
// the rest of the run: the record's SaveToFile refuses to write over it. True when the options file
// of the state folder is one. (Only the newest five renamed copies are kept beside the file.)
bool AppOptionsFile_KeptUnwritten();
