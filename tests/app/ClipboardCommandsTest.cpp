// Copy, cut and paste, deleting in every mode and select all on the real main window offscreen;
// the clipboard records' byte form and its checks on bytes from outside; two windows sharing the
// system clipboard as two running instances do; the page or selection as a picture.

#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.Clipboard.Stream.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.UndoRedo.h"
#include "Nbx4ChildTestProcess.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace ClipboardCommandsTest_cpp {

namespace {

QString Score(const QString &AMelody, const QString &ATail = QString())
{
    return QStringLiteral("// score\r.Options\r.Title\r.Voice\r") + AMelody + QStringLiteral("\r.Words\r") + ATail;
}

const QString TextLine = QStringLiteral("Text@@1(-1.00,-4.00) = Default, Ho");

// Reads the bytes from a heap block of exactly their size, so that a read past the end is a read
// past the block (the address sanitizer sees it).
template <class TRecord>
bool ReadExactly(const QByteArray &ABytes, TRecord &ARecord)
{
    std::unique_ptr<char[]> ABlock(new char[std::max<qsizetype>(ABytes.size(), 1)]);
    std::memcpy(ABlock.get(), ABytes.constData(), size_t(ABytes.size()));
    return FromMemeoryStream(ABytes.isEmpty() ? nullptr : ABlock.get(), ABytes.size(), ARecord);
}

QByteArray Int32(int32_t AValue)
{
    char B[4];
    qToLittleEndian<int32_t>(AValue, B);
    return QByteArray(B, 4);
}

QByteArray String(const QString &AText)
{
    QByteArray S = Int32(int32_t(AText.size()));
    for (QChar C : AText) {
        char B[2];
        qToLittleEndian<char16_t>(C.unicode(), B);
        S.append(B, 2);
    }
    return S;
}

TrecNbx4ClipBoardData_StandardMode SampleNotes()
{
    TrecNbx4ClipBoardData_StandardMode D;
    TrecNbx4ClipBoardData_StandardMode_AttachmentsInfoItem A;
    A.BasicIndex = 1;
    EXPECT_TRUE(TNbx4SimpleBuffer::ClipBoard_ParseAttachmentsLine(TextLine, A.AttachmentsItem));
    D.Initialize(QStringLiteral("1 \"𝄞渐慢\" (2 3)"), 4, {A}, 3);
    D.LyricsInfoArray.push_back({2, 2, QStringLiteral("W1@@3: 𝄞 啊")});
    return D;
}

// A new document of that text, as a load makes it: caret at the start, one snapshot.
void OpenScore(TFormNbx4Main &AForm, const QString &AText)
{
    TRkABCSynRichEdit *AEdit = AForm.ABCSynRichEdit();
    AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
    AForm.Redraw(false);
    AForm.UndoRedo_Reset();
    AForm.SetCaretPos(TrecNbx4CaretPos_Index::Create(0, false));
}

// The window's voice line, its blanks made single.
QString VoiceLine(const TFormNbx4Main &AForm)
{
    const QStringList Lines
        = AForm.ABCSynRichEdit()->GetLinesText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    const qsizetype I = Lines.indexOf(QStringLiteral(".Voice")) + 1;
    return I > 0 && I < Lines.size() ? Lines[I].simplified() : QString();
}

class ClipboardCommandsTest : public Nbx4MainWindowTest
{
protected:
    std::vector<QString> Messages;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return ARequest.Buttons == mbbYesNo ? mbrYes : mbrOK;
        });
        TNbx4HMICommon::SetModalAnswerer([](QDialog *) { return int(mrOk); });
        QApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }

    static void Open(TFormNbx4Main &AForm, const QString &AText) { OpenScore(AForm, AText); }
    void Open(const QString &AText) { OpenScore(*Form, AText); }
    static QString Melody(const TFormNbx4Main &AForm) { return VoiceLine(AForm); }
    QString Melody() const { return Melody(*Form); }
    static void Select(TFormNbx4Main &AForm, int32_t AFirst, int32_t ALast)
    {
        AForm.SetSelection(AForm.GetSimpleBuffer()->GetSelectionForBasicIndexRange(TRkRange::Create2(AFirst, ALast)));
    }
    bool Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        QKeyEvent AEvent(QEvent::KeyPress, AKey, AModifiers);
        int32_t ACode = 0;
        uint8_t AShift = 0;
        return Form->NormalizeKeyMessage(&AEvent, ACode, AShift) && Form->FormKeyDown(ACode, AShift);
    }
    static bool ClipboardHoldsOurs()
    {
        const QMimeData *AData = QApplication::clipboard()->mimeData();
        return AData && AData->hasFormat(QString::fromLatin1(Nbx4ClipboardMimeType));
    }
};

} // namespace

