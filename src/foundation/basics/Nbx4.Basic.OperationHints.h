#pragma once
// The 29 operation hints: before some operations (exports, printing, adding lyrics) and after
// others (a file written, a temporary voice added) the program explains what happens and may ask
// whether to go on. Each hint has a text, a set of buttons, the answer given when it is not shown,
// and a default show mode, which the application options copy when they are reset. The hint
// window itself belongs to the dialogs; this table is kept here so that the options can reach it.

#include <QString>

#include <array>
#include <cstdint>

enum TNbx4OperationHintType : uint8_t
{
    ofhtCheckHealthWhenExport,
    ofhtCheckJustifyHorzAllWhenExport,
    ofhtCheckIfModifiedWhenExport,
    ofhtPrint_Before,
    ofhtExportToImage_Before,
    ofhtExportToImage_After,
    ofhtExportToPdf_Before,
    ofhtExportToPdf_After,
    ofhtExportToWord_Before,
    ofhtExportToWord_After,
    ofhtExportToClipboard_Before,
    ofhtExportToClipboard_After,
    ofhtExportToMidi_Before,
    ofhtExportToMidi_After,
    ofhtChineseCharEntered,
    ofhtInsertReturnAfterNote,
    ofhtConvertSelectionToTwoBranches,
    ofhtRestoreSystemToSinglePart,
    ofhtTitleBlockAsPageSymbolAdded,
    ofhtAddArcToFitLyric,
    ofhtAddAttachBranch,
    ofhtAttachFangZiAdded,
    ofhtLineLockButtonPressed,
    ofhtAddLyricVerse_Invalid,
    ofhtAddLyricVerse_Before,
    ofhtAddLyricVerse_FromRestNote,
    ofhtAddLyricVerse_PasteAsAttachBranch,
    ofhtAddLyricVerse_SelectionToAttachBranch,
    ofhtCorrectABCText
};

inline constexpr int32_t Nbx4OperationHintTypeCount = 29;

// Whether a hint is shown: always, once per run of the program, or never.
enum TNbx4OperationHintOption_ShowMode : uint8_t
{
    ohosmAlways,
    ohosmOnce,
    ohosmNever
};

enum TNbx4OperationHintOption_Buttons : uint8_t
{
    ohobOK,
    ohobYesNo,
    ohobOkCancel
};

struct TrecNbx4OperationHintData
{
    TNbx4OperationHintOption_ShowMode DefaultShowMode = ohosmAlways;
    bool DefaultModalResult = true; // the answer when the hint is not shown
    TNbx4OperationHintOption_Buttons Buttons = ohobOK;
    QString strHint; // lines end with CR LF

    bool operator==(const TrecNbx4OperationHintData &) const = default;
};

// The entry of a hint with AText put into the slot of the hints whose text has one (the others
// ignore it). The type is taken modulo 128; a value outside the table gives an entry with no text,
// an OK button, the show mode ohosmAlways and the answer True.
TrecNbx4OperationHintData GetOperationHintData(TNbx4OperationHintType AType, const QString &AText);
// The entry with nothing in the slot (the table as it stands at start-up).
const TrecNbx4OperationHintData &GetOperationHintData(TNbx4OperationHintType AType);

// The default show mode of every hint, indexed by TNbx4OperationHintType.
using TNbx4OperationHintShowModeArray = std::array<TNbx4OperationHintOption_ShowMode, Nbx4OperationHintTypeCount>;
TNbx4OperationHintShowModeArray GetOperationHintDefaultShowModes();
