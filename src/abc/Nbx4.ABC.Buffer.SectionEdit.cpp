// The empty document and the section edits of the structure buffer:
// each edit is computed as one text replacement, which the caller applies before building anew.

#include "Nbx4.ABC.Buffer.h"

namespace {

const QChar CR = QChar(0x000D);

const QStringList &TitleItemNames()
{
    static const QStringList Names
        = {QStringLiteral("Intro"), QStringLiteral("Title"), QStringLiteral("SubTitle"), QStringLiteral("SubTitle2"),
            QStringLiteral("KeyAndMeters"), QStringLiteral("WordsByAndMusicBy"), QStringLiteral("Expression")};
    return Names;
}

TrecNbx4ABCTextReplaceItem InsertItem(int32_t APos, const QString &AText)
{
    TrecNbx4ABCTextReplaceItem Item;
    Item.InitializeForInsert(APos, AText);
    return Item;
}

TrecNbx4ABCTextReplaceItem InvalidItem()
{
    TrecNbx4ABCTextReplaceItem Item;
    Item.SetToInvalid();
    return Item;
}

} // namespace

// ---- Empty document --------------------------------------------------------------------------

QString TNbx4ABCBuffer::CreateEmptyDoc()
{
    QStringList Lines;
    Lines << QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v%1) **************")
                 .arg(QString::fromUtf16(Nbx4ProgramVersionText))
          << QString() << QString() << QStringLiteral(".Options") << QString() << QString() << QStringLiteral(".Fonts")
          << QString() << QString() << QStringLiteral(".Title");
    for (const QString &Name : TitleItemNames()) Lines << QStringLiteral("%1 = ").arg(Name);
    Lines << QString() << QString() << QStringLiteral(".Voice") << QStringLiteral(" $ ") << QString() << QString()
          << QStringLiteral(".Words") << QString() << QString() << QStringLiteral(".Attachments") << QString()
          << QString() << QStringLiteral(".Page") << QString() << QString();
    return JoinLines(Lines);
}

QString TNbx4ABCBuffer::JoinLines(const QStringList &ALines)
{
    QString Text;
    for (const QString &Line : ALines) {
        Text += Line;
        Text += QStringLiteral("\r\n");
    }
    return Text;
}

QString TNbx4ABCBuffer::GetSectionName(const QString &ALine)
{
    if (ALine.size() <= 4 || !ALine.startsWith(QLatin1Char('.'))) return QString();
    qsizetype End = 1;
    while (End < ALine.size() && ALine.at(End).isLetterOrNumber()) ++End;
    return ALine.left(End);
}

// ---- Section edits ------------------------------------------------------------------------------

int32_t TNbx4ABCBuffer::GetLastNonEmptyLine(TNbx4ABCSectionType ASection) const
{
    const TRkRange Range = GetSectionLineIndexRange(ASection);
    if (Range.IsInvalidOrEmpty()) return -1;
    for (int32_t i = Range.GetEndIndex(); i >= Range.StartIndex; --i)
        if (LineIsNonEmpy(i)) return i;
    return -1;
}

// The start of the line after ALine. For the last line that is the end of the text; the caller
// puts a line break first when the last line has none (see InsertPosAfterLine). The query never
// changes the text.
int32_t TNbx4ABCBuffer::GetNextLineStart(int32_t ALine) const
{
    if (!CheckLineIndex(ALine)) return -1;
    if (ALine + 1 < GetABCLinesCount()) return LineRangeArray[ALine + 1].StartIndex;
    return static_cast<int32_t>(FABCText.size());
}

bool TNbx4ABCBuffer::LineEndsWithBreak(int32_t ALine) const
{
    if (!CheckLineIndex(ALine) || LineRangeArray[ALine].Length <= 0) return false;
    return ABC_Scan_IsLineBreakChar(FABCText.at(LineRangeArray[ALine].GetEndIndex()));
}

// Inserts a text as a new line after ALine: at the start of the next line, or at the end of the
// text (after a line break of its own when the last line has none).
TrecNbx4ABCTextReplaceItem TNbx4ABCBuffer::InsertLineAfter(int32_t ALine, const QString &ANewLineText) const
{
    const int32_t Pos = GetNextLineStart(ALine);
    if (Pos < 0) return InvalidItem();
    const bool bNeedBreak = ALine == GetABCLinesCount() - 1 && !LineEndsWithBreak(ALine);
    return InsertItem(Pos, bNeedBreak ? CR + ANewLineText : ANewLineText);
}

