#include "Nbx4.ABC.Buffer.h"

#include "Nbx4.ABC.VoiceSymbol.h"
#include "Nbx4.ABC.VoiceWordMemo.h"

#include "MyUtils.FineTimer.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int32_t KnownSectionCount = 7;

// The name-line type of a known section: the start types are 2, 4, ... 14 in section order.
constexpr TNbx4ABCLineType StartTypeOf(TNbx4ABCSectionType ASection)
{
    return static_cast<TNbx4ABCLineType>(altSectionOptions_Start + 2 * static_cast<int32_t>(ASection));
}

constexpr bool IsKnownStartType(TNbx4ABCLineType AType)
{
    return AType >= altSectionOptions_Start && AType <= altSectionPage_Start
        && (AType - altSectionOptions_Start) % 2 == 0;
}

// This program's own .Attachments reader types a line as an item exactly when the entry it appends
// was read completely (ABC_SectionAttachments_IsItem is ABC_SectionAttachments_ParseItem's
// bUnderstood). With it, the section scan types the lines from the entries it reads, so that each
// line is read once instead of once for its type and once for its entry.
bool IsOwnAttachmentsReader(const TNbx4ABCItemSectionReader<TrecNbx4ABCParseInfo_Section_Attachments> &AReader)
{
    using TIsItem = bool (*)(const QString &, const TRkRange &);
    using TParse = bool (*)(const QString &, const TRkRange &, TrecNbx4ABCParseInfo_Section_Attachments &, int32_t &);
    const TIsItem *IsItem = AReader.IsItem.target<TIsItem>();
    const TParse *Parse = AReader.ParseAndAppend.target<TParse>();
    return IsItem && Parse && *IsItem == &ABC_SectionAttachments_IsItem
        && *Parse == &ABC_SectionAttachments_ParseAndAppend;
}

// Grows a text range to end at ALast, or starts it at AStart when it is still invalid.
void GrowTo(TRkRange &ARange, int32_t AStart, int32_t ALast)
{
    if (ARange.IsValid())
        ARange.SetEndIndex(std::max(ARange.GetEndIndex(), ALast));
    else
        ARange = TRkRange::Create2(AStart, ALast);
}

// An upper bound of the lyric items that the ranges can hold, for reserving a verse's list: every
// item begins at a non-blank character, and a plain syllable that begins with a word character
// takes the whole run of word characters, so the items are at most the non-blank characters with
// each run of word characters counted once.
std::size_t CountLyricItemStarts(const QString &AText, const std::vector<TRkRange> &ARanges)
{
    std::size_t Count = 0;
    for (const TRkRange &R : ARanges) {
        if (!ABC_Scan_RangeIsValid(AText, R)) continue;
        bool bInWord = false;
        for (int32_t P = R.StartIndex; P <= R.GetEndIndex(); ++P) {
            const QChar C = AText[P];
            if (ABC_Scan_IsBlankChar(C)) {
                bInWord = false;
                continue;
            }
            const bool bWordChar = ABC_Scan_IsWordChar(C);
            if (!bWordChar || !bInWord) ++Count;
            bInWord = bWordChar;
        }
    }
    return Count;
}

} // namespace

const QStringList &ABC_SectionNames()
{
    static const QStringList Names = {QStringLiteral(".Options"), QStringLiteral(".Fonts"), QStringLiteral(".Title"),
        QStringLiteral(".Voice"), QStringLiteral(".Words"), QStringLiteral(".Attachments"), QStringLiteral(".Page")};
    return Names;
}

// ---- Section records ----------------------------------------------------------------------------

void TrecNbx4ABCParseInfo_Section_Voice::Clear()
{
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    PrefixRange.SetToInvalid();
    Buffer.clear();
}

void TrecNbx4ABCParseInfo_Section_Voice::AddItem(std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> AItem)
{
    if (AItem && AItem->IsValid()) Buffer.push_back(std::move(AItem));
}

TrecNbx4ABCSectionReaders TrecNbx4ABCSectionReaders::Default()
{
    TrecNbx4ABCSectionReaders R;
    R.Options.IsItem = ABC_SectionOptions_IsItem;
    R.Options.ParseAndAppend = ABC_SectionOptions_ParseAndAppend;
    R.Fonts.IsItem = ABC_SectionFonts_IsItem;
    R.Fonts.ParseAndAppend = ABC_SectionFonts_ParseAndAppend;
    R.Title.IsItem = ABC_SectionTitle_IsItem;
    R.Title.ParseAndAppend = ABC_SectionTitle_ParseAndAppend;
    R.Page.IsItem = ABC_SectionPage_IsItem;
    R.Page.ParseAndAppend = ABC_SectionPage_ParseAndAppend;
    R.VoiceSymbol = ABC_SymbolCommon_ParseSymbol;
    R.Lyrics.ParseVersePrefix = ABC_SectionLyrics_ParseVersePrefix;
    R.Lyrics.OpenVerse = ABC_SectionLyrics_OpenVerse;
    R.Lyrics.OpenDefaultVerse = ABC_SectionLyrics_OpenDefaultVerse;
    R.Lyrics.ReadLyric = ABC_SectionLyrics_ReadLyric;
    R.Attachments.IsItem = ABC_SectionAttachments_IsItem;
    R.Attachments.ParseAndAppend = ABC_SectionAttachments_ParseAndAppend;
    // Each section's reader is set here once it exists; until then its lines stay content lines
    // (.Attachments lines become entries that are not understood) and no item is read.
    return R;
}

