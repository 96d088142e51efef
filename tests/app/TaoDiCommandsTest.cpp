// The ocarina fingering commands on the real window, driven by the ocarina tool's buttons and
// colour box: marks added with the tool's choices, enlarged, recoloured and deleted, each applied
// command one undo step with the selection kept; a refused command changes nothing.

#include "MyUtils.RadioGroup.h"
#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.TaoDiTool.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.AttachText.h"
#include "Nbx4.UndoRedo.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace TaoDiCommandsTest_cpp {

namespace {

// Two selections from the same start to the same end.
bool SameSelection(const TrecNbx4Selection &A, const TrecNbx4Selection &B)
{
    return A.CaretPos_Start.BasicIndex == B.CaretPos_Start.BasicIndex && A.CaretPos_Start.bRight == B.CaretPos_Start.bRight
        && A.CaretPos_End.BasicIndex == B.CaretPos_End.BasicIndex && A.CaretPos_End.bRight == B.CaretPos_End.bRight;
}

const QString cSong = QStringLiteral("// song\r.Options\r.Title\rKeyAndMeters = {1=F,4/4}\r.Voice\r"
                                     "5d 6d 0 1 | 2 3 4 5 |\r.Words\r.Attachments\r");

class TaoDiCommandsTest : public Nbx4MainWindowTest
{
protected:
    std::vector<QString> Messages;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), cSong});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        QApplication::processEvents();
    }
    TNbx4SimpleBuffer *Buffer() const { return Form->GetSimpleBuffer(); }
    TNbx4FormTaoDiTool *Tool() const { return Form->TaoDiToolForm(); }
    void Click(QPushButton *AButton)
    {
        QTest::mouseClick(AButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    int32_t MarkCount() const
    {
        int32_t Count = 0;
        for (int32_t i = 0; i < Buffer()->Basic_GetCount(); ++i)
            Count += int32_t(Buffer()->TaoDi_GetAttachIndexes(i).size());
        return Count;
    }
    const TrecNbx4SymbolAttachText &FirstMark() const
    {
        const int32_t AttachIndex = Buffer()->TaoDi_GetAttachIndexes(0).at(0);
        return static_cast<TNbx4SymbolAttachText *>(Buffer()->Attach_GetSymbol(AttachIndex))->SymbolRec;
    }
};

} // namespace

TEST_F(TaoDiCommandsTest, TheToolsButtonsAddStepColourAndDeleteTheMarksOfTheSelection)
{
    const QString Original = Text();
    const int32_t S0 = Snapshots();
    Form->ShowTaoDiToolWindow(true);

    // Six holes, all covered as the 5 (key F): the low 5 and 6 through the 5 above, eight notes.
    Tool()->rdgStyle->SetItemIndex(1);
    Tool()->rdgFinger->SetItemIndex(2);
    Click(Tool()->btnAdd);
    EXPECT_EQ(MarkCount(), 7); // the rest gets none
    EXPECT_EQ(Snapshots(), S0 + 1);
    EXPECT_TRUE(Messages.empty());

    // Enlarge with notes 5-7 selected: three marks grow, the selection stays.
    Form->SetSelection(Buffer()->GetSelectionForBasicIndexRange(TRkRange::Create2(5, 7)));
    const TrecNbx4Selection Selection = Buffer()->Selection_Get();
    const float Sx = FirstMark().Transform.Sx;
    const QString BeforeEnlarge = Text();
    Click(Tool()->btnEnlarge);
    EXPECT_EQ(Snapshots(), S0 + 2);
    EXPECT_TRUE(SameSelection(Buffer()->Selection_Get(), Selection));
    EXPECT_FLOAT_EQ(FirstMark().Transform.Sx, Sx); // outside the selection
    int32_t Changed = 0;
    const QStringList Before = BeforeEnlarge.split(u'\r'), After = Text().split(u'\r');
    for (int32_t i = 0; i < std::min(Before.size(), After.size()); ++i) Changed += Before[i] != After[i];
    EXPECT_EQ(Changed, 3);

    // A colour with nothing selected colours every mark.
    TrecNbx4Selection Caret;
    Caret.InitializeToEmpty(0, false);
    Form->SetSelection(Caret);
    Form->MyWM_TaoDiColorButtonClick(int32_t(0xFF00A000u));
    EXPECT_EQ(Snapshots(), S0 + 3);
    EXPECT_EQ(FirstMark().GetColor(), 0xFF00A000u);
    EXPECT_FALSE(FirstMark().bAutoColor);

    // A button number the tool does not have, and a fingering index it does not offer: nothing.
    const QString Marked = Text();
    Form->MyWM_TaoDiToolButtonClick(6, 0);
    Form->MyWM_TaoDiToolButtonClick(0, 4 * 256);
    EXPECT_EQ(Text(), Marked);
    EXPECT_EQ(Snapshots(), S0 + 3);

    // Delete: the song as it was; undo brings the marks back.
    Click(Tool()->btnDelete);
    EXPECT_EQ(Text(), Original);
    EXPECT_EQ(Snapshots(), S0 + 4);
    ASSERT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Text(), Marked);

    // Nothing to delete once they are gone: no snapshot.
    Click(Tool()->btnDelete);
    EXPECT_EQ(Text(), Original);
    const int32_t S1 = Snapshots();
    Click(Tool()->btnDelete);
    EXPECT_EQ(Text(), Original);
    EXPECT_EQ(Snapshots(), S1);
    EXPECT_TRUE(Messages.empty());
}

} // namespace TaoDiCommandsTest_cpp
