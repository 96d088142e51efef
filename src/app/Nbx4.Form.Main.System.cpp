// The multi-part system commands: selected lines made a system (indent, brace, part names, aligned
// beats) in the seven combinations of the brace menu, turned back into single parts (also over the
// whole document), a melody split into two temporary voices, the commands on a highlighted brace and
// the part-name step.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"

#include <QGuiApplication>

namespace {

// Where the part names and the brace go left of the lines: the brace stands 1.7 digit widths left
// of the line start; a name ends a millimetre left of the brace, the names' indent holds the widest.
void SystemIndentAndGap(bool bPartNames, float AMaxNameWidth, float &AIndent, float &AGap)
{
    const float DigitWidth = DocOptions_GetDigitSize().Width;
    // The gap is worked out whether or not names are wanted; the indent has two forms. With a
    // digit width of 2 and a widest name of 10, the gap is 2.5 * 2 + 1 = 6 and the indent is 6 +
    // 10 + 1 = 17; without names the indent is 2.5 * 2 = 5.
    AGap = 2.5f * DigitWidth + 1.0f;
    AIndent = bPartNames ? AGap + AMaxNameWidth + 1.0f : 2.5f * DigitWidth;
}

// The mode test of the commands that work on selected lines. emExtend, which the part-name step at
// the end requires, does not pass it.
bool InStandardOrLayout(TNbx4EditMode AMode)
{
    return AMode == emStandard || AMode == emLayout;
}

} // namespace

// ---- Selected lines made a system --------------------------------------------------------------------

bool TFormNbx4Main::Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(bool bProcessIndent,
    bool bProcessBrace, bool bProcessPartName, bool bProcessAlignLines, bool bShowMessageBeforeOperation,
    bool bShowMessageAfterOperation, bool bAddUndoItem, bool bNotRemove, bool bHide)
{
    // Comes before the buffer is fetched, so that the pointer and all checks below belong to the
    // state this call leaves behind. If it fails, the command ends without touching the text.
    if (!BuildTextTypedInViewOrSayWhyNot()) return false;
    TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!InStandardOrLayout(FEditMode) || !B || !B->IsEditable() || !FABCSynRichEdit) return false;
    // A refusal at this point costs nothing: no replacement has been worked out yet. Every kind of
    // error stops the command here, justification included, which is why the _2 variant switches
    // justification off before it calls this method.
    if (bShowMessageBeforeOperation) {
        const TNbx4AlignLinesError Errors = B->CheckBeforeAlignLines_Selection(bProcessAlignLines);
        if (!Errors.IsEmpty()) {
            TRkMyUtilsWindows::MyShowMessage(GetErrorsMessageFromErrors(Errors));
            return false;
        }
    }
    // Both values are passed on even when bProcessIndent or bProcessBrace is false; those flags
    // travel with them and pick the parts to be done.
    float Indent = 0.0f, Gap = 0.0f;
    SystemIndentAndGap(bProcessPartName, FPartNameMaxWidth, Indent, Gap);
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    TNbx4AlignLinesError Errors;
    // Works out the whole edit first: Items, NewSelection and Errors are filled here, while the
    // editor's text changes only in ReplaceText below. Errors can also hold entries when the call
    // succeeds, and the message at the end depends on that.
    if (!B->System_CanSetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(Indent, FPartNameStrings, Gap, Items,
            NewSelection, Errors, bProcessIndent, bProcessBrace, bProcessPartName, bProcessAlignLines, bNotRemove, bHide)) {
        // This message does not depend on bShowMessageBeforeOperation, so a caller that skipped
        // the first check still learns the reason. With no errors reported the refusal is silent.
        if (!Errors.IsEmpty()) TRkMyUtilsWindows::MyShowMessage(GetErrorsMessageFromErrors(Errors));
        return false;
    }
    // The selection, the redraw and the undo item follow only a successful replacement. If it
    // fails, the old selection stays and no undo item is added.
    if (!FABCSynRichEdit->ReplaceText(Items)) return false;
    SetSelection(NewSelection);
    Redraw(false);
    // The _2 variant passes false here when it has switched justification off, because its own
    // last step then records the undo item for the whole run.
    if (bAddUndoItem) UndoRedo_AddItem();
    // Afterwards only what the user must know: a line grew past the width and will wrap.
    if (bShowMessageAfterOperation && Errors.Contains(alrOverWidth))
        TRkMyUtilsWindows::MyShowMessage(GetErrorsMessageFromErrors(Errors));
    return true;
}