// ---- Construction -------------------------------------------------------------------------------

TNbx4ABCBuffer::TNbx4ABCBuffer(const QString &AText)
    : TNbx4ABCBuffer(AText, TrecNbx4ABCSectionReaders::Default())
{
}

TNbx4ABCBuffer::TNbx4ABCBuffer(const QString &AText, const TrecNbx4ABCSectionReaders &AReaders)
    : FReaders(AReaders)
{
    Build(AText);
}

TNbx4ABCBuffer::~TNbx4ABCBuffer() = default;

// Each step is followed by a mark of the fine profiling timer 0, which costs nothing unless a
// profiled redraw runs.
void TNbx4ABCBuffer::Build(const QString &AText)
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-ABCBuffer.Create"));
    FABCText = ABC_AdjustLineBreak(AText);
    TRkFineTimer::Pause(0, QStringLiteral("ABC_AdjustLineBreak"), titNormal);
    Scan_OverAll();
    TRkFineTimer::Pause(0, QStringLiteral("ABCBuffer.Scan_OverAll"), titNormal);
    ScanSection_Options();
    ScanSection_Fonts();
    ScanSection_Title();
    ScanSection_Voice();
    TRkFineTimer::Pause(0, QStringLiteral("ABCBuffer.ScanVoice"), titNormal);
    ScanSection_Lyrics();
    ScanSection_Attachments();
    ScanSection_Page();
    TRkFineTimer::Pause(0, QStringLiteral("ABCBuffer.ScanOver"), titNormal);
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-ABCBuffer.Create"));
}

// Lines, comments and non-comment ranges are computed once here; every later test reads them.
void TNbx4ABCBuffer::Scan_OverAll()
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-ABCBuffer.Scan_OverAll"));
    LineRangeArray = ABC_Scan_GetLineRangeArray(FABCText, true);
    TRkFineTimer::Pause(0, QStringLiteral("GetLineRangeArray"), titNormal);
    CommentRangeArray = ABC_Scan_GetCommentRangeArray(FABCText);
    TRkFineTimer::Pause(0, QStringLiteral("GetCommentRangeArray"), titNormal);
    NonCommentRangesArrayArray = ABC_Scan_GetNonCommentRangeArray(LineRangeArray, CommentRangeArray, FABCText);
    TRkFineTimer::Pause(0, QStringLiteral("GetNonCommentRangeArray"), titNormal);
    GetAllLinesType();
    TRkFineTimer::Pause(0, QStringLiteral("GetLineType"), titNormal);
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-ABCBuffer.Scan_OverAll"));
}

// ---- Text and lines -----------------------------------------------------------------------------

QString TNbx4ABCBuffer::GetABCTextFromRange(const TRkRange &ARange) const
{
    return ABC_Scan_GetRangeTextOrEmpty(FABCText, ARange);
}

QString TNbx4ABCBuffer::GetABCTextOfLine(int32_t ALine) const
{
    if (!CheckLineIndex(ALine)) return QString();
    return ABC_Scan_GetRangeTextOrEmpty(FABCText, LineRangeArray[ALine]);
}

int32_t TNbx4ABCBuffer::GetLineIndexFromPos(int32_t APos) const
{
    int32_t Row = -1, Col = -1;
    if (!GetRowColFromPos(APos, Row, Col)) return -1;
    return Row;
}

