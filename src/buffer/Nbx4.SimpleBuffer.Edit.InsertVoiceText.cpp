// A melody written as score text (the notes entered by playing) put in at the caret.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.AttachBranch.h"

bool TNbx4SimpleBuffer::CanInsertABCText_Voice_Caret(
    const QString &AText, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Selection_IsEmpty()) return false;
    // The document's lines end with CR alone.
    QString Text = AText;
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
    int32_t SymbolCount = 0, NoteCount = 0;
    for (const auto &Info : AttachBranch_ParseVoiceABCText(Text)) {
        ++SymbolCount;
        if (Info && Info->aType == pitNote) ++NoteCount;
    }
    if (SymbolCount == 0) return false;
    const int32_t P = GetCaretRightPos();
    const int32_t T = GetABCTextInsertPosFromCaretRightPos();
    if (P < 0 || T < 0 || T > GetABCBuffer().GetABCText().size()) return false;

    TrecNbx4ABCTextReplaceItem Voice;
    Voice.InitializeForInsert(T, u' ' + Text.trimmed() + u' ');
    ABC_TextReplaceItems_Add(AItems, Voice);
    NewSelection.InitializeToEmpty(P - 1 + SymbolCount, true);
    Edit_AppendFollowItems_Insert(P, SymbolCount, NoteCount, AItems);
    return true;
}