// ---- The byte form -------------------------------------------------------------------------------------

TEST(ClipboardStreamTest, RecordsRoundTrip)
{
    TrecNbx4ClipBoardData_StandardMode Empty, Read = SampleNotes();
    EXPECT_TRUE(ReadExactly(ToMemeoryStream(Empty), Read));
    EXPECT_TRUE(Read.IsEmpty());
    EXPECT_TRUE(Read.ABCText_VoiceSection.isEmpty());

    const TrecNbx4ClipBoardData_StandardMode Notes = SampleNotes();
    ASSERT_TRUE(ReadExactly(ToMemeoryStream(Notes), Read));
    EXPECT_EQ(Read.BasicSymbolCount, 4);
    EXPECT_EQ(Read.NoteCount, 3); // so that verses follow a received paste as a local one
    EXPECT_EQ(Read.ABCText_VoiceSection, Notes.ABCText_VoiceSection); // surrogate pairs too
    ASSERT_EQ(Read.AttachmentsInfoArray.size(), 1u);
    EXPECT_EQ(Read.AttachmentsInfoArray[0].BasicIndex, 1);
    EXPECT_EQ(Read.AttachmentsInfoArray[0].AttachmentsItem.ToABCText(), Notes.AttachmentsInfoArray[0].AttachmentsItem.ToABCText());
    ASSERT_EQ(Read.LyricsInfoArray.size(), 1u);
    EXPECT_EQ(Read.LyricsInfoArray[0].VerseIndex, 2);
    EXPECT_EQ(Read.LyricsInfoArray[0].StartOffset, 2);
    EXPECT_EQ(Read.LyricsInfoArray[0].ABCText, Notes.LyricsInfoArray[0].ABCText);

    TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol One, OneRead;
    One.AddItem(SampleNotes().AttachmentsInfoArray[0].AttachmentsItem);
    One.AddItem(SampleNotes().AttachmentsInfoArray[0].AttachmentsItem);
    ASSERT_TRUE(ReadExactly(ToMemeoryStream(One), OneRead));
    EXPECT_EQ(OneRead.Items.size(), 2u);

    TrecNbx4ClipBoardData_PageMode Page, PageRead;
    Page.ABCText = QStringLiteral("Memo@1,20.00,35.50 = 60.0, Memo1, AlignLeft, True, $FF000000, True, 𝄞");
    ASSERT_TRUE(ReadExactly(ToMemeoryStream(Page), PageRead));
    EXPECT_EQ(PageRead.ABCText, Page.ABCText);

    // No bytes at all: the record cleared.
    EXPECT_FALSE(FromMemeoryStream(nullptr, 0, Read));
    EXPECT_TRUE(Read.IsEmpty());
}

TEST(ClipboardStreamTest, EveryTruncationAndLeftOverByteClearsTheRecord)
{
    const QByteArray Full = ToMemeoryStream(SampleNotes());
    for (qsizetype N = 0; N < Full.size(); ++N) {
        TrecNbx4ClipBoardData_StandardMode Read = SampleNotes();
        EXPECT_FALSE(ReadExactly(Full.left(N), Read)) << N;
        EXPECT_TRUE(Read.IsEmpty() && Read.AttachmentsInfoArray.empty() && Read.LyricsInfoArray.empty()) << N;
    }
    TrecNbx4ClipBoardData_StandardMode Read;
    EXPECT_FALSE(ReadExactly(Full + QByteArray(1, '\0'), Read));
    EXPECT_TRUE(Read.IsEmpty());

    TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol One;
    One.AddItem(SampleNotes().AttachmentsInfoArray[0].AttachmentsItem);
    const QByteArray OneFull = ToMemeoryStream(One);
    for (qsizetype N = 0; N < OneFull.size(); ++N) {
        TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol OneRead = One;
        EXPECT_FALSE(ReadExactly(OneFull.left(N), OneRead)) << N;
        EXPECT_TRUE(OneRead.IsEmpty()) << N;
    }
}

