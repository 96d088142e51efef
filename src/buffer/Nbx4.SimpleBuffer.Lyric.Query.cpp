// Lyric questions of the edits, dialogs and key handlers: verses against note ranges, the text
// ranges of syllables and verses, syllables lying over each other, verses made from the lyric
// dialogs' record, the verse dialog's preview text and moving from one syllable to the next.

#include "Nbx4.SimpleBuffer.h"

#include "MyUtils.Math.h"
#include "Nbx4.ABC.Common.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Positions of syllables on one row or column match within this (mm).
constexpr float cLyricPosTolerance = 0.01f;
// A syllable lies over another when its box stays inside the other's grown by this (mm).
constexpr float cOverlayTolerance = 0.2f;
// Up and down look for syllables at most this far to either side (mm).
constexpr float cVertMoveReach = 10.0f;

// The test runs one way only: a small box within a large one passes, the large one against the
// small does not. A box also counts as inside itself. Each side may stick out by ATolerance.
bool RectIsInside(const TGPRectF &AInner, const TGPRectF &AOuter, float ATolerance)
{
    return AInner.GetLeft() >= AOuter.GetLeft() - ATolerance && AInner.GetTop() >= AOuter.GetTop() - ATolerance
        && AInner.GetRight() <= AOuter.GetRight() + ATolerance && AInner.GetBottom() <= AOuter.GetBottom() + ATolerance;
}

// The dialog's text with blank lines at its head removed and every line trimmed of the score
// text's blanks, joined with CR. A full-width space at a line's head is a syllable (it moves the
// verse one note on) and stays.
QString TrimLyricLines(const QString &AText)
{
    // "\r\n" comes first in the alternation so that it counts as one line break; with "\r" tried
    // first it would split into two and leave an empty line between.
    QStringList Lines = AText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Trimming has to come before the removal of empty lines, so that a line of blanks only at the
    // head is dropped too.
    for (QString &L : Lines) L = ABC_Text_Trim(L);
    while (!Lines.isEmpty() && Lines.front().isEmpty()) Lines.removeFirst();
    // Only the head is cleared of empty lines. Those in the middle or at the end stay as extra
    // CRs: "\n\nla\n\nlu" becomes "la\r\rlu".
    return Lines.join(u'\r');
}

} // namespace

// ---- Syllables ------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::Lyric_GetParseInfoFromAttachIndex(int32_t AAttachIndex, TrecNbx4ABCParseInfo_Lyric &AItem) const
{
    const TrecNbx4ABCParseInfo_Lyric *P = Lyric_GetParseInfoPtrFromAttachIndex(AAttachIndex);
    // AItem is left as the caller passed it when there is no parse info, so it may be read only
    // after a true result.
    if (!P) return false;
    AItem = *P;
    return true;
}

TrecNbx4SymbolPureLyricData TNbx4SimpleBuffer::Lyric_Highlight_GetPureLyricData() const
{
    TrecNbx4SymbolPureLyricData Data;
    Data.SetToDefault();
    // Set to default a second time, so that nothing a failed call may have written into Data
    // reaches the caller.
    if (!Lyric_GetPureLyricData(Highlight_GetAttachIndex(), Data)) Data.SetToDefault();
    return Data;
}

// Narrows a verse to the syllables hung on the given notes. One forward walk does it, which relies
// on the verse's attach indexes running in note order. With syllables 20, 21, 22 on notes 4, 6, 9
// and the range 5..8, First is 21; syllable 22 lies past the end, so Last is 21 and the result is
// 21..21.
TRkRange TNbx4SimpleBuffer::_Lyric_GetAttachIndexRangeFromBasicIndexRange(
    int32_t AVerseIndex, const TRkRange &ABasicIndexRange) const
{
    const TRkRange Verse = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseIndex);
    if (!Verse.IsNonEmpty() || !ABasicIndexRange.IsNonEmpty()) return TRkRange::Invalid();
    const int32_t RangeEnd = ABasicIndexRange.GetEndIndex();
    int32_t First = -1, Last = -1;
    for (int32_t i = Verse.StartIndex; i <= Verse.GetEndIndex(); ++i) {
        const int32_t Note = Attach_GetBasicIndex(i);
        if (First < 0 && Note >= ABasicIndexRange.StartIndex) First = i;
        if (Note >= RangeEnd) {
            Last = Note == RangeEnd ? i : i - 1;
            break;
        }
    }
    if (First < 0 || Last < 0) return TRkRange::Create(std::max(First, Verse.StartIndex), 0);
    // The range falls into a gap between two syllables. With syllables 21 and 22 on notes 6 and 9
    // and the range 7..8, First is 22 and Last 21: the empty range returned still tells which
    // syllable comes next.
    if (Last < First) return TRkRange::Create(First, 0);
    return TRkRange::Create2(First, Last);
}

