// The paragraph marker commands and the commands of the layout mode: Returns added and changed with
// their dialog, advance widths locked and stepped on the grid, lines and measures made wider,
// narrower or filled, measures moved between lines, paragraph options (justification, indent, the
// gap after a line), the spacing of right dots and right lines, and the beat alignment of lines.
// Each goes the command road; the width commands explain a refusal, also when only validating.

#include "Nbx4.Form.Main.Commands.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.EditParagraphIndent.h"
#include "Nbx4.Form.EditReturn.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Note.h"
#include "Nbx4.Symbol.Return.h"
#include "Rk.ABCSynRichEdit.h"

#include <QAction>

namespace {

// Turns layout and paragraph requests into text replacements computed from the score buffer. An
// operation typically wraps one Can... computation of the buffer in a command, through
// ItemsCommand, SelectionCommand or ItemCommand, and hands it to ApplyCommand, where bOnlyCalc
// chooses between a trial and the real change. A computation that answers false is a refusal, and
// some operations then show one of the messages below. Operation_SetParagraphJustifyHorz_All
// carries out these steps itself instead. The edit mode gates many of the operations, and the
// checkable line lock action is state shared by the indent and right line commands. The key
// handlers at the end lead into the same operations.
constexpr char16_t MsgJustifyAll[] = u"两端对齐时，无法进行此操作.";
constexpr char16_t MsgLockSelected[] = u"欲锁定若干连续符号的符号间距(前进宽度), 必须首先有选区.";
constexpr char16_t MsgLockToGridCaretLine[]
    = u"欲锁定当前行的所有符号的符号间距(前进宽度)到格点，不能有选区和高亮，并且当前行(光标所在行)不能是空的.";
constexpr char16_t MsgLockToGridSelectedLines[] = u"欲锁定若干连续行的符号间距(前进宽度)到格点，必须首先有选区.";
constexpr char16_t MsgJustifyCaretLine[] = u"欲将当前行(即光标所在行)两端对齐，要求该行不能是空的，不能有选区，不能有高亮符号，"
                                           u"并且该行所在段落不能处在两端对齐状态！";
constexpr char16_t MsgLineWidth[]
    = u"欲调整光标所在行的总宽度，当前段落(光标所在段落)不能是两端对齐的, 并且不能有选区，也不能有高亮符号.";
constexpr char16_t MsgMeasureWidth[] = u"欲调整选区小节范围内的总宽度，选区必须在同一行内，并且选区所在段落不能是两端对齐的.\r\n"
                                       u"如果没有选区，调整的就是光标所在小节的宽度.";
constexpr char16_t MsgRightDot[] = u"两端对齐时，无法进行此操作.\r\n\r\n"
                                   u"如果想将附点居中，建议将两端对齐按钮松开，然后强制撑满本行(快捷键F4)，按下“行锁定”按钮(快捷键Alt+F8)，"
                                   u"最后再点击调整增时线间隔按钮若干次.";
constexpr char16_t MsgRightline[] = u"两端对齐时，无法进行此操作.\r\n\r\n如果一定要两端对齐时操作，必须按下“行锁定”按钮。";

// A command whose computation answers replacements only.
TrecNbx4Command ItemsCommand(std::function<bool(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &)> ACalc)
{
    TrecNbx4Command C;
    // ACalc is captured by value because the command outlives this function's parameter. It fills
    // AEdit.Items directly and leaves AEdit.NewSelection unset, so this form suits computations
    // that have no selection of their own to answer.
    C.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) { return ACalc(B, AEdit.Items); };
    return C;
}

// A command whose computation also answers the selection after it.
TrecNbx4Command SelectionCommand(
    std::function<bool(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &, TrecNbx4Selection &)> ACalc)
{
    TrecNbx4Command C;
    C.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        // S goes in as the current selection and comes out as the wanted one, so a computation
        // that does not touch it keeps the present selection. On a refusal AEdit.NewSelection
        // stays unset.
        TrecNbx4Selection S = B.Selection_Get();
        if (!ACalc(B, AEdit.Items, S)) return false;
        AEdit.NewSelection = S;
        return true;
    };
    return C;
}

// A command whose computation answers one replacement.
TrecNbx4Command ItemCommand(std::function<bool(const TNbx4SimpleBuffer &, TrecNbx4ABCTextReplaceItem &)> ACalc)
{
    TrecNbx4Command C;
    C.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        // The single replacement is collected in a local and joins the list only when the
        // computation succeeds, so a refusal adds no half-filled item.
        TrecNbx4ABCTextReplaceItem Item;
        if (!ACalc(B, Item)) return false;
        AEdit.Items.push_back(Item);
        return true;
    };
    return C;
}

