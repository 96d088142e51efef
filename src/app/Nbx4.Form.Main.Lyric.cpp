// The lyric and verse commands: a new verse from a note with the verse dialog, whole verses changed
// or removed, one lyric changed with its dialog, merged into the one before it or given punctuation
// or a singer prefix, verses broken, merged and moved up or down, lyrics moved note by note or
// placed again; and what the double clicks and the drag of a lyric in the page view come to.

#include "Nbx4.Form.Main.Commands.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Form.EditLyric.h"
#include "Nbx4.Form.EditLyricVerse.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.SimpleBuffer.h"

#include <QMenu>

namespace {

// A command whose computation gives one replacement item.
TrecNbx4Command OneItemCommand(std::function<bool(const TNbx4SimpleBuffer &, TrecNbx4ABCTextReplaceItem &)> ACalc)
{
    // ACalc is copied into the closure, so the command returned from here stays usable after this
    // function has ended.
    TrecNbx4Command ACommand;
    ACommand.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        // The item is added only once the computation has succeeded; on failure AEdit stays as it
        // came.
        if (!ACalc(B, AItem)) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return ACommand;
}

// The singer prefixes every prefix menu offers first.
const QStringList cFixedPrefixes {QStringLiteral("(男)"), QStringLiteral("(女)"), QStringLiteral("(合)"),
    QStringLiteral("(齐)"), QStringLiteral("(独)"), QStringLiteral("(伴)")};

} // namespace

// ---- A new verse ------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_AddLyricVerse_CaretOrHighlight_WithDialog()
{
    // The hint comes before any search for a note, and a false answer from it ends the operation
    // with nothing changed.
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ShowOperationHint(ofhtAddLyricVerse_Before)) return false;
    int32_t ANote = -1;
    switch (FEditMode) {
    case emStandard:
        // The caret need not stand on a note: the search takes the next one, but stays on the
        // caret's line. A negative result means that line has no note to offer, and the user is
        // told so.
        ANote = ABuffer->Basic_FindNextNote_AtSameLine(ABuffer->GetCaretEditPos());
        if (ANote < 0) {
            ShowOperationHint(ofhtAddLyricVerse_Invalid);
            return false;
        }
        break;
    case emExtend:
        // The index is read before the highlight's kind is known, but the || below lets it reach
        // Basic_IsNote only when the highlight really is a basic symbol.
        ANote = ABuffer->Highlight_GetBasicIndex();
        if (!ABuffer->Highlight_IsBasic() || !ABuffer->Basic_IsNote(ANote)) {
            ShowOperationFailedHint(QStringLiteral("扩展模式下，要想添加歌词段落，必须先点击高亮段首歌词对应的音符."));
            return false;
        }
        break;
    default:
        return false;
    }
    // Only a rest brings up this second hint, since && skips it for other notes; a false answer
    // cancels.
    if (ABuffer->Basic_IsNote_Rest(ANote) && !ShowOperationHint(ofhtAddLyricVerse_FromRestNote)) return false;
    return Operation_AddLyricVerse(ANote, QString());
}

// Builds a default verse at the note, lets the dialog change it, then applies what came back. The
// verse number is the count of verses already over the note, so numbers run from 0: with none
// there the new verse gets 0, with two it gets 2.
bool TFormNbx4Main::Operation_AddLyricVerse(int32_t from, const QString &AInitLyric)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->Basic_IsNote(from)) return false;
    TrecNbx4LyricVerseInfo AVerse;
    AVerse.SetToDefault();
    AVerse.ABCText_Lyrics = AInitLyric;
    AVerse.HorzLocation = ABuffer->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(from);
    if (!AVerse.HorzLocation.IsValid()) return false;
    // The new verse goes under those that already cover the note.
    AVerse.VertInfo.VerseNumber = ABuffer->Lyric_GetVerseCount_IncludeBasicIndex(from);
    // A new verse asks for its right end to be placed automatically; DoEditLyricVerse switches
    // this off for a verse that already exists.
    AVerse.bAutoRightLocate = true;
    TrecNbx4FormInfo_EditLyricVerse AInfo;
    AInfo.SetToDefault();
    AInfo.Value = AVerse;
    // The range (0, 0) selects nothing in the dialog's text. A false return leaves the document
    // untouched, as no command has been built yet.
    if (!ExecuteEditLyricVerse(AInfo, TRkRange::Create(0, 0), GetSimpleBuffer())) return false;
    // Read after the dialog, so it holds the user's values and not those set above; the command
    // then captures its own copy.
    const TrecNbx4LyricVerseInfo AValue = AInfo.Value;
    return ApplyCommand(OneItemCommand([from, AValue](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
        return B.CanAddLyricsVerse(from, AValue, false, AItem);
    }),
        false);
}