// ---- Verses against note ranges ---------------------------------------------------------------------

std::vector<int32_t> TNbx4SimpleBuffer::Lyric_GetVerseArray(
    const TRkRange &ABasicIndexRange, int32_t AVerseNumber) const
{
    std::vector<int32_t> R;
    for (int32_t i = 0; i < Lyric_GetVerseBufferCount(); ++i) {
        if (!Lyric_VerseIntersectsWithBasicIndexRange(i, ABasicIndexRange)) continue;
        // A negative AVerseNumber takes verses of whatever number. Otherwise the verse's number
        // range must include it, so a verse standing for several numbers is found under each of
        // them.
        if (AVerseNumber >= 0 && !Lyric_GetVerseNumberRangeFromVerseBufferIndex(i).Include(AVerseNumber)) continue;
        R.push_back(i);
    }
    // The result is in order of the start note, not of the verse buffer. The sort is stable, so
    // verses starting on the same note keep their buffer order; Lyric_GetOverlayInfoArray takes
    // its pairs in this order.
    std::stable_sort(R.begin(), R.end(), [this](int32_t A, int32_t B) {
        return Lyric_GetBasicIndexOfVerseStart(A) < Lyric_GetBasicIndexOfVerseStart(B);
    });
    return R;
}

std::vector<int32_t> TNbx4SimpleBuffer::Lyric_GetVerseArray_IncludedByBasicIndexRange(
    const TRkRange &ABasicIndexRange) const
{
    std::vector<int32_t> R;
    if (!ABasicIndexRange.IsNonEmpty()) return R;
    for (int32_t i = 0; i < Lyric_GetVerseBufferCount(); ++i) {
        const TRkRange Notes = Lyric_GetBasicIndexRangeFromVerseBufferIndex(i);
        // The whole verse must lie within the range; a verse that reaches one note beyond it is
        // left out. A verse without notes is never reported.
        if (Notes.IsNonEmpty() && ABasicIndexRange.Include(Notes)) R.push_back(i);
    }
    return R;
}

bool TNbx4SimpleBuffer::Lyric_BasicIndexRangeIsIncludeVerse(const TRkRange &ABasicIndexRange) const
{
    return !Lyric_GetVerseArray_IncludedByBasicIndexRange(ABasicIndexRange).empty();
}

bool TNbx4SimpleBuffer::Lyric_VerseIsAfterBasicIndex(int32_t AVerseIndex, int32_t ABasicIndex) const
{
    const TRkRange Notes = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseIndex);
    // Strictly after: a verse that starts on ABasicIndex itself does not count. The check for
    // notes keeps a verse without any from being reported as after, and
    // Lyric_VerseIsBeforeBasicIndex does the same, so such a verse is neither.
    return Notes.IsNonEmpty() && Notes.StartIndex > ABasicIndex;
}

bool TNbx4SimpleBuffer::Lyric_VerseIsAfterBasicIndexRange(int32_t AVerseIndex, const TRkRange &ABasicIndexRange) const
{
    return ABasicIndexRange.IsNonEmpty() && Lyric_VerseIsAfterBasicIndex(AVerseIndex, ABasicIndexRange.GetEndIndex());
}

bool TNbx4SimpleBuffer::Lyric_VerseIsBeforeBasicIndex(int32_t AVerseIndex, int32_t ABasicIndex) const
{
    const TRkRange Notes = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseIndex);
    return Notes.IsNonEmpty() && Notes.GetEndIndex() < ABasicIndex;
}

bool TNbx4SimpleBuffer::Lyric_VerseIsBeforeBasicIndexRange(int32_t AVerseIndex, const TRkRange &ABasicIndexRange) const
{
    // Measured against the first note of the range, where the test for "after" uses its last. A
    // verse that overlaps the range is therefore neither before nor after it.
    return ABasicIndexRange.IsNonEmpty() && Lyric_VerseIsBeforeBasicIndex(AVerseIndex, ABasicIndexRange.StartIndex);
}

