#pragma once
// Text replacements: the one form in which every edit of a score travels. An edit computes a list
// of items against the current text; the list is applied from the end of the text towards its
// start, so that the positions of the items not yet applied stay valid.

#include "MyUtils.Range.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

struct TrecNbx4ABCTextReplaceItem
{
    TRkRange TextRange; // Length 0: an insertion at StartIndex
    QString NewText; // empty: a deletion

    void Initialize(const TRkRange &ARange, const QString &AText)
    {
        TextRange = ARange;
        NewText = AText;
    }
    void InitializeForDelete(const TRkRange &ARange) { Initialize(ARange, QString()); }
    void InitializeForInsert(int32_t APos, const QString &AText) { Initialize(TRkRange::Create(APos, 0), AText); }
    void SetToInvalid()
    {
        TextRange = TRkRange::Create(-1, -1);
        NewText.clear();
    }
    // Not valid, or a change of nothing (an empty range with an empty text).
    bool IsInvalid() const
    {
        return TextRange.StartIndex < 0 || TextRange.Length < 0 || (TextRange.Length == 0 && NewText.isEmpty());
    }
    void AdjustTextStartPos(int32_t AOffset) { TextRange.StartIndex += AOffset; }
};

using TNbx4ABCTextReplaceItems = std::vector<TrecNbx4ABCTextReplaceItem>;

// List helpers: invalid items are never added.
void ABC_TextReplaceItems_Add(TNbx4ABCTextReplaceItems &AList, const TrecNbx4ABCTextReplaceItem &AItem);

// One item rewriting a note's grace group (AGrace, an invalid range when it has none) and its pitch
// part (APitches) in AText: whatever stands between the two (another braced group) is kept. False
// when the pitch part is invalid.
bool ABC_NoteGraceAndPitches_ReplaceItem(const QString &AText, TRkRange AGrace, const TRkRange &APitches,
    const QString &AGraceText, const QString &APitchesText, TrecNbx4ABCTextReplaceItem &AItem);
void ABC_TextReplaceItems_AddRange(TNbx4ABCTextReplaceItems &AList, const TNbx4ABCTextReplaceItems &AOther);
void ABC_TextReplaceItems_AdjustTextStartPos(TNbx4ABCTextReplaceItems &AList, int32_t AOffset);
void ABC_TextReplaceItems_InitializeToTwo(TNbx4ABCTextReplaceItems &AList, const TrecNbx4ABCTextReplaceItem &AItem1,
    const TrecNbx4ABCTextReplaceItem &AItem2);
void ABC_TextReplaceItems_InitializeForDelete(TNbx4ABCTextReplaceItems &AList, const std::vector<TRkRange> &ARanges);

// The order in which a list is applied: by start descending, equal starts by new text ascending
// (ordinal UTF-16 comparison). Invalid items are dropped.
TNbx4ABCTextReplaceItems ABC_TextReplaceItems_SortedForApply(const TNbx4ABCTextReplaceItems &AItems);

// True when two valid items of the list overlap: their ranges share a position, or an insertion
// lies strictly inside another item's range, or an insertion shares its start with a replacement
// (new text, non-empty range) that the apply order puts after it and that would overwrite it. Such a
// list cannot be applied meaningfully. (A deletion at an insertion's start is always applied first.)
bool ABC_TextReplaceItems_Overlap(const TNbx4ABCTextReplaceItems &AItems);

// Applies one item to a text: CR LF in the new text becomes CR; a range running past the end of the
// text stops at the end, and a start past the end is placed at the end. Invalid items do nothing.
void ABC_Text_ApplyReplaceItem(QString &AText, const TrecNbx4ABCTextReplaceItem &AItem);

// Applies a whole list to a text in the order above. A list with overlapping items is a
// programming fault: it is refused whole (the text is left unchanged, the fault is logged, and
// debug builds assert) and the result is false.
bool ABC_Text_ApplyReplaceItems(QString &AText, const TNbx4ABCTextReplaceItems &AItems);

// The replacement of a copy of a text (previews): the result of applying the items; true when the
// result is not empty.
bool ABC_RichEdit_ReplaceTextInString(const QString &AText, const TNbx4ABCTextReplaceItems &AItems, QString &AResult);

// Where ATo differs from AFrom, as parts of AFrom in text order, each with the part of ATo that takes
// its place (AAdd(start in AFrom, part of AFrom, part of ATo); parts that are equal are left out). The
// common start and end stay (never splitting a surrogate pair); when what lies between holds as many
// line ends in both texts, the lines are paired and only the lines that differ are given, else the
// part between is one part.
void ABC_Text_ForEachDifferingSpan(const QString &AFrom, const QString &ATo,
    const std::function<void(qsizetype AStart, QStringView AFromPart, QStringView AToPart)> &AAdd);
