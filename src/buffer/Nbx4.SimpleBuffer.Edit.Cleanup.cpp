// Whole-document edits of the score text: a section emptied (one, or all that a template does not
// keep), the attached and page symbols that lie wholly off their pages deleted, and the melody's
// text rewrapped so that each score line stands on one text line.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.Basic.Globals.h"

#include <algorithm>
#include <map>

namespace {

const QChar cCR = QChar(0x000D);
const QChar cLF = QChar(0x000A);

bool IsLineBreak(QChar C)
{
    return C == cCR || C == cLF;
}

bool IsBlank(QChar C)
{
    return C == QLatin1Char(' ') || C == QLatin1Char('\t');
}

bool IsVerseLine(TNbx4ABCLineType AType)
{
    return AType == altSectionLyrics_Start || AType == altSectionLyrics_Continue || AType == altSectionLyrics_Prefix_Start
        || AType == altSectionLyrics_Prefix_Continue || AType == altSectionNone_LyricsPrefix_Start
        || AType == altSectionNone_LyricsPrefix_Continue;
}

// True when the rectangle lies wholly outside the paper; one that touches or crosses its edge is on it.
bool LiesOffPaper(const TGPRectF &ARect, const TGPRectF &APaper)
{
    return ARect.GetRight() < APaper.GetLeft() || ARect.GetLeft() > APaper.GetRight()
        || ARect.GetBottom() < APaper.GetTop() || ARect.GetTop() > APaper.GetBottom();
}

// The first line of the section's lines that holds "LinePos", without its line break; empty when none.
QString TitleLinePosLine(const TNbx4ABCBuffer &ABuffer)
{
    const TRkRange Lines = ABuffer.GetSectionLineIndexRange(astTitle);
    if (Lines.IsInvalidOrEmpty()) return QString();
    for (int32_t i = Lines.StartIndex; i <= Lines.GetEndIndex(); ++i) {
        QString Line = ABuffer.GetABCTextOfLine(i);
        if (!Line.contains(QStringLiteral("LinePos"))) continue;
        while (!Line.isEmpty() && IsLineBreak(Line.back())) Line.chop(1);
        return Line;
    }
    return QString();
}

// The text range of the section's keyword; invalid when the section has none.
TRkRange SectionNameRange(const TNbx4ABCBuffer &ABuffer, TNbx4ABCSectionType ASection)
{
    switch (ASection) {
    case astOptions:
        return ABuffer.Section_Options.ABCTextRange_SectionName;
    case astFonts:
        return ABuffer.Section_Fonts.ABCTextRange_SectionName;
    case astTitle:
        return ABuffer.Section_Title.ABCTextRange_SectionName;
    case astVoice:
        return ABuffer.Section_Voice.ABCTextRange_SectionName;
    case astWords:
        return ABuffer.Section_Lyrics.ABCTextRange_SectionName;
    case astAttachments:
        return ABuffer.Section_Attachments.ABCTextRange_SectionName;
    case astPage:
        return ABuffer.Section_Page.ABCTextRange_SectionName;
    }
    return TRkRange::Invalid();
}

// The verses written before the first section (a line that begins with a verse prefix): each from
// its prefix to its last syllable on that line, so that the line end and a comment after it stay.
std::vector<TRkRange> LyricsBeforeTheSections(const TNbx4ABCBuffer &ABuffer)
{
    std::vector<TRkRange> R;
    const QString &Text = ABuffer.GetABCText();
    for (const TrecNbx4ABCParseInfo_Lyrics_Verse &V : ABuffer.Section_Lyrics.VerseBuffer) {
        const TRkRange Prefix = V.VersePrefix.Header.ABCTextRange;
        if (!V.VersePrefix.IsValid() || Prefix.IsInvalidOrEmpty()) continue;
        const int32_t Line = ABuffer.GetLineIndexFromPos(Prefix.StartIndex);
        if (!ABuffer.CheckLineIndex(Line) || ABuffer.LineTypeArray[Line] != altSectionNone_LyricsPrefix_Start) continue;
        int32_t End = Prefix.GetEndIndex();
        for (const TrecNbx4ABCParseInfo_Lyric &L : V.LyricsArray)
            if (L.Header.ABCTextRange.IsNonEmpty() && ABuffer.GetLineIndexFromPos(L.Header.ABCTextRange.StartIndex) == Line)
                End = std::max(End, L.Header.ABCTextRange.GetEndIndex());
        while (End > Prefix.GetEndIndex() && (IsLineBreak(Text.at(End)) || IsBlank(Text.at(End)))) --End;
        R.push_back(TRkRange::Create2(Prefix.StartIndex, End));
    }
    return R;
}

} // namespace

