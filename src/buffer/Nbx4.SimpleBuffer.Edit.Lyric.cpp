// Lyrics following edits of the melody. A verse is one line of .Words: a prefix naming the note it
// starts on, then one item per note, each a syllable and an optional skip run ("|" per barline,
// "/" per note passed over). Inserting or deleting notes would slide the syllables onto other notes;
// the follow computations give the items that keep them where they were, for the verses that the
// lyric lock mode lets follow. Locations written here are the note-index form "@1,n" (note n of the
// score, counted from 1).
// The verse edits of the page view and the lyric dialogs follow: whole verses added, rewritten and
// removed, one syllable changed or merged into the one before it, a verse broken into two lines,
// rows of their own for part of a verse, verses of one number merged, syllables placed again.

#include "Nbx4.SimpleBuffer.h"

#include "MyUtils.Math.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Note.h"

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
    TextReplaceItem = Lyric_ReplaceLyricLines(Range, QString());
    return true;
}

// ==== Verse edits ===========================================================================================
// A verse is one text line: its prefix ("W...:", naming the note it starts on), then its syllables.
// Changes of one syllable replace only its text; changes of a whole verse write the line again.

namespace {

// The note a syllable of the verse stands on; -1 when the syllable was not placed (the verse ran
// out of notes before it).
int32_t SyllableNote(const TNbx4SimpleBuffer &B, const TrecNbx4ABCParseInfo_Lyrics_Verse &V, int32_t APos)
{
    if (APos < 0 || !V.AttachIndexRange.IsNonEmpty() || APos >= V.AttachIndexRange.Length) return -1;
    return B.Attach_GetBasicIndex(V.AttachIndexRange.StartIndex + APos);
}

// The melisma lines of characters sung together on one note, by the note's length: a quarter or
// longer halves into eighths (one line), an eighth into sixteenths (two), shorter into 32nds (three).
// A verse's line as the score text holds it: prefix, CR, the syllables with their line breaks as CR.
// The line end after the last syllable stays in the text, outside the verse's range.
QString VerseText(TrecNbx4ABCParseInfo_Lyrics_Verse &AVerse)
{
    QString S = AVerse.ToABCText().replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    while (S.endsWith(u'\r')) S.chop(1);
    return S;
}

int32_t UnderlineCountForNoteDuration(TNbx4Duration ADuration)
{
    if (ADuration != sdNone && ADuration <= sd16thDotDot) return 3;
    if (ADuration == sdNone || ADuration > sd8thDotDotDot) return 1;
    return 2;
}

} // namespace

// A new line at the syllable APos of the verse: CR, a copy of the verse's prefix that starts on the
// syllable's note and does not show the verse number, then a blank before the syllable.
static bool NewVerseLineBefore(const TNbx4SimpleBuffer &B, const TrecNbx4ABCParseInfo_Lyrics_Verse &V, int32_t APos,
    TrecNbx4LyricVersePrefix APrefix, TrecNbx4ABCTextReplaceItem &AItem)
{
    AItem = InvalidItem();
    if (APos < 0 || APos >= int32_t(V.LyricsArray.size())) return false;
    const int32_t Note = SyllableNote(B, V, APos);
    if (Note < 0) return false;
    const TrecNbx4HorzLocation Location = B.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Note);
    const TRkRange Syllable = V.LyricsArray[std::size_t(APos)].Header.ABCTextRange;
    if (!Location.IsValid() || !Syllable.IsValid()) return false;
    APrefix.HorzLocation = Location;
    APrefix.VertInfo.bShowVerseNumber = false;
    AItem.InitializeForInsert(Syllable.StartIndex, QStringLiteral("\r") + APrefix.ToABCText() + u' ');
    return true;
}

