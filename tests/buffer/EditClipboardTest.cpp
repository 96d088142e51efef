// The internal clipboards as score text before, the copy or paste, and text after: the notes of the
// standard mode with their attachments and verses, one symbol's attachments, the extend mode's
// attachment and the page mode's page symbol; and deleting a page symbol.

#include "EditFollowTestSupport.h"

namespace EditClipboardTest_cpp {

namespace {

// The number after "@@" is a basic index counted from one, so these three lines hang on basic
// symbol 0. The form "@2,1" used elsewhere counts the measure and then the note in it.
const QString ArcLine = QStringLiteral("Arc@@1(0.00,-1.60) = Full, 0, 20.00, 0.00, 0, False, 0, True");
const QString TextLine = QStringLiteral("Text@@1(-1.00,-4.00) = Default, Ho");
// The braces hold the temporary voice's own melody, "1 2 3". It is what the notes record must
// contain after the copy of this attachment further down.
const QString BranchLine = QStringLiteral(
    "Branch@@1(0.00,-2.70) = True, 4, 4, 0, {1 2 3}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True");

// The clipboard records live in the buffer's InternalStatus, next to the selection and the
// highlight. The Can... calls that edit the score hand back replace items, and the text changes
// when Apply runs them.
class EditClipboardTest : public Nbx4FollowTest
{
protected:
    // Returned by reference, so a test can fill or clear the record directly and try a paste that
    // no copy prepared.
    TrecNbx4ClipBoardData_StandardMode &Notes() { return Buffer->InternalStatus.ClipBoardData_StandardMode; }
    TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &OneSymbol()
    {
        return Buffer->InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
    }
    // A line that does not parse is reported as a failure, but the item is still returned. Pass
    // lines that are known to be good.
    static TrecNbx4SectionItem_Attachments Item(const QString &ALine)
    {
        TrecNbx4SectionItem_Attachments AItem;
        EXPECT_TRUE(TNbx4SimpleBuffer::ClipBoard_ParseAttachmentsLine(ALine, AItem)) << ALine.toStdString();
        return AItem;
    }
    // Copies the range, then pastes at the caret; the new selection of the paste.
    TrecNbx4Selection CopyThenPaste(const TRkRange &ARange, int32_t ACaret, bool bRight)
    {
        // The order matters: the copy reads the selection, while the paste wants a bare caret, so
        // the caret is set after the copy. EXPECT is used throughout because googletest's ASSERT
        // macros cannot be used in a function that returns a value.
        SetSelection(ARange);
        TrecNbx4Selection S;
        EXPECT_TRUE(Buffer->ClipBoard_StandardMode_CanCopy(S));
        Buffer->InternalStatus.Selection = S;
        SetCaret(ACaret, bRight);
        TNbx4ABCTextReplaceItems Items;
        EXPECT_TRUE(Buffer->ClipBoard_StandardMode_CanPaste(Items, S));
        EXPECT_TRUE(Apply(Items));
        // This selection belongs to the score after the paste. It is handed to the caller and not
        // stored in the buffer, which still has the caret set above.
        return S;
    }
    // Text for failure messages: each lyric syllable with the basic index it lies on, as in "x=3",
    // followed by the whole score text.
    QString Lyrics() const
    {
        QStringList R;
        for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i)
            if (Buffer->Attach_IsLyric(i))
                R << Buffer->GetABCText(Buffer->Lyric_GetABCTextRange_Text(i)) + u'=' + QString::number(Buffer->Attach_GetBasicIndex(i));
        return R.join(u' ') + u'\n' + Text();
    }
    // The basic index under the first lyric whose trimmed text equals the syllable, or -1 when
    // there is none. Tests therefore use syllables that occur once.
    int32_t LyricOn(const QString &ASyllable) const
    {
        for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i)
            if (Buffer->Attach_IsLyric(i) && Buffer->GetABCText(Buffer->Lyric_GetABCTextRange_Text(i)).trimmed() == ASyllable)
                return Buffer->Attach_GetBasicIndex(i);
        return -1;
    }
};

} // namespace

