#pragma once
// Undo and redo over whole-document snapshots: the text and the editor state after every recorded
// change, in a ring of a fixed number of slots. A new change after undo steps drops the redo
// history; a change on a full ring drops the oldest snapshot.
// Only the newest snapshot holds its whole text; every older one holds the spans that turn the text
// of the snapshot after it into its own, so that a keystroke keeps a few characters rather than
// another copy of a long score.

#include "Nbx4.Basic.Positions.h"
#include "Nbx4.SimpleBuffer.Records.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct TrecNbx4UndoRedoItem
{
    QString ABCText;
    TrecNbx4Selection Selection;
    TrecNbx4Highlight Highlight;
    TrecNbx4WithinSymbolEditStatusInfo WithinSymbolEditStatusInfo;

    void Initialize(const QString &AABCText, const TrecNbx4Selection &ASelection,
        const TrecNbx4WithinSymbolEditStatusInfo &AWithinSymbolEditStatusInfo, const TrecNbx4Highlight &AHighlight);
    void SetToDefault() { *this = TrecNbx4UndoRedoItem(); }
};

class TNbx4UndoRedoBuffer;
// The snapshot is valid only during the call.
using TNbx4UndoRedoEventHandler = std::function<void(TNbx4UndoRedoBuffer *Sender, const TrecNbx4UndoRedoItem *AItem)>;

class TNbx4UndoRedoBuffer
{
public:
    TNbx4UndoRedoBuffer(int32_t AMaxUndo, TNbx4UndoRedoEventHandler AHandler);

    // Empties the ring (the slots keep their old contents).
    void Clear();
    // Records the state after a change; it becomes the newest snapshot and the current one.
    void PutItem(const TrecNbx4UndoRedoItem &AItem);
    // Hand the owner the snapshot one step back or forward, when there is one.
    void Undo();
    void Redo();

    int32_t Count() const;
    bool IsEmpty() const { return Count() == 0; }
    bool IsFull() const { return Count() >= FMaxUndo; }
    bool CanUndo() const { return FUndoRedoOffset + 1 < Count(); }
    bool CanRedo() const { return FUndoRedoOffset > 0; }
    int32_t MaxUndo() const { return FMaxUndo; }
    // The characters of text the snapshots hold together.
    int64_t KeptTextLength() const;

private:
    // Replace Length characters at Start (of the newer text) by Text.
    struct TTextSpan
    {
        int32_t Start = 0;
        int32_t Length = 0;
        QString Text;
    };
    struct TSlot
    {
        TrecNbx4UndoRedoItem Item; // the whole text in the newest slot only
        std::vector<TTextSpan> ToOwnText; // from the next newer slot's text, in text order
    };
    int32_t Wrap(int32_t AIndex) const { return ((AIndex % FMaxUndo) + FMaxUndo) % FMaxUndo; }
    int32_t Newest() const { return Wrap(FHead - 1); }
    // The snapshot of a slot with its whole text.
    TrecNbx4UndoRedoItem ItemAt(int32_t ASlot) const;

    int32_t FMaxUndo;
    int32_t FHead = 0; // the slot the next snapshot takes
    int32_t FTail = -1; // the oldest snapshot; -1 when empty
    int32_t FUndoRedoOffset = 0; // how far the current state lies behind the newest snapshot
    std::vector<TSlot> FBuf;
    TNbx4UndoRedoEventHandler FUndoRedoEventHandler;
};