TEST(ClipboardStreamTest, ForgedCountsAndForeignLinesClearTheRecord)
{
    const QByteArray Voice = String(QStringLiteral("1 2"));
    const QByteArray Attach = Int32(0) + String(TextLine);
    const QByteArray NoVerses = Int32(0);
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
    };
    const std::vector<Case> Cases = {
        {"negative symbol count", Int32(-2) + Int32(0) + Voice + Int32(0) + NoVerses},
        {"more notes than symbols", Int32(2) + Int32(3) + Voice + Int32(0) + NoVerses},
        {"negative attachment count", Int32(2) + Int32(2) + Voice + Int32(-1) + NoVerses},
        {"huge attachment count", Int32(2) + Int32(2) + Voice + Int32(0x7fffffff) + Attach + NoVerses},
        {"attachment count past the bytes", Int32(2) + Int32(2) + Voice + Int32(2) + Attach + NoVerses},
        {"attachment past the symbols", Int32(2) + Int32(2) + Voice + Int32(1) + Int32(2) + String(TextLine) + NoVerses},
        {"no attachment line", Int32(2) + Int32(2) + Voice + Int32(1) + Int32(0) + String(QStringLiteral("1 2 3")) + NoVerses},
        {"two attachment lines", Int32(2) + Int32(2) + Voice + Int32(1) + Int32(0) + String(TextLine + u'\r' + TextLine) + NoVerses},
        {"huge verse count", Int32(2) + Int32(2) + Voice + Int32(0) + Int32(0x40000000)},
        {"verse past the symbols", Int32(2) + Int32(2) + Voice + Int32(0) + Int32(1) + Int32(0) + Int32(5) + String(QStringLiteral("W1: a"))},
        {"a section name in the voice", Int32(2) + Int32(2) + String(QStringLiteral("1 2\r.Words\r")) + Int32(0) + NoVerses},
        {"a section name in a verse", Int32(2) + Int32(2) + Voice + Int32(0) + Int32(1) + Int32(0) + Int32(0)
                + String(QStringLiteral("W1: a\r  .Attachments // x"))},
    };
    for (const Case &C : Cases) {
        TrecNbx4ClipBoardData_StandardMode Read = SampleNotes();
        EXPECT_FALSE(ReadExactly(C.Bytes, Read)) << C.Name;
        EXPECT_TRUE(Read.IsEmpty() && Read.ABCText_VoiceSection.isEmpty() && Read.AttachmentsInfoArray.empty()) << C.Name;
    }
    // The same frame with sound values reads.
    TrecNbx4ClipBoardData_StandardMode Read;
    EXPECT_TRUE(ReadExactly(Int32(2) + Int32(2) + Voice + Int32(1) + Attach + NoVerses, Read));

    // The extend and page modes' one line.
    TrecNbx4ClipBoardData_ExtendMode Line;
    EXPECT_FALSE(ReadExactly(String(TextLine + QStringLiteral("\r.Words")), Line));
    EXPECT_TRUE(Line.ABCText.isEmpty());
    EXPECT_TRUE(ReadExactly(String(TextLine), Line));

    // The attachments of one symbol stop at the first line that does not read.
    TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol One;
    ASSERT_TRUE(ReadExactly(Int32(4) + String(TextLine) + String(TextLine) + String(QStringLiteral("Text@@1 = ")) + String(TextLine), One));
    EXPECT_EQ(One.Items.size(), 2u);
    EXPECT_FALSE(ReadExactly(Int32(-1), One));
    EXPECT_FALSE(ReadExactly(Int32(3) + String(TextLine), One));
    EXPECT_TRUE(One.IsEmpty());
}

TEST(ClipboardStreamTest, SectionNameLinesAreFoundAsTheScoreFindsThem)
{
    for (const QString &Yes : {QStringLiteral(".Words"), QStringLiteral("1 2\r  .Voice  "), QStringLiteral(".Attachments // c"),
             QStringLiteral("1\n.Foo2")})
        EXPECT_TRUE(Nbx4Clipboard_HoldsSectionNameLine(Yes)) << Yes.toStdString();
    for (const QString &No : {QStringLiteral("1 2 3"), QStringLiteral("// .Words"), QStringLiteral(".Words x"),
             QStringLiteral("1. 2."), QStringLiteral(".")})
        EXPECT_FALSE(Nbx4Clipboard_HoldsSectionNameLine(No)) << No.toStdString();
}