std::vector<TRkRange> TNbx4ABCBuffer::GetLyricLineParts(const TRkRange &ARange) const
{
    std::vector<TRkRange> AParts;
    if (ARange.IsInvalidOrEmpty()) return AParts;
    const int32_t AFirst = GetLineIndexFromPos(ARange.StartIndex), ALast = GetLineIndexFromPos(ARange.GetEndIndex());
    if (AFirst < 0 || ALast < AFirst) return {ARange};
    const auto IsName = [](TNbx4ABCLineType T) { return IsKnownStartType(T) || T == altSectionUnknown_Start; };
    // The section a line belongs to is the one of the last name line at or before it; before any
    // name line only the verse-prefixed lines are lyric lines.
    bool bLyricBlock = true, bBeforeSections = true;
    for (int32_t i = AFirst; i >= 0; --i)
        if (IsName(LineTypeArray[i])) {
            bLyricBlock = LineTypeArray[i] == altSectionLyrics_Start;
            bBeforeSections = false;
            break;
        }
    bool bOneBlock = bLyricBlock;
    for (int32_t i = AFirst + 1; i <= ALast && bOneBlock; ++i) bOneBlock = !IsName(LineTypeArray[i]);
    if (bOneBlock) return {ARange};
    // Each part runs from the text of its first lyric line to the text of its last one, as the range
    // of a verse within one block does: comment and blank lines at a block's edges stay with the
    // block. A name line is taken only when the range starts on it (the lyrics cleared as a whole).
    const auto TextStart = [this](int32_t ALine) {
        for (const TRkRange &R : NonCommentRangesArrayArray[ALine])
            if (R.IsNonEmpty()) return R.StartIndex;
        return LineRangeArray[ALine].StartIndex;
    };
    const auto TextEnd = [this](int32_t ALine) {
        const std::vector<TRkRange> &Ranges = NonCommentRangesArrayArray[ALine];
        for (auto It = Ranges.rbegin(); It != Ranges.rend(); ++It)
            if (It->IsNonEmpty()) return It->GetEndIndex();
        return LineRangeArray[ALine].StartIndex - 1;
    };
    int32_t APartStart = -1, APartEnd = -1;
    const auto ClosePart = [&] {
        if (APartStart >= 0 && APartEnd >= APartStart) AParts.push_back(TRkRange::Create2(APartStart, APartEnd));
        APartStart = -1;
    };
    const auto Take = [&](int32_t ALine) {
        if (APartStart < 0) APartStart = std::max(TextStart(ALine), ARange.StartIndex);
        APartEnd = std::min(TextEnd(ALine), ARange.GetEndIndex());
    };
    for (int32_t i = AFirst; i <= ALast; ++i) {
        const TNbx4ABCLineType T = LineTypeArray[i];
        if (IsName(T)) {
            ClosePart();
            bLyricBlock = T == altSectionLyrics_Start;
            bBeforeSections = false;
            if (bLyricBlock && i == AFirst) Take(i);
            continue;
        }
        if (!bLyricBlock) continue;
        const bool bLyricLine = T == altSectionLyrics_Continue || T == altSectionLyrics_Prefix_Start
            || T == altSectionLyrics_Prefix_Continue || T == altSectionNone_LyricsPrefix_Start;
        if (bLyricLine)
            Take(i);
        else if (bBeforeSections && T != altEmptyOrComment)
            ClosePart(); // a melody line before the sections is no lyric line
    }
    ClosePart();
    return AParts;
}

bool TNbx4ABCBuffer::GetRowColFromPos(int32_t APos, int32_t &ARow, int32_t &ACol) const
{
    const bool bEndsWithBreak = !FABCText.isEmpty() && FABCText.back() == u'\r';
    return ABC_Scan_GetRowColFromPos(LineRangeArray, APos, bEndsWithBreak, ARow, ACol);
}

TRkRange TNbx4ABCBuffer::FirstNonCommentRange(int32_t ALine) const
{
    if (!CheckLineIndex(ALine) || NonCommentRangesArrayArray[ALine].empty()) return TRkRange::Invalid();
    return NonCommentRangesArrayArray[ALine].front();
}

bool TNbx4ABCBuffer::LineWithCommnet(int32_t ALine) const
{
    if (!CheckLineIndex(ALine)) return false;
    const TRkRange &Line = LineRangeArray[ALine];
    // The first comment that does not end before the line.
    auto It = std::lower_bound(CommentRangeArray.begin(), CommentRangeArray.end(), Line.StartIndex,
        [](const TRkRange &C, int32_t Start) { return C.GetEndIndex() < Start; });
    return It != CommentRangeArray.end() && It->IntersectsWith(Line);
}

bool TNbx4ABCBuffer::LineWithNonCommnet(int32_t ALine) const
{
    if (!CheckLineIndex(ALine)) return false;
    for (const TRkRange &R : NonCommentRangesArrayArray[ALine])
        if (R.IsNonEmpty() && !ABC_Scan_RangeIsBlank(FABCText, R)) return true;
    return false;
}

bool TNbx4ABCBuffer::LineIsItemOf(
    int32_t ALine, const std::function<bool(const QString &, const TRkRange &)> &AIsItem) const
{
    if (!AIsItem || !LineWithNonCommnet(ALine)) return false;
    return AIsItem(FABCText, FirstNonCommentRange(ALine));
}

bool TNbx4ABCBuffer::LineIsOptionItem(int32_t ALine) const
{
    return LineIsItemOf(ALine, FReaders.Options.IsItem);
}