// The signed advance width step of the document's grid: with a step of 4 it gives 4 for wider and
// -4 for narrower. The measure width command uses it unscaled, while the line width commands need
// the coefficient form below.
float GridStep(bool bDecrease)
{
    return bDecrease ? -DocOptions_GetAWGridStep() : DocOptions_GetAWGridStep();
}

// The grid step as a change of a line's coefficient sum (digit widths of the normal note style).
float GridStepCoef(bool bDecrease)
{
    // Dividing by the digit width turns a distance into digit widths: a step of 4 with digits 8
    // wide gives 0.5, or -0.5 when decreasing. The digit width must not be zero.
    return GridStep(bDecrease) / DocOptions_GetDigitSize().Width;
}

} // namespace

// ---- The line lock ------------------------------------------------------------------------------------

void TFormNbx4Main::CreateActions_Layout()
{
    tbtnModeLayout_Buttons2_KeepWidth = new QAction(QStringLiteral("行锁定"), this);
    tbtnModeLayout_Buttons2_KeepWidth->setObjectName(QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth"));
    // The checked state of this action is the line lock itself. No separate flag mirrors it, so
    // code that needs the mode asks IsKeepWidthMode.
    tbtnModeLayout_Buttons2_KeepWidth->setCheckable(true);
    tbtnModeLayout_Buttons2_KeepWidth->setToolTip(QStringLiteral("行锁定. 快捷键Alt+F8"));
    addAction(tbtnModeLayout_Buttons2_KeepWidth);
}

// Answers false as long as the action has not been created, so it can be asked before
// CreateActions_Layout has run.
bool TFormNbx4Main::IsKeepWidthMode() const
{
    return tbtnModeLayout_Buttons2_KeepWidth && tbtnModeLayout_Buttons2_KeepWidth->isChecked();
}

// ---- Paragraph markers --------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_EditSymbol_Return(
    TNbx4SymbolEditType AEditType, int32_t AReturnForDblClick, const TrecNbx4SymbolReturn &Value, bool bOnlyCalc)
{
    // Both branches capture Value by reference, and Value belongs to the caller. The command is
    // therefore good only for the ApplyCommand call made here and must not be kept for later.
    TrecNbx4Command C;
    if (AEditType == setAdd) {
        // At the caret; the caret moves onto the new Return, on its left side (bRight cleared on both
        // ends). The verses follow the insertion as they follow typed symbols.
        C.Check = [this] { return FEditMode == emStandard; };
        C.Calc = [&Value](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            // A Return is added at a bare caret only. With a selection or a highlight the
            // insertion is refused rather than replacing anything.
            if (!B.Selection_IsEmpty() || !B.Highlight_IsEmpty()) return false;
            const int32_t I = B.GetCaretRightPos();
            if (!B.CanEditSymbol_Return(setAdd, I, Value, AEdit.Items)) return false;
            // The lyric changes go into the same item list as the new Return, so the symbol and
            // the verses below it change in one edit. Applied separately, the verses could be left
            // aligned to the old symbol positions.
            B.Lyric_FollowSymbolInsert(I, 0, AEdit.Items);
            TrecNbx4Selection S = B.Selection_GetNewSelectionAfterInsertSymbol();
            S.CaretPos_Start.bRight = false;
            S.CaretPos_End.bRight = false;
            AEdit.NewSelection = S;
            return true;
        };
        C.bScrollToCaretVisible = true;
        return ApplyCommand(C, bOnlyCalc);
    }
    if (AEditType != setChange) return false;
    const TNbx4EditMode AMode = FEditMode;
    // Page mode has no way to name a target Return, so a change is refused before a command is
    // built.
    if (AMode == emPage) return false;
    C.Calc = [&Value, AMode, AReturnForDblClick](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        // -1 means that no target was found, and the final test turns it into a refusal. Each mode
        // has its own way of setting it, and the mode is captured by value so that the choice
        // rests on the mode at the time of the call.
        int32_t AIndex = -1;
        switch (AMode) {
        case emStandard:
            // A double-clicked Return wins even when there is a selection. If AReturnForDblClick
            // is 12 and symbol 12 is a Return, 12 is changed; if the index names no Return, the
            // Return ending the caret's paragraph is taken, but only without a selection.
            if (B.Basic_IsReturn(AReturnForDblClick))
                AIndex = AReturnForDblClick;
            else if (B.Selection_IsEmpty())
                AIndex = B.Paragraph_GetReturnBasicIndex(B.GetCaretEditPos());
            break;
        case emExtend:
            // In extend mode the caret plays no part: the target is the highlighted symbol, and it
            // must be a basic symbol and a Return.
            if (B.Highlight_IsBasic() && B.Highlight_IsReturn()) AIndex = B.Highlight_GetBasicIndex();
            break;
        case emLayout:
            if (B.Selection_IsEmpty() && B.Highlight_IsEmpty()) AIndex = B.Paragraph_GetReturnBasicIndex(B.GetCaretEditPos());
            break;
        default:
            break;
        }
        return AIndex >= 0 && B.CanEditSymbol_Return(setChange, AIndex, Value, AEdit.Items);
    };
    return ApplyCommand(C, bOnlyCalc);
}