bool TNbx4SimpleBuffer::Lyric_VerseIsIncludeBasicIndex(int32_t AVerseIndex, int32_t ABasicIndex) const
{
    return Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseIndex).Include(ABasicIndex);
}

bool TNbx4SimpleBuffer::Lyric_VerseIsIncludeBasicIndexRange(int32_t AVerseIndex, const TRkRange &ABasicIndexRange) const
{
    const TRkRange Notes = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseIndex);
    return Notes.IsNonEmpty() && ABasicIndexRange.IsNonEmpty() && Notes.Include(ABasicIndexRange);
}

bool TNbx4SimpleBuffer::Lyric_VerseIsStartFromBasicIndex(int32_t AVerseIndex, int32_t ABasicIndex) const
{
    const TRkRange Notes = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseIndex);
    return Notes.IsNonEmpty() && Notes.StartIndex == ABasicIndex;
}

bool TNbx4SimpleBuffer::Lyric_VerseIntersectsWithBasicIndexRange(
    int32_t AVerseIndex, const TRkRange &ABasicIndexRange) const
{
    return Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseIndex).IntersectsWith(ABasicIndexRange);
}

int32_t TNbx4SimpleBuffer::Lyric_FindBasicIndexWithLyric(const TRkRange &ABasicIndexRange, bool bBackward) const
{
    if (!ABasicIndexRange.IsNonEmpty()) return -1;
    // The range is cut to the basic buffer, as BasicBuffer is indexed below without a further
    // check. Callers may pass a range that reaches past either end.
    const int32_t First = std::max(0, ABasicIndexRange.StartIndex);
    const int32_t Last = std::min(Basic_GetLast(), ABasicIndexRange.GetEndIndex());
    if (bBackward) {
        for (int32_t i = Last; i >= First; --i)
            if (BasicBuffer[i]->WithLyric()) return i;
    } else {
        for (int32_t i = First; i <= Last; ++i)
            if (BasicBuffer[i]->WithLyric()) return i;
    }
    return -1;
}

// ---- Text ranges -------------------------------------------------------------------------------------

TRkRange TNbx4SimpleBuffer::Lyric_GetABCTextRange_All(int32_t AAttachIndex) const
{
    // The range of the whole lyric item, from its own header; Lyric_GetABCTextRange_Text narrows
    // this to the syllable's text.
    const TrecNbx4ABCParseInfo_Lyric *P = Lyric_GetParseInfoPtrFromAttachIndex(AAttachIndex);
    return P ? P->Header.ABCTextRange : TRkRange::Invalid();
}

// The syllable without the blanks that follow it, so that a replacement keeps the syllables apart.
TRkRange TNbx4SimpleBuffer::Lyric_GetABCTextRange_Text(int32_t AAttachIndex) const
{
    const TrecNbx4ABCParseInfo_Lyric *P = Lyric_GetParseInfoPtrFromAttachIndex(AAttachIndex);
    if (!P) return TRkRange::Invalid();
    // SyllableLast is used only when it lies within the syllable's range. If it does not, the full
    // range is returned, with whatever blanks it ends in.
    const TRkRange &Syllable = P->Text.Header.ABCTextRange;
    if (Syllable.IsNonEmpty() && P->Text.SyllableLast >= Syllable.StartIndex
        && P->Text.SyllableLast <= Syllable.GetEndIndex())
        return TRkRange::Create2(Syllable.StartIndex, P->Text.SyllableLast);
    return Syllable;
}

TRkRange TNbx4SimpleBuffer::Lyric_GetABCTextRange_VerseIndex(int32_t AVerseIndex) const
{
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex);
    return V ? V->ABCTextRange : TRkRange::Invalid();
}

TRkRange TNbx4SimpleBuffer::Lyric_GetABCTextRange_VersePrefix(int32_t AVerseIndex) const
{
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex);
    // A verse can carry a prefix record that has no text of its own. It gives the invalid range
    // here, so callers are not handed an empty range to replace.
    if (!V || !V->VersePrefix.IsValid() || !V->VersePrefix.Header.ABCTextRange.IsNonEmpty()) return TRkRange::Invalid();
    return V->VersePrefix.Header.ABCTextRange;
}

