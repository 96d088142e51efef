/*
 * Offers tabbed pages of ready-made special-text codes and returns the code the user chose or
 * edited. BuildPages makes the table once, and the constructor turns each page into a tab with a
 * radio group, so tab, radio group and table page share one index. Choosing a tab or an item runs
 * ApplySelectedItem, which copies the item's code into the edit; typing there leads straight to
 * RefreshPreview. The preview and GetInfoFromHMI turn line breaks into escapes in the same way, so
 * the drawing matches the text returned.
 */
#include "Nbx4.Form.GetABCTextOfAttachText.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.ABC.AttachText.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

void TrecNbx4FormInfo_GetABCTextOfAttachText::SetToDefaultForExternalUsage()
{
    bForExternalUsage = true;
    InitPageIndex = 0;
    ABCText.clear();
}

// Only the flag differs from the external defaults; both start on page 0 with no text.
void TrecNbx4FormInfo_GetABCTextOfAttachText::SetToDefaultForInternalUsage()
{
    bForExternalUsage = false;
    InitPageIndex = 0;
    ABCText.clear();
}

QString AttachText_LineBreaksToEscapes(const QString &AText)
{
    QString R = AText;
    // The CR LF pair must go first: replaced singly, its two characters would give two escapes. So
    // "a", CR, LF, "b" becomes a\nb with one escape, and the next two lines only meet lone CRs and
    // LFs.
    R.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    R.replace(u'\r', QStringLiteral("\\n"));
    R.replace(u'\n', QStringLiteral("\\n"));
    return R;
}

