// The internal clipboards: copy, cut and paste of notes in the standard mode (the symbols' voice
// text with their attachments and the lyric verses lying on them), of one basic symbol's
// attachments and of the highlighted attachment in the extend mode, and of the highlighted page
// symbol in the page mode. A copy fills a record of the editor state, which survives every
// rebuild; a paste turns a record back into replacements of the score text.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.SectionPage.h"
#include "Nbx4.Symbol.AttachBranch.Data.h"
#include "Nbx4.Symbol.AttachBranch.h"

#include <algorithm>
#include <set>

namespace {

const QString CR = QStringLiteral("\r");

// The line of a section that an item record writes: no line break may be in it.
bool IsOneLine(const QString &AText)
{
    return !AText.contains(u'\r') && !AText.contains(u'\n');
}

} // namespace

// ---- Lines of a section read back -------------------------------------------------------------------

bool TNbx4SimpleBuffer::ClipBoard_ParseAttachmentsLine(const QString &AText, TrecNbx4SectionItem_Attachments &AItem)
{
    AItem = TrecNbx4SectionItem_Attachments();
    if (AText.trimmed().isEmpty() || !IsOneLine(AText)) return false;
    TrecNbx4SectiontItemWithParseInfo_Attachments Info;
    int32_t Last = -1;
    if (!ABC_SectionAttachments_ParseItem(AText, TRkRange::Create(0, int32_t(AText.size())), Info, Last)) return false;
    // The whole line and nothing after its last value.
    if (!Info.bUnderstood || Last < 0 || !AText.mid(Last + 1).trimmed().isEmpty()) return false;
    AItem = Info.Value;
    return true;
}

bool TNbx4SimpleBuffer::ClipBoard_ParsePageLine(const QString &AText, TrecNbx4SectionItem_Page &AItem)
{
    AItem = TrecNbx4SectionItem_Page();
    if (AText.trimmed().isEmpty() || !IsOneLine(AText)) return false;
    TrecNbx4SectiontItemWithParseInfo_Page Info;
    int32_t Last = -1;
    if (!ABC_SectionPage_ParseItem(AText, TRkRange::Create(0, int32_t(AText.size())), Info, Last)) return false;
    if (Last < 0 || !AText.mid(Last + 1).trimmed().isEmpty()) return false;
    AItem = Info.Value;
    return true;
}

// ---- The standard mode's record ---------------------------------------------------------------------