bool TNbx4SimpleBuffer::CanAddLyricsVerse(int32_t, const TrecNbx4LyricVerseInfo &ALyricVerseInfo, bool,
    TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    if (!FABCBuffer) return false;
    TrecNbx4ABCParseInfo_Lyrics_Verse Verse = Lyric_MakeVerseParseInfo(ALyricVerseInfo);
    if (Verse.IsEmpty()) return false;
    Verse.VersePrefix.Value.ExtraInfo = ALyricVerseInfo.ExtraData;
    AItem = FABCBuffer->SectionLyrics_AppendLyricsVerse(VerseText(Verse));
    return !AItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanEditLyricVerse(TNbx4SymbolEditType AEditType, int32_t AFrom, int32_t ALyricVerseBufferIndex,
    const TrecNbx4LyricVerseInfo &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    switch (AEditType) {
    case setAdd: return CanAddLyricsVerse(AFrom, NewValue, false, AItem);
    case setChange: return CanEditLyricVerse_Change(ALyricVerseBufferIndex, NewValue, AItem);
    case setRemove: return CanDeleteLyricsVerse(ALyricVerseBufferIndex, AItem);
    default: return false;
    }
}

bool TNbx4SimpleBuffer::CanEditLyricVerse_Caret(TNbx4SymbolEditType AEditType, int32_t ALyricVerseBufferIndex,
    const TrecNbx4LyricVerseInfo &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    if (!Selection_IsEmpty()) return false;
    const int32_t From = Lyric_GetBasicIndexForAddNewVerse();
    if (AEditType == setAdd && From < 0) return false;
    return CanEditLyricVerse(AEditType, From, ALyricVerseBufferIndex, NewValue, AItem);
}

bool TNbx4SimpleBuffer::CanEditLyricVerse_Highlight(TNbx4SymbolEditType AEditType, int32_t ALyricVerseBufferIndex,
    const TrecNbx4LyricVerseInfo &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    if (AEditType == setAdd) {
        if (!Highlight_IsNote()) return false;
        return CanEditLyricVerse(setAdd, Highlight_GetBasicIndex(), ALyricVerseBufferIndex, NewValue, AItem);
    }
    if (!Highlight_IsLyric()) return false;
    return CanEditLyricVerse(AEditType, -1, ALyricVerseBufferIndex, NewValue, AItem);
}

// A verse rewritten in place where it keeps its shape (as many syllables, the same line breaks
// between them): only the prefix, when its value changed, and the syllables whose text or skip run
// changed are written again, in one item that keeps everything between them as it stands (blanks,
// comments, the sections between two .Words blocks). A verse the dialog gives back unchanged is
// written as it stands. False when the shape changed or the verse has no prefix to write.
static bool CanChangeLyricVerseInPlace(const TNbx4SimpleBuffer &B, const TrecNbx4ABCParseInfo_Lyrics_Verse &AOld,
    TrecNbx4ABCParseInfo_Lyrics_Verse &ANew, TrecNbx4ABCTextReplaceItem &AItem)
{
    const std::size_t ACount = AOld.LyricsArray.size();
    if (ACount == 0 || ANew.LyricsArray.size() != ACount) return false;
    const QString &AText = B.ABCBuffer().GetABCText();
    std::vector<std::pair<TRkRange, QString>> AChanges;
    // The old prefix as the dialog showed it: its start as a barline and a note.
    TrecNbx4LyricVersePrefix AOldPrefix = AOld.VersePrefix.Value;
    AOldPrefix.HorzLocation = B.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(AOld.FromBasicIndex);
    const QString ANewPrefix = ANew.VersePrefix.Value.ToABCText();
    if (AOldPrefix.ToABCText() != ANewPrefix) {
        const TRkRange APrefix = AOld.VersePrefix.Header.ABCTextRange;
        if (APrefix.IsInvalidOrEmpty()) return false;
        AChanges.emplace_back(APrefix, ANewPrefix);
    }
    for (std::size_t i = 0; i < ACount; ++i) {
        TrecNbx4ABCParseInfo_Lyric AWas = AOld.LyricsArray[i];
        TrecNbx4ABCParseInfo_Lyric &AIs = ANew.LyricsArray[i];
        // The last syllable's line break is the one before the next verse: not the dialog's.
        if (i + 1 < ACount && AWas.Text.bLineBreak != AIs.Text.bLineBreak) return false;
        QString S = AIs.ToABCText(false, false);
        if (AWas.ToABCText(false, false) == S) continue;
        // The syllable and its run, without the blanks after them.
        const TRkRange &ASyllable = AWas.Text.Header.ABCTextRange;
        const TRkRange &ARun = AWas.RightLocation.Header.ABCTextRange;
        int32_t AEnd = AWas.Text.SyllableLast >= ASyllable.StartIndex ? AWas.Text.SyllableLast : ASyllable.GetEndIndex();
        if (ARun.IsNonEmpty()) AEnd = std::max(AEnd, ARun.GetEndIndex());
        // The old range ends before the blanks after the syllable, which stay in the text: the new
        // syllable comes without the blank a word is written with (blanks between it and its
        // neighbours are set below, against the text as it will read).
        while (!S.isEmpty() && S.back() == u' ') S.chop(1);
        if (ASyllable.StartIndex < 0 || AEnd < ASyllable.StartIndex || S.isEmpty()) return false;
        AChanges.emplace_back(TRkRange::Create2(ASyllable.StartIndex, AEnd), S);
    }
    // A changed syllable gets a blank only where it would run into its neighbour as the new text
    // has it: the text kept between two changes, or the other changed syllable where nothing stands
    // between them, so syllables typed apart stay apart.
    for (std::size_t k = 0; k < AChanges.size(); ++k) {
        auto &[ARange, S] = AChanges[k];
        const bool bNextAdjacent = k + 1 < AChanges.size() && AChanges[k + 1].first.StartIndex == ARange.GetEndIndex() + 1;
        const bool bPrevAdjacent = k > 0 && AChanges[k - 1].first.GetEndIndex() + 1 == ARange.StartIndex;
        const QChar APrev = bPrevAdjacent ? AChanges[k - 1].second.back()
            : ARange.StartIndex > 0   ? AText[ARange.StartIndex - 1]
                                      : QChar();
        if (!APrev.isNull() && ABC_SectionLyrics_ItemsNeedBlank(APrev, S.front())) S.prepend(u' ');
        const QChar ANext = bNextAdjacent ? AChanges[k + 1].second.front()
            : ARange.GetEndIndex() + 1 < AText.size() ? AText[ARange.GetEndIndex() + 1]
                                                      : QChar();
        if (!bNextAdjacent && !ANext.isNull() && ABC_SectionLyrics_ItemsNeedBlank(S.back(), ANext)) S += u' ';
    }
    if (AChanges.empty()) {
        // Nothing changed: the first syllable written over by itself.
        const TRkRange &AFirst = AOld.LyricsArray.front().Text.Header.ABCTextRange;
        if (AFirst.IsInvalidOrEmpty()) return false;
        AItem.Initialize(AFirst, AText.mid(AFirst.StartIndex, AFirst.Length));
        return true;
    }
    QString ANewText;
    int32_t P = AChanges.front().first.StartIndex;
    for (const auto &[ARange, AChanged] : AChanges) {
        ANewText += AText.mid(P, ARange.StartIndex - P) + AChanged;
        P = ARange.GetEndIndex() + 1;
    }
    AItem.Initialize(TRkRange::Create2(AChanges.front().first.StartIndex, AChanges.back().first.GetEndIndex()), ANewText);
    return true;
}

bool TNbx4SimpleBuffer::CanEditLyricVerse_Change(
    int32_t ALyricVerseBufferIndex, const TrecNbx4LyricVerseInfo &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    const TRkRange Line = Lyric_GetABCTextRange_VerseIndex(ALyricVerseBufferIndex);
    if (!Lyric_CheckVerseBufferIndex(ALyricVerseBufferIndex) || Line.IsInvalidOrEmpty()) return false;
    // Made as a new verse is (with automatic placing the skip runs are computed), then the dialog's
    // font and room kept with it.
    TrecNbx4ABCParseInfo_Lyrics_Verse Verse = Lyric_MakeVerseParseInfo(NewValue);
    if (Verse.IsEmpty()) return false;
    Verse.VersePrefix.Value.ExtraInfo = NewValue.ExtraData;
    if (CanChangeLyricVerseInPlace(*this, *Lyric_GetVerseBufferPtrFromVerseBufferIndex(ALyricVerseBufferIndex), Verse, AItem))
        return true;
    AItem = Lyric_ReplaceLyricLines(Line, VerseText(Verse));
    return true;
}

// ---- One syllable -----------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanChangePureLyric(
    int32_t ALyric, const TrecNbx4SymbolPureLyricData &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    if (!FABCBuffer || !Attach_IsLyric(ALyric)) return false;
    TRkRange Range = Lyric_GetABCTextRange_Text(ALyric);
    if (Range.IsInvalidOrEmpty()) return false;
    TrecNbx4SymbolPureLyricData Data = NewValue;
    QString NewText = Data.ToABCText();
    if (NewText.isEmpty()) return false;
    // The blank that ends a word in the text is the text's own and stays as it is.
    const QString &Text = FABCBuffer->GetABCText();
    int32_t Last = Range.GetEndIndex();
    while (Last > Range.StartIndex && IsLyricBlank(Text.at(Last)) && !IsLyricBlank(NewText.back())) --Last;
    Range = TRkRange::Create2(Range.StartIndex, Last);
    // The syllable must not run into what follows it (the next syllable or a word of the next line),
    // by the rule a verse is written with: a character that stands as a syllable of its own (a CJK
    // character, a noncharacter) gets no blank before it.
    const int32_t After = Range.GetEndIndex() + 1;
    if (After < int32_t(Text.size()) && ABC_SectionLyrics_ItemsNeedBlank(NewText.back(), Text.at(After))) NewText += u' ';
    AItem.Initialize(Range, NewText);
    return true;
}