// ---- Whole verses -----------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_EditLyricVerse(TNbx4SymbolEditType AEditType, int32_t ALyricVerseBufferIndex,
    const TrecNbx4LyricVerseInfo &NewValue, bool bOnlyCalc)
{
    // One entry point serves both modes: the standard mode computes the edit relative to the
    // caret, the extend mode relative to the highlight. Other modes are refused before a command
    // is built.
    if (FEditMode != emStandard && FEditMode != emExtend) return false;
    const bool bStandard = FEditMode == emStandard;
    // Apart from bStandard the lambda captures the parameters by reference, NewValue among them,
    // so this command is valid only until the function returns and must not be stored for later.
    TrecNbx4Command ACommand
        = OneItemCommand([&, bStandard](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
              return bStandard ? B.CanEditLyricVerse_Caret(AEditType, ALyricVerseBufferIndex, NewValue, AItem)
                               : B.CanEditLyricVerse_Highlight(AEditType, ALyricVerseBufferIndex, NewValue, AItem);
          });
    if (AEditType == setRemove) {
        // The first computation is copied out because ACommand.Calc is overwritten on the next
        // line; a wrapper that called ACommand.Calc itself would call itself without end.
        const auto ACalc = ACommand.Calc;
        ACommand.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            if (!ACalc(B, AEdit)) return false;
            // Removing the verse takes its lyrics away, so the highlight is reset to an empty one
            // instead of pointing at a symbol that is gone.
            AEdit.NewHighlight = TrecNbx4Highlight();
            return true;
        };
    }
    return ApplyCommand(ACommand, bOnlyCalc);
}

// The verse's values as the document holds them, its start as a barline and note, its text as
// written (the syllables with their skip runs and line breaks; of a verse that goes on in a later
// .Words block its lyric lines only; no comments, which would read as lyrics); the clicked lyric's
// text selected.
bool TFormNbx4Main::DoEditLyricVerse(int32_t ALyric)
{
    // Takes any lyric of the verse: its attach index is first turned into the index of the verse,
    // which the later calls work with.
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    int32_t AVerse = -1, APos = -1;
    if (!ABuffer || !ABuffer->Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, AVerse, APos)) return false;
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = ABuffer->Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerse);
    // The emptiness test guards the front() call below, which is undefined on an empty array.
    if (!V || V->LyricsArray.empty()) return false;
    TrecNbx4FormInfo_EditLyricVerse AInfo;
    AInfo.SetToDefault();
    AInfo.EditType = setChange;
    const TrecNbx4LyricVersePrefix &APrefix = V->VersePrefix.Value;
    AInfo.Value.VertInfo = APrefix.VertInfo;
    AInfo.Value.ExtraData = APrefix.ExtraInfo;
    AInfo.Value.HorzLocation = ABuffer->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(V->FromBasicIndex);
    if (!AInfo.Value.HorzLocation.IsValid()) return false;
    AInfo.Value.bAutoRightLocate = false;
    // The text starts at the first lyric's header, not at the start of the verse, so the verse
    // prefix stays out of the edited text; its values go through VertInfo and ExtraData instead.
    const int32_t AFirst = V->LyricsArray.front().Header.ABCTextRange.StartIndex;
    if (AFirst < 0 || V->ABCTextRange.GetEndIndex() < AFirst) return false;
    const TRkRange ALyrics = TRkRange::Create2(AFirst, V->ABCTextRange.GetEndIndex());
    // This range counts from the start of the document text, while the dialog needs one within the
    // extracted text. The call below takes the old start and hands back the new one in AStart; the
    // length is kept.
    TRkRange ASelected = ABuffer->Lyric_GetABCTextRange_Text(ALyric);
    int32_t AStart = -1;
    AInfo.Value.ABCText_Lyrics = ABuffer->Lyric_GetLyricLinesText_WithoutComments(
        ALyrics, ASelected.IsNonEmpty() ? ASelected.StartIndex : -1, AStart);
    // AStart stays negative when the lyric has no text or its place was not found; then nothing is
    // selected.
    ASelected = AStart >= 0 ? TRkRange::Create(AStart, ASelected.Length) : TRkRange::Create(0, 0);
    // A trial run with the unchanged values: if the verse can't be edited at all, the user learns
    // it before typing anything into the dialog.
    if (!Operation_EditLyricVerse(setChange, AVerse, AInfo.Value, true)) return false;
    if (!ExecuteEditLyricVerse(AInfo, ASelected, GetSimpleBuffer())) return false;
    // The edit type is taken from AInfo again, not fixed to setChange, so a removal chosen in the
    // dialog goes down the setRemove path of Operation_EditLyricVerse.
    return Operation_EditLyricVerse(AInfo.EditType, AVerse, AInfo.Value, false);
}

