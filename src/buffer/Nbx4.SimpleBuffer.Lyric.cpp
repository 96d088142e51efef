// Lyrics of the score: the verses of the lyrics section become lyric symbols hung on their notes,
// and the questions the edits and dialogs ask about verses are answered from those symbols.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.SimpleBuffer.Lyric.Spread.h"
#include "Nbx4.Symbol.BasicView.h"
#include "Nbx4.Symbol.Lyric.h"

#include <algorithm>

namespace {

// The distance between two verse rows (mm).
float LyricRowSpacing()
{
    return Nbx4Globals().DocOptions.GetLyricTextLineTotalSpacing(Nbx4MusicFont().GetFontInfoPtr(fuLyric)->LineSpacing);
}

// The note of the syllable after the one on AFrom: what the view's GetBasicIndexFromHorzLocation
// gives for the skip run's location (TNbx4BasicSymbolView::PlaceLyricSyllables), with the run
// within the measure answered from the table. FindNextNote(i) there is ANextNote[i] for every i
// from 0 to the symbol count, and -1 elsewhere.
int32_t NextSyllableNote(const TNbx4BasicSymbolView &AView, const std::vector<int32_t> &ANextNote,
    const TrecNbx4ABCParseInfo_BarlinesAndNotesToSkip &ASkip, int32_t AFrom)
{
    // A skip that crosses barlines depends on the measures, which the note table knows nothing of,
    // so the view does the search.
    if (ASkip.BarlinesCount != 0) return AView.GetBasicIndexFromHorzLocation(ASkip.ToHorzLocation(), AFrom);
    // The table has one entry more than the score has symbols. An AFrom below Count therefore
    // leaves AFrom + 1 a valid position to read, and the same holds for each note the steps below
    // reach.
    const int32_t Count = int32_t(ANextNote.size()) - 1;
    if (AFrom < 0 || AFrom >= Count) return -1;
    // The first note from AFrom on, AFrom itself when it is one.
    const int32_t First = ANextNote[std::size_t(AFrom)];
    // With nothing to skip, a note moves on to the note after it, while any other symbol moves to
    // the first note that follows.
    if (ASkip.NotesCount == 0) return First == AFrom ? ANextNote[std::size_t(AFrom) + 1] : First;
    if (First < 0) return -1;
    // NotesCount notes are passed over and the one after them is taken. With notes at 2, 5, 7 and
    // 9, AFrom 2 and NotesCount 1, i starts at 5 and one step makes it 7. Running out of notes
    // leaves -1, which also ends the loop.
    int32_t i = ANextNote[std::size_t(First) + 1];
    for (int32_t k = 0; k < ASkip.NotesCount && i >= 0; ++k) i = ANextNote[std::size_t(i) + 1];
    return i;
}

} // namespace

// ---- Creation -----------------------------------------------------------------------------------

// The lyric symbols form one run of the attach buffer, after the voice's own attachments; the
// section's calc info then counts the verse rows and lists the compound verses.
void TNbx4SimpleBuffer::ProcessABCBuffer_SectionLyrics()
{
    TrecNbx4ABCParseInfo_Section_Lyrics &Section = FABCBuffer->Section_Lyrics;
    // The lyrics are created before the calc info is filled, because creation sets each verse's
    // FromBasicIndex and the compound verses are sorted by it.
    Lyric_CreateAll();
    Section.CalcInfo.SetToDefault();
    int32_t Total = 0;
    for (const TrecNbx4ABCParseInfo_Lyrics_Verse &V : Section.VerseBuffer) {
        if (!V.IsValid()) continue;
        const TrecNbx4LyricVersePrefix_VertInfo &VI = V.VersePrefix.Value.VertInfo;
        // The total is the furthest row end, not a sum of counts: a verse at number 0 with count 1
        // and another at number 2 with count 1 give 3, so an unused row between them is counted
        // too.
        Total = std::max(Total, VI.VerseNumber + VI.VerseCount);
    }
    Section.CalcInfo.TotalVerseCount = Total;
    Section.CalcInfo.CompoundVerseArray = Lyric_GetCompoundVerseArray();
}

