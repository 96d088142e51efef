// The special text dialog and its code picker on their real widgets, offscreen: the comma escape
// both ways, line breaks as "\n", the cut that keeps escapes and brace groups whole, the scales,
// the preview with and without its setting, the colour box, F1 through the picker; the picker's
// pages and its result. The picture test writes both dialogs as PNGs into the working folder.

#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.EditAttachExtend.h"
#include "Nbx4.Form.EditAttachText.h"
#include "Nbx4.Form.GetABCTextOfAttachText.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MeasuringTest.h"
#include "Nbx4RenderScore.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class EditAttachTextDialogTest : public Nbx4MeasuringTest
{
protected:
    std::vector<QString> Messages;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4MeasuringTest::TearDown();
    }
    // The special text dialog is driven by ADrive, a picker it opens by APick.
    void Drive(const std::function<void(TNbx4FormEditAttachText &)> &ADrive,
        const std::function<void(TFormNbx4GetABCTextOfAttachText &)> &APick = {})
    {
        TNbx4HMICommon::SetModalAnswerer([ADrive, APick](QDialog *AForm) {
            AForm->show();
            if (auto *F = dynamic_cast<TNbx4FormEditAttachText *>(AForm))
                ADrive(*F);
            else if (auto *P = dynamic_cast<TFormNbx4GetABCTextOfAttachText *>(AForm)) {
                if (APick) APick(*P);
            }
            return AForm->result();
        });
    }
    static TrecNbx4FormInfo_EditAttachments TextInfo(const QString &AText_ABC)
    {
        TrecNbx4FormInfo_EditAttachments AInfo;
        AInfo.SetToDefaultForAddText();
        AInfo.Value.Text.SetABCTextFromEscapedText(AText_ABC);
        return AInfo;
    }
    // The text typed into the dialog and OK; the stored text.
    QString TypeAndStore(const QString &ATyped)
    {
        TrecNbx4FormInfo_EditAttachments AInfo = TextInfo(u"x"_qs);
        Drive([ATyped](TNbx4FormEditAttachText &F) {
            F.btnedText->setText(ATyped);
            F.btnOK->click();
        });
        EXPECT_TRUE(ExecuteEditAttachText(AInfo));
        return AInfo.Value.Text.Text_ABC;
    }
};

} // namespace

TEST(AttachTextForms, TheCutKeepsEscapesAndOpenGroupsWhole)
{
    const QString A990(990, u'a');
    struct Row
    {
        const char *Name;
        QString Text;
        bool bKeepGroups;
        int32_t Length; // of the cut text
    };
    const Row Rows[] = {
        {"fits", QString(998, u'a') + u"\\n"_qs, true, 1000},
        {"escape across the cut", QString(999, u'a') + u"\\nbb"_qs, true, 999},
        {"hex escape across the cut", QString(995, u'a') + u"\\x0034b"_qs, true, 995},
        {"closed group before the cut", A990 + u"{cnn:C7}bbbbb"_qs, true, 1000},
        {"group open at the cut", QString(995, u'a') + u"{cnn:Am7}"_qs, true, 995},
        {"nested groups open at the cut", A990 + u"{a{b}cccccccc}"_qs, true, 990},
        {"group open, groups not kept", QString(995, u'a') + u"{cnn:Am7}"_qs, false, 1000},
        {"surrogate pair across the cut", QString(999, u'a') + QString::fromUcs4(U"\U0001F600x"), true, 999},
    };
    for (const Row &R : Rows) {
        const QString ACut = Nbx4CutEscapedText(R.Text, 1000, R.bKeepGroups);
        EXPECT_EQ(ACut.size(), R.Length) << R.Name;
        EXPECT_TRUE(R.Text.startsWith(ACut)) << R.Name;
    }
}

TEST(AttachTextForms, CommasAndLineBreaksAreEscaped)
{
    EXPECT_EQ(AttachText_EditTextToABC(u"渐强,渐弱"_qs), u"渐强\\00044渐弱"_qs);
    EXPECT_EQ(AttachText_EditTextToABC(u"{1=D,2/4}"_qs), u"{1=D,2/4}"_qs);
    EXPECT_EQ(AttachText_EditTextToABC(u","_qs), u"\\00044"_qs);
    // A separating comma escapes the commas inside groups too.
    EXPECT_EQ(AttachText_EditTextToABC(u"{1=D,2/4},x"_qs), u"{1=D\\000442/4}\\00044x"_qs);
    EXPECT_EQ(AttachText_EditTextToABC(u"a\r\nb\rc\nd"_qs), u"a\\nb\\nc\\nd"_qs);
    EXPECT_EQ(AttachText_ABCToEditText(u"渐强\\00044渐弱"_qs), u"渐强,渐弱"_qs);
}