bool TFormNbx4Main::Operation_InsertReturn_WithDialog()
{
    // The dialog starts from a default-constructed record. The edit type is fixed to setAdd in the
    // callback, so whatever type the record carries has no influence on an insertion.
    TrecNbx4FormInfo_EditReturn AInfo;
    return Nbx4Command_InsertWithDialog(
        AInfo, ExecuteEditReturn, [this](const TrecNbx4FormInfo_EditReturn &AValue, bool bOnlyCalc) {
            return Operation_EditSymbol_Return(setAdd, -1, AValue.Value, bOnlyCalc);
        });
}

// Edits the Return that ends the caret's paragraph, starting from its present values. The -1
// passed on names no double-clicked symbol, which makes Operation_EditSymbol_Return look the
// paragraph up again from the caret, and its rules about selection and highlight apply as well.
bool TFormNbx4Main::Operation_EditCurrParagraphAttribute(bool bOnlyCalc)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B || (FEditMode != emStandard && FEditMode != emLayout)) return false;
    const auto *Return = dynamic_cast<const TNbx4SymbolReturn *>(
        B->Basic_GetSymbol(B->Paragraph_GetReturnBasicIndex(B->GetCaretEditPos())));
    // The cast gives null when there is no symbol at that index or when it is of another kind, so
    // one test covers both cases.
    if (!Return) return false;
    TrecNbx4FormInfo_EditReturn AInfo;
    AInfo.EditType = setChange;
    AInfo.Value = Return->SymbolRec;
    const auto AEdit = [this](const TrecNbx4FormInfo_EditReturn &AValue, bool bCalc) {
        return Operation_EditSymbol_Return(AValue.EditType, -1, AValue.Value, bCalc);
    };
    // A trial validates the paragraph's present values and opens no dialog.
    if (bOnlyCalc) return AEdit(AInfo, true);
    return Nbx4Command_ValidateAndApplyWithDialog(AInfo, ExecuteEditReturn, AEdit);
}

// Opens the Return dialog for the highlighted symbol. The first callback loads the record and
// answers false when the highlight is not a basic Return; the last one validates or applies the
// edited values. The target is not handed over but worked out again by Operation_EditSymbol_Return
// under the rules of the current mode.
bool TFormNbx4Main::EditHighlight_Return()
{
    TrecNbx4FormInfo_EditReturn AInfo;
    return Nbx4Command_EditHighlightWithDialog(
        AInfo,
        [this](TrecNbx4FormInfo_EditReturn &AFill) {
            const TNbx4SimpleBuffer *B = GetSimpleBuffer();
            if (!B || !B->Highlight_IsBasic() || !B->Highlight_IsReturn()) return false;
            const auto *Return = dynamic_cast<const TNbx4SymbolReturn *>(B->Basic_GetSymbol(B->Highlight_GetBasicIndex()));
            if (!Return) return false;
            AFill.Value = Return->SymbolRec;
            return true;
        },
        ExecuteEditReturn,
        [this](const TrecNbx4FormInfo_EditReturn &AValue, bool bOnlyCalc) {
            return Operation_EditSymbol_Return(AValue.EditType, -1, AValue.Value, bOnlyCalc);
        });
}

// ---- Locking and the AW grid --------------------------------------------------------------------------

bool TFormNbx4Main::Operation_LockAWCoef_Selected(bool bOnlyCalc)
{
    // Outside layout mode the command declines without a word. The hint below is kept for a
    // refusal by the computation, where the user can do something about the selection.
    if (FEditMode != emLayout) return false;
    const bool bDone = ApplyCommand(SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I,
                                                         TrecNbx4Selection &S) { return B.CanLockAWCoef_Selection(I, S); }),
        bOnlyCalc);
    if (!bDone) ShowOperationFailedHint(QString::fromUtf16(MsgLockSelected));
    return bDone;
}

bool TFormNbx4Main::Operation_LockAWCoef_SelectedLines(bool bOnlyCalc)
{
    if (FEditMode != emLayout) return false;
    return ApplyCommand(SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I,
                                             TrecNbx4Selection &S) { return B.CanLockAWCoef_SelectedLines(I, S); }),
        bOnlyCalc);
}