bool TNbx4ABCBuffer::LineIsFontItem(int32_t ALine) const
{
    return LineIsItemOf(ALine, FReaders.Fonts.IsItem);
}

bool TNbx4ABCBuffer::LineIsTitleItem(int32_t ALine) const
{
    return LineIsItemOf(ALine, FReaders.Title.IsItem);
}

bool TNbx4ABCBuffer::LineIsAttachmentsItem(int32_t ALine) const
{
    return LineIsItemOf(ALine, FReaders.Attachments.IsItem);
}

bool TNbx4ABCBuffer::LineIsPageItem(int32_t ALine) const
{
    return LineIsItemOf(ALine, FReaders.Page.IsItem);
}

bool TNbx4ABCBuffer::WithPrefix_Voice(int32_t ALine) const
{
    if (!LineWithNonCommnet(ALine)) return false;
    const TRkRange R = FirstNonCommentRange(ALine);
    const QChar V = FABCText[R.StartIndex];
    return R.Length >= 2 && (V == u'V' || V == u'v') && FABCText[R.StartIndex + 1] == u':';
}

bool TNbx4ABCBuffer::WithPrefix_Lyrics(int32_t ALine) const
{
    if (!FReaders.Lyrics.ParseVersePrefix || !LineWithNonCommnet(ALine)) return false;
    int32_t Last = -1;
    return FReaders.Lyrics.ParseVersePrefix(FABCText, FirstNonCommentRange(ALine), Last);
}

// ---- Line types ---------------------------------------------------------------------------------

TNbx4ABCLineType TNbx4ABCBuffer::GetLineTypeFromSectionName(int32_t ALine, TRkRange &ANameRange) const
{
    ANameRange.SetToInvalid();
    if (!LineWithNonCommnet(ALine)) return altEmptyOrComment;
    // A name line: its first text outside comments is "." and one or more letters or digits.
    const TRkRange R = FirstNonCommentRange(ALine);
    if (R.Length < 2 || FABCText[R.StartIndex] != u'.'
        || !ABC_Scan_RangeIsAlphaNumeric(FABCText, TRkRange::Create(R.StartIndex + 1, R.Length - 1)))
        return altSectionNone;
    const QStringList &Names = ABC_SectionNames();
    for (int32_t k = 0; k < KnownSectionCount; ++k)
        if (ABC_Scan_RangeTextEquals(FABCText, R, Names[k], true)) {
            ANameRange = R;
            return StartTypeOf(static_cast<TNbx4ABCSectionType>(k));
        }
    return altSectionUnknown_Start;
}

TNbx4LinePrefixType TNbx4ABCBuffer::GetLineTypeFromPrefix(int32_t ALine, TRkRange &APrefixRange) const
{
    APrefixRange.SetToInvalid();
    if (WithPrefix_Voice(ALine)) {
        APrefixRange = TRkRange::Create(FirstNonCommentRange(ALine).StartIndex, 2);
        return jlptVoice;
    }
    if (FReaders.Lyrics.ParseVersePrefix && LineWithNonCommnet(ALine)) {
        const TRkRange R = FirstNonCommentRange(ALine);
        int32_t Last = -1;
        if (FReaders.Lyrics.ParseVersePrefix(FABCText, R, Last)) {
            APrefixRange = TRkRange::Create2(R.StartIndex, Last);
            return jlptLyrics;
        }
    }
    return jlptNone;
}

TNbx4ABCLineType TNbx4ABCBuffer::GetLineTypeFromLinePrefixType(TNbx4LinePrefixType APrefixType)
{
    switch (APrefixType) {
    case jlptVoice:
        return altSectionNone_PrefixVoice_Start;
    case jlptLyrics:
        return altSectionNone_LyricsPrefix_Start;
    default:
        return altSectionNone_PrefixNone;
    }
}

bool TNbx4ABCBuffer::NoKeyWord() const
{
    return std::none_of(LineTypeArray.begin(), LineTypeArray.end(), IsKnownStartType);
}