// Verses are placed in buffer order, each handing the last note it used to the next as its
// starting point. That order matters to verses whose prefix is located relative to the one before.
void TNbx4SimpleBuffer::Lyric_CreateAll()
{
    // The syllables go to the end of the attach buffer: room for all of them is made at once.
    std::size_t Syllables = 0;
    for (int32_t i = 0; i < Lyric_GetVerseBufferCount(); ++i)
        Syllables += FABCBuffer->Section_Lyrics.VerseBuffer[std::size_t(i)].LyricsArray.size();
    // This is an upper bound, since a verse stops early when its notes run out.
    AttachBuffer.reserve(AttachBuffer.size() + Syllables);
    // The flags are cleared and sized to the score before any verse is placed, because Lyric_Add
    // sets them and ignores a note index outside the array.
    FLyric_EnglishNotes.assign(BasicBuffer.size(), 0);
    // Made once for all verses, so that they step from note to note without a search each.
    const std::vector<int32_t> NextNote = Basic_NextNoteTable();
    int32_t From = 0;
    for (int32_t i = 0; i < Lyric_GetVerseBufferCount(); ++i) {
        int32_t Last = -1;
        Lyric_CreateLyricsWithinOnePrefixFromParseInfo(i, From, NextNote, Last);
        // A verse that places nothing hands on -1. A following verse with a relative prefix then
        // has no starting point and is left out as well, while other kinds of prefix are still
        // looked up.
        From = Last;
    }
}

// Finds the verse's first note from its prefix, then hangs one syllable after another, letting
// each syllable's RightLocation choose the next note. ALastBasicIndex receives the last note that
// really took a syllable, or -1 when none did.
void TNbx4SimpleBuffer::Lyric_CreateLyricsWithinOnePrefixFromParseInfo(
    int32_t AVerseIndex, int32_t AFrom, const std::vector<int32_t> &ANextNote, int32_t &ALastBasicIndex)
{
    ALastBasicIndex = -1;
    if (!Lyric_CheckVerseBufferIndex(AVerseIndex)) return;
    TrecNbx4ABCParseInfo_Lyrics_Verse &V = FABCBuffer->Section_Lyrics.VerseBuffer[AVerseIndex];
    // The results of an earlier build are cleared before any early return, so that a verse left
    // out now does not keep an old range or start note.
    V.AttachIndexRange.SetToInvalid();
    V.FromBasicIndex = -1;
    if (!V.IsValid() || V.IsEmpty()) return;
    const TrecNbx4LyricVersePrefix &Prefix = V.VersePrefix.Value;
    if (Prefix.HorzLocation.IsRelLocate_BarlineAndNote() && !Basic_CheckIndex(AFrom)) return;

    int32_t a = GetBasicIndexFromHorzLocation(Prefix.HorzLocation, AFrom);
    if (!Basic_IsNote(a)) return;
    // The start note is kept even if no syllable gets placed afterwards, so a verse can have a
    // start note and still no attach range.
    V.FromBasicIndex = a;
    // A verse stays inside the section that holds its first note; the walk below stops at that
    // section's last symbol.
    const TRkRange Section = SectionInfo_GetItem_BasicIndexRange(SectionInfo_IndexOf_FromBasicIndex(a));
    if (Section.IsInvalidOrEmpty()) return;

    const float VertOffset = LyricRowSpacing() * Prefix.GetRealVertLocation();
    const TNbx4BasicSymbolView View = Basic_View();
    const std::size_t VerseCount = std::size_t(Lyric_GetVerseBufferCount());
    // One record serves every syllable, so that its buffers are allocated once. The members common
    // to the verse are set here; each syllable sets the others, which leaves it as a record fresh
    // from SetToDefault given the same values (Lyric_Add only reads it).
    TrecNbx4SymbolLyric Rec;
    Rec.SetToDefault();
    Rec.NoteStyleIndex.SetToDefault();
    Rec.ExtraData = Prefix.ExtraInfo;
    Rec.ExtraData.UpdateCommpressTypeFromDocOptions();
    const auto AddSyllable = [&](int32_t ABasicIndex, int32_t k) {
        Rec.Data = V.LyricsArray[k].Text.Data;
        // Only the first syllable carries the verse number. As the record is shared, the text must
        // be cleared again for the second syllable; after that it is already null and needs no
        // further assignment.
        if (k == 0)
            Rec.VerseNumberText = V.GetVerseNumberText();
        else if (!Rec.VerseNumberText.isNull())
            Rec.VerseNumberText = QString();
        // A note mostly takes one syllable of each verse: its list of lyrics gets room for them at once.
        if (Basic_IsNote(ABasicIndex)) {
            TNbx4AttachIndexArray &OnNote = BasicBuffer[ABasicIndex]->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray;
            if (OnNote.empty()) OnNote.reserve(VerseCount);
        }
        const int32_t Index = Lyric_Add(ABasicIndex, Rec, VertOffset);
        if (Index < 0) return false;
        TrecNbx4SymbolCalcInfo &Info = AttachBuffer[Index].Symbol->CalcInfo;
        // The symbol can be told its own place only now, since its index is known once it is in
        // the attach buffer. The verse index and k stored here are what the lookups from an attach
        // index back to the parsed text read.
        Info.SymbolBufferIndex.InitializeToAttach(Index);
        Info.SymbolABCTextInfo.InitializeForLyrics(AVerseIndex, k);
        Info.bIsLyricVerseStart = k == 0;
        // The first syllable opens a range of length 1 and each later one moves its end: syllables
        // at 40, 41 and 42 give start 40 and length 3. This holds only while nothing else is added
        // to the attach buffer between the syllables of a verse.
        if (V.AttachIndexRange.IsValid())
            V.AttachIndexRange.SetEndIndex(Index);
        else
            V.AttachIndexRange = TRkRange::Create(Index, 1);
        return true;
    };
    // The walk from note to note is the rule shared with the temporary voice
    // (TNbx4BasicSymbolView::PlaceLyricSyllables); its steps come from NextSyllableNote here.
    const int32_t LastIndex = Section.GetEndIndex();
    for (int32_t k = 0; k < int32_t(V.LyricsArray.size()); ++k) {
        // The verse ends at the first syllable that has no note, falls beyond the section or is
        // refused by Lyric_Add. The syllables after it are not placed, even if a later note would
        // suit them.
        if (a < 0 || a > LastIndex || !AddSyllable(a, k)) break;
        ALastBasicIndex = a;
        a = NextSyllableNote(View, ANextNote, V.LyricsArray[k].RightLocation, a);
    }
}