bool TNbx4ABCBuffer::SectionIsMissing(TNbx4ABCSectionType ASection) const
{
    return NoKeyWord() || !GetSectionABCTextRange(ASection).IsValid() || !GetSectionNameRange(ASection).IsValid();
}

TRkRange TNbx4ABCBuffer::GetSectionNameRange(TNbx4ABCSectionType ASection) const
{
    switch (ASection) {
    case astOptions:
        return Section_Options.ABCTextRange_SectionName;
    case astFonts:
        return Section_Fonts.ABCTextRange_SectionName;
    case astTitle:
        return Section_Title.ABCTextRange_SectionName;
    case astVoice:
        return Section_Voice.ABCTextRange_SectionName;
    case astWords:
        return Section_Lyrics.ABCTextRange_SectionName;
    case astAttachments:
        return Section_Attachments.ABCTextRange_SectionName;
    case astPage:
        return Section_Page.ABCTextRange_SectionName;
    }
    return TRkRange();
}

// A missing section is appended at the end of the text with its name; the item lines follow it.
TrecNbx4ABCTextReplaceItem TNbx4ABCBuffer::AppendSectionWithLines(
    TNbx4ABCSectionType ASection, const QStringList &ALines, bool bFinalBreak) const
{
    QString Text = CR + ABC_SectionNames().at(ASection) + CR + ALines.join(CR);
    if (bFinalBreak) Text += CR;
    return InsertItem(static_cast<int32_t>(FABCText.size()), Text);
}

// The items of one edit: replacements of existing item texts, and the new lines all in one
// insertion after the section's last non-empty line. A missing section is appended once with all
// the new lines under one name (separate insertions would each bring their own section name).
TNbx4ABCTextReplaceItems TNbx4ABCBuffer::SectionItems_EditItems(
    TNbx4ABCSectionType ASection, const std::vector<TrecNbx4SectionItemEdit> &AItems) const
{
    TNbx4ABCTextReplaceItems List;
    if (AItems.empty()) return List;
    QStringList NewLines;
    for (const auto &Item : AItems) {
        if (Item.ReplaceRange.IsValid() && !SectionIsMissing(ASection)) {
            TrecNbx4ABCTextReplaceItem R;
            R.Initialize(Item.ReplaceRange, Item.Text);
            ABC_TextReplaceItems_Add(List, R);
        } else {
            NewLines << Item.Text;
        }
    }
    if (NewLines.isEmpty()) return List;
    if (SectionIsMissing(ASection))
        ABC_TextReplaceItems_Add(List, AppendSectionWithLines(ASection, NewLines, true));
    else
        ABC_TextReplaceItems_Add(List, InsertLineAfter(GetLastNonEmptyLine(ASection), NewLines.join(CR) + CR));
    return List;
}

TrecNbx4ABCTextReplaceItem TNbx4ABCBuffer::SectionItems_EditItem(
    TNbx4ABCSectionType ASection, const TrecNbx4SectionItemEdit &AItem) const
{
    const TNbx4ABCTextReplaceItems List = SectionItems_EditItems(ASection, {AItem});
    return List.empty() ? InvalidItem() : List.front();
}

TrecNbx4ABCTextReplaceItem TNbx4ABCBuffer::SectionAttachments_AddItemText(const QString &AItemText) const
{
    return SectionItems_EditItem(astAttachments, TrecNbx4SectionItemEdit {AItemText, TRkRange()});
}

TrecNbx4ABCTextReplaceItem TNbx4ABCBuffer::SectionAttachments_AddItem(const TrecNbx4SectionItem_Attachments &AItem) const
{
    return SectionAttachments_AddItemText(AItem.ToABCText());
}

TrecNbx4ABCTextReplaceItem TNbx4ABCBuffer::SectionPage_AddItemText(const QString &AItemText) const
{
    if (SectionIsMissing(astPage)) return AppendSectionWithLines(astPage, {AItemText}, true);
    // The item and its line break at the start of the line after the section's last non-empty
    // line, as every other section's item: a section name right after .Page keeps its own line.
    return InsertLineAfter(GetLastNonEmptyLine(astPage), AItemText + CR);
}

