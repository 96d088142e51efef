// Lyrics following edits of the melody. A verse is one line of .Words: a prefix naming the note it
// starts on, then one item per note, each a syllable and an optional skip run ("|" per barline,
// "/" per note passed over). Inserting or deleting notes would slide the syllables onto other notes;
// the follow computations give the items that keep them where they were, for the verses that the
// lyric lock mode lets follow. Locations written here are the note-index form "@1,n" (note n of the
// score, counted from 1).

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Globals.h"

namespace {

TrecNbx4ABCTextReplaceItem InvalidItem()
{
    TrecNbx4ABCTextReplaceItem Item;
    Item.SetToInvalid();
    return Item;
}

// The blanks of the lyrics section: control characters and the blank, the next-line and the
// no-break space.
bool IsLyricBlank(QChar C)
{
    return C.unicode() <= 32 || C.unicode() == 133 || C.unicode() == 160;
}

TNbx4LyricLockMode LockMode()
{
    return Nbx4Globals().RuntimeOptions.LyricLockMode;
}

} // namespace

// ---- Which verses follow, and how ----------------------------------------------------------------------

void TNbx4SimpleBuffer::Lyric_FollowSymbolInsert(
    int32_t ABasicIndex, int32_t InsertedNoteCount, TNbx4ABCTextReplaceItems &Items) const
{
    const TNbx4LyricLockMode Mode = LockMode();
    if (Mode == llmNo) return;
    // In the automatic mode a verse that holds the insertion point keeps its text (its syllables
    // from there on fall one note earlier), unless no verse holds the point or some verse starts there.
    const bool bAllFollow = Mode == llmYes || Lyric_IsWithoutVerseOrAtVerseStart(ABasicIndex);
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        const TRkRange Verse = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        if (!Verse.IsNonEmpty() || Verse.GetEndIndex() < ABasicIndex) continue;
        if (!bAllFollow && Verse.Include(ABasicIndex)) continue;
        TrecNbx4ABCTextReplaceItem Item;
        if (Verse.StartIndex >= ABasicIndex) {
            if (Lyrics_CanMoveVerse_FromNoteOffset(v, InsertedNoteCount, Item)) ABC_TextReplaceItems_Add(Items, Item);
            continue;
        }
        // The verse reaches over the point: its first syllable from there on moves.
        const TRkRange Lyrics = Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
        for (int32_t i = Lyrics.StartIndex; i <= Lyrics.GetEndIndex(); ++i) {
            if (Attach_GetBasicIndex(i) < ABasicIndex) continue;
            if (Lyrics_CanMoveLyrics(i, InsertedNoteCount, Item)) ABC_TextReplaceItems_Add(Items, Item);
            break;
        }
    }
}

void TNbx4SimpleBuffer::Lyric_FollowSymbolDelete(
    int32_t ABasicIndex, int32_t NoteDelta, TNbx4ABCTextReplaceItems &Items) const
{
    const TNbx4LyricLockMode Mode = LockMode();
    if (Mode == llmNo || SectionInfo_IndexOf_FromBasicIndex(ABasicIndex) < 0) return;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        const TRkRange Verse = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        if (!Verse.IsNonEmpty() || Verse.GetEndIndex() < ABasicIndex) continue;
        if (Mode == llmAuto && Verse.Include(ABasicIndex)) continue;
        if (Verse.StartIndex > ABasicIndex) {
            TrecNbx4ABCTextReplaceItem Item;
            if (Lyrics_CanMoveVerse_FromNoteOffset(v, NoteDelta, Item)) ABC_TextReplaceItems_Add(Items, Item);
        } else {
            TNbx4ABCTextReplaceItems VerseItems;
            if (Lyrics_CanDeleteLyric(v, ABasicIndex, VerseItems)) ABC_TextReplaceItems_AddRange(Items, VerseItems);
        }
    }
}

void TNbx4SimpleBuffer::Lyric_FollowRangeDelete(
    const TRkRange &ABasicIndexRange, int32_t NoteOffset, TNbx4ABCTextReplaceItems &Items) const
{
    const TNbx4LyricLockMode Mode = LockMode();
    if (Mode == llmNo || ABasicIndexRange.IsInvalidOrEmpty()) return;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        const TRkRange Verse = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        if (!Verse.IsNonEmpty() || Verse.GetEndIndex() < ABasicIndexRange.StartIndex) continue;
        const bool bWhole = ABasicIndexRange.Include(Verse.StartIndex) && ABasicIndexRange.Include(Verse.GetEndIndex());
        const bool bApart = Verse.StartIndex > ABasicIndexRange.GetEndIndex();
        // A verse that the range only cuts keeps its text in every mode.
        if (!bWhole && !bApart) continue;
        TrecNbx4ABCTextReplaceItem Item;
        if (bApart ? Lyrics_CanMoveVerse_FromNoteOffset(v, NoteOffset, Item) : CanDeleteLyricsVerse(v, Item))
            ABC_TextReplaceItems_Add(Items, Item);
    }
}