// Hangs one lyric on a note and returns its attach index, or -1 when the index is not a note or
// the lyric is not valid. It also marks the note in FLyric_EnglishNotes when the new symbol counts
// as an English lyric; nothing here takes a mark away again.
int32_t TNbx4SimpleBuffer::Lyric_Add(int32_t ABasicIndex, const TrecNbx4SymbolLyric &ALyric, float AVertOffset)
{
    if (Basic_IsEmpty() || !Basic_IsNote(ABasicIndex) || !ALyric.IsValid()) return -1;
    TrecNbx4AttachBufferItem Item;
    Item.InitializeForLyric(ABasicIndex, AVertOffset, &ALyric);
    const int32_t Index = Attach_AddItem(Item);
    if (Index >= 0 && std::size_t(ABasicIndex) < FLyric_EnglishNotes.size()
        && static_cast<const TNbx4SymbolLyric *>(AttachBuffer[Index].Symbol.get())->IsEnglishLyric())
        FLyric_EnglishNotes[std::size_t(ABasicIndex)] = 1;
    return Index;
}

// ---- Verses ---------------------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::Lyric_GetVerseBufferCount() const
{
    // Without a parse buffer the count is 0, so the loops over the verses do nothing and
    // Lyric_CheckVerseBufferIndex refuses every index. The methods that go through either of them
    // need no test of their own.
    return FABCBuffer ? FABCBuffer->Section_Lyrics.GetBufferItemCount() : 0;
}

bool TNbx4SimpleBuffer::Lyric_CheckVerseBufferIndex(int32_t AVerseIndex) const
{
    return AVerseIndex >= 0 && AVerseIndex < Lyric_GetVerseBufferCount();
}

bool TNbx4SimpleBuffer::Lyric_CheckVerseInfo(int32_t AVerseIndex) const
{
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex);
    return V && V->IsValid() && !V->IsEmpty();
}

// The pointer leads into the verse buffer itself, so it must not be kept across a change to that
// buffer. It is null for an index out of range.
const TrecNbx4ABCParseInfo_Lyrics_Verse *TNbx4SimpleBuffer::Lyric_GetVerseBufferPtrFromVerseBufferIndex(
    int32_t AVerseIndex) const
{
    return Lyric_CheckVerseBufferIndex(AVerseIndex) ? &FABCBuffer->Section_Lyrics.VerseBuffer[AVerseIndex] : nullptr;
}

const TrecNbx4ABCParseInfo_Lyrics_Verse *TNbx4SimpleBuffer::Lyric_GetVerseBufferPtrFromAttachIndex(
    int32_t AAttachIndex) const
{
    return Lyric_GetVerseBufferPtrFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(AAttachIndex));
}

int32_t TNbx4SimpleBuffer::Lyric_GetVerseBufferIndexFromAttachIndex(int32_t AAttachIndex) const
{
    int32_t Verse = -1, Pos = -1;
    return Lyric_GetVerseIndexAndBufferPosFromAttachIndex(AAttachIndex, Verse, Pos) ? Verse : -1;
}

int32_t TNbx4SimpleBuffer::Lyric_GetVerseBufferPosFromAttachIndex(int32_t AAttachIndex) const
{
    int32_t Verse = -1, Pos = -1;
    return Lyric_GetVerseIndexAndBufferPosFromAttachIndex(AAttachIndex, Verse, Pos) ? Pos : -1;
}