QString TNbx4SimpleBuffer::Lyric_GetLyricLinesText(const TRkRange &ARange) const
{
    QStringList ATexts;
    for (const TRkRange &APart : ABCBuffer().GetLyricLineParts(ARange)) ATexts << GetABCText(APart);
    return ATexts.join(u'\r');
}

// Besides the text this turns APos, a position in the score text, into an offset in the returned
// text. It is counted along while the text is built, because dropped comments, blank pieces and
// empty lines shift what follows.
QString TNbx4SimpleBuffer::Lyric_GetLyricLinesText_WithoutComments(
    const TRkRange &ARange, int32_t APos, int32_t &AOffset) const
{
    const TNbx4ABCBuffer &B = ABCBuffer();
    QStringList ALines;
    int32_t ALength = 0; // of the lines so far, each with its line end
    // Stays -1 when APos falls in a comment, in a blank piece or outside the lyric parts, since no
    // place in the result matches it then.
    AOffset = -1;
    for (const TRkRange &APart : B.GetLyricLineParts(ARange)) {
        const int32_t AFirst = B.GetLineIndexFromPos(APart.StartIndex), ALast = B.GetLineIndexFromPos(APart.GetEndIndex());
        for (int32_t i = std::max(AFirst, 0); i <= ALast; ++i) {
            QString ALine;
            // Text around a comment within a line is kept apart by a blank.
            for (const TRkRange &R : B.NonCommentRangesArrayArray[i]) {
                const TRkRange APiece = TRkRange::Intersect(R, APart);
                // A blank piece is dropped before the separating blank is added, so it leaves no
                // stray blank and a line made only of such pieces counts as empty.
                if (!APiece.IsNonEmpty() || ABC_Scan_RangeIsBlank(B.GetABCText(), APiece)) continue;
                if (!ALine.isEmpty()) ALine += u' ';
                // Must run after the separator and before the piece is added, while ALine's size
                // is the piece's start. After a first line of 5 characters ALength is 6; with APos
                // 2 characters into the first piece of the next line the offset is 6 + 0 + 2 = 8.
                if (APiece.Include(APos)) AOffset = ALength + int32_t(ALine.size()) + APos - APiece.StartIndex;
                ALine += GetABCText(APiece);
            }
            if (ALine.isEmpty()) continue;
            ALines << ALine;
            // The extra 1 is the CR that join puts after the line. Lines skipped as empty add
            // nothing, as they are not in ALines either.
            ALength += int32_t(ALine.size()) + 1;
        }
    }
    return ALines.join(u'\r');
}

TrecNbx4ABCTextReplaceItem TNbx4SimpleBuffer::Lyric_ReplaceLyricLines(const TRkRange &ARange, const QString &ANewText) const
{
    TrecNbx4ABCTextReplaceItem AItem;
    const TNbx4ABCBuffer &B = ABCBuffer();
    // Before the sections only a line with a verse prefix holds lyrics: a verse written there
    // stays on its one line.
    const int32_t AFirstLine = B.GetLineIndexFromPos(ARange.StartIndex);
    QString AText = ANewText;
    if (B.CheckLineIndex(AFirstLine) && B.LineTypeArray[AFirstLine] == altSectionNone_LyricsPrefix_Start)
        AText.replace(u'\r', u' ');
    const std::vector<TRkRange> AParts = B.GetLyricLineParts(ARange);
    // With one part or none there is nothing in between to keep, and ARange as given is replaced.
    if (AParts.size() < 2) {
        AItem.Initialize(ARange, AText);
        return AItem;
    }
    // A single replacement has to span all the parts, so the text between them is carried over
    // behind the new text or it would be lost. With parts 10..19 and 30..39, text 20..29 is
    // appended and 10..39 is replaced.
    for (std::size_t k = 1; k < AParts.size(); ++k)
        AText += GetABCText(TRkRange::Create2(AParts[k - 1].GetEndIndex() + 1, AParts[k].StartIndex - 1));
    AItem.Initialize(TRkRange::Create2(AParts.front().StartIndex, AParts.back().GetEndIndex()), AText);
    return AItem;
}

// Does the job with one replacement per part, so the text between the parts stays where it is. The
// first part takes all the new text and the others are emptied. Without lyric parts the list is
// empty and ANewText is not used.
TNbx4ABCTextReplaceItems TNbx4SimpleBuffer::Lyric_ReplaceLyricLineParts(const TRkRange &ARange, const QString &ANewText) const
{
    TNbx4ABCTextReplaceItems AItems;
    const std::vector<TRkRange> AParts = ABCBuffer().GetLyricLineParts(ARange);
    for (std::size_t k = 0; k < AParts.size(); ++k) {
        TrecNbx4ABCTextReplaceItem AItem;
        AItem.Initialize(AParts[k], k == 0 ? ANewText : QString());
        ABC_TextReplaceItems_Add(AItems, AItem);
    }
    return AItems;
}