bool TNbx4SimpleBuffer::CanChangePureLyric_Highlight(
    const TrecNbx4SymbolPureLyricData &NewValue, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem = InvalidItem();
    NewHighlight = Highlight_Get();
    int32_t Lyric = -1;
    if (!Edit_HighlightAttachPrecondition(sbstLyric, true, Lyric)) return false;
    return CanChangePureLyric(Lyric, NewValue, AItem);
}

// The syllable joins the one before it on that one's note: both texts in one syllable, every
// character with the melisma lines the note's length gives. The syllables after it fall one note
// earlier, which is what the merge is for (two characters had been typed for one note).
bool TNbx4SimpleBuffer::Lyrics_CanMergeLyric(int32_t ALyric, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    if (Basic_IsEmpty() || !Attach_IsLyric(ALyric) || !Attach_IsLyric(ALyric - 1)) return false;
    const int32_t Verse = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    const TRkRange Lyrics = Lyric_GetAttachIndexRangeFromVerseBufferIndex(Verse);
    if (!Lyrics.IsNonEmpty() || Lyrics.Length < 2 || !Lyrics.Include(ALyric) || !Lyrics.Include(ALyric - 1)) return false;
    const int32_t Note = Attach_GetBasicIndex(ALyric - 1);
    const auto *N = dynamic_cast<const TNbx4SymbolNote *>(Basic_GetSymbol(Note));
    if (!Basic_IsNote(Note) || !N) return false;
    const TRkRange First = Lyric_GetABCTextRange_Text(ALyric - 1);
    const TRkRange Second = Lyric_GetABCTextRange_Text(ALyric);
    const TrecNbx4ABCParseInfo_Lyric *P1 = Lyric_GetParseInfoPtrFromAttachIndex(ALyric - 1);
    const TrecNbx4ABCParseInfo_Lyric *P2 = Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    if (!P1 || !P2 || First.IsInvalidOrEmpty() || Second.IsInvalidOrEmpty() || Second.StartIndex <= First.GetEndIndex())
        return false;
    TrecNbx4SymbolPureLyricData Merged
        = P1->Text.Data.Merge(&P2->Text.Data, UnderlineCountForNoteDuration(N->SymbolRec.GetDuration()));
    const QString NewText = Merged.ToABCText();
    if (NewText.isEmpty()) return false;
    const QString &Text = FABCBuffer->GetABCText();
    const TRkRange Run1 = P1->RightLocation.Header.IsValid() ? P1->RightLocation.Header.ABCTextRange : TRkRange::Invalid();
    const TRkRange Run2 = P2->RightLocation.Header.IsValid() ? P2->RightLocation.Header.ABCTextRange : TRkRange::Invalid();
    // Between the two syllables usually stand only blanks, the first one's skip run and at most one
    // line break: the joined syllable then takes their whole stretch.
    bool bPlain = true;
    int32_t Breaks = 0;
    for (int32_t i = First.GetEndIndex() + 1; i < Second.StartIndex && bPlain; ++i) {
        const QChar C = Text.at(i);
        if (C == u'\r' || C == u'\n') {
            if (C == u'\r' || i == 0 || Text.at(i - 1) != u'\r') ++Breaks; // CR LF is one break
            bPlain = Breaks <= 1;
        } else if (!IsLyricBlank(C) && !(Run1.IsNonEmpty() && Run1.Include(i))) {
            bPlain = false;
        }
    }
    if (bPlain) {
        AItem.Initialize(TRkRange::Create2(First.StartIndex, Second.GetEndIndex()), NewText);
        return true;
    }
    // A comment, an empty line or other sections (the verse goes on in a later .Words block) stand
    // between them and stay as they are: the first syllable and its skip run become the joined
    // syllable with the second one's run, and the second syllable goes with its run and the blanks
    // after it on its line.
    int32_t FirstEnd = First.GetEndIndex();
    if (Run1.IsNonEmpty() && Run1.StartIndex > FirstEnd && Run1.GetEndIndex() < Second.StartIndex) FirstEnd = Run1.GetEndIndex();
    int32_t SecondEnd = Second.GetEndIndex();
    QString SecondRun;
    if (Run2.IsNonEmpty() && Run2.StartIndex > SecondEnd) {
        SecondRun = Text.mid(Run2.StartIndex, Run2.Length);
        SecondEnd = Run2.GetEndIndex();
    }
    while (SecondEnd + 1 < int32_t(Text.size()) && (Text.at(SecondEnd + 1) == u' ' || Text.at(SecondEnd + 1) == u'\t'))
        ++SecondEnd;
    AItem.Initialize(TRkRange::Create2(First.StartIndex, SecondEnd),
        NewText + SecondRun + Text.mid(FirstEnd + 1, Second.StartIndex - FirstEnd - 1));
    return true;
}