// Reads back the verse index and syllable position stored on the symbol at creation. Both outputs
// are -1 when the attachment is not a lyric, so callers never see values from an earlier call.
bool TNbx4SimpleBuffer::Lyric_GetVerseIndexAndBufferPosFromAttachIndex(
    int32_t AAttachIndex, int32_t &AVerseIndex, int32_t &APos) const
{
    AVerseIndex = -1;
    APos = -1;
    if (!Attach_IsLyric(AAttachIndex)) return false;
    const TrecNbx4CalcInfo_SymboABCTextInfo &Info = AttachBuffer[AAttachIndex].Symbol->CalcInfo.SymbolABCTextInfo;
    AVerseIndex = Info.SectionLyrics_VerseBufferIndex();
    APos = Info.SectionLyrics_VerseBufferPos;
    return true;
}

const TrecNbx4ABCParseInfo_Lyric *TNbx4SimpleBuffer::Lyric_GetParseInfoPtrFromAttachIndex(int32_t AAttachIndex) const
{
    int32_t Verse = -1, Pos = -1;
    if (!Lyric_GetVerseIndexAndBufferPosFromAttachIndex(AAttachIndex, Verse, Pos)) return nullptr;
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(Verse);
    // The position was stored when the symbol was created, so it is checked against the syllables
    // the verse has now.
    if (!V || Pos < 0 || Pos >= int32_t(V->LyricsArray.size())) return nullptr;
    return &V->LyricsArray[Pos];
}

// AData is written only on success; on false it keeps what the caller had in it.
bool TNbx4SimpleBuffer::Lyric_GetPureLyricData(int32_t AAttachIndex, TrecNbx4SymbolPureLyricData &AData) const
{
    const TrecNbx4ABCParseInfo_Lyric *P = Lyric_GetParseInfoPtrFromAttachIndex(AAttachIndex);
    if (!P) return false;
    AData = P->Text.Data;
    return true;
}

const TrecNbx4ABCSectionCalcInfo_Lyrics *TNbx4SimpleBuffer::Lyric_GetSectionCalcInfoPtr() const
{
    return FABCBuffer ? &FABCBuffer->Section_Lyrics.CalcInfo : nullptr;
}

TRkRange TNbx4SimpleBuffer::Lyric_GetAttachIndexRange() const
{
    // The stored run answers at once when its recorded count equals the present number of
    // attachments. Otherwise the run is searched for below.
    if (FLyric_FirstRunCount == Attach_GetCount()) return FLyric_FirstRun;
    TRkRange R;
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        if (Attach_IsLyric(i)) {
            if (!R.IsValid()) R = TRkRange::Create(i, 0);
            R.SetEndIndex(i);
        } else if (R.IsValid()) {
            // Only the first unbroken run counts: lyrics at 3, 4, 5 and 8 give the range from 3 to
            // 5.
            break;
        }
    }
    return R;
}

// An empty range is turned into the invalid one, so a verse that placed nothing and a wrong index
// look the same to callers.
TRkRange TNbx4SimpleBuffer::Lyric_GetAttachIndexRangeFromVerseBufferIndex(int32_t AVerseIndex) const
{
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex);
    return V && V->AttachIndexRange.IsNonEmpty() ? V->AttachIndexRange : TRkRange::Invalid();
}

// Takes the notes of the verse's first and last syllables as the two ends, which relies on the
// syllables having been placed from left to right. Notes in between that carry no syllable lie
// inside the range too.
TRkRange TNbx4SimpleBuffer::Lyric_GetBasicIndexRangeFromVerseBufferIndex(int32_t AVerseIndex) const
{
    const TRkRange R = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseIndex);
    if (!R.IsNonEmpty()) return TRkRange::Invalid();
    return TRkRange::Create2(Attach_GetBasicIndex(R.StartIndex), Attach_GetBasicIndex(R.GetEndIndex()));
}

// This is the note the prefix led to at creation, whether or not a syllable was placed there. It
// is -1 for a wrong index and for a verse whose start was not found.
int32_t TNbx4SimpleBuffer::Lyric_GetBasicIndexOfVerseStart(int32_t AVerseIndex) const
{
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex);
    return V ? V->FromBasicIndex : -1;
}

TRkRange TNbx4SimpleBuffer::Lyric_GetVerseNumberRangeFromVerseBufferIndex(int32_t AVerseIndex) const
{
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex);
    return V ? V->VersePrefix.Value.VertInfo.GetVerseNumberRange() : TRkRange::Invalid();
}

TRkRange TNbx4SimpleBuffer::Lyric_GetVerseNumberRangeFromAttachIndex(int32_t AAttachIndex) const
{
    return Lyric_GetVerseNumberRangeFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(AAttachIndex));
}

// Every verse counts, wherever it starts: the callers ask for the rows the whole score uses.
TRkRange TNbx4SimpleBuffer::Lyric_GetVerseNumberRange(const TRkRange &AStartNoteRange) const
{
    if (!AStartNoteRange.IsNonEmpty()) return TRkRange::Create(0, 0);
    return Lyric_GetVerseNumberRange();
}