// The copy fills the record by itself and returns no replace items. Its one output is the
// selection to use next, which the caller has to install.
TEST_F(EditClipboardTest, CopyLeavesTextAndAnEmptyCaretAndDropsTheMarksOfCutSlurs)
{
    LoadMelody(QStringLiteral("(1 2) 3 (4 5) 6"));
    const QString Before = Text();
    SetSelection(TRkRange::Create2(1, 3)); // "2)", "3", "(4": both slurs are cut
    TrecNbx4Selection S;
    ASSERT_TRUE(Buffer->ClipBoard_StandardMode_CanCopy(S));
    EXPECT_EQ(Text(), Before);
    EXPECT_TRUE(S.IsEmpty());
    EXPECT_TRUE(S.CaretPos_Start.EqualWith(Buffer->Selection_GetEmpty().CaretPos_Start));
    EXPECT_EQ(Notes().ABCText_VoiceSection, QStringLiteral("2 3 4"));
    EXPECT_EQ(Notes().BasicSymbolCount, 3);
    EXPECT_EQ(Notes().NoteCount, 3);

    // Pasted at the end, the copy brings no half slur: the two slurs stay the only ones.
    SetCaret(5, true);
    // S is reused as the output of the paste. The caret the paste works from is the one SetCaret
    // has just put into the buffer.
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->ClipBoard_StandardMode_CanPaste(Items, S));
    ASSERT_TRUE(Apply(Items));
    // Six symbols plus the three copied. Had the cut marks "2)" and "(4" come along, the slur
    // count below could differ from the original two.
    EXPECT_EQ(Buffer->Basic_GetCount(), 9);
    EXPECT_EQ(Buffer->ArcInfoArray.size(), 2u);

    // A slur wholly inside the copy keeps both marks.
    SetSelection(TRkRange::Create2(3, 4));
    // The paste went behind the last symbol, so indexes 3 and 4 are still "(4" and "5)".
    ASSERT_TRUE(Buffer->ClipBoard_StandardMode_CanCopy(S));
    EXPECT_EQ(Notes().ABCText_VoiceSection, QStringLiteral("(4 5)"));

    // Nothing selected, or nothing at all: no copy, the record stays.
    SetCaret(0, false);
    EXPECT_FALSE(Buffer->ClipBoard_StandardMode_CanCopy(S));
    EXPECT_EQ(Notes().ABCText_VoiceSection, QStringLiteral("(4 5)"));
}

TEST_F(EditClipboardTest, PasteGoesToTheCaretAndLeavesTheCaretRightOfTheLastPastedSymbol)
{
    LoadMelody(QStringLiteral("1 2 3 4 5 6 7 1"));
    // The copied symbols 0 to 2 go in left of index 5, the "6", and take the indexes 5, 6 and 7.
    // The last one is 5 + 3 - 1 = 7, which is where the caret must end up.
    const TrecNbx4Selection S = CopyThenPaste(TRkRange::Create2(0, 2), 5, false);
    EXPECT_TRUE(S.IsEmpty());
    EXPECT_EQ(S.GetCaretPos().BasicIndex, 7);
    EXPECT_TRUE(S.GetCaretPos().bRight);
    EXPECT_EQ(Buffer->GetABCTextFromBasicIndexRange(TRkRange::Create2(0, 10), false, false).simplified(),
        QStringLiteral("1 2 3 4 5 1 2 3 6 7 1"));

    // A selection refuses a paste; an empty record too.
    SetSelection(TRkRange::Create2(0, 1));
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection N;
    // The record still holds "1 2 3" here, so the refusal comes from the selection. The next case
    // turns it round: a valid caret with a cleared record.
    EXPECT_FALSE(Buffer->ClipBoard_StandardMode_CanPaste(Items, N));
    SetCaret(0, false);
    Notes().Clear();
    EXPECT_FALSE(Buffer->ClipBoard_StandardMode_CanPaste(Items, N));
    EXPECT_TRUE(Items.empty());
}

TEST_F(EditClipboardTest, PasteIntoAnEmptyScorePadsTheVoiceText)
{
    LoadMelody(QString());
    ASSERT_TRUE(Buffer->Basic_IsEmpty());
    // The record is filled by hand: two basic symbols, and as the last argument two notes.
    Notes().Initialize(QStringLiteral("1 2"), 2, {}, 2);
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection S;
    ASSERT_TRUE(Buffer->ClipBoard_StandardMode_CanPaste(Items, S));
    ASSERT_EQ(Items.size(), 1u);
    // The blanks on both sides separate the pasted symbols from whatever text adjoins them, since
    // a voice word runs to the next blank.
    EXPECT_EQ(Items[0].NewText, QStringLiteral(" 1 2 "));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Buffer->Basic_GetCount(), 2);
    EXPECT_EQ(S.GetCaretPos().BasicIndex, 1);
}