void TNbx4ABCBuffer::GetAllLinesType()
{
    const int32_t Count = GetABCLinesCount();
    LineTypeArray.assign(Count, altEmptyOrComment);

    // 1. Name lines set the current section; the content lines after one belong to it.
    int32_t CurrentStart = -1;
    for (int32_t i = 0; i < Count; ++i) {
        TRkRange Name;
        const TNbx4ABCLineType T = GetLineTypeFromSectionName(i, Name);
        if (T == altSectionNone) {
            LineTypeArray[i] = CurrentStart < 0 ? altSectionNone : static_cast<TNbx4ABCLineType>(CurrentStart + 1);
        } else {
            LineTypeArray[i] = T;
            if (T != altEmptyOrComment) CurrentStart = T;
        }
    }

    // Retypes the content lines of one section that its item reader recognises.
    auto MarkItems = [this, Count](TNbx4ABCLineType AContinue, TNbx4ABCLineType AItem,
                         bool (TNbx4ABCBuffer::*AIsItem)(int32_t) const) {
        for (int32_t i = 0; i < Count; ++i)
            if (LineTypeArray[i] == AContinue && (this->*AIsItem)(i)) LineTypeArray[i] = AItem;
    };
    // Prefixed lines: a line with the prefix starts a prefixed run, every later content line of the
    // section continues it.
    auto MarkPrefixes = [this, Count](TNbx4ABCLineType AContinue, TNbx4ABCLineType APrefixStart,
                            TNbx4ABCLineType APrefixContinue, bool (TNbx4ABCBuffer::*AWithPrefix)(int32_t) const) {
        bool bSeen = false;
        for (int32_t i = 0; i < Count; ++i) {
            if (LineTypeArray[i] != AContinue) continue;
            if ((this->*AWithPrefix)(i)) {
                LineTypeArray[i] = APrefixStart;
                bSeen = true;
            } else if (bSeen) {
                LineTypeArray[i] = APrefixContinue;
            }
        }
    };

    // 2. Option, font and title items.
    MarkItems(altSectionOptions_Continue, altSectionOptions_Item, &TNbx4ABCBuffer::LineIsOptionItem);
    MarkItems(altSectionFonts_Continue, altSectionFonts_Item, &TNbx4ABCBuffer::LineIsFontItem);
    MarkItems(altSectionTitle_Continue, altSectionTitle_Item, &TNbx4ABCBuffer::LineIsTitleItem);
    // 3., 4. Voice and verse prefixes.
    MarkPrefixes(altSectionVoice_Continue, altSectionVoice_Prefix_Start, altSectionVoice_Prefix_Continue,
        &TNbx4ABCBuffer::WithPrefix_Voice);
    MarkPrefixes(altSectionLyrics_Continue, altSectionLyrics_Prefix_Start, altSectionLyrics_Prefix_Continue,
        &TNbx4ABCBuffer::WithPrefix_Lyrics);
    // 5. Attachment and page items (with this program's reader the attachment lines are typed as
    // they are read, in ScanSection_Attachments; nothing read before that asks for their types).
    if (!IsOwnAttachmentsReader(FReaders.Attachments))
        MarkItems(altSectionAttachments_Continue, altSectionAttachments_Item, &TNbx4ABCBuffer::LineIsAttachmentsItem);
    MarkItems(altSectionPage_Continue, altSectionPage_Item, &TNbx4ABCBuffer::LineIsPageItem);
    // 6., 7. Content lines before any section, by their prefix.
    for (int32_t i = 0; i < Count; ++i)
        if (LineTypeArray[i] == altSectionNone) {
            TRkRange Prefix;
            LineTypeArray[i] = GetLineTypeFromLinePrefixType(GetLineTypeFromPrefix(i, Prefix));
        }
}

// ---- Sections -----------------------------------------------------------------------------------

// A section runs from its name line to the line before the next name line of another section
// (known or not). A repeated name line restarts it; the walk ends at the first other name line.
TRkRange TNbx4ABCBuffer::CalcSectionLineIndexRange(TNbx4ABCSectionType ASection) const
{
    const TNbx4ABCLineType Start = StartTypeOf(ASection);
    const int32_t Count = GetABCLinesCount();
    int32_t First = -1;
    for (int32_t i = 0; i < Count; ++i) {
        const TNbx4ABCLineType T = LineTypeArray[i];
        if (T == Start)
            First = i;
        else if (First >= 0 && (IsKnownStartType(T) || T == altSectionUnknown_Start))
            return TRkRange::Create2(First, i - 1);
    }
    return First < 0 ? TRkRange::Invalid() : TRkRange::Create2(First, Count - 1);
}

TRkRange TNbx4ABCBuffer::GetSectionLineIndexRange(TNbx4ABCSectionType ASection) const
{
    switch (ASection) {
    case astOptions:
        return Section_Options.ABCTextRange_Line;
    case astFonts:
        return Section_Fonts.ABCTextRange_Line;
    case astTitle:
        return Section_Title.ABCTextRange_Line;
    case astVoice:
        return Section_Voice.ABCTextRange_Line;
    case astWords:
        return Section_Lyrics.ABCTextRange_Line;
    case astAttachments:
        return Section_Attachments.ABCTextRange_Line;
    case astPage:
        return Section_Page.ABCTextRange_Line;
    }
    return TRkRange::Invalid();
}

