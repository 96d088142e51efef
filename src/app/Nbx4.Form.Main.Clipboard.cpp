// Deleting in every edit mode, select all, and copy, cut and paste: the score's own clipboards
// (records of the editor state, which survive every rebuild), their way to the program's other
// running instances through the system clipboard, and the picture of a page or of the selection
// put there for other programs.
//
// Between instances: a copy of notes (id 0) or of one symbol's attachments (id 3) puts an entry of
// the private type on the system clipboard, with the sending window and a serial number, and plain
// text beside it. Every other window takes such an entry once, when the clipboard reports it or at
// the latest before its next paste, into its own record of that id. Cuts and the copies of ids 1
// and 2 stay in their window, so a later local cut wins over an entry taken before it.

#include "Nbx4.Form.Main.Commands.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Clipboard.Stream.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.Draw.h"
#include "Nbx4.SimpleBuffer.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSvgGenerator>

#include <cmath>

namespace {
constexpr uint8_t cNone = 0;
constexpr uint8_t cShift = kssShift;
constexpr uint8_t cCtrl = kssCtrl;

// The refusal hints for copy, cut and paste in the standard mode. They are shown only when
// ApplyCommand refuses in that mode; a call in another mode returns before it reaches them.
const char16_t MsgCopy[] = u"欲在标准模式下复制(拷贝)若干连续符号, 需要先选中这些符号.\r\n在标准模式下鼠标拖动可形成选区.";
const char16_t MsgCut[] = u"欲在标准模式下剪切若干连续符号, 需要先选中这些符号.\r\n在标准模式下鼠标拖动可形成选区.";
const char16_t MsgPaste[]
    = u"欲在标准模式下粘贴基本符号，必须首先在标准模式下进行过复制或者剪切操作，并且选区必须是空的.";
const char16_t MsgDeleteLayout[]
    = u"排版模式下能够删除的符号只有光标右侧的回车符(使用Delete键)或者光标左侧的回车符(Backspace键).";

// A command in one edit mode whose computation answers a highlight.
template <class TCalc>
TrecNbx4Command HighlightEditCommand(const std::function<bool()> &ACheck, bool bChangesDocument, TCalc ACalc)
{
    // ACalc receives the item list and the highlight but not the buffer. Callers reach the buffer
    // through the form's GetSimpleBuffer(), because copying and cutting write to its clipboard
    // records and Calc's own reference is const. An empty ACheck leaves the command without a mode
    // condition.
    TrecNbx4Command C;
    C.Check = ACheck;
    C.bChangesDocument = bChangesDocument;
    C.Calc = [ACalc](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        // Begins as the current highlight, so a calculation that does not touch it, such as a
        // plain copy, leaves the same symbol highlighted.
        TrecNbx4Highlight AHighlight = ABuffer.Highlight_Get();
        if (!ACalc(AEdit.Items, AHighlight)) return false;
        AEdit.NewHighlight = AHighlight;
        return true;
    };
    return C;
}

// A copy computes by filling a record; a validating call (bOnlyCalc) must leave the records as
// they were.
bool ApplyKeepingRecordsWhenOnlyCalc(TFormNbx4Main &AForm, const TrecNbx4Command &ACommand, bool bOnlyCalc)
{
    // Saves the records, lets the command compute, and puts the records back. A real call, or one
    // without a buffer, goes straight to ApplyCommand.
    TNbx4SimpleBuffer *ABuffer = AForm.GetSimpleBuffer();
    if (!bOnlyCalc || !ABuffer) return AForm.ApplyCommand(ACommand, bOnlyCalc);
    const TrecNbx4SimpleBufferInternalStatus Saved = ABuffer->InternalStatus;
    const bool bResult = AForm.ApplyCommand(ACommand, true);
    // Only the extend and page mode records are put back, since the copies and cuts of those two
    // modes are the ones that pass through here. A new command that fills another record and
    // accepts bOnlyCalc needs its record added here.
    ABuffer->InternalStatus.ClipBoardData_ExtendMode = Saved.ClipBoardData_ExtendMode;
    ABuffer->InternalStatus.ClipBoardData_PageMode = Saved.ClipBoardData_PageMode;
    return bResult;
}

// The page as printed, drawn with APainter at ADpi: no display aids and no highlight.
void DrawPageAsPrinted(TNbx4SimpleBuffer &ABuffer, QPainter &APainter, int32_t APageIndex, float ADpi)
{
    // A reference to the program-wide options, changed for the time of this drawing. Anything else
    // painted before the guard runs would lack its display aids too.
    TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    const TrecNbx4AuxInfoOptions SavedAux = Aux;
    const TrecNbx4Highlight SavedHighlight = ABuffer.Highlight_Get();
    Aux.SetVisibleToNone();
    ABuffer.Highlight_Clear();
    // The guard puts the options and the highlight back on every way out, an exception included.
    // It is declared before the graphics objects, so it is destroyed after them and the old state
    // returns only when drawing has ended.
    const auto Restore = qScopeGuard([&] {
        Aux = SavedAux;
        ABuffer.InternalStatus.Highlight = SavedHighlight;
        // The highlight is written directly into the status record, so the update has to follow
        // that assignment, not precede it.
        ABuffer.Highlight_Update();
    });
    // Borrows APainter, which the caller owns and must keep alive for the whole call. The same
    // ADpi serves both axes and has to match the resolution by which the caller sized its device.
    IGPGraphics G = std::make_shared<TGPGraphics>(&APainter, ADpi, ADpi);
    TNbx4CurrGraphicsGuard Current(G, true);
    TrecNbx4DrawOptions Options;
    ABuffer.Draw_AllSymbolsToPage_3(G.get(), APageIndex, Options);
}

// Millimetres to pixels at ADpi.
int32_t MMToPixels(float AMM, float ADpi)
{
    // An A4 width of 210 mm gives 793.7 and so 794 pixels at 96 dpi, or 1654 at 200 dpi. lround
    // also treats negative positions evenly: -1 mm at 200 dpi is -7.87 and becomes -8, where a
    // plain cast would give -7.
    return int32_t(std::lround(AMM / 25.4f * ADpi));
}
// The entry of a running window that the clipboard holds, if it holds one.
bool ClipboardPayload(TrecNbx4ClipboardPayload &APayload)
{
    // Answers False for an empty clipboard, for content of other programs that lacks the private
    // type, and for bytes that FromBytes does not accept. APayload is to be used only after True.
    const QClipboard *AClipboard = QGuiApplication::clipboard();
    const QMimeData *AData = AClipboard ? AClipboard->mimeData() : nullptr;
    const QString AType = QString::fromLatin1(Nbx4ClipboardMimeType);
    return AData && AData->hasFormat(AType) && APayload.FromBytes(AData->data(AType));
}
} // namespace

