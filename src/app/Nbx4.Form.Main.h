#pragma once
// The main window: it holds the one open document in its text view, shows the typeset pages in its
// page view and runs the program's life: start-up (recovery after an abnormal end, the practice
// piece of the first run, the score named on the command line), the general one-second timer
// with auto-save and usage minutes, the error report of unexpected faults, closing.
// Its method families live in sources named after the family (Nbx4.Form.Main.<Family>.cpp).

#include "Nbx4.ABC.LyricData.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.ABC.VoiceAccompMarker.h"
#include "Nbx4.ABC.VoiceBarline.h"
#include "Nbx4.ABC.VoiceMeter.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.ABC.VoiceReturn.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.OperationHints.h"
#include "Nbx4.Basic.Positions.h"
#include "Nbx4.Basic.RuntimeOptions.h"
#include "Nbx4.Basic.Services.h"
#include "Nbx4.InlineChangeAction.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.Records.h"
#include "Nbx4.Symbol.Common.OtherRecords.h"
#include "Nbx4.UndoRedo.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPoint>
#include <QStringList>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QKeySequence;
class QToolBar;
class QToolButton;
class QDockWidget;
class QFileDialog;
class QPushButton;
class TFormNbx4HealthCheckup;
class TNbx4FormOperatingInstruction;
class TNbx4FormTaoDiTool;
class TNbx4FormFloatTool;
class TNbx4FormAdjustAW;
class QLabel;
class QLockFile;
class QKeyEvent;
class QTabWidget;
class QTimer;
class QMenu;
class QMimeData;
class TNbx4Melody;
struct TrecNbx4Info_SpeedEntryByPlay;
class TNbx4RecentFilesMenu;
class TNbx4SimpleBuffer;
class TNbx4Symbol;
class TRkABCSynRichEdit;
class TRkScorePanel;
class TNbxPopmenu_SetDuration;
class TRkPopupGrid;
class QImage;
struct TrecNbx4ABCSynRichEditEventInfo;
struct TrecNbx4Command;
struct TrecNbx4FormInfo_NewFile;
struct TrecNbx4FormInfo_EditText;
struct TrecNbx4ScorePanelEventInfo;
struct TrecNbx4SectionItem_Page;
struct TrecNbx4SymbolEditCalcs;

// Files of the state folder (the auto-save's and the instance's: Nbx4.App.AutoSaveSlots.h).
inline constexpr char16_t Nbx4FileName_ErrorText[] = u"NBXError.txt";
inline constexpr char16_t Nbx4FileName_ErrorDoc[] = u"NBXError.nbxabc";
inline constexpr char16_t Nbx4FileName_ErrorImage[] = u"NBXError.bmp";

// The general timer's intervals, in ticks of one second.
inline constexpr int32_t Nbx4AutoSaveTicks = 113;
inline constexpr int32_t Nbx4UsageSaveTicks = 60;

class TFormNbx4Main : public QMainWindow, public INbx4MainWindow
{
    Q_OBJECT

public:
    // Creates the window and everything it owns (the form's creation). AArguments are the
    // command-line arguments after the program's name.
    explicit TFormNbx4Main(const QStringList &AArguments, QWidget *AParent = nullptr);
    // Frees what the window owns; waits for the background writes to finish.
    ~TFormNbx4Main() override;

    // ---- Life cycle (Nbx4.Form.Main.cpp) ----
    // The first activation: instance test, general timer, recovery or start file, layout. Later
    // calls do nothing. Called once the window is first shown.
    void FormActivate();
    // True when the window may close; then the layout is saved and the run marker deleted.
    bool FormCloseQuery();
    void tmrGeneralTimer();
    void AutoSave();
    // Opens a slot's auto-save as the document (Nbx4.Form.Main.Recovery.cpp); False when there is
    // none or it could not be read, the auto-save then left as it is.
    // bInPlace: the auto-save itself is read, without a copy (a state folder nothing can be written in).
    // AOtherFolder: a slot of that folder (read in place) rather than of the state folder.
    bool LoadAutoSaveFileForOpen(int32_t ASlot, bool bInPlace = false, const QString &AOtherFolder = QString());
    // The menu command: asks about a modified document, then opens a crashed instance's auto-save
    // not recovered yet, else this instance's last one.
    bool mnuOpenAutoSaveFileClick();
    // Recovers the first crashed slot and takes this instance's own slot and run marker.
    bool CheckAndLoadAutoSaveFile(QString &AFileName);
    // The name of the document the recovered auto-save was taken from; nothing when it is not known.
    std::optional<QString> ReadAutoSaveSource() const;
    // The slot this instance auto-saves into; 0 when every slot is taken.
    int32_t AutoSaveSlot() const { return FAutoSaveSlot; }
    // The open document is a recovered auto-save not saved since.
    bool bRecoveredDocument() const { return FbRecoveredDocument; }
    void LoadStartupFile(QString &AFileName);
    void ShowFirstRunMessage();
    bool IsAnotherInstanceRunning();
    static int32_t GetInitialFormWidth(int32_t AScreenWidth);
    void SaveWindowPosAndSize();
    void RestoreWindowPosAndSize();
    void RestoreWindowPosAndSize_MainForm();
    // The kept place (ARect's top-left, the frame's) and size (the client's) put on the screen: the
    // size cut to the free area less the window's frame, the window moved wholly onto it. False, and
    // nothing done, while the window shows without its frame yet.
    bool FitKeptSizeToScreen(const QRect &ARect);
    // Once the window manager has framed the window: the kept size cut when the framed window does
    // not fit the screen. True when done (or nothing waits).
    bool FitKeptSizeWhenFramed();
    QRect FKeptRectToFitWhenFramed; // a kept place and size waiting for the window's frame
    bool FbKeptPlaceTaken = false;  // the window was placed by the kept rectangle (moved onto the screen when cut to it)
    // Where the framed window goes when it first comes to rest: where it stands when it went to the
    // kept place, else its first place, centred on the screen's free area.
    QPoint GetFirstRestPlace(const QRect &AFrame) const;
    // A fault that reached the event loop: the first of a run, and every access violation, leave the
    // error files and a message; the others the plain message.
    void AppExceptionEvent(const QString &AMessage);
    // Waits until every background write has finished (auto-save, usage minutes).
    void WaitForBackgroundWrites();

    // ---- Documents (Nbx4.Form.Main.Files.cpp) ----
    bool LoadFile(const QString &AFileName, const QString &AFileName_Template, bool bSaveAs);
    bool Operation_OpenFile(const QString &ANewFile);
    bool Operation_SaveFile();
    bool Operation_SaveAs();
    // True when the window may go on: the document is not modified, or the user saved it or chose
    // not to; False on Cancel and when the save failed.
    bool CheckIfOpenFileIsModified();
    void UpdateFormCaption();
    // The open and save dialogs; a name, or empty on Cancel.
    virtual QString ShowOpenNbxFileDialog();
    virtual QString ShowSaveAsNbxFileDialog(const QString &AInitialName);

    // ---- Roads into the window (Nbx4.Form.Main.DocumentFiles.cpp) ----
    // "新建…": the save question, the new-document dialog, then the record's choice.
    bool Operation_NewFile();
    // The record's choice: a blank document on its paper with its title block, a template's text
    // (modified, no name), or a new document from another score. A missing file changes nothing.
    bool Operation_NewFile(const TrecNbx4FormInfo_NewFile &AInfo);
    // A score chosen in the open dialog becomes a new, unnamed and modified document.
    bool Operation_NewFileFromTemplate();
    void RecentFiles_Add(const QString &AFileName);
    void RecentFilesMenu_Rebuild();
    void OnRecentFilesItemClick(int32_t AIndex);
    // The demo-songs menu: a demo entry by its caption, and by its list index (the start window).
    bool LoadDemoFile(const QString &ADemoName);
    void mnuDemoSongsClick(QAction *AItem);
    bool OnDemoSongsItemClick(int32_t AIndex);
    // Dropped files: the first of them opens when it is a score file; anything else is ignored.
    bool WMDropFiles(const QMimeData *AData);
    // "打开剪贴板当中的文件": the first file the clipboard holds, when it is a score file.
    bool mnuOpenFileFromWindowsClipboardClick();
    void SetFileAssociate();
    // Opens a help PDF of the data folder's "help" folder; a missing file gets its message.
    bool LoadHelpFile(const QString &AHelpName);
    TNbx4RecentFilesMenu *RecentFilesMenu() const { return FMenu_RecentFiles; }
    QMenu *DemoSongsMenu() const { return FMenu_DemoSongs; }
    QMenu *OpenFileMenu() const { return FMenu_OpenFile; }

    // ---- Printing and export (Nbx4.Form.Main.Export.cpp) ----
    // Each command: its operation hint, the checks before an export, the dialogs, then the file
    // (or the printer); True when it was written. Cancel anywhere writes nothing.
    bool Operation_Print();
    bool Operation_ExportAllPagesToImageFile2();
    bool Operation_ExportToPdf();
    bool Operation_ExportToWordDoc();
    bool Operation_ExportToMidi();
    // The save dialog of the picture export, opened on the filter of AFormat (0 png ... 5 tif); on
    // OK the chosen name, whether the transparent PNG filter was chosen, and the last picture folder.
    bool ShowExportToImageFileDialog(
        const QString &AInitialName, int32_t AFormat, QString &AFileName, bool &bTransparentPNG);
    // The picture dialog's default extension follows the chosen file type.
    void OnExportToImageFileDialogTypeChange(QFileDialog *ASender);
    // "导出范例": asks, then opens the folder of the exported demo scores; the answer.
    bool RequestExportFolder();

    // ---- Undo and redo (Nbx4.Form.Main.Undo.cpp) ----
    // Records the document and editor state after a change (nothing before the first load).
    void UndoRedo_AddItem();
    // Puts a snapshot back: its text, then the editor state as the edit mode allows.
    void UndoRedo_Execute(const TrecNbx4UndoRedoItem *AItem);
    void UndoRedo_RestoreEditorState(const TrecNbx4UndoRedoItem *AItem);
    void UndoRedoEventHandler(TNbx4UndoRedoBuffer *ASender, const TrecNbx4UndoRedoItem *AItem);
    bool Operation_Undo();
    bool Operation_Redo();
    TNbx4UndoRedoBuffer *UndoRedoBuffer() const { return FUndoRedoBuffer.get(); }
    // A new ring for a newly loaded document, holding that document as its first snapshot.
    void UndoRedo_Reset();

    // ---- Redraw road and editor state (Nbx4.Form.Main.Redraw.cpp) ----
    // Compiles the text (coloured when the text tab is active) and repaints; keeps the play settings.
    // ABeforePaint runs on the score as the repaint's checks leave it, just before it is painted.
    void Redraw(bool bScrollToCaretVisible, const std::function<void()> &ABeforePaint = {});
    void DoRedraw(bool bCompiled, bool bScrollToCaretVisible, const std::function<void()> &ABeforePaint = {});
    // Repaints from the score buffer as it is.
    void Redraw_Fast(bool bScrollToCaretVisible, const std::function<void()> &ABeforePaint = {});
    bool Operation_Redraw();
    // Builds the score from text the user typed into the text view since the last build (one undo
    // step), the view staying as it shows; True when the score reads the view's text and can be edited.
    bool BuildTextTypedInView();
    // The same, and where the typed text does not build, or its build cleared the page's selection
    // or highlight, a message box says so and False stops the command: for the commands a road may
    // reach without passing the gate (a picker's choice, a tool window's own call).
    bool BuildTextTypedInViewOrSayWhyNot();
    // The one gate every action of the user that reads the score passes (a click, a key or a
    // shortcut, judged where the user made it and by what it runs): text typed into the view is
    // built first; where it does not build the action is dropped and the user told why, the typed
    // text kept. Keys and clicks in the view itself and the commands that read no score pass.
    void SetupTypedTextGate();
    // The message of a score that text typed into the text view did not build, in a message box.
    void ShowTypedTextNotBuilt();
    // Says which of the page's selection and highlight a build of typed text cleared
    // (TRkABCSynRichEdit::TEditorStateCleared flags).
    void ShowTypedTextClearedEditorState(uint8_t ACleared);
    void SetCompiled(bool AValue);
    bool GetCompiled() const;
    bool Operation_ToggleABCSynHighlight();
    void UpdateButtonStatus_tbtnJustifyHorzAll();
    bool AllParagraphIsJustifyHorz() const;
    // The state of the tool button "两端对齐" (down when every paragraph is justified).
    bool JustifyHorzAllDown() const;
    TGPSizeF PaperSizeForPageBkGnd() const { return FPaperSizeForPageBkGnd; }
    bool PageControlIsScore() const;
    bool PageControlIsABCText() const;

    TrecNbx4Selection GetSelection() const;
    void SetSelection(const TrecNbx4Selection &AValue);
    TrecNbx4Highlight GetHighlight() const;
    void SetHighlight(const TrecNbx4Highlight &AValue);
    TrecNbx4WithinSymbolEditStatusInfo GetWithinSymbolEditStatusInfo() const;
    void SetWithinSymbolEditStatusInfo(const TrecNbx4WithinSymbolEditStatusInfo &AValue);
    TrecNbx4CaretPos_Index GetCaretPos() const;
    // An empty score puts the caret at the left of the first place, an index past the end at the
    // right of the last symbol; the selection becomes the caret alone.
    void SetCaretPos(const TrecNbx4CaretPos_Index &ACaretPos);
    bool GetCaretShow() const;
    void SetCaret(bool bScrollToCaretVisible);
    bool _SetCaretInfo(bool bScrollToCaretVisible, bool bOnlyCalc, TGPPointF &ANewViewLocation,
        TrecNbx4CaretPos_PtAndSize &ACaret, bool &bShowCaret);
    void SetupCaretPos(const TrecNbx4CaretPos_Index &ANewPos, bool bScrollToCaretVisible, bool bForChangeSelection);
    // A caret key's move: SetupCaretPos with scrolling; the document's start is shown from the top of
    // the first page.
    void SetupCaretPos_ByKey(const TrecNbx4CaretPos_Index &ANewPos, TNbx4MoveDirection ADirection, bool bExtend);
    TNbx4EditMode EditMode() const { return FEditMode; }
    void SetEditMode(TNbx4EditMode AValue);