// ---- A new verse -----------------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::Lyric_GetBasicIndexForAddNewVerse() const
{
    // A highlighted note wins. Any other highlight, or a selection, gives -1; only a bare caret
    // leads on to the next note, and no further than its own line.
    if (Highlight_IsNote()) return Highlight_GetBasicIndex();
    if (!Highlight_IsEmpty() || !Selection_IsEmpty()) return -1;
    return Basic_FindNextNote_AtSameLine(GetCaretEditPos());
}

// ---- Syllables lying over each other -------------------------------------------------------------

std::vector<int32_t> TNbx4SimpleBuffer::Lyric_GetOverlayLyricArray(int32_t AAttachIndex) const
{
    std::vector<int32_t> R;
    if (!Attach_IsLyric(AAttachIndex)) return R;
    const int32_t Note = Attach_GetBasicIndex(AAttachIndex);
    const TNbx4Symbol *N = Basic_GetSymbol(Note);
    if (!N) return R;
    const int32_t Page = GetPageIndexFromBasicIndex(Note);
    // This box is the outer one below, so the answer holds syllables that fit within it and not a
    // larger one that covers it. The syllable fits its own box too and is in the answer when its
    // note lists it.
    const TGPRectF Own = Attach_GetSymbol(AAttachIndex)->BoundsWithPos();
    for (int32_t i : N->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray) {
        // Positions are compared within one page only, so the page is checked before the boxes.
        if (!Attach_IsLyric(i) || GetPageIndexFromBasicIndex(Attach_GetBasicIndex(i)) != Page) continue;
        if (RectIsInside(Attach_GetSymbol(i)->BoundsWithPos(), Own, cOverlayTolerance)) R.push_back(i);
    }
    return R;
}

int32_t TNbx4SimpleBuffer::Lyric_GetOverlayLyricWithinVerseOfLeastCharCount(int32_t AAttachIndex) const
{
    int32_t Best = -1, BestCount = std::numeric_limits<int32_t>::max();
    for (int32_t i : Lyric_GetOverlayLyricArray(AAttachIndex)) {
        const TRkRange Verse
            = Lyric_GetAttachIndexRangeFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(i));
        const int32_t Count = Verse.IsNonEmpty() ? Verse.Length : 0;
        // The count is the number of syllables in the verse. Strictly less keeps the first one
        // found on a tie, and a syllable whose verse range is empty counts 0 and so beats any
        // verse with syllables. Without candidates the result is -1.
        if (Count < BestCount) {
            Best = i;
            BestCount = Count;
        }
    }
    return Best;
}

std::vector<TrecNbx4RulesCheckItem_LyricOverlap> TNbx4SimpleBuffer::Lyric_GetOverlayInfoArray(
    int32_t AVerseNumber) const
{
    std::vector<TrecNbx4RulesCheckItem_LyricOverlap> R;
    const std::vector<int32_t> Verses = Lyric_GetVerseArray(TRkRange::Create(0, Basic_GetCount()), AVerseNumber);
    for (size_t i = 0; i < Verses.size(); ++i) {
        const TRkRange A = Lyric_GetBasicIndexRangeFromVerseBufferIndex(Verses[i]);
        // Starting at i + 1 reports each pair once and no verse against itself. Three verses over
        // the same notes give three items. Verse 1 of an item starts no later than verse 2, as the
        // array is sorted by start note.
        for (size_t j = i + 1; j < Verses.size(); ++j) {
            // Only the notes both verses cover are reported: 0..9 and 8..15 give 8..9.
            const TRkRange Shared = TRkRange::Intersect(A, Lyric_GetBasicIndexRangeFromVerseBufferIndex(Verses[j]));
            if (!Shared.IsNonEmpty()) continue;
            TrecNbx4RulesCheckItem_LyricOverlap Item;
            Item.VerseIndex1 = Verses[i];
            Item.VerseIndex2 = Verses[j];
            Item.BasicIndexRange = Shared;
            R.push_back(Item);
        }
    }
    return R;
}