// The way in for the brace menu's items that align lines. It adds the handling of justified
// paragraphs around the plain command and leaves the edit itself to that command.
bool TFormNbx4Main::Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(bool bProcessIndent,
    bool bProcessBrace, bool bProcessPartName, bool bProcessAlignLines, bool bShowMessageBeforeOperation,
    bool bShowMessageAfterOperation)
{
    TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!InStandardOrLayout(FEditMode) || !B || !B->IsEditable()) return false;
    if (bShowMessageBeforeOperation) {
        TNbx4AlignLinesError Errors = B->CheckBeforeAlignLines_Selection(bProcessAlignLines);
        // Justification alone must not refuse the run here, since it is switched off further down;
        // without this line the case this method exists for would stop with a message. Other
        // errors still refuse before any paragraph is changed.
        Errors.Exclude(alrJustifyHorz);
        if (!Errors.IsEmpty()) {
            TRkMyUtilsWindows::MyShowMessage(GetErrorsMessageFromErrors(Errors));
            return false;
        }
    }
    // Unless all paragraphs are justified, the plain command runs directly and adds its own undo
    // item. Its check before the operation still counts alrJustifyHorz.
    if (!AllParagraphIsJustifyHorz())
        return Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(bProcessIndent,
            bProcessBrace, bProcessPartName, bProcessAlignLines, bShowMessageBeforeOperation,
            bShowMessageAfterOperation, true, false, false);
    // Justified lines cannot be aligned: justification is off for the run, and the snapshot of
    // switching it on again covers the whole run. A refusal puts it back without a snapshot.
    if (!Operation_SetParagraphJustifyHorz_All(false, false, false)) return false;
    // The first of the three closing false values is bAddUndoItem: an undo item added inside this
    // call would record the document with justification still off.
    const bool bDone = Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(bProcessIndent,
        bProcessBrace, bProcessPartName, bProcessAlignLines, bShowMessageBeforeOperation, bShowMessageAfterOperation,
        false, false, false);
    Operation_SetParagraphJustifyHorz_All(true, false, bDone);
    return bDone;
}

// Turns a menu item into the four process flags, in the order indent, brace, part name, align
// lines. Items with the last flag set must go through the _2 variant, which copes with justified
// paragraphs; the others call the plain command and add their undo item there. The result tells
// whether the command was carried out.
bool TFormNbx4Main::DropdownMenu_BraceClick(TNbx4BraceMenuItem AItem, Qt::KeyboardModifiers AModifiers)
{
    switch (AItem) {
    case bmiAlignLines:
        return Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(
            false, false, false, true, true, true);
    case bmiBrace: {
        // Compared for equality, so Shift together with Ctrl does not count. Shift alone sets both
        // bNotRemove and bHide; in the other menu items both stay false.
        const bool bShiftAlone = AModifiers == Qt::ShiftModifier;
        return Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
            false, true, false, false, true, true, true, bShiftAlone, bShiftAlone);
    }
    case bmiPartName:
        return Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
            false, false, true, false, true, true, true, false, false);
    case bmiIndentThenBrace:
        return Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
            true, true, false, false, true, true, true, false, false);
    case bmiIndentThenBraceAndPartName:
        return Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
            true, true, true, false, true, true, true, false, false);
    case bmiIndentThenBraceThenAlignLines:
        return Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(
            true, true, false, true, true, true);
    case bmiIndentThenBraceAndPartNameThenAlignLines:
        return Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(
            true, true, true, true, true, true);
    case bmiRestoreToSinglePart:
        return Operation_System_RestoreToSinglePart_SelectedLines(true);
    }
    // Reached only by a value that none of the cases names.
    return false;
}

// Takes the modifier keys as they are at the moment of the call; the overload above lets a caller
// state them instead.
bool TFormNbx4Main::DropdownMenu_BraceClick(TNbx4BraceMenuItem AItem)
{
    return DropdownMenu_BraceClick(AItem, QGuiApplication::keyboardModifiers());
}