TEST(ClipboardStreamTest, TheEnvelopeCarriesIdSenderAndSerial)
{
    TrecNbx4ClipboardPayload P, Q;
    P.ClipboardID = 3;
    P.Instance = 0x1122334455667788ull;
    P.Serial = 9;
    P.Stream = QByteArray("abc");
    ASSERT_TRUE(Q.FromBytes(P.ToBytes()));
    EXPECT_EQ(Q.ClipboardID, 3);
    EXPECT_EQ(Q.Instance, P.Instance);
    EXPECT_EQ(Q.Serial, 9u);
    EXPECT_EQ(Q.Stream, QByteArray("abc"));
    EXPECT_FALSE(Q.FromBytes(QByteArray("Nbx")));
    EXPECT_FALSE(Q.FromBytes(QByteArray("XbxC") + P.ToBytes().mid(4)));
    EXPECT_FALSE(Q.FromBytes(P.ToBytes().left(20)));
}

// ---- The commands ---------------------------------------------------------------------------------------

TEST_F(ClipboardCommandsTest, CopyWithoutSelectionShowsItsMessageAndSendsNothing)
{
    Open(Score(QStringLiteral("1 2 3 4")));
    EXPECT_FALSE(Form->Operation_ClipBoard_StandardMode_Copy());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("欲在标准模式下复制(拷贝)若干连续符号"))) << Messages[0].toStdString();
    EXPECT_FALSE(ClipboardHoldsOurs());

    // A copy: no snapshot, the text alone, the selection collapsed, the record on the clipboard.
    Select(*Form, 1, 2);
    const int32_t Before = Snapshots();
    EXPECT_TRUE(Key(Qt::Key_C, Qt::ControlModifier));
    EXPECT_EQ(Snapshots(), Before);
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_EQ(Melody(), QStringLiteral("1 2 3 4"));
    EXPECT_TRUE(ClipboardHoldsOurs());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2 3"));
    // Paste at the end with Shift+Insert.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(3, true));
    EXPECT_TRUE(Key(Qt::Key_Insert, Qt::ShiftModifier));
    EXPECT_EQ(Melody(), QStringLiteral("1 2 3 4 2 3"));
    EXPECT_EQ(Snapshots(), Before + 1);
}

TEST_F(ClipboardCommandsTest, ACutIsPastedInItsWindowAndNotSent)
{
    Open(Score(QStringLiteral("1 2 3 4")));
    Select(*Form, 0, 1);
    EXPECT_TRUE(Key(Qt::Key_X, Qt::ControlModifier));
    EXPECT_EQ(Melody(), QStringLiteral("3 4"));
    EXPECT_FALSE(ClipboardHoldsOurs());
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true));
    EXPECT_TRUE(Key(Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(Melody(), QStringLiteral("3 4 1 2"));
    // A paste over a selection is refused with its message.
    Select(*Form, 0, 1);
    Messages.clear();
    EXPECT_FALSE(Form->Operation_Clipboard_Paste());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("欲在标准模式下粘贴基本符号")));
}

TEST_F(ClipboardCommandsTest, SelectAllLeavesOutAFinalReturnAndTakesNoSnapshot)
{
    Open(Score(QStringLiteral("1 2 | 3 4 $")));
    const int32_t Count = Form->GetSimpleBuffer()->Basic_GetCount();
    ASSERT_TRUE(Form->GetSimpleBuffer()->Basic_IsReturn(Count - 1));
    const int32_t Before = Snapshots();
    EXPECT_TRUE(Key(Qt::Key_A, Qt::ControlModifier));
    EXPECT_EQ(Form->GetSelection().GetBasicIndexRange(), TRkRange::Create(0, Count - 1));
    EXPECT_EQ(Snapshots(), Before);
}