// ---- Verses from the lyric dialogs -------------------------------------------------------------------

TrecNbx4ABCParseInfo_Lyrics_Verse TNbx4SimpleBuffer::Lyric_MakeVerseParseInfo(const TrecNbx4LyricVerseInfo &AInfo) const
{
    // The text ranges in the returned verse count from the start of this trimmed text, not of the
    // score text or of the dialog's own text.
    const QString Text = TrimLyricLines(AInfo.ABCText_Lyrics);
    TrecNbx4LyricVersePrefix_WithParseInfo Prefix;
    // The prefix is built from the dialog's values and has no written text, hence the range of
    // length 0. The verse's range likewise starts at 0 and covers only the lyrics.
    Prefix.SetToDefaultForLyrics(TRkRange::Create(0, 0));
    TrecNbx4LyricExtraData Extra;
    Extra.SetToDefault();
    Prefix.Value.Initialize(AInfo.VertInfo, AInfo.HorzLocation, Extra);
    TrecNbx4ABCParseInfo_Lyrics_Verse Verse;
    Verse.Initialize(Prefix, {}, TRkRange::Create(0, int32_t(Text.size())));
    if (Text.isEmpty()) return Verse;

    const TRkRange All = TRkRange::Create(0, int32_t(Text.size()));
    // Without automatic placing the text is parsed as it stands, with the placing characters the
    // user typed, and skips the reformatting at the end.
    if (!AInfo.bAutoRightLocate) {
        int32_t Last = -1;
        Verse.AppendToLyricsArray(Text, All, Last);
        return Verse;
    }
    // Every syllable becomes an item on the next free note; a "/" the user typed only held a place,
    // and a character that reads as no syllable is passed over.
    for (int32_t P = 0; P < All.Length;) {
        if (ABC_Scan_IsBlankChar(Text[P])) {
            ++P;
            continue;
        }
        TrecNbx4ABCParseInfo_Lyric Item;
        Item.SetToInvalid();
        int32_t Last = -1;
        // A syllable that ends before P counts as not read. P then moves on by one character, so
        // each pass advances and the loop comes to an end.
        if (!ABC_SectionLyrics_ParsePureLyric(Text, TRkRange::Create2(P, All.GetEndIndex()), Item.Text, Last)
            || Last < P) {
            ++P;
            continue;
        }
        if (Item.Text.Data.Text != QStringLiteral("/")) {
            Item.Header.aType = pitLyric;
            Item.Header.ABCTextRange = Item.Text.Header.ABCTextRange;
            Verse.AddItem(std::move(Item));
        }
        P = Last + 1;
    }
    // Comes after the loop because it needs the full list of items. The verse's text is written
    // from the result in Lyric_GetABCTextOfVerse_AutoRightLocation.
    Lyrics_ReformatLyricsVerse(Verse, true, false);
    return Verse;
}

QString TNbx4SimpleBuffer::Lyric_GetABCTextOfVerse_AutoRightLocation(const TrecNbx4LyricVerseInfo &AInfo) const
{
    // Only the location and the lyrics are copied; the rest stays at its default because just the
    // lyrics text is asked for. The flag is set here, so the result does not depend on what the
    // caller's record says.
    TrecNbx4LyricVerseInfo Info;
    Info.SetToDefault();
    Info.HorzLocation = AInfo.HorzLocation;
    Info.ABCText_Lyrics = AInfo.ABCText_Lyrics;
    Info.bAutoRightLocate = true;
    return Lyric_MakeVerseParseInfo(Info).ToABCText_Lyrics();
}

bool TNbx4SimpleBuffer::Lyric_GetABCTextOfVerse(
    const TrecNbx4LyricVerseInfo &AInfo, bool bNoReturn, QString &AABCText) const
{
    // Without automatic placing the dialog's text is passed on untrimmed.
    AABCText = AInfo.bAutoRightLocate ? Lyric_GetABCTextOfVerse_AutoRightLocation(AInfo) : AInfo.ABCText_Lyrics;
    if (bNoReturn) {
        // Each character is replaced by itself, so a CR LF pair becomes two blanks. A text of line
        // breaks only therefore ends up as blanks, which is not empty, and gives true.
        AABCText.replace(u'\r', u' ');
        AABCText.replace(u'\n', u' ');
    }
    return !AABCText.isEmpty();
}