// Locks the caret line's advance widths to grid points. It uses ItemsCommand because it works from
// the caret and has no new selection to answer. A refusal is shown in a message box here, while
// the version for selected lines uses the operation hint.
bool TFormNbx4Main::Operation_LockAWCoefToGrid_CaretLine(bool bOnlyCalc)
{
    if (FEditMode != emLayout) return false;
    const bool bDone = ApplyCommand(
        ItemsCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I) { return B.CanLockAWCoefToGrid_CaretLine(I); }),
        bOnlyCalc);
    if (!bDone) TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(MsgLockToGridCaretLine));
    return bDone;
}

bool TFormNbx4Main::Operation_LockAWCoefToGrid_SelectedLines(bool bOnlyCalc)
{
    if (FEditMode != emLayout) return false;
    const bool bDone = ApplyCommand(SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I,
                                                         TrecNbx4Selection &S) { return B.CanLockAWCoefToGrid_SelectedLines(I, S); }),
        bOnlyCalc);
    if (!bDone) ShowOperationFailedHint(QString::fromUtf16(MsgLockToGridSelectedLines));
    return bDone;
}

// Chooses among three grid steps at a bare caret. Keeping the width comes first and takes the
// barline choice along with it; otherwise barline mode changes the measure's width and ignores
// locked widths, and what remains is a step of the caret's symbol. The mode, selection and
// highlight are checked here because the three operations it calls do not check them, so a direct
// caller relies on the buffer's computation alone.
bool TFormNbx4Main::Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(
    bool bKeepWidth, bool bBarlineMode, bool bDecrease, bool bOnlyCalc)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B || (FEditMode != emStandard && FEditMode != emLayout)) return false;
    if (!B->Highlight_IsEmpty() || !B->Selection_IsEmpty()) return false;
    if (bKeepWidth) return Operation_AdjustAWCoefToGrid_Caret_KeepWidth(bBarlineMode, bDecrease, bOnlyCalc);
    if (bBarlineMode) return Operation_AdjustMeasureWidthToGrid_Caret(bDecrease, true, bOnlyCalc);
    return Operation_AdjustAWCoefToGrid_Caret(bDecrease, bOnlyCalc);
}