bool TFormNbx4Main::EditHighlight_LyricVerse()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->Highlight_IsLyric()) return false;
    return DoEditLyricVerse(ABuffer->Highlight_GetAttachIndex());
}

bool TFormNbx4Main::Operation_MergeAllLyricVerses()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || FEditMode != emStandard) return false;
    // A selection limits the merge to its own range; without one the range is made invalid, so
    // that the section holding the caret is used instead.
    TRkRange ARange = ABuffer->Selection_IsEmpty() ? TRkRange::Invalid() : ABuffer->Selection_GetBasicRange();
    if (ARange.IsInvalidOrEmpty()) {
        const int32_t ASection = ABuffer->SectionInfo_IndexOf_FromBasicIndex(ABuffer->GetCaretEditPos());
        // Without a section at the caret there is no range to work on, and the function ends with
        // no message.
        if (ASection < 0) return false;
        ARange = ABuffer->SectionInfo_GetItem_BasicIndexRange(ASection);
    }
    TrecNbx4Command ACommand;
    ACommand.Calc = [ARange](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        // One merge may replace several pieces of text, so the items go straight into the edit's
        // list and OneItemCommand, which gives exactly one, is not used.
        return B.CanMergeAllVerses_Range(AEdit.Items, ARange);
    };
    if (!ApplyCommand(ACommand, false)) {
        ShowOperationFailedHint(QStringLiteral("合并歌词段落: 操作失败."));
        return false;
    }
    TRkMyUtilsWindows::MyShowMessage(QStringLiteral("合并歌词段落: 操作成功."));
    return true;
}

bool TFormNbx4Main::Operation_BreakHighlightLyricVerse(bool bOnlyCalc)
{
    if (FEditMode != emExtend) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        TrecNbx4Highlight AHighlight;
        // The break also yields the highlight that fits the changed text; it is handed over in the
        // same edit, so text and highlight change together.
        if (!B.CanBreakLyricVerse_Highlight(AItem, AHighlight)) return false;
        AEdit.Items.push_back(AItem);
        AEdit.NewHighlight = AHighlight;
        return true;
    };
    return ApplyCommand(ACommand, bOnlyCalc);
}

bool TFormNbx4Main::Operation_AdjustHighlightedLyricVerseVertLocation(float Delta_VertLocation, bool bOnlyCalc)
{
    // There is no test of the edit mode here: the computation itself fails unless a lyric is
    // highlighted, and && keeps the attach index from being used in that case.
    TrecNbx4Command ACommand;
    ACommand.Calc = [Delta_VertLocation](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        return B.Highlight_IsLyric()
            && B.CanAdjustLyricVerseVertLocation(B.Highlight_GetAttachIndex(), Delta_VertLocation, AEdit.Items);
    };
    return ApplyCommand(ACommand, bOnlyCalc);
}

// ---- One lyric --------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_EditLyric(TNbx4SymbolEditType AEditType, int32_t ALyricForDblClick,
    const TrecNbx4SymbolPureLyricData &NewValue, bool bOnlyCalc)
{
    // Only changing and removing make sense for a lyric that exists; other edit types are refused.
    if (AEditType != setChange && AEditType != setRemove) return false;
    TrecNbx4Command ACommand;
    // Both conditions count: outside the standard mode the lyric passed in is ignored and the
    // highlighted one is edited, and the same happens with -1 in the standard mode.
    if (FEditMode == emStandard && ALyricForDblClick >= 0) {
        // The double-clicked lyric; selection and highlight stay.
        ACommand.Calc = [&](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            // CanDeleteAttachSymbol takes an attach index, and not every attached symbol is a
            // lyric, so the kind is tested first.
            if (AEditType == setRemove) return B.Attach_IsLyric(ALyricForDblClick) && B.CanDeleteAttachSymbol(ALyricForDblClick, AEdit.Items);
            TrecNbx4ABCTextReplaceItem AItem;
            if (!B.CanChangePureLyric(ALyricForDblClick, NewValue, AItem)) return false;
            AEdit.Items.push_back(AItem);
            return true;
        };
    } else {
        ACommand.Calc = [&](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
            TrecNbx4Highlight AHighlight;
            if (AEditType == setRemove) {
                // The highlight may be on something other than a lyric, and the deletion would
                // take whatever is highlighted; hence the test before it.
                if (!B.Highlight_IsLyric() || !B.CanDeleteAttachSymbol_Highlight(AEdit.Items, AHighlight)) return false;
            } else {
                TrecNbx4ABCTextReplaceItem AItem;
                if (!B.CanChangePureLyric_Highlight(NewValue, AItem, AHighlight)) return false;
                AEdit.Items.push_back(AItem);
            }
            // Reached by both the change and the removal, each of which has filled AHighlight by
            // now.
            AEdit.NewHighlight = AHighlight;
            return true;
        };
    }
    return ApplyCommand(ACommand, bOnlyCalc);
}