// ---- Melody split, restore -------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_System_ConvertSelectionToTwoBranches()
{
    TrecNbx4Command C;
    C.Check = [this] { return InStandardOrLayout(FEditMode); };
    // Calc gets the buffer as const, so it only describes the edit: replacement items and the
    // selection to set. S is handed over on success alone, which leaves NewSelection untouched by
    // a refusal.
    C.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection S;
        if (!B.System_CanConvertSelectionToTwoBranches(AEdit.Items, S)) return false;
        AEdit.NewSelection = S;
        return true;
    };
    // The hint's answer is dropped, so it cannot call off the split. The restore command below
    // asks its hint first and stops on false.
    C.SideEffects = [] { ShowOperationHint(ofhtConvertSelectionToTwoBranches); };
    return ApplyCommand(C, false);
}

namespace {

// Shared by the restore of selected lines and by Operation_PowerRestore, which selects the whole
// score first. No Check is set, so a caller that depends on the edit mode has to test it before
// applying the command.
TrecNbx4Command RestoreCommand()
{
    TrecNbx4Command C;
    C.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection S;
        if (!B.System_CanRestoreToSinglePart_SelectedLines(AEdit.Items, S)) return false;
        AEdit.NewSelection = S;
        return true;
    };
    return C;
}

} // namespace

bool TFormNbx4Main::Operation_System_RestoreToSinglePart_SelectedLines(bool bShowMessage)
{
    // The mode is tested before the hint, so the user is not asked to confirm a command that would
    // then be refused. With bShowMessage false no hint appears.
    if (!InStandardOrLayout(FEditMode)) return false;
    if (bShowMessage && !ShowOperationHint(ofhtRestoreSystemToSinglePart)) return false;
    return ApplyCommand(RestoreCommand(), false);
}

// Restores the whole score by selecting all of it, running the command for selected lines and
// putting the selection back. False means only that the user declined; after a yes the result is
// true, even for an empty score or when the command finds nothing to do.
bool TFormNbx4Main::Operation_PowerRestore()
{
    const QStringList Lines = {QStringLiteral("此操作将会："), QStringLiteral("---------------------------------"),
        QStringLiteral("(1) 删除所有的(多声部用途)连谱号、声部名称、贯通小节线;"), QStringLiteral("(2) 取消所有段落的缩进;"),
        QStringLiteral("(3) 将所有音符、小节线等基本符号解锁(恢复自动排版);"), QStringLiteral("(4) 不会删除其他符号;"),
        QStringLiteral("(5) 注意：无论是否有选区，此操作都是针对整个文档操作的！"), QString(), QStringLiteral("是否继续？")};
    if (!TRkMyUtilsWindows::MyMultilineMessageBox_YesNo(QStringLiteral("询问"), Lines)) return false;
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    // Must come before the selection is built, because an empty score has no first or last symbol
    // to place the carets on.
    if (!B || B->Basic_GetCount() == 0) return true;
    // A copy, not a reference, so it keeps the user's selection while SetSelection(All) replaces
    // the current one.
    const TrecNbx4Selection Saved = B->Selection_Get();
    TrecNbx4Selection All;
    All.CaretPos_Start = TrecNbx4CaretPos_Index::Create(0, false);
    All.CaretPos_End = TrecNbx4CaretPos_Index::Create(B->Basic_GetLast(), false);
    SetSelection(All);
    // The result is not tested, so the saved selection comes back after a refusal too.
    ApplyCommand(RestoreCommand(), false);
    // The restore changes no basic symbol, so the saved selection still names the same symbols.
    SetSelection(Saved);
    Redraw_Fast(false);
    return true;
}

// ---- A highlighted brace and part name ----------------------------------------------------------------

namespace {

// Builds a command for edits that yield replacement items alone: ACalc writes straight into the
// edit's list, and no new selection or highlight is set. The command keeps its own copy of ACalc,
// so it may outlive the caller's lambda.
TrecNbx4Command ItemsCommand(std::function<bool()> ACheck,
    std::function<bool(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &)> ACalc)
{
    TrecNbx4Command C;
    C.Check = std::move(ACheck);
    C.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) { return ACalc(B, AEdit.Items); };
    return C;
}

} // namespace