TEST_F(EditAttachTextDialogTest, TheCommaEscapeWorksBothWaysOnTheWidgets)
{
    EXPECT_EQ(TypeAndStore(u"渐强,渐弱"_qs), u"渐强\\00044渐弱"_qs);
    EXPECT_EQ(TypeAndStore(u"{1=D,2/4}"_qs), u"{1=D,2/4}"_qs);
    EXPECT_EQ(TypeAndStore(u","_qs), u"\\00044"_qs);
    // A pasted line break does not split the item's line.
    EXPECT_EQ(TypeAndStore(u"第一行\r\n第二行"_qs), u"第一行\\n第二行"_qs);
    // A text longer than the item keeps is cut before the group the cut would split.
    EXPECT_EQ(TypeAndStore(QString(995, u'a') + u"{cnn:Am7}"_qs), QString(995, u'a'));

    TrecNbx4FormInfo_EditAttachments AInfo = TextInfo(u"渐强\\00044渐弱"_qs);
    AInfo.EditType = setChange;
    QString AShown;
    QString ACaption;
    Drive([&](TNbx4FormEditAttachText &F) {
        AShown = F.btnedText->text();
        ACaption = F.windowTitle();
        F.btnCancel->click();
    });
    EXPECT_FALSE(ExecuteEditAttachText(AInfo));
    EXPECT_EQ(AShown, u"渐强,渐弱"_qs);
    EXPECT_EQ(ACaption, u"修改特殊文字"_qs);
}