TrecNbx4ABCTextReplaceItem TNbx4ABCBuffer::SectionLyrics_AppendLyricsVerse(const QString &AVerseText) const
{
    if (SectionIsMissing(astWords)) return AppendSectionWithLines(astWords, {AVerseText}, false);
    const int32_t Last = GetLastNonEmptyLine(astWords);
    if (Last < 0) return InvalidItem();
    return InsertLineAfter(Last, AVerseText + CR);
}

TrecNbx4ABCTextReplaceItem TNbx4ABCBuffer::SectionVoice_AppendSymbol(const QString &ASymbolText) const
{
    // Without any section name, and without a .Voice section, the melody gets its own section with
    // the symbol closed by a return: text appended where no section reads it would never show.
    if (NoKeyWord() || !Section_Voice.ABCTextRange_SectionName.IsValid())
        return InsertItem(static_cast<int32_t>(FABCText.size()),
            CR + ABC_SectionNames().at(astVoice) + CR + ASymbolText + QStringLiteral(" $") + CR + CR);
    const int32_t Last = GetLastNonEmptyLine(astVoice);
    if (Last < 0) return InvalidItem();
    if (Section_Voice.BufferIsEmpty()) return InsertLineAfter(Last, ASymbolText + QStringLiteral(" $") + CR);
    if (ASymbolText.contains(QLatin1Char('$'))) return InsertLineAfter(Last, ASymbolText + CR);
    return InsertLineAfter(Last, ASymbolText + QStringLiteral(" $ ") + CR);
}

int32_t TNbx4ABCBuffer::SectionVoice_GetInsertPosWhenBufferIsEmtpy() const
{
    if (!Section_Voice.BufferIsEmpty()) return -1;
    if (Section_Voice.ABCTextRange_All.IsInvalidOrEmpty()) return 0;
    return Section_Voice.ABCTextRange_All.GetEndIndex() + 2;
}

int32_t TNbx4ABCBuffer::SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy() const
{
    if (Section_Voice.BufferIsEmpty()) return -1;
    return Section_Voice.Buffer.back()->ABCTextRange.GetEndIndex() + 1;
}

// ---- Clean-ups ----------------------------------------------------------------------------------

bool TNbx4ABCBuffer::SectionCanBeCleaned(TNbx4ABCSectionType ASection) const
{
    const TRkRange All = GetSectionABCTextRange(ASection);
    const TRkRange Lines = GetSectionLineIndexRange(ASection);
    return All.IsNonEmpty() && Lines.IsNonEmpty() && Lines.Length >= 2;
}

bool TNbx4ABCBuffer::FormatSection_RemoveBlankLines(
    TNbx4ABCSectionType ASection, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!SectionCanBeCleaned(ASection)) return false;
    const TRkRange Lines = GetSectionLineIndexRange(ASection);
    for (int32_t i = Lines.StartIndex + 1; i < Lines.GetEndIndex(); ++i) {
        const TRkRange &R = LineRangeArray[i];
        if (R.Length > 0 && ABC_Scan_RangeIsBlankChars(FABCText, R)) {
            TrecNbx4ABCTextReplaceItem Item;
            Item.InitializeForDelete(R);
            ABC_TextReplaceItems_Add(AItems, Item);
        }
    }
    return !AItems.empty();
}

bool TNbx4ABCBuffer::FormatSectionVoice_RemoveBlankLines(TNbx4ABCTextReplaceItems &AItems) const
{
    return FormatSection_RemoveBlankLines(astVoice, AItems);
}

bool TNbx4ABCBuffer::FormatSectionAttachments_RemoveBlankLines(TNbx4ABCTextReplaceItems &AItems) const
{
    return FormatSection_RemoveBlankLines(astAttachments, AItems);
}

bool TNbx4ABCBuffer::FormatSectionVoice_RemoveComment(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!SectionCanBeCleaned(astVoice)) return false;
    const TRkRange All = Section_Voice.ABCTextRange_All;
    for (const TRkRange &C : CommentRangeArray) {
        if (All.Include(C)) {
            TrecNbx4ABCTextReplaceItem Item;
            Item.InitializeForDelete(C);
            ABC_TextReplaceItems_Add(AItems, Item);
        }
    }
    return !AItems.empty();
}