// ---- Setting up ----------------------------------------------------------------------------------------

void TFormNbx4Main::SetupClipboard()
{
    // Any non-zero number tells this window's entries from every other window's.
    do FClipboardInstance = QRandomGenerator::global()->generate64();
    while (FClipboardInstance == 0);
    // The number is drawn before the signal is connected below, because Clipboard_TakeExternalData
    // compares each entry with it to recognise this window's own.
    QClipboard *AClipboard = QGuiApplication::clipboard();
    if (!AClipboard) return;
    // Another window's entry that is on the clipboard already was sent before this window ran: it
    // counts as taken, so that a paste here never replaces this window's own record with it.
    TrecNbx4ClipboardPayload APayload;
    // Only the entry's identity is noted and its stream is left unread. Clipboard_TakeExternalData
    // later finds the same instance and serial and answers False.
    if (ClipboardPayload(APayload)) {
        FClipboardTakenInstance = APayload.Instance;
        FClipboardTakenSerial = APayload.Serial;
    }
    // The form is the context object, so Qt drops the connection when the form is destroyed. The
    // signal also comes for this window's own copies, which the instance test in
    // Clipboard_TakeExternalData turns away.
    connect(AClipboard, &QClipboard::dataChanged, this, [this] { Clipboard_TakeExternalData(); });
}

// ---- Keys ----------------------------------------------------------------------------------------------