bool TNbx4SimpleBuffer::Lyrics_CanMergeLyric_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem = InvalidItem();
    NewHighlight = Highlight_Get();
    int32_t Lyric = -1;
    if (!Edit_HighlightAttachPrecondition(sbstLyric, true, Lyric)) return false;
    if (!Lyrics_CanMergeLyric(Lyric, AItem)) return false;
    NewHighlight.InitializeToAttach(Lyric - 1);
    return true;
}

// ---- Breaking a verse and rows of its own ---------------------------------------------------------------

bool TNbx4SimpleBuffer::CanBreakLyricVerse(
    int32_t ALyricVerseBufferIndex, int32_t BreakPosWithinVerseBuffer, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(ALyricVerseBufferIndex);
    if (!V || !V->IsValid() || BreakPosWithinVerseBuffer <= 0
        || BreakPosWithinVerseBuffer >= int32_t(V->LyricsArray.size()))
        return false;
    return NewVerseLineBefore(*this, *V, BreakPosWithinVerseBuffer, V->VersePrefix.Value, AItem);
}

bool TNbx4SimpleBuffer::CanBreakLyricVerse(int32_t ALyric, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    int32_t Verse = -1, Pos = -1;
    if (!Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, Verse, Pos)) return false;
    if (!Line_CheckIndex(GetLineIndexFromBasicIndex(Attach_GetBasicIndex(ALyric)))) return false;
    return CanBreakLyricVerse(Verse, Pos, AItem);
}

