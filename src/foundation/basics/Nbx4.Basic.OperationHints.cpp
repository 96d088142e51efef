/*
 * Turns a constant table of hint texts and answers into TrecNbx4OperationHintData records. A hint
 * type first goes through TableIndex, which maps it to a table row or to one extra index past the
 * end, and MakeEntry then builds the record for that index. The overload with a text argument
 * composes a new record on each call, while the other returns a reference into a table that is
 * built once with empty slots. The default show modes are read from that same table, so the record
 * builder is the one place that decides them.
 */
#include "Nbx4.Basic.OperationHints.h"

namespace {

// A hint's fixed data: its buttons, its answer when not shown, and its text around the slot
// (bHasSlot) into which the caller's text goes.
struct TOperationHintSource
{
    // Copied unchanged into the record. The rows below use ohobOK and ohobYesNo; none uses
    // ohobOkCancel.
    TNbx4OperationHintOption_Buttons Buttons;
    // True in every row but the last, ofhtCorrectABCText, so that hint alone answers False when it
    // is not shown.
    bool DefaultModalResult;
    // Decides whether the caller's text and TextAfter are used at all. A row with a split text but
    // False here would lose its second half.
    bool bHasSlot;
    // The whole text in a row without a slot, otherwise the part up to the slot. It has to be
    // zero-terminated, because it is converted without a length.
    const char16_t *TextBefore;
    // Read only when bHasSlot is True; the rows without a slot hold an empty literal here to fill
    // the column.
    const char16_t *TextAfter;
};

// In the order of TNbx4OperationHintType. Every hint is shown always by default.
const TOperationHintSource cOperationHints[Nbx4OperationHintTypeCount] = {
    // ofhtCheckHealthWhenExport
    {ohobYesNo, true, true, u"发现本文档的健康体检结果不佳：\r\n\r\n",
        u"\r\n"
        u"\r\n"
        u"提示：体检结果仅供参考。\r\n"
        u"\r\n"
        u"是否继续？\r\n"
        u"\r\n"
        u"建议选择“否”，然后打开健康体检面板(快捷键是Shift+F12)，查找修正问题，然后再导出。"},
    // ofhtCheckJustifyHorzAllWhenExport
    {ohobYesNo, true, false,
        u"发现“两端对齐”按钮处在松开状态，这意味着乐谱的右侧没有对齐到排版右边界。\r\n\r\n是否继续？\r\n\r\n注意：平常"
        u"的编辑操作多数时候在“两端对齐”按钮松开状态下进行；\r\n在最终输出和打印时，通常需要“两端对齐”按钮按下。",
        u""},
    // ofhtCheckIfModifiedWhenExport
    {ohobYesNo, true, false,
        u"文档还未保存！强烈建议您保存文档之后再导出！\r\n\r\n是否继续？\r\n\r\n选择“是”将不保存文档继续后续的操作."
        u"\r\n选择“否”将会终止当前操作.",
        u""},
    // ofhtPrint_Before
    {ohobYesNo, true, false,
        u"此功能用于在本软件内部实现高清打印乐谱. "
        u"可以指定打印的范围(打印哪些页面).\r\n\r\n在某些电脑上面，此功能打印出来的效果可能会不太清晰("
        u"可能与打印驱动有关)."
        u"\r\n一旦出现此种情况，建议导出成为pdf或者word或者中高分辨率图片之后再在第三方软件当中实现打印."
        u"\r\n\r\n是否继续？",
        u""},
    // ofhtExportToImage_Before
    {ohobYesNo, true, false,
        u"此功能用于将乐谱导出成为常用的图像格式文件(png/gif/jpg等). "
        u"然后可以在其他电脑当中查看和打印.\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？",
        u""},
    // ofhtExportToImage_After
    {ohobYesNo, true, true, u"已经导出生成了如下的图像文件：\r\n\r\n",
        u"\r\n"
        u"\r\n"
        u"(如果有多页乐谱，那么每页生成一个图像文件).\r\n"
        u"\r\n"
        u"把上述文件拷贝到其他电脑当中，就可以实现在其他电脑当中查看和打印了.\r\n"
        u"\r\n"
        u"是否要在文件管理器当中打开上述文件所在的文件夹？"},
    // ofhtExportToPdf_Before
    {ohobYesNo, true, false,
        u"此功能用于将乐谱导出成为高清矢量的pdf格式.\r\npdf格式是一种通用的文档格式，在印刷行业尤为通用."
        u"\r\n\r\n导出成为pdf之后，可以在其他电脑当中查看和打印，无需安装本软件或者专用字体."
        u"\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？",
        u""},
    // ofhtExportToPdf_After
    {ohobYesNo, true, true, u"已经导出生成了如下的pdf文件：\r\n\r\n",
        u"\r\n"
        u"\r\n"
        u"把上述文件拷贝到其他电脑当中，就可以实现在其他电脑当中查看和打印了.\r\n"
        u"\r\n"
        u"是否要在文件管理器当中打开上述文件所在的文件夹？"},
    // ofhtExportToWord_Before
    {ohobYesNo, true, false,
        u"此功能用于将乐谱导出成为Word文档(.docx格式)，然后可以拷贝到其他电脑当中查看、打印或者进一步排版("
        u"无需安装本软件或者专用字体).\r\n\r\n导出的Word文档当中，每一页乐谱是一幅300dpi的图片，打印出来是清晰的；"
        u"但它是图片，不能在Word当中修改乐谱的内容."
        u"\r\n\r\n导出到Word文档之后，如果发现需要修改，应当回到本软件当中进行修改，再重新导出到Word即可."
        u"\r\n\r\nWord文档由本软件直接生成，此电脑当中无需安装Word；用Word、WPS等软件都可以打开."
        u"\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？",
        u""},
    // ofhtExportToWord_After
    {ohobYesNo, true, true, u"已经将乐谱成功导出为如下的Word文档：\r\n\r\n",
        u"\r\n"
        u"\r\n"
        u"把上述文件拷贝到其他电脑当中，就可以在其他电脑当中查看和打印了.\r\n"
        u"\r\n"
        u"是否要在文件管理器当中打开上述文件所在的文件夹？"},
    // ofhtExportToClipboard_Before
    {ohobYesNo, true, false,
        u"此功能用于将乐谱复制粘贴到Word/Wps/PPT/Excel当中. "
        u"剪贴板当中放入的是矢量图(SVG格式)，同时还有一幅200dpi的图片(PNG格式)，"
        u"不接受矢量图的软件粘贴的就是这幅图片.\r\n\r\n默认的复制对象是光标所在的页."
        u"\r\n如果有选区，那么复制对象就是选区音符及其附属的符号.\r\n\r\n此功能常用于编写论文、试卷、课件."
        u"\r\n\r\n是否继续？",
        u""},
    // ofhtExportToClipboard_After
    {ohobOK, true, false,
        u"已经将指定内容复制到了剪贴板当中(SVG格式的矢量图和200dpi的PNG图片)。\r\n\r\n现在,您可以打开Word/PPT/WPS/"
        u"Excel等应用程序，在其中进行粘贴.\r\n\r\n注意：如果发现粘贴过去不清晰，那只是表面现象(具体跟显示设置相关). "
        u"矢量图放大或者打印出来依然是清晰的；200dpi的图片打印出来也是清晰的."
        u"\r\n\r\n注意：粘贴过去之后，看起来是个图片. "
        u"如果还想修改其中的个别地方，应当在NBX软件当中修改之后再重新复制粘贴.",
        u""},
    // ofhtExportToMidi_Before
    {ohobYesNo, true, false,
        u"此功能用于将乐谱导出成为MIDI格式的音频文件，然后可以在其他作曲软件当中播放和再编辑("
        u"比如转换成mp3、添加伴奏、变调、某个声部单独播放等等).\r\n\r\n每个声部导出成为一个音轨(track)."
        u"\r\n\r\n每个声部的音色可以在“播放”窗口当中单独设定.\r\n\r\n可以仅仅导出一个声部(在播放窗口当中设定)."
        u"\r\n\r\n注意：如果文档较大，那么可能需要等待几秒钟.\r\n\r\n是否继续？",
        u""},
    // ofhtExportToMidi_After
    {ohobYesNo, true, true, u"已经导出生成了如下的midi音频文件：\r\n\r\n",
        u"\r\n"
        u"\r\n"
        u"是否要在文件管理器当中打开上述文件所在的文件夹？"},
    // ofhtChineseCharEntered
    {ohobOK, true, true, u"发现您刚刚输入了字符\"",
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
    // ofhtInsertReturnAfterNote
    {ohobYesNo, true, false, u"在此处插入回车将会把一个小节从中间断开。\r\n\r\n是否继续？", u""},
    // ofhtConvertSelectionToTwoBranches
    {ohobOK, true, false,
        u"已经完成了选区声部的一变二. "
        u"是通过隐藏选区音符，然后添加上下两个临时声部来实现的.\r\n\r\n下一步，应当双击某个临时声部，进行相应的修改."
        u"\r\n\r\n注意1：临时声部可以在扩展模式下移动和删除.\r\n\r\n注意2：这两个临时声部均“自动对齐主声部”并且占位.",
        u""},
    // ofhtRestoreSystemToSinglePart
    {ohobYesNo, true, false,
        u"准备将选中的多声部还原为单声部. 此操作将会：\r\n---------------------------------\r\n(1) "
        u"删除所有的(多声部用途)连谱号、声部名称、贯通小节线;\r\n(2) 取消所有段落的缩进;\r\n(3) "
        u"将所有音符、小节线等基本符号解锁(恢复自动排版);\r\n(4) 不会删除其他符号;\r\n(5) "
        u"注意：此操作是专门针对选区操作的.\r\n\r\n是否继续？",
        u""},
    // ofhtTitleBlockAsPageSymbolAdded
    {ohobOK, true, false,
        u"特殊标题已经添加成功.\r\n\r\n添加的特殊标题可以双击进行修改删除，鼠标可拖动位置(在页面模式下)."
        u"\r\n\r\n注意：特殊标题不占用排版空间. 有可能需要连续敲回车来给它腾出空间.",
        u""},
    // ofhtAddArcToFitLyric
    {ohobYesNo, true, false,
        u"此操作将会根据第一段歌词与音符之间的对应关系来添加必要的弧线(连线). "
        u"简称“一键反加弧线”.\r\n\r\n注意：此操作是针对整个文档进行的.\r\n\r\n注意：此操作不会删除已有的弧线."
        u"\r\n\r\n是否继续？",
        u""},
    // ofhtAddAttachBranch
    {ohobYesNo, true, false,
        u"即将以ABC代码的方法来直接添加临时声部."
        u"\r\n\r\n钦佩您的胆识和智慧！不过，您不是一个人在战斗！在即将弹出的对话框当中，有个“示范填写”和“帮助”按钮将是"
        u"您的得力助手！\r\n\r\n也可随时点击“在线编辑”按钮，转入常规方式."
        u"\r\n\r\n注意：添加临时声部的常规方法是“粘贴为临时声部”(以及“转换选区为临时声部”)"
        u"，或者“在线编辑方式添加临时声部”.\r\n\r\n是否继续？",
        u""},
    // ofhtAttachFangZiAdded
    {ohobOK, true, false,
        u"您刚刚添加了一个半边房子，其“自动对齐行边界”属性已被勾选. "
        u"这意味着它的末端将永远对齐排版边界."
        u"\r\n\r\n如果想修改这个房子的长度，应当双击这个房子，取消“自动对齐行边界”的勾选，然后就可以使用鼠标拖动其两端"
        u"来调整长度了.",
        u""},
    // ofhtLineLockButtonPressed
    {ohobOK, true, false,
        u"已经进入行锁定模式。\r\n\r\n在行锁定模式下：\r\n\r\n(1) "
        u"调整音符间隔时，将只会影响到光标右侧音符的位置，其他所有符号的位置，包括本小节小节线的位置都不会改变。\r\n\r"
        u"\n(2) "
        u"调整小节宽度时，将只会影响到本小节和下一个小节的宽度，从而影响到本小节小节线的位置，而其他小节小节线的位置不"
        u"会改变\r\n\r\n(3)调整增时线间隔时，将只会影响到某一条增时线的位置，其他增时线的位置不会改变。\r\n\r\n(4) "
        u"注意：在行锁定模式下，无论“两端对齐”按钮松开或者按下时都可操作。\r\n\r\n如果您不是很清楚行锁定模式的含义，建"
        u"议再按此按钮退出此模式。",
        u""},
    // ofhtAddLyricVerse_Invalid
    {ohobOK, true, false,
        u"添加歌词段落时必须注意光标位置！\r\n\r\n要想从哪个音符开始添加歌词，就把光标定位到那个音符的右侧("
        u"注意不是音符下方)，然后按F8.\r\n\r\n要添加歌词段落，也可直接双击要添加歌词的音符.",
        u""},
    // ofhtAddLyricVerse_Before
    {ohobYesNo, true, false,
        u"添加歌词的要点：\r\n\r\n(1) 歌词附属于旋律(音符). 必须先录入旋律(音符)之后才能录入歌词。\r\n\r\n(2) "
        u"要想从哪个音符开始添加歌词，就把光标定位到那个音符的右侧(注意：不是下方，是右侧！)"
        u"再按F8。也可以鼠标双击那个音符。\r\n\r\n(3) "
        u"建议先把旋律录入完毕再添加歌词，因为可以每次录入一整段歌词，尽量不要每次只录入一行或者一句.\r\n\r\n(4) "
        u"歌词添加之后将会自动对位，如果位置不合适，也可以方便的调整(比如可以在扩展模式下鼠标拖动歌词位置).\r\n\r\n(5) "
        u"第2段歌词的添加方法跟第1段完全相同，软件自动识别第几段歌词.\r\n\r\n(6) "
        u"双击已经添加的任一歌词，将会弹出“编辑歌词“对话框，进行修改和删除.\r\n\r\n是否继续？",
        u""},
    // ofhtAddLyricVerse_FromRestNote
    {ohobYesNo, true, false,
        u"即将从休止符开始添加歌词段落.\r\n\r\n警告：一般情况下不应当这样. "
        u"建议重新定位光标到普通音符的右侧，再开始添加歌词段落.\r\n\r\n是否继续？",
        u""},
    // ofhtAddLyricVerse_PasteAsAttachBranch
    {ohobYesNo, true, false,
        u"“粘贴为临时声部”的操作步骤：\r\n\r\n(1) "
        u"在合适的地方(比如说文档末尾)，按照正常的方法录入临时声部的音符。\r\n\r\n(2) "
        u"选中这些音符，按Ctrl+C复制(也可Ctrl+X剪切)。\r\n\r\n(3) "
        u"将光标定位到需要添加临时声部的音符的右侧，点击“粘贴为临时声部”命令，或者按相应的快捷键Ctrl+"
        u"F11。\r\n\r\n是否继续？",
        u""},
    // ofhtAddLyricVerse_SelectionToAttachBranch
    {ohobYesNo, true, false,
        u"“转换选区为临时声部”的操作步骤：\r\n\r\n(1) "
        u"在合适的地方(比如说文档末尾)，按照正常的方法录入临时声部的音符。\r\n\r\n(2) "
        u"选中这些音符，点击“转换选区为临时声部”，或者按相应的快捷键Alt+F11。\r\n\r\n是否继续？",
        u""},
    // ofhtCorrectABCText
    {ohobYesNo, false, true, u"发现填写内容不够规范！\r\n\r\n",
        u"\r\n"
        u"不规范的填写一方面可能会导致谱面效果不规范，另一方面也会导致播放效果有误.\r\n"
        u"\r\n"
        u"是否自动更正?"},
};

// Builds one record from row AIndex. The order of the rows must match the enum, since the index is
// the only link between a type and its text; a new type needs its row at the same place and a
// higher Nbx4OperationHintTypeCount.
TrecNbx4OperationHintData MakeEntry(int32_t AIndex, const QString &AText)
{
    TrecNbx4OperationHintData D;
    // An index outside the rows leaves D with its member initialisers: ohosmAlways, True, ohobOK
    // and no text. The extra index Nbx4OperationHintTypeCount relies on this, and the test also
    // keeps the row access below within bounds.
    if (AIndex < 0 || AIndex >= Nbx4OperationHintTypeCount) return D;
    const TOperationHintSource &S = cOperationHints[AIndex];
    // The rows have no column for the show mode, so a hint with another default would need one, or
    // a case here.
    D.DefaultShowMode = ohosmAlways;
    D.DefaultModalResult = S.DefaultModalResult;
    D.Buttons = S.Buttons;
    // fromUtf16 reads up to the terminating zero and makes its own copy, so the record does not
    // point into the literals.
    D.strHint = QString::fromUtf16(S.TextBefore);
    // Plain concatenation puts AText in as it is, so a percent sign in a file name has no special
    // meaning. For ofhtChineseCharEntered the text lands between the two quotation marks; with an
    // empty AText the two halves simply meet.
    if (S.bHasSlot) D.strHint += AText + QString::fromUtf16(S.TextAfter);
    return D;
}

// The table with empty slots, made once.
const std::array<TrecNbx4OperationHintData, Nbx4OperationHintTypeCount + 1> &EmptySlotTable()
{
    // A static local is initialised on the first call, so the strings are not built until some
    // hint data is asked for. The language guarantees a single initialisation.
    static const auto Table = [] {
        std::array<TrecNbx4OperationHintData, Nbx4OperationHintTypeCount + 1> T;
        // The loop includes Nbx4OperationHintTypeCount itself: indices 0 to 28 are the hints, and
        // index 29 becomes the blank record that stands for every unknown type.
        for (int32_t I = 0; I <= Nbx4OperationHintTypeCount; ++I) T[I] = MakeEntry(I, QString());
        return T;
    }();
    return Table;
}

// Maps every possible type value to 0..29, so its callers can index the 30-element table without a
// test of their own.
int32_t TableIndex(TNbx4OperationHintType AType)
{
    // The enum is stored in a uint8_t, so the value is 0..255 and the remainder is not negative.
    // Value 130 gives 2 and therefore the same hint as ofhtCheckIfModifiedWhenExport.
    const int32_t I = static_cast<int32_t>(AType) % 128;
    // Remainders from 29 to 127 all end at 29, the blank record: value 157 gives 29 and value 200
    // gives 72, which becomes 29 too.
    return I < Nbx4OperationHintTypeCount ? I : Nbx4OperationHintTypeCount;
}

} // namespace

// The result belongs to the caller and the shared table is neither read nor changed, so different
// texts for one hint do not disturb each other.
TrecNbx4OperationHintData GetOperationHintData(TNbx4OperationHintType AType, const QString &AText)
{
    // For an unknown type TableIndex yields 29, which MakeEntry rejects as a row; AText is then
    // dropped and the blank record comes back.
    return MakeEntry(TableIndex(AType), AText);
}

// The reference points into the static table, so it stays valid after the call and costs no string
// copy. For a hint with a slot, the text lacks the caller's part.
const TrecNbx4OperationHintData &GetOperationHintData(TNbx4OperationHintType AType)
{
    return EmptySlotTable()[TableIndex(AType)];
}

// Returns a copy that the caller may change freely without altering the defaults.
TNbx4OperationHintShowModeArray GetOperationHintDefaultShowModes()
{
    TNbx4OperationHintShowModeArray Modes;
    for (int32_t I = 0; I < Nbx4OperationHintTypeCount; ++I)
        Modes[I] = GetOperationHintData(static_cast<TNbx4OperationHintType>(I)).DefaultShowMode;
    return Modes;
}