TrecNbx4ClipBoardData_StandardMode TNbx4SimpleBuffer::_ExtractClipBoardDataFromBasicIndexRange(
    const TRkRange &ABasicIndexRange) const
{
    TrecNbx4ClipBoardData_StandardMode Data;
    const TRkRange &R = ABasicIndexRange;
    if (R.IsInvalidOrEmpty() || !Basic_CheckIndex(R)) return Data;
    const TRkRange TextRange = GetABCTextRangeFromBasicIndexRange(R);
    if (!TextRange.IsValid()) return Data;
    QString Text = GetABCText(TextRange);

    // A slur or tie with one end outside the range loses its mark inside it, so that no half arc is
    // pasted. Marks are deleted from the back so that the earlier ones keep their places.
    TNbx4RangeArray Marks;
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i) {
        const TRkRange &Arc = ArcInfoArray[i].BasicIndexRange;
        if (Arc.IsInvalidOrEmpty()) continue;
        const bool bStartInside = R.Include(Arc.StartIndex);
        const bool bEndInside = R.Include(Arc.GetEndIndex());
        if (bStartInside == bEndInside) continue;
        TRkRange Start, End;
        if (!_GetABCTextRangeForArc_FromArcIndex(i, Start, End)) continue;
        TRkRange Mark = bStartInside ? Start : End;
        Mark.StartIndex -= TextRange.StartIndex;
        if (Mark.StartIndex >= 0 && Mark.StartIndex + Mark.Length <= Text.size()) Marks.push_back(Mark);
    }
    std::sort(Marks.begin(), Marks.end(), [](const TRkRange &A, const TRkRange &B) { return A.StartIndex > B.StartIndex; });
    for (const TRkRange &M : Marks) Text.remove(M.StartIndex, M.Length);

    // The .Attachments items hung on the copied symbols; an item drawn in parts (an arc over a line
    // end) is taken once.
    std::vector<TrecNbx4ClipBoardData_StandardMode_AttachmentsInfoItem> Attachments;
    std::set<int32_t> Taken;
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        if (!Attach_IsAttachments(i)) continue;
        const int32_t Basic = Attach_GetBasicIndex(i);
        const TrecNbx4SectionItem_Attachments *Item = Attachments_GetPtr_FromAttachIndex(i);
        if (!R.Include(Basic) || !Item) continue;
        if (!Taken.insert(Attach_GetSymbol(i)->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex()).second)
            continue;
        TrecNbx4ClipBoardData_StandardMode_AttachmentsInfoItem Info;
        Info.BasicIndex = Basic - R.StartIndex;
        Info.AttachmentsItem = *Item;
        Attachments.push_back(Info);
    }
    Data.Initialize(Text, R.Length, Attachments, GetNoteCount(R));

    // The verses lying wholly on the copied symbols.
    for (int32_t Verse : Lyric_GetVerseArray_IncludedByBasicIndexRange(R)) {
        const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(Verse);
        if (!V || !V->IsValid()) continue;
        TrecNbx4ClipboardData_StandardMode_LyricsInfoItem Info;
        Info.VerseIndex = Verse;
        Info.StartOffset = Lyric_GetBasicIndexOfVerseStart(Verse) - R.StartIndex;
        Info.ABCText = Lyric_GetLyricLinesText(Lyric_GetABCTextRange_VerseIndex(Verse));
        if (Info.StartOffset < 0 || Info.ABCText.isEmpty()) continue;
        Data.LyricsInfoArray.push_back(Info);
    }
    return Data;
}

bool TNbx4SimpleBuffer::ClipBoard_StandardMode_CanCopy(TrecNbx4Selection &NewSelection)
{
    if (Basic_IsEmpty() || Selection_IsEmpty()) return false;
    InternalStatus.ClipBoardData_StandardMode = _ExtractClipBoardDataFromBasicIndexRange(Selection_GetBasicRange());
    NewSelection = Selection_GetEmpty();
    return true;
}

bool TNbx4SimpleBuffer::ClipBoard_StandardMode_CanCut(TNbx4ABCTextReplaceItems &TextReplaceItems, TrecNbx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    if (Basic_IsEmpty() || Selection_IsEmpty()) return false;
    // The record is taken even when the deletion is then refused.
    InternalStatus.ClipBoardData_StandardMode = _ExtractClipBoardDataFromBasicIndexRange(Selection_GetBasicRange());
    return CanDeleteBasicSymbol_Selection(TextReplaceItems, NewSelection);
}