// ---- Sections -------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanClearSection(TNbx4ABCSectionType Section, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = TrecNbx4ABCTextReplaceItem();
    const TNbx4ABCBuffer &B = ABCBuffer();
    if (Section == astWords) {
        const TNbx4ABCTextReplaceItems Items = ClearLyricItems(false);
        if (Items.empty()) return false;
        AItem = Items.front();
        return true;
    }
    const TRkRange All = B.GetSectionABCTextRange(Section);
    const TRkRange Name = SectionNameRange(B, Section);
    if (All.IsInvalidOrEmpty() || Name.IsInvalidOrEmpty()) return false;
    // A section that holds nothing but its keyword has nothing to clear.
    if (All.StartIndex == Name.StartIndex && All.Length == Name.Length) return false;
    const QString Keyword = ABC_SectionNames().at(Section);
    QString Text = Keyword + cCR;
    if (Section == astTitle) {
        const QString LinePos = TitleLinePosLine(B);
        if (!LinePos.isEmpty()) Text += LinePos + cCR + cCR;
    } else if (Section == astVoice) {
        // A single Return keeps the melody's final line end.
        Text += QStringLiteral(" $") + cCR + cCR;
    }
    // A section already in its cleared form is left alone.
    QString Bare = Text;
    while (Bare.endsWith(cCR)) Bare.chop(1);
    if (B.GetABCTextFromRange(All) == Bare) return false;
    AItem.Initialize(All, Text);
    return true;
}

// The lyrics cleared, in text order: the verses written before the first section go (their line
// ends stay), and every lyric line of every .Words block, whatever stands between the blocks, loses
// its text. Each line keeps its line end and its comment, so the keywords, the comments and the
// sections between the blocks stay as they are. With APartByPart each cleared piece is an item of
// its own, else one item runs from the first to the last and writes the text between them again.
TNbx4ABCTextReplaceItems TNbx4SimpleBuffer::ClearLyricItems(bool APartByPart) const
{
    TNbx4ABCTextReplaceItems Items;
    const TNbx4ABCBuffer &B = ABCBuffer();
    const QString &Text = B.GetABCText();
    std::vector<TRkRange> Pieces = LyricsBeforeTheSections(B);
    for (int32_t i = 0; i < B.GetABCLinesCount(); ++i) {
        const TNbx4ABCLineType T = B.LineTypeArray[i];
        if (T != altSectionLyrics_Continue && T != altSectionLyrics_Prefix_Start && T != altSectionLyrics_Prefix_Continue)
            continue;
        for (const TRkRange &R : B.NonCommentRangesArrayArray[i]) {
            TRkRange Piece = TRkRange::Intersect(R, B.LineRangeArray[i]);
            // Without the line end.
            while (Piece.IsNonEmpty() && IsLineBreak(Text.at(Piece.GetEndIndex()))) Piece.Length--;
            if (Piece.IsNonEmpty() && !ABC_Scan_RangeIsBlank(Text, Piece)) Pieces.push_back(Piece);
        }
    }
    std::sort(Pieces.begin(), Pieces.end(), [](const TRkRange &A, const TRkRange &C) { return A.StartIndex < C.StartIndex; });
    if (Pieces.empty()) return Items;
    if (APartByPart) {
        for (const TRkRange &R : Pieces) {
            TrecNbx4ABCTextReplaceItem Item;
            Item.InitializeForDelete(R);
            ABC_TextReplaceItems_Add(Items, Item);
        }
        return Items;
    }
    QString NewText;
    for (std::size_t k = 1; k < Pieces.size(); ++k)
        NewText += Text.mid(Pieces[k - 1].GetEndIndex() + 1, Pieces[k].StartIndex - Pieces[k - 1].GetEndIndex() - 1);
    TrecNbx4ABCTextReplaceItem Item;
    Item.Initialize(TRkRange::Create2(Pieces.front().StartIndex, Pieces.back().GetEndIndex()), NewText);
    ABC_TextReplaceItems_Add(Items, Item);
    return Items;
}