TRkRange TNbx4ABCBuffer::GetSectionABCTextRange(TNbx4ABCSectionType ASection) const
{
    switch (ASection) {
    case astOptions:
        return Section_Options.ABCTextRange_All;
    case astFonts:
        return Section_Fonts.ABCTextRange_All;
    case astTitle:
        return Section_Title.ABCTextRange_All;
    case astVoice:
        return Section_Voice.ABCTextRange_All;
    case astWords:
        return Section_Lyrics.ABCTextRange_All;
    case astAttachments:
        return Section_Attachments.ABCTextRange_All;
    case astPage:
        return Section_Page.ABCTextRange_All;
    }
    return TRkRange::Invalid();
}

// The common pattern of the item sections: the name line starts the whole range, each item line
// is read into the record and moves the end of the whole range to the item's last character.
template <typename TSection>
void TNbx4ABCBuffer::ScanItemSection(TNbx4ABCSectionType ASection, TSection &ARecord,
    const TNbx4ABCItemSectionReader<TSection> &AReader, TNbx4ABCLineType AItemType)
{
    ARecord.Clear();
    ARecord.ABCTextRange_Line = CalcSectionLineIndexRange(ASection);
    if (!ARecord.ABCTextRange_Line.IsValid()) return;
    for (int32_t i = ARecord.ABCTextRange_Line.StartIndex; i <= ARecord.ABCTextRange_Line.GetEndIndex(); ++i) {
        const TNbx4ABCLineType T = LineTypeArray[i];
        if (T == StartTypeOf(ASection)) {
            GetLineTypeFromSectionName(i, ARecord.ABCTextRange_SectionName);
            ARecord.ABCTextRange_All = ARecord.ABCTextRange_SectionName;
        } else if (T == AItemType && AReader.IsAssigned()) {
            const TRkRange R = FirstNonCommentRange(i);
            int32_t Last = -1;
            if (AReader.ParseAndAppend(FABCText, R, ARecord, Last))
                GrowTo(ARecord.ABCTextRange_All, R.StartIndex, Last);
        }
    }
}

void TNbx4ABCBuffer::ScanSection_Options()
{
    ScanItemSection(astOptions, Section_Options, FReaders.Options, altSectionOptions_Item);
}

void TNbx4ABCBuffer::ScanSection_Fonts()
{
    ScanItemSection(astFonts, Section_Fonts, FReaders.Fonts, altSectionFonts_Item);
}

void TNbx4ABCBuffer::ScanSection_Title()
{
    ScanItemSection(astTitle, Section_Title, FReaders.Title, altSectionTitle_Item);
}

void TNbx4ABCBuffer::ScanSection_Page()
{
    ScanItemSection(astPage, Section_Page, FReaders.Page, altSectionPage_Item);
}

// Every line of the section with text outside comments gets its own entry: the reader's item when
// it understands the line, else an entry marked as not understood over the line's trimmed text
// outside comments. The entry index therefore always follows the line order.
void TNbx4ABCBuffer::ScanSection_Attachments()
{
    TrecNbx4ABCParseInfo_Section_Attachments &S = Section_Attachments;
    const TNbx4ABCItemSectionReader<TrecNbx4ABCParseInfo_Section_Attachments> &Reader = FReaders.Attachments;
    S.Clear();
    S.ABCTextRange_Line = CalcSectionLineIndexRange(astAttachments);
    const bool bTypeHere = IsOwnAttachmentsReader(Reader);
    if (bTypeHere) {
        // The item lines outside the section's range (those of a repeated section) are typed as
        // GetAllLinesType types them; those inside it as they are read below.
        for (int32_t i = 0; i < GetABCLinesCount(); ++i)
            if (LineTypeArray[i] == altSectionAttachments_Continue && !S.ABCTextRange_Line.Include(i)
                && LineIsAttachmentsItem(i))
                LineTypeArray[i] = altSectionAttachments_Item;
    }
    if (!S.ABCTextRange_Line.IsValid()) return;
    S.Buffer.reserve(std::size_t(S.ABCTextRange_Line.Length)); // at most one entry a line
    for (int32_t i = S.ABCTextRange_Line.StartIndex; i <= S.ABCTextRange_Line.GetEndIndex(); ++i) {
        const TNbx4ABCLineType T = LineTypeArray[i];
        if (T == altSectionAttachments_Start) {
            GetLineTypeFromSectionName(i, S.ABCTextRange_SectionName);
            S.ABCTextRange_All = S.ABCTextRange_SectionName;
            continue;
        }
        if (!LineWithNonCommnet(i)) continue;
        const std::size_t CountBefore = S.Buffer.size();
        const TRkRange First = FirstNonCommentRange(i);
        int32_t Last = -1;
        // A line that is no item is read too, for what of it reads (its kind, location, offset and
        // tokens), but it never counts as read completely.
        if (Reader.IsAssigned() && Reader.ParseAndAppend(FABCText, First, S, Last)
            && S.Buffer.size() == CountBefore + 1) {
            S.Buffer.back().LineIndex = i;
            if (bTypeHere) {
                // The entry read completely is what IsItem asks for.
                if (T == altSectionAttachments_Continue && S.Buffer.back().bUnderstood)
                    LineTypeArray[i] = altSectionAttachments_Item;
            } else if (T != altSectionAttachments_Item) {
                S.Buffer.back().bUnderstood = false;
            }
            GrowTo(S.ABCTextRange_All, First.StartIndex, Last);
            continue;
        }
        S.Buffer.resize(CountBefore); // nothing half-read stays behind
        TrecNbx4SectiontItemWithParseInfo_Attachments Entry;
        Entry.ParseInfo.ABCTextRange
            = TRkRange::Create2(First.StartIndex, NonCommentRangesArrayArray[i].back().GetEndIndex());
        Entry.LineIndex = i;
        Entry.bUnderstood = false;
        S.AddItem(Entry);
        GrowTo(S.ABCTextRange_All, Entry.ParseInfo.ABCTextRange.StartIndex, Entry.ParseInfo.ABCTextRange.GetEndIndex());
    }
}

