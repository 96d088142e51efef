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
    AItem.Initialize(FABCSynRichEdit->GetABCText(), GetSelection(), GetWithinSymbolEditStatusInfo(), GetHighlight());
    FUndoRedoBuffer->PutItem(AItem);
}

void TFormNbx4Main::UndoRedoEventHandler(TNbx4UndoRedoBuffer *, const TrecNbx4UndoRedoItem *AItem)
{
    UndoRedo_Execute(AItem);
}

void TFormNbx4Main::UndoRedo_Execute(const TrecNbx4UndoRedoItem *AItem)
{
    FABCSynRichEdit->DisableChangeEvent();
    FABCSynRichEdit->ReplaceText(
        TrecNbx4ABCTextReplaceItem {TRkRange::Create(0, int32_t(FABCSynRichEdit->GetLinesText().size())), AItem->ABCText});
    FABCSynRichEdit->EnableChangeEvent();
    FABCSynRichEdit->SetModified(true);
    Redraw(false);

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
        Redraw_Fast(false);
        return;
    }
    SetWithinSymbolEditStatusInfo(AItem->WithinSymbolEditStatusInfo);
    ABuffer->WithinSymbolEdit_UpdataSymbolStatus(GetWithinSymbolEditStatusInfo().bEnable);
    Redraw_Fast(false);
}

bool TFormNbx4Main::Operation_Undo()
{
    if (FUndoRedoBuffer) FUndoRedoBuffer->Undo();
    return true;
}

bool TFormNbx4Main::Operation_Redo()
{
    if (FUndoRedoBuffer) FUndoRedoBuffer->Redo();
    return true;
}
