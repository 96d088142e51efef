#include "Nbx4.UndoRedo.h"

#include "Nbx4.ABC.TextReplace.h"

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

namespace {

// The spans that turn ANewer into AOlder, as replacements of ANewer in text order: only the lines
// that differ, where both texts hold as many lines between their common start and end.
template <typename TSpan> std::vector<TSpan> SpansToOlder(const QString &ANewer, const QString &AOlder)
{
    std::vector<TSpan> Spans;
    ABC_Text_ForEachDifferingSpan(
        ANewer, AOlder, [&Spans](qsizetype AStart, QStringView ANewPart, QStringView AOldPart) {
            Spans.push_back(TSpan {int32_t(AStart), int32_t(ANewPart.size()), AOldPart.toString()});
        });
    return Spans;
}

} // namespace

int64_t TNbx4UndoRedoBuffer::KeptTextLength() const
{
    int64_t Length = 0;
    for (int32_t i = 0, Slot = FTail; i < Count(); ++i, Slot = Wrap(Slot + 1)) {
        Length += FBuf[size_t(Slot)].Item.ABCText.size();
        for (const TTextSpan &Span : FBuf[size_t(Slot)].ToOwnText) Length += Span.Text.size();
    }
    return Length;
}

// From the newest text back slot by slot. Each step writes the older text in one pass: the runs
// its spans leave alone copied, each span's text in place of the run it replaces. (Replacing the
// spans in place would move the rest of the text once per changed line.)
TrecNbx4UndoRedoItem TNbx4UndoRedoBuffer::ItemAt(int32_t ASlot) const
{
    TrecNbx4UndoRedoItem Result = FBuf[size_t(ASlot)].Item;
    QString Text = FBuf[size_t(Newest())].Item.ABCText;
    for (int32_t Slot = Newest(); Slot != ASlot;) {
        Slot = Wrap(Slot - 1);
        const std::vector<TTextSpan> &Spans = FBuf[size_t(Slot)].ToOwnText;
        if (Spans.empty()) continue;
        qsizetype Length = Text.size();
        for (const TTextSpan &Span : Spans) Length += Span.Text.size() - Span.Length;
        QString Older;
        Older.reserve(Length);
        qsizetype From = 0;
        for (const TTextSpan &Span : Spans) {
            Older.append(QStringView(Text).sliced(From, Span.Start - From));
            Older.append(Span.Text);
            From = Span.Start + Span.Length;
        }
        Older.append(QStringView(Text).sliced(From));
        Text = std::move(Older);
    }
    Result.ABCText = std::move(Text);
    return Result;
}

void TNbx4UndoRedoBuffer::PutItem(const TrecNbx4UndoRedoItem &AItem)
{
    // Snapshots newer than the current state are dropped: the redo history ends here. The current
    // snapshot, newest from now on but one, keeps only the way back from the new text.
    if (Count() > 0) {
        const int32_t Current = Wrap(FHead - FUndoRedoOffset - 1);
        TSlot &Slot = FBuf[size_t(Current)];
        const QString Text = FUndoRedoOffset == 0 ? Slot.Item.ABCText : ItemAt(Current).ABCText;
        Slot.ToOwnText = SpansToOlder<TTextSpan>(AItem.ABCText, Text);
        Slot.Item.ABCText = QString();
    }
    FHead = Wrap(FHead - FUndoRedoOffset);
    FBuf[size_t(FHead)].Item = AItem;
    FBuf[size_t(FHead)].ToOwnText.clear();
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
    const TrecNbx4UndoRedoItem AItem = ItemAt(Wrap(FHead - FUndoRedoOffset - 2));
    ++FUndoRedoOffset;
    FUndoRedoEventHandler(this, &AItem);
}

void TNbx4UndoRedoBuffer::Redo()
{
    if (!CanRedo() || !FUndoRedoEventHandler) return;
    const TrecNbx4UndoRedoItem AItem = ItemAt(Wrap(FHead - FUndoRedoOffset));
    --FUndoRedoOffset;
    FUndoRedoEventHandler(this, &AItem);
}