void TNbx4ABCBuffer::ScanSection_Voice()
{
    TrecNbx4ABCParseInfo_Section_Voice &S = Section_Voice;
    S.Clear();
    S.ABCTextRange_Line = CalcSectionLineIndexRange(astVoice);
    if (!S.ABCTextRange_Line.IsValid()) return;
    // Every symbol takes at least one character of the text outside comments: reserving that many
    // entries (a pointer each) spares growing the list while the symbols are read.
    std::size_t MaxSymbols = 0;
    for (int32_t i = S.ABCTextRange_Line.StartIndex; i <= S.ABCTextRange_Line.GetEndIndex(); ++i)
        for (const TRkRange &R : NonCommentRangesArrayArray[i])
            if (R.IsValid()) MaxSymbols += std::size_t(R.Length);
    S.Buffer.reserve(MaxSymbols);
    for (int32_t i = S.ABCTextRange_Line.StartIndex; i <= S.ABCTextRange_Line.GetEndIndex(); ++i) {
        switch (LineTypeArray[i]) {
        case altSectionVoice_Start:
            GetLineTypeFromSectionName(i, S.ABCTextRange_SectionName);
            S.ABCTextRange_All = S.ABCTextRange_SectionName;
            break;
        case altSectionVoice_Prefix_Start: {
            TRkRange Prefix;
            GetLineTypeFromPrefix(i, Prefix);
            S.PrefixRange = Prefix;
            GrowTo(S.ABCTextRange_All, Prefix.StartIndex, Prefix.GetEndIndex());
            ScanVoiceLine(i, true);
            break;
        }
        case altSectionVoice_Continue:
        case altSectionVoice_Prefix_Continue:
            ScanVoiceLine(i, false);
            break;
        default:
            break;
        }
    }
}

// Reads the body symbols of one voice line: each word is read as a run of symbols, one after the
// other, until the word ends or a symbol does not read (the rest of the word is then skipped).
// On a prefix line the first word is read from after the "V:" glued to it.
namespace {
// The most symbols a melody may hold: several thousand pages of music. A text with more (a word of
// millions of digits, millions of notes) would take many gigabytes and minutes to lay out; it is
// refused as soon as the reader passes the limit, before the rest of it is read.
constexpr int32_t MaxVoiceSymbols = 500000;
} // namespace

void TNbx4ABCBuffer::ScanVoiceLine(int32_t ALine, bool bAfterPrefix)
{
    TrecNbx4ABCParseInfo_Section_Voice &S = Section_Voice;
    bool bFirstWord = true;
    const QString &Text = FABCText; // read only: no detach on indexing
    TNbx4ABCNoteWordMemo Memo(FABCText);
    for (const TRkRange &Range : NonCommentRangesArrayArray[ALine]) {
        if (!ABC_Scan_RangeIsValid(Text, Range)) continue;
        // The words of ABC_Scan_SplitRangeByBlanks (blanks and tabs apart, a braced group kept
        // whole), walked without a list.
        int32_t W = Range.StartIndex;
        TRkRange Word;
        while (ABC_Scan_NextWordByBlanks(Text, W, Range.GetEndIndex(), true, Word)) {
            int32_t P = Word.StartIndex;
            if (bFirstWord && bAfterPrefix) P += 2;
            bFirstWord = false;
            const int32_t E = Word.GetEndIndex();
            Memo.StartWord(Word);
            while (P <= E && FReaders.VoiceSymbol) {
                int32_t Last = -1;
                std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> Info
                    = FReaders.VoiceSymbol(FABCText, TRkRange::Create2(P, E), Last);
                if (!Info || !Info->IsValid() || Last < P) break;
                GrowTo(S.ABCTextRange_All, P, Last);
                S.AddItem(std::move(Info));
                if (S.GetCount() > MaxVoiceSymbols)
                    throw std::length_error(
                        QStringLiteral("乐谱太长：旋律中的符号超过 %1 个，无法编排。请把它分成几个文件。")
                            .arg(MaxVoiceSymbols)
                            .toStdString());
                P = Last + 1;
            }
        }
    }
}

