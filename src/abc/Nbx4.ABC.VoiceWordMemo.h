#pragma once
// The memo of the voice's note reader for one word at a time (see the class).

#include "MyUtils.Range.h"

#include <QString>

#include <cstdint>
#include <vector>

// What the note reader learns while the symbols of a word (a run without blanks) are read in
// turn: the positions from which no note reads. Whether a note reads from a position before its
// pitch part depends only on that position and the word's end, so a read that fails passes its
// verdict on to every such position it walked through, the starts of its arc-start run included.
// Without it a run of n "(" that ends in no note costs n reads of the run: after each failed note
// an accompaniment marker takes one "(", and the next read starts one character later.
// While a memo lives, the notes read on this thread in its current word of AText use it; memos nest.
class TNbx4ABCNoteWordMemo
{
public:
    explicit TNbx4ABCNoteWordMemo(const QString &AText);
    ~TNbx4ABCNoteWordMemo();
    TNbx4ABCNoteWordMemo(const TNbx4ABCNoteWordMemo &) = delete;
    TNbx4ABCNoteWordMemo &operator=(const TNbx4ABCNoteWordMemo &) = delete;

    // The word read next; the verdicts of the word before are forgotten.
    void StartWord(const TRkRange &AWord);

    // For the note reader: the memo in force for a read of ARange in AText, or none.
    static TNbx4ABCNoteWordMemo *For(const QString &AText, const TRkRange &ARange);
    void BeginRead() { FWalked.clear(); }
    // A position the read walked through before the pitch part; false when no note reads from it.
    bool Walk(int32_t APos);
    void FailRead();

private:
    const QChar *FText;
    TRkRange FWord;
    std::vector<int32_t> FWalked;
    std::vector<bool> FNoNote; // by position in the word; sized on the word's first failure
    TNbx4ABCNoteWordMemo *FOuter;
};