TEST_F(EditClipboardTest, PastedAttachmentsHangOnThePastedSymbolsByBasicIndex)
{
    // Basic 5, 6 and 7 carry "Text@2,1 … Hi", the dynamic and "Ho"; the arc on 9 is outside.
    Load(Nbx4FollowSong());
    // Pasted left of basic 11, the symbols 5, 6 and 7 are repeated as 11, 12 and 13, which the
    // "@@" form writes as 12, 13 and 14.
    CopyThenPaste(TRkRange::Create2(5, 7), 11, false);
    const QStringList Lines = SectionLines(QStringLiteral(".Attachments"));
    // Five lines were there before and the three pasted ones follow them, so they are found at 5
    // to 7. SectionLines leaves out the keyword here.
    ASSERT_EQ(Lines.size(), 8) << Lines.join(u'\n').toStdString();
    EXPECT_TRUE(Lines[5].startsWith(QStringLiteral("Text@@12(0.00,-2.50) = Default, Hi"))) << Lines[5].toStdString();
    EXPECT_EQ(Lines[6], QStringLiteral("Dynamic@@13(0.50,2.00) = 15.00, False, False, False"));
    EXPECT_TRUE(Lines[7].startsWith(QStringLiteral("Text@@14(-1.00,-4.00) = Default, Ho"))) << Lines[7].toStdString();
}

TEST_F(EditClipboardTest, PastedVersesStartOnTheirNotesAndLaterVersesFollowThePastedNotes)
{
    SetLockMode(llmYes);
    // 0:1 1:2 2:| 3:3 4:4 5:| 6:5 7:6; the second verse lies on 3 and 4, the third on 6 and 7.
    Load(QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 | 3 4 | 5 6\r.Words\rW1@1,1: a b\rW2@2,1: x y\rW3@3,1: p q\r"));
    ASSERT_EQ(LyricOn(QStringLiteral("x")), 3) << Lyrics().toStdString();
    ASSERT_EQ(LyricOn(QStringLiteral("p")), 6);
    SetSelection(TRkRange::Create2(3, 4));
    TrecNbx4Selection S;
    ASSERT_TRUE(Buffer->ClipBoard_StandardMode_CanCopy(S));
    ASSERT_EQ(Notes().LyricsInfoArray.size(), 1u);
    // The offset is counted from the start of the copied range: the verse "x y" begins on the very
    // first copied symbol.
    EXPECT_EQ(Notes().LyricsInfoArray[0].StartOffset, 0);

    SetCaret(6, false); // before "5"
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->ClipBoard_StandardMode_CanPaste(Items, S));
    ASSERT_TRUE(Apply(Items));
    // The copied verse starts on the first pasted note; the verse after the caret stays on "5".
    const QStringList Verses = SectionLines(QStringLiteral(".Words"));
    // The first pasted note has basic index 6, written from one as "@@7".
    EXPECT_TRUE(Verses.contains(QStringLiteral("W2@@7: x y"))) << Verses.join(u'\n').toStdString();
    // Two symbols were pasted before "5", which moves it from 6 to 8. The verse was given as
    // measure 3, note 1, a place the first pasted note now holds, so the paste has to move it on
    // by the record's note count.
    EXPECT_EQ(LyricOn(QStringLiteral("p")), 8);
    EXPECT_EQ(Buffer->GetABCTextFromBasicIndex(8), QStringLiteral("5"));

    // A record that knows of no notes leaves the later verse where it was counted.
    Load(QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 | 3 4 | 5 6\r.Words\rW3@3,1: p q\r"));
    // Same text and symbol count, but a note count of 0. The later verse is then not moved and
    // lands on basic 6, the first pasted note.
    Notes().Initialize(QStringLiteral("3 4"), 2, {}, 0);
    SetCaret(6, false);
    ASSERT_TRUE(Buffer->ClipBoard_StandardMode_CanPaste(Items, S));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(LyricOn(QStringLiteral("p")), 6);
}

TEST_F(EditClipboardTest, CutTakesTheRecordThenDeletesTheSelection)
{
    LoadMelody(QStringLiteral("1 2 3 4"));
    SetSelection(TRkRange::Create2(1, 2));
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection S;
    // The record must be taken while the symbols still exist; the items returned delete them
    // afterwards.
    ASSERT_TRUE(Buffer->ClipBoard_StandardMode_CanCut(Items, S));
    ASSERT_TRUE(Apply(Items));
    // The cut's new selection has to be installed before the paste below, which takes its caret
    // from the buffer. It stands where "2 3" was, so pasting restores the melody.
    Buffer->InternalStatus.Selection = S;
    EXPECT_EQ(Buffer->Basic_GetCount(), 2);
    EXPECT_EQ(Notes().ABCText_VoiceSection, QStringLiteral("2 3"));
    ASSERT_TRUE(Buffer->ClipBoard_StandardMode_CanPaste(Items, S));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Buffer->GetABCTextFromBasicIndexRange(TRkRange::Create2(0, 3), false, false).simplified(), QStringLiteral("1 2 3 4"));
}