bool TNbx4SimpleBuffer::CanBreakLyricVerse_Highlight(TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem = InvalidItem();
    NewHighlight = Highlight_Get();
    int32_t Lyric = -1;
    if (!Edit_HighlightAttachPrecondition(sbstLyric, true, Lyric)) return false;
    if (!CanBreakLyricVerse(Lyric, AItem)) return false;
    NewHighlight = TrecNbx4Highlight();
    return true;
}

bool TNbx4SimpleBuffer::CanChangeLyricVerseVertLocationOfPartial(int32_t ALyricVerseBufferIndex,
    const TRkRange &BreakRangeWithinVerseBuffer, float NewVertLocationLocked, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(ALyricVerseBufferIndex);
    const TRkRange &Run = BreakRangeWithinVerseBuffer;
    if (!V || !V->IsValid() || Run.IsInvalidOrEmpty() || Run.GetEndIndex() >= int32_t(V->LyricsArray.size()))
        return false;
    TrecNbx4LyricVersePrefix Locked = V->VersePrefix.Value;
    Locked.VertInfo.bLockVertLocation = true;
    Locked.VertInfo.VertLocation_Locked = NewVertLocationLocked;
    TrecNbx4ABCTextReplaceItem Item = InvalidItem();
    if (Run.StartIndex == 0) {
        // The verse's own prefix; the implicit first verse, which has none written, gets one.
        const TRkRange Prefix = V->VersePrefix.Header.ABCTextRange;
        if (Prefix.IsValid())
            Item.Initialize(Prefix, Prefix.Length > 0 ? Locked.ToABCText() : Locked.ToABCText() + u' ');
    } else {
        NewVerseLineBefore(*this, *V, Run.StartIndex, Locked, Item);
    }
    if (!Item.IsInvalid()) ABC_TextReplaceItems_Add(AItems, Item);
    // The rest of the verse keeps the row it had.
    if (Run.GetEndIndex() < int32_t(V->LyricsArray.size()) - 1
        && NewVerseLineBefore(*this, *V, Run.GetEndIndex() + 1, V->VersePrefix.Value, Item))
        ABC_TextReplaceItems_Add(AItems, Item);
    return true;
}

