#include "Nbx4.UndoRedo.h"

#include <algorithm>

void TrecNbx4UndoRedoItem::Initialize(const QString &AABCText, const TrecNbx4Selection &ASelection,
    const TrecNbx4WithinSymbolEditStatusInfo &AWithinSymbolEditStatusInfo, const TrecNbx4Highlight &AHighlight)
{
    ABCText = AABCText;
    Selection = ASelection;
    WithinSymbolEditStatusInfo = AWithinSymbolEditStatusInfo;
    Highlight = AHighlight;
}

TNbx4UndoRedoBuffer::TNbx4UndoRedoBuffer(int32_t AMaxUndo, TNbx4UndoRedoEventHandler AHandler)
    : FMaxUndo(std::max(1, AMaxUndo))
    , FBuf(size_t(FMaxUndo))
    , FUndoRedoEventHandler(std::move(AHandler))
{
    Clear();
}

void TNbx4UndoRedoBuffer::Clear()
{
    FHead = 0;
    FTail = -1;
    FUndoRedoOffset = 0;
}

int32_t TNbx4UndoRedoBuffer::Count() const
{
    if (FTail < 0) return 0;
    if (FTail < FHead) return FHead - FTail;
    return FHead + FMaxUndo - FTail;
}

void TNbx4UndoRedoBuffer::PutItem(const TrecNbx4UndoRedoItem &AItem)
{
    // Snapshots newer than the current state are dropped: the redo history ends here.
    FHead = Wrap(FHead - FUndoRedoOffset);
    FBuf[size_t(FHead)] = AItem;
    const int32_t ACount = Count();
    if (FTail < 0 || ACount == 0) {
        FTail = FHead;
        FHead = Wrap(FHead + 1);
    } else if (ACount >= FMaxUndo) {
        FHead = Wrap(FHead + 1);
        FTail = Wrap(FTail + 1);
    } else
        FHead = Wrap(FHead + 1);
    FUndoRedoOffset = 0;
}

void TNbx4UndoRedoBuffer::Undo()
{
    if (!CanUndo() || !FUndoRedoEventHandler) return;
    const TrecNbx4UndoRedoItem &AItem = FBuf[size_t(Wrap(FHead - FUndoRedoOffset - 2))];
    ++FUndoRedoOffset;
    FUndoRedoEventHandler(this, &AItem);
}

void TNbx4UndoRedoBuffer::Redo()
{
    if (!CanRedo() || !FUndoRedoEventHandler) return;
    const TrecNbx4UndoRedoItem &AItem = FBuf[size_t(Wrap(FHead - FUndoRedoOffset))];
    --FUndoRedoOffset;
    FUndoRedoEventHandler(this, &AItem);
}