// The dialog is filled from the highlighted lyric and checked against it before it opens.
bool TFormNbx4Main::EditHighlight_Lyric()
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->Highlight_IsLyric()) return false;
    const int32_t ALyric = ABuffer->Highlight_GetAttachIndex();
    TrecNbx4FormInfo_EditLyric AInfo;
    AInfo.SetToDefault();
    AInfo.Value = ABuffer->Lyric_Highlight_GetPureLyricData();
    // The -1 here and below sends the edit to the branch for the highlighted lyric in every mode.
    if (!Operation_EditLyric(setChange, -1, AInfo.Value, true)) return false;
    // The dialog also gets the basic symbol the lyric hangs on, looked up through its attach
    // index.
    if (!ExecuteEditLyric(AInfo, ABuffer->Basic_GetSymbol(ABuffer->Attach_GetBasicIndex(ALyric)))) return false;
    // The edit type comes back from the dialog, so the same call carries out a change or a
    // removal.
    return Operation_EditLyric(AInfo.EditType, -1, AInfo.Value, false);
}

// The counterpart of EditHighlight_Lyric for a lyric given by index: same trial run, dialog and
// final edit, but the index is passed along, so in the standard mode the highlight plays no part.
bool TFormNbx4Main::DblClickLyric_EditSyllable(int32_t ALyric)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->Attach_IsLyric(ALyric)) return false;
    TrecNbx4FormInfo_EditLyric AInfo;
    AInfo.SetToDefault();
    if (!ABuffer->Lyric_GetPureLyricData(ALyric, AInfo.Value)) return false;
    if (!Operation_EditLyric(setChange, ALyric, AInfo.Value, true)) return false;
    if (!ExecuteEditLyric(AInfo, ABuffer->Basic_GetSymbol(ABuffer->Attach_GetBasicIndex(ALyric)))) return false;
    return Operation_EditLyric(AInfo.EditType, ALyric, AInfo.Value, false);
}

// Sets no new highlight, unlike Operation_MergeLyric_Highlight, which is bound to the extend mode
// and moves the highlight along with the merge.
bool TFormNbx4Main::Operation_MergeLyric(int32_t ALyric)
{
    return ApplyCommand(OneItemCommand([ALyric](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
        return B.Lyrics_CanMergeLyric(ALyric, AItem);
    }),
        false);
}