// ---- The verse dialog's preview ----------------------------------------------------------------------

// The preview lays the melody out on its own, so line breaks and locked widths of the score are
// left behind.
bool TNbx4SimpleBuffer::LyricVersePreview_GetABCText_FromBasicIndex(
    int32_t AFrom, bool bTwoLines, QString &AABCText) const
{
    AABCText.clear();
    const int32_t Line = GetLineIndexFromBasicIndex(AFrom);
    if (!Basic_CheckIndex(AFrom) || !Line_CheckIndex(Line)) return false;
    int32_t LastLine = Line;
    if (bTwoLines) {
        // The second line is the next one that has content, so empty lines between are passed
        // over. If there is none, the preview falls back to one line.
        const int32_t Next = Line_FindNextNonEmptyLine(Line, false);
        if (Next >= 0) LastLine = Next;
    }
    const int32_t Last = Line_GetLastBasicIndex(LastLine);
    if (Last < AFrom) return false;
    AABCText = GetABCTextFromBasicIndexRange(TRkRange::Create2(AFrom, Last), true, true);
    return !AABCText.trimmed().isEmpty();
}

bool TNbx4SimpleBuffer::LyricVersePreview_GetABCText_FromHorzLocation(
    const TrecNbx4HorzLocation &AHorzLocation, bool bTwoLines, QString &AABCText, int32_t &ANoteOffset_FullBeat) const
{
    AABCText.clear();
    ANoteOffset_FullBeat = -1;
    const int32_t Note = GetBasicIndexFromHorzLocation(AHorzLocation, 0);
    const int32_t From = FindFullBeatNote_ForAttachBranchPreview(Note, ANoteOffset_FullBeat);
    if (From < 0) {
        // Cleared again so that a failed search leaves no offset behind. Once a note is found the
        // offset stays set, even if the text below turns out blank and the result is false.
        ANoteOffset_FullBeat = -1;
        return false;
    }
    return LyricVersePreview_GetABCText_FromBasicIndex(From, bTwoLines, AABCText);
}

// Goes back from AFrom to the note that starts a full beat and counts the notes between, so the
// preview can begin on a beat and still tell where AFrom lies. With notes at 12, 14 and 15, a
// non-note at 13 and the full beat at 12, AFrom 15 gives 12 and offset 2.
int32_t TNbx4SimpleBuffer::FindFullBeatNote_ForAttachBranchPreview(int32_t AFrom, int32_t &ANoteOffset_FullBeat) const
{
    ANoteOffset_FullBeat = -1;
    if (!Basic_CheckIndex(AFrom)) return -1;
    // From anything but a note the search goes forward instead. The next note is taken whether or
    // not it stands at a full beat, with offset 0.
    if (!Basic_IsNote(AFrom)) {
        const int32_t Next = Basic_FindNextNote(AFrom);
        if (Next >= 0) ANoteOffset_FullBeat = 0;
        return Next;
    }
    int32_t Count = 0;
    for (int32_t i = AFrom; i >= 0; --i) {
        if (!Basic_IsNote(i)) continue;
        if (BasicBuffer[i]->CalcInfo.DV.bAtFullBeat_Before) {
            ANoteOffset_FullBeat = Count;
            return i;
        }
        ++Count;
    }
    return -1;
}

// ---- Moving between syllables --------------------------------------------------------------------