TRkRange TNbx4SimpleBuffer::Lyric_GetVerseNumberRange() const
{
    TRkRange R;
    for (int32_t i = 0; i < Lyric_GetVerseBufferCount(); ++i) {
        if (!Lyric_CheckVerseInfo(i)) continue;
        const TRkRange N = Lyric_GetVerseNumberRangeFromVerseBufferIndex(i);
        R = R.IsValid() ? TRkRange::Merge(R, N) : N;
    }
    // With no usable verse the answer is an empty range at 0 rather than the invalid range.
    return R.IsValid() ? R : TRkRange::Create(0, 0);
}

std::vector<int32_t> TNbx4SimpleBuffer::Lyric_GetCompoundVerseArray() const
{
    std::vector<int32_t> R;
    for (int32_t i = 0; i < Lyric_GetVerseBufferCount(); ++i) {
        const TrecNbx4ABCParseInfo_Lyrics_Verse &V = FABCBuffer->Section_Lyrics.VerseBuffer[i];
        if (V.IsValid() && V.IsCompound()) R.push_back(i);
    }
    // Verses are ordered by where they start in the score. Those starting on the same note keep
    // their buffer order, and those without a start note (-1) come first.
    std::stable_sort(R.begin(), R.end(), [this](int32_t A, int32_t B) {
        return Lyric_GetBasicIndexOfVerseStart(A) < Lyric_GetBasicIndexOfVerseStart(B);
    });
    return R;
}

void TNbx4SimpleBuffer::Lyric_GetInfo(int32_t &AVerseCount, int32_t &ALyricCount) const
{
    AVerseCount = 0;
    ALyricCount = 0;
    for (int32_t i = 0; i < Lyric_GetVerseBufferCount(); ++i) {
        const TRkRange R = Lyric_GetAttachIndexRangeFromVerseBufferIndex(i);
        if (!R.IsNonEmpty()) continue;
        ++AVerseCount;
        // The length of the range is the number of syllables placed, as a verse's syllables lie
        // side by side in the attach buffer. Verses that placed none count in neither total.
        ALyricCount += R.Length;
    }
}

// A verse counts for every index between its first and last syllable: one running from 4 to 12
// includes 7 even when 7 has no syllable of it.
std::vector<int32_t> TNbx4SimpleBuffer::Lyric_GetVerseArray_IncludeBasicIndex(int32_t ABasicIndex) const
{
    std::vector<int32_t> R;
    for (int32_t i = 0; i < Lyric_GetVerseBufferCount(); ++i)
        if (Lyric_GetBasicIndexRangeFromVerseBufferIndex(i).Include(ABasicIndex)) R.push_back(i);
    return R;
}

int32_t TNbx4SimpleBuffer::Lyric_GetVerseCount_IncludeBasicIndex(int32_t ABasicIndex) const
{
    return int32_t(Lyric_GetVerseArray_IncludeBasicIndex(ABasicIndex).size());
}

bool TNbx4SimpleBuffer::Lyric_IsWithoutVerse(int32_t ABasicIndex) const
{
    return Lyric_GetVerseArray_IncludeBasicIndex(ABasicIndex).empty();
}

// Compares the note of each verse's first placed syllable, not its stored start note, so verses
// that placed nothing are left out. A symbol without lyrics, or an index without a symbol, is
// answered before the verses are walked.
std::vector<int32_t> TNbx4SimpleBuffer::Lyric_GetVerseArrayFromStartNote(int32_t ABasicIndex) const
{
    std::vector<int32_t> R;
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S || !S->WithLyric()) return R;
    for (int32_t i = 0; i < Lyric_GetVerseBufferCount(); ++i) {
        const TRkRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(i);
        if (A.IsNonEmpty() && Attach_GetBasicIndex(A.StartIndex) == ABasicIndex) R.push_back(i);
    }
    return R;
}

int32_t TNbx4SimpleBuffer::Lyric_GetVerseCountFromStartNote(int32_t ABasicIndex) const
{
    return int32_t(Lyric_GetVerseArrayFromStartNote(ABasicIndex).size());
}

// Returns the attach index of the verse's syllable on this very note, or -1 if the verse passes
// over it.
int32_t TNbx4SimpleBuffer::Lyric_Find(int32_t AVerseIndex, int32_t ABasicIndex) const
{
    const TRkRange R = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseIndex);
    if (!R.IsNonEmpty()) return -1;
    for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        if (Attach_GetBasicIndex(i) == ABasicIndex) return i;
    return -1;
}