TEST_F(ClipboardCommandsTest, TheLayoutModeDeletesOnlyReturns)
{
    // 0:1 1:2 2:$ 3:3 4:4
    Open(Score(QStringLiteral("1 2 $\r3 4")));
    Form->SetEditMode(emLayout);
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    EXPECT_FALSE(Form->Operation_Delete_LayoutMode(false));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("排版模式下能够删除的符号只有")));
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 5);

    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true));
    EXPECT_TRUE(Form->Operation_Delete_LayoutMode(false));
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 4);
    EXPECT_EQ(Form->GetSimpleBuffer()->LineInfoArray.size(), 1u);
    // The clipboard commands do nothing in the layout mode.
    EXPECT_FALSE(Form->Operation_Clipboard_Copy());
    EXPECT_FALSE(Form->Operation_Clipboard_Paste());
}

TEST_F(ClipboardCommandsTest, CtrlYJoinsTheCaretsLineWithTheNext)
{
    Open(Score(QStringLiteral("1 2 $\r3 4")));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 4);
}

TEST_F(ClipboardCommandsTest, TheExtendAndPageModesWorkOnTheHighlightedSymbol)
{
    const QString Memo = QStringLiteral("Memo@1,20.00,35.50 = 60.0, Memo1, AlignLeft, True, $FF000000, True, 备忘");
    Open(Score(QStringLiteral("1 2 3"), QStringLiteral(".Attachments\r") + TextLine + QStringLiteral("\r.Page\r") + Memo + u'\r'));
    TNbx4SimpleBuffer *B = Form->GetSimpleBuffer();
    Form->SetEditMode(emExtend);
    TrecNbx4Highlight H;
    H.InitializeToAttach(B->Attachments_GetAttachIndexFromAttachmentsIndex(0));
    Form->SetHighlight(H);
    const int32_t Before = Snapshots();
    ASSERT_TRUE(Form->Operation_Clipboard_Copy());
    EXPECT_EQ(Snapshots(), Before);
    H.InitializeToBasic(2);
    Form->SetHighlight(H);
    ASSERT_TRUE(Form->Operation_Clipboard_Paste());
    EXPECT_TRUE(Form->ABCSynRichEdit()->GetLinesText().contains(QStringLiteral("Text@1,3(-1.00,-4.00) = Default, Ho")));
    // Delete in the extend mode: the highlighted attachment.
    H.InitializeToAttach(Form->GetSimpleBuffer()->Attachments_GetAttachIndexFromAttachmentsIndex(0));
    Form->SetHighlight(H);
    ASSERT_TRUE(Form->Operation_Delete_ExtendMode());
    EXPECT_EQ(Form->GetSimpleBuffer()->Attachments_GetCount(), 1);

    // The attachments of one symbol: copied (and sent), pasted onto another.
    H.InitializeToBasic(2);
    Form->SetHighlight(H);
    ASSERT_TRUE(Form->Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy());
    EXPECT_TRUE(ClipboardHoldsOurs());
    H.InitializeToBasic(0);
    Form->SetHighlight(H);
    ASSERT_TRUE(Form->Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste());
    EXPECT_EQ(Form->GetSimpleBuffer()->Attachments_GetCount(), 2);

    // The page mode: copy, paste on the page mode's page, delete.
    Form->SetEditMode(emPage);
    H.InitializeToPage(0);
    Form->SetHighlight(H);
    ASSERT_TRUE(Form->Operation_Clipboard_Copy());
    ASSERT_TRUE(Form->Operation_Clipboard_Paste());
    EXPECT_EQ(Form->GetSimpleBuffer()->PageBuffer_GetCount(), 2);
    H.InitializeToPage(0);
    Form->SetHighlight(H);
    ASSERT_TRUE(Form->Operation_Delete_PageMode());
    EXPECT_EQ(Form->GetSimpleBuffer()->PageBuffer_GetCount(), 1);
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    // Nothing highlighted: nothing deleted, silently.
    Messages.clear();
    EXPECT_FALSE(Form->Operation_Delete_PageMode());
    EXPECT_TRUE(Messages.empty());
}

// ---- Two running instances -----------------------------------------------------------------------------