// In the codes "\\n" is the two characters backslash and n (a line break in the text), and
// "\\x0034" a character escape.
namespace {

using TItems = std::vector<std::pair<QString, QString>>;

// Items whose code is their caption.
TItems SameCodes(const QStringList &ACaptions)
{
    TItems R;
    for (const QString &C : ACaptions) R.emplace_back(C, C);
    return R;
}

// Items coded by a pattern with the item index in place of %1, some items coded otherwise.
TItems IndexedCodes(const QStringList &ACaptions, const QString &APattern, const std::vector<std::pair<int, QString>> &AExceptions)
{
    TItems R;
    // Item 0 of pattern {glh:%1,20.0} becomes {glh:0,20.0}, item 1 {glh:1,20.0}, and so on. The
    // order of the captions therefore sets the numbers in the codes, and inserting a caption
    // renumbers those after it.
    for (int i = 0; i < ACaptions.size(); ++i) R.emplace_back(ACaptions[i], APattern.arg(i));
    // Exceptions replace the code and keep the caption. Their index is not range-checked, so it
    // must be below the number of captions.
    for (const auto &[AIndex, ACode] : AExceptions) R[size_t(AIndex)].second = ACode;
    return R;
}

// Page order matters: it is the order of the tabs and the meaning of InitPageIndex, 0 to 9. The
// number after each caption is the count of radio columns.
std::vector<TrecNbx4AttachTextCodePage> BuildPages()
{
    std::vector<TrecNbx4AttachTextCodePage> P;
    P.push_back({u"常用短语"_qs, 3,
        SameCodes({u"渐强"_qs, u"渐弱"_qs, u"渐快"_qs, u"渐慢"_qs, u"稍快"_qs, u"稍慢"_qs, u"原速"_qs, u"间奏略"_qs,
            u"(男)"_qs, u"(女)"_qs, u"(合)"_qs, u"(独)"_qs, u"男高"_qs, u"男低"_qs, u"女高"_qs, u"女低"_qs, u"领唱"_qs,
            u"伴唱"_qs, u"每分钟100拍"_qs})});
    P.push_back({u"转调变速"_qs, 3,
        {{u"转1=D"_qs, u"转{1=D}"_qs}, {u"转1=bE (前3=后5)"_qs, u"转{1=bE} (前{3}=后{5})"_qs},
            {u"1=bB"_qs, u"{1=bB}"_qs}, {u"3/4"_qs, u"{3/4}"_qs}, {u"2/4 3/4"_qs, u"{2/4,3/4}"_qs},
            {u"1=D 2/4 3/4"_qs, u"{1=D,2/4,3/4}"_qs}, {u"1=D 或 E"_qs, u"{1=D} 或 {E}"_qs},
            {u"1=D 或 E 3/4"_qs, u"{1=D} 或 {E}  {3/4}"_qs}, {u"1=D 或 E 3/4 4/4"_qs, u"{1=D} 或 {E}  {3/4,4/4}"_qs},
            {u"每分钟60拍(4th)"_qs, u"{J=60}"_qs}, {u"每分钟60拍(8th)"_qs, u"{J_=60}"_qs},
            {u"每分钟60拍(4thDot)"_qs, u"{J.=60}"_qs}}});
    // Captions and codes here explain each other: in a note, g marks the high octave, d the low
    // one, _ an eighth and a dot the dotted value. {2g.} is thus a high 2 as a dotted quarter, and
    // {#6d_} a low #6 as an eighth. For grace notes, a trailing ",true" turns the sixteenth into
    // an eighth.
    P.push_back({u"倚音和弦"_qs, 2,
        {{u"单个音符-中音b3,时值4分"_qs, u"{b3}"_qs}, {u"单个音符-高音2,时值4分附点"_qs, u"{2g.}"_qs},
            {u"单个音符-低音#6,时值8分"_qs, u"{#6d_}"_qs}, {u"单个音符-中音6,时值8分附点"_qs, u"{6_.}"_qs},
            {u"和弦-低音6中音1中音3"_qs, u"{[6d13]}"_qs}, {u"和弦-低音6中音3 (压扁)"_qs, u"{[6d3],SubStyleZip}"_qs},
            {u"和弦-低音6中音3 (缩小)"_qs, u"{[6d3],SubStyleSmallSize}"_qs},
            {u"和弦-低音6中音3 (普通)"_qs, u"{[6d3],SubStyleNormal}"_qs}, {u"前倚音-中音3,时值16分"_qs, u"{qyy:3}"_qs},
            {u"前倚音-低音7中音2,时值16分"_qs, u"{qyy:7d2}"_qs}, {u"前倚音-中音3,时值8分"_qs, u"{qyy:3,true}"_qs},
            {u"前倚音-低音7中音2,时值8分"_qs, u"{qyy:7d2,true}"_qs}, {u"后倚音-中音3,时值16分"_qs, u"{hyy:3}"_qs},
            {u"后倚音-低音7中音2,时值16分"_qs, u"{hyy:7d2}"_qs}, {u"后倚音-中音3,时值8分"_qs, u"{hyy:3,true}"_qs},
            {u"后倚音-低音7中音2,时值8分"_qs, u"{hyy:7d2,true}"_qs}}});
    // In the bracketed suffix the part before the comma is set high and the part after it low: [7]
    // is a superscript, [,7] a subscript, and [6,4] has both.
    P.push_back({u"和弦名称"_qs, 3,
        {{u"带圈数字2"_qs, u"{cnn:[o2]}"_qs}, {u"带圈数字3m"_qs, u"{cnn:[o3]m}"_qs},
            {u"带圈数字5 (上标7)"_qs, u"{cnn:[o5][7]}"_qs}, {u"带圈数字5 (下标7)"_qs, u"{cnn:[o5][,7]}"_qs},
            {u"#Am7"_qs, u"{cnn:#Am7}"_qs}, {u"#Am7 (带框)"_qs, u"{cnn:[frame0]#Am7}"_qs},
            {u"bBm (带框)"_qs, u"{cnn:[frame1]bBm}"_qs}, {u"Bb7 (带框)"_qs, u"{cnn:[frame2]Bb7}"_qs},
            {u"bB7 (标准效果,上标)"_qs, u"{cnn:bB[7]}"_qs}, {u"B#7 (标准效果,下标)"_qs, u"{cnn:B#[,7]}"_qs},
            {u"Cm7--5(标准效果)"_qs, u"{cnn:C[-5,m7]}"_qs}, {u"V7"_qs, u"{cnn:V7}"_qs},
            {u"IV7(上标)"_qs, u"{cnn:[R4][7]}"_qs}, {u"III7(下标)"_qs, u"{cnn:[R3][,7]}"_qs},
            {u"IV46(上下标)"_qs, u"{cnn:[R4][6,4]}"_qs}}});
    // Items 13 and 14, the complete and the left-half solid house, carry two further parameters,
    // so the pattern cannot produce them.
    P.push_back({u"通用线条"_qs, 3,
        IndexedCodes({u"直线"_qs, u"虚线"_qs, u"点线"_qs, u"波浪线"_qs, u"直线-带箭头"_qs, u"虚线-带箭头"_qs,
                         u"波浪线-带箭头"_qs, u"直线-带单侧箭头"_qs, u"波浪线-带tr"_qs, u"波浪线-带圆圈"_qs,
                         u"虚线房子-完整"_qs, u"虚线房子-左半边"_qs, u"虚线房子-右半边"_qs, u"实线房子-完整"_qs,
                         u"实线房子-左半边"_qs, u"实线房子-右半边"_qs, u"无定次反复(眼镜)"_qs},
            u"{glh:%1,20.0}"_qs, {{13, u"{glh:13,20.0,1.,1}"_qs}, {14, u"{glh:14,20.0,2.,2}"_qs}})});
    // The styles run in three blocks of six: solid 0 to 5, dashed 6 to 11, inverted 12 to 17. The
    // circle is the last of each block, and its items 5, 11 and 17 frame a single letter in place
    // of the longer sample text.
    P.push_back({u"带框文字"_qs, 3,
        IndexedCodes({u"矩形"_qs, u"矩形-微圆角"_qs, u"矩形-小圆角"_qs, u"矩形-大圆角"_qs, u"椭圆"_qs, u"圆"_qs,
                         u"矩形-虚线"_qs, u"矩形-微圆角-虚线"_qs, u"矩形-小圆角-虚线"_qs, u"矩形-大圆角-虚线"_qs,
                         u"椭圆-虚线"_qs, u"圆-虚线"_qs, u"矩形-反白"_qs, u"矩形-微圆角-反白"_qs, u"矩形-小圆角-反白"_qs,
                         u"矩形-大圆角-反白"_qs, u"椭圆-反白"_qs, u"圆-反白"_qs},
            u"{bny:045文字,%1}"_qs, {{5, u"{bny:A,5}"_qs}, {11, u"{bny:A,11}"_qs}, {17, u"{bny:A,17}"_qs}})});
    {
        TItems AItems;
        const QStringList AShapes = {u"椭圆，"_qs, u"圆形，"_qs, u"括号，"_qs};
        const std::vector<std::pair<QString, QString>> ANotes
            = {{u"中音5"_qs, u"5"_qs}, {u"高音5"_qs, u"5g"_qs}, {u"低音5"_qs, u"5d"_qs}, {u"倍高音#5"_qs, u"#5gg"_qs}};
        // Three shapes by four notes give 12 items, with the notes changing fastest. The shape's
        // position is its number in the code: the first item is {nwc:5,0} and the last
        // {nwc:#5gg,2}. The first arg() fills %1 and leaves %2 for the second.
        for (int s = 0; s < AShapes.size(); ++s)
            for (const auto &[ACaption, ANote] : ANotes)
                AItems.emplace_back(AShapes[s] + ACaption, u"{nwc:%1,%2}"_qs.arg(ANote).arg(s));
        P.push_back({u"圆圈音符"_qs, 3, AItems});
    }
    // The rounded rectangles reuse the frame styles of the framed-text page, with a size in braces
    // where the text would stand. For the slightly rounded one, style 1 is solid, 1 + 6 = 7 dashed
    // and 1 + 12 = 13 filled.
    P.push_back({u"图形"_qs, 3,
        {{u"矩形-实线"_qs, u"{rct:12.5,4.5,false}"_qs}, {u"矩形-虚线"_qs, u"{rct:12.5,4.5,true}"_qs},
            {u"矩形-填充"_qs, u"{rct:12.5,4.5,false,true}"_qs}, {u"椭圆-实线"_qs, u"{els:8.5,4.5,false}"_qs},
            {u"椭圆-虚线"_qs, u"{els:8.5,4.5,true}"_qs}, {u"椭圆-填充"_qs, u"{els:8.5,4.5,false,true}"_qs},
            {u"微圆角矩形-实线"_qs, u"{bny:{14.5,4.8},1}"_qs}, {u"微圆角矩形-虚线"_qs, u"{bny:{14.5,4.8},7}"_qs},
            {u"微圆角矩形-填充"_qs, u"{bny:{14.5,4.8},13}"_qs}, {u"小圆角矩形-实线"_qs, u"{bny:{14.5,4.8},2}"_qs},
            {u"小圆角矩形-虚线"_qs, u"{bny:{14.5,4.8},8}"_qs}, {u"小圆角矩形-填充"_qs, u"{bny:{14.5,4.8},14}"_qs},
            {u"大圆角矩形-实线"_qs, u"{bny:{14.5,4.8},3}"_qs}, {u"大圆角矩形-虚线"_qs, u"{bny:{14.5,4.8},9}"_qs},
            {u"大圆角矩形-填充"_qs, u"{bny:{14.5,4.8},15}"_qs}}});
    P.push_back({u"弧线"_qs, 2,
        IndexedCodes({u"圆顶尖头"_qs, u"圆顶尖头-箭头"_qs, u"圆顶尖头-圆点"_qs, u"圆顶尖头-箭头-圆点"_qs,
                         u"圆顶尖头-横线"_qs, u"平顶尖头"_qs, u"平顶尖头-箭头"_qs, u"平顶尖头-圆点"_qs,
                         u"平顶尖头-箭头-圆点"_qs, u"平顶尖头-横线"_qs},
            u"{arc:12.5,%1}"_qs, {})});
    P.push_back({u"其他"_qs, 2,
        {{u"多行文字-左对齐"_qs, u"第一行\\n还有第二行"_qs}, {u"多行文字-右对齐"_qs, u"{第一行\\n还有第二行}"_qs},
            {u"分散对齐文字-单行"_qs, u"{sct:32.5,分散对齐的文字}"_qs},
            {u"分散对齐文字-多行"_qs, u"{sct:32.5,分散对齐第一行;哈哈还有分散对齐第二行文字}"_qs},
            {u"横线"_qs, u"{slh:12.5}"_qs}, {u"竖线"_qs, u"{slv:6.5}"_qs}, {u"横波浪线"_qs, u"{wlh:12.5}"_qs},
            {u"竖波浪线"_qs, u"{wlv:12.5}"_qs}, {u"长休止"_qs, u"{ims:0,20,4}"_qs}, {u"间隔"_qs, u"Text1{gap:3.2}Text2"_qs},
            {u"Unicode"_qs, u"\\x0034\\x0043"_qs}}});
    return P;
}

} // namespace