bool TFormNbx4Main::KeyDown_ClipboardKeys(int32_t AKey, uint8_t AShift)
{
    // Modifiers are compared exactly, so Ctrl+Shift+C is not a copy. Outside the standard mode the
    // three commands return False without a hint, and the key counts as not handled; a refusal in
    // the standard mode returns False as well, but after its hint.
    if ((AKey == 'C' && AShift == cCtrl) || (AKey == Nbx4VK::Insert && AShift == cCtrl))
        return Operation_ClipBoard_StandardMode_Copy();
    if ((AKey == 'V' && AShift == cCtrl) || (AKey == Nbx4VK::Insert && AShift == cShift))
        return Operation_ClipBoard_StandardMode_Paste();
    if ((AKey == 'X' && AShift == cCtrl) || (AKey == Nbx4VK::Delete && AShift == cShift))
        return Operation_ClipBoard_StandardMode_Cut();
    return false;
}

// ---- Deleting ------------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_Delete_ExtendMode()
{
    // The calculation may add several replacements for one highlighted attachment and may also
    // choose the highlight that follows the deletion.
    return ApplyCommand(HighlightEditCommand([this] { return FEditMode == emExtend; }, true,
                            [this](TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &AHighlight) {
                                return GetSimpleBuffer()->CanDeleteAttachSymbol_Highlight(AItems, AHighlight);
                            }),
        false);
}

bool TFormNbx4Main::Operation_Delete_PageMode()
{
    return ApplyCommand(HighlightEditCommand([this] { return FEditMode == emPage; }, true,
                            [this](TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &AHighlight) {
                                // The buffer answers a single item for a page symbol. It enters
                                // the list only on success, so a refusal adds nothing.
                                TrecNbx4ABCTextReplaceItem AItem;
                                if (!GetSimpleBuffer()->CanDeletePageSymbol_Highlight(AItem, AHighlight)) return false;
                                AItems.push_back(AItem);
                                return true;
                            }),
        false);
}