// The lyrics are read over all lines of the text: the lines of every .Words block (a .Words name
// that comes again after another section still holds lyrics, though the section's line range is
// its first block) and the verse-prefixed lines that stand before any section.
void TNbx4ABCBuffer::ScanSection_Lyrics()
{
    TrecNbx4ABCParseInfo_Section_Lyrics &S = Section_Lyrics;
    const TNbx4ABCLyricsReader &Reader = FReaders.Lyrics;
    S.Clear();
    S.ABCTextRange_Line = CalcSectionLineIndexRange(astWords);
    bool bFirstContentLine = true;
    int32_t LineOfLastLyric = -1;
    // A verse opened on line ALine reads its lyrics from that line and the continuation lines after
    // it (empty and comment lines between them included): its list is reserved for as many items as
    // those lines can hold, which spares growing it item by item. Only a hint: an item beyond it
    // still grows the list.
    const auto ReserveVerseLyrics = [this, &S](int32_t ALine) {
        std::size_t MaxItems = CountLyricItemStarts(FABCText, NonCommentRangesArrayArray[ALine]);
        for (int32_t j = ALine + 1; j < GetABCLinesCount(); ++j) {
            const TNbx4ABCLineType T = LineTypeArray[j];
            if (T == altEmptyOrComment) continue;
            const bool bContinues = T == altSectionLyrics_Continue || T == altSectionLyrics_Prefix_Continue;
            if (!bContinues) break;
            MaxItems += CountLyricItemStarts(FABCText, NonCommentRangesArrayArray[j]);
        }
        S.VerseBuffer.back().LyricsArray.reserve(MaxItems);
    };
    for (int32_t i = 0; i < GetABCLinesCount(); ++i) {
        const TNbx4ABCLineType T = LineTypeArray[i];
        if (T == altSectionLyrics_Start && i == S.ABCTextRange_Line.StartIndex) {
            GetLineTypeFromSectionName(i, S.ABCTextRange_SectionName);
            S.ABCTextRange_All = S.ABCTextRange_SectionName;
            continue;
        }
        const bool bLyricLine = T == altSectionLyrics_Continue || T == altSectionLyrics_Prefix_Start
            || T == altSectionLyrics_Prefix_Continue || T == altSectionNone_LyricsPrefix_Start;
        if (!bLyricLine) continue;

        std::size_t VerseCountBefore = S.VerseBuffer.size();
        if (bFirstContentLine && T == altSectionLyrics_Continue && Reader.OpenDefaultVerse)
            Reader.OpenDefaultVerse(S, LineRangeArray[i].StartIndex);
        bFirstContentLine = false;

        const bool bPrefixLine = T == altSectionLyrics_Prefix_Start || T == altSectionNone_LyricsPrefix_Start;
        const std::vector<TRkRange> &Ranges = NonCommentRangesArrayArray[i];
        for (std::size_t k = 0; k < Ranges.size(); ++k) {
            TRkRange Lyrics = Ranges[k];
            if (!Lyrics.IsNonEmpty()) continue;
            if (bPrefixLine && k == 0) {
                int32_t PrefixLast = -1;
                if (!Reader.OpenVerse || !Reader.OpenVerse(S, FABCText, Lyrics, PrefixLast)) continue;
                Lyrics = ABC_Scan_TrimRange(FABCText, TRkRange::Create2(PrefixLast + 1, Lyrics.GetEndIndex()));
            }
            if (S.VerseBuffer.size() > VerseCountBefore) {
                ReserveVerseLyrics(i);
                VerseCountBefore = S.VerseBuffer.size();
            }
            if (!Reader.ReadLyric) continue;
            int32_t P = Lyrics.StartIndex;
            while (Lyrics.IsNonEmpty() && P <= Lyrics.GetEndIndex()) {
                int32_t Last = -1;
                const bool bNewLine = LineOfLastLyric >= 0 && LineOfLastLyric != i;
                if (!Reader.ReadLyric(S, FABCText, TRkRange::Create2(P, Lyrics.GetEndIndex()), bNewLine, Last)
                    || Last < P)
                    break;
                LineOfLastLyric = i;
                GrowTo(S.ABCTextRange_All, P, Last);
                P = Last + 1;
            }
        }
    }
}
