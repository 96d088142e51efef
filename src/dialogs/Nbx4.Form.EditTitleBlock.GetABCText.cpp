/*
 * Runs a picker dialog that writes ready-made title codes into an edit, and supplies three tables
 * of caption and sample pairs for it. The shared base class builds the widgets from a table; a
 * click in the list sends the chosen sample through ApplyFormat to the edit, and RefreshPreview
 * draws whatever the edit then holds. Typing in the edit or pressing the preview button leads to
 * the same drawing step without touching the list. The edit is the one source of the result, so a
 * sample can be changed by hand before OK. The derived classes add a table, a window title and the
 * item type used for drawing; the credits picker also handles a key of its own.
 */
#include "Nbx4.Form.EditTitleBlock.GetABCText.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.HMI.Preview.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// In the samples "\\n" is the title format's line-break escape (backslash and n), and "　" the
// full-width blank U+3000.

namespace {

// The two entries are one sentence broken to fit the width of the tips box. The list is built on
// the first call and shared by the pickers, so callers that need more lines add them to a copy.
const QStringList &CodeTips()
{
    static const QStringList ATips = {u"可在上述文字框当中直接输入或者修改所"_qs, u"需的ABC代码。"_qs};
    return ATips;
}

} // namespace

// AFormats is copied into FFormats. The derived constructors pass their table as a temporary,
// while ApplyFormat reads it on later clicks, so keeping a reference here would leave it dangling.
TNbx4FormEditTitleBlock_GetABCText::TNbx4FormEditTitleBlock_GetABCText(const QString &ACaption,
    const std::vector<TNbx4TitleCodeFormat> &AFormats, const QStringList &ATips,
    TNbx4SectionTitleItemType APreviewItem, QWidget *AParent)
    : TNbx4FormModal(AParent)
    , FFormats(AFormats)
    , FPreviewItem(APreviewItem)
{
    setWindowTitle(ACaption);
    setFixedSize(720, 420);

    rdgFormat = new TRkRadioGroup(QStringLiteral("格式"), this);
    rdgFormat->setObjectName(QStringLiteral("rdgFormat"));
    QStringList ACaptions;
    // Captions go in table order, which makes the list's item index usable directly as an index
    // into FFormats.
    for (const TNbx4TitleCodeFormat &F : FFormats) ACaptions << F.first;
    rdgFormat->SetItems(ACaptions);
    rdgFormat->setGeometry(8, 8, 340, 370);
    // The first format is selected before the click handler is connected, so the selection alone
    // writes nothing; SetHMIFromInfo applies it later.
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgFormat, 0);

    auto *ALabel = new QLabel(QStringLiteral("ABC代码："), this);
    ALabel->setGeometry(356, 8, 356, 20);
    ledFinalText = new QLineEdit(this);
    ledFinalText->setObjectName(QStringLiteral("ledFinalText"));
    ledFinalText->setGeometry(356, 30, 356, 24);

    auto *gbTips = new QGroupBox(QStringLiteral("说明"), this);
    gbTips->setGeometry(356, 62, 356, 100);
    memTips = new QPlainTextEdit(gbTips);
    memTips->setObjectName(QStringLiteral("memTips"));
    memTips->setReadOnly(true);
    memTips->setPlainText(ATips.join(u'\n'));
    memTips->setGeometry(8, 20, 340, 72);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(356, 170, 356, 208);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 340, 180);
    imgPreview->SizePictureToControl();

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    // Push buttons in a QDialog are auto-default, which lets Enter press them; turning this off
    // keeps Enter from starting the preview that way.
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(356, 386, 80, 26);
    btnOK->setGeometry(546, 386, 80, 26);
    btnCancel->setGeometry(632, 386, 80, 26);

    // The handlers are connected last, when the edit and the image they use already exist.
    connect(rdgFormat, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { ApplyFormat(); }); });
    connect(ledFinalText, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
}

void TNbx4FormEditTitleBlock_GetABCText::SetHMIFromInfo(const QString &AABCText)
{
    // This text survives only if no valid format is selected. The constructor selects item 0, so
    // in the key picker, for instance, ApplyFormat replaces it at once with "{1=bE,2/4}".
    TRkMyUtilsVCL::LabeledEdit_SetText(ledFinalText, AABCText);
    ApplyFormat();
}