bool TFormNbx4Main::Operation_Delete_LayoutMode(bool bForBackspace)
{
    // The mode is tested here and not in C.Check, because a False from ApplyCommand leads to the
    // hint at the end. As a Check, it would show the layout mode's hint in every other mode.
    if (FEditMode != emLayout) return false;
    TrecNbx4Command C;
    // The view stays where it is: a deletion never scrolls to the caret.
    C.bScrollToCaretVisible = false;
    C.Calc = [bForBackspace](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        // Only a Return may go: the one left of the caret (Backspace) or right of it (Delete).
        const int32_t AIndex = bForBackspace ? ABuffer.GetCaretLeftPos() : ABuffer.GetCaretRightPos();
        // With the caret just behind a return, Backspace finds it on the left; with the caret just
        // before one, Delete finds it on the right. A selection or a highlight refuses the
        // deletion, as does any other symbol at that place.
        if (!ABuffer.Selection_IsEmpty() || !ABuffer.Highlight_IsEmpty() || !ABuffer.Basic_IsReturn(AIndex)) return false;
        TrecNbx4Selection ASelection;
        // The general caret deletion, which the standard mode uses too. The test above is what
        // limits it to returns here.
        if (!ABuffer.CanDeleteBasicSymbol_Caret(bForBackspace, AEdit.Items, ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    if (ApplyCommand(C, false)) return true;
    ShowOperationFailedHint(QString::fromUtf16(MsgDeleteLayout));
    return false;
}

// Shared by the standard and the layout mode. In contrast to the deletions at the caret it scrolls
// the caret into view and answers no new selection of its own.
bool TFormNbx4Main::Operation_DeleteReturnOfCaretLine()
{
    TrecNbx4Command C;
    C.Check = [this] { return FEditMode == emStandard || FEditMode == emLayout; };
    C.bScrollToCaretVisible = true;
    C.Calc = [](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        return ABuffer.CanDeleteReturn_FromCaretLine(AEdit.Items);
    };
    return ApplyCommand(C, false);
}

bool TFormNbx4Main::Operation_RemoveParagraphIndentForEmptyLine()
{
    // Backspace on an empty line of an indented paragraph takes the indent away first, in the
    // standard and the layout mode alike.
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // The null test stands first, since the last condition asks the buffer. Afterwards the answer
    // is that of Operation_RemoveParagraphIndent, so False means that no indent was removed and
    // the caller may go on to delete.
    if (!B || (FEditMode != emStandard && FEditMode != emLayout) || !B->CaretIsEmptyLineAndWithIndent()) return false;
    return Operation_RemoveParagraphIndent();
}

bool TFormNbx4Main::Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce()
{
    // One key press does one thing: when the indent goes, the method returns and no symbol is
    // deleted. Only the next Backspace reaches the deletion.
    if (Operation_RemoveParagraphIndentForEmptyLine()) return true;
    // In the layout mode the backspace takes the return left of the caret, as that mode's refusal
    // message tells the user; the standard mode's delete does nothing there.
    if (FEditMode == emLayout) return Operation_Delete_LayoutMode(true);
    // Also reached from the extend and page modes, where Operation_Delete_StandardMode tests the
    // mode itself and returns False.
    return Operation_Delete_StandardMode(true);
}

// ---- Selecting -----------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_SelectAll()
{
    // There is no mode condition: any score with at least one basic symbol gets a selection, and
    // an empty one refuses. It changes only the editor state.
    TrecNbx4Command C;
    C.bChangesDocument = false;
    C.Calc = [](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        if (ABuffer.Basic_IsEmpty()) return false;
        AEdit.NewSelection = ABuffer.GetSelectionForAll();
        return true;
    };
    return ApplyCommand(C, false);
}

// ---- The clipboard commands by mode --------------------------------------------------------------------

bool TFormNbx4Main::Operation_Clipboard_Copy()
{
    // The layout mode has no clipboard commands of its own and falls to the default. The false
    // passed to the extend and page versions asks for the real copy, not a trial.
    switch (FEditMode) {
    case emStandard: return Operation_ClipBoard_StandardMode_Copy();
    case emExtend: return Operation_ClipBoard_ExtendMode_Copy(false);
    case emPage: return Operation_ClipBoard_PageMode_Copy(false);
    default: return false;
    }
}

bool TFormNbx4Main::Operation_Clipboard_Cut()
{
    switch (FEditMode) {
    case emStandard: return Operation_ClipBoard_StandardMode_Cut();
    case emExtend: return Operation_ClipBoard_ExtendMode_Cut(false);
    case emPage: return Operation_ClipBoard_PageMode_Cut(false);
    default: return false;
    }
}

bool TFormNbx4Main::Operation_Clipboard_Paste()
{
    // Only the standard version looks for another window's entry first. The extend and page
    // versions paste from this window's own records, since their ids are not sent between windows.
    switch (FEditMode) {
    case emStandard: return Operation_ClipBoard_StandardMode_Paste();
    case emExtend: return Operation_ClipBoard_ExtendMode_Paste(false);
    case emPage: return Operation_ClipBoard_PageMode_Paste(false);
    default: return false;
    }
}

// ---- The standard mode ---------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_ClipBoard_StandardMode_Copy()
{
    // Tested ahead of the command so that the hint about selecting symbols appears only in the
    // standard mode.
    if (FEditMode != emStandard) return false;
    TrecNbx4Command C;
    C.bChangesDocument = false;
    // The buffer passed in is const and stays unused. ClipBoard_StandardMode_CanCopy is called
    // through the form, because it fills the standard record besides answering the selection.
    C.Calc = [this](const TNbx4SimpleBuffer &, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (!GetSimpleBuffer()->ClipBoard_StandardMode_CanCopy(ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    // Sending belongs in SideEffects because it reads the record that the calculation has just
    // filled. Done earlier, it would send the previous copy.
    C.SideEffects = [this] { Clipboard_CopyDataToExternalWindow(cbidStandardMode); };
    if (ApplyCommand(C, false)) return true;
    ShowOperationFailedHint(QString::fromUtf16(MsgCopy));
    return false;
}

bool TFormNbx4Main::Operation_ClipBoard_StandardMode_Cut()
{
    if (FEditMode != emStandard) return false;
    TrecNbx4Command C;
    // The view stays where it is: a deletion never scrolls to the caret.
    C.bScrollToCaretVisible = false;
    // One calculation both fills the standard record and lists the replacements that take the
    // symbols out. No SideEffects are set, so the system clipboard keeps what it had.
    C.Calc = [this](const TNbx4SimpleBuffer &, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (!GetSimpleBuffer()->ClipBoard_StandardMode_CanCut(AEdit.Items, ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    if (ApplyCommand(C, false)) return true;
    ShowOperationFailedHint(QString::fromUtf16(MsgCut));
    return false;
}

bool TFormNbx4Main::Operation_ClipBoard_StandardMode_Paste()
{
    // Leaving first also means that a paste in the wrong mode does not take over another window's
    // entry.
    if (FEditMode != emStandard) return false;
    // Another instance's copy that this window has not seen yet.
    Clipboard_TakeExternalData();
    TrecNbx4Command C;
    C.bScrollToCaretVisible = true;
    // Pasting only reads the record, so the const buffer is enough. The record is the local one,
    // or the other window's if Clipboard_TakeExternalData has just replaced it; when that call
    // answers False, the local record is used unchanged.
    C.Calc = [](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (!ABuffer.ClipBoard_StandardMode_CanPaste(AEdit.Items, ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    if (ApplyCommand(C, false)) return true;
    ShowOperationFailedHint(QString::fromUtf16(MsgPaste));
    return false;
}

// ---- The extend and page modes -------------------------------------------------------------------------

bool TFormNbx4Main::Operation_ClipBoard_ExtendMode_Copy(bool bOnlyCalc)
{
    // A copy changes no score text, yet its calculation fills the extend mode's record, so a trial
    // call goes through the wrapper that puts the record back.
    return ApplyKeepingRecordsWhenOnlyCalc(*this, HighlightEditCommand([this] { return FEditMode == emExtend; }, false,
                            [this](TNbx4ABCTextReplaceItems &, TrecNbx4Highlight &AHighlight) {
                                return GetSimpleBuffer()->ClipBoard_ExtendMode_CanCopy(AHighlight);
                            }),
        bOnlyCalc);
}

// Cutting fills the same record as copying and so needs the same protection in a trial call,
// although it is a document change with items.
bool TFormNbx4Main::Operation_ClipBoard_ExtendMode_Cut(bool bOnlyCalc)
{
    return ApplyKeepingRecordsWhenOnlyCalc(*this, HighlightEditCommand([this] { return FEditMode == emExtend; }, true,
                            [this](TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &AHighlight) {
                                return GetSimpleBuffer()->ClipBoard_ExtendMode_CanCut(AItems, AHighlight);
                            }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_ClipBoard_ExtendMode_Paste(bool bOnlyCalc)
{
    // Goes to ApplyCommand directly: a paste reads the record without filling it, so a trial call
    // leaves nothing to put back.
    return ApplyCommand(HighlightEditCommand([this] { return FEditMode == emExtend; }, true,
                            [this](TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &AHighlight) {
                                TrecNbx4ABCTextReplaceItem AItem;
                                if (!GetSimpleBuffer()->ClipBoard_ExtendMode_CanPaste(AItem, AHighlight)) return false;
                                AItems.push_back(AItem);
                                return true;
                            }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_ClipBoard_PageMode_Copy(bool bOnlyCalc)
{
    return ApplyKeepingRecordsWhenOnlyCalc(*this, HighlightEditCommand([this] { return FEditMode == emPage; }, false,
                            [this](TNbx4ABCTextReplaceItems &, TrecNbx4Highlight &AHighlight) {
                                return GetSimpleBuffer()->ClipBoard_PageMode_CanCopy(AHighlight);
                            }),
        bOnlyCalc);
}

// The page mode's counterpart of the extend mode cut. The buffer answers one item instead of a
// list, which is added only when the cut is possible.
bool TFormNbx4Main::Operation_ClipBoard_PageMode_Cut(bool bOnlyCalc)
{
    return ApplyKeepingRecordsWhenOnlyCalc(*this, HighlightEditCommand([this] { return FEditMode == emPage; }, true,
                            [this](TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &AHighlight) {
                                TrecNbx4ABCTextReplaceItem AItem;
                                if (!GetSimpleBuffer()->ClipBoard_PageMode_CanCut(AItem, AHighlight)) return false;
                                AItems.push_back(AItem);
                                return true;
                            }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_ClipBoard_PageMode_Paste(bool bOnlyCalc)
{
    return ApplyCommand(HighlightEditCommand([this] { return FEditMode == emPage; }, true,
                            [this](TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &AHighlight) {
                                // One page symbol is pasted at a time, so there is one item, and
                                // AHighlight can come back as the highlight to set after the
                                // paste.
                                TrecNbx4ABCTextReplaceItem AItem;
                                if (!GetSimpleBuffer()->ClipBoard_PageMode_CanPaste(AItem, AHighlight)) return false;
                                AItems.push_back(AItem);
                                return true;
                            }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy()
{
    TrecNbx4Command C = HighlightEditCommand([this] { return FEditMode == emExtend; }, false,
        [this](TNbx4ABCTextReplaceItems &, TrecNbx4Highlight &AHighlight) {
            return GetSimpleBuffer()->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(AHighlight);
        });
    // Runs on the record that the calculation has filled, as in the standard mode copy, but sends
    // it under the id for one symbol's attachments. A receiving window thus keeps its standard
    // record.
    C.SideEffects = [this] { Clipboard_CopyDataToExternalWindow(cbidAttachmentsOfSingleBasicSymbol); };
    return ApplyCommand(C, false);
}

bool TFormNbx4Main::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut()
{
    // Has no SideEffects: the cut attachments can be pasted in this window only, and nothing is
    // put on the system clipboard.
    return ApplyCommand(HighlightEditCommand([this] { return FEditMode == emExtend; }, true,
                            [this](TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &AHighlight) {
                                return GetSimpleBuffer()->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(
                                    AItems, AHighlight);
                            }),
        false);
}

bool TFormNbx4Main::Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste()
{
    // The mode is tested before the clipboard is read, so a call in another mode takes nothing
    // over. This is also why the command below gets an empty check.
    if (FEditMode != emExtend) return false;
    Clipboard_TakeExternalData();
    return ApplyCommand(HighlightEditCommand({}, true,
                            [this](TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &AHighlight) {
                                return GetSimpleBuffer()->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(
                                    AItems, AHighlight);
                            }),
        false);
}

// Fills an internal record and leaves the score alone, hence no document change. The mode is not
// tested either; the buffer's method judges the highlight by itself.
bool TFormNbx4Main::Operation_CopyAttachBranchToInternalClipboard_Highlight()
{
    return ApplyCommand(HighlightEditCommand({}, false,
                            [this](TNbx4ABCTextReplaceItems &, TrecNbx4Highlight &AHighlight) {
                                return GetSimpleBuffer()->CopyAttachBranchToInternalClipboard_Highlight(AHighlight);
                            }),
        false);
}

// ---- Between instances ---------------------------------------------------------------------------------

void TFormNbx4Main::Clipboard_CopyDataToExternalWindow(int32_t ClipboardID)
{
    // Publishes a record that is already filled; the two copy commands call it from SideEffects
    // for that reason. Without a buffer or a clipboard it does nothing.
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    QClipboard *AClipboard = QGuiApplication::clipboard();
    if (!ABuffer || !AClipboard) return;
    // Refuses before the serial number is raised, so a call with an id that is not shared leaves
    // no trace.
    if (ClipboardID != cbidStandardMode && ClipboardID != cbidAttachmentsOfSingleBasicSymbol) return;
    TrecNbx4ClipboardPayload APayload;
    APayload.ClipboardID = ClipboardID;
    APayload.Instance = FClipboardInstance;
    // Raised for each entry sent, so copying the same notes twice gives, say, 4 and then 5, and
    // other windows take the second copy as new instead of skipping it.
    APayload.Serial = ++FClipboardSerial;
    APayload.Stream = Nbx4Clipboard_ToMemeoryStream(ABuffer->InternalStatus, ClipboardID);

    // Plain text for other programs: the notes' voice text, or the attachments' lines.
    QString AText;
    if (ClipboardID == cbidStandardMode)
        AText = ABuffer->InternalStatus.ClipBoardData_StandardMode.ABCText_VoiceSection;
    else {
        // One line for each attachment, joined by line breaks with none after the last. An empty
        // record gives an empty text.
        QStringList ALines;
        for (const auto &AItem : ABuffer->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Items)
            ALines << AItem.ToABCText();
        AText = ALines.join(QStringLiteral("\r\n"));
    }
    // The private entry and the text go into one object, since a second setMimeData would replace
    // the first. The clipboard takes ownership of it, so it must not be deleted here.
    auto *AData = new QMimeData;
    AData->setData(QString::fromLatin1(Nbx4ClipboardMimeType), APayload.ToBytes());
    AData->setText(AText);
    AClipboard->setMimeData(AData);
}

// Reads a received stream into this window's record of the given id. The range test admits all ids
// from cbidStandardMode to cbidAttachmentsOfSingleBasicSymbol, a wider set than is ever sent, and
// answers False before any record is touched.
bool TFormNbx4Main::MyCopyDataMsg(int32_t AClipboardID, const QByteArray &AStream)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || AClipboardID < cbidStandardMode || AClipboardID > cbidAttachmentsOfSingleBasicSymbol) return false;
    return Nbx4Clipboard_FromMemeoryStream(ABuffer->InternalStatus, AClipboardID, AStream.constData(), AStream.size());
}

// Called by the clipboard's signal and again before a paste, so it must be harmless to repeat.
// True means that a record was read in; False is the ordinary answer when nothing new is there.
bool TFormNbx4Main::Clipboard_TakeExternalData()
{
    TrecNbx4ClipboardPayload APayload;
    if (!ClipboardPayload(APayload)) return false;
    // Our own entries, and an entry taken before, change nothing.
    if (APayload.Instance == FClipboardInstance) return false;
    // Both numbers are needed, as each window counts by itself: serial 3 from one window is not
    // serial 3 from another. The test also protects a later local cut, because the paste that
    // follows finds the same pair and keeps the cut's record.
    if (APayload.Instance == FClipboardTakenInstance && APayload.Serial == FClipboardTakenSerial) return false;
    // Noted before the stream is read, so an entry that cannot be read is not tried again at every
    // paste.
    FClipboardTakenInstance = APayload.Instance;
    FClipboardTakenSerial = APayload.Serial;
    return MyCopyDataMsg(APayload.ClipboardID, APayload.Stream);
}

// ---- The picture for other programs --------------------------------------------------------------------

bool TFormNbx4Main::Operation_CopyCurrPageOrSelectionToWindowsClipboard()
{
    // Works out a page and a rectangle on it in millimetres, draws the whole page twice, as
    // vectors and as pixels, cuts each to that rectangle, and puts both on the clipboard in one
    // go.
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    QClipboard *AClipboard = QGuiApplication::clipboard();
    if (!ABuffer || !AClipboard || !ABuffer->IsEditable()) return false;
    // Both questions come before any drawing, and the second is asked only if the first was agreed
    // to. Either refusal leaves the clipboard as it was.
    if (!ShowOperationHint(ofhtExportToClipboard_Before) || !CheckJustifyHorzAllBeforeExport()) return false;

    // The caret's page whole, or the selected symbols with their attachments on the selection's first page.
    const TrecNbx4DocOptionsParam_Paper &Paper = Nbx4Globals().DocOptions.Param_Paper;
    // The whole sheet from its top left corner. It stays like this when nothing is selected, and a
    // selection replaces it below.
    TGPRectF ARect {0.0f, 0.0f, Paper.Width, Paper.Height};
    int32_t APage = 0;
    if (!ABuffer->Selection_IsEmpty()) {
        const TRkRange ARange = ABuffer->Selection_GetBasicRange();
        // A start symbol without a page would give a negative index; it is raised to 0 and then
        // has to pass the page test further down.
        APage = std::max(ABuffer->GetPageIndexFromBasicIndex(ARange.StartIndex), 0);
        bool bFirst = true;
        auto Add = [&](TNbx4Symbol *ASymbol, int32_t ABasicIndex) {
            // Symbols on later pages are left out: their bounds count from their own page, so
            // joining them would stretch the rectangle over unrelated parts of the first one.
            if (!ASymbol || ABuffer->GetPageIndexFromBasicIndex(ABasicIndex) != APage) return;
            const TGPRectF ABounds = ASymbol->BoundsWithPos();
            // The first symbol replaces the full-page rectangle instead of being joined to it; a
            // union with the whole sheet would remain the whole sheet. If no symbol qualifies, the
            // sheet stays the starting rectangle.
            if (bFirst)
                ARect = ABounds;
            else
                TGPRectF::Union(ARect, ARect, ABounds);
            bFirst = false;
        };
        for (int32_t i = ARange.StartIndex; i < ARange.StartIndex + ARange.Length; ++i) Add(ABuffer->Basic_GetSymbol(i), i);
        // Attachments have their own list and are matched by the symbol they belong to. One that
        // hangs on a selected symbol is included even if it reaches beyond the selected notes, and
        // its page is that of its symbol.
        for (int32_t i = 0; i < ABuffer->Attach_GetCount(); ++i) {
            const int32_t ABasic = ABuffer->Attach_GetBasicIndex(i);
            if (ARange.Include(ABasic)) Add(ABuffer->Attach_GetSymbol(i), ABasic);
        }
        // One millimetre of space on each side, so that strokes at the edge are not cut. This can
        // push the rectangle past the sheet, which the bitmap deals with below.
        ARect.Inflate(1.0f, 1.0f);
    } else if (ABuffer->Page_CheckIndex(ABuffer->GetPageIndexFromBasicIndex(ABuffer->GetCaretEditPos())))
        APage = ABuffer->GetPageIndexFromBasicIndex(ABuffer->GetCaretEditPos());
    // When the caret has no valid page either, APage is still 0, so a score with no pages at all
    // is refused here, as is a rectangle without area.
    if (!ABuffer->Page_CheckIndex(APage) || ARect.IsEmptyArea()) return false;

    // A vector picture, and a bitmap of it for programs that take no vectors.
    constexpr float SvgDpi = 96.0f;
    // The bitmap is finer than the 96 units per inch of the vector picture because pixels cannot
    // be scaled up cleanly. An A4 sheet becomes 1654 by 2339 pixels.
    constexpr float PngDpi = 200.0f;
    QByteArray ASvg;
    {
        // The block ends the painter, then the generator, then the device, in that order. ASvg is
        // read only afterwards, when the closing part of the picture has been written.
        QBuffer ADevice(&ASvg);
        QSvgGenerator AGenerator;
        AGenerator.setOutputDevice(&ADevice);
        AGenerator.setResolution(int(SvgDpi));
        AGenerator.setSize(QSize(MMToPixels(Paper.Width, SvgDpi), MMToPixels(Paper.Height, SvgDpi)));
        // The page is drawn in full at its usual place and the view box picks out the part to
        // show, in the same 96 dpi units: a rectangle starting at 25.4 mm starts at 96.
        AGenerator.setViewBox(QRectF(ARect.X / 25.4f * SvgDpi, ARect.Y / 25.4f * SvgDpi, ARect.Width / 25.4f * SvgDpi,
            ARect.Height / 25.4f * SvgDpi));
        AGenerator.setTitle(QStringLiteral("Numbrix"));
        QPainter APainter(&AGenerator);
        DrawPageAsPrinted(*ABuffer, APainter, APage, SvgDpi);
    }
    QImage APageImage(MMToPixels(Paper.Width, PngDpi), MMToPixels(Paper.Height, PngDpi), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the drawing does not cover the whole sheet, so the
    // paper is painted first.
    APageImage.fill(Qt::white);
    {
        // The painter must be finished before the image is copied from, hence the block of its
        // own.
        QPainter APainter(&APageImage);
        DrawPageAsPrinted(*ABuffer, APainter, APage, PngDpi);
    }
    // The clipping keeps the cut inside the sheet. With the added margin, a selection 0.5 mm from
    // the left edge starts at -0.5 mm, which is pixel -4; QImage::copy would fill such outside
    // pixels with transparency instead of paper.
    const QRect APixels = QRect(MMToPixels(ARect.X, PngDpi), MMToPixels(ARect.Y, PngDpi), MMToPixels(ARect.Width, PngDpi),
        MMToPixels(ARect.Height, PngDpi))
                              .intersected(APageImage.rect());
    const QImage AImage = APageImage.copy(APixels);
    QByteArray APng;
    {
        QBuffer ADevice(&APng);
        // Unlike the SVG generator, which opens its device itself, saving an image needs the
        // buffer opened for writing first.
        ADevice.open(QIODevice::WriteOnly);
        AImage.save(&ADevice, "PNG");
    }
    auto *AData = new QMimeData;
    AData->setData(QStringLiteral("image/svg+xml"), ASvg);
    AData->setData(QStringLiteral("image/png"), APng);
    // The plain image is for programs that ask for neither of the named types. All three forms
    // travel in one object, which the clipboard then owns.
    AData->setImageData(AImage);
    // Replaces any notes or attachments entry on the system clipboard. The score's own records are
    // untouched, so pasting inside this window still gives what was last copied or cut there.
    AClipboard->setMimeData(AData);
    // By now the picture is on the clipboard, so this hint only informs and its answer is not
    // used.
    ShowOperationHint(ofhtExportToClipboard_After);
    return true;
}