// The note itself is included: a lyric on ABasicIndex is the best answer there is.
int32_t TNbx4SimpleBuffer::Lyric_GetFirstLyricAfterNote(int32_t ABasicIndex) const
{
    const TRkRange R = Lyric_GetAttachIndexRange();
    if (!R.IsNonEmpty()) return -1;
    int32_t Best = -1;
    for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
        const int32_t B = Attach_GetBasicIndex(i);
        // Note indexes rise within one verse but start again with the next, so the whole run is
        // searched. With verses on 4, 8, 12 and on 4, 8, asking from 6 finds both syllables on 8,
        // and the strict comparison keeps the earlier one in the buffer.
        if (B >= ABasicIndex && (Best < 0 || B < Attach_GetBasicIndex(Best))) Best = i;
    }
    return Best;
}

int32_t TNbx4SimpleBuffer::SectionInfo_IndexOf_FromLyricVerseIndex(int32_t AVerseIndex) const
{
    return SectionInfo_IndexOf_FromBasicIndex(Lyric_GetBasicIndexOfVerseStart(AVerseIndex));
}

// Walks back from the last syllable, so the first match is the nearest one before the index. With
// syllables on 4, 8 and 12, asking from 7 gives the one on 4. An index outside the verse's range
// gives -1, even when it lies after the last syllable.
int32_t TNbx4SimpleBuffer::Lyric_FindPrev(int32_t AVerseIndex, int32_t ABasicIndex) const
{
    const TRkRange R = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseIndex);
    if (!R.IsNonEmpty() || !Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseIndex).Include(ABasicIndex)) return -1;
    for (int32_t i = R.GetEndIndex(); i >= R.StartIndex; --i)
        if (Attach_GetBasicIndex(i) < ABasicIndex) return i;
    return -1;
}

// The mirror of Lyric_FindPrev: with syllables on 4, 8 and 12, asking from 7 gives the one on 8,
// and from 12 there is none.
int32_t TNbx4SimpleBuffer::Lyric_FindNext(int32_t AVerseIndex, int32_t ABasicIndex) const
{
    const TRkRange R = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseIndex);
    if (!R.IsNonEmpty() || !Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseIndex).Include(ABasicIndex)) return -1;
    for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        if (Attach_GetBasicIndex(i) > ABasicIndex) return i;
    return -1;
}

// AFrom itself is tested first; a caller that wants another symbol must start one step further.
// The search ends with -1 at either end of the score.
int32_t TNbx4SimpleBuffer::Lyric_FindBasicIndexWithLyric(int32_t AFrom, bool bBackward) const
{
    const int32_t Step = bBackward ? -1 : 1;
    for (int32_t i = AFrom; Basic_CheckIndex(i); i += Step)
        if (BasicBuffer[i]->WithLyric()) return i;
    return -1;
}

// ---- Automatic spreading ----------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::FindNextLyricPos(int32_t AFrom, int32_t &ASkipped) const
{
    ASkipped = 0;
    if (!Basic_IsNote(AFrom)) return -1;
    int32_t Pos = AFrom;
    // Each step starts again from the place the last one reached, so an arc may lead to a rest and
    // the rest to a passage. A step that gives -1 or does not advance ends the loop. With an arc
    // from note 5 to note 8, a rest at 9 and a plain note at 10, Pos goes 5, 8, 9 and the answer
    // is 10.
    for (;;) {
        int32_t Next = _SkipArcs(Pos);
        if (Next < 0) Next = _SkipAccomp(Pos);
        if (Next < 0) Next = _SkipRest(Pos);
        if (Next <= Pos) break;
        Pos = Next;
    }
    const int32_t To = Basic_FindNextNote(Pos + 1);
    if (To < 0) return -1;
    // All notes strictly between the two positions count, rests among them: in the case above 8
    // and 9 make 2, plus any notes under the arc.
    for (int32_t i = AFrom + 1; i < To; ++i)
        if (Basic_IsNote(i)) ++ASkipped;
    return To;
}

// ---- The same spreading from many notes ---------------------------------------------------------------