void TNbx4FormEditTitleBlock_GetABCText::ApplyFormat()
{
    // With no selection the index fails the range test and the edit keeps its text, but the
    // preview is still redrawn.
    const int32_t AIndex = rdgFormat->GetItemIndex();
    if (AIndex >= 0 && AIndex < int32_t(FFormats.size()))
        TRkMyUtilsVCL::LabeledEdit_SetText(ledFinalText, FFormats[size_t(AIndex)].second);
    // The setter above does not run the edit's change handler, so without this call the preview
    // would go on showing the previous text.
    RefreshPreview();
}

void TNbx4FormEditTitleBlock_GetABCText::RefreshPreview()
{
    // The picture is fitted to the control before the blank test, so this step is done for an
    // empty edit too.
    imgPreview->SizePictureToControl();
    // update() only queues a repaint in Qt, so the drawing done below, in the same call, is
    // finished before the widget paints itself.
    imgPreview->update();
    const QString AText = ledFinalText->text();
    if (ABC_Text_IsBlank(AText)) return;
    DrawTitleItemTextToImage(imgPreview, FPreviewItem, AText, 0.9f, 0xFF000000u, true, true);
}

bool TNbx4FormEditTitleBlock_GetABCText::FormKeyDown(QKeyEvent *AKey)
{
    // The base class's result is dropped on purpose: returning false lets the key travel on to the
    // focused control even when the dialog has acted on it.
    TNbx4FormModal::FormKeyDown(AKey);
    return false;
}

// ---- The three tables -------------------------------------------------------------------------------

TNbx4FormEditTitleBlock_KeyAndMeters_GetABCText::TNbx4FormEditTitleBlock_KeyAndMeters_GetABCText(QWidget *AParent)
    : TNbx4FormEditTitleBlock_GetABCText(QStringLiteral("编辑调号拍号"),
        {
            {u"01: 1=bE 2/4"_qs, u"{1=bE,2/4}"_qs},
            {u"02: 1=#C 2/4 3/4 4/4"_qs, u"{1=#C,2/4,3/4,4/4}"_qs},
            {u"03: 2/4"_qs, u"{2/4}"_qs},
            {u"04: 2/4 3/4 4/4"_qs, u"{2/4,3/4,4/4}"_qs},
            {u"05: 1=E"_qs, u"{1=E}"_qs},
            {u"06: 1=bG或F"_qs, u"{1=bG} 或 {F}"_qs},
            {u"07: 1=E (F)"_qs, u"{1=E} ({F})"_qs},
            {u"08: 1=E (F) 2/4"_qs, u"{1=E} ({F}) {2/4}"_qs},
            {u"09: 1=E (F) 2/4 3/4"_qs, u"{1=E} ({F}) {2/4,3/4,4/4}"_qs},
            {u"10: 1=bE 2/4 (筒音作低音2)"_qs, u"{1=bE,2/4} (筒音作{2d})"_qs},
            {u"11: 1=F 3/4 (63弦)"_qs, u"{1=F,3/4} ({6d} {3} 弦)"_qs},
        },
        CodeTips(), tbitKeyAndMeters, AParent)
{
    // The name is set by each derived class because the shared base constructor cannot tell which
    // picker it is building.
    setObjectName(QStringLiteral("TNbx4FormEditTitleBlock_KeyAndMeters_GetABCText"));
}

