/*
 * Checks the messages the program shows before or after certain operations. GetOperationHintData
 * maps a hint type and an optional text from the caller to a record with the message, its buttons,
 * the default show mode and the default answer. Some tests loop over all types for rules they
 * share, others look at single phrases, and the last compares whole messages word for word. A
 * change to the wording of a hint therefore needs the same change in its row here.
 */
#include "Nbx4.Basic.OperationHints.h"

#include <gtest/gtest.h>

#include <iterator>

namespace OperationHintsTest_cpp {

namespace {

// The default result stands in for the user's answer when a hint is not shown. With true the
// operation goes ahead, so turning a hint off does not block the command. Correcting the user's
// text is the exception: without a question it is declined.
TEST(OperationHints, EveryHintIsShownAlwaysByDefaultAndOnlyTheTextCorrectionSaysNo)
{
    // The types are numbered from 0 without gaps, so counting up to Nbx4OperationHintTypeCount
    // reaches each one.
    for (int32_t I = 0; I < Nbx4OperationHintTypeCount; ++I) {
        const auto Type = static_cast<TNbx4OperationHintType>(I);
        const TrecNbx4OperationHintData &D = GetOperationHintData(Type);
        EXPECT_EQ(D.DefaultShowMode, ohosmAlways) << I;
        EXPECT_EQ(D.DefaultModalResult, Type != ofhtCorrectABCText) << I;
        // Hints offer either a lone OK or a choice of Yes and No; the OK and Cancel pair is not
        // used by any entry.
        EXPECT_NE(D.Buttons, ohobOkCancel) << I;
        EXPECT_FALSE(D.strHint.isEmpty()) << I;
    }
    // A message shown after the work is done has nothing left to decide, so OK is enough, while a
    // correction needs a real choice.
    EXPECT_EQ(GetOperationHintData(ofhtExportToClipboard_After).Buttons, ohobOK);
    EXPECT_EQ(GetOperationHintData(ofhtCorrectABCText).Buttons, ohobYesNo);
    // The separate array of show modes must agree with the DefaultShowMode of the records checked
    // above.
    const TNbx4OperationHintShowModeArray Modes = GetOperationHintDefaultShowModes();
    for (TNbx4OperationHintOption_ShowMode M : Modes) EXPECT_EQ(M, ohosmAlways);
}

TEST(OperationHints, TheCallersTextGoesIntoTheSlot)
{
    // Checking the beginning and the end shows that the character lands between the quotes and
    // that the fixed text after the slot is still complete.
    const QString T = GetOperationHintData(ofhtChineseCharEntered, QStringLiteral(u"中")).strHint;
    EXPECT_TRUE(T.startsWith(QStringLiteral(u"发现您刚刚输入了字符\"中\"。您想做什么？\r\n")));
    EXPECT_TRUE(T.endsWith(QStringLiteral(u"请按Alt+F5.\r\n")));

    // An empty text leaves the fixed pieces side by side.
    EXPECT_EQ(GetOperationHintData(ofhtExportToMidi_After, QString()).strHint,
        QStringLiteral(
            u"已经导出生成了如下的midi音频文件：\r\n\r\n\r\n\r\n是否要在文件管理器当中打开上述文件所在的文件夹？"));
    // Leaving the text out means the same as passing an empty one. In both cases the two line
    // breaks before the slot and the two after it meet, which gives the four in a row above.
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
    // No text is passed, so the search covers only the fixed wording of each hint.
    for (int32_t I = 0; I < Nbx4OperationHintTypeCount; ++I) {
        const QString T = GetOperationHintData(static_cast<TNbx4OperationHintType>(I)).strHint;
        EXPECT_FALSE(T.contains(u"360")) << I;
        EXPECT_FALSE(T.contains(u"资源管理器")) << I;
    }
    // The hints shown after a file export end with the offer to open the folder, and they use the
    // neutral term for a file manager.
    for (const TNbx4OperationHintType T :
        {ofhtExportToImage_After, ofhtExportToPdf_After, ofhtExportToWord_After, ofhtExportToMidi_After})
        EXPECT_TRUE(GetOperationHintData(T).strHint.endsWith(u"是否要在文件管理器当中打开上述文件所在的文件夹？")) << T;
    // The exported pages are pictures, so the message must not promise vector output, the .doc
    // format or the need for an installed Word. It has to say that Word is not required and that
    // the pages are images.
    const QString AWord = GetOperationHintData(ofhtExportToWord_Before).strHint;
    EXPECT_FALSE(AWord.contains(u"要求此电脑当中安装有Word"));
    EXPECT_FALSE(AWord.contains(u"矢量"));
    EXPECT_FALSE(AWord.contains(u".doc格式"));
    EXPECT_TRUE(AWord.contains(u"无需安装Word"));
    EXPECT_TRUE(AWord.contains(u"图片"));
    EXPECT_TRUE(AWord.endsWith(u"是否继续？"));
    // The picture copy puts an SVG and a PNG on the clipboard of this desktop.
    for (const TNbx4OperationHintType T : {ofhtExportToClipboard_Before, ofhtExportToClipboard_After}) {
        // EMF is a Windows picture format. The messages before and after the copy must both name
        // SVG and PNG, the formats that are really placed on the clipboard.
        const QString AHint = GetOperationHintData(T).strHint;
        EXPECT_FALSE(AHint.contains(u"EMF")) << T;
        EXPECT_FALSE(AHint.contains(u"Windows")) << T;
        EXPECT_TRUE(AHint.contains(u"SVG格式") && AHint.contains(u"PNG")) << T;
    }
    // Only the message before the copy asks whether to go on; the one afterwards has just an OK
    // button.
    EXPECT_TRUE(GetOperationHintData(ofhtExportToClipboard_Before).strHint.endsWith(u"是否继续？"));
}

TEST(OperationHints, TheTypeIsTakenModulo128AndUnknownTypesGetANeutralEntry)
{
    // 128 + type leaves the type itself as the remainder, so both calls must give equal records.
    EXPECT_EQ(GetOperationHintData(static_cast<TNbx4OperationHintType>(128 + ofhtCorrectABCText)),
        GetOperationHintData(ofhtCorrectABCText));
    // The valid types run from 0 to 28, so 29 is the first without an entry. The neutral record
    // has no text, an OK button and a positive answer, which lets a caller go on.
    const TrecNbx4OperationHintData &Unknown = GetOperationHintData(static_cast<TNbx4OperationHintType>(29));
    EXPECT_TRUE(Unknown.strHint.isEmpty());
    EXPECT_EQ(Unknown.Buttons, ohobOK);
    EXPECT_TRUE(Unknown.DefaultModalResult);
    // 255 modulo 128 is 127, which has no entry either. The caller's text must not show up in the
    // empty message.
    EXPECT_TRUE(GetOperationHintData(static_cast<TNbx4OperationHintType>(255), QStringLiteral("x")).strHint.isEmpty());
}

// The hints as they read, word for word, with the caller's text "SLOT" in the slot: their buttons,
// the answer given when they are not shown and their texts. (The export hints name the file manager
// and the formats written here; they are checked above.)
TEST(OperationHints, EachHintReadsAsWritten)
{
    // The rows may stand in any order, as each names its own type.
    const struct
    {
        TNbx4OperationHintType Type;
        TNbx4OperationHintOption_Buttons Buttons;
        // The expected DefaultModalResult; it is false only in the row for ofhtCorrectABCText.
        bool bDefault;
        // Neighbouring literals are joined into one string, so "SLOT" on a line of its own marks
        // where the caller's text goes. The line breaks around it belong to the fixed text and
        // must match exactly.
        const char16_t *Text;
    } Rows[] = {
        {ofhtCheckHealthWhenExport, ohobYesNo, true,
            u"发现本文档的健康体检结果不佳：\r\n\r\n"
            u"SLOT"
            u"\r\n"
            u"\r\n"
            u"提示：体检结果仅供参考。\r\n"
            u"\r\n"
            u"是否继续？\r\n"
            u"\r\n"
            u"建议选择“否”，然后打开健康体检面板(快捷键是Shift+F12)，查找修正问题，然后再导出。"},
        {ofhtCheckJustifyHorzAllWhenExport, ohobYesNo, true,
            u"发现“两端对齐”按钮处在松开状态，这意味着乐谱的右侧没有对齐到排版右边界。\r\n\r\n是否继续？\r\n\r\n注意：平常的编辑操作多数时候在“两端对齐”按钮松开状态下进行；\r\n在最终输出和打印时，通常需要“两端对齐”按钮按下。"},
        {ofhtCheckIfModifiedWhenExport, ohobYesNo, true,
            u"文档还未保存！强烈建议您保存文档之后再导出！\r\n\r\n是否继续？\r\n\r\n选择“是”将不保存文档继续后续的操作.\r\n选择“否”将会终止当前操作."},
        {ofhtPrint_Before, ohobYesNo, true,
            u"此功能用于在本软件内部实现高清打印乐谱. 可以指定打印的范围(打印哪些页面).\r\n\r\n在某些电脑上面，此功能打印出来的效果可能会不太清晰(可能与打印驱动有关).\r\n一旦出现此种情况，建议导出成为pdf或者word或者中高分辨率图片之后再在第三方软件当中实现打印.\r\n\r\n是否继续？"},
        {ofhtExportToImage_Before, ohobYesNo, true,
            u"此功能用于将乐谱导出成为常用的图像格式文件(png/gif/jpg等). 然后可以在其他电脑当中查看和打印.\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？"},
        {ofhtExportToPdf_Before, ohobYesNo, true,
            u"此功能用于将乐谱导出成为高清矢量的pdf格式.\r\npdf格式是一种通用的文档格式，在印刷行业尤为通用.\r\n\r\n导出成为pdf之后，可以在其他电脑当中查看和打印，无需安装本软件或者专用字体.\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？"},
        {ofhtExportToMidi_Before, ohobYesNo, true,
            u"此功能用于将乐谱导出成为MIDI格式的音频文件，然后可以在其他作曲软件当中播放和再编辑(比如转换成mp3、添加伴奏、变调、某个声部单独播放等等).\r\n\r\n每个声部导出成为一个音轨(track).\r\n\r\n每个声部的音色可以在“播放”窗口当中单独设定.\r\n\r\n可以仅仅导出一个声部(在播放窗口当中设定).\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？"},
        {ofhtChineseCharEntered, ohobOK, true,
            u"发现您刚刚输入了字符\""
            u"SLOT"
            u"\"。您想做什么？\r\n"
            u"----------------------------------------\r\n"
            u"\r\n"
            u"(1) 如果想输入旋律音符，请关闭汉字输入法.\r\n"
            u"\r\n"
            u"(2) 如果想输入标题，请按F11.\r\n"
            u"\r\n"
            u"(3) 如果想输入歌词，请先输入旋律，然后定位好光标按F8，或者鼠标双击音符.\r\n"
            u"\r\n"
            u"(4) 如果想在光标右侧插入文字，比如“此处省略8小节”，请按F5.\r\n"
            u"\r\n"
            u"(5) 如果想输入位于音符上方(或下方)的文字，比如“稍快”，请按Alt+F5.\r\n"},
        {ofhtInsertReturnAfterNote, ohobYesNo, true,
            u"在此处插入回车将会把一个小节从中间断开。\r\n\r\n是否继续？"},
        {ofhtConvertSelectionToTwoBranches, ohobOK, true,
            u"已经完成了选区声部的一变二. 是通过隐藏选区音符，然后添加上下两个临时声部来实现的.\r\n\r\n下一步，应当双击某个临时声部，进行相应的修改.\r\n\r\n注意1：临时声部可以在扩展模式下移动和删除.\r\n\r\n注意2：这两个临时声部均“自动对齐主声部”并且占位."},
        {ofhtRestoreSystemToSinglePart, ohobYesNo, true,
            u"准备将选中的多声部还原为单声部. 此操作将会：\r\n---------------------------------\r\n(1) 删除所有的(多声部用途)连谱号、声部名称、贯通小节线;\r\n(2) 取消所有段落的缩进;\r\n(3) 将所有音符、小节线等基本符号解锁(恢复自动排版);\r\n(4) 不会删除其他符号;\r\n(5) 注意：此操作是专门针对选区操作的.\r\n\r\n是否继续？"},
        {ofhtTitleBlockAsPageSymbolAdded, ohobOK, true,
            u"特殊标题已经添加成功.\r\n\r\n添加的特殊标题可以双击进行修改删除，鼠标可拖动位置(在页面模式下).\r\n\r\n注意：特殊标题不占用排版空间. 有可能需要连续敲回车来给它腾出空间."},
        {ofhtAddArcToFitLyric, ohobYesNo, true,
            u"此操作将会根据第一段歌词与音符之间的对应关系来添加必要的弧线(连线). 简称“一键反加弧线”.\r\n\r\n注意：此操作是针对整个文档进行的.\r\n\r\n注意：此操作不会删除已有的弧线.\r\n\r\n是否继续？"},
        {ofhtAddAttachBranch, ohobYesNo, true,
            u"即将以ABC代码的方法来直接添加临时声部.\r\n\r\n钦佩您的胆识和智慧！不过，您不是一个人在战斗！在即将弹出的对话框当中，有个“示范填写”和“帮助”按钮将是您的得力助手！\r\n\r\n也可随时点击“在线编辑”按钮，转入常规方式.\r\n\r\n注意：添加临时声部的常规方法是“粘贴为临时声部”(以及“转换选区为临时声部”)，或者“在线编辑方式添加临时声部”.\r\n\r\n是否继续？"},
        {ofhtAttachFangZiAdded, ohobOK, true,
            u"您刚刚添加了一个半边房子，其“自动对齐行边界”属性已被勾选. 这意味着它的末端将永远对齐排版边界.\r\n\r\n如果想修改这个房子的长度，应当双击这个房子，取消“自动对齐行边界”的勾选，然后就可以使用鼠标拖动其两端来调整长度了."},
        {ofhtLineLockButtonPressed, ohobOK, true,
            u"已经进入行锁定模式。\r\n\r\n在行锁定模式下：\r\n\r\n(1) 调整音符间隔时，将只会影响到光标右侧音符的位置，其他所有符号的位置，包括本小节小节线的位置都不会改变。\r\n\r\n(2) 调整小节宽度时，将只会影响到本小节和下一个小节的宽度，从而影响到本小节小节线的位置，而其他小节小节线的位置不会改变\r\n\r\n(3)调整增时线间隔时，将只会影响到某一条增时线的位置，其他增时线的位置不会改变。\r\n\r\n(4) 注意：在行锁定模式下，无论“两端对齐”按钮松开或者按下时都可操作。\r\n\r\n如果您不是很清楚行锁定模式的含义，建议再按此按钮退出此模式。"},
        {ofhtAddLyricVerse_Invalid, ohobOK, true,
            u"添加歌词段落时必须注意光标位置！\r\n\r\n要想从哪个音符开始添加歌词，就把光标定位到那个音符的右侧(注意不是音符下方)，然后按F8.\r\n\r\n要添加歌词段落，也可直接双击要添加歌词的音符."},
        {ofhtAddLyricVerse_Before, ohobYesNo, true,
            u"添加歌词的要点：\r\n\r\n(1) 歌词附属于旋律(音符). 必须先录入旋律(音符)之后才能录入歌词。\r\n\r\n(2) 要想从哪个音符开始添加歌词，就把光标定位到那个音符的右侧(注意：不是下方，是右侧！)再按F8。也可以鼠标双击那个音符。\r\n\r\n(3) 建议先把旋律录入完毕再添加歌词，因为可以每次录入一整段歌词，尽量不要每次只录入一行或者一句.\r\n\r\n(4) 歌词添加之后将会自动对位，如果位置不合适，也可以方便的调整(比如可以在扩展模式下鼠标拖动歌词位置).\r\n\r\n(5) 第2段歌词的添加方法跟第1段完全相同，软件自动识别第几段歌词.\r\n\r\n(6) 双击已经添加的任一歌词，将会弹出“编辑歌词“对话框，进行修改和删除.\r\n\r\n是否继续？"},
        {ofhtAddLyricVerse_FromRestNote, ohobYesNo, true,
            u"即将从休止符开始添加歌词段落.\r\n\r\n警告：一般情况下不应当这样. 建议重新定位光标到普通音符的右侧，再开始添加歌词段落.\r\n\r\n是否继续？"},
        {ofhtAddLyricVerse_PasteAsAttachBranch, ohobYesNo, true,
            u"“粘贴为临时声部”的操作步骤：\r\n\r\n(1) 在合适的地方(比如说文档末尾)，按照正常的方法录入临时声部的音符。\r\n\r\n(2) 选中这些音符，按Ctrl+C复制(也可Ctrl+X剪切)。\r\n\r\n(3) 将光标定位到需要添加临时声部的音符的右侧，点击“粘贴为临时声部”命令，或者按相应的快捷键Ctrl+F11。\r\n\r\n是否继续？"},
        {ofhtAddLyricVerse_SelectionToAttachBranch, ohobYesNo, true,
            u"“转换选区为临时声部”的操作步骤：\r\n\r\n(1) 在合适的地方(比如说文档末尾)，按照正常的方法录入临时声部的音符。\r\n\r\n(2) 选中这些音符，点击“转换选区为临时声部”，或者按相应的快捷键Alt+F11。\r\n\r\n是否继续？"},
        {ofhtCorrectABCText, ohobYesNo, false,
            u"发现填写内容不够规范！\r\n\r\n"
            u"SLOT"
            u"\r\n"
            u"不规范的填写一方面可能会导致谱面效果不规范，另一方面也会导致播放效果有误.\r\n"
            u"\r\n"
            u"是否自动更正?"},
    };
    // Seven types have no row: the image, pdf, Word and midi hints after export, the Word hint
    // before it, and the two clipboard hints. That leaves 29 - 7 = 22 rows, and a new hint type
    // without a row fails here.
    EXPECT_EQ(std::size(Rows), std::size_t(Nbx4OperationHintTypeCount - 7));
    for (const auto &R : Rows) {
        // Every row gets the text, including those without a slot. Their expected messages do not
        // contain "SLOT", so this also proves that such hints ignore it.
        const TrecNbx4OperationHintData D = GetOperationHintData(R.Type, QStringLiteral("SLOT"));
        EXPECT_EQ(D.Buttons, R.Buttons) << int(R.Type);
        EXPECT_EQ(D.DefaultModalResult, R.bDefault) << int(R.Type);
        // Compares the full text, so a changed punctuation mark or line break fails too. The type
        // is added as a number to show which row it was.
        EXPECT_EQ(D.strHint, QString::fromUtf16(R.Text)) << int(R.Type);
    }
}

} // namespace

} // namespace OperationHintsTest_cpp