const std::vector<TrecNbx4AttachTextCodePage> &AttachTextCodePages()
{
    // Built on the first call and kept until the program ends, so the reference stays valid and
    // callers may index into it repeatedly.
    static const std::vector<TrecNbx4AttachTextCodePage> APages = BuildPages();
    return APages;
}

TFormNbx4GetABCTextOfAttachText::TFormNbx4GetABCTextOfAttachText(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TFormNbx4GetABCTextOfAttachText"));
    setWindowTitle(QStringLiteral("设置特殊文字"));
    setFixedSize(760, 470);

    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    pcPages->setGeometry(8, 8, 520, 420);
    for (const TrecNbx4AttachTextCodePage &APage : AttachTextCodePages()) {
        // Created without a parent because addTab below gives it to the tab widget, which then
        // owns it.
        auto *ARadioGroup = new TRkRadioGroup(QString(), nullptr);
        QStringList ACaptions;
        for (const auto &AItem : APage.Items) ACaptions << AItem.first;
        ARadioGroup->SetItems(ACaptions);
        ARadioGroup->SetColumns(APage.Columns);
        TRkMyUtilsVCL::RadioGroup_SetItemIndex(ARadioGroup, 0);
        pcPages->addTab(ARadioGroup, APage.Caption);
        // Pushed in step with addTab, so that rdgPages[i] belongs to tab i and to page i of the
        // table. ApplySelectedItem relies on this.
        rdgPages.push_back(ARadioGroup);
        // Connected after the first item is preset: ApplySelectedItem needs ledFinalText and
        // imgPreview, which do not exist yet at this point.
        connect(ARadioGroup, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { ApplySelectedItem(); }); });
    }

    auto *ALabel = new QLabel(QStringLiteral("ABC代码："), this);
    ALabel->setGeometry(536, 8, 216, 20);
    ledFinalText = new QLineEdit(this);
    ledFinalText->setObjectName(QStringLiteral("ledFinalText"));
    ledFinalText->setGeometry(536, 30, 216, 24);

    gbTips = new QGroupBox(QStringLiteral("说明"), this);
    gbTips->setObjectName(QStringLiteral("gbTips"));
    gbTips->setGeometry(536, 62, 216, 130);
    auto *lblTips = new QLabel(QStringList {u"添加了特殊文"_qs, u"字之后，可以"_qs, u"在扩展模式下"_qs, u"双击修改，或"_qs,
                                   u"者移动位置调"_qs, u"整大小等。"_qs}
                                   .join(u'\n'),
        gbTips);
    lblTips->setGeometry(8, 20, 200, 104);

    gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(536, 198, 216, 190);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 200, 130);
    imgPreview->SizePictureToControl();
    btnPreview = new QPushButton(QStringLiteral("预        览"), gbPreview);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 156, 200, 26);

    btnOK->setGeometry(586, 436, 80, 26);
    btnCancel->setGeometry(672, 436, 80, 26);

    // Connected only now because QTabWidget already reports a current page when its first tab is
    // added, before the edit exists.
    connect(pcPages, &QTabWidget::currentChanged, this, [this] { RunGuarded([this] { ApplySelectedItem(); }); });
    connect(ledFinalText, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
}