bool TNbx4SimpleBuffer::CanAdjustLyricVerseVertPos_WithinOneLine(int32_t ALineIndex, int32_t ALyricVerseBufferIndex,
    float Delta_VertPos, TNbx4ABCTextReplaceItems &AItems, bool bForSet) const
{
    AItems.clear();
    if (!Line_CheckIndex(ALineIndex) || !Lyric_CheckVerseInfo(ALyricVerseBufferIndex) || GetNoteCount() == 0) return false;
    TRkRange Notes, Lyrics, Places;
    if (!Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(ALyricVerseBufferIndex, ALineIndex, Notes, Lyrics, Places))
        return false;
    const float NewPlace
        = bForSet ? Delta_VertPos : Lyric_GetActualVerseVertLocation(ALyricVerseBufferIndex, ALineIndex) + Delta_VertPos;
    return CanChangeLyricVerseVertLocationOfPartial(ALyricVerseBufferIndex, Places, NewPlace, AItems);
}

bool TNbx4SimpleBuffer::CanAdjustLyricVerseVertPos_WithinOneLine(
    int32_t ALyric, float Delta_VertPos, TNbx4ABCTextReplaceItems &AItems, bool bForSet) const
{
    AItems.clear();
    if (!Attach_IsLyric(ALyric)) return false;
    const int32_t Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(ALyric));
    if (!Line_CheckIndex(Line)) return false;
    return CanAdjustLyricVerseVertPos_WithinOneLine(
        Line, Lyric_GetVerseBufferIndexFromAttachIndex(ALyric), Delta_VertPos, AItems, bForSet);
}

