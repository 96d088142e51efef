#include "Nbx4.Basic.OperationHints.h"

#include <gtest/gtest.h>

namespace OperationHintsTest_cpp {

namespace {

TEST(OperationHints, EveryHintIsShownAlwaysByDefaultAndOnlyTheTextCorrectionSaysNo)
{
    for (int32_t I = 0; I < Nbx4OperationHintTypeCount; ++I) {
        const auto Type = static_cast<TNbx4OperationHintType>(I);
        const TrecNbx4OperationHintData &D = GetOperationHintData(Type);
        EXPECT_EQ(D.DefaultShowMode, ohosmAlways) << I;
        EXPECT_EQ(D.DefaultModalResult, Type != ofhtCorrectABCText) << I;
        EXPECT_NE(D.Buttons, ohobOkCancel) << I;
        EXPECT_FALSE(D.strHint.isEmpty()) << I;
    }
    EXPECT_EQ(GetOperationHintData(ofhtExportToClipboard_After).Buttons, ohobOK);
    EXPECT_EQ(GetOperationHintData(ofhtCorrectABCText).Buttons, ohobYesNo);
    const TNbx4OperationHintShowModeArray Modes = GetOperationHintDefaultShowModes();
    for (TNbx4OperationHintOption_ShowMode M : Modes) EXPECT_EQ(M, ohosmAlways);
}

TEST(OperationHints, TheCallersTextGoesIntoTheSlot)
{
    const QString T = GetOperationHintData(ofhtChineseCharEntered, QStringLiteral(u"中")).strHint;
    EXPECT_TRUE(T.startsWith(QStringLiteral(u"发现您刚刚输入了字符\"中\"。您想做什么？\r\n")));
    EXPECT_TRUE(T.endsWith(QStringLiteral(u"请按Alt+F5.\r\n")));

    // An empty text leaves the fixed pieces side by side.
    EXPECT_EQ(GetOperationHintData(ofhtExportToMidi_After, QString()).strHint,
        QStringLiteral(
            u"已经导出生成了如下的midi音频文件：\r\n\r\n\r\n\r\n是否要在文件管理器当中打开上述文件所在的文件夹？"));
    EXPECT_EQ(GetOperationHintData(ofhtExportToMidi_After).strHint,
        GetOperationHintData(ofhtExportToMidi_After, QString()).strHint);

    // Hints without a slot ignore the text.
    EXPECT_EQ(GetOperationHintData(ofhtInsertReturnAfterNote, QStringLiteral("x")).strHint,
        QStringLiteral(u"在此处插入回车将会把一个小节从中间断开。\r\n\r\n是否继续？"));
}

// What the hints say holds on this desktop: no Windows security product or Windows Explorer, and
// the Word document is written by the program itself as pictures of the pages.
TEST(OperationHints, TheHintsSayWhatIsTrueHere)
{
    for (int32_t I = 0; I < Nbx4OperationHintTypeCount; ++I) {
        const QString T = GetOperationHintData(static_cast<TNbx4OperationHintType>(I)).strHint;
        EXPECT_FALSE(T.contains(u"360")) << I;
        EXPECT_FALSE(T.contains(u"资源管理器")) << I;
    }
    for (const TNbx4OperationHintType T :
        {ofhtExportToImage_After, ofhtExportToPdf_After, ofhtExportToWord_After, ofhtExportToMidi_After})
        EXPECT_TRUE(GetOperationHintData(T).strHint.endsWith(u"是否要在文件管理器当中打开上述文件所在的文件夹？")) << T;
    const QString AWord = GetOperationHintData(ofhtExportToWord_Before).strHint;
    EXPECT_FALSE(AWord.contains(u"要求此电脑当中安装有Word"));
    EXPECT_FALSE(AWord.contains(u"矢量"));
    EXPECT_FALSE(AWord.contains(u".doc格式"));
    EXPECT_TRUE(AWord.contains(u"无需安装Word"));
    EXPECT_TRUE(AWord.contains(u"图片"));
    EXPECT_TRUE(AWord.endsWith(u"是否继续？"));
    // The picture copy puts an SVG and a PNG on the clipboard of this desktop.
    for (const TNbx4OperationHintType T : {ofhtExportToClipboard_Before, ofhtExportToClipboard_After}) {
        const QString AHint = GetOperationHintData(T).strHint;
        EXPECT_FALSE(AHint.contains(u"EMF")) << T;
        EXPECT_FALSE(AHint.contains(u"Windows")) << T;
        EXPECT_TRUE(AHint.contains(u"SVG格式") && AHint.contains(u"PNG")) << T;
    }
    EXPECT_TRUE(GetOperationHintData(ofhtExportToClipboard_Before).strHint.endsWith(u"是否继续？"));
}

TEST(OperationHints, TheTypeIsTakenModulo128AndUnknownTypesGetANeutralEntry)
{
    EXPECT_EQ(GetOperationHintData(static_cast<TNbx4OperationHintType>(128 + ofhtCorrectABCText)),
        GetOperationHintData(ofhtCorrectABCText));
    const TrecNbx4OperationHintData &Unknown = GetOperationHintData(static_cast<TNbx4OperationHintType>(29));
    EXPECT_TRUE(Unknown.strHint.isEmpty());
    EXPECT_EQ(Unknown.Buttons, ohobOK);
    EXPECT_TRUE(Unknown.DefaultModalResult);
    EXPECT_TRUE(GetOperationHintData(static_cast<TNbx4OperationHintType>(255), QStringLiteral("x")).strHint.isEmpty());
}

} // namespace

} // namespace OperationHintsTest_cpp