TEST_F(ClipboardCommandsTest, AnotherWindowsCopyReplacesTheRecordOnceAndALaterCutWins)
{
    Open(Score(QStringLiteral("1 2 3 4")));
    TFormNbx4Main &A = *Form;
    auto BOwner = std::make_unique<TFormNbx4Main>(QStringList());
    TFormNbx4Main &B = *BOwner;
    B.show();
    Nbx4Globals().AppOptions.General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    B.FormActivate();
    Open(B, Score(QStringLiteral("5 6 7")));
    ASSERT_NE(A.ClipboardInstance(), B.ClipboardInstance());

    // B's own copy, then A's: B's record is A's notes.
    Select(B, 0, 0);
    ASSERT_TRUE(B.Operation_ClipBoard_StandardMode_Copy());
    Select(A, 1, 2);
    ASSERT_TRUE(A.Operation_ClipBoard_StandardMode_Copy());
    QApplication::processEvents();
    EXPECT_EQ(B.GetSimpleBuffer()->InternalStatus.ClipBoardData_StandardMode.ABCText_VoiceSection, QStringLiteral("2 3"));
    // It survives B's redraw, and B pastes it.
    B.Redraw(false);
    B.SetCaretPos(TrecNbx4CaretPos_Index::Create(2, true));
    ASSERT_TRUE(B.Operation_ClipBoard_StandardMode_Paste());
    EXPECT_EQ(Melody(B), QStringLiteral("5 6 7 2 3"));
    EXPECT_EQ(Melody(A), QStringLiteral("1 2 3 4"));

    // A cut in B wins over A's entry, which is taken only once.
    Select(B, 0, 0);
    ASSERT_TRUE(B.Operation_ClipBoard_StandardMode_Cut());
    B.SetCaretPos(TrecNbx4CaretPos_Index::Create(3, true));
    ASSERT_TRUE(B.Operation_ClipBoard_StandardMode_Paste());
    EXPECT_EQ(Melody(B), QStringLiteral("6 7 2 3 5"));
    // Plain text put there by another program changes nothing.
    QApplication::clipboard()->setText(QStringLiteral("1 2 3"));
    QApplication::processEvents();
    EXPECT_EQ(B.GetSimpleBuffer()->InternalStatus.ClipBoardData_StandardMode.ABCText_VoiceSection, QStringLiteral("5"));
    BOwner.reset();
}

// An entry already on the clipboard when a window starts was sent before it ran: the window's own
// cut is what it pastes, for the notes and for one symbol's attachments alike.
TEST_F(ClipboardCommandsTest, AWindowStartedAfterACopyPastesItsOwnCut)
{
    Nbx4Globals().AppOptions.General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    const auto Start = [] {
        auto AForm = std::make_unique<TFormNbx4Main>(QStringList());
        AForm->show();
        AForm->FormActivate();
        return AForm;
    };
    // The whole melody copied in A; B starts, cuts two notes and pastes them.
    Open(Score(QStringLiteral("1 2 3 4 | 5 6 7 1")));
    Select(*Form, 0, 8);
    ASSERT_TRUE(Form->Operation_ClipBoard_StandardMode_Copy());
    QApplication::processEvents();
    {
        const auto B = Start();
        Open(*B, Score(QStringLiteral("5 6 7")));
        Select(*B, 0, 1);
        ASSERT_TRUE(B->Operation_ClipBoard_StandardMode_Cut());
        B->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
        ASSERT_TRUE(B->Operation_ClipBoard_StandardMode_Paste());
        EXPECT_EQ(Melody(*B), QStringLiteral("7 5 6"));
    }

    // One note's attachments copied in A; C starts, cuts its own note's attachments and pastes them.
    Open(Score(QStringLiteral("1 2 3"), QStringLiteral(".Attachments\r") + TextLine + u'\r'));
    Form->SetEditMode(emExtend);
    TrecNbx4Highlight H;
    H.InitializeToBasic(0);
    Form->SetHighlight(H);
    ASSERT_TRUE(Form->Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy());
    QApplication::processEvents();
    const auto C = Start();
    Open(*C, Score(QStringLiteral("5 6 7"), QStringLiteral(".Attachments\rText@@3(-1.00,-4.00) = Default, Mine\r")));
    C->SetEditMode(emExtend);
    H.InitializeToBasic(2);
    C->SetHighlight(H);
    ASSERT_TRUE(C->Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut());
    ASSERT_EQ(C->GetSimpleBuffer()->Attachments_GetCount(), 0);
    H.InitializeToBasic(0);
    C->SetHighlight(H);
    ASSERT_TRUE(C->Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste());
    const QString AText = C->ABCSynRichEdit()->GetLinesText();
    EXPECT_TRUE(AText.contains(QStringLiteral("Mine"))) << AText.toStdString();
    EXPECT_FALSE(AText.contains(QStringLiteral("Ho"))) << AText.toStdString();
}