    bool IsDVGroupShortCutKey(int32_t AKey) const;
    // The notes at the caret or selection in every rhythm pattern that fits them, the run chosen by
    // the run-time options; with bUpdateDVGroupItems the patterns' catalogue indexes are kept for the
    // pattern menu.
    bool GetABCTextArrayForDVGroup(bool bUpdateDVGroupItems, QStringList &ATexts);
    const std::vector<int32_t> &DVGroupItems() const { return FDVGroupItems; }
    int32_t GetAuditionBasicIndex() const;
    void SetLyricLockMode(TNbx4LyricLockMode AMode);
    QString LyricLockModeText() const;
    void ShowOperationFailedHint(const QString &AMessage);
    // The tool button "两端对齐" is down.
    bool IsJustifyHorzAll() const { return JustifyHorzAllDown(); }
    // The MIDI note numbers of a basic symbol that is a note; empty for any other.
    std::vector<uint8_t> GetMidiNotesOfBasicSymbol(int32_t AIndex) const;
    // Where popup menus open, in screen coordinates.
    QPoint GetPopPosForPopupMenu_FromButton(const QWidget *AButton) const;
    QPoint GetPopPosForPopupMenu_FromCaretOrSelection() const;
    QPoint GetPopPosForPopupMenu_FromCaretOrSelection_WithinSymbolEdit() const;
    // The top-left corner of the play window: right of the pages, centred on the window's height.
    QPoint GetInitPosOfPlayWindow(const QSize &APlayWindowSize) const;
    void HighlightedMode_Toggle();
    // A group outside 0 .. 3 switches the highlighted mode off.
    void HighlightedMode_SetGroup(int32_t AGroupIndex);
    // The part names of the application options and their largest drawn width.
    void UpdatePartNameInfo();
    const QStringList &PartNameStrings() const { return FPartNameStrings; }
    float PartNameMaxWidth() const { return FPartNameMaxWidth; }

    // ---- The melody player and audition (Nbx4.Form.Main.Melody.cpp) ----
    // The program's melody player, made with the window (null after it is freed).
    TNbx4Melody *Melody() const;
    // The player's report (kind, value): a note-on moves the playing-note mark.
    void OnMyMsg_UpdateDisplay(int32_t AWParam, int32_t ALParam);
    // -2 (not the first note-on of its tick) changes nothing; else the mark moves, into view.
    void UpdatePlayingNote(int32_t ANewPlayingNote);
    // Sounding entered and clicked notes, when the options ask for it and there is a player.
    void Audition_AllNotesOff(bool bEnsureDuration);
    void Audition_PlayBasicSymbol(int32_t ABasicIndex, bool bWithMinDuration);
    void Audition_PlayCaretSymbol();

    // ---- Playing the score (Nbx4.Form.Main.Play.cpp) ----
    // Shows the play window modally (Nbx4.Form.Play.h) on this window's score; True when it closed
    // with OK. The play tool button is released afterwards once there is one.
    bool Operation_Play();
    // Stops a running play: every channel silenced, the playing-note mark taken away, the page view
    // repainted without building the score again.
    void Play_Stop();
    // The score is built again or another one loaded: the events of a running play name symbols of
    // the score as it was, so the play stops.
    void Play_StopBeforeRebuild();
    // Ctrl+F9 opens the play window.
    bool KeyDown_PlayKeys(int32_t AKey, uint8_t AShift);

    // ---- Window messages (Nbx4.Form.Main.Messages.cpp) ----
    // Queues one message (TNbx4WindowMessage) for the table below; safe from any thread.
    void PostMessage(int32_t AMsg, int32_t AWParam, int32_t ALParam);
    // The table: each message to its handler; unknown numbers are ignored.
    void WndProc(int32_t AMsg, int32_t AWParam, int32_t ALParam);
    void OnMyMsg_SetDuration();
    void OnMyMsg_SetDVGroup();
    void MyWM_FloatToolPageControlChange(int32_t AWParam);
    void MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick(int32_t AWParam, int32_t ALParam);
    void MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown(int32_t AWParam, int32_t ALParam);
    void MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp();
    void MyWM_FloatToolPageStandard_Basic_Do(int32_t ATag, Qt::KeyboardModifiers AMods);
    void MyWM_FloatToolPageExtend_Change_ButtonClick(int32_t AWParam);
    void MyWM_FloatToolPagePage_Change_ButtonClick(int32_t AWParam);
    void MyWM_FloatToolPageLayout_Change_ButtonClick(int32_t AWParam);
    void MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core(int32_t AWParam, int32_t ALParam);
    void MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External(int32_t AWParam, int32_t ALParam);
    void MyWM_FloatToolFormHide();
    void MyWM_AdjustAW_Mouse(int32_t AWParam);
    void MyWM_AdjustAW_Key(int32_t AWParam, int32_t ALParam);
    void MyWM_OperatingInstructionFormHide() { }
    void MyWM_QuickStartFormHide() { }
    void MyWM_TaoDiToolButtonClick(int32_t AWParam, int32_t ALParam);
    void MyWM_TaoDiColorButtonClick(int32_t ALParam);
    void MyWM_TaoDiToolFormHide();
    void MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown(int32_t AWParam, int32_t ALParam);
    void MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick(int32_t AWParam, int32_t ALParam);
    void MyWM_Proc_WithinSymbolEdit_AttachBranch_Close();
    void MyWMProc_HealthCheckupForm_ItemClicked(int32_t AWParam, int32_t ALParam);
    // The floating tool window exists (from the window's creation on).
    bool FloatToolExists() const { return FFormFloatTool != nullptr; }

    // ---- Keyboard input (Nbx4.Form.Main.Keys.cpp) ----
    // How the next note key of the standard mode is used: typed, or added to the caret note as a
    // grace or chord pitch.
    enum TNbx4QuickStatus : uint8_t
    {
        qsNormal,
        gsGrace,
        gsChord
    };
    // Connects the page view's key events to the handlers below.
    void SetupKeyInput();
    // The page view's filter: False drops the event (a held key other than an arrow); else the code
    // and modifier set of the key.
    bool NormalizeKeyMessage(const QKeyEvent *AEvent, int32_t &AKey, uint8_t &AShift) const;
    // A key pressed while the window is active; True when a handler took it.
    bool FormKeyDown(int32_t AKey, uint8_t AShift);
    // A typed character: dropped within 99 ms of the previous one; a CJK character shows its hint.
    // True when the character goes on to the text view.
    bool FormKeyPress(const QString &AText);
    void FormKeyUp();
    // A key's release, wherever typed (the page view, the floating tool): the audition stops.
    void FormKeyRelease(const QKeyEvent *AEvent);
    // A key handed over by a tool window: a main-menu key runs its item, any other goes to the key tables.
    void MySendKey(int32_t AKey, uint8_t AShift)
    {
        if (!MainMenu_ShortCut(AKey, AShift)) FormKeyDown(AKey, AShift);
    }
    bool KeyDown_Common(int32_t AKey, uint8_t AShift);
    bool KeyDown_StandardMode(int32_t AKey, uint8_t AShift);
    bool KeyDown_NoteKeys(int32_t AKey, uint8_t AShift);
    bool KeyDown_NoteEntry(int32_t AKey, uint8_t AShift);
    bool KeyDown_InsertKeys(int32_t AKey, uint8_t AShift);
    // The pitch of a note key in the layout the options choose; invalid for any other key.
    bool GetPitchFromKey(int32_t AKey, uint8_t AShift, TrecNbx4Pitch &APitch) const override;
    TNbx4QuickStatus FQuickStatus = qsNormal;
    int64_t LastKeyPressTick = 0;

    // ---- Inserting basic symbols at the caret (Nbx4.Form.Main.Insert.cpp) ----
    // A digit 0-7 types a note (accidental -1 flat, 1 sharp, 2 natural); any other a drum note.
    bool Operation_InsertSymbol_SingleNote(int32_t ADigit, int32_t AOctave, int32_t AAccidental, TNbx4Duration ADuration);
    // A typed note: counts the notes typed in a row, sounds it and breaks a line it made too wide.
    bool Operation_InsertSymbol_SingleNote(const TrecNbx4Pitch &APitch, TNbx4Duration ADuration);
    bool Operation_InsertSymbol_Barline(TNbx4BarlineStyle AStyle);
    bool Operation_InsertOrToggleBarline_Style();
    bool Operation_InsertSymbol_Return();
    // Both reset the count of notes typed in a row, also when refused.
    bool Operation_InsertSymbol_Meter(const TrecNbx4Meter &AMeter);
    bool Operation_InsertSymbol_AccompMarker(bool bEnd);
    bool Operation_InsertPageBreak(bool bJustifyVert);

    // ---- Basic symbols and articulations by their dialogs (Nbx4.Form.Main.EditSymbol.cpp) ----
    // The dialog with its defaults, then the addition at the caret.
    bool Operation_InsertBarline_WithDialog();
    bool Operation_InsertAccompMarker_WithDialog();
    bool Operation_InsertMeter_WithDialog();
    // setAdd at the caret (standard mode, nothing selected or highlighted); setChange of the
    // double-clicked barline (standard mode); setChange or setRemove of the highlighted barline
    // (extend mode), the highlight cleared after it.
    bool Operation_EditSymbol_Barline(TNbx4SymbolEditType AEditType, int32_t ABarlineForDblClick,
        TNbx4SymbolElementEditTypes_Barline SymbolElementEditType, const TrecNbx4SymbolBarline &Value, bool bOnlyCalc);
    // setAdd at the caret with nothing selected or highlighted (any mode), or at the double-clicked
    // symbol (standard mode, any kind); otherwise the highlighted marker, cleared after it.
    bool Operation_EditSymbol_AccompMarker(TNbx4SymbolEditType AEditType, int32_t AAccompMarkerForDblClick,
        const TrecNbx4SymbolAccompMarker &Value, bool bOnlyCalc);
    // setAdd at the caret (standard mode); setChange of the double-clicked meter (standard mode);
    // setChange or setRemove of the highlighted meter in the other modes.
    bool Operation_EditSymbol_Meter(TNbx4SymbolEditType AEditType, int32_t AMeterForDblClick,
        const TrecNbx4SymbolMeter &NewValue, bool bOnlyCalc);
    // The double-clicked articulation (standard mode), else: a change or removal of the highlighted
    // one (cleared after a removal); an addition to the caret's note (standard mode) or to the
    // highlighted note (extend mode).
    bool Operation_EditArticulation(TNbx4SymbolEditType AEditType, int32_t AArticulationForDblClick,
        TNbx4Articulation NewValue, bool bOnlyCalc);

    // ---- Note changes of the standard mode's keys (Nbx4.Form.Main.NoteChange.cpp) ----
    // The selected notes, or else the caret's note, one octave down (bDecrease) or up.
    bool Operation_ChangeNote_Octave(bool bDecrease);
    bool Operation_ChangeNote_ToggleAccidental_CaretOrSelection();
    // The duration of the range's first note stepped by AToggle, set on every note of the range.
    bool ChangeNote_ToggleDuration_CaretOrSelection(void (*AToggle)(TNbx4Duration &));
    bool Operation_ChangeNote_ToggleRightDot_CaretOrSelection();
    bool Operation_ChangeNote_ToggleRightline_CaretOrSelection();
    bool Operation_ToggleUnderline_CaretOrSelection(bool bOnlyCalc = false);
    // Every selected note takes the pitch; the caret ends at the selection's tail.
    bool Operation_ChangeNote_Pitch_Selection(const TrecNbx4Pitch &NewPitch);
    // Both reset the count of notes typed in a row, also when refused.
    bool Operation_ChangeNote_SetDuration_Caret(TNbx4Duration NewDuration);
    bool Operation_ChangeNote_SetDuration_CaretOrSelection(TNbx4Duration NewDuration);
    // The caret's note one duration step shorter (bPrev) or longer; bDetail takes the dotted steps too.
    bool Operation_ChangeNote_ToggleDuration_Caret(bool bPrev, bool bDetail);
    bool Operation_ChangeNote_AddOrRemoveGracePitch(const TrecNbx4Pitch &APitch);
    bool Operation_ChangeNote_AddOrRemoveChordPitch(const TrecNbx4Pitch &APitch);

    // ---- Caret and highlight keys, Delete and Backspace (Nbx4.Form.Main.Caret.cpp) ----
    // The standard mode's caret keys, then its Delete and Backspace; True when a row took the key.
    bool KeyDown_StandardMode_CaretAndDeleteKeys(int32_t AKey, uint8_t AShift);
    // Arrows, Home, End and the page keys move the caret (Shift extends the selection); a move the
    // score refuses leaves the key unhandled.
    bool KeyDown_CaretKeys(int32_t AKey, uint8_t AShift);
    // The selection, or else the symbol left (Backspace) or right of the caret.
    bool Operation_Delete_StandardMode(bool bForBackspace);
    bool Operation_MoveHighlight_BasicSymbol(bool bToLeft);
    bool Operation_ToggleHighlight_ExtendMode(bool bOnlyCalc);
    bool Operation_ToggleHighlight_PageMode(bool bOnlyCalc);
    bool Operation_SelectLyricForEdit(TNbx4MoveDirection ADirection);

    // ---- The command layer (Nbx4.Form.Main.Commands.h/.cpp; the checks in Nbx4.Form.Main.Checks.cpp) ----
    // The road every command that edits the score goes through. With bOnlyCalc only the checks and
    // the computation run and nothing changes; the result is the same as the applying call's.
    bool ApplyCommand(const TrecNbx4Command &ACommand, bool bOnlyCalc);
    // A _CaretOrSelection command without a computation of that name: the selection form first,
    // and when it gives False the caret form.
    bool ApplyCommand_CaretOrSelection(const TrecNbx4Command &ASelection, const TrecNbx4Command &ACaret, bool bOnlyCalc);
    // The dispatch every edit-by-dialog command shares: setAdd at the caret (standard mode),
    // setChange or setRemove of the double-clicked symbol (standard mode, ASymbolForDblClick >= 0)
    // or of the highlighted one; any other kind gives False.
    bool EditSymbol_Dispatch(TNbx4SymbolEditType AEditType, int32_t ASymbolForDblClick,
        const TrecNbx4SymbolEditCalcs &ACalcs, bool bOnlyCalc);
    // The line-lock tool button is down (the checkable action tbtnModeLayout_Buttons2_KeepWidth).
    bool IsKeepWidthMode() const;

    // Precondition checks: each fails with its message when bShowMessage asks for it.
    bool CheckCaretWithoutSelection(bool bShowMessage);
    bool CheckSelectionNotEmpty(bool bShowMessage);
    // The note a command works on: the caret's symbol (standard mode, nothing selected) or the
    // highlighted basic symbol (extend mode); -1 otherwise.
    bool CheckCaretNoteOrHighlight(int32_t &ABasicIndex, bool bShowMessage);
    bool CheckHighlightAttachments(bool bShowMessage);
    // ABasicIndex is the highlighted basic index whether or not the check passes.
    bool CheckHighlightBasicSymbol(int32_t &ABasicIndex, bool bShowMessage);
    bool CheckHighlightLyric(bool bShowMessage);
    bool CheckHighlightNote(bool bShowMessage);
    bool CheckHighlightChord(bool bShowMessage);
    // Before printing and every export, in this order; CheckBeforeExport runs all four and stops at
    // the first that fails.
    bool CheckDocumentNotEmpty();
    bool CheckRulesBeforeExport();
    bool CheckModifiedBeforeExport();
    bool CheckJustifyHorzAllBeforeExport();
    bool CheckBeforeExport();

