// Undo and redo: the main window's side of the snapshot ring.

#include "Nbx4.Form.Main.h"

#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"

inline constexpr int32_t Nbx4UndoRedoCapacity = 30;

void TFormNbx4Main::UndoRedo_Reset()
{
    FUndoRedoBuffer.reset();
    FUndoRedoBuffer = std::make_unique<TNbx4UndoRedoBuffer>(
        Nbx4UndoRedoCapacity, [this](TNbx4UndoRedoBuffer *ASender, const TrecNbx4UndoRedoItem *AItem) {
            UndoRedoEventHandler(ASender, AItem);
        });
    FUndoRedoBuffer->Clear();
    UndoRedo_AddItem();
}

void TFormNbx4Main::UndoRedo_AddItem()
{
    if (!FUndoRedoBuffer) return;
    TrecNbx4UndoRedoItem AItem;
    // The text view's own text when no structure was built from it (a text that does not build), so
    // that undoing back to this step never empties the document.
    const QString AText
        = FABCSynRichEdit->ABCBuffer() ? FABCSynRichEdit->GetABCText() : FABCSynRichEdit->GetLinesText();
    AItem.Initialize(AText, GetSelection(), GetWithinSymbolEditStatusInfo(), GetHighlight());
    FUndoRedoBuffer->PutItem(AItem);
}

void TFormNbx4Main::UndoRedoEventHandler(TNbx4UndoRedoBuffer *, const TrecNbx4UndoRedoItem *AItem)
{
    UndoRedo_Execute(AItem);
}

// The snapshot's editor state goes into the rebuilt score before its one repaint: painting changes no
// editor state, so this paints what a repaint of the rebuilt score followed by a second one after
// the state was set would leave on the screen.
void TFormNbx4Main::UndoRedo_Execute(const TrecNbx4UndoRedoItem *AItem)
{
    FABCSynRichEdit->DisableChangeEvent();
    FABCSynRichEdit->ReplaceAllText(AItem->ABCText);
    FABCSynRichEdit->EnableChangeEvent();
    FABCSynRichEdit->SetModified(true);
    Redraw(false, [this, AItem] { UndoRedo_RestoreEditorState(AItem); });
}

// The page and layout modes keep the state the rebuild carried over.
void TFormNbx4Main::UndoRedo_RestoreEditorState(const TrecNbx4UndoRedoItem *AItem)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return;
    switch (FEditMode) {
    case emStandard:
        SetSelection(AItem->Selection);
        SetHighlight(AItem->Highlight);
        break;
    case emExtend:
        SetHighlight(AItem->Highlight);
        ABuffer->Highlight_Update();
        break;
    case emPage:
    case emLayout:
        return;
    }
    SetWithinSymbolEditStatusInfo(AItem->WithinSymbolEditStatusInfo);
    ABuffer->WithinSymbolEdit_UpdataSymbolStatus(GetWithinSymbolEditStatusInfo().bEnable);
}

// Text typed into the text view and not yet built is recorded first, so undo takes back that edit.
bool TFormNbx4Main::Operation_Undo()
{
    BuildTextTypedInView();
    if (FUndoRedoBuffer) FUndoRedoBuffer->Undo();
    return true;
}

bool TFormNbx4Main::Operation_Redo()
{
    BuildTextTypedInView();
    if (FUndoRedoBuffer) FUndoRedoBuffer->Redo();
    return true;
}