// ---- Moving a verse's start ----------------------------------------------------------------------------

bool TNbx4SimpleBuffer::Lyrics_CanSetVerseLocation(
    int32_t VerseIndex, const TrecNbx4HorzLocation &ALocation, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(VerseIndex);
    if (!V || !V->IsValid() || !ALocation.IsValid()) return false;
    const TRkRange Range = V->VersePrefix.Header.ABCTextRange;
    if (!Range.IsValid()) return false;
    TrecNbx4LyricVersePrefix Prefix = V->VersePrefix.Value;
    Prefix.HorzLocation = ALocation;
    // The implicit first verse has no prefix written: one is put in front of its first syllable.
    TextReplaceItem.Initialize(Range, Range.Length > 0 ? Prefix.ToABCText() : Prefix.ToABCText() + u' ');
    return true;
}

bool TNbx4SimpleBuffer::Lyrics_CanMoveVerse_FromNoteIndex(
    int32_t VerseIndex, int32_t NewNoteIndex, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    if (NewNoteIndex < 0) return false;
    TrecNbx4HorzLocation Location;
    Location.InitializeToNoteIndex(NewNoteIndex);
    return Lyrics_CanSetVerseLocation(VerseIndex, Location, TextReplaceItem);
}

// Counted from the note the verse starts on, which also serves a verse whose prefix is relative to
// the verse before it.
bool TNbx4SimpleBuffer::Lyrics_CanMoveVerse_FromNoteOffset(
    int32_t VerseIndex, int32_t NoteOffset, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    const int32_t Start = Lyric_GetBasicIndexOfVerseStart(VerseIndex);
    if (!Basic_CheckIndex(Start)) return false;
    return Lyrics_CanSetVerseLocation(
        VerseIndex, GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(Start, NoteOffset), TextReplaceItem);
}

// ---- Moving syllables ----------------------------------------------------------------------------------

// The syllable and every later one of its verse move by ANoteOffset notes: through the verse's
// start when it is the first syllable, else through the skip run of the syllable before it. A
// note that must already exist is only asked for when moving back: moving on past the last note is
// what an insertion does, and the notes it inserts are not in this buffer yet.
bool TNbx4SimpleBuffer::Lyrics_CanMoveLyrics(
    int32_t ALyric, int32_t ANoteOffset, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    if (Basic_IsEmpty() || !Attach_IsLyric(ALyric)) return false;
    const int32_t Verse = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    if (!Lyric_CheckVerseBufferIndex(Verse)) return false;
    const int32_t Note = Attach_GetBasicIndex(ALyric);
    if (ANoteOffset < 0 && Basic_FindNote(Note, ANoteOffset) < 0) return false;
    if (Note == Lyric_GetBasicIndexOfVerseStart(Verse))
        return Lyrics_CanSetVerseLocation(
            Verse, GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(Note, ANoteOffset), TextReplaceItem);
    const TRkRange Lyrics = Lyric_GetAttachIndexRangeFromVerseBufferIndex(Verse);
    if (!Lyrics.Include(ALyric - 1)) return false;
    const TrecNbx4ABCParseInfo_Lyric *Before = Lyric_GetParseInfoPtrFromAttachIndex(ALyric - 1);
    if (!Before) return false;
    bool bRelative = false;
    const TrecNbx4HorzLocation Location = Before->RightLocation.ToHorzLocation().AdjustForRelBarlineNote(ANoteOffset, bRelative);
    if (!bRelative || Location.RelLocate_BarlineAndNote_NotesCount < 0) return false;
    return Lyrics_CanChangeLyricRightLocation(Before, Location, TextReplaceItem);
}

bool TNbx4SimpleBuffer::Lyrics_CanChangeLyricRightLocation(const TrecNbx4ABCParseInfo_Lyric *APLyricParseInfo,
    const TrecNbx4HorzLocation &NewHorzLocation, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    if (Basic_IsEmpty() || !APLyricParseInfo || !NewHorzLocation.IsRelLocate_BarlineAndNote()) return false;
    const QString &Text = FABCBuffer->GetABCText();
    QString NewText = NewHorzLocation.ToABCText();
    const TRkRange Syllable = APLyricParseInfo->Text.Header.ABCTextRange;
    // Right after the syllable's last character that is no blank (a braced syllable may hold blanks).
    int32_t AfterSyllable = -1;
    if (Syllable.IsNonEmpty()) {
        AfterSyllable = Syllable.GetEndIndex();
        while (AfterSyllable >= Syllable.StartIndex && IsLyricBlank(Text.at(AfterSyllable))) --AfterSyllable;
        ++AfterSyllable;
    }
    TRkRange Run = APLyricParseInfo->RightLocation.Header.IsValid() ? APLyricParseInfo->RightLocation.Header.ABCTextRange
                                                                      : TRkRange::Invalid();
    if (Run.IsInvalidOrEmpty()) {
        if (NewText.isEmpty()) return true; // no run before, none after: nothing to write
        if (AfterSyllable < 0) return false;
        TextReplaceItem.InitializeForInsert(AfterSyllable, NewText);
        return true;
    }
    if (NewText.isEmpty()) {
        // An English word losing its run keeps one blank, so that it does not run into the next word.
        const TrecNbx4SymbolPureLyricData &Data = APLyricParseInfo->Text.Data;
        if (Data.IsEnglishLyric() && !Data.EndsWithRightBiaoDianOrMinus()) NewText = QStringLiteral(" ");
    } else if (NewText.startsWith(QStringLiteral("//")) && AfterSyllable >= 0 && AfterSyllable < Run.StartIndex) {
        // " //" would start a line comment: the run is written against the syllable instead.
        Run = TRkRange::Create2(AfterSyllable, Run.GetEndIndex());
    }
    TextReplaceItem.Initialize(Run, NewText);
    return true;
}

