// The demonstration scores and templates the program ships (resources/demo, resources/template):
// each opens in the main window and builds without a stand-in, the first page of each is written to
// a picture beside the test program for a person to look at, and the demo list names what ships.

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.AttachBranch.Data.h"
#include "Nbx4.Symbol.AttachBranch.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4RenderScore.h"
#include "Rk.ABCSynRichEdit.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QDir>
#include <QFileInfo>

namespace ShippedScoresTest_cpp {

namespace {
const QString cResources = QStringLiteral(NUMBRIX_TEST_DATA "/../../resources/");

class ShippedScoresTest : public Nbx4MainWindowTest
{
protected:
    QStringList Messages;
    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        Nbx4Globals().Services.Folders.DataFolder = QDir(cResources).absolutePath() + u'/';
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages << ARequest.Text;
            return mbrOK;
        });
    }
    // The score in the window built, drew ink on its first page, and every page went to a picture
    // (the first one named after the score alone, the later ones with their page number).
    void ExpectBuiltAndDrawn(const QString &AName)
    {
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
        const TNbx4SimpleBuffer *ABuffer = Form->GetSimpleBuffer();
        ASSERT_NE(ABuffer, nullptr);
        EXPECT_TRUE(ABuffer->IsEditable());
        ASSERT_GE(ABuffer->GetPagesCount(), 1);
        for (int32_t p = 0; p < ABuffer->GetPagesCount(); ++p) {
            const QImage APage = Form->GetSimpleBuffer()->Draw_PageToImage(p, 100.0f, false);
            if (p == 0) {
                EXPECT_TRUE(Nbx4HasInk(APage, TGPRectF(0, 0, 210, 297), 100.0f));
            }
            const QString AFile = p == 0 ? QStringLiteral("Shipped-%1.png").arg(AName)
                                         : QStringLiteral("Shipped-%1-page%2.png").arg(AName).arg(p + 1);
            EXPECT_TRUE(APage.save(QDir(QCoreApplication::applicationDirPath()).filePath(AFile)));
        }
    }
    // A shipped score is written as a musician would: every full measure adds up to its meter (a
    // pickup and the rest of its bar excepted) and no line runs past the right margin.
    void ExpectWellFormedMusic()
    {
        const TNbx4SimpleBuffer *ABuffer = Form->GetSimpleBuffer();
        for (int32_t m = 0; m < ABuffer->Measure_GetCount(); ++m)
            if (!ABuffer->Measure_IsFirstOrLast_HasNote(m)) {
                EXPECT_FALSE(ABuffer->Measure_IsWithDVError(m)) << "measure " << m + 1;
            }
        for (int32_t l = 0; l < ABuffer->Line_GetCount(); ++l) EXPECT_FALSE(ABuffer->Line_IsOverWidth(l)) << "line " << l + 1;
    }
};
} // namespace

TEST_F(ShippedScoresTest, EveryDemoScoreOpensBuildsAndIsListed)
{
    const QFileInfoList AFiles = QDir(DemoFiles_GetFolder()).entryInfoList({QStringLiteral("*.nbxabc")}, QDir::Files);
    ASSERT_FALSE(AFiles.isEmpty());
    // The first-run practice piece ships.
    EXPECT_TRUE(QFileInfo(DemoFiles_GetFullFileName(DemoFiles_GetList().first())).isFile());
    for (const QFileInfo &AFile : AFiles) {
        SCOPED_TRACE(AFile.fileName().toStdString());
        EXPECT_TRUE(DemoFiles_GetList().contains(AFile.completeBaseName())); // no file outside the list
        Messages.clear();
        ASSERT_TRUE(Form->LoadDemoFile(AFile.completeBaseName()));
        EXPECT_FALSE(Form->ABCSynRichEdit()->IsModified());
        EXPECT_GT(Form->GetSimpleBuffer()->Basic_GetCount(), 10);
        ExpectWellFormedMusic();
        ExpectBuiltAndDrawn(AFile.completeBaseName());
    }
}