// Runs two programs on one X display (a virtual one): the first copies, the second (the side named)
// pastes; each checks its own side. Skipped where no virtual display can be started.
namespace {
void RunTwoPrograms(const char *APasterSide)
{
    if (const QString AMissing = Nbx4VirtualDisplayMissing(); !AMissing.isEmpty()) GTEST_SKIP() << AMissing.toStdString();
    const QString ASelf = QApplication::applicationFilePath();
    // The two sides meet through files in a folder of their own: the copier says when it holds the
    // clipboard, the paster when it has read it.
    QTemporaryDir AMeeting;
    ASSERT_TRUE(AMeeting.isValid());
    const QString AScript = QStringLiteral("QT_QPA_PLATFORM=xcb NBX_CLIPBOARD_PEER=copy '%1' --gtest_filter='ClipboardPeer.*' "
                                           "--gtest_also_run_disabled_tests & QT_QPA_PLATFORM=xcb "
                                           "NBX_CLIPBOARD_PEER=%2 '%1' --gtest_filter='ClipboardPeer.*' "
                                           "--gtest_also_run_disabled_tests; R=$?; wait; exit $R")
                                .arg(ASelf, QString::fromLatin1(APasterSide));
    QProcessEnvironment AEnvironment = Nbx4ChildTestEnvironment();
    AEnvironment.insert(QStringLiteral("NBX_CLIPBOARD_MEETING"), AMeeting.path());
    const TNbx4ChildRun R = Nbx4RunOnVirtualDisplay("1280x1024", AScript, AEnvironment, QString(), 120000);
    ASSERT_TRUE(R.bFinished) << R.Output.toStdString();
    EXPECT_EQ(R.ExitCode, 0) << R.Output.toStdString();
}
} // namespace

// The second program pastes what the first copied while it ran.
TEST_F(ClipboardCommandsTest, TwoProgramsShareTheirCopiesOnOneDisplay)
{
    RunTwoPrograms("paste");
}

// The second program starts after the first copied: its own cut is what it pastes.
TEST_F(ClipboardCommandsTest, AProgramStartedAfterAnothersCopyPastesItsOwnCut)
{
    RunTwoPrograms("late");
}