// The tables answer exactly what the searches of FindNextLyricPos's steps answer: the next note by
// kind, and the arcs starting at an index as ArcInfoArray holds them (its start index lists the same
// arcs). A note starts a passage (Basic_IsAccompStart) when it is the first note from the start of
// the passage that the ordered search finds it in: only the first note of each passage can, so each
// passage is asked about its first note alone.
TNbx4LyricSpreadFinder::TNbx4LyricSpreadFinder(const TNbx4SimpleBuffer &ABuffer)
    : FBuffer(ABuffer)
{
    const int32_t Count = ABuffer.Basic_GetCount();
    // This table has to be filled first, as NextNote below reads it.
    FNextNote = ABuffer.Basic_NextNoteTable();
    int32_t LastStart = Count - 1;
    // The array is made long enough for the furthest arc start, even one past the last symbol, so
    // that writing by start index stays within it.
    for (const TrecNbx4ArcInfoItem &Item : ABuffer.ArcInfoArray)
        LastStart = std::max(LastStart, Item.BasicIndexRange.StartIndex);
    FArcEnd.assign(std::size_t(LastStart + 1), -1);
    for (const TrecNbx4ArcInfoItem &Item : ABuffer.ArcInfoArray) {
        const int32_t Start = Item.BasicIndexRange.StartIndex;
        if (Start < 0 || Item.WithTuplet()) continue;
        int32_t &End = FArcEnd[std::size_t(Start)];
        // When several arcs start on one note the longest decides: arcs from 5 to 8 and from 5 to
        // 12 leave 12.
        End = std::max(End, Item.BasicIndexRange.GetEndIndex());
    }
    FAccompEnd.assign(std::size_t(Count), -1);
    const TNbx4RangeArray &Passages = ABuffer.AccompMarkerRangeArray;
    for (int32_t k = 0; k < int32_t(Passages.size()); ++k) {
        const int32_t First = NextNote(Passages[std::size_t(k)].StartIndex);
        // The first note found may lie beyond the passage. If passage 10 to 12 has no note and the
        // next note is 15, in a passage of its own, the search names that other passage and this
        // one gets no entry.
        if (First >= 0 && RangeArray_IndexOfOrdered(Passages, First) == k)
            FAccompEnd[std::size_t(First)] = Passages[std::size_t(k)].GetEndIndex();
    }
}

bool TNbx4LyricSpreadFinder::IsNote(int32_t AIndex) const
{
    // A note is an index whose next note is itself. The extra last entry, which stands for the
    // symbol count, is kept out.
    return AIndex >= 0 && AIndex + 1 < int32_t(FNextNote.size()) && FNextNote[std::size_t(AIndex)] == AIndex;
}

int32_t TNbx4LyricSpreadFinder::NextNote(int32_t AFrom) const
{
    // The symbol count is accepted here and gives -1, so callers may ask for the index after the
    // last symbol without a test.
    return AFrom >= 0 && AFrom < int32_t(FNextNote.size()) ? FNextNote[std::size_t(AFrom)] : -1;
}

// As TNbx4SimpleBuffer::_SkipArcs.
int32_t TNbx4LyricSpreadFinder::SkipArcs(int32_t AFrom) const
{
    if (!IsNote(AFrom)) return -1;
    int32_t Current = AFrom;
    int32_t Furthest = -1;
    for (;;) {
        // Arcs are followed from end to start: 3 to 6 and 6 to 9 give 9. Current only ever grows,
        // so the loop ends, and it may pass the last arc start, hence the size test.
        const int32_t End = Current < int32_t(FArcEnd.size()) ? FArcEnd[std::size_t(Current)] : -1;
        if (End <= Current) break;
        Furthest = Current = End;
    }
    return Furthest;
}

// As TNbx4SimpleBuffer::_SkipAccomp.
int32_t TNbx4LyricSpreadFinder::SkipAccomp(int32_t AFrom) const
{
    // The question is about the note after AFrom: a passage is jumped over from the note before
    // it, not from its own first note.
    const int32_t Note = NextNote(AFrom + 1);
    return Note < 0 ? -1 : FAccompEnd[std::size_t(Note)];
}

// As TNbx4SimpleBuffer::_SkipRest.
int32_t TNbx4LyricSpreadFinder::SkipRest(int32_t AFrom)
{
    int32_t Last = -1;
    for (int32_t i = NextNote(AFrom + 1); i >= 0 && FBuffer.Basic_IsNote_Rest(i); i = NextNote(i + 1)) {
        Last = i;
        // The run stops on a rest that has an arc or stands before a passage, and that rest is
        // still included. The caller's loop then goes on from it and takes the arc or passage
        // itself, which running on over more rests would miss.
        if (SkipArcs(i) >= 0 || SkipAccomp(i) >= 0) break;
    }
    return Last == AFrom ? -1 : Last;
}

int32_t TNbx4LyricSpreadFinder::FindNextLyricPos(int32_t AFrom)
{
    if (!IsNote(AFrom)) return -1;
    int32_t Pos = AFrom;
    for (;;) {
        // The order of the three steps must stay the same as in
        // TNbx4SimpleBuffer::FindNextLyricPos, or the two would part where more than one applies.
        // After a passage Pos may not be a note; SkipArcs then gives -1 and the other two steps
        // still look ahead from there.
        int32_t Next = SkipArcs(Pos);
        if (Next < 0) Next = SkipAccomp(Pos);
        if (Next < 0) Next = SkipRest(Pos);
        if (Next <= Pos) break;
        Pos = Next;
    }
    return NextNote(Pos + 1);
}