bool TNbx4SimpleBuffer::_SelectLyricToEdit(int32_t AFrom, TNbx4MoveDirection ADirection, int32_t &ANew) const
{
    // Moves by position on the page, whatever verse the syllables belong to: candidates lying in
    // the wanted direction are gathered first, then the nearest is picked. ANew is -1 whenever the
    // result is false.
    ANew = -1;
    if (!Attach_IsLyric(AFrom)) return false;
    const int32_t Page = GetPageIndexFromBasicIndex(Attach_GetBasicIndex(AFrom));
    const TGPPointF P0 = Attach_GetSymbol(AFrom)->Pos();
    struct TCandidate
    {
        int32_t Index;
        TGPPointF Pos;
    };
    std::vector<TCandidate> Candidates;
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        if (i == AFrom || !Attach_IsLyric(i) || GetPageIndexFromBasicIndex(Attach_GetBasicIndex(i)) != Page) continue;
        const TGPPointF P = Attach_GetSymbol(i)->Pos();
        const bool bSameRow = Float_IsEqual(P.Y, P0.Y, cLyricPosTolerance);
        // Used for up and down only. It keeps a syllable far along the row from being chosen when
        // nothing stands above or below.
        const bool bNear = std::fabs(P.X - P0.X) < cVertMoveReach;
        bool bTake = false;
        switch (ADirection) {
        case mdLeft:
            bTake = bSameRow && Float_IsLess(P.X, P0.X, cLyricPosTolerance);
            break;
        case mdRight:
            bTake = bSameRow && Float_IsGreater(P.X, P0.X, cLyricPosTolerance);
            break;
        case mdUp:
            bTake = bNear && Float_IsLess(P.Y, P0.Y, cLyricPosTolerance);
            break;
        case mdDown:
            bTake = bNear && Float_IsGreater(P.Y, P0.Y, cLyricPosTolerance);
            break;
        default:
            return false;
        }
        if (bTake) Candidates.push_back({i, P});
    }
    if (Candidates.empty()) return false;

    if (ADirection == mdLeft || ADirection == mdRight) {
        // The comparison is turned round for mdRight, so the "largest" element is the nearest one
        // both ways. From X 50, left picks 41 out of 20 and 41, and right picks 58 out of 58 and
        // 70.
        const auto It = std::max_element(
            Candidates.begin(), Candidates.end(), [ADirection](const TCandidate &A, const TCandidate &B) {
                return ADirection == mdLeft ? A.Pos.X < B.Pos.X : A.Pos.X > B.Pos.X;
            });
        ANew = It->Index;
        return true;
    }
    // The nearest row above or below, then the syllable on it nearest in X.
    float RowY = Candidates.front().Pos.Y;
    // Y grows downwards, so the nearest row above has the largest Y among the candidates. From Y
    // 100 with candidates at 80 and 90, up settles on 90, even if the syllable at 80 is closer in
    // X.
    for (const TCandidate &C : Candidates)
        RowY = ADirection == mdUp ? std::max(RowY, C.Pos.Y) : std::min(RowY, C.Pos.Y);
    float BestDX = std::numeric_limits<float>::max();
    for (const TCandidate &C : Candidates) {
        if (!Float_IsEqual(C.Pos.Y, RowY, cLyricPosTolerance)) continue;
        const float DX = std::fabs(C.Pos.X - P0.X);
        if (DX < BestDX) {
            BestDX = DX;
            ANew = C.Index;
        }
    }
    return ANew >= 0;
}

// Unlike _SelectLyricToEdit this goes by the order of syllables in the verse. Left and right step
// to the neighbouring attach index, also across a line break; only up and down go by position and
// may leave the verse.
bool TNbx4SimpleBuffer::_SelectLyricToEdit2(int32_t AFrom, TNbx4MoveDirection ADirection, int32_t &ANew) const
{
    ANew = -1;
    const TRkRange Verse
        = Lyric_GetAttachIndexRangeFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(AFrom));
    if (!Verse.IsNonEmpty() || !Verse.Include(AFrom)) return false;
    const int32_t Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(AFrom));
    const auto OnLine = [this, Line](int32_t i) { return GetLineIndexFromBasicIndex(Attach_GetBasicIndex(i)) == Line; };
    switch (ADirection) {
    case mdLeft:
        ANew = AFrom - 1;
        break;
    case mdRight:
        ANew = AFrom + 1;
        break;
    case mdUp:
    case mdDown:
        return _SelectLyricToEdit(AFrom, ADirection, ANew);
    case mdLineStart:
        // Walks back while the neighbour is on AFrom's line and stops at the verse's start, so a
        // verse running over several lines stays on this one. The line end works the same way
        // forwards.
        ANew = AFrom;
        while (ANew > Verse.StartIndex && OnLine(ANew - 1)) --ANew;
        break;
    case mdLineEnd:
        ANew = AFrom;
        while (ANew < Verse.GetEndIndex() && OnLine(ANew + 1)) ++ANew;
        break;
    case mdDocStart:
        ANew = Verse.StartIndex;
        break;
    case mdDocEnd:
        ANew = Verse.GetEndIndex();
        break;
    default:
        break;
    }
    // Catches a step past either end: in a verse of 30..37, right from 37 gives 38, which becomes
    // -1 and a false result. A direction not handled above leaves ANew at -1 and ends the same
    // way.
    if (!Verse.Include(ANew)) ANew = -1;
    return ANew >= 0;
}