bool TFormNbx4Main::Operation_AdjustAWCoefToGrid_Caret(bool bDecrease, bool bOnlyCalc)
{
    return ApplyCommand(ItemCommand([bDecrease](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
        return B.CanAdjustAWCoefToGrid_Caret(bDecrease, I);
    }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_AdjustAWCoefToGrid_Caret_KeepWidth(bool bBarlineMode, bool bDecrease, bool bOnlyCalc)
{
    return ApplyCommand(ItemsCommand([bDecrease, bBarlineMode](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I) {
        return B.CanAdjustAWCoefToGrid_Caret_KeepWidth(bDecrease, bBarlineMode, I);
    }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_AdjustMeasureWidthToGrid_Caret(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    return ApplyCommand(
        ItemsCommand([bDecrease, bIgnoreLockedAWCoef](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I) {
            return B.CanAdjustMeasureWidth_Grid_Caret(bDecrease, bIgnoreLockedAWCoef, I);
        }),
        bOnlyCalc);
}

// ---- Justifying lines, line and measure widths ---------------------------------------------------------

bool TFormNbx4Main::Operation_JustifyCaretLine_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    // Filling a line by hand is confined to layout mode. bIgnoreLockedAWCoef goes unchanged to the
    // buffer's computation, which settles how locked symbols take part.
    if (FEditMode != emLayout) return false;
    const bool bDone = ApplyCommand(ItemsCommand([bIgnoreLockedAWCoef](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I) {
        return B.CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(I, bIgnoreLockedAWCoef);
    }),
        bOnlyCalc);
    if (!bDone) ShowOperationFailedHint(QString::fromUtf16(MsgJustifyCaretLine));
    return bDone;
}

bool TFormNbx4Main::Operation_JustifyCaretLine_AdjustLastSymbol(bool bOnlyCalc)
{
    if (FEditMode != emLayout) return false;
    // One replacement is enough here because only the last symbol of the line is adjusted; filling
    // the line through all its symbols needs the list form.
    return ApplyCommand(ItemCommand([](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &I) {
        return B.CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(I);
    }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_JustifyCaretLine_AdjustSelectedMeasures(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    if (FEditMode != emLayout) return false;
    return ApplyCommand(SelectionCommand([bIgnoreLockedAWCoef](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I,
                                             TrecNbx4Selection &S) {
        return B.CanAdjustMeasuresWidthToJustifyLine_Selection(I, S, bIgnoreLockedAWCoef);
    }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_JustifySelectedLines_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    return ApplyCommand(SelectionCommand([bIgnoreLockedAWCoef](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I,
                                             TrecNbx4Selection &S) {
        return B.CanAdjustAllSymbolPosAtLineToJustifyLine_SelectedLines(I, S, bIgnoreLockedAWCoef);
    }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_AdjustLineWidth_Delta_Caret(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    Q_UNUSED(bIgnoreLockedAWCoef);
    if (FEditMode != emLayout) return false;
    // The line computations expect a change in digit widths, so the scaled step is used. Passing
    // the plain grid step would be wrong by a factor of the digit width.
    const float Delta = GridStepCoef(bDecrease);
    const bool bDone = ApplyCommand(
        ItemsCommand([Delta](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I) { return B.CanAdjustLineWidth_Caret(Delta, I); }),
        bOnlyCalc);
    // With all paragraphs justified the width cannot be changed whatever the caret or selection
    // is, so that cause is named first. Otherwise the message lists the conditions on the
    // paragraph, selection and highlight.
    if (!bDone) ShowOperationFailedHint(QString::fromUtf16(IsJustifyHorzAll() ? MsgJustifyAll : MsgLineWidth));
    return bDone;
}

bool TFormNbx4Main::Operation_AdjustLineWidth_Delta_SelectedLines(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    Q_UNUSED(bIgnoreLockedAWCoef);
    if (FEditMode != emLayout) return false;
    const float Delta = GridStepCoef(bDecrease);
    return ApplyCommand(ItemsCommand([Delta](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I) {
        return B.CanAdjustLineWidth_SelectedLines(Delta, I);
    }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_AdjustMeasureWidth_Delta(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    if (FEditMode != emLayout) return false;
    // The measure computation takes the plain step, not the coefficient: with a grid step of 4 and
    // digits 8 wide it receives 4, where the line commands receive 0.5.
    const float Delta = GridStep(bDecrease);
    const bool bDone = ApplyCommand(ItemsCommand([Delta, bIgnoreLockedAWCoef](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I) {
        return B.CanAdjustMeasureWidth_Selection(Delta, I, bIgnoreLockedAWCoef);
    }),
        bOnlyCalc);
    if (!bDone) ShowOperationFailedHint(QString::fromUtf16(MsgMeasureWidth));
    return bDone;
}

bool TFormNbx4Main::Operation_ScatterBarlines_KeepWidth_SelectedLines()
{
    return ApplyCommand(SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I, TrecNbx4Selection &S) {
        return B.CanScatterBarlines_Selection_KeepWidth(I, S);
    }),
        false);
}

bool TFormNbx4Main::Operation_AdjustMeasureCount_MakeInto(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    return ApplyCommand(ItemsCommand([bIgnoreLockedAWCoef](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I) {
        return B.CanAdjustMeasureCount_MakeInto_Caret(bIgnoreLockedAWCoef, I);
    }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_AdjustMeasureCount_MakeOut(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    return ApplyCommand(ItemsCommand([bIgnoreLockedAWCoef](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I) {
        return B.CanAdjustMeasureCount_MakeOut_Caret(bIgnoreLockedAWCoef, I);
    }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(bool bNormalMode)
{
    return ApplyCommand(
        SelectionCommand([bNormalMode](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I, TrecNbx4Selection &S) {
            return B.Layout_CanMakeInto_Caret_NewMethod(bNormalMode, I, S);
        }),
        false);
}

bool TFormNbx4Main::Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(bool bNormalMode)
{
    // This command accepts standard mode as well as layout mode, so it can be used while notes are
    // being entered. It has no trial form: the false passed below makes it apply at once.
    if (FEditMode != emStandard && FEditMode != emLayout) return false;
    return ApplyCommand(
        SelectionCommand([bNormalMode](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I, TrecNbx4Selection &S) {
            return B.Layout_CanMakeOut_Caret_NewMethod(bNormalMode, I, S);
        }),
        false);
}

bool TFormNbx4Main::Operation_MakeIntoPagraphToSingleLine_SelectedLines()
{
    if (FEditMode != emStandard && FEditMode != emLayout) return false;
    return ApplyCommand(SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I, TrecNbx4Selection &S) {
        return B.Layout_CanMakeIntoParagraphToSingleLine_SelectedLines(I, S);
    }),
        false);
}

// The old method leaves the indents as they are; the new one lines the first symbols up under one
// forced indent, the largest the lines have.
bool TFormNbx4Main::Operation_AlignLines(bool bUseNewMethod, bool bOnlyCalc)
{
    // Errors lives outside the command because the command's edit has no place for it. The
    // computation fills it by reference while ApplyCommand runs, and the code after that call
    // reads it, so the computation must have run by the time ApplyCommand returns.
    TNbx4AlignLinesError Errors;
    TrecNbx4Command C;
    C.Calc = [&Errors, bUseNewMethod](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection S = B.Selection_Get();
        bool bDone;
        if (bUseNewMethod) {
            float Indent = 0.0f;
            const TRkRange Lines = B.Selection_GetLineRange();
            // The largest indent is searched over an inclusive line range, starting from 0:
            // indents of 0, 2 and 1.5 give 2, and negative ones give 0. An invalid range skips the
            // loop and leaves 0, and the computation then decides whether to refuse.
            if (B.Line_CheckIndex(Lines))
                for (int32_t Line = Lines.StartIndex; Line <= Lines.GetEndIndex(); ++Line)
                    Indent = std::max(Indent, B.Line_GetIndent(Line));
            bDone = B.CanAlignLines_Selection_NewMethod(AEdit.Items, S, Errors, true, Indent);
        } else
            bDone = B.CanAlignLines_Selection(AEdit.Items, S, Errors);
        if (bDone) AEdit.NewSelection = S;
        return bDone;
    };
    const bool bDone = ApplyCommand(C, bOnlyCalc);
    // The hint appears only when the computation reported errors. A refusal for another reason
    // leaves the list empty and shows nothing.
    if (!bDone && !Errors.IsEmpty()) ShowOperationFailedHint(GetErrorsMessageFromErrors(Errors));
    return bDone;
}

// ---- Paragraph options --------------------------------------------------------------------------------

// Every paragraph; the snapshot only with bAddUndoItem.
bool TFormNbx4Main::Operation_SetParagraphJustifyHorz_All(bool NewValue, bool bClearSelection, bool bAddUndoItem)
{
    // Text typed in the view has to be built before the buffer is fetched; otherwise the
    // replacements would be computed from a score that does not match the text they are applied
    // to.
    if (!BuildTextTypedInViewOrSayWhyNot()) return false;
    TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B || !B->IsEditable() || !FABCSynRichEdit) return false;
    TNbx4ABCTextReplaceItems Items;
    // The range is a start and a count, so 0 with the number of paragraphs covers the whole
    // document.
    if (!B->CanChangeParagraphOptions_JustifyHorz_Range(TRkRange::Create(0, B->GetParagraphsCount()), NewValue, Items))
        return false;
    // The cleared selection is worked out before the text is replaced, while the buffer still
    // describes the score the items were computed from. It is set only once the replacement has
    // succeeded.
    const TrecNbx4Selection Cleared = B->Selection_GetNewSelectionForClear();
    // An empty list counts as failure: when nothing needs changing, the method answers false and
    // neither redraws nor adds an undo item.
    if (ABC_TextReplaceItems_SortedForApply(Items).empty() || !FABCSynRichEdit->ReplaceText(Items)) return false;
    if (bClearSelection) SetSelection(Cleared);
    Redraw(false);
    // The undo item comes last, after the replacement, the selection and the redraw, so that it
    // records the finished state. A caller that passes false has to add its own item if the change
    // is to be undone as a step.
    if (bAddUndoItem) UndoRedo_AddItem();
    return true;
}

bool TFormNbx4Main::Operation_ToggleParagraphJustifyHorz_All(bool bOnlyCalc)
{
    Q_UNUSED(bOnlyCalc);
    // One new value is chosen for the whole document, the opposite of what
    // AllParagraphIsJustifyHorz answers. Paragraphs are not flipped one by one, so a mixed
    // document becomes uniform.
    return Operation_SetParagraphJustifyHorz_All(!AllParagraphIsJustifyHorz(), true, true);
}

bool TFormNbx4Main::Operation_ChangeParagraphJustifyHorz_All(bool NewValue, bool bOnlyCalc)
{
    TrecNbx4Command C;
    C.Calc = [NewValue](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        if (!B.CanChangeParagraphOptions_JustifyHorz_Range(TRkRange::Create(0, B.GetParagraphsCount()), NewValue, AEdit.Items))
            return false;
        // Unlike the toggle, this form takes the command road. It hands the cleared selection over
        // as part of the edit instead of setting it afterwards.
        AEdit.NewSelection = B.Selection_GetNewSelectionForClear();
        return true;
    };
    return ApplyCommand(C, bOnlyCalc);
}

bool TFormNbx4Main::Operation_ChangeParagraphJustifyHorz_Selection(bool NewValue, bool bOnlyCalc)
{
    return ApplyCommand(SelectionCommand([NewValue](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I, TrecNbx4Selection &S) {
        return B.CanChangeParagraphOptions_JustifyHorz_Selection(NewValue, I, S);
    }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_ToggleParagraphJustifyHorz_Caret(bool bOnlyCalc)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->Selection_IsEmpty()) return false;
    return ApplyCommand(SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I, TrecNbx4Selection &S) {
        // Starts from the options of the caret's paragraph and flips one flag, so the paragraph's
        // other private options go back unchanged. They are read inside the computation, from the
        // buffer it is given, and not remembered from an earlier trial.
        TrecNbx4SymbolReturnPrivateOptions O = B.Paragraph_GetPrivateOptions(B.GetParagraphIndexOfCaret());
        O.bJustifyHorz = !O.bJustifyHorz;
        return B.CanChangeParagraphOptions_Selection(O, I, S);
    }),
        bOnlyCalc);
}

bool TFormNbx4Main::Operation_RemoveParagraphIndent()
{
    if (FEditMode != emStandard && FEditMode != emLayout) return false;
    return ApplyCommand(SelectionCommand([](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I, TrecNbx4Selection &S) {
        return B.CanRemoveParagraphIndent_Selection(I, S);
    }),
        false);
}

// Steps the indent of the selected paragraphs on the grid, or with bModify sets a value asked for
// in a dialog. The dialog path runs the same computation twice: a trial that decides whether the
// dialog opens at all, then the real change with the value entered.
bool TFormNbx4Main::Operation_AdjustParagraphIndent_Grid(bool bDecrease, bool bOnlyCalc, bool bModify)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B) return false;
    // The line lock is read once, so the trial and the real change treat the width alike even with
    // a dialog between them.
    const bool bKeepWidth = IsKeepWidthMode();
    float NewValue = 0.0f;
    // Calc holds NewValue by reference, and the copies of it inside both commands refer to the
    // same variable. That is how assigning NewValue after the dialog reaches the second command,
    // and why both commands must be finished before this method returns.
    const auto Calc = [&](const TNbx4SimpleBuffer &ABuffer, TNbx4ABCTextReplaceItems &I, TrecNbx4Selection &S) {
        return ABuffer.CanAdjustParagraphIndent_Grid_Selection(bDecrease, bKeepWidth, I, S, bModify, NewValue);
    };
    if (!bModify) return ApplyCommand(SelectionCommand(Calc), bOnlyCalc);
    // The dialog starts from the indent of the first selected paragraph.
    const TRkRange Paragraphs = B->Selection_GetParagraphRange();
    if (!B->Paragraph_CheckIndex(Paragraphs)) return false;
    TrecNbx4FormInfo_EditParagraphIndent AInfo;
    AInfo.Value = B->Paragraph_GetIndentValue(Paragraphs.StartIndex);
    NewValue = AInfo.Value + 1.0f; // any value that differs, for the validation
    const bool bValid = ApplyCommand(SelectionCommand(Calc), true);
    // A refused trial ends here, so the user is not asked for a value that could not be applied. A
    // mere trial ends here as well and answers whether the dialog would open.
    if (!bValid || bOnlyCalc) return bValid;
    if (!ExecuteEditParagraphIndent(AInfo)) return false;
    NewValue = AInfo.Value;
    return ApplyCommand(SelectionCommand(Calc), false);
}

bool TFormNbx4Main::Operation_AdjustParagraphGap(bool bDecrease, bool bAutoAddOrRemoveReturn)
{
    if (FEditMode != emStandard && FEditMode != emLayout) return false;
    return ApplyCommand(ItemsCommand([bDecrease, bAutoAddOrRemoveReturn](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I) {
        return B.CanAdjustParagraphGap_Caret(bDecrease, bAutoAddOrRemoveReturn, I);
    }),
        false);
}

// ---- Right dots and right lines -----------------------------------------------------------------------

bool TFormNbx4Main::Operation_AdjustRightDotSpacingCoef(
    TNbx4InlineChangeAction_AWCoef AAction, float NewValue, bool bKeepWidth, bool bOnlyCalc)
{
    if (FEditMode != emLayout) return false;
    // The capture by value copies the action, the value and the width flag into the command, so a
    // trial and a real run of it compute with the same arguments.
    const TrecNbx4Command C = ItemsCommand([=](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I) {
        return B.CanAdjustRightDotSpacingCoef_Caret(AAction, NewValue, I, bKeepWidth);
    });
    // A trial returns before the hint, so asking whether the command is possible stays silent,
    // unlike the measure and line width commands above.
    if (bOnlyCalc) return ApplyCommand(C, true);
    const bool bDone = ApplyCommand(C, false);
    if (!bDone && IsJustifyHorzAll()) ShowOperationFailedHint(QString::fromUtf16(MsgRightDot));
    return bDone;
}

bool TFormNbx4Main::Operation_AdjustRightlineSpacingCoef(TNbx4InlineChangeAction_AWCoef AAction, int32_t ARightlineIndex,
    float NewValue, bool bKeepWidth, bool bOnlyCalc)
{
    if (FEditMode != emLayout) return false;
    const TrecNbx4Command C = ItemsCommand([=](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &I) {
        return B.CanAdjustRightlineSpacingCoef_Caret(AAction, ARightlineIndex, NewValue, I, bKeepWidth);
    });
    if (bOnlyCalc) return ApplyCommand(C, true);
    const bool bDone = ApplyCommand(C, false);
    // The hint advises pressing the line lock, so it is left out when the lock is already on. The
    // test reads the button, not the bKeepWidth argument, because the advice is about the button.
    if (!bDone && IsJustifyHorzAll() && !IsKeepWidthMode()) ShowOperationFailedHint(QString::fromUtf16(MsgRightline));
    return bDone;
}

bool TFormNbx4Main::AdjustRightlineSpacingForToolBarButton(int32_t ARightlineIndex, bool bKeepWidth)
{
    // The modifier keys are read at the moment of the click. The method below takes them as an
    // argument, so it can be called with a given state independent of the keyboard.
    return AdjustRightlineSpacingForToolBarButton_Shift(ARightlineIndex, bKeepWidth, TRkMyUtilsWindows::GetShiftState());
}

// Shift alone steps down to the previous grid point; any other state (Ctrl+Shift too) steps up.
bool TFormNbx4Main::AdjustRightlineSpacingForToolBarButton_Shift(
    int32_t ARightlineIndex, bool bKeepWidth, Qt::KeyboardModifiers AShiftState)
{
    const TNbx4SimpleBuffer *B = GetSimpleBuffer();
    if (!B || FEditMode != emLayout || !B->Highlight_IsEmpty() || !B->Selection_IsEmpty()) return false;
    // The cast also covers a caret without a note: a null or a symbol of another kind ends the
    // method with nothing changed.
    const auto *Note = dynamic_cast<const TNbx4SymbolNote *>(B->GetSymbolOfCaret());
    if (!Note) return false;
    const TNbx4InlineChangeAction_AWCoef AAction
        = AShiftState == Qt::ShiftModifier ? nicaAWCoef_SetToPrevGrid : nicaAWCoef_SetToNextGrid;
    // The right dot has priority, so a note with both a dot and right lines has only its dot
    // spacing stepped. ARightlineIndex matters only in the branch after this one.
    if (Note->WithRightDot()) return Operation_AdjustRightDotSpacingCoef(AAction, 0.0f, bKeepWidth, false);
    if (Note->WithRightline())
        return Operation_AdjustRightlineSpacingCoef(AAction, ARightlineIndex, 0.0f, bKeepWidth, false);
    return false;
}

// ---- Keys ---------------------------------------------------------------------------------------------

bool TFormNbx4Main::KeyDown_LayoutKeys_Common(int32_t AKey, uint8_t AShift)
{
    // F1 + 9 is F10, pressed without modifiers. KeyDown_Common calls this once it knows the score
    // page is showing and before the key goes to the mode's handler, so the key works in every
    // edit mode. It counts as handled even if nothing changed.
    if (AKey == Nbx4VK::F1 + 9 && AShift == 0) {
        Operation_ToggleParagraphJustifyHorz_All(false);
        return true;
    }
    return false;
}

bool TFormNbx4Main::KeyDown_StandardMode_LayoutKeys(int32_t AKey, uint8_t AShift)
{
    // The key is taken whatever the operation answers, so a refused edit does not let Alt+Return
    // reach a later handler. Plain Return and Ctrl+Return are tested after this method in
    // KeyDown_StandardMode and need other modifier sets.
    if (AKey == Nbx4VK::Return && AShift == kssAlt) {
        Operation_EditCurrParagraphAttribute(false);
        return true;
    }
    if ((AKey == Nbx4VK::Left || AKey == Nbx4VK::Right) && AShift == kssAlt) {
        // With both flags false the call ends in Operation_AdjustAWCoefToGrid_Caret: Alt+Left
        // makes the caret symbol's advance width a grid step smaller, Alt+Right a step larger.
        // Ctrl and Ctrl+Shift with these arrows are taken earlier, by the note keys, for
        // durations.
        Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(false, false, AKey == Nbx4VK::Left, false);
        return true;
    }
    // Shift+[ makes the gap after the line smaller and Shift+] larger, with Returns added or
    // removed as needed. The bracket keys in KeyDown_StandardMode use other modifier sets, so
    // neither place hides the other.
    if ((AKey == Nbx4VK::BracketLeft || AKey == Nbx4VK::BracketRight) && AShift == kssShift) {
        Operation_AdjustParagraphGap(AKey == Nbx4VK::BracketLeft, true);
        return true;
    }
    return false;
}