// Expresses the way from one note to a later one as barlines to cross plus notes to skip. Both
// counts are 0 when it returns false because an index is not a note, the order is wrong or a
// measure is not found.
bool TNbx4SimpleBuffer::Lyrics_GetRightLocation(
    int32_t AFrom, int32_t ATo, int32_t &ANoteCount, int32_t &ABarlineCount) const
{
    ANoteCount = 0;
    ABarlineCount = 0;
    if (!Basic_IsNote(AFrom) || !Basic_IsNote(ATo) || ATo <= AFrom) return false;
    const int32_t MFrom = GetMeasureIndexFromBasicIndex(AFrom), MTo = GetMeasureIndexFromBasicIndex(ATo);
    if (MFrom < 0 || MTo < 0) return false;
    ABarlineCount = MTo - MFrom;
    // Once a barline is crossed, notes are counted from the start of the target measure. Going
    // from measure 2 to the third note of measure 4 gives 2 barlines and 2 notes; within one
    // measure the count begins right after AFrom. The target note itself is not counted.
    const int32_t First = ABarlineCount > 0 ? Measure_GetFirstBasicIndex(MTo) : AFrom + 1;
    for (int32_t i = First; i < ATo; ++i)
        if (Basic_IsNote(i)) ++ANoteCount;
    return true;
}

int32_t TNbx4SimpleBuffer::Lyrics_GetNoteIndex(int32_t ABasicIndex) const
{
    int32_t Count = 0;
    for (int32_t i = 0; i <= ABasicIndex && i < Basic_GetCount(); ++i)
        if (Basic_IsNote(i)) ++Count;
    // The position is counted from 0, and a symbol that is not a note gets that of the note before
    // it. With notes at 2 and 5, index 5 gives 1, index 3 gives 0 and index 1 gives -1.
    return Count - 1;
}

int32_t TNbx4SimpleBuffer::Lyrics_GetSkipNoteCount(int32_t AFrom, int32_t ATo) const
{
    if (ATo < AFrom) return -2;
    int32_t Count = 0;
    for (int32_t i = std::max(0, AFrom); i <= ATo && i < Basic_GetCount(); ++i)
        if (Basic_IsNote(i)) ++Count;
    // Both end notes are taken off: notes at 2, 5, 7 and 9 asked from 2 to 9 give 4 - 2 = 2. The
    // same note at both ends gives -1, and a range without notes gives -2, as a reversed one does.
    return Count - 2;
}

// Rewrites the RightLocation of each syllable in AVerse itself, so that the syllables follow the
// automatic spreading. The score is only read, and must already be built for the notes to be
// found.
void TNbx4SimpleBuffer::Lyrics_ReformatLyricsVerse(
    TrecNbx4ABCParseInfo_Lyrics_Verse &AVerse, bool bAutoRightLocate, bool bUseBarlineCountToSkip) const
{
    if (!bAutoRightLocate) return;
    int32_t From = GetBasicIndexFromHorzLocation(AVerse.VersePrefix.Value.HorzLocation, 0);
    for (TrecNbx4ABCParseInfo_Lyric &Item : AVerse.LyricsArray) {
        int32_t Skipped = 0;
        const int32_t To = FindNextLyricPos(From, Skipped);
        // When no further note is found, this syllable and those after it keep the locations they
        // had.
        if (To < 0) break;
        int32_t Notes = 0, Bars = 0;
        Item.RightLocation.BarlinesCount = 0;
        // The plain form counts every skipped note and no barline. It is replaced only when the
        // barline form is wanted and can be worked out, and there the note count covers only the
        // target measure if a barline is crossed.
        Item.RightLocation.NotesCount = Skipped;
        if (bUseBarlineCountToSkip && Lyrics_GetRightLocation(From, To, Notes, Bars)) {
            Item.RightLocation.BarlinesCount = Bars;
            Item.RightLocation.NotesCount = Notes;
        }
        From = To;
    }
}

// A verse that starts at the index wins over any verse that only covers it.
bool TNbx4SimpleBuffer::Lyric_IsWithoutVerseOrAtVerseStart(int32_t ABasicIndex) const
{
    bool bCovered = false;
    // Every verse has to be looked at before the answer can be false, as a later one may start
    // here. With verses from 4 to 12 and from 8 to 20, index 8 gives true, 10 gives false and 30
    // gives true.
    for (const TRkRange &Verse : Lyric_GetVerseBasicIndexRangeArray()) {
        if (Verse.StartIndex == ABasicIndex) return true;
        if (Verse.Include(ABasicIndex)) bCovered = true;
    }
    return !bCovered;
}

// From each verse's first to its last syllable's note; verses that placed nothing have none.
std::vector<TRkRange> TNbx4SimpleBuffer::Lyric_GetVerseBasicIndexRangeArray() const
{
    std::vector<TRkRange> R;
    for (int32_t i = 0; i < Lyric_GetVerseBufferCount(); ++i) {
        const TRkRange B = Lyric_GetBasicIndexRangeFromVerseBufferIndex(i);
        // Verses without syllables are dropped, so a position in the result is not a verse index.
        if (B.IsNonEmpty()) R.push_back(B);
    }
    return R;
}