// One side of the tests above, run only by them (in its own program on the virtual display).
TEST(ClipboardPeer, DISABLED_Side)
{
    const QByteArray ASide = qgetenv("NBX_CLIPBOARD_PEER");
    if (ASide.isEmpty()) GTEST_SKIP();
    const QDir AMeeting(QString::fromLocal8Bit(qgetenv("NBX_CLIPBOARD_MEETING")));
    const QString ACopied = AMeeting.filePath(QStringLiteral("copied"));
    const QString APasted = AMeeting.filePath(QStringLiteral("pasted"));
    // Runs the events until the other side's file is there (a minute at the most).
    const auto WaitFor = [](const QString &AFile) {
        QElapsedTimer T;
        T.start();
        while (!QFileInfo::exists(AFile) && T.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        return QFileInfo::exists(AFile);
    };
    const auto Touch = [](const QString &AFile) {
        QFile F(AFile);
        return F.open(QIODevice::WriteOnly);
    };
    // The late side starts its window only once the other side holds the clipboard.
    if (ASide == "late") ASSERT_TRUE(WaitFor(ACopied));
    QTemporaryDir ADir;
    Nbx4Globals_Reset();
    Nbx4Globals().Services.Folders.SetBoth(ADir.path());
    ASSERT_TRUE(Nbx4Globals().AppOptions.SaveToFile());
    TRkMyUtilsWindows::SetMessageBoxAnswerer([](const TrecRkMessageBoxRequest &) { return mbrOK; });
    TFormNbx4Main AForm {QStringList()};
    AForm.show();
    Nbx4Globals().AppOptions.General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    AForm.FormActivate();
    if (ASide == "copy") {
        OpenScore(AForm, Score(QStringLiteral("1 2 3 4")));
        AForm.SetSelection(AForm.GetSimpleBuffer()->GetSelectionForBasicIndexRange(TRkRange::Create2(1, 2)));
        ASSERT_TRUE(AForm.Operation_ClipBoard_StandardMode_Copy());
        QApplication::processEvents();
        ASSERT_TRUE(Touch(ACopied));
        // The clipboard's owner keeps serving it until the other program has read it.
        EXPECT_TRUE(WaitFor(APasted));
    } else if (ASide == "late") {
        OpenScore(AForm, Score(QStringLiteral("5 6 7")));
        QApplication::processEvents();
        AForm.SetSelection(AForm.GetSimpleBuffer()->GetSelectionForBasicIndexRange(TRkRange::Create2(0, 1)));
        const bool bCut = AForm.Operation_ClipBoard_StandardMode_Cut();
        AForm.SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
        const bool bPasted = AForm.Operation_ClipBoard_StandardMode_Paste();
        Touch(APasted);
        ASSERT_TRUE(bCut && bPasted);
        EXPECT_EQ(VoiceLine(AForm), QStringLiteral("7 5 6"));
    } else {
        OpenScore(AForm, Score(QStringLiteral("5")));
        AForm.SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
        // The window takes another program's copy when the clipboard says it changed: wait for that
        // word (the window heard it first, since it listened first).
        QObject AListener;
        bool bChanged = false;
        QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, &AListener, [&] { bChanged = true; });
        ASSERT_TRUE(WaitFor(ACopied));
        EXPECT_TRUE(QTest::qWaitFor([&] { return bChanged; }, 60000));
        const bool bPasted = AForm.Operation_ClipBoard_StandardMode_Paste();
        Touch(APasted);
        ASSERT_TRUE(bPasted);
        EXPECT_EQ(AForm.GetSimpleBuffer()->Basic_GetCount(), 3);
    }
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

// ---- The picture ---------------------------------------------------------------------------------------

TEST_F(ClipboardCommandsTest, ThePictureCopyHoldsSvgAndPngWithInkAtTheFirstNote)
{
    Open(Score(QStringLiteral("1 2 3 4 | 5 6 7 1")));
    ASSERT_TRUE(Form->Operation_CopyCurrPageOrSelectionToWindowsClipboard());
    const QMimeData *AData = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(AData);
    ASSERT_TRUE(AData->hasFormat(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(AData->data(QStringLiteral("image/svg+xml")).contains("<svg"));
    QImage APage;
    ASSERT_TRUE(APage.loadFromData(AData->data(QStringLiteral("image/png")), "PNG"));
    APage.save(QDir(Dir.path()).filePath(QStringLiteral("clipboard-page.png")));

    // The first note's box on the page picture (200 dots per inch) holds ink.
    TNbx4SimpleBuffer *B = Form->GetSimpleBuffer();
    const TGPRectF ANote = B->Basic_GetSymbol(0)->BoundsWithPos();
    const auto Px = [](float AMM) { return int(AMM / 25.4f * 200.0f); };
    auto Ink = [](const QImage &AImage, const QRect &ARect) {
        int32_t N = 0;
        for (int y = std::max(ARect.top(), 0); y <= std::min(ARect.bottom(), AImage.height() - 1); ++y)
            for (int x = std::max(ARect.left(), 0); x <= std::min(ARect.right(), AImage.width() - 1); ++x)
                if (qGray(AImage.pixel(x, y)) < 128) ++N;
        return N;
    };
    const QRect ABox(Px(ANote.X), Px(ANote.Y), Px(ANote.Width) + 1, Px(ANote.Height) + 1);
    EXPECT_GT(Ink(APage, ABox), 0);

    // The selection: a picture of the selected symbols only.
    Select(*Form, 0, 1);
    ASSERT_TRUE(Form->Operation_CopyCurrPageOrSelectionToWindowsClipboard());
    QImage ASelection;
    ASSERT_TRUE(ASelection.loadFromData(QApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), "PNG"));
    ASelection.save(QDir(Dir.path()).filePath(QStringLiteral("clipboard-selection.png")));
    EXPECT_LT(ASelection.width(), APage.width() / 2);
    EXPECT_GT(Ink(ASelection, ASelection.rect()), 0);
}

} // namespace ClipboardCommandsTest_cpp