bool TNbx4SimpleBuffer::CanAdjustLyricVerseVertLocation(int32_t ALyric, float ADelta, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Attach_IsLyric(ALyric)) return false;
    const int32_t Verse = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(Verse);
    if (!V || V->IsEmpty()) return false;
    const TrecNbx4LyricVersePrefix_VertInfo &VI = V->VersePrefix.Value.VertInfo;
    const int32_t Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(ALyric));
    const float Place = VI.bLockVertLocation ? VI.VertLocation_Locked
        : Line_CheckIndex(Line)              ? Lyric_GetActualVerseVertLocation(Verse, Line)
                                             : VI.GetRealVertLocation();
    return CanChangeLyricVerseVertLocationOfPartial(
        Verse, TRkRange::Create(0, int32_t(V->LyricsArray.size())), Place + ADelta, AItems);
}

// ---- Merging the verses of one number -----------------------------------------------------------------

void TNbx4SimpleBuffer::_MergeVerse(TrecNbx4ABCParseInfo_Lyrics_Verse *APVerse1,
    const TrecNbx4ABCParseInfo_Lyrics_Verse *APVerse2, int32_t &LastBasicIndexOfVerse1) const
{
    if (!APVerse1 || !APVerse2 || APVerse1->LyricsArray.empty() || APVerse2->LyricsArray.empty()) return;
    if (APVerse2->FromBasicIndex < APVerse1->FromBasicIndex) return;
    if (LastBasicIndexOfVerse1 < 0) {
        if (!APVerse1->AttachIndexRange.IsNonEmpty()) return;
        LastBasicIndexOfVerse1 = Attach_GetBasicIndex(APVerse1->AttachIndexRange.GetEndIndex());
    }
    if (LastBasicIndexOfVerse1 < 0 || APVerse2->FromBasicIndex < 0) return;
    TrecNbx4ABCParseInfo_Lyric &Last = APVerse1->LyricsArray.back();
    Last.RightLocation.BarlinesCount = 0;
    Last.RightLocation.NotesCount
        = GetNoteCount(TRkRange::Create2(LastBasicIndexOfVerse1 + 1, APVerse2->FromBasicIndex - 1));
    for (const TrecNbx4ABCParseInfo_Lyric &Item : APVerse2->LyricsArray) APVerse1->AddItem(Item);
    if (APVerse2->AttachIndexRange.IsNonEmpty())
        LastBasicIndexOfVerse1 = Attach_GetBasicIndex(APVerse2->AttachIndexRange.GetEndIndex());
}