TEST_F(EditAttachTextDialogTest, ScalesStayAboveZeroAndTheCheckWantsTextAndNumbers)
{
    TrecNbx4FormInfo_EditAttachments AInfo = TextInfo(u"ff"_qs);
    QStringList AStepped;
    Drive([&](TNbx4FormEditAttachText &F) {
        F.ledScaleX->setText(u"0"_qs);
        F.ledScaleY->setText(u"0.12"_qs);
        F.udScaleY->DownButton()->click();
        AStepped << F.ledScaleY->text();
        F.udScaleY->DownButton()->click();
        AStepped << F.ledScaleY->text();
        // The up/down buttons step without the check: a blank text does not stop them.
        F.btnedText->clear();
        F.udOffsetCoefX->UpButton()->click();
        AStepped << F.ledOffsetCoefX->text();
        F.btnOK->click();
        AStepped << QString::number(F.result());
        F.btnedText->setText(u"ff"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditAttachText(AInfo));
    EXPECT_EQ(AStepped, (QStringList {u"0.10"_qs, u"0.10"_qs, u"0.05"_qs, u"0"_qs}));
    EXPECT_EQ(Messages, std::vector<QString> {u"存在非法数值！"_qs});
    EXPECT_FLOAT_EQ(AInfo.Value.Text.Transform.Sx, 1.0f);
    EXPECT_NEAR(AInfo.Value.Text.Transform.Sy, 0.1f, 1e-6f);
}

TEST_F(EditAttachTextDialogTest, WithoutTheSettingOffsetsDoNotMoveThePreview)
{
    TNbx4FormEditAttachText F;
    F.SetHMIFromInfo(TextInfo(u"渐强"_qs));
    F.cbShowSetting->setChecked(false);
    const QRect AAtZero = F.PreviewTextRect();
    ASSERT_FALSE(AAtZero.isEmpty());
    F.ledOffsetCoefX->setText(u"3.00"_qs);
    F.ledOffsetCoefY->setText(u"-4.00"_qs);
    EXPECT_EQ(F.PreviewTextRect(), AAtZero);
    // The arrow buttons move the offset by 0.5.
    F.MoveOffset(true, 1, false);
    F.MoveOffset(false, -1, true);
    EXPECT_EQ(F.ledOffsetCoefX->text(), u"3.50"_qs);
    EXPECT_EQ(F.ledOffsetCoefY->text(), u"-4.10"_qs);
    // "放大" doubles the text.
    F.cbZoom->setChecked(false);
    EXPECT_NEAR(F.PreviewTextRect().width() * 2, AAtZero.width(), 3);
}

// The special text dialog and its twin, the extension symbol dialog, set their previews up alike:
// with "辅助线" the symbol stands by its offset from the host note, drawn with the note and the
// note's other attached symbols; without it, alone at the centre whatever the host.
TEST_F(EditAttachTextDialogTest, BothTwinDialogsPreviewBesideTheHostAndItsOtherAttachments)
{
    const std::unique_ptr<TNbx4SimpleBuffer> B = Nbx4BuildScoreText(u"// score\r.Options\r.Title\r.Voice\r1 1 1 1 |\r"
        u".Words\r.Attachments\rText@1,1(0.00,-2.50) = AttachText1, {cnn:D}, {}, [U], $FF000000, True\r"_qs);
    int32_t AHostWith = -1, AHostWithout = -1; // two notes alike, one carrying the chord name
    for (int32_t i = 0; i < B->Basic_GetCount(); ++i) {
        if (B->Basic_GetSymbol(i)->SymbolType() != sbstNote) continue;
        int32_t &AHost = B->GetAttachIndexArray(i).empty() ? AHostWithout : AHostWith;
        if (AHost < 0) AHost = i;
    }
    ASSERT_GE(AHostWith, 0);
    ASSERT_GE(AHostWithout, 0);

    using TMake = std::function<std::unique_ptr<TNbx4FormEditAttachText>(int32_t AHost, float AOffsetX)>;
    const TMake AText = [&B](int32_t AHost, float AOffsetX) {
        auto F = std::make_unique<TNbx4FormEditAttachText>();
        F->SetHost(AHost >= 0 ? B.get() : nullptr, AHost);
        TrecNbx4FormInfo_EditAttachments AInfo = TextInfo(u"渐强"_qs);
        AInfo.Value.Header.OffsetCoef = TGPPointF {AOffsetX, -3.0f};
        F->SetHMIFromInfo(AInfo);
        return F;
    };
    const TMake AExtend = [&B](int32_t AHost, float AOffsetX) {
        auto F = std::make_unique<TNbx4FormEditAttachExtend>();
        F->SetHost(AHost >= 0 ? B.get() : nullptr, AHost);
        TrecNbx4FormInfo_EditAttachments AInfo;
        AInfo.SetToDefaultForAddExtend();
        AInfo.Value.Extend.Initialize(char32_t(0xF0B0), 1.0f, 1.0f, TNbx4AttachmentsOcupyTypes());
        AInfo.Value.Header.OffsetCoef = TGPPointF {AOffsetX, -3.0f};
        F->SetHMIFromInfo(AInfo);
        return std::unique_ptr<TNbx4FormEditAttachText>(std::move(F));
    };
    const auto Ink = [](const TNbx4FormEditAttachText &F) {
        const QImage I = F.imgPreview->Picture().convertToFormat(QImage::Format_RGB32);
        int32_t N = 0;
        for (int y = 0; y < I.height(); ++y)
            for (int x = 0; x < I.width(); ++x) N += qGray(I.pixel(x, y)) < 250;
        return N;
    };
    for (const auto &[AName, AMake] : {std::pair {"text", AText}, std::pair {"extension", AExtend}}) {
        SCOPED_TRACE(AName);
        const auto AWith = AMake(AHostWith, 0.0f), AWithout = AMake(AHostWithout, 0.0f), ANone = AMake(-1, 0.0f);
        ASSERT_FALSE(AWith->PreviewTextRect().isEmpty());
        EXPECT_GT(Ink(*AWith), Ink(*AWithout)); // the chord name of the host
        EXPECT_GT(Ink(*AWithout), Ink(*ANone)); // the host note
        // Two digit widths further right, at the same height.
        const auto AMoved = AMake(AHostWith, 2.0f);
        EXPECT_GT(AMoved->PreviewTextRect().left(), AWith->PreviewTextRect().left() + 10);
        EXPECT_EQ(AMoved->PreviewTextRect().top(), AWith->PreviewTextRect().top());

        ANone->cbShowSetting->setChecked(false);
        for (TNbx4FormEditAttachText *F : {AWith.get(), AMoved.get()}) {
            F->cbShowSetting->setChecked(false);
            EXPECT_EQ(F->PreviewTextRect(), ANone->PreviewTextRect());
            EXPECT_EQ(Ink(*F), Ink(*ANone));
        }
    }
}

TEST_F(EditAttachTextDialogTest, AColourTheBoxDoesNotListStoresAutoAndTheMultiColourModeDisablesIt)
{
    TrecNbx4FormInfo_EditAttachments AInfo = TextInfo(u"ff"_qs);
    AInfo.Value.Text.bAutoColor = false;
    AInfo.Value.Text.Color = 0xFF123456u;
    int32_t AIndex = 0;
    Drive([&](TNbx4FormEditAttachText &F) {
        AIndex = F.ColorBox->currentIndex();
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditAttachText(AInfo));
    EXPECT_EQ(AIndex, -1);
    EXPECT_TRUE(AInfo.Value.Text.bAutoColor);
    EXPECT_EQ(AInfo.Value.Text.Color, Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd());

    AInfo.Value.Text.bAutoColor = false;
    AInfo.Value.Text.Color = 0x80FF0000u;
    Nbx4Globals().RuntimeOptions.bHighlightedMode = true;
    bool bEnabled = true;
    Drive([&](TNbx4FormEditAttachText &F) {
        bEnabled = F.ColorBox->isEnabled();
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditAttachText(AInfo));
    Nbx4Globals().RuntimeOptions.bHighlightedMode = false;
    EXPECT_FALSE(bEnabled);
    EXPECT_FALSE(AInfo.Value.Text.bAutoColor);
    EXPECT_EQ(AInfo.Value.Text.Color, 0xFFFF0000u);
}

TEST_F(EditAttachTextDialogTest, F1PutsThePickersCodeIntoTheText)
{
    TrecNbx4FormInfo_EditAttachments AInfo = TextInfo(u"ff"_qs);
    bool bTipsShown = true;
    Drive(
        [](TNbx4FormEditAttachText &F) {
            QTest::keyClick(F.btnedText, Qt::Key_F1);
            F.btnOK->click();
        },
        [&](TFormNbx4GetABCTextOfAttachText &P) {
            bTipsShown = P.gbTips->isVisibleTo(&P);
            P.pcPages->setCurrentIndex(1);
            P.rdgPages[1]->SetItemIndex(4);
            P.btnOK->click();
        });
    ASSERT_TRUE(ExecuteEditAttachText(AInfo));
    EXPECT_FALSE(bTipsShown);
    EXPECT_EQ(AInfo.Value.Text.Text_ABC, u"{2/4,3/4}"_qs);
}

TEST_F(EditAttachTextDialogTest, ThePickerShowsItsPagesAndReturnsTheEditedCode)
{
    const auto &APages = AttachTextCodePages();
    ASSERT_EQ(APages.size(), 10u);
    EXPECT_EQ(APages[4].Items[13].second, u"{glh:13,20.0,1.,1}"_qs);
    EXPECT_EQ(APages[4].Items[16].second, u"{glh:16,20.0}"_qs);
    EXPECT_EQ(APages[5].Items[11].second, u"{bny:A,11}"_qs);
    EXPECT_EQ(APages[5].Items[12].second, u"{bny:045文字,12}"_qs);
    EXPECT_EQ(APages[6].Items[7].second, u"{nwc:#5gg,1}"_qs);
    EXPECT_EQ(APages[8].Items[9].second, u"{arc:12.5,9}"_qs);

    TrecNbx4FormInfo_GetABCTextOfAttachText AInfo;
    AInfo.SetToDefaultForExternalUsage();
    AInfo.InitPageIndex = 3;
    QString AShown;
    bool bTipsShown = false;
    bool bPreviewInk = false;
    Drive({}, [&](TFormNbx4GetABCTextOfAttachText &P) {
        AShown = P.ledFinalText->text();
        bTipsShown = P.gbTips->isVisibleTo(&P);
        bPreviewInk = Nbx4HasInk(P.imgPreview->Picture());
        // A typed line break becomes "\n".
        P.ledFinalText->setText(u"{cnn:[o2]}改\n行"_qs);
        P.btnOK->click();
    });
    ASSERT_TRUE(ExecuteGetABCTextOfAttachText(AInfo));
    EXPECT_EQ(AShown, u"{cnn:[o2]}"_qs);
    EXPECT_TRUE(bTipsShown);
    EXPECT_TRUE(bPreviewInk);
    EXPECT_EQ(AInfo.ABCText, u"{cnn:[o2]}改\\n行"_qs);
    EXPECT_FALSE(AInfo.bForExternalUsage);
    EXPECT_EQ(AInfo.InitPageIndex, 0);
}

TEST_F(EditAttachTextDialogTest, PicturesOfBothDialogs)
{
    TNbx4FormEditAttachText F;
    F.SetHMIFromInfo(TextInfo(u"{cnn:[frame0]#Am7} 渐强"_qs));
    F.show();
    ASSERT_FALSE(F.PreviewTextRect().isEmpty());
    EXPECT_TRUE(F.grab().toImage().save(QDir::current().absoluteFilePath(u"Dialog_EditAttachText.png"_qs)));

    TFormNbx4GetABCTextOfAttachText P;
    TrecNbx4FormInfo_GetABCTextOfAttachText AInfo;
    AInfo.SetToDefaultForExternalUsage();
    AInfo.InitPageIndex = 3;
    P.SetHMIFromInfo(AInfo);
    P.show();
    EXPECT_TRUE(P.grab().toImage().save(QDir::current().absoluteFilePath(u"Dialog_GetABCTextOfAttachText.png"_qs)));
}