TEST_F(EditClipboardTest, OneSymbolsAttachmentsKeepToTheKindsTheirTargetTakes)
{
    // 0:1 1:| 2:"渐慢" 3:2; the note 0 carries an arc, a text and a temporary voice.
    Load(QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 | \"渐慢\" 2\r.Attachments\r") + ArcLine + u'\r' + TextLine
        + u'\r' + BranchLine + u'\r');
    ASSERT_TRUE(Buffer->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(0));
    EXPECT_EQ(OneSymbol().Items.size(), 3u);
    struct Case
    {
        // The basic index to paste onto: 3 is a note, 1 the barline and 2 the quoted text.
        int32_t Target;
        int32_t Lines; // pasted
    };
    // The items are computed but not applied, so each target is tried against the same score and
    // the same record.
    for (const Case C : {Case {3, 3}, Case {1, 2}, Case {2, 1}}) {
        TNbx4ABCTextReplaceItems Items;
        ASSERT_TRUE(Buffer->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(C.Target, Items)) << C.Target;
        ASSERT_EQ(Items.size(), 1u);
        // All pasted lines travel in one replace item, each closed by a carriage return, so
        // counting those gives the number of attachments the target accepted.
        EXPECT_EQ(Items[0].NewText.count(u'\r'), C.Lines) << C.Target << Items[0].NewText.toStdString();
    }
    // The temporary voice's melody goes to the notes clipboard, the highlight cleared.
    int32_t Branch = -1;
    // Attach indexes cover more than one kind of attached symbol, so the temporary voice is looked
    // up by kind and not assumed to sit at a fixed index.
    for (int32_t i = 0; i < Buffer->Attach_GetCount() && Branch < 0; ++i)
        if (Buffer->Attach_IsAttachBranch(i)) Branch = i;
    ASSERT_GE(Branch, 0);
    TrecNbx4Highlight H;
    H.InitializeToAttach(Branch);
    SetHighlight(H);
    // H comes back as the highlight to use next. The buffer's own highlight is a separate value,
    // which is why it is reset by hand below.
    ASSERT_TRUE(Buffer->CopyAttachBranchToInternalClipboard_Highlight(H));
    EXPECT_TRUE(H.IsEmpty());
    EXPECT_EQ(Notes().ABCText_VoiceSection, QStringLiteral("1 2 3"));
    EXPECT_EQ(Notes().BasicSymbolCount, 3);
    EXPECT_EQ(Notes().NoteCount, 3);
    // Picks an index other than the temporary voice's: 1 if that one is at 0, otherwise 0.
    EXPECT_FALSE(Buffer->CopyAttachBranchToInternalClipboard(Branch == 0 ? 1 : 0)); // not a temporary voice
    SetHighlight(TrecNbx4Highlight());

    // Cut: the three lines go, the record holds them.
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(0, Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_TRUE(SectionLines(QStringLiteral(".Attachments")).join(QString()).trimmed().isEmpty());
    EXPECT_EQ(OneSymbol().Items.size(), 3u);
    // A symbol without attachments empties the record.
    EXPECT_FALSE(Buffer->ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(3));
    // This differs from the notes copy, where a refused copy leaves the earlier record in place.
    EXPECT_TRUE(OneSymbol().IsEmpty());
    // The record outlives a clear of the editor state.
    OneSymbol().AddItem(Item(TextLine));
    // The record was empty before the line above, so the one item found after ClearAll is the one
    // just added.
    Buffer->InternalStatus.ClearAll();
    EXPECT_EQ(OneSymbol().Items.size(), 1u);
}