bool TNbx4SimpleBuffer::Lyrics_CanChangeLyricRightLocation(
    int32_t ALyric, const TrecNbx4HorzLocation &NewHorzLocation, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    return Lyrics_CanChangeLyricRightLocation(Lyric_GetParseInfoPtrFromAttachIndex(ALyric), NewHorzLocation, TextReplaceItem);
}

// ---- Deleting syllables and verses ---------------------------------------------------------------------

// The symbol at DeletePos is going. A one-syllable verse goes whole; otherwise the syllable on it
// goes, and the verse's start or the skip run of the syllable before it is set so that the others
// stay on their notes.
bool TNbx4SimpleBuffer::Lyrics_CanDeleteLyric(
    int32_t VerseIndex, int32_t DeletePos, TNbx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TRkRange Verse = Lyric_GetBasicIndexRangeFromVerseBufferIndex(VerseIndex);
    const TRkRange Lyrics = Lyric_GetAttachIndexRangeFromVerseBufferIndex(VerseIndex);
    if (!Basic_CheckIndex(DeletePos) || !Verse.IsNonEmpty() || !Lyrics.IsNonEmpty() || !Verse.Include(DeletePos))
        return false;
    TrecNbx4ABCTextReplaceItem Item;
    if (Lyrics.Length == 1) {
        if (CanDeleteLyricsVerse(VerseIndex, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        return true;
    }
    if (CanDeleteLyric_FromNote(VerseIndex, DeletePos, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    const bool bNote = Basic_IsNote(DeletePos);
    if (DeletePos == Verse.StartIndex) {
        const int32_t Next = Lyric_FindNext(VerseIndex, DeletePos);
        if (Next < 0) return true;
        const int32_t NoteIndex = Lyrics_GetNoteIndex(Attach_GetBasicIndex(Next)) - (bNote ? 1 : 0);
        if (Lyrics_CanMoveVerse_FromNoteIndex(VerseIndex, NoteIndex, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        return true;
    }
    if (!bNote) return true;
    const int32_t Prev = Lyric_FindPrev(VerseIndex, DeletePos);
    const int32_t Next = Lyric_FindNext(VerseIndex, DeletePos);
    if (Prev < 0 || Next < 0) return true;
    const int32_t Between = GetNoteCount(TRkRange::Create2(Attach_GetBasicIndex(Prev) + 1, Attach_GetBasicIndex(Next) - 1));
    if (Between <= 0) return true;
    TrecNbx4HorzLocation Location;
    Location.InitializeToSkipNoteCount(Between - 1);
    if (Lyrics_CanChangeLyricRightLocation(Prev, Location, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    return true;
}

// The whole item goes, its skip run with it: a run left behind would join the syllable before (or,
// at the start of a line, stop the line from reading at all).
bool TNbx4SimpleBuffer::CanDeleteLyric_FromLyric(int32_t ALyric, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    if (!Attach_IsLyric(ALyric)) return false;
    const TRkRange Range = Lyric_GetABCTextRange_All(ALyric);
    if (Range.IsInvalidOrEmpty()) return false;
    TextReplaceItem.InitializeForDelete(Range);
    return true;
}

bool TNbx4SimpleBuffer::CanDeleteLyric_FromNote(
    int32_t VerseIndex, int32_t ANote, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    const int32_t Lyric = Lyric_Find(VerseIndex, ANote);
    return Lyric >= 0 && CanDeleteLyric_FromLyric(Lyric, TextReplaceItem);
}

// The verse's text from its prefix to its last syllable; the line end stays.
bool TNbx4SimpleBuffer::CanDeleteLyricsVerse(int32_t ALyricVerseBufferIndex, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    const TRkRange Range = Lyric_GetABCTextRange_VerseIndex(ALyricVerseBufferIndex);
    if (Range.IsInvalidOrEmpty()) return false;
    TextReplaceItem.InitializeForDelete(Range);
    return true;
}