void TFormNbx4GetABCTextOfAttachText::SetHMIFromInfo(const TrecNbx4FormInfo_GetABCTextOfAttachText &AInfo)
{
    setWindowTitle(QStringLiteral("设置特殊文字"));
    gbTips->setVisible(AInfo.bForExternalUsage);
    // An index outside the tabs falls back to the first page: with ten pages, both -1 and 10 give
    // 0.
    const int32_t AIndex = AInfo.InitPageIndex >= 0 && AInfo.InitPageIndex < pcPages->count() ? AInfo.InitPageIndex : 0;
    TRkMyUtilsVCL::PageControl_SetActiveIndex(pcPages, AIndex);
    // Called directly because selecting the page that is already current raises no currentChanged,
    // and the edit would then stay unfilled.
    ApplySelectedItem();
}

void TFormNbx4GetABCTextOfAttachText::GetInfoFromHMI(TrecNbx4FormInfo_GetABCTextOfAttachText &AInfo) const
{
    // The reset comes first because it clears ABCText; the edit's text is then stored in the fresh
    // record.
    AInfo.SetToDefaultForInternalUsage();
    AInfo.ABCText = AttachText_LineBreaksToEscapes(ledFinalText->text());
}

void TFormNbx4GetABCTextOfAttachText::ApplySelectedItem()
{
    const int32_t APage = pcPages->currentIndex();
    // With no current tab the index is -1. In that case, or with no item selected, the edit keeps
    // its text and only the preview is redrawn.
    if (APage >= 0 && APage < int32_t(rdgPages.size())) {
        const auto &AItems = AttachTextCodePages()[size_t(APage)].Items;
        const int32_t AItem = rdgPages[size_t(APage)]->GetItemIndex();
        if (AItem >= 0 && AItem < int32_t(AItems.size()))
            TRkMyUtilsVCL::LabeledEdit_SetText(ledFinalText, AItems[size_t(AItem)].second);
    }
    RefreshPreview();
}

void TFormNbx4GetABCTextOfAttachText::RefreshPreview()
{
    const QString AText = AttachText_LineBreaksToEscapes(ledFinalText->text());
    // The builder holds AText by reference, so it may only be called while this method is running.
    DrawSymbolPreviewToImage(imgPreview, [&AText] {
        TrecNbx4SymbolAttachText ARec;
        ARec.InitializeToNormalText(QString(), fuAttachText1, TNbx4AttachmentsOcupyTypes());
        // The code as the special text will hold it: its escapes and braces are the code's own.
        ARec.SetABCTextFromEscapedText(AText);
        return std::make_unique<TNbx4SymbolAttachText>(ARec);
    });
}

bool ExecuteGetABCTextOfAttachText(TrecNbx4FormInfo_GetABCTextOfAttachText &AInfo)
{
    // The form's answer is passed on as it is: unlike the extension-symbol picker, an empty edit
    // is not turned into a Cancel here.
    return Nbx4ExecuteForm<TFormNbx4GetABCTextOfAttachText>(AInfo);
}