    // ---- Parts ----
    TRkABCSynRichEdit *ABCSynRichEdit() const { return FABCSynRichEdit; }
    TRkScorePanel *ScorePanel() const { return FScorePanel; }
    TNbx4SimpleBuffer *GetSimpleBuffer() const;
    QTabWidget *PageControl() const { return FPageControl; }
    QAction *actSyntaxHighlight() const { return FactSyntaxHighlight; }
    // One line of the status bar's message panel.
    void ShowStatusMessage(const QString &AText);
    QString StatusMessage() const;
    // The message panel: the build error of the text, else the note on how the file was read.
    void UpdateStatusMessage();

    // ---- State the tests read ----
    QString FileNameOpened() const { return FFileNameOpened; }
    bool bFirstRun() const { return FbFirstRun; }
    bool bOtherNBXRunningWhenFormActive() const { return FbOtherNBXRunningWhenFormActive; }
    int32_t TimerCount() const { return FTimerCount; }

    // ---- The editor-window service of the model ----
    QString GetDocumentFileName() const override { return FFileNameOpened; }
    QString GetDocumentTitleText() const override;
    int32_t GetNoteCountTypedInRow() const override { return NotesTypedInRowCount; }

    // Notes typed one after the other at the caret.
    int32_t NotesTypedInRowCount = 0;

    // ---- Mouse input of the page view (Nbx4.Form.Main.Mouse.cpp, the double click Nbx4.Form.Main.DblClick.cpp) ----
    // A left drag in the extend and page modes, from the press to the release.
    enum TNbx4DragStatus : uint8_t
    {
        dsNone,
        dsBefore, // pressed, not yet dragging
        dsNoSymbol, // dragging with no symbol under the press
        dsMoveAny,
        dsMoveLimit, // along one axis
        dsResizeToLeft,
        dsResizeToRight,
        dsResizeToTop,
        dsResizeToBottom,
        dsDuplicateAny,
        dsDuplicateLimit
    };
    // Where a line-shaped attachment was grasped.
    enum TNbx4DragPosTypeForLineSymbol : uint8_t
    {
        dptCenter,
        dptLeft,
        dptRight,
        dptTop,
        dptBottom
    };
    // A line in device pixels.
    struct TrecNbx4Line
    {
        QPoint Pt_from;
        QPoint Pt_To;
    };
    struct TrecNbx4DragInfo_MouseDown
    {
        QPoint MousePos;
        TrecNbx4SymbolBufferIndex SymbolBufferIndex;
        QRect SymbolRect; // the symbol's device rectangle at the press
        int32_t BasicIndexAttachTo = -1; // the basic symbol the pressed attached symbol hangs on
        TrecNbx4Line AttachLine; // from that basic symbol's reference point to the symbol's
    };
    struct TrecNbx4DragInfo_MouseMove
    {
        QPoint MousePos;
        int32_t BasicIndexAttachTo = -1; // the basic symbol under the mouse, for re-attaching
        QRect SymbolRect; // the feedback rectangle now
        TrecNbx4Line AttachLine;
        TrecNbx4SymbolResizeInfo ResizeInfo;
    };
    struct TrecNbx4DragInfo
    {
        TNbx4DragStatus Status = dsNone;
        TrecNbx4DragInfo_MouseDown MouseDown;
        TrecNbx4DragInfo_MouseMove MouseMove;
        void SetToDefault() { *this = TrecNbx4DragInfo(); }
    };
    bool DragStatus_IsMoving() const { return DragInfo.Status == dsMoveAny || DragInfo.Status == dsMoveLimit; }
    bool DragStatus_IsMovingLimited() const { return DragInfo.Status == dsMoveLimit; }
    bool DragStatus_IsDragging() const { return DragInfo.Status > dsBefore; }
    bool DragStatus_IsDuplicating() const
    {
        return DragInfo.Status == dsDuplicateAny || DragInfo.Status == dsDuplicateLimit;
    }
    bool DragStatus_IsResizing() const { return DragInfo.Status >= dsResizeToLeft && DragInfo.Status <= dsResizeToBottom; }