bool TNbx4SimpleBuffer::CanClearSection_Lyric(TrecNbx4ABCTextReplaceItem &AItem) const
{
    return CanClearSection(astWords, AItem);
}

bool TNbx4SimpleBuffer::CanClearSection_Attachments(TrecNbx4ABCTextReplaceItem &AItem) const
{
    return CanClearSection(astAttachments, AItem);
}

bool TNbx4SimpleBuffer::CanClearSection_Page(TrecNbx4ABCTextReplaceItem &AItem) const
{
    return CanClearSection(astPage, AItem);
}

bool TNbx4SimpleBuffer::CanClearSections_ForMakeTemplate(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    for (TNbx4ABCSectionType S : {astTitle, astVoice, astWords, astAttachments, astPage}) {
        // The lyrics' lines part by part, beside the clearing of a section between two .Words blocks.
        if (S == astWords) {
            ABC_TextReplaceItems_AddRange(AItems, ClearLyricItems(true));
            continue;
        }
        TrecNbx4ABCTextReplaceItem Item;
        if (CanClearSection(S, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::TextClearedForNewDocument(
    const QString &AText, QString &ACleared, QString &AError, const TrecNbx4ABCSectionReaders &AReaders)
{
    ACleared.clear();
    AError.clear();
    const TrecNbx4SimpleBufferBuildResult R = Build(AText, nullptr, AReaders);
    if (R.bFailed || !R.Buffer || R.Buffer->IsStandIn()) {
        AError = R.ErrorText.isEmpty() ? QStringLiteral("乐谱无法编译。") : QStringLiteral("乐谱无法编译：%1").arg(R.ErrorText);
        return false;
    }
    QString Text = R.Buffer->ABCBuffer().GetABCText();
    TNbx4ABCTextReplaceItems Items;
    if (R.Buffer->CanClearSections_ForMakeTemplate(Items) && !ABC_Text_ApplyReplaceItems(Text, Items)) {
        AError = QStringLiteral("无法清空乐谱的内容。");
        return false;
    }
    ACleared = std::move(Text);
    return true;
}

// ---- Symbols off their pages ----------------------------------------------------------------------

// Only the symbols of .Attachments lines can be moved off a page. One line may draw as several
// symbols (a line broken across score lines): it goes only when every one of them lies off the paper.
bool TNbx4SimpleBuffer::CanClearOutOfPage_Attachments(TNbx4ABCTextReplaceItems &AItems, int32_t &Count) const
{
    AItems.clear();
    Count = 0;
    const TGPRectF Paper = Nbx4Globals().DocOptions.Param_Paper.GetPaperRect();
    struct TLineState
    {
        int32_t FirstAttachIndex = -1;
        bool bAllOff = true;
    };
    std::map<const TrecNbx4SectionItem_Attachments *, TLineState> Lines;
    std::vector<const TrecNbx4SectionItem_Attachments *> Order;
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(i);
        if (!P) continue;
        const TrecNbx4RectAtPage Bounds = Attach_GetSymbolBounds_RectAtPage(i);
        if (Bounds.PageIndex < 0) continue;
        auto [It, bNew] = Lines.try_emplace(P);
        if (bNew) {
            It->second.FirstAttachIndex = i;
            Order.push_back(P);
        }
        if (!LiesOffPaper(Bounds.Rect, Paper)) It->second.bAllOff = false;
    }
    for (const TrecNbx4SectionItem_Attachments *P : Order) {
        const TLineState &S = Lines[P];
        if (!S.bAllOff) continue;
        TNbx4ABCTextReplaceItems Items;
        if (!CanDeleteAttachSymbol(S.FirstAttachIndex, Items)) continue;
        ABC_TextReplaceItems_AddRange(AItems, Items);
        ++Count;
    }
    return Count > 0;
}

bool TNbx4SimpleBuffer::CanClearOutOfPage_Page(TNbx4ABCTextReplaceItems &AItems, int32_t &Count) const
{
    AItems.clear();
    Count = 0;
    const TGPRectF Paper = Nbx4Globals().DocOptions.Param_Paper.GetPaperRect();
    for (int32_t i = 0; i < PageBuffer_GetCount(); ++i) {
        const TrecNbx4RectAtPage Bounds = Page_GetSymbolBounds_RectAtPage(i);
        if (Bounds.PageIndex < 0 || !LiesOffPaper(Bounds.Rect, Paper)) continue;
        TrecNbx4ABCTextReplaceItem Item;
        if (!CanDeletePageSymbol(i, Item)) continue;
        ABC_TextReplaceItems_Add(AItems, Item);
        ++Count;
    }
    return Count > 0;
}

bool TNbx4SimpleBuffer::CanCleanupOutOfPage_All(TNbx4ABCTextReplaceItems &AItems, int32_t &Count) const
{
    AItems.clear();
    Count = 0;
    TNbx4ABCTextReplaceItems Items;
    int32_t N = 0;
    if (CanClearOutOfPage_Attachments(Items, N)) {
        ABC_TextReplaceItems_AddRange(AItems, Items);
        Count += N;
    }
    if (CanClearOutOfPage_Page(Items, N)) {
        ABC_TextReplaceItems_AddRange(AItems, Items);
        Count += N;
    }
    return Count > 0;
}

// ---- Rewrapping the melody ------------------------------------------------------------------------

bool TNbx4SimpleBuffer::FormatABCText_SymbolABCTextIsAtABCLineEnd(int32_t ABasicIndex) const
{
    if (!Basic_CheckIndex(ABasicIndex)) return false;
    if (Basic_IsLast(ABasicIndex)) return true;
    const TRkRange This = GetABCTextRangeFromBasicIndex(ABasicIndex, true);
    if (This.IsInvalidOrEmpty()) return true;
    // The next symbol that stands in the text (a symbol the layout makes has none).
    TRkRange Next = TRkRange::Invalid();
    for (int32_t i = ABasicIndex + 1; i <= Basic_GetLast() && Next.IsInvalidOrEmpty(); ++i)
        Next = GetABCTextRangeFromBasicIndex(i, true);
    if (Next.IsInvalidOrEmpty()) return true;
    const TNbx4ABCBuffer &B = ABCBuffer();
    return B.GetLineIndexFromPos(This.GetEndIndex()) != B.GetLineIndexFromPos(Next.StartIndex);
}

// Each score line's text is joined onto one text line. A line break between two symbols is only
// deleted where a blank stays between them: a voice word runs to the next blank, so "1" at a line end
// before "2/4" would read as the meter "12/4", and "|[1." before "3" as the volta text "1.3". Where no
// blank touches the break (a run of breaks counts as one), the first break becomes a blank. A score
// line whose text holds a comment or a verse line is left as it is: joining would pull the symbols
// after the comment into it, or the verse into the melody.
bool TNbx4SimpleBuffer::FormatABCText_SectionVoice_Wrap(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const TNbx4ABCBuffer &B = ABCBuffer();
    const QString &Text = B.GetABCText();
    const int32_t LineCount = Line_GetCount();
    for (int32_t L = 0; L < LineCount; ++L) {
        // The line's symbols that stand in the text (a symbol the layout makes has no text).
        int32_t First = -1, Last = -1;
        const int32_t FirstIndex = Line_GetFirstBasicIndex(L), LastIndex = Line_GetLastBasicIndex(L);
        if (!Basic_CheckIndex(FirstIndex) || !Basic_CheckIndex(LastIndex)) continue;
        for (int32_t i = FirstIndex; i <= LastIndex && First < 0; ++i)
            if (GetABCTextRangeFromBasicIndex(i, true).IsNonEmpty()) First = i;
        for (int32_t i = LastIndex; i >= FirstIndex && Last < 0; --i)
            if (GetABCTextRangeFromBasicIndex(i, true).IsNonEmpty()) Last = i;
        if (First < 0 || Last < 0) continue;
        const TRkRange RFirst = GetABCTextRangeFromBasicIndex(First, true);
        const TRkRange RLast = GetABCTextRangeFromBasicIndex(Last, true);
        if (RLast.GetEndIndex() < RFirst.StartIndex) continue;
        const TRkRange Range = TRkRange::Create2(RFirst.StartIndex, RLast.GetEndIndex());
        if (Range.GetEndIndex() >= Text.size()) continue;

        bool bKeepBreaks = false;
        for (const TRkRange &C : B.CommentRangeArray)
            if (C.IsNonEmpty() && C.IntersectsWith(Range)) bKeepBreaks = true;
        // Verse lines written between melody lines (a text without section names) stay where they are.
        const int32_t FirstLine = B.GetLineIndexFromPos(Range.StartIndex), LastLine = B.GetLineIndexFromPos(Range.GetEndIndex());
        for (int32_t i = FirstLine; i >= 0 && i <= LastLine && i < int32_t(B.LineTypeArray.size()); ++i)
            if (IsVerseLine(B.LineTypeArray[i])) bKeepBreaks = true;
        if (!bKeepBreaks) {
            int32_t p = Range.StartIndex;
            while (p <= Range.GetEndIndex()) {
                if (!IsLineBreak(Text.at(p)) && !IsBlank(Text.at(p))) {
                    ++p;
                    continue;
                }
                // A run of blanks and breaks between two symbols.
                int32_t RunEnd = p;
                bool bBlank = false, bBreak = false;
                while (RunEnd <= Range.GetEndIndex() && (IsLineBreak(Text.at(RunEnd)) || IsBlank(Text.at(RunEnd)))) {
                    bBlank = bBlank || IsBlank(Text.at(RunEnd));
                    bBreak = bBreak || IsLineBreak(Text.at(RunEnd));
                    ++RunEnd;
                }
                if (bBreak) {
                    bool bBlankGiven = bBlank;
                    for (int32_t q = p; q < RunEnd; ++q) {
                        if (!IsLineBreak(Text.at(q))) continue;
                        TrecNbx4ABCTextReplaceItem Item;
                        if (!bBlankGiven) {
                            Item.Initialize(TRkRange::Create(q, 1), QStringLiteral(" "));
                            bBlankGiven = true;
                        } else
                            Item.InitializeForDelete(TRkRange::Create(q, 1));
                        ABC_TextReplaceItems_Add(AItems, Item);
                    }
                }
                p = RunEnd;
            }
        }
        if (L < LineCount - 1 && !FormatABCText_SymbolABCTextIsAtABCLineEnd(Last)) {
            TrecNbx4ABCTextReplaceItem Item;
            Item.InitializeForInsert(Range.GetEndIndex() + 1, QString(cCR));
            ABC_TextReplaceItems_Add(AItems, Item);
        }
    }
    return !AItems.empty();
}
