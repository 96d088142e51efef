// The checks that many commands share before they run: what the edit mode, the caret, the selection
// and the highlight must be, each with the message that explains it; and the checks before printing
// and exporting, each with its operation hint.

#include "Nbx4.Form.Main.h"

#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"

#include <QStringList>

namespace {
// The lines of one message, shown together in one box; an empty line stands between paragraphs.
const QStringList cMsg_CaretWithoutSelection {
    QStringLiteral("此操作的操作对象是(标准模式下)光标左侧的音符(或者小节线等)，或者光标所在的小节、行、段落，等等."),
    QStringLiteral("所以，不能有选区存在, 也就是必须有光标在闪烁.")};
const QStringList cMsg_SelectionNotEmpty {
    QStringLiteral("此操作是针对选区进行的，所以必须先有选区(就是先用鼠标抹黑要操作的对象，通常是若干音符).")};
const QStringList cMsg_CaretNote {QStringLiteral("此操作的操作对象是光标左侧的音符，所以不能有选区存在.")};
const QStringList cMsg_HighlightBasic {QStringLiteral("请首先选中要操作的对象(通常是音符)."), QString(),
    QStringLiteral("扩展模式下，点击某个音符，就变成了蓝底白字，就是选中了这个音符，俗称高亮.")};
const QStringList cMsg_HighlightAttachments {
    QStringLiteral("此操作要求先选中高亮要操作的对象。选中的方法是在扩展模式下点击要操作的附属符号(比如弧线、房子、"
                   "文字、指法符号等)，使之变成蓝底白字，俗称高亮."),
    QString(),
    QStringLiteral(
        "将某个附属符号高亮之后，就可以对它进行各种操作了，比如：鼠标拖动、按键移动、调整大小、复制粘贴等等.")};
const QStringList cMsg_HighlightLyric {QStringLiteral("此操作要求必须先点击高亮要操作的歌词.")};
const QStringList cMsg_HighlightNote {QStringLiteral("此操作要求必须先点击高亮要操作的音符.")};
const QStringList cMsg_HighlightChord {QStringLiteral("此操作要求必须先点击高亮要操作的音符，并且此音符必须是个和弦.")};

// A failed check: its message when asked for, and False.
bool CheckFailed(TFormNbx4Main *AForm, bool bShowMessage, const QStringList &ALines)
{
    if (bShowMessage && !ALines.isEmpty()) AForm->ShowOperationFailedHint(ALines.join(QStringLiteral("\r\n")));
    return false;
}
} // namespace

bool TFormNbx4Main::CheckCaretWithoutSelection(bool bShowMessage)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (ABuffer && FEditMode == emStandard && ABuffer->Selection_IsEmpty()) return true;
    return CheckFailed(this, bShowMessage, cMsg_CaretWithoutSelection);
}

bool TFormNbx4Main::CheckSelectionNotEmpty(bool bShowMessage)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (ABuffer && FEditMode == emStandard && !ABuffer->Selection_IsEmpty()) return true;
    return CheckFailed(this, bShowMessage, cMsg_SelectionNotEmpty);
}

bool TFormNbx4Main::CheckCaretNoteOrHighlight(int32_t &ABasicIndex, bool bShowMessage)
{
    ABasicIndex = -1;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (ABuffer && FEditMode == emStandard && ABuffer->Selection_IsEmpty()) {
        // A score without symbols still answers an edit position: it names no symbol.
        const int32_t AIndex = ABuffer->GetCaretEditPos();
        if (ABuffer->Basic_CheckIndex(AIndex)) ABasicIndex = AIndex;
    } else if (ABuffer && FEditMode == emExtend && ABuffer->Highlight_IsBasic())
        ABasicIndex = ABuffer->Highlight_GetBasicIndex();
    if (ABasicIndex >= 0) return true;
    // An empty score in the standard mode fails with the standard mode's message too.
    switch (FEditMode) {
    case emStandard:
        return CheckFailed(this, bShowMessage, cMsg_CaretNote);
    case emExtend:
        return CheckFailed(this, bShowMessage, cMsg_HighlightBasic);
    default:
        return false;
    }
}

bool TFormNbx4Main::CheckHighlightAttachments(bool bShowMessage)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (ABuffer && FEditMode == emExtend && ABuffer->Highlight_IsAttach()) return true;
    return CheckFailed(this, bShowMessage, cMsg_HighlightAttachments);
}

bool TFormNbx4Main::CheckHighlightBasicSymbol(int32_t &ABasicIndex, bool bShowMessage)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    ABasicIndex = ABuffer ? ABuffer->Highlight_GetBasicIndex() : -1;
    if (ABuffer && FEditMode == emExtend && ABuffer->Highlight_IsBasic()) return true;
    return CheckFailed(this, bShowMessage, cMsg_HighlightBasic);
}

// The three checks of the highlighted symbol's kind explain themselves only in the extend mode.
bool TFormNbx4Main::CheckHighlightLyric(bool bShowMessage)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (ABuffer && FEditMode == emExtend && ABuffer->Highlight_IsLyric()) return true;
    return CheckFailed(this, bShowMessage && FEditMode == emExtend, cMsg_HighlightLyric);
}

bool TFormNbx4Main::CheckHighlightNote(bool bShowMessage)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (ABuffer && FEditMode == emExtend && ABuffer->Highlight_IsNote()) return true;
    return CheckFailed(this, bShowMessage && FEditMode == emExtend, cMsg_HighlightNote);
}

bool TFormNbx4Main::CheckHighlightChord(bool bShowMessage)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (ABuffer && FEditMode == emExtend && ABuffer->Highlight_IsNote()
        && ABuffer->Basic_IsChord(ABuffer->Highlight_GetBasicIndex()))
        return true;
    return CheckFailed(this, bShowMessage && FEditMode == emExtend, cMsg_HighlightChord);
}

// ---- Before printing and exporting ------------------------------------------------------------------

bool TFormNbx4Main::CheckDocumentNotEmpty()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (ABuffer && !ABuffer->IsEmpty_All()) return true;
    ShowOperationFailedHint(QStringLiteral("文档是空的."));
    return false;
}

// The full health check: a disease index below 50 passes; otherwise the user decides, seeing the
// check's summary line.
bool TFormNbx4Main::CheckRulesBeforeExport()
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return true;
    QString ASummary;
    if (ABuffer->RulesCheck_Full(ASummary)) return true;
    return ShowOperationHint(ofhtCheckHealthWhenExport, ASummary);
}

bool TFormNbx4Main::CheckModifiedBeforeExport()
{
    return !FABCSynRichEdit->IsModified() || ShowOperationHint(ofhtCheckIfModifiedWhenExport);
}

bool TFormNbx4Main::CheckJustifyHorzAllBeforeExport()
{
    return IsJustifyHorzAll() || ShowOperationHint(ofhtCheckJustifyHorzAllWhenExport);
}

bool TFormNbx4Main::CheckBeforeExport()
{
    return CheckDocumentNotEmpty() && CheckRulesBeforeExport() && CheckModifiedBeforeExport()
        && CheckJustifyHorzAllBeforeExport();
}