    // The page view's mouse events. AButtons are the buttons held (with the modifiers, the event's
    // shift state); bDouble marks the press that follows a double click.
    void OnScorePanelEvent_PaintBoxMouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift,
        Qt::MouseButtons AButtons, int32_t X, int32_t Y, bool bDouble);
    void OnScorePanelEvent_PaintBoxMouseMove(
        Qt::KeyboardModifiers AShift, Qt::MouseButtons AButtons, int32_t X, int32_t Y, bool bStartDragging, bool bDragging);
    void OnScorePanelEvent_PaintBoxMouseUp(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y);
    // AShift: the modifiers held at the double click, at the device point (X, Y).
    void OnScorePanelEvent_PaintBoxMouseDblClick(Qt::KeyboardModifiers AShift, int32_t X, int32_t Y);
    void OnScorePanelEvent_RequestSelectionRectArray();
    void GetBufferPosFromDevicePos(const QPoint &APoint, TrecNbx4BufferPos &ABufferPos) const;
    // The symbol under the mouse, chosen from CurrBufferPos in the order of the edit mode.
    TrecNbx4SymbolBufferIndex CurrBufferPos_GetSymbol(TNbx4Symbol *&ASymbol) const;
    // The view moved by a world-size offset, then repainted.
    bool Operation_Pan(const TGPPointF &ALocationOffset);

    void Drag_MouseDown(const TrecNbx4SymbolBufferIndex &AIndex, const QPoint &APoint);
    void Drag_UpdateStatus(bool bDragging, Qt::KeyboardModifiers AShift);
    void Drag_MouseMove(const QPoint &APoint);
    TNbx4DragPosTypeForLineSymbol GetDragPosForLineSymbolWhenStart() const;
    void UpdateSymbolRectNow_ForResizingLineSymbol();
    // With a move along one axis only the larger component of the offset is kept.
    static QPoint Drag_GetNewDeltaWhenIsLimited(const QPoint &ADelta);
    // The drop: the drag's result goes to its command; False when nothing was applied.
    bool Drag_Apply(Qt::KeyboardModifiers AShift);
    bool Operation_Drag_MovingAttachmentsSymbol_Highlight(const TGPPointF &ANewOffsetCoef);
    bool Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(int32_t ANewBasicIndex, const TGPPointF &ANewOffsetCoef);
    // The drops whose edit computations have not landed yet answer False and change nothing.
    bool Operation_Drag_ResizingLineSymbol();
    bool Operation_Drag_MovingPageSymbol_Highlight(const TrecNbx4PagePos &NewPagePos);
    bool Operation_Drag_DuplicatingPageSymbol_Highlight(const TrecNbx4PagePos &NewPagePos);
    bool Operation_Drag_MovingLyric_Highlight(int32_t NewPos, Qt::KeyboardModifiers AShiftState);

    // The double-click table: what a double click asks for, chosen by the symbol's kind, the edit
    // mode and the modifiers, then run by DblClick_Execute (or handed to DblClickSeam when a test set it).
    enum TNbx4DblClickAction : uint8_t
    {
        dcaNone,
        dcaEditTitleBlock, // Index: the title item, -1 for the block as a whole
        dcaAttachBranch_StartWithinSymbolEdit,
        dcaAttachBranch_ToggleAutoAlign,
        dcaAttachBranch_CopyToInternalClipboard,
        dcaEditLyricVerse, // DoEditLyricVerse
        dcaLyric, // Operation_DblClick_Lyric
        dcaMoveLyrics, // bFlag: the whole verse (Shift)
        dcaReformatLyricsVerseFromPos,
        dcaMergeLyric,
        dcaAddLyricVerse, // a new verse from the note
        dcaNote,
        dcaText,
        dcaBarline,
        dcaMeter,
        dcaReturn,
        dcaAccompMarker,
        dcaArc,
        dcaFangZi,
        dcaArticulation,
        dcaAttachText,
        dcaAttachExtend,
        dcaAttachBranch,
        dcaAttachBrace,
        dcaAttachArc,
        dcaAttachFangZi,
        dcaAttachDynamic,
        dcaAttachOften,
        dcaMemo,
        dcaTitleBlockAsPageSymbol
    };
    struct TrecNbx4DblClickCommand
    {
        TNbx4DblClickAction Action = dcaNone;
        int32_t Index = -1; // basic, attach, page-symbol or title-item index as the action reads it
        bool bFlag = false;
        bool operator==(const TrecNbx4DblClickCommand &) const = default;
    };
    TrecNbx4DblClickCommand DblClick_Choose(Qt::KeyboardModifiers AShift) const;
    static TrecNbx4DblClickCommand DblClick_ChooseForLyric(
        int32_t ALyric, Qt::KeyboardModifiers AModifiers, bool bStandard);
    bool DblClick_Execute(const TrecNbx4DblClickCommand &ACommand);
    // Set by tests: receives the chosen command in place of DblClick_Execute.
    std::function<bool(const TrecNbx4DblClickCommand &)> DblClickSeam;
    // Set by tests: receives the device point where the page view's menu would open.
    std::function<void(const QPoint &)> ContextMenuSeam;
    // Opens the page view's menu of the mode at a device point (the menus come with the menu commands).
    void ScorePanel_PopupMenu(const QPoint &ADevicePos);
    bool Operation_DblClick_Note(int32_t ABasicIndex);
    bool Operation_DblClick_Text(int32_t ABasicIndex);
    bool Operation_DblClick_Barline(int32_t ABasicIndex);
    bool Operation_DblClick_Meter(int32_t ABasicIndex);
    bool Operation_DblClick_Return(int32_t ABasicIndex);
    bool Operation_DblClick_AccompMarker(int32_t ABasicIndex);
    bool Operation_DblClick_Arc(int32_t AAttachIndex);
    bool Operation_DblClick_FangZi(int32_t AAttachIndex);
    bool Operation_DblClick_Articulation(int32_t AAttachIndex);
    bool Operation_DblClick_Lyric(int32_t AAttachIndex);
    bool Operation_DblClick_AttachText(int32_t AAttachIndex);
    bool Operation_DblClick_AttachExtend(int32_t AAttachIndex);
    bool Operation_DblClick_AttachBranch(int32_t AAttachIndex);
    bool Operation_DblClick_AttachBrace(int32_t AAttachIndex);
    bool Operation_DblClick_AttachArc(int32_t AAttachIndex);
    bool Operation_DblClick_AttachFangZi(int32_t AAttachIndex);
    bool Operation_DblClick_AttachDynamic(int32_t AAttachIndex);
    bool Operation_DblClick_AttachOften(int32_t AAttachIndex);
    bool Operation_DblClick_Memo(int32_t APageSymbolIndex);
    bool Operation_DblClick_TitleBlockAsPageSymbol(int32_t APageSymbolIndex);
    bool DoEditLyricVerse(int32_t ALyric);

    TrecNbx4BufferPos CurrBufferPos;
    bool bMouseLeftButtonDown = false;
    bool bMouseRightButtonDown = false;
    bool bMouseRightBufferIsDragging = false;
    QPoint LastMousePosWhenMouseRightButtonPressed;
    TrecNbx4DragInfo DragInfo;

    // ---- Notes by their dialog and transposition (Nbx4.Form.Main.EditNote.cpp) ----
    // The note dialog on "1", then the note added at the caret.
    bool Operation_InsertNote_WithDialog();
    // The note's score text: setAdd at the caret (standard mode); setChange of the double-clicked
    // note (standard mode) or of the highlighted one (extend mode); setRemove gives False.
    bool Operation_EditSymbol_Note(
        TNbx4SymbolEditType AEditType, int32_t ANoteForDblClick, const QString &NewValue_ABCText, bool bOnlyCalc);
    // The highlighted note's whole text in the note dialog, then changed.
    bool EditHighlight_Note();
    // The selected notes or the caret's note by semitones or scale degrees (standard mode); the
    // selection stays and the caret's symbol sounds.
    bool Operation_Transpose_CaretOrSelection_WithoutDialog(int32_t AOffset, bool bSemitone);
    // ---- Standard texts by their dialog (Nbx4.Form.Main.EditSymbol.Text.cpp) ----
    // setAdd at the caret in any mode; setChange of the double-clicked text (standard mode) or of
    // the highlighted text (extend mode); setRemove of the symbol at the caret (standard mode):
    // backwards when the caret's symbol is a text, else forwards. Selection and highlight stay
    // unless the computation gives new ones; the view scrolls to the caret.
    bool Operation_EditSymbol_Text(TNbx4SymbolEditType AEditType, int32_t ATextForDblClick, const QString &NewText_ABC,
        bool bOnlyCalc);
    // The dialog for a new text, shown where the text will stand on its line, then the addition.
    bool Operation_InsertText_WithDialog();
    // The standard text dialog's preview of the text of basic index AText where it stands: its x, the
    // line's symbols left of it and the line's first symbol.
    void FillEditTextPreview(int32_t AText, TrecNbx4FormInfo_EditText &AInfo) const;
    // ---- Deleting, selecting and the clipboards (Nbx4.Form.Main.Clipboard.cpp) ----
    // Delete in the other modes: the highlighted attachment or page symbol; in the layout mode only
    // the Return right (Delete) or left (Backspace) of the caret, any other with its message.
    bool Operation_Delete_ExtendMode();
    bool Operation_Delete_PageMode();
    bool Operation_Delete_LayoutMode(bool bForBackspace);
    // Joins the caret's line with the next (standard or layout mode).
    bool Operation_DeleteReturnOfCaretLine();
    // An empty line's indent removed; False until the paragraph-indent commands exist.
    bool Operation_RemoveParagraphIndentForEmptyLine();
    // Backspace: the indent above, else the standard mode's deletion.
    bool Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce();
    // The whole score but a final Return; any mode, no snapshot.
    bool Operation_SelectAll();
    // Ctrl+C, Ctrl+Insert, Ctrl+V, Shift+Insert, Ctrl+X and Shift+Delete of the standard mode.
    bool KeyDown_ClipboardKeys(int32_t AKey, uint8_t AShift);
    // The copy, cut and paste of the current mode; the layout mode has none.
    bool Operation_Clipboard_Copy();
    bool Operation_Clipboard_Cut();
    bool Operation_Clipboard_Paste();
    // A refusal shows its message. A copy takes no snapshot and is sent to the other instances.
    bool Operation_ClipBoard_StandardMode_Copy();
    bool Operation_ClipBoard_StandardMode_Cut();
    bool Operation_ClipBoard_StandardMode_Paste();
    // The highlighted attachment (extend mode) and page symbol (page mode); silent.
    bool Operation_ClipBoard_ExtendMode_Copy(bool bOnlyCalc);
    bool Operation_ClipBoard_ExtendMode_Cut(bool bOnlyCalc);
    bool Operation_ClipBoard_ExtendMode_Paste(bool bOnlyCalc);
    bool Operation_ClipBoard_PageMode_Copy(bool bOnlyCalc);
    bool Operation_ClipBoard_PageMode_Cut(bool bOnlyCalc);
    bool Operation_ClipBoard_PageMode_Paste(bool bOnlyCalc);
    // The attachments of the highlighted basic symbol (extend mode); the copy is sent to the others.
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy();
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut();
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste();
    // The highlighted temporary voice's melody into the notes clipboard; no snapshot.
    bool Operation_CopyAttachBranchToInternalClipboard_Highlight();
    // The caret's page, or the selected symbols with their attachments, as SVG and PNG on the system
    // clipboard.
    bool Operation_CopyCurrPageOrSelectionToWindowsClipboard();
    // Puts the record of a clipboard id (0 or 3 are sent) on the system clipboard for the other
    // running instances, with its plain text beside it.
    void Clipboard_CopyDataToExternalWindow(int32_t ClipboardID);
    // Reads another instance's record of that id into this one's; the document is not touched.
    bool MyCopyDataMsg(int32_t AClipboardID, const QByteArray &AStream);
    // Takes another instance's entry of the system clipboard, once: when the clipboard reports a
    // change, and before a paste. True when a record was replaced.
    bool Clipboard_TakeExternalData();
    uint64_t ClipboardInstance() const { return FClipboardInstance; }
    // ---- Lyrics and verses (Nbx4.Form.Main.Lyric.cpp) ----
    // F8: a new verse from the note after the caret (standard mode) or the highlighted note
    // (extend mode), after its hints; the verse dialog, then the verse.
    bool Operation_AddLyricVerse_CaretOrHighlight_WithDialog();
    bool Operation_AddLyricVerse(int32_t from, const QString &AInitLyric);
    bool Operation_EditLyricVerse(TNbx4SymbolEditType AEditType, int32_t ALyricVerseBufferIndex,
        const TrecNbx4LyricVerseInfo &NewValue, bool bOnlyCalc);
    // The double-clicked lyric (standard mode, ALyricForDblClick >= 0) or else the highlighted one.
    bool Operation_EditLyric(TNbx4SymbolEditType AEditType, int32_t ALyricForDblClick,
        const TrecNbx4SymbolPureLyricData &NewValue, bool bOnlyCalc);
    bool Operation_MergeAllLyricVerses();
    bool Operation_MergeLyric(int32_t ALyric);
    bool Operation_MergeLyric_Highlight();
    bool Operation_MoveLyrics(int32_t ALyricToMove, bool bToLeft);
    bool Operation_BreakHighlightLyricVerse(bool bOnlyCalc);
    bool Operation_ReformatLyricsVerseFromPos_StandardMode(int32_t ALyricFrom);
    bool Operation_ReformatLyricsVerseFromPos_Highlight();
    bool Operation_AdjustHighlightedLyricVerseVertLocation(float Delta_VertLocation, bool bOnlyCalc);
    bool Operation_Lyric_AddBiaoDian_Highlight(int32_t ABiaoDianType);
    // The singer-prefix menu of the highlighted lyric, made anew on every call and kept until the next.
    bool Operation_Lyric_AddPrefix_Highlight();
    QMenu *LyricPrefixMenu() const { return FLyricPrefixMenu; }
    // The verse dialog of the verse that holds the lyric; the single lyric dialog of the highlighted lyric.
    bool EditHighlight_Lyric();
    bool EditHighlight_LyricVerse();
    // What the page view's mouse input hands to the lyrics: a double click on a lyric with the
    // modifiers held (none: its verse dialog; Shift: its single lyric dialog, DblClickLyric_EditSyllable;
    // in the standard mode Alt, Shift+Alt: the lyrics from it one note right or left; Ctrl: placed again
    // from it; Ctrl+Shift: merged into the one before), and a lyric dragged onto the note ANewPos.
    bool DblClickLyric_Execute(int32_t ALyric, Qt::KeyboardModifiers AModifiers);
    bool DblClickLyric_EditSyllable(int32_t ALyric);
    bool DragLyric_MoveHighlightTo(int32_t ANewPos);
    // ---- Arcs, tuplets, rhythm patterns and voltas (Nbx4.Form.Main.Arc.cpp) ----
    // A slur from the caret's note (standard mode, nothing selected) or the highlighted note (extend
    // mode): added when no arc ends (starts) there, extended when one does, else nothing.
    bool Operation_AddOrExtendArc_From_Caret_Backward();
    bool Operation_AddOrExtendArc_From_Caret_Forward();
    bool Operation_AddOrExtendArc_From_Highlight_Backward();
    bool Operation_AddOrExtendArc_From_Highlight_Forward();
    // The arc keys: the forms above, a tuplet of the notes just typed, or an arc over the selection
    // toggled. Without a selection the caret form applies itself even with bOnlyCalc.
    bool Operation_AddOrRemoveArc_Backward(bool bWithTuplet, bool bOnlyCalc);
    bool Operation_AddOrRemoveArc_Forward(bool bWithTuplet, bool bOnlyCalc);
    bool Operation_AddOrRemoveTupletArc();
    // The tuplet dialog over the selection; an arc between the selection's ends is first offered
    // for removal.
    bool Operation_AddTupletArc_Selection_WithDialog();
    // The double-clicked arc (standard mode, AArcForDblClick >= 0) or else the highlighted one; a
    // refusal shows why.
    bool Operation_EditArc(
        TNbx4SymbolEditType AEditType, int32_t AArcForDblClick, const TrecNbx4ArcABCInfo &NewValue, bool bOnlyCalc);
    bool Operation_AdjustArcVertOffsetCoef_Highlight(float Delta);
    bool Operation_DeleteArc_All();
    bool Operation_DeleteArc_Caret();
    bool Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse();
    bool Operation_ToggleDVGroup_Caret();
    bool Operation_ToggleDVGroup_Selection();
    // The rhythm-pattern key: its popups when the option asks for them (they come with the popup
    // menus), else the toggle at the caret or over the selection; the typed-notes count is reset.
    bool Operation_ToggleDVGroup_CaretOrSelction();
    // The volta key: the volta over exactly the selected measures removed, or one added by dialog.
    bool Operation_AddOrRemoveFangZi(bool bOnlyCalc);
    bool Operation_AddFangZi_WithDialog(bool bOnlyCalc);
    // setAdd over the selection (standard mode); setChange or setRemove of the highlighted volta
    // (extend mode) or of the double-clicked one (standard mode).
    bool Operation_EditFangZi(
        TNbx4SymbolEditType AEditType, int32_t AFangZiForDblClick, const QString &NewText_ABC, bool bOnlyCalc);
    bool EditHighlight_Arc();
    bool EditHighlight_FangZi();
    // F4, ",", Shift+F4, Ctrl+Shift+F4, Shift+/, F6 and the rhythm-pattern key of the standard mode.
    bool KeyDown_ArcKeys(int32_t AKey, uint8_t AShift);
    // ---- Temporary voices (Nbx4.Form.Main.AttachBranch.cpp) ----
    // A new voice by its ABC code: the hint when bShowMessage, the voice dialog on the host of
    // GetAuditionBasicIndex, then the addition (the new voice highlighted in the extend mode).
    bool Operation_AddAttachBranch_Normal(bool bShowMessage);
    // The dispatch of the voice dialog's result: setAdd on the caret's symbol (standard mode) or the
    // highlighted one (extend mode); setChange and setRemove of the voice AAttachBranchForDblClick.
    // Standard or extend mode only; validating with bWithinSymbolEdit is refused.
    bool Operation_EditAttachBranch(TNbx4SymbolEditType AEditType, int32_t AAttachBranchForDblClick,
        const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc, bool bWithinSymbolEdit);
    // The voice dialog of a voice, then the dispatch with its result.
    bool EditAttachBranch_WithDialog(int32_t AAttachBranch);
    bool EditHighlight_AttachBranch();
    bool Operation_HideAndConvertToAttachBranch_Highlight();
    bool Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight();
    // Alt+F11: the selected melody as a new voice on its first note, after the hint.
    bool Operation_ConvertSelectionToAttachBranch();
    // Layout mode only.
    bool Operation_AlignBranch_Highlight(bool bOnlyCalc);
    // Ctrl+double click on a voice; Ctrl+Shift+double click.
    bool EditAttachBranch_ToggleAutoAlign(int32_t AAttachBranch);
    bool Operation_CopyAttachBranchToInternalClipboard(int32_t AAttachBranch);
    // ---- Note changes by key and dialog: transposition, respelling, graces and chords by the picker,
    // drum notes, hide levels, underlines and articulations (Nbx4.Form.Main.NoteChange.cpp) ----
    // The standard mode's note-change keys that the note-key table hands on (F2, F3, F7, Shift+F8,
    // Alt+0 .. Alt+4, Ctrl+H, Ctrl+Shift+H, Shift+Alt with , . / ; K L).
    bool KeyDown_NoteChangeKeys(int32_t AKey, uint8_t AShift);
    bool Operation_ChangeNote_SetAccidental_CaretOrSelection(TNbx4Accidental NewValue, bool bOnlyCalc);
    // The transpose dialog on the score's key, then the selection (or the whole score) by semitones.
    bool Operation_Transpose_Selection_WithDialog_Semitone();
    // The respelling dialog, then the selection's (or the whole score's) black keys respelled.
    bool Operation_RewriteAccidental_Selection_WithDialog();
    bool Operation_ChangeNote_ToggleUnderline_Caret(bool bOnlyCalc);
    bool Operation_SetUnderline_CaretOrSelection(int32_t ACount);
    bool Operation_SetUnderlineConnectType(TNbx4UnderlineConnectType NewValue, bool bOnlyCalc);
    bool Operation_SetUnderlineGroup_Selection_WithDialog();
    // A refusal says the caret must stand right of the note.
    bool Operation_ChangeNote_ToggleArticulation();
    bool Operation_AddOrRemoveArticulation(TNbx4Articulation NewValue, bool bOnlyCalc);
    bool Operation_ChangeNote_AddOrRemoveGracePitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental);
    bool Operation_ChangeNote_AddOrRemoveChordPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental);
    // The pitch picker on the caret's note (its message when the caret is not right of a note), then
    // the note's grace pitches, right grace or chord pitches set; Cancel changes nothing.
    bool Operation_SetPitchesOfLeftGrace_Caret_WithDialog();
    bool Operation_SetPitchesOfRightGrace_Caret_WithDialog();
    bool Operation_SetPitchesOfChord_Caret_WithDialog();
    bool Operation_ConvertSelectionToLeftGrace();
    bool Operation_ConvertSelectionToRightGrace();
    bool Operation_ConvertSelectionToChord();
    // The drum dialog on the notes from the caret (or the selection), then those notes drum notes.
    bool Operation_ChangeToToDrum_CaretOrSelection();
    // The glyph picker, then the highlighted note a drum note of that glyph.
    bool Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog();
    bool Operation_ToggleHideLevel_Highlight();
    bool Operation_ToggleHideLevel_Selection();
    bool Operation_ChangeHideLevel_Selection(TNbx4SymbolHideLevel AHideLevel);
    bool Operation_EditHideLevel_Selection_WithDialog();
    // The highlighted articulation's dialog, then its change or removal.
    bool EditHighlight_Articulation();
    // ---- Side panel, health report and ocarina tool (Nbx4.Form.Main.SidePanel.cpp) ----
    // The side panel beside the work area: a button row ("隐藏", the side button) over two
    // categories, the operating instructions and the health report, one open at a time.
    void SetupSidePanel();
    // The panel as the saved layout has it (when the layout is kept), else shown, at the left, with
    // the operating instructions open.
    void SidePanel_RestoreAtStartup();
    // The panel's state into the saved layout.
    void SidePanel_SaveState();
    bool Operation_ShowOperationPanel(bool bShow);
    // The panel to the right (bRight) or the left of the work area.
    bool Operation_SetSidePanelPos(bool bRight);
    void Panel_CategoryPanel_HealthCheckupExpand();
    void Panel_CategoryPanel_OperatingInstructionExpand();
    // "健康体检": the health category opened and its report refreshed.
    bool Operation_HealthCheckup();
    // Runs the full rules check again and refills the health report.
    void UpdateHealthCheckupWindow();
    QDockWidget *SidePanel() const { return FSidePanel; }
    bool SidePanelIsRight() const;
    bool HealthCheckupExpanded() const;
    TFormNbx4HealthCheckup *HealthCheckupForm() const { return FFormHealthCheckup; }
    // The ocarina tool window, made once with the window; shown or hidden from the view menu.
    void ShowTaoDiToolWindow(bool bShow);
    bool TaoDiToolWindowVisible() const;
    TNbx4FormTaoDiTool *TaoDiToolForm() const { return FFormTaoDiTool; }
    // ---- Bar numbers, long rests and measure marks (Nbx4.Form.Main.EditSymbol.BarNumber.cpp); the
    // highlighted barline, marker, meter and text by their dialogs (Nbx4.Form.Main.EditSymbol.Highlight.cpp) ----
    // A long rest over the selection (emptied at its caret) or the caret's measure (standard mode).
    bool Operation_AddLongRest_CaretOrSelection();
    // A bar number at the caret's measure, numbered on from an earlier one (with its message
    // when something is selected).
    bool Operation_AddBarNumber_Caret();
    // The bar-number dialog, then numbers on the lines the selection touches.
    bool Operation_AddBarNumber_Selection_WithDialog();
    // The dialog of marks across a measure, then the caret's measure made that mark.
    bool Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog();
    // The highlighted symbol's dialog on its current value, then the change (or the removal the
    // dialog turned it into); False for another kind, a refusal or Cancel.
    bool EditHighlight_Barline();
    bool EditHighlight_AccompMarker();
    bool EditHighlight_Meter();
    bool EditHighlight_Text();

    // ---- Paragraph markers and the layout commands (Nbx4.Form.Main.Layout.cpp) ----
    // setAdd at the caret (standard mode, nothing selected or highlighted); setChange of the
    // double-clicked Return or the caret paragraph's (standard), the highlighted one (extend), the
    // caret paragraph's (layout, nothing selected or highlighted); page mode and setRemove: False.
    bool Operation_EditSymbol_Return(
        TNbx4SymbolEditType AEditType, int32_t AReturnForDblClick, const TrecNbx4SymbolReturn &Value, bool bOnlyCalc);
    bool Operation_InsertReturn_WithDialog();
    // The dialog on the Return of the caret's paragraph (standard or layout mode), then changed.
    bool Operation_EditCurrParagraphAttribute(bool bOnlyCalc);
    bool EditHighlight_Return();
    bool Operation_LockAWCoef_Selected(bool bOnlyCalc);
    bool Operation_LockAWCoef_SelectedLines(bool bOnlyCalc);
    bool Operation_LockAWCoefToGrid_CaretLine(bool bOnlyCalc);
    bool Operation_LockAWCoefToGrid_SelectedLines(bool bOnlyCalc);
    bool Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(
        bool bKeepWidth, bool bBarlineMode, bool bDecrease, bool bOnlyCalc);
    bool Operation_AdjustAWCoefToGrid_Caret(bool bDecrease, bool bOnlyCalc);
    bool Operation_AdjustAWCoefToGrid_Caret_KeepWidth(bool bBarlineMode, bool bDecrease, bool bOnlyCalc);
    bool Operation_AdjustMeasureWidthToGrid_Caret(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_JustifyCaretLine_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_JustifyCaretLine_AdjustLastSymbol(bool bOnlyCalc);
    bool Operation_JustifyCaretLine_AdjustSelectedMeasures(bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_JustifySelectedLines_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_AdjustLineWidth_Delta_Caret(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_AdjustLineWidth_Delta_SelectedLines(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_AdjustMeasureWidth_Delta(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_ScatterBarlines_KeepWidth_SelectedLines();
    bool Operation_AdjustMeasureCount_MakeInto(bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_AdjustMeasureCount_MakeOut(bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(bool bNormalMode);
    bool Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(bool bNormalMode);
    bool Operation_MakeIntoPagraphToSingleLine_SelectedLines();
    bool Operation_AlignLines(bool bUseNewMethod, bool bOnlyCalc);
    bool Operation_SetParagraphJustifyHorz_All(bool NewValue, bool bClearSelection, bool bAddUndoItem);
    bool Operation_ToggleParagraphJustifyHorz_All(bool bOnlyCalc);
    bool Operation_ChangeParagraphJustifyHorz_All(bool NewValue, bool bOnlyCalc);
    bool Operation_ChangeParagraphJustifyHorz_Selection(bool NewValue, bool bOnlyCalc);
    bool Operation_ToggleParagraphJustifyHorz_Caret(bool bOnlyCalc);
    bool Operation_RemoveParagraphIndent();
    // bModify: the indent dialog's value for the selected paragraphs instead of one grid step.
    bool Operation_AdjustParagraphIndent_Grid(bool bDecrease, bool bOnlyCalc, bool bModify);
    bool Operation_AdjustParagraphGap(bool bDecrease, bool bAutoAddOrRemoveReturn);
    bool Operation_AdjustRightDotSpacingCoef(
        TNbx4InlineChangeAction_AWCoef AAction, float NewValue, bool bKeepWidth, bool bOnlyCalc);
    bool Operation_AdjustRightlineSpacingCoef(TNbx4InlineChangeAction_AWCoef AAction, int32_t ARightlineIndex,
        float NewValue, bool bKeepWidth, bool bOnlyCalc);
    // The right-line tool button with the keyboard's modifiers now; the second form takes them.
    bool AdjustRightlineSpacingForToolBarButton(int32_t ARightlineIndex, bool bKeepWidth);
    bool AdjustRightlineSpacingForToolBarButton_Shift(
        int32_t ARightlineIndex, bool bKeepWidth, Qt::KeyboardModifiers AShiftState);
    // F10 (any mode), Alt+Enter, Alt+Left/Right and Shift+[ and ] of the standard mode.
    bool KeyDown_LayoutKeys_Common(int32_t AKey, uint8_t AShift);
    bool KeyDown_StandardMode_LayoutKeys(int32_t AKey, uint8_t AShift);
    // The line lock (行锁定, Alt+F8): checkable; the layout tool bar places it.
    QAction *tbtnModeLayout_Buttons2_KeepWidth = nullptr;
    void CreateActions_Layout();

    // ---- Text boxes and title blocks on pages, the title block and the document options
    // (Nbx4.Form.Main.PageSymbols.cpp; the options, fonts and paper Nbx4.Form.Main.DocOptions.cpp) ----
    // Page mode: the text-box dialog on a new box at the new-symbol place of the page shown, as wide
    // as the layout; OK adds it, highlighted.
    bool Operation_AddMemo_WithDialog();
    // The double-clicked text box (standard mode, AMemoForDblClick >= 0); else setAdd appends
    // NewValue and highlights it, setChange and setRemove work on the highlighted box.
    bool Operation_EditMemo(TNbx4SymbolEditType AEditType, int32_t AMemoForDblClick,
        const TrecNbx4SectionItem_Page &NewValue, bool bOnlyCalc);
    // The title-block editor on a new block at the left margin of the page shown (page mode) or the
    // caret's page; OK adds it (highlighted in the page mode only).
    bool Operation_AddTitleBlockAsPageSymbol();
    // AMoreItems adds to the edit (the font sizes the title block editor changed).
    bool Operation_EditTitleBlockAsPageSymbol(TNbx4SymbolEditType AEditType, int32_t ATitleBlockForDblClick,
        const TrecNbx4SectionItem_Page &NewValue, bool bOnlyCalc,
        const std::function<void(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &)> &AMoreItems = {});
    // The highlighted page symbol moved to the left margin (matNear), the middle of the paper
    // (matCenter) or against the right margin (matFar); its page and height stay.
    bool Operation_ChangePageSymbolHorzPos_Highlight(TNbx4TextAlignType AlignType);
    // The title-block editor on the score's title block (AInitItem: the item picked first, -1 none);
    // a title deleted in it leaves ".Title" alone on its line.
    bool Operation_EditTitleBlock(int32_t AInitItem);
    // The title block's first key (semitones from C) or initial tempo changed, one undo step.
    bool Operation_EditTitleBlock_ChangeKey(int32_t ANewInitKey);
    bool Operation_EditTitleBlock_ChangeTempo(float ANewInitTempo);
    // Each option dialog on the document's values; OK writes its option line(s).
    bool Operation_EditOptions_Accomp();
    bool Operation_EditOptions_DrumPitchChar();
    bool Operation_EditOptions_FitFactor();
    bool Operation_EditOptions_Lyric();
    bool Operation_EditOptions_SpecialMeter();
    bool Operation_EditOptions_Arc();
    bool Operation_EditOptions_Chord();
    bool Operation_EditOptions_HorzSpacing();
    bool Operation_EditOptions_VertSpacing();
    bool Operation_EditNoteFonts();
    // The text-font dialog (on tab AInitPageIndex); OK rewrites the .Fonts section. A usage whose
    // family is installed nowhere shows, and keeps, the font its line asks for.
    bool Operation_EditTextFonts(int32_t AInitPageIndex);
    // The page set-up on the document's paper; OK writes the paper line.
    bool Operation_SetupPaper();
    // The floating tool window's special-text buttons drawn again (nothing while it does not exist).
    void Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged();
    // ---- Attachments added, changed and removed (Nbx4.Form.Main.AttachCommands.cpp) ----
    // The kind's dialog on the caret's note (standard mode) or the highlighted basic symbol (extend
    // mode), then the addition; in the extend mode the new attachment is highlighted. A brace on a
    // barline starts at (-0.52, -2.16). The _Simple forms open the special-text code picker or the
    // glyph picker on a page instead.
    bool Operation_AddAttachArc_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachDynamic_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachFangZi_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachOften_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachText_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachExtend_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachBrace_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(int32_t InitPageIndex);
    bool Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(int32_t InitPageIndex);
    // Additions with default values: at the caret's note, the highlighted symbol (highlighted after
    // it) or over the selection (which stays); a half volta from the highlight or the selection
    // shows its hint.
    bool Operation_AddAttachArc_CaretOrHighlight(TNbx4LineSymbolContinueStyle AContinueStyle);
    bool Operation_AddAttachArc_Highlight(TNbx4LineSymbolContinueStyle AContinueStyle, bool bOnlyCalc);
    bool Operation_AddAttachArc_Selection(TNbx4LineSymbolContinueStyle ContinueStyle, bool bOnlyCalc);
    bool Operation_AddAttachArc_CaretOrSelection(TNbx4LineSymbolContinueStyle ContinueStyle);
    // The host is the barline (or line end) before the caret's symbol, after it for a right half.
    bool Operation_AddAttachFangZi_Caret(TNbx4LineSymbolContinueStyle AContinueStyle);
    bool Operation_AddAttachFangZi_Highlight(TNbx4AttachFangZiType AFangZiType, TNbx4LineSymbolContinueStyle AContinueStyle);
    bool Operation_AddAttachFangZi_Selection(
        TNbx4AttachFangZiType FangZiType, TNbx4LineSymbolContinueStyle ContinueStyle, bool bOnlyCalc);
    bool Operation_AddAttachFangZi_CaretOrSelection(TNbx4LineSymbolContinueStyle ContinueStyle);
    bool Operation_AddAttachDynamic_Highlight(bool bJianRuo, bool bOnlyCalc);
    bool Operation_AddAttachDynamic_Selection(bool bJianRuo, bool bOnlyCalc);
    bool Operation_AddAttachOften_Highlight(TNbx4AttachmentsGroupItemType_Often AType, bool bOnlyCalc);
    // A breath mark after the caret's symbol, or before the symbol right of the caret.
    bool Operation_AddAttachOften_HuanQi_Caret(bool bAddToCaretRight);
    bool Operation_AddAttachBrace_HuaKuoHao_Highlight(bool bDirectionIsLeft);
    bool Operation_AddVertWaveline_Highlight();
    bool Operation_AddHorzWaveline_Highlight();
    bool Operation_AddVertLine_Highlight();
    bool Operation_AddGuZhengSymbol_BanQianHua_Highlight();
    bool Operation_AddGuZhengSymbol_ZhengBanHua_Highlight();
    bool Operation_AddGuZhengSymbol_Highlight_WithDialog();
    // The general-line dialog over the selection or the caret's symbol (standard mode) or the
    // highlighted symbol (extend mode), all on one line.
    bool Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog();
    bool Operation_AddKeyChange_CaretOrHighlight_WithDialog();
    bool Operation_AddTempoChange_CaretOrHighlight_WithDialog();
    bool Operation_HideAndAddExtendSymbol_Highlight_WithDialog();
    // The palette's glyph and special-text character on the highlighted symbol (extend mode).
    bool Operation_AddExtendSymbol_Highlight(const TrecNbx4SectionItem_Attachments *APAttachExtendItem, bool bOnlyCalc);
    bool Operation_AddExternalSymbol_Highlight(TNbx4FontUsage FontUsage, char16_t Unicode);
    // The change or removal of a dialog's result: the double-clicked attachment in the standard mode
    // (index >= 0), else the highlighted one (Text: also setAdd on the highlight).
    bool Operation_EditAttachArc(TNbx4SymbolEditType AEditType, int32_t AAttachArcForDblClick,
        const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachDynamic(TNbx4SymbolEditType AEditType, int32_t AAttachDynamicForDblClick,
        const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachFangZi(TNbx4SymbolEditType AEditType, int32_t AAttachFangZiForDblClick,
        const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachOften(TNbx4SymbolEditType AEditType, int32_t AAttachOftenForDblClick,
        const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachExtend(TNbx4SymbolEditType AEditType, int32_t AAttachExtendForDblClick,
        const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachBrace(TNbx4SymbolEditType AEditType, int32_t AAttachBraceForDblClick,
        const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachText(TNbx4SymbolEditType AEditType, int32_t AAttachTextForDblClick,
        const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachDynamic_Highlight(
        TNbx4SymbolEditType AEditType, const TrecNbx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    // Enter on a highlighted attachment: its dialog on the item as stored, then the change or removal.
    bool EditHighlight_AttachArc();
    bool EditHighlight_AttachDynamic();
    bool EditHighlight_AttachFangZi();
    bool EditHighlight_AttachOften();
    bool EditHighlight_AttachText();
    bool EditHighlight_AttachExtend();
    bool EditHighlight_AttachBrace();
    // Alt+F4 .. Alt+F7, Shift+F6, Ctrl+T/W/F/D, Ctrl+Q, Ctrl+J, Ctrl+K, Ctrl+L and Shift+V of the standard mode.
    bool KeyDown_AttachKeys(int32_t AKey, uint8_t AShift);

    // ---- Keyboard steps, resizing and value steps on attachments (Nbx4.Form.Main.AttachSteps.cpp) ----
    // The highlighted attachment (or page symbol) of the kind moved, scaled, turned or lengthened by
    // one step; a refusal changes nothing.
    bool Operation_InlineEditAttachArc(TNbx4InlineChangeAction Action);
    bool Operation_InlineEditAttachDynamic(TNbx4InlineChangeAction Action);
    bool Operation_InlineEditAttachFangZi(TNbx4InlineChangeAction Action);
    bool Operation_InlineEditAttachOften(TNbx4InlineChangeAction Action);
    bool Operation_InlineEditAttachText(TNbx4InlineChangeAction Action);
    bool Operation_InlineEditAttachExtend(TNbx4InlineChangeAction Action);
    bool Operation_InlineEditAttachBrace(TNbx4InlineChangeAction Action);
    bool Operation_InlineEditAttachBranch(TNbx4InlineChangeAction Action);
    bool Operation_InlineEditPageSymbol(TNbx4InlineChangeAction Action);
    // Extend mode: a length action on the highlighted line-like attachment.
    bool Operation_ResizeLineSymbol_Highlight(TNbx4InlineChangeAction Action);
    // All attachments of the highlighted basic symbol moved by one spacing-grid step (bCoase) or a
    // fifth of it, or removed.
    bool Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(bool bVert, bool bDecrease, bool bCoase);
    bool Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight();
    bool Operation_EditAttachExtend_ChangeFirstChar(bool bPrevChar, bool bOnlyCalc);
    // Extend mode: the highlighted special text's number, chord marker, note or first character stepped.
    bool Operation_ChangeAttachText_BarNumber_Highlight(bool bDecrease);
    bool Operation_ChangeAttachText_ChordName_Highlight(bool bDecrease);
    bool Operation_ChangeAttachText_NormalText_ChangeFirstChar(bool bDecrease);
    bool Operation_ChangeAttachText_NoteWithCircle_Highlight(bool bDecrease);
    bool Operation_ChangeAttachText_PureNote_Highlight(bool bDecrease);
    bool Operation_ChangeAttachText_Chord_SingleNote_Highlight(bool bDecrease);
    bool Operation_SetAttachArcTuplet_Highlight(int32_t NewValue);
    // Signs too far from their symbol hung on the nearer neighbour; says how many when any.
    bool Operation_CheckAllAttachments_TooFar();
    // ---- Application options (Nbx4.Form.Main.AppOptions.cpp) ----
    // The options dialog on a tab (Alt+F12); on OK the file locations, page background, part names
    // and the score's colours follow the new options. Nothing in the document changes.
    bool Operation_EditApplicationOptions(int32_t AInitTabIndex);

    // ---- The start window (Nbx4.Form.Main.StartWork.cpp) ----
    // The start window on the recent files; its answer is carried out: a recent file or demonstration
    // piece opened, a new document, a new one from a template, the open dialog; 0 does nothing.
    void ShowStartWorkWindow();
    // At start-up: the start window when this is not the first run, nothing was loaded (no recovery,
    // no file on the command line) and the application options ask for it.
    void ShowStartWorkWindowIfNeeded(bool bNothingLoaded);

    // ---- Duration, rhythm-pattern and part-name popup menus; the statistics (Nbx4.Form.Main.PopupMenus.cpp) ----
    // The duration menu of the note at the start of the selection, or at the caret's edit position
    // (standard mode only); none for a rest or any other symbol. Each menu is rebuilt on every opening.
    void CreateMenuForSetDuration();
    void PopupMenuForSetDuration_FromScreenPos(const QPoint &AScreenPos);
    // Builds and shows the duration menu; the notes typed in a row count 0 afterwards.
    void CreateAndPopupMenuForSetDuration_FromScreenPos(const QPoint &AScreenPos);
    void CreateAndPopupMenuForSetDuration_FromCaretOrSelection();
    void CreateAndPopupMenuForSetDuration_FromButton(const QWidget *AButton);
    // The rhythm patterns that fit the notes at the caret or selection (standard mode only).
    void CreateMenuForSetDVGroup();
    // The pattern menu when there is one (True); else the automatic barline after one typed note,
    // and the notes typed in a row count 0.
    bool CreateAndPopupMenuForSetDVGroup(const QPoint &AScreenPos);
    bool CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection();
    bool CreateAndPopupMenuForSetDVGroup_FromButton(const QWidget *AButton);
    // The part names of the options as a plain menu.
    void CreateMenuForPartNameList();
    void CreateAndPopupMenuForPartNameList(const QPoint &AScreenPos);
    // Extend mode, a highlighted part name: the part-name menu at its bottom-right corner.
    bool PartNameList_CreateAndPopupMenu_Highlight();
    // The item handlers of the pattern and part-name menus, by the item's tag.
    void PopupMenuForDVGroupClick(int32_t ATag);
    void PopupmenuForDVGroupMeasureItem(int32_t ATag, int32_t &AWidth, int32_t &AHeight);
    void PopupmenuForDVGroupDrawItem(int32_t ATag, QImage &ACanvas, const QRect &ARect);
    void PopupMenuForPartNameClick(int32_t ATag);
    bool Operation_SetPartName_Highlight(const QString &NewPartName);
    // The document statistics of the score buffer in their window.
    bool Operation_ShowDocInfo();
    TNbxPopmenu_SetDuration *PopupMenuForSetDuration() const { return FPopupMenuForSetDuration; }
    TRkPopupGrid *PopupMenuForSetDVGroup() const { return FPopupMenuForSetDVGroup; }
    QMenu *PopupMenuForPartNameList() const { return FPopupMenuForPartNameList; }

    // ---- Lyric lock mode (Nbx4.Form.Main.LyricLock.cpp) ----
    // The lyric-lock dialog with the current mode; on OK the chosen mode is set and shown in the
    // status bar. True on OK.
    bool Operation_SelectLyricLockMode();
    // A double click anywhere on the status bar runs Operation_SelectLyricLockMode.
    void SetupStatusBarDblClick();

    // ---- Keys of the extend, page and layout modes (Nbx4.Form.Main.Keys.Modes.cpp) ----
    // The arrow tables an attachment's arrow keys are read from: the extend mode's for line-like
    // attachments (Ctrl lengthens) and for the others (Ctrl scales), and the layout mode's.
    enum TNbx4ArrowKeyTable : uint8_t
    {
        aktExtend_Line,
        aktExtend_Other,
        aktLayout
    };
    // The step an arrow key with its modifier set gives in the table; aticaNone for any other key or set.
    static TNbx4InlineChangeAction ArrowKeyToInlineChangeAction(TNbx4ArrowKeyTable ATable, int32_t AKey, uint8_t AShift);
    // The highlighted attachment stepped: a length action by Operation_ResizeLineSymbol_Highlight, any
    // other by the inline edit of the attachment's kind (handed to InlineChangeSeam when a test set it).
    bool InlineChange_Highlight(TNbx4InlineChangeAction AAction);
    std::function<bool(TNbx4InlineChangeAction)> InlineChangeSeam;
    // The extend mode: the keys of every highlight, those of a basic symbol (or none), those of the
    // highlighted attached symbol, stopping at the first handler that reports handled.
    bool KeyDown_ExtendMode(int32_t AKey, uint8_t AShift);
    bool KeyDown_ExtendMode_Basic(int32_t AKey, uint8_t AShift);
    bool KeyDown_ExtendMode_Highlight(int32_t AKey, uint8_t AShift);
    bool KeyDown_PageMode(int32_t AKey, uint8_t AShift);
    // The layout mode: with a highlight only its arrow steps; else the caret keys, then the layout table.
    bool KeyDown_LayoutMode(int32_t AKey, uint8_t AShift);
    bool KeyDown_LayoutMode_Highlight(int32_t AKey, uint8_t AShift);
    bool KeyDown_LayoutMode_Caret(int32_t AKey, uint8_t AShift);
    // The caret move a key gives (mdNone: none); the layout mode adds measure steps and takes the page
    // keys with any modifiers.
    static TNbx4MoveDirection CaretKeyDirection(int32_t AKey, uint8_t AShift, bool bLayoutMode);

    // ---- Whole-document commands and the dialogs of highlighted page symbols (Nbx4.Form.Main.Document.cpp) ----
    // The melody's text tidied (comments and blank lines out, one text line per score line, invalid
    // attachments dropped), each pass applied at once; then runs of blank lines removed. Needs the
    // compiled text view (else its message). Takes no undo snapshot.
    bool Operation_ReformatABCText(bool bOnlyCalc = false);
    // After the "警告" confirmation: every section but .Options and .Fonts cleared; the caret at the
    // document start.
    bool Operation_Cleanup_ForMakeTemplate();
    // Standard mode: the symbols lying wholly off their pages deleted, the count always reported.
    bool Operation_Cleanup_OutOfPage();
    // Standard mode: one section emptied, without asking.
    bool Operation_Cleanup_Section_Attachments();
    bool Operation_Cleanup_Section_Lyrics();
    bool Operation_Cleanup_Section_Page();
    // The side panel is shown with the operating instructions open.
    bool OperatingInstructionWindowVisible() const;
    // Enter on a highlighted text box or title block of the page mode: its dialog, then the change or removal.
    bool EditHighlight_Memo();
    bool EditHighlight_TitleBlockAsPageSymbol();

    // ---- Editing a temporary voice in place (Nbx4.Form.Main.WithinEdit.cpp) ----
    // On: the highlighted temporary voice is edited in place, its cursor at home (before its first
    // symbol); off: the editing ends (status reset, in-place flag and highlight cleared). Both repaint.
    void SetWithinSymbolEditEnabled(bool AValue);
    bool GetWithinSymbolEditEnabled() const;
    // The voice highlighted, its editing on and the pad opened under it (Shift+double click).
    bool StartWithinSymbolEdit_AttachBranch(int32_t AAttachBranch);
    // The pad under the voice edited in place, modal; the pad's messages edit the voice meanwhile.
    // Closed with OK, the editing ends.
    void OpenWithinSymbolEditPad();
    // Every key while a voice is edited in place (True then): its table, the letters in the fixed
    // three-octave layout. False when in-place editing is off.
    bool KeyDown_WithinSymbolEdit(int32_t AKey, uint8_t AShift);
    // Ctrl+Shift+F11 (standard or extend mode, not while editing in place): a new voice "(  )" on the
    // caret's or the highlighted symbol, then edited in place.
    bool Operation_AddAttachBranch_WithinSymbolEdit();
    // Extend mode, a highlighted voice not edited in place: its width changed by LengthDelta_mm.
    bool Operation_AdjustWidthOfAttachBranch_Highlight(float LengthDelta_mm);
    // The in-place edits at the voice's cursor, each one undo step; True when applied. Digits 1-7 are
    // notes, 0 a rest, any other a drum note.
    bool WithinEdit_InsertPureNote(int32_t ADigit, int32_t AOctave, int32_t AAccidental, TNbx4Duration ADuration);
    bool WithinEdit_InsertBarline();
    bool WithinEdit_InsertAccompMarker(bool bRight);
    bool WithinEdit_Delete(bool bForBackspace);
    bool WithinEdit_AddOrRemoveChordPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental);
    bool WithinEdit_AddOrRemoveGracePitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental);
    bool WithinEdit_ChangeOctave(bool bDecrease);
    bool WithinEdit_ToggleAccidental();
    // Also the callback of the in-place duration menu.
    bool WithinEdit_SetDuration(TNbx4Duration NewDuration);
    bool WithinEdit_ToggleDuration(bool bPrev, bool bDetail);
    bool WithinEdit_ToggleRightDot();
    bool WithinEdit_ToggleRightline();
    bool WithinEdit_ToggleUnderline();
    // Outside in-place editing, in extend mode on a highlighted voice: the whole voice.
    bool WithinEdit_Transpose(int32_t Offset, bool bSemitone, bool bEditPosIsRight);
    bool WithinEdit_AddArc();
    bool WithinEdit_ExtendArc();
    bool WithinEdit_AddOrExtendArc();
    // Refused with a message while the voice is aligned automatically.
    bool WithinEdit_AdjustSymbolSpacing(bool bDecrease, bool bFine);
    bool WithinEdit_AdjustLengthAndPos(float LengthDelta_mm, float PosDelta_mm);
    bool WithinEdit_ToggleAllBarlineHideLevel();
    bool WithinEdit_ToggleSubStyle();
    bool WithinEdit_UnlockAll();
    bool WithinEdit_ToggleAutoAlign();
    bool WithinEdit_MoveVoice(TNbx4InlineChangeAction AAction);
    // The cursor alone; a repaint when it could move.
    bool WithinEdit_MovePosHome();
    bool WithinEdit_MovePosEnd();
    bool WithinEdit_MovePosPrev();
    bool WithinEdit_MovePosNext();
    // The duration menu of the note at the cursor (none for another symbol), under the pad's
    // duration button (bFromButton) or at the cursor.
    bool WithinEdit_PopupDuration(bool bFromButton);
    void PopupMenuForSetDuration_FromButton_WithinAttachBranch();
    void PopupMenuForSetDuration_FromCaret_WithinAttachBranch();

    // ---- Edit modes, display switches, the view and the AW-adjust window (Nbx4.Form.Main.EditModes.cpp);
    // highlight stepping, underlines, spacing unlocks and size commands (Nbx4.Form.Main.HighlightSteps.cpp) ----
    // The mode and every part of the window in step with it: in-place editing ended, the mode's menu
    // item and tool button checked, its tool bars shown, the status panel; always True.
    bool Operation_SetEditMode(TNbx4EditMode AEditMode);
    // Standard, extend, page, layout, standard.
    bool Operation_ToggleEditMode();
    // Standard to extend; any other mode to standard.
    bool Operation_ToggleEditMode_StandardAndExtend();
    // The tool windows and their menu checks ("浮动工具窗口", "陶笛谱工具窗口").
    bool Operation_ShowFloatTool(bool bShow);
    bool Operation_ToggleFloatTool();
    bool Operation_ShowTaoDiTool(bool bShow);
    bool Operation_ToggleTaoDiTool();
    void ShowFloatToolWindow(bool bShow);
    bool FloatToolWindowVisible() const;
    // The AW-adjust window: wanted or not (layout mode only), shown at the caret or hidden.
    bool Operation_ToggleShowAdjustAWFloatWindow();
    bool Operation_SetAdjustAWFloatWindowVisible(bool bVisible);
    // The auxiliary-information menu checks from the run-time options, "浮动工具窗口" from the window.
    void SetMenuItemCheckedFromReferences();
    // One display flag flipped, its menu item checked as the flag, the pages repainted.
    bool Operation_ToggleAuxInfo(bool TrecNbx4AuxInfoOptions::*AFlag);
    bool Operation_ToggleAuxInfo_ShowBarNumber() { return Operation_ToggleAuxInfo(&TrecNbx4AuxInfoOptions::ShowBarNumber); }
    bool Operation_ToggleAuxInfo_ShowLineNumber() { return Operation_ToggleAuxInfo(&TrecNbx4AuxInfoOptions::ShowLineNumber); }
    bool Operation_ToggleAuxInfo_ShowPageNumber() { return Operation_ToggleAuxInfo(&TrecNbx4AuxInfoOptions::ShowPageNumber); }
    bool Operation_ToggleAuxInfo_ShowRulesCheckLyricMarker()
    {
        return Operation_ToggleAuxInfo(&TrecNbx4AuxInfoOptions::ShowRulesCheckLyricMarker);
    }
    bool Operation_ToggleAuxInfo_ShowGrid() { return Operation_ToggleAuxInfo(&TrecNbx4AuxInfoOptions::ShowGrid); }
    bool Operation_ToggleAuxInfo_ShowPageMarginMarker()
    {
        return Operation_ToggleAuxInfo(&TrecNbx4AuxInfoOptions::ShowPageMarginMarker);
    }
    bool Operation_ToggleAuxInfo_ShowHidedSymbol() { return Operation_ToggleAuxInfo(&TrecNbx4AuxInfoOptions::ShowHidedSymbol); }
    bool Operation_ToggleAuxInfo_ShowSymbolAttachIndicator()
    {
        return Operation_ToggleAuxInfo(&TrecNbx4AuxInfoOptions::ShowSymbolAttachIndicator);
    }
    bool Operation_ToggleAuxInfo_ShowAWCoefLockedMarker()
    {
        return Operation_ToggleAuxInfo(&TrecNbx4AuxInfoOptions::ShowAWCoefLockedMarker);
    }
    bool Operation_ToggleAuxInfo_ShowReturnSymbol() { return Operation_ToggleAuxInfo(&TrecNbx4AuxInfoOptions::ShowReturnSymbol); }
    bool Operation_ToggleAuxInfo_ShowLyricVerseStart()
    {
        return Operation_ToggleAuxInfo(&TrecNbx4AuxInfoOptions::ShowLyricVerseStart);
    }
    bool Operation_ToggleAuxInfo_ShowAttachmentsSymbol()
    {
        return Operation_ToggleAuxInfo(&TrecNbx4AuxInfoOptions::ShowAttachmentsSymbol);
    }
    bool Operation_ToggleAuxInfo_ShowPageSymbol() { return Operation_ToggleAuxInfo(&TrecNbx4AuxInfoOptions::ShowPageSymbol); }
    bool Operation_SetAuxInfoVisibleToAll();
    bool Operation_SetAuxInfoVisibleToDefault();
    bool Operation_SetAuxInfoVisibleToNone();
    // F9: none when the information counts as shown (the paragraph marks are), else the default set.
    bool Operation_ToggleAuxInfoVisible_NoneOrDefault();
    bool AuxInfoIsShowed() const;
    // The next scale level out or in.
    bool Operation_Zoom(bool bOut);
    // One wheel step (x or / 1.1) about the mouse pointer, or about a device point of the page view.
    void Operation_ZoomAtCenter(bool bOut);
    void Operation_ZoomAtCenter(bool bOut, const QPoint &ADevicePos);
    // The page view at a scale level with a page position in its middle.
    void Operation_Watch(const TrecNbx4PagePos &ACenterPt, TNbx4ViewScaleLevel ANewScaleLevel);
    // The work area's other tab became active: focus, redraw, and in the text tab the text of what
    // is chosen in the score selected.
    void PageControlWorkAreaChange();
    bool Operation_SetViewScaleLevel(TNbx4ViewScaleLevel ALevel);
    void UpdateViewScale_Menu();
    void UpdateStatusBar_ViewScale();
    void UpdateViewScaleInfo();
    void UpdateStatusBar_EditMode();
    // The mode tool bars of a mode shown and the others hidden, each bar the window has (by name).
    void ApplyEditModeToolBars(TNbx4EditMode AEditMode);
    // The window's state actions, the two status panels and the AW-adjust window; once, at creation.
    void CreateActions_EditModes();
    QString StatusBarText_EditMode() const;
    QString StatusBarText_ViewScale() const;
    // The checkable actions the menus and tool bars register (their object names are these names).
    QAction *mnuEditMode_Standard = nullptr, *mnuEditMode_Extend = nullptr, *mnuEditMode_Page = nullptr,
            *mnuEditMode_Layout = nullptr;
    QAction *tbtnModeStandard = nullptr, *tbtnModeExtend = nullptr, *tbtnModePage = nullptr, *tbtnModeLayout = nullptr;
    QAction *tbtnShowAuxInfo = nullptr; // "辅助信息", down at start
    QAction *mnuShowFloatToolWindow = nullptr;
    QAction *mnuShowTaoDiToolWindow = nullptr;
    // The thirteen auxiliary-information items, in the order of AuxInfoItems (EditModes.cpp).
    std::vector<QAction *> mnuAuxInfoItems;
    // "25%" ... "500%", by TNbx4ViewScaleLevel.
    std::vector<QAction *> mnuViewScaleItems;
    // The seven hidden spacing presets, Ctrl+Alt+1 ... Ctrl+Alt+7.
    std::vector<QAction *> mnuHorzSpacingFavorites;
    QAction *AuxInfoAction(bool TrecNbx4AuxInfoOptions::*AFlag) const;
    TNbx4FormAdjustAW *FormAdjustAW() const { return FFormAdjustAW; }
    TNbx4FormAdjustAW *FFormAdjustAW = nullptr; // a tool window of this window, made hidden
    QLabel *FStatusEditMode = nullptr; // panel 0
    QLabel *FStatusViewScale = nullptr; // panel 2

    bool Operation_ToggleUnderlineConnect_Caret();
    bool Operation_ToggleUnderline_Selection(bool bOnlyCalc);
    bool Operation_UnlockAWCoefAndRemoveIndent_SelectedLines();
    bool Operation_UnlockAWCoef_CaretLine(bool bOnlyCalc);
    bool Operation_UnlockAWCoef_Selection(bool bOnlyCalc);
    bool Operation_UnlockAWCoef_SelectedLines(bool bOnlyCalc);
    bool Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection();
    // A digit on a highlighted arc: its tuplet number, the arc stays highlighted.
    bool Operation_SetArcTuplet_Highlight(int32_t ATupletNumber);
    // The duration-zoom dialog, then the selected notes (all notes without a selection) doubled or
    // halved; refused whole, with its message, when a note has no such duration.
    bool Operation_ZoomDuration_Selection_WithDialog();
    // One step of 0.5 mm larger, or smaller with bNarrow (never below 0.1 mm): the note digits, the
    // lyric fonts, the seven title-block fonts.
    bool Operation_ZoomFontSize_Note(bool bNarrow);
    bool Operation_ZoomFontSize_Lyric(bool bNarrow);
    bool Operation_ZoomFontSize_TitleBlock(bool bNarrow);
    // The horizontal spacing of a preset written as the two spacing lines.
    bool Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(TNbx4HorzSpacingFavorites Favorite);

    // ---- Multi-part systems (Nbx4.Form.Main.System.cpp) ----
    // The items of the brace drop-down menu that act: the seven ways of making the selected lines a
    // system ("-->(&1)对齐节拍" … "-->(&7)缩进+连谱号+声部名称+对齐节拍") and "(&A)还原成单声部".
    enum TNbx4BraceMenuItem : uint8_t
    {
        bmiAlignLines,
        bmiBrace,
        bmiPartName,
        bmiIndentThenBrace,
        bmiIndentThenBraceAndPartName,
        bmiIndentThenBraceThenAlignLines,
        bmiIndentThenBraceAndPartNameThenAlignLines,
        bmiRestoreToSinglePart
    };
    // One item's command; with Shift alone held, "+连谱号" adds a hidden brace and removes nothing.
    bool DropdownMenu_BraceClick(TNbx4BraceMenuItem AItem, Qt::KeyboardModifiers AModifiers);
    bool DropdownMenu_BraceClick(TNbx4BraceMenuItem AItem);
    // The selected lines made a system (standard or layout mode). The pre-check shows its errors
    // before anything changes; the snapshot only with bAddUndoItem.
    bool Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(bool bProcessIndent,
        bool bProcessBrace, bool bProcessPartName, bool bProcessAlignLines, bool bShowMessageBeforeOperation,
        bool bShowMessageAfterOperation, bool bAddUndoItem, bool bNotRemove, bool bHide);
    // The same where beats are aligned: justified paragraphs are unjustified for the run, which
    // takes one snapshot.
    bool Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(bool bProcessIndent,
        bool bProcessBrace, bool bProcessPartName, bool bProcessAlignLines, bool bShowMessageBeforeOperation,
        bool bShowMessageAfterOperation);
    bool Operation_System_ConvertSelectionToTwoBranches();
    bool Operation_System_RestoreToSinglePart_SelectedLines(bool bShowMessage);
    // The restore over the whole document after a question; the selection stays as it was.
    bool Operation_PowerRestore();
    // The commands on a highlighted brace (extend mode) and on a highlighted part name.
    bool Operation_System_AddExtraLineToBrace_Highlight(int32_t PartCount_ForExtraLine);
    bool Operation_System_AddRepeatDotsToBrace_Highlight();
    bool Operation_System_RemoveSolidLinesAndRepeatDots_Highlight();
    bool Operaiton_AddSolidlineToBarline_FromBrace_Highlight();
    bool Operation_AddVertLineToBrace_Highlight();
    bool Operation_System_UpdateBrace_Highlight();
    // The next (previous with bDecrease) name of the part-name list, round the end.
    bool Operation_TogglePartName_Highlight(bool bDecrease);

    // ---- Ocarina fingering marks over the selection, standard mode (Nbx4.Form.Main.TaoDi.cpp) ----
    bool Operation_TaoDi_Add_FromSelection_Auto(TNbx4TaoDiStyle AStyle, TNbx4TaoDiFinger AFinger);
    bool Operation_TaoDi_Change_FromSelection(TNbx4InlineChangeAction AAction);
    bool Operation_TaoDi_Color_FromSelection(TGPColor NewColor);
    bool Operation_TaoDi_Delete_FromSelection();

    // ---- Context menus and the commands only menus and keys reach (Nbx4.Form.Main.ContextMenus.cpp) ----
    // The menus of the four edit modes ("PopupMenu_StandardMode" ... "PopupMenu_LayoutMode") and of the
    // text view ("PopupMenu_ABCText"), filled once with their named actions.
    void CreatePopupMenus();
    void CreatePopupMenu_ABCText();
    // The context menu of an edit mode (null before CreatePopupMenus).
    QMenu *ContextMenuOfEditMode(TNbx4EditMode AMode) const;
    // Set by tests: receives the command an edit-mode menu item would run, in place of running it.
    std::function<void(const QString &)> ContextMenuCommandSeam;
    // Standard or layout mode: the brace menu dropped down under the multi-part button (at the caret
    // while the button is not shown).
    bool PopupBraceMenuUnderMultiPartButton();
    // The keyboard focus to the page view while the score tab is the active one.
    void MySetFocus();
    // The main window activated and the keyboard given to its page view (after a tool window's button).
    void TakeFocusFromToolWindow();
    // The document's note spacing one step narrower or wider (bFine: a smaller step); the gap between
    // lines one step smaller or larger. One undo step each; False when refused.
    bool Operation_QuickAdjustHorzSpacing(bool bNarrow, bool bFine);
    bool Operation_QuickAdjustVertSpacing(bool bNarrow);
    // The notes clipboard as a new temporary voice on the caret's note (standard mode).
    bool Operation_PasteAsAttachBranch();
    // The page view's top-left corner at a view location, repainted without scrolling to the caret.
    bool Operation_SetViewLocation(const TGPPointF &NewLocation_LT);
    // An item of the singer-prefix menu, by its caption: "设置前缀..." opens the single lyric dialog,
    // "删除前缀" removes the highlighted lyric's prefix, any other caption becomes it.
    void PopMenu_LyricPrefixClick(const QString &ACaption);

    // ---- Menu keys, the views' context menus, the text and template menu items (Nbx4.Form.Main.Shortcuts.cpp,
    // Nbx4.Form.Main.Templates.cpp), the status bar, the colour-scheme menu and the hints (Nbx4.Form.Main.StatusBar.cpp) ----
    // The text drop-down, the template and tool items, the colour-scheme menu, the status panels, the hints.
    void CreateMenuCommandsAndStatusBar();
    // The key table: main-menu keys become real keys of every window of the program; the keys of the
    // drop-down and context menus become reminders written after a tab. Runs after every menu is made.
    void SetShortCut();
    static void SetReminderKey(QAction *AAction, const QKeySequence &AKey);
    // The reminder shown after the tab of an item's text (empty when none).
    static QString ReminderKey(const QAction *AAction);
    // The action sits in the main menu, on a bar or in the window, where its key is real.
    bool IsMainMenuAction(const QAction *AAction) const;
    // The item of the attached text-view menu, or of the main menu, that a key runs (null when none).
    QAction *ABCTextMenuActionForKey(const QKeySequence &AKey) const;
    QAction *MainMenuActionForKey(const QKeySequence &AKey) const;
    // The text tab: the text view carries its menu; the score tab: the page view carries the mode's menu.
    void UpdatePopMenu();
    // The page view carries no menu (a right-button pan); the next mouse press attaches it again.
    void ClearPopMenu();
    QMenu *PaintBoxPopupMenu() const { return FPaintBoxPopupMenu; }
    bool DropdownMenu_TextClick(QAction *AItem);
    bool mnuTemplate_NewFileClick();
    bool mnuTemplate_ApplyClick();
    bool mnuTemplate_SaveAsClick();
    // The template's settings, fonts and title line positions over the open document, one undo step;
    // a template that cannot be read changes nothing and says so.
    bool ApplyTemplate(const QString &AFileName);
    static QString ApplyTemplateText(const QString &ADocText, const QString &ATemplateText);
    // The text view's lines into a template file; a missing folder is made and nothing written.
    bool SaveAsTemplate(const QString &AFileName);
    void CreateStatusBarPanels();
    // Panel 0 ... 7 (null for another index).
    QLabel *StatusPanel(int32_t AIndex) const;
    void SetStatusPanelText(int32_t AIndex, const QString &AText);
    void UpdateStatusBar_CartePosInfo();
    void UpdateStatusBar_TotalInfo();
    void UpdateStatusBar_CursorInfo_SymbolInfo();
    void UpdateStatusBar_CursorInfo();
    void UpdateStatusBar_ABCInfo();
    void CreateHighlightedModeMenu();
    void UpdateHMI_HighlightedMode();
    void DropdonwMenu_HighlightedModeGroupClick(QAction *AItem);
    void SetupHints();
    static void OnMyShowHint();
    QMenu *FPaintBoxPopupMenu = nullptr;
    QMenu *FABCTextPopupMenu = nullptr;
    QObject *FABCTextKeyPrecedence = nullptr;
    QWidget *FStatusPanels = nullptr; // panels 3 to 7
    std::vector<QLabel *> FStatusPanelLabels;
signals:
    // One posted message; connected queued to WndProc, so messages are handled in the order posted.
    void MessagePosted(int AMsg, int AWParam, int ALParam);

protected:
    void showEvent(QShowEvent *AEvent) override;
    // A window manager frames the window only after it is shown: once the frame is known, a kept
    // size is fitted again with it (FitKeptSizeToScreen).
    void closeEvent(QCloseEvent *AEvent) override;
    void dragEnterEvent(QDragEnterEvent *AEvent) override;
    void dropEvent(QDropEvent *AEvent) override;

private:
    void OnScorePanelEvent_BeforeDraw();
    void OnScorePanelEvent_DrawForeGround();
    void UpdateTransformInfo();
    void ABCSynRichEditEventHandler(QObject *ASender, TrecNbx4ABCSynRichEditEventInfo *AInfo);
    void ScorePanelEventHandler(TRkScorePanel *ASender, TrecNbx4ScorePanelEventInfo *AInfo);
    // The main menu's document roads: the recent-files and demo-song submenus, the open-file
    // drop-down (holding AOpen and AFromClipboard), dropped files.
    void CreateMenus_DocumentFiles(QMenu *ARecentFiles, QMenu *ADemoSongs, QAction *AOpen, QAction *AFromClipboard);
    // The help menu's files: the tutorial submenu (the two video items, then the ten tutorials by their
    // tags), the introduction video and the change list.
    void CreateMenus_Help(QMenu *ATutorials);
    // Opens a file of the help folder with its associated program; "没有找到文件" when it is missing.
    bool OpenHelpFolderFile(const QString &AName);
    // The help menu's files: the tutorial submenu, the introduction video and the change list.
    // The save dialog of an export in the last folder AFolder: a name, or empty on Cancel; on OK
    // AFolder becomes the chosen file's folder.
    QString ShowExportSaveDialog(const QString &ATitle, const QString &AFilter, const QString &ADefaultSuffix,
        const QString &AFileName, QString &AFolder);
    // A failed export: the message naming the file and the reason.
    void ShowExportFailed(const QString &AFileName, const QString &AReason);
    // The hint after an export; on Yes the file's folder opens.
    void ShowExportDoneHint(TNbx4OperationHintType AHint, const QStringList &AFileNames);
    // Shows the save failure naming the file and the reason.
    void ShowSaveFailed(const QString &AFileName, const QString &AReason);
    void ShowDamagedOptionsFile(bool bRepaired, const QString &AReason, const QString &AKeptAs);
    // What the open document's file holds on disk as this window last read or wrote it, so that a
    // save can tell whether someone else (another instance) wrote the file meanwhile.
    void RememberFileOnDisk();
    bool FileChangedOnDisk() const;
    // Before Save writes over a file that changed on disk, or writes a recovered document over its
    // file: overwrite (True, go on), save as (the result in AResult) or cancel (False with AResult
    // False).
    bool AskBeforeOverwritingChangedFile(bool &AResult);
    QString StateFile(const char16_t *AName) const;
    // bRecovered: the slot's crashed auto-save is this run's document; its marker stays as it is.
    void TakeAutoSaveSlot(int32_t ASlot, std::unique_ptr<QLockFile> ALock, bool bRecovered, bool bFolderRefused);
    // The auto-save written and read back before it returns; False with the reason when it was not.
    bool AutoSaveNow(QString &AReason);
    void SetAsideFailedAutoSave(int32_t ASlot);
    void ShowRecoveryMessage();
    void ShowRecoveryFailed(const QString &AAutoSave, bool bSetAside, const QString &AReason = QString());
    void ShowRecoveryNotAutoSaved(const QString &AReason);
    // The result of a periodic auto-save, on the GUI thread: a failure is logged with its count and
    // said once, its end said once.
    void AutoSaveDone(bool bWritten, const QString &AReason);
    void DeleteOwnRunMarker();
    // Before a save of a text over the size the program reads: True when the user still saves.
    bool AskBeforeSavingOverSizeLimit();
    void CreateMelody();
    void FreeMelody();
    void SetupMessages();

    QStringList FArguments;
    QTabWidget *FPageControl = nullptr;
    TRkABCSynRichEdit *FABCSynRichEdit = nullptr; // owned by its tab
    TRkScorePanel *FScorePanel = nullptr; // owned by its tab
    QLabel *FStatusMessage = nullptr;
    // The lyric lock mode's panel: the current mode by name; a double click on it chooses the mode.
    QLabel *FStatusLyricLock = nullptr;
    TNbx4EditMode FEditMode = emStandard;
    // The paper size the page background picture was made for (0 until the first redraw).
    TGPSizeF FPaperSizeForPageBkGnd {0, 0};
    QStringList FPartNameStrings;
    // The catalogue index of the rhythm pattern behind each item of the pattern menu.
    std::vector<int32_t> FDVGroupItems;
    float FPartNameMaxWidth = 0;
    QTimer *FtmrGeneral = nullptr;
    // The text view's popup item "语法高亮": checked while the text is coloured (and read-only).
    QAction *FactSyntaxHighlight = nullptr;
    int32_t FTimerCount = 0;
    bool FbFirstRun = false;
    bool FbFirstActivationDone = false;
    bool FbOtherNBXRunningWhenFormActive = false;
    bool FbStartFileIsPracticePiece = false;
    bool FbStartFileNamed = false; // the start opened a score named on the command line
    int32_t FExceptionCount = 0;
    QString FFileNameOpened;
    // The hash of FFileNameOpened's bytes when this window last read or wrote them; empty when there
    // is nothing to compare with.
    QByteArray FFileOnDiskHash;
    // The run marker of this instance's slot was made by it.
    bool FbCreatedRunMarker = false;
    // The slot this instance auto-saves into (0: none).
    int32_t FAutoSaveSlot = 0;
    // Periodic auto-saves failed in a row, and whether the user was told.
    int32_t FAutoSaveFailures = 0;
    bool FbAutoSaveFailureShown = false;
    // How many crashed slots the start left for the menu command.
    int32_t FOtherCrashedSlotCount = 0;
    // Why the last LoadAutoSaveFileForOpen could not write its copy (empty when it could).
    QString FRecoveryCopyError;
    // Why the start's recovered text could not be auto-saved at once (empty when it was).
    QString FRecoveryNotAutoSavedReason;
    // The modification time of the auto-save that the last recovery opened.
    QDateTime FAutoSaveTime;
    // True while LoadAutoSaveFileForOpen loads the recovery copy; the document it names.
    bool FbLoadingRecoveryCopy = false;
    // The last LoadFile opened nothing because the user cancelled the question of its file.
    bool FbLoadCancelled = false;
    QString FRecoveredDocumentName;
    bool FbRecoveredSourceKnown = false;
    // The document is a recovered auto-save not saved since: Save asks before writing its file.
    bool FbRecoveredDocument = false;
    TNbx4RecentFilesMenu *FMenu_RecentFiles = nullptr;
    QMenu *FmnuRecentFiles = nullptr; // "最近打开的文件" of the file menu
    QMenu *FMenu_OpenFile = nullptr; // the Open button's dropdown
    QMenu *FMenu_DemoSongs = nullptr;
    QAction *FactOpenFile = nullptr;
    QAction *FactOpenFileFromClipboard = nullptr;
    std::unique_ptr<QLockFile> FInstanceLock;
    std::unique_ptr<TNbx4UndoRedoBuffer> FUndoRedoBuffer;
    std::unique_ptr<TNbx4Melody> FMelody;
    // Stops whose earlier reports are still queued: those reports are dropped.
    int32_t FStopsBeforeQueuedReports = 0;
    // One serial queue for the background writes.
    QThreadPool FBackgroundQueue;

    // ---- Named actions, menus and tool bars (Nbx4.Form.Main.Actions.cpp) ----
    // Each is a child of the window whose object name is its name: the main menu, the tool bars, their drop-downs
    // and the context menus find one action per command by name, whoever creates it first. The tool bars are
    // placed once, in their rows, by CreateToolBars; others fill them by name.
public:
    QAction *NamedAction(const QString &AName);
    QMenu *NamedMenu(const QString &AName);
    QToolBar *NamedToolBar(const QString &AName);
    // The named action, menu or bar if it exists (null otherwise), without creating it.
    QAction *FindAction(const QString &AName) const;
    QMenu *FindMenu(const QString &AName) const;
private:
    void CreateToolBars();

    // ---- The clipboards between instances (Nbx4.Form.Main.Clipboard.cpp) ----
    void SetupClipboard();
    uint64_t FClipboardInstance = 0; // this window among all running ones
    uint64_t FClipboardSerial = 0; // of this window's entries
    uint64_t FClipboardTakenInstance = 0; // the other window's entry taken last
    uint64_t FClipboardTakenSerial = 0;
    // ---- Lyrics and verses ----
    QMenu *FLyricPrefixMenu = nullptr; // the last singer-prefix menu, owned by the window
    // ---- Side panel, health report and ocarina tool ----
    void CreateTaoDiToolWindow();
    QDockWidget *FSidePanel = nullptr;
    QPushButton *FbtnSidePanelSide = nullptr; // "右侧" / "左侧"
    QWidget *FCategory_OperatingInstruction = nullptr; // the open part of each category
    QWidget *FCategory_HealthCheckup = nullptr;
    TFormNbx4HealthCheckup *FFormHealthCheckup = nullptr; // inside its category
    TNbx4FormTaoDiTool *FFormTaoDiTool = nullptr; // a tool window of this window
    // ---- Popup menus and the new-document dialog ----
    // The menus of the last opening (owned by the window; an old one is deleted once it has closed).
    TNbxPopmenu_SetDuration *FPopupMenuForSetDuration = nullptr;
    TRkPopupGrid *FPopupMenuForSetDVGroup = nullptr;
    QMenu *FPopupMenuForPartNameList = nullptr;
    // The pattern texts behind the items of the pattern menu, as it was built.
    QStringList FDVGroupTexts;
    // The dialog's record carried out, the save question already answered.
    bool NewFileFromInfo(const TrecNbx4FormInfo_NewFile &AInfo);

    // ---- Main menu and main tool bar (Nbx4.Form.Main.MainMenu.cpp) ----
public:
    // The five menus of the menu bar and the main tool bar with their drop-downs.
    void CreateMainMenu();
    // "字体大小": the target checked in its drop-down grows, or shrinks with Shift among AModifiers.
    bool ToolBarMain_AdjustFontSizeClick(Qt::KeyboardModifiers AModifiers);
    // "撤消": exactly Shift held redoes, anything else undoes.
    bool ToolBarMain_UndoClick(Qt::KeyboardModifiers AModifiers);
    // "窗口总在最前": the window stays above all others while bOnTop.
    void SetStayOnTop(bool bOnTop);
    // Runs the main-menu item whose key this is (True), as a key press would.
    bool MainMenu_ShortCut(int32_t AKey, uint8_t AShift);
private:
    QAction *MainMenuItem(
        QMenu *AMenu, const char *AName, const QString &ACaption, QKeyCombination AKey = QKeyCombination());
    QMenu *MainMenuSubmenu(QMenu *AParent, const char *AName, const QString &ATitle);
    void CreateToolBarMain();
    QAction *ToolBarMainButton(QAction *AAction, const char *AThemeIcon, const QString &AHint);
    QAction *ToolBarMainButton(const char *AName, const QString &ACaption, const char *AThemeIcon,
        const QString &AHint = {}, bool bCheckable = false);
    // The button of AAction opens AMenu: on a click, or (bSplit) on its arrow while the button runs the action.
    void ToolBarMainMenuButton(QAction *AAction, QMenu *AMenu, bool bSplit = false);
    QMenu *CreateDropdownMenu_AdjustFontSize();

    // ---- Page and layout tool bars, drop-down menus of the tool bars (Nbx4.Form.Main.PageLayoutBars.cpp,
    // Nbx4.Form.Main.DropdownMenus.cpp) ----
public:
    void CreateToolBars_PageAndLayout();
    // The articulation and repeat-mark buttons of the extend bar and the items of DropdownMenu_Articulations:
    // the mark that the button's hint or the item's caption names goes on the highlighted basic symbol.
    bool ToolBarModeExtend_ArticulationsClick(const QString &AHintOrCaption);
    // The same for the dynamics buttons of the extend bar and the items of DropdownMenu_Force.
    bool ToolBarModeExtend_ForceClick(const QString &AHintOrCaption);
    // The multi-part menu dropped down under the layout bar's multi-part button (F7 in the layout mode).
    bool PopupDropdownMenu_Brace();
    // The right-line interval the fourth increase-line button steps: the ticked item of its drop-down, 3 when none.
    int32_t AdjustRightlineSpacing4_Index() const;
    // Tests set a recorder here: each command a page or layout button would run is handed to it, written out
    // with its arguments, in place of running.
    static std::function<void(const QString &ACall)> &ToolButtonCommandRecorder();
private:
    void CreateDropdownMenus_ToolBars();

    // ---- The floating tool window (Nbx4.Form.Main.FloatTool.cpp) ----
public:
    TNbx4FormFloatTool *FloatToolForm() const { return FFormFloatTool; }
    // Shown or hidden as the options keep it, and put back at its place when that lies on the screen.
    void RestoreWindowPosAndSize_FloatToolForm();
    // What the tool window's first place is worked out against, all in screen coordinates.
    struct TrecFloatToolSurroundings
    {
        QRect Screen; // the screen's available area
        QRect Main; // the main window's frame
        QRect Pages; // the bounding box of the pages in view
        QRect Title; // the first page's title block, when in view
        QRect StatusBar;
        QRect Bars; // the main window's client from its top down to the tab bar: menu bar, tool bars, tabs
    };
    // Where the tool window first shows and how tall it is (its frame): always wholly on the screen,
    // below the bars and above the status bar; beside the main window when the screen has room, else
    // where it covers none of the pages, else where it leaves the first page's title block free and
    // covers the least of the pages, else inside the main window's right edge. At its natural size
    // ATool where that fits; else as tall as the free band there, down to AShortest's height (and
    // as wide as AShortest, its content scrolling), the place that needs the least shortening first.
    static QRect GetFloatToolFirstFrame(const TrecFloatToolSurroundings &AAround, const QSize &ATool, const QSize &AShortest);
    // The tool window placed by GetFloatToolFirstFrame again, unless it has moved since it was placed
    // so: once the start-up has given the main window and the pages their final size, and again
    // once the window manager has framed and placed the main window.
    void PlaceFloatToolWindowAgainIfNotMoved();
    void PlaceFloatToolWindowWhenFramed();

private:
    void CreateFloatToolWindow();
    void SaveWindowPosAndSize_FloatToolForm();
    void PlaceFloatToolWindow();
    TNbx4FormFloatTool *FFormFloatTool = nullptr; // a tool window of this window
    std::optional<QPoint> FFloatToolFirstPlace; // where PlaceFloatToolWindow put it

    // ---- The standard and extend mode tool bars and their drop-down menus (Nbx4.Form.Main.ModeBars.cpp) ----
public:
    // Fills the four bars of the standard and extend modes and the drop-down menus of their buttons; once, at
    // creation.
    void CreateToolBars_StandardAndExtend();
    // A note button of the standard bar pressed: Shift makes the pitch sharp; Ctrl adds or removes it as a grace
    // pitch, Alt as a chord pitch; else a quarter note is typed, or the selected notes take the pitch.
    // A press on a note button of the standard mode bar, with the modifiers held at the press.
    void ModeBar_NoteButtonMouseDown(int32_t ADigit, int32_t AOctave, Qt::KeyboardModifiers AShift);
    // Any note button released: the sound the entry started ends.
    void ModeBar_NoteButtonMouseUp();
    // The rest and X buttons: a quarter rest or drum note typed, or the selected notes changed to it.
    bool ModeBar_RestOrDrumButtonClick(bool bDrum);
    // The duration menu under the set-duration button when the caret or the selection's start is a note, else
    // its help message.
    bool ModeBar_SetDurationButtonClick();
    // The duration menu for one selected (or just typed) note, else the rhythm-pattern menu under the button,
    // else its help message.
    bool ModeBar_DVGroupButtonClick();
    // The drop-down menu of the tool button that shows the named action, dropped down under the button; False
    // when no visible button with a menu shows it.
    bool ShowToolButtonMenu(const QString &AActionName);
    // The tool button that shows the named action on one of the window's bars (null when none).
    QToolButton *ToolButtonOfAction(const QString &AActionName) const;
private:
    void CreateToolBar_StandardBasicSymbols();
    void CreateToolBar_StandardButtons();
    void CreateToolBar_ExtendBasicSymbols();
    void CreateToolBar_ExtendButtons();
    void CreateDropdownMenus_MetersAndBarlines();
    void CreateDropdownMenu_Notes();
    void CreateDropdownMenu_Lyric();
    void CreateDropdownMenu_AdjustRightlineSpacing();
    // The note menu of the extend bar: the items of the extend context menu's highlighted-note submenu.
    void RebuildNoteMenu();

    // ---- Note entry by playing, the key finder and the MIDI output check (Nbx4.Form.Main.PlayTools.cpp) ----
public:
    // Standard mode only (else a message and False): the notes played in the SpeedEntry window are put
    // in at the caret (nothing selected) as one edit; True when the window was shown.
    bool Operation_SpeedEntry();
    // The key finder with its defaults; it writes the key and the tempo into the title block itself.
    bool Operation_CalcKeyAndTempo();
    // The MIDI output check window.
    bool CheckMidiOutDevice();
    // Opens the demonstration MIDI file with the desktop's player; a message when it is missing.
    void TestMidiFile();
    // The path of that file in the data folder.
    QString TestMidiFileName() const;
private:
    void CreateActions_PlayTools();
    // Kept for the whole run, made on first use: the window's settings carry over.
    std::shared_ptr<TrecNbx4Info_SpeedEntryByPlay> FInfo_SpeedEntryByPlay;
    // ---- Manual, quick start, about and feedback windows, redraw report (Nbx4.Form.Main.Help.cpp) ----
public:
    // Connects "mnuQuickStart", "mnuOperatingInstruction", "mnuAbout", "mnuContactUs" and "mnuRedraw".
    void CreateHelpCommands();
    // "快速入门": the quick-start window, unless it shows already.
    bool Operation_QuickStart();
    // "操作指南": the side panel shown with the operating instructions open.
    bool Operation_ShowOperatingInstruction();
    // "Redraw": the redraw timed by fine timer 0; with exactly Shift the timing report, with exactly Ctrl
    // the cursor report.
    void mnuRedrawClick(Qt::KeyboardModifiers AShift);
    // The selection's ends and the highlight's indexes, two lines; empty without a score.
    QString GetCursorInfoText() const;
    void Test_ShowCursorInfo();
    TNbx4FormOperatingInstruction *OperatingInstructionForm() const { return FFormOperatingInstruction; }
private:
    // Called by SetupSidePanel: the viewer in the first category.
    void CreateOperatingInstructionWindow();
    TNbx4FormOperatingInstruction *FFormOperatingInstruction = nullptr;
};

// The running main window (null before it is created and after it is destroyed).
TFormNbx4Main *Nbx4MainForm();