TNbx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText::TNbx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText(
    QWidget *AParent)
    : TNbx4FormEditTitleBlock_GetABCText(QStringLiteral("编辑词曲作者"),
        {
            {u"01: 张三词 店小二曲 (标准格式)"_qs, u"{张三,店小二}"_qs},
            {u"02: 张三作词 店小二作曲 (标准格式)"_qs, u"{{张三}作词,{店小二}作曲}"_qs},
            {u"03: 张三、店小二词 王二麻子曲 (标准格式)"_qs, u"{{张三,店小二},{王二麻子}}"_qs},
            {u"04: 张三、店小二作词 王二麻子作曲 (标准格式)"_qs, u"{{张三,店小二}作词,{王二麻子}作曲}"_qs},
            {u"05: 张三、店小二作词 王二麻子作曲 王五译配 (标准格式)"_qs,
                u"{{张三,店小二}作词,{王二麻子}作曲,{王五}译配}"_qs},
            {u"06: 张三、店小二词曲(标准格式)"_qs, u"{{张三,店小二}词曲,{}　}"_qs},
            {u"07: 2行分散对齐"_qs, u"{{第一行文字,还有第二行文字}　,{}　}"_qs},
            {u"08: 3行分散对齐"_qs, u"{{第一行文字,还有第二行文字}　,{哈哈还有第三行文字}　}"_qs},
            {u"09: 4行分散对齐"_qs,
                u"{{第一行文字,还有第二行文字}　,{哈哈还有第三行文字}　,{最后不要忘了第四行文字}　}"_qs},
            {u"10: 张三作词 店小二作曲 (1行)"_qs, u"张三 作词  店小二 作曲"_qs},
            {u"11: 作词：张三 作曲：店小二 (2行,左对齐)"_qs, u"作词：张三 \\n作曲：店小二"_qs},
            {u"12: 张三作词 店小二作曲 (2行,右对齐)"_qs, u"{张三 作词\\n店小二 作曲}"_qs},
            {u"13: 多行文字(左对齐)"_qs, u"第一行文字\\n还有第二行文字\\n哈哈还有第三行文字"_qs},
            {u"14: 多行文字(右对齐)"_qs, u"{第一行文字\\n还有第二行文字\\n哈哈还有第三行文字}"_qs},
        },
        CodeTips() + QStringList {QString(), u"按F1可在光标处插入全角空格。"_qs}, tbitWordsByAndMusicBy, AParent)
{
    // In the table above, the text after an inner group's closing brace is its suffix, such as 作词.
    // By the captions, groups with no suffix are shown with 词 and 曲, as in 03, while the
    // plain-line samples 07 to 09 carry a full-width blank in that place. That blank is easily
    // lost when editing the table.
    setObjectName(QStringLiteral("TNbx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText"));
}

bool TNbx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText::FormKeyDown(QKeyEvent *AKey)
{
    // Only Shift, Ctrl and Alt count as modifiers here; other flags, such as the keypad one, are
    // masked out and do not stop F1 from working.
    const Qt::KeyboardModifiers AMods = AKey->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (AKey->key() == Qt::Key_F1 && AMods == Qt::NoModifier) {
        TRkMyUtilsVCL::Edit_InsertText(ledFinalText, QString(QChar(0x3000)));
        // True marks the key as used up, unlike the base picker, which lets its keys pass on.
        return true;
    }
    return TNbx4FormEditTitleBlock_GetABCText::FormKeyDown(AKey);
}

TNbx4FormEditTitleBlock_Expression_GetABCText::TNbx4FormEditTitleBlock_Expression_GetABCText(QWidget *AParent)
    : TNbx4FormEditTitleBlock_GetABCText(QStringLiteral("编辑速度表情"),
        {
            {u"01: 每分钟100拍(4分)"_qs, u"{J=100}"_qs},
            {u"02: 每分钟100拍(8分)"_qs, u"{J_=100}"_qs},
            {u"03: 每分钟100拍(4分附点)"_qs, u"{J.=100}"_qs},
            {u"04: 每分钟100拍(2分)"_qs, u"{J2=100}"_qs},
            {u"05: 每分钟100拍(2分附点)"_qs, u"{J2.=100}"_qs},
            {u"06: 每分钟100拍(4分) 欢快地"_qs, u"{J=100} 欢快地"_qs},
            {u"07: 稍慢 庄重、肃穆地"_qs, u"稍慢 庄重、肃穆地"_qs},
            {u"08: 每分钟100拍 亲切地"_qs, u"每分钟100拍 亲切地"_qs},
        },
        CodeTips(), tbitExpression, AParent)
{
    // By the captions, J stands for a quarter-note beat, J_ for an eighth, J2 for a half, and a
    // dot after it makes the beat dotted: "{J2.=100}" is 100 dotted halves a minute. Words may
    // follow the braces or stand alone, as in 07 and 08.
    setObjectName(QStringLiteral("TNbx4FormEditTitleBlock_Expression_GetABCText"));
}

bool ExecuteEditTitleBlock_KeyAndMeters_GetABCText(TrecNbx4FormInfo_GetABCTextOfKeyAndMeters &AInfo)
{
    // The derived form's own SetHMIFromInfo and GetInfoFromHMI take this record and hide the base
    // pair, which works on a bare QString; that is why each picker has its own record type and
    // launcher.
    return Nbx4ExecuteForm<TNbx4FormEditTitleBlock_KeyAndMeters_GetABCText>(AInfo);
}

bool ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText(TrecNbx4FormInfo_GetABCTextOfWordsByAndMusicBy &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText>(AInfo);
}

bool ExecuteEditTitleBlock_Expression_GetABCText(TrecNbx4FormInfo_GetABCTextOfExpression &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditTitleBlock_Expression_GetABCText>(AInfo);
}