bool TFormNbx4Main::Operation_MergeLyric_Highlight()
{
    if (FEditMode != emExtend) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        TrecNbx4Highlight AHighlight;
        if (!B.Lyrics_CanMergeLyric_Highlight(AItem, AHighlight)) return false;
        AEdit.Items.push_back(AItem);
        AEdit.NewHighlight = AHighlight;
        return true;
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_MoveLyrics(int32_t ALyricToMove, bool bToLeft)
{
    return ApplyCommand(
        OneItemCommand([ALyricToMove, bToLeft](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
            // -1: the highlighted syllable (the keys and menu items of the extend mode pass it).
            const int32_t ALyric = ALyricToMove < 0 && B.Highlight_IsLyric() ? B.Highlight_GetAttachIndex() : ALyricToMove;
            // One call moves by a single step, -1 to the left or 1 to the right. If the index is
            // negative and no lyric is highlighted, it is passed on unchanged.
            return B.Lyrics_CanMoveLyrics(ALyric, bToLeft ? -1 : 1, AItem);
        }),
        false);
}

bool TFormNbx4Main::Operation_ReformatLyricsVerseFromPos_StandardMode(int32_t ALyricFrom)
{
    if (FEditMode != emStandard) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [ALyricFrom](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        return B.CanReformatLyricsVerseFromPos(ALyricFrom, AEdit.Items);
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_ReformatLyricsVerseFromPos_Highlight()
{
    // The mode is tested first, so the highlight check runs only in the extend mode.
    if (FEditMode != emExtend || !CheckHighlightLyric(true)) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        return B.CanReformatLyricsVerseFromPos_Highlight(AEdit.Items);
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_Lyric_AddBiaoDian_Highlight(int32_t ABiaoDianType)
{
    if (!CheckHighlightLyric(true)) return false;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    const int32_t ALyric = ABuffer->Highlight_GetAttachIndex();
    TrecNbx4SymbolPureLyricData AData;
    // The punctuation is added to a local copy of the lyric's data. If AddBiaoDian refuses,
    // nothing has touched the document; if not, the whole changed lyric goes through
    // Operation_EditLyric.
    if (!ABuffer->Lyric_GetPureLyricData(ALyric, AData) || !AData.AddBiaoDian(ABiaoDianType, false)) return false;
    return Operation_EditLyric(setChange, ALyric, AData, false);
}

bool TFormNbx4Main::Operation_Lyric_AddPrefix_Highlight()
{
    if (!CheckHighlightLyric(true)) return false;
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    const int32_t ALyric = ABuffer->Highlight_GetAttachIndex();
    // A copy of the shared constant list, so prefixes found in this document don't stay for the
    // next menu.
    QStringList APrefixes = cFixedPrefixes;
    // Collects the prefixes already used in the document, in order of first use. Duplicates are
    // dropped: a prefix outside the fixed six that occurs on two lyrics appears once, as the
    // seventh entry.
    for (int32_t i = 0; i < ABuffer->Attach_GetCount(); ++i) {
        TrecNbx4SymbolPureLyricData AData;
        if (!ABuffer->Attach_IsLyric(i) || !ABuffer->Lyric_GetPureLyricData(i, AData)) continue;
        const QString APrefix = AData.GetPrefixText();
        if (!APrefix.isEmpty() && !APrefixes.contains(APrefix)) APrefixes << APrefix;
    }
    // The menu is rebuilt for each call because its entries depend on the document. Deleting the
    // old one also removes its actions and their connections; deleting a null pointer does
    // nothing.
    delete FLyricPrefixMenu;
    FLyricPrefixMenu = new QMenu(this);
    FLyricPrefixMenu->setObjectName(QStringLiteral("LyricPrefixMenu"));
    // Every item goes to one handler, which reads the item's caption.
    const auto AddItem = [this](const QString &ACaption) {
        // ACaption is captured by value because the click comes long after AddItem has returned
        // and the list it refers to is gone.
        connect(FLyricPrefixMenu->addAction(ACaption), &QAction::triggered, this,
            [this, ACaption] { PopMenu_LyricPrefixClick(ACaption); });
    };
    for (const QString &APrefix : APrefixes) AddItem(APrefix);
    FLyricPrefixMenu->addSeparator();
    // This caption and the one below reach the handler the same way as the prefixes do, as plain
    // text. If either is reworded, PopMenu_LyricPrefixClick has to be kept in step.
    AddItem(QStringLiteral("删除前缀"));
    FLyricPrefixMenu->addSeparator();
    AddItem(QStringLiteral("设置前缀..."));
    const QRect ARect = ABuffer->GetSymbolRect_Screen(ABuffer->Attach_GetSymbol(ALyric));
    // popup() returns at once without waiting for a choice, so true means that the menu was shown,
    // not that a prefix was set. This is also why the menu is a member and not a local object.
    FLyricPrefixMenu->popup(ARect.bottomRight());
    return true;
}

// ---- The mouse on lyrics ----------------------------------------------------------------------------

bool TFormNbx4Main::DblClickLyric_Execute(int32_t ALyric, Qt::KeyboardModifiers AModifiers)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->Attach_IsLyric(ALyric)) return false;
    if (FEditMode != emStandard && FEditMode != emExtend) return false;
    // Choosing and executing are kept apart: the lyric, the modifier keys and the mode decide what
    // the double click means, and the result is then carried out.
    return DblClick_Execute(DblClick_ChooseForLyric(ALyric, AModifiers, FEditMode == emStandard));
}

bool TFormNbx4Main::DragLyric_MoveHighlightTo(int32_t ANewPos)
{
    // The lyric to move is not passed in: the computation takes the highlighted one from the
    // buffer, so the highlight must already be on the dragged lyric.
    return ApplyCommand(OneItemCommand([ANewPos](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
        return B.Lyrics_CanMoveLyricsToNote_Highlight(ANewPos, AItem);
    }),
        false);
}