bool TFormNbx4Main::Operation_System_AddExtraLineToBrace_Highlight(int32_t PartCount_ForExtraLine)
{
    return ApplyCommand(ItemsCommand([this] { return FEditMode == emExtend; },
                            [PartCount_ForExtraLine](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
                                // The buffer yields a single item here, while the command expects
                                // a list. It is added only on success, so a refusal leaves the
                                // list empty.
                                TrecNbx4ABCTextReplaceItem AItem;
                                if (!B.System_CanAddExtraLineToBrace_FromBrace_Highlight(PartCount_ForExtraLine, AItem))
                                    return false;
                                AItems.push_back(AItem);
                                return true;
                            }),
        false);
}

bool TFormNbx4Main::Operation_System_AddRepeatDotsToBrace_Highlight()
{
    return ApplyCommand(ItemsCommand([this] { return FEditMode == emExtend; },
                            [](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
                                return B.System_CanAddRepeatDotsToBrace_FromBrace_Highlight(AItems);
                            }),
        false);
}

bool TFormNbx4Main::Operation_System_RemoveSolidLinesAndRepeatDots_Highlight()
{
    return ApplyCommand(ItemsCommand([this] { return FEditMode == emExtend; },
                            [](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
                                return B.System_CanRemoveSolidLineAndRepeatDotsOfBrace_FromBrace_Highlight(AItems);
                            }),
        false);
}

// Built by hand instead of through ItemsCommand because it also has to hand over a new highlight.
bool TFormNbx4Main::Operaiton_AddSolidlineToBarline_FromBrace_Highlight()
{
    TrecNbx4Command C;
    C.Check = [this] { return FEditMode == emExtend; };
    C.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Highlight H;
        if (!B.System_CanAddSolidLineToBarline_FromBrace_Highlight(AEdit.Items, H)) return false;
        // Set only after the calculation succeeded, so a half-filled highlight never reaches the
        // edit.
        AEdit.NewHighlight = H;
        return true;
    };
    return ApplyCommand(C, false);
}

bool TFormNbx4Main::Operation_AddVertLineToBrace_Highlight()
{
    // The edit is one item plus the highlight to show afterwards, which is what this helper takes.
    // The check is left to CheckHighlightAttachments in place of a direct mode comparison.
    return ApplyCommand(Nbx4Command_ItemAndHighlight([this] { return CheckHighlightAttachments(true); },
                            [](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &H) {
                                return B.CanAddVertLineToBrace_Highlight(AItem, H);
                            }),
        false);
}

bool TFormNbx4Main::Operation_System_UpdateBrace_Highlight()
{
    return ApplyCommand(Nbx4Command_ItemAndHighlight([this] { return CheckHighlightAttachments(false); },
                            [](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &H) {
                                return B.System_CanUpdateBrace_Highlight(AItem, H);
                            }),
        false);
}

// Steps the highlighted part name to the next or previous entry of FPartNameStrings, wrapping
// round at both ends. It changes nothing unless the highlighted attachment is a part name; the
// replacement itself is left to Operation_SetPartName_Highlight.
bool TFormNbx4Main::Operation_TogglePartName_Highlight(bool bDecrease)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B || FEditMode != emExtend) return false;
    const int32_t AAttach = B->Highlight_GetAttachIndex();
    QString AName;
    // The index is tested first, so the buffer is not asked about a negative one. On success AName
    // receives the current name.
    if (AAttach < 0 || !B->Attach_IsAttachText_PartName(AAttach, AName)) return false;
    const int32_t N = int32_t(FPartNameStrings.size());
    // An empty list has to stop here, since the steps below divide by N.
    if (N == 0) return false;
    int32_t I = -1;
    for (int32_t K = 0; K < N && I < 0; ++K)
        if (FPartNameStrings[K].trimmed() == AName.trimmed()) I = K;
    // N is added before the step back to keep the remainder from going negative. With four names,
    // forward from 3 gives 4 % 4 = 0 and back from 0 gives (4 + 0 - 1) % 4 = 3. Forward from a
    // name not in the list gives 0, the first entry.
    const int32_t New = bDecrease ? (N + I - 1) % N : (I + 1) % N;
    return Operation_SetPartName_Highlight(FPartNameStrings[(New + N) % N].trimmed());
}