bool TNbx4SimpleBuffer::ClipBoard_StandardMode_CanPaste(
    TNbx4ABCTextReplaceItems &TextReplaceItems, TrecNbx4Selection &NewSelection) const
{
    TextReplaceItems.clear();
    const TrecNbx4ClipBoardData_StandardMode &Data = InternalStatus.ClipBoardData_StandardMode;
    if (Data.IsEmpty() || !Selection_IsEmpty()) return false;
    const int32_t P = GetCaretRightPos();
    const int32_t T = GetABCTextInsertPosFromCaretRightPos();
    if (P < 0 || T < 0 || T > GetABCBuffer().GetABCText().size()) return false;

    TrecNbx4ABCTextReplaceItem Voice;
    Voice.InitializeForInsert(T, u' ' + Data.ABCText_VoiceSection + u' ');
    ABC_TextReplaceItems_Add(TextReplaceItems, Voice);
    NewSelection.InitializeToEmpty(P - 1 + Data.BasicSymbolCount, true);

    // The attachments of the pasted symbols, hung on them by basic index, as one block of lines.
    QStringList Lines;
    for (const TrecNbx4ClipBoardData_StandardMode_AttachmentsInfoItem &Info : Data.AttachmentsInfoArray)
        Lines << Info.GetNewAttachmnetsItem(P).ToABCText();
    if (!Lines.isEmpty()) {
        const TrecNbx4ABCTextReplaceItem Item = ABCBuffer().SectionAttachments_AddItemText(Lines.join(CR));
        if (!Item.IsInvalid()) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    // The attachments and verses behind the caret move by the pasted symbols and notes.
    Edit_AppendFollowItems_Insert(P, Data.BasicSymbolCount, Data.NoteCount, TextReplaceItems);

    // The pasted verses start on their own notes; a verse whose prefix does not read is left out.
    QStringList Verses;
    for (const TrecNbx4ClipboardData_StandardMode_LyricsInfoItem &Info : Data.LyricsInfoArray) {
        TrecNbx4LyricVersePrefix_WithParseInfo Prefix;
        int32_t Last = -1;
        if (!ABC_SymbolCommon_ParseLyricVersePrefix(Info.ABCText, TRkRange::Create(0, int32_t(Info.ABCText.size())), Prefix, Last)
            || Last < 0)
            continue;
        TrecNbx4LyricVersePrefix Value = Prefix.Value;
        Value.HorzLocation.InitializeToAbsLocate_BasicIndex(Info.StartOffset + P);
        Verses << Value.ToABCText() + Info.ABCText.mid(Last + 1);
    }
    if (!Verses.isEmpty()) {
        const TrecNbx4ABCTextReplaceItem Item = ABCBuffer().SectionLyrics_AppendLyricsVerse(Verses.join(CR));
        if (!Item.IsInvalid()) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return true;
}

bool TNbx4SimpleBuffer::CopyAttachBranchToInternalClipboard(int32_t AAttachBranch)
{
    if (!Attach_IsAttachBranch(AAttachBranch)) return false;
    auto *Branch = static_cast<TNbx4SymbolAttachBranch *>(Attach_GetSymbol(AAttachBranch));
    const PNbx4AttachBranchData Data = Branch ? Branch->GetDataPtr(false) : nullptr;
    if (!Data) return false;
    InternalStatus.ClipBoardData_StandardMode.Initialize(
        Data->ABCText_Voice, Data->Basic_GetCount(), {}, Data->Basic_GetNoteCount());
    return true;
}

bool TNbx4SimpleBuffer::CopyAttachBranchToInternalClipboard_Highlight(TrecNbx4Highlight &NewHighlight)
{
    if (!Highlight_IsAttachBranch() || !CopyAttachBranchToInternalClipboard(Highlight_GetAttachIndex())) return false;
    NewHighlight.Clear();
    return true;
}

// ---- The attachments of one basic symbol ------------------------------------------------------------

std::vector<int32_t> TNbx4SimpleBuffer::ClipBoard_GetAttachmentsOfBasicSymbol(int32_t ABasicIndex) const
{
    std::vector<int32_t> Result;
    std::set<int32_t> Taken;
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        if (!Attach_IsAttachments(i) || Attach_GetBasicIndex(i) != ABasicIndex || !Attachments_GetPtr_FromAttachIndex(i))
            continue;
        if (Taken.insert(Attach_GetSymbol(i)->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex()).second)
            Result.push_back(i);
    }
    return Result;
}

bool TNbx4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(int32_t ABasicIndex)
{
    if (!Basic_CheckIndex(ABasicIndex)) return false;
    TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &Data
        = InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
    Data.Clear();
    for (int32_t i : ClipBoard_GetAttachmentsOfBasicSymbol(ABasicIndex)) Data.AddItem(*Attachments_GetPtr_FromAttachIndex(i));
    return !Data.IsEmpty();
}

bool TNbx4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(TrecNbx4Highlight &NewHighlight)
{
    if (!Selection_IsEmpty() || !Highlight_IsBasic()) return false;
    if (!ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(Highlight_GetBasicIndex())) return false;
    NewHighlight = Highlight_Get();
    return true;
}

bool TNbx4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(
    int32_t ABasicIndex, TNbx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (Basic_IsEmpty() || !ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(ABasicIndex)) return false;
    for (int32_t i : ClipBoard_GetAttachmentsOfBasicSymbol(ABasicIndex)) {
        TrecNbx4ABCTextReplaceItem Item;
        if (Attachments_CanDelete_FromAttachIndex(i, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

bool TNbx4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(
    TNbx4ABCTextReplaceItems &TextReplaceItems, TrecNbx4Highlight &NewHighlight)
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsBasic()) return false;
    if (!ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(Highlight_GetBasicIndex(), TextReplaceItems)) return false;
    NewHighlight = Highlight_Get();
    return true;
}

bool TNbx4SimpleBuffer::ClipBoard_AttachmentFitsBasicSymbol(
    const TrecNbx4SectionItem_Attachments &AItem, int32_t ABasicIndex) const
{
    // A temporary voice goes on a note or a barline, an arc on a note only.
    if (AItem.IsBranch()) return Basic_IsNote(ABasicIndex) || Basic_IsBarline(ABasicIndex);
    if (AItem.IsArc()) return Basic_IsNote(ABasicIndex);
    return true;
}

bool TNbx4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(
    int32_t ABasicIndex, TNbx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &Data
        = InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
    if (Data.IsEmpty() || !Basic_CheckIndex(ABasicIndex) || !Basic_GetSymbol(ABasicIndex)) return false;
    const TrecNbx4HorzLocation Location = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    if (!Location.IsValid()) return false;
    QStringList Lines;
    for (const TrecNbx4SectionItem_Attachments &Item : Data.Items) {
        if (!ClipBoard_AttachmentFitsBasicSymbol(Item, ABasicIndex)) continue;
        TrecNbx4SectionItem_Attachments New = Item;
        New.Header.HorzLocation = Location;
        Lines << New.ToABCText();
    }
    if (Lines.isEmpty()) return false;
    const TrecNbx4ABCTextReplaceItem Item = ABCBuffer().SectionAttachments_AddItemText(Lines.join(CR));
    if (Item.IsInvalid()) return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    return true;
}

bool TNbx4SimpleBuffer::ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(
    TNbx4ABCTextReplaceItems &TextReplaceItems, TrecNbx4Highlight &NewHighlight) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsBasic()) return false;
    if (!ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(Highlight_GetBasicIndex(), TextReplaceItems))
        return false;
    NewHighlight = Highlight_Get();
    return true;
}

// ---- The extend mode's highlighted attachment -------------------------------------------------------

bool TNbx4SimpleBuffer::ClipBoard_ExtendMode_CanCopy(TrecNbx4Highlight &NewHighlight)
{
    if (!Highlight_IsAttach()) return false;
    const TrecNbx4SectionItem_Attachments *Item = Attachments_GetPtr_FromAttachIndex(Highlight_GetAttachIndex());
    if (!Item) return false;
    InternalStatus.ClipBoardData_ExtendMode.ABCText = Item->ToABCText();
    NewHighlight = Highlight_Get();
    return true;
}

bool TNbx4SimpleBuffer::ClipBoard_ExtendMode_CanCut(TNbx4ABCTextReplaceItems &TextReplaceItems, TrecNbx4Highlight &NewHighlight)
{
    TextReplaceItems.clear();
    if (!ClipBoard_ExtendMode_CanCopy(NewHighlight)) return false;
    return CanDeleteAttachSymbol_Highlight(TextReplaceItems, NewHighlight);
}

bool TNbx4SimpleBuffer::ClipBoard_ExtendMode_CanPaste(TrecNbx4ABCTextReplaceItem &TextReplaceItem, TrecNbx4Highlight &NewHighlight) const
{
    TextReplaceItem = TrecNbx4ABCTextReplaceItem();
    TrecNbx4SectionItem_Attachments Item;
    if (!ClipBoard_ParseAttachmentsLine(InternalStatus.ClipBoardData_ExtendMode.ABCText, Item)) return false;
    // Onto the highlighted basic symbol, or onto the symbol the highlighted attachment hangs on.
    int32_t Target = -1;
    if (Highlight_IsBasic())
        Target = Highlight_GetBasicIndex();
    else if (Highlight_IsAttach())
        Target = Attach_GetBasicIndex(Highlight_GetAttachIndex());
    if (!Basic_CheckIndex(Target) || !ClipBoard_AttachmentFitsBasicSymbol(Item, Target)) return false;
    Item.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(Target);
    if (!Item.Header.HorzLocation.IsValid()) return false;
    TextReplaceItem = ABCBuffer().SectionAttachments_AddItem(Item);
    if (TextReplaceItem.IsInvalid()) return false;
    NewHighlight = Highlight_Get();
    return true;
}

// ---- The page mode's highlighted page symbol ---------------------------------------------------------

bool TNbx4SimpleBuffer::ClipBoard_PageMode_CanCopy(TrecNbx4Highlight &NewHighlight)
{
    if (!Highlight_IsPage()) return false;
    const TrecNbx4SectionItem_Page *Item = GetSectionItemPtr_Page(Highlight_GetPageSymbolIndex());
    if (!Item) return false;
    // A text cut when its line was read is copied from the score text, whole.
    if (Item->IsTextCut()) {
        TRkRange ALine = GetABCTextRangeFromPageSymbolIndex(Highlight_GetPageSymbolIndex());
        if (!ALine.IsNonEmpty()) return false;
        QString AText = GetABCText(ALine);
        while (!AText.isEmpty() && (AText.back() == u'\r' || AText.back() == u'\n')) AText.chop(1);
        InternalStatus.ClipBoardData_PageMode.ABCText = AText;
    } else {
        InternalStatus.ClipBoardData_PageMode.ABCText = Item->ToABCText();
    }
    NewHighlight = Highlight_Get();
    return true;
}

bool TNbx4SimpleBuffer::ClipBoard_PageMode_CanCut(TrecNbx4ABCTextReplaceItem &TextReplaceItem, TrecNbx4Highlight &NewHighlight)
{
    TextReplaceItem = TrecNbx4ABCTextReplaceItem();
    if (!ClipBoard_PageMode_CanCopy(NewHighlight)) return false;
    return CanDeletePageSymbol_Highlight(TextReplaceItem, NewHighlight);
}

bool TNbx4SimpleBuffer::ClipBoard_PageMode_CanPaste(TrecNbx4ABCTextReplaceItem &TextReplaceItem, TrecNbx4Highlight &NewHighlight) const
{
    TextReplaceItem = TrecNbx4ABCTextReplaceItem();
    TrecNbx4SectionItem_Page Item;
    if (!ClipBoard_ParsePageLine(InternalStatus.ClipBoardData_PageMode.ABCText, Item)) return false;
    // The same place on the page the page mode works on.
    const int32_t Page = InternalStatus.CurrPageIndexForPageMode;
    if (!Page_CheckIndex(Page)) return false;
    Item.Header.Location.PageIndex = Page;
    if (Item.IsTextCut()) {
        // Written from the item, the text would be cut: the new header, then the copied line's
        // values as they stand.
        const QString &ACopied = InternalStatus.ClipBoardData_PageMode.ABCText;
        const QString AHeader = Item.ToABCText();
        const qsizetype AOwnValues = ACopied.indexOf(u'='), AItemValues = AHeader.indexOf(u'=');
        if (AOwnValues < 0 || AItemValues < 0) return false;
        TextReplaceItem = ABCBuffer().SectionPage_AddItemText(AHeader.left(AItemValues) + ACopied.mid(AOwnValues).trimmed());
    } else {
        TextReplaceItem = ABCBuffer().SectionPage_AddItem(Item);
    }
    if (TextReplaceItem.IsInvalid()) return false;
    NewHighlight = Highlight_Get();
    return true;
}