TEST_F(EditClipboardTest, TheExtendModesAttachmentGoesOntoTheHighlightedSymbolOrTheHighlightedAttachmentsHost)
{
    Load(QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 | 3\r.Attachments\r") + TextLine + u'\r');
    // An attachment's place within its section and its attach index are different numberings;
    // highlights take the attach index, so it is converted first.
    const int32_t Text = Buffer->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    TrecNbx4Highlight H;
    H.InitializeToAttach(Text);
    SetHighlight(H);
    TrecNbx4Highlight NewHighlight;
    ASSERT_TRUE(Buffer->ClipBoard_ExtendMode_CanCopy(NewHighlight));
    EXPECT_TRUE(Buffer->InternalStatus.ClipBoardData_ExtendMode.ABCText.startsWith(TextLine));

    // Basic 3 is the note after the barline, the first note of measure 2. The pasted line
    // therefore reads "@2,1" in place of the "@@1" it was copied with.
    H.InitializeToBasic(3);
    SetHighlight(H);
    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(Buffer->ClipBoard_ExtendMode_CanPaste(Item, NewHighlight));
    ASSERT_TRUE(Apply(Item));
    const QStringList Lines = SectionLines(QStringLiteral(".Attachments"));
    ASSERT_EQ(Lines.size(), 2);
    EXPECT_TRUE(Lines[1].startsWith(QStringLiteral("Text@2,1(-1.00,-4.00) = Default, Ho"))) << Lines[1].toStdString();

    // Cut: the line goes, the highlight moves to its host.
    H.InitializeToAttach(Buffer->Attachments_GetAttachIndexFromAttachmentsIndex(0));
    SetHighlight(H);
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->ClipBoard_ExtendMode_CanCut(Items, NewHighlight));
    // The attachment cut is the first in the section, the original one on basic 0, and not the
    // copy pasted onto basic 3.
    EXPECT_EQ(NewHighlight.BasicIndex, 0);
}

TEST_F(EditClipboardTest, APageSymbolIsCopiedToThePageModesPageAndDeleted)
{
    const QString Memo = QStringLiteral("Memo@1,20.00,35.50 = 60.0, Memo1, AlignLeft, True, $FF000000, True, 第一行");
    Load(QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 3\r.Page\r") + Memo + u'\r');
    ASSERT_EQ(Buffer->PageBuffer_GetCount(), 1);
    TrecNbx4Highlight H;
    H.InitializeToPage(0);
    SetHighlight(H);
    TrecNbx4Highlight NewHighlight;
    ASSERT_TRUE(Buffer->ClipBoard_PageMode_CanCopy(NewHighlight));
    const QString Copied = Buffer->InternalStatus.ClipBoardData_PageMode.ABCText;
    EXPECT_TRUE(Copied.startsWith(QStringLiteral("Memo@1,20.00,35.50"))) << Copied.toStdString();

    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(Buffer->ClipBoard_PageMode_CanPaste(Item, NewHighlight));
    ASSERT_TRUE(Apply(Item));
    // The paste adds a second symbol to the page and leaves the copied one where it was.
    EXPECT_EQ(Buffer->PageBuffer_GetCount(), 2);
    // A page the score does not have takes no paste.
    Buffer->InternalStatus.CurrPageIndexForPageMode = 5;
    EXPECT_FALSE(Buffer->ClipBoard_PageMode_CanPaste(Item, NewHighlight));
    Buffer->InternalStatus.CurrPageIndexForPageMode = 0;

    // Deleting: the highlighted one, the highlight cleared; nothing highlighted, nothing deleted.
    SetHighlight(H);
    // H still names page symbol 0, so one of the two memos is deleted and one remains.
    ASSERT_TRUE(Buffer->CanDeletePageSymbol_Highlight(Item, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Buffer->PageBuffer_GetCount(), 1);
    SetHighlight(TrecNbx4Highlight());
    EXPECT_FALSE(Buffer->CanDeletePageSymbol_Highlight(Item, NewHighlight));
    // The form that takes an index refuses one beyond the symbols on the page, whatever is
    // highlighted.
    EXPECT_FALSE(Buffer->CanDeletePageSymbol(7, Item));
}

TEST_F(EditClipboardTest, OnlyWholeSectionLinesRead)
{
    TrecNbx4SectionItem_Attachments A;
    EXPECT_TRUE(TNbx4SimpleBuffer::ClipBoard_ParseAttachmentsLine(TextLine, A));
    // Four ways to fail: no text, a head without its "=" part, a good line with a second line
    // behind it, and an unknown kind. The third matters because a pasted line goes into the
    // section as it stands, and a keyword behind it would start another section.
    for (const QString &Bad : {QString(), QStringLiteral("Text@@1(0.00,0.00)"), TextLine + QStringLiteral("\r.Words"),
             QStringLiteral("nonsense = 1")})
        EXPECT_FALSE(TNbx4SimpleBuffer::ClipBoard_ParseAttachmentsLine(Bad, A)) << Bad.toStdString();
    TrecNbx4SectionItem_Page P;
    EXPECT_FALSE(TNbx4SimpleBuffer::ClipBoard_ParsePageLine(QStringLiteral("Memo@1,0,0 = 60.0\r.Voice"), P));
}

} // namespace EditClipboardTest_cpp