bool TNbx4SimpleBuffer::CanMergeAllVersesWithSameVerseNumber(
    int32_t VerseNumber, TNbx4ABCTextReplaceItems &AItems, const TRkRange &BasicIndexRange) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(BasicIndexRange)) return false;
    const bool bWithinOneLine
        = GetLineIndexFromBasicIndex(BasicIndexRange.StartIndex) == GetLineIndexFromBasicIndex(BasicIndexRange.GetEndIndex());
    std::vector<int32_t> Run;
    for (int32_t v : Lyric_GetVerseArray(BasicIndexRange, VerseNumber)) {
        const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        if (!V || V->IsCompound()) break;
        if (!Float_IsEqual(V->VersePrefix.Value.GetRealVertLocation(), float(VerseNumber), 0.01f)) break;
        const int32_t System = System_GetSystemLineIndexFromLineIndex(GetLineIndexFromBasicIndex(V->FromBasicIndex));
        if (!bWithinOneLine && System_IsMultiParts(System)) break;
        Run.push_back(v);
    }
    if (Run.size() < 2) return false;
    TrecNbx4ABCParseInfo_Lyrics_Verse First = *Lyric_GetVerseBufferPtrFromVerseBufferIndex(Run.front());
    int32_t Last = -1;
    TrecNbx4ABCTextReplaceItem Item;
    for (std::size_t i = 1; i < Run.size(); ++i) {
        _MergeVerse(&First, Lyric_GetVerseBufferPtrFromVerseBufferIndex(Run[i]), Last);
        if (CanDeleteLyricsVerse(Run[i], Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    const TRkRange Line = Lyric_GetABCTextRange_VerseIndex(Run.front());
    if (Line.IsInvalidOrEmpty()) {
        AItems.clear();
        return false;
    }
    ABC_TextReplaceItems_Add(AItems, Lyric_ReplaceLyricLines(Line, VerseText(First)));
    return true;
}

bool TNbx4SimpleBuffer::CanMergeAllVerses(TNbx4ABCTextReplaceItems &AItems, const TRkRange &VerseStartBasicIndexRange) const
{
    AItems.clear();
    const TRkRange Numbers = Lyric_GetVerseNumberRange();
    for (int32_t n = Numbers.StartIndex; Numbers.IsNonEmpty() && n <= Numbers.GetEndIndex(); ++n) {
        TNbx4ABCTextReplaceItems Items;
        if (!CanMergeAllVersesWithSameVerseNumber(n, Items, VerseStartBasicIndexRange)) continue;
        // A verse that spans several numbers is merged once only.
        TNbx4ABCTextReplaceItems Both = AItems;
        ABC_TextReplaceItems_AddRange(Both, Items);
        if (!ABC_TextReplaceItems_Overlap(Both)) AItems = std::move(Both);
    }
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::CanMergeAllVerses_Range(
    TNbx4ABCTextReplaceItems &AItems, const TRkRange &VerseStartBasicIndexRange) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(VerseStartBasicIndexRange)) return false;
    return CanMergeAllVerses(AItems, VerseStartBasicIndexRange);
}

// ---- Placing syllables again, dropping them on another note -------------------------------------------

bool TNbx4SimpleBuffer::CanReformatLyricsVerseFromPos(int32_t fromLyric, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    int32_t Verse = -1, Pos = -1;
    if (!Lyric_GetVerseIndexAndBufferPosFromAttachIndex(fromLyric, Verse, Pos)) return false;
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(Verse);
    if (!V || Pos < 0 || Pos >= int32_t(V->LyricsArray.size())) return false;
    // Each syllable's skip run becomes what the automatic placing gives from its note on.
    int32_t From = Attach_GetBasicIndex(fromLyric);
    for (std::size_t k = std::size_t(Pos); k < V->LyricsArray.size(); ++k) {
        int32_t Skipped = 0;
        const int32_t To = FindNextLyricPos(From, Skipped);
        if (To < 0) break;
        const TrecNbx4ABCParseInfo_Lyric &Item = V->LyricsArray[k];
        const bool bSame = Item.RightLocation.Header.IsValid()
            ? Item.RightLocation.BarlinesCount == 0 && Item.RightLocation.NotesCount == Skipped
            : Skipped == 0;
        TrecNbx4HorzLocation Location;
        Location.InitializeToSkipNoteCount(Skipped);
        TrecNbx4ABCTextReplaceItem Change;
        if (!bSame && Lyrics_CanChangeLyricRightLocation(&Item, Location, Change) && !Change.IsInvalid())
            ABC_TextReplaceItems_Add(AItems, Change);
        From = To;
    }
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::CanReformatLyricsVerseFromPos_Highlight(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    int32_t Lyric = -1;
    if (!Edit_HighlightAttachPrecondition(sbstLyric, true, Lyric)) return false;
    return CanReformatLyricsVerseFromPos(Lyric, AItems);
}

bool TNbx4SimpleBuffer::Lyrics_CanMoveLyricsToNote(int32_t ALyric, int32_t ANewNote, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    if (!Attach_IsLyric(ALyric) || !Basic_IsNote(ANewNote)) return false;
    const int32_t Offset = Lyrics_GetNoteIndex(ANewNote) - Lyrics_GetNoteIndex(Attach_GetBasicIndex(ALyric));
    if (Offset == 0) return false;
    return Lyrics_CanMoveLyrics(ALyric, Offset, AItem);
}

bool TNbx4SimpleBuffer::Lyrics_CanMoveLyricsToNote_Highlight(int32_t ANewNote, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    int32_t Lyric = -1;
    if (!Edit_HighlightAttachPrecondition(sbstLyric, false, Lyric)) return false;
    return Lyrics_CanMoveLyricsToNote(Lyric, ANewNote, AItem);
}