TEST_F(ShippedScoresTest, EveryEntryOfTheDemoListHasItsScoreAndTheNewestPassTheHealthCheck)
{
    // These scores show no problem at all in the health check.
    const QStringList AClean
        = {QStringLiteral(u"Numbrix功能介绍-3-临时声部"), QStringLiteral(u"Numbrix歌剧-卡门-斗牛士之歌")};
    for (const QString &AName : DemoFiles_GetList()) {
        if (AName == QStringLiteral("---")) continue;
        SCOPED_TRACE(AName.toStdString());
        ASSERT_TRUE(QFileInfo(DemoFiles_GetFullFileName(AName)).isFile());
        Messages.clear();
        ASSERT_TRUE(Form->LoadDemoFile(AName));
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
        if (!AClean.contains(AName)) continue;
        TNbx4SimpleBuffer *ABuffer = Form->GetSimpleBuffer();
        QString ATotals;
        ABuffer->RulesCheck_Full(ATotals);
        int32_t ACount = 0, AScore = 0;
        QString AVerdict;
        ABuffer->HealthCheckup_GetAllItemsCountAndScores(ACount, AScore, AVerdict);
        QStringList AReport;
        for (int32_t AType = 0; AType < 4; ++AType) AReport << ABuffer->HealthCheckup_GetResultStringsFromType(AType);
        EXPECT_EQ(ACount, 0) << ATotals.toStdString() << "\n" << AReport.join(u'\n').toStdString();
    }
}

TEST_F(ShippedScoresTest, TheTemporaryVoicesDemoHasAlignedVoicesAboveAndBelowTheMelody)
{
    ASSERT_TRUE(Form->LoadDemoFile(QStringLiteral(u"Numbrix功能介绍-3-临时声部")));
    const TNbx4SimpleBuffer *B = Form->GetSimpleBuffer();
    int32_t AAbove = 0, ABelow = 0, AWithLyrics = 0;
    for (int32_t i = 0; i < B->Attach_GetCount(); ++i) {
        TNbx4Symbol *S = B->Attach_GetSymbol(i);
        if (!S || !S->IsAttachBranch()) continue;
        SCOPED_TRACE(i);
        auto *V = static_cast<TNbx4SymbolAttachBranch *>(S);
        const PNbx4AttachBranchData D = V->GetDataPtr(false);
        ASSERT_TRUE(D);
        ASSERT_GE(D->Basic_GetCount(), 3);
        // Each symbol of the voice stands over or under its partner in the melody.
        const int32_t AAnchor = B->Attach_GetBasicIndex(i);
        for (int32_t k = 0; k < D->Basic_GetCount(); ++k)
            EXPECT_NEAR(V->Pos().X + D->Basic_GetSymbolPos(k).X, B->Basic_GetSymbol(AAnchor + k)->Pos().X, 1.0e-3f)
                << k;
        const TGPRectF AVoice = V->BoundsWithPos(), ANote = B->Basic_GetSymbol(AAnchor)->BoundsWithPos();
        AAbove += AVoice.GetBottom() < ANote.GetTop();
        ABelow += AVoice.GetTop() > ANote.GetBottom();
        AWithLyrics += !D->ABCText_Lyrics.isEmpty();
    }
    EXPECT_EQ(AAbove, 1);
    EXPECT_EQ(ABelow, 1);
    EXPECT_EQ(AWithLyrics, 1);
}

TEST_F(ShippedScoresTest, EveryTemplateMakesANewDocumentThatBuilds)
{
    const QStringList ANames = ListTemplateNames();
    ASSERT_GE(ANames.size(), 1);
    for (const QString &AName : ANames) {
        SCOPED_TRACE(AName.toStdString());
        Messages.clear();
        ASSERT_TRUE(Form->LoadFile(QString(), GetTemplateFileName(AName), true));
        EXPECT_TRUE(Form->FileNameOpened().isEmpty());
        ExpectBuiltAndDrawn(QStringLiteral("template-") + AName);
    }
}

TEST_F(ShippedScoresTest, TheDemoSongsMenuHasOneItemPerListEntryAndOpensIt)
{
    const QMenu *AMenu = Form->DemoSongsMenu();
    ASSERT_NE(AMenu, nullptr);
    const QStringList &AList = DemoFiles_GetList();
    ASSERT_EQ(AMenu->actions().size(), AList.size());
    for (int32_t i = 0; i < AList.size(); ++i) {
        QAction *AItem = AMenu->actions()[i];
        EXPECT_EQ(AItem->isSeparator(), AList[i] == QStringLiteral("---")) << i;
        if (!AItem->isSeparator()) EXPECT_EQ(AItem->data().toString(), AList[i]) << i;
    }
    AMenu->actions().first()->trigger();
    EXPECT_EQ(Form->FileNameOpened(), QFileInfo(DemoFiles_GetFullFileName(AList.first())).absoluteFilePath());
}

} // namespace ShippedScoresTest_cpp
