/*
 * Edits a whole lyric verse: its start, row, options and text, with commands that clean, wrap,
 * copy and paste the text. SetHMIFromInfo fills the controls from the record, and
 * GetFormInfoFromHMI builds the record again for both the preview and the result. Positions and
 * verse numbers count from 0 in the record and from 1 on the form. Text passes through ToMemoText
 * on its way into the box and MemoText on its way out, which change the line breaks. The edit
 * type, score buffer and text range must be set before the form is filled and shown.
 */
#include "Nbx4.Form.EditLyricVerse.h"

#include "MyUtils.Format.h"
#include "MyUtils.HeldText.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Form.EditLyricVerse.Text.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.SimpleBuffer.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>

const char16_t Nbx4LyricVerse_SampleText[] = u"跑马溜溜的山上，\r\n一朵溜溜的云哟。\r\n端端溜溜的照在，\r\n"
                                             u"康定溜溜的城哟。\r\n月亮弯弯，\r\n康定溜溜的城哟。";

namespace {

// The constructor sets this family and the pixel size below, TextFontIsDefault compares with them
// and ToggleTextFont returns to them; all three must use the same pair.
const QString cDefaultFontFamily = QStringLiteral("Tahoma");
constexpr int cDefaultFontPixels = 20; // the height -20 of the form's text box

// The text box holds line breaks as LF; the verse text may hold CR LF or CR.
QString ToMemoText(const QString &AText)
{
    QString S = AText;
    // CR LF must go before the lone CR: the other way round, each CR LF would turn into two line
    // breaks and add an empty line.
    S.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    S.replace(u'\r', u'\n');
    return S;
}

// The text box's text with the characters it holds behind stand-ins as they are.
QString MemoText(const QPlainTextEdit *AMemo)
{
    // Every line break leaves the box as CR LF, the form that the text commands and the record
    // work with.
    return HeldText::MemoText(AMemo).replace(u'\n', QStringLiteral("\r\n"));
}

// The text box's text set without its signals, the held characters behind stand-ins.
void SetMemoText(QPlainTextEdit *AMemo, const QString &AText)
{
    HeldText::SetMemoText(AMemo, ToMemoText(AText));
}

QLabel *NewLabel(const QString &ACaption, QWidget *AParent, int AX, int AY, int AW)
{
    auto *ALabel = new QLabel(ACaption, AParent);
    ALabel->setGeometry(AX, AY, AW, 22);
    return ALabel;
}

QSpinBox *NewSpin(const char *AName, int AMin, int AMax, QWidget *AParent, int AX, int AY, int AW)
{
    auto *ASpin = new QSpinBox(AParent);
    ASpin->setObjectName(QString::fromLatin1(AName));
    ASpin->setRange(AMin, AMax);
    ASpin->setGeometry(AX, AY, AW, 22);
    return ASpin;
}

QCheckBox *NewCheck(const char *AName, const QString &ACaption, QWidget *AParent, int AX, int AY, int AW)
{
    auto *ACheck = new QCheckBox(ACaption, AParent);
    ACheck->setObjectName(QString::fromLatin1(AName));
    ACheck->setGeometry(AX, AY, AW, 22);
    return ACheck;
}

const QStringList &HelpLines()
{
    static const QStringList Lines {QStringLiteral("“歌词”编辑窗口帮助"), QString(37, u'-'), QString(),
        QStringLiteral("歌词录入要点："), QString(20, u'-'),
        QStringLiteral("(1) 尽量先校对好旋律并添加好必要的连线(弧线)，然后再添加歌词."),
        QStringLiteral("(2) 添加歌词时,尽量整段录入,不要逐行或者逐句录入,更不要逐字录入."),
        QStringLiteral("(3) 添加歌词时,既可以自动歌词对位,也可以手动使用/来定位."),
        QStringLiteral("(4) 歌词添加之后,依然可以有多种手段进行可视化的歌词位置调整."), QString(),
        QStringLiteral("歌词修改要点："), QString(20, u'-'),
        QStringLiteral("(1) 标准模式下(或者扩展模式下)，双击任一歌词，即可弹出“修改歌词段落”对话框进行修改。"),
        QStringLiteral("(2) 如果是改正某个错别字(或者增删标点符号)，那么直接删除再修改即可(当然，也可以通过“修改单个歌词”对话框来进行)。"),
        QStringLiteral("(3) 如果是增删歌词文字，那么修改时需要注意定位符(斜杠)。增删文字之后，肯定需要重新调整歌词位置。"),
        QStringLiteral("(4) 对初学者来说，建议在增删歌词文字时，先按F1键去除多余的定位符(斜杠)，然后再修改，这样可以避免定位符(斜杠)的干扰。"),
        QStringLiteral("(5) 通过使用ABC代码，可以在这里实现一音多字、歌词横线、男女前缀等。当然，这些操作也可以通过“修改单个歌词”对话框来进行。"),
        QString(), QStringLiteral("歌词的ABC代码语法概要："), QString(20, u'-'),
        QStringLiteral("(1) 跳过音符-->我/ 或者 我，/// 或者{我们}//"), QStringLiteral("(2) 一音多字-->{我们}"),
        QStringLiteral("(3) 前缀-->{(女)[我]}"), QStringLiteral("(4) 横线(节奏线)-->{我_们__}"),
        QStringLiteral("(5) 居中-->{前缀[居中]后缀}"), QString(), QStringLiteral("本窗口相关快捷键："),
        QStringLiteral("(1) F1-->去除所有控制符，包括斜杠"), QStringLiteral("(2) F2-->弹出“处理歌词”下拉菜单"),
        QStringLiteral("(3) F3-->选区两端添加大括号"), QStringLiteral("(4) F4-->从外部粘贴歌词")};
    return Lines;
}

const QString cFontSettingMessage
    = QStringLiteral("在菜单“编辑-->设置文本字体”当中，可以设置歌词字体和大小. 相应的快捷键是Ctrl+F5.");

} // namespace

TNbx4FormEditLyricVerse::TNbx4FormEditLyricVerse(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditLyricVerse"));
    setWindowTitle(QStringLiteral("添加歌词段落"));
    setFixedSize(640, 560);

    gbStart = new QGroupBox(QStringLiteral("起始位置"), this);
    gbStart->setObjectName(QStringLiteral("gbStart"));
    gbStart->setGeometry(8, 8, 300, 52);
    NewLabel(QStringLiteral("第"), gbStart, 8, 22, 16);
    sedHorzLocation_MeasurePos = NewSpin("sedHorzLocation_MeasurePos", 1, 9999, gbStart, 26, 22, 64);
    NewLabel(QStringLiteral("小节，第"), gbStart, 94, 22, 56);
    sedHorzLocation_NotePos = NewSpin("sedHorzLocation_NotePos", 1, 9999, gbStart, 150, 22, 64);
    NewLabel(QStringLiteral("个音符"), gbStart, 218, 22, 60);

    NewLabel(QStringLiteral("起始段号："), this, 320, 12, 70);
    sedStartVerseNumber = NewSpin("sedStartVerseNumber", 1, 99, this, 390, 12, 56);
    NewLabel(QStringLiteral("段落数量："), this, 456, 12, 70);
    sedVerseCount = NewSpin("sedVerseCount", 1, 9, this, 526, 12, 56);
    cbShowVerseNumber = NewCheck("cbShowVerseNumber", QStringLiteral("显示段号"), this, 320, 38, 90);
    cbLockVertLocate = NewCheck("cbLockVertLocate", QStringLiteral("锁定"), this, 416, 38, 56);
    NewLabel(QStringLiteral("位置："), this, 474, 38, 40);
    ledVertLocation_Locked = new QLineEdit(this);
    ledVertLocation_Locked->setObjectName(QStringLiteral("ledVertLocation_Locked"));
    ledVertLocation_Locked->setGeometry(514, 38, 64, 22);
    udVertLocation_Locked = new TNbx4UpDown(ledVertLocation_Locked, 0.5f, 1, 0.0f, 0.0f, this);
    udVertLocation_Locked->setGeometry(580, 38, 17, 22);

    cbOcupy = NewCheck("cbOcupy", QStringLiteral("水平占位(歌词避让)"), this, 8, 66, 170);
    cbAutoRightLocate = NewCheck(
        "cbAutoRightLocate", QStringLiteral("自动歌词对位(自动跳过连线、休止符、伴奏)(&A)"), this, 180, 66, 330);

    // The menu "处理歌词"; its function keys are the form's (FormKeyDown), shown after a tab as
    // reminders only.
    mnuProcessLyrics = new QMenu(this);
    mnuProcessLyrics->setObjectName(QStringLiteral("mnuProcessLyrics"));
    // The handler is copied into the connection, so it stays valid after the constructor has
    // returned. It runs through RunGuarded like the other events of the form.
    const auto Item = [this](QMenu *AMenu, const QString &ACaption, std::function<void()> AHandler) {
        QAction *A = AMenu->addAction(ACaption);
        connect(A, &QAction::triggered, this, [this, AHandler] { RunGuarded(AHandler); });
        return A;
    };
    Item(mnuProcessLyrics, QStringLiteral("歌词填写示范"), [this] { FillSample(); });
    mnuProcessLyrics->addSeparator();
    Item(mnuProcessLyrics, QStringLiteral("去除所有控制符(提取歌词)\tF1"), [this] { RemoveAllControlChars(); });
    Item(mnuProcessLyrics, QStringLiteral("去除定位符(斜杠)\tCtrl+F1"), [this] { RemovePositionMarkers(); });
    Item(mnuProcessLyrics, QStringLiteral("去除空白\tAlt+F1"), [this] { RemoveAllBlanks(); });
    mnuProcessLyrics->addSeparator();
    Item(mnuProcessLyrics, QStringLiteral("选区两端添加大括号  ({和})\tF3"),
        [this] { WrapSelection(QStringLiteral("{"), QStringLiteral("}")); });
    Item(mnuProcessLyrics, QStringLiteral("选区两端添加大中括号  ({[和]})\tCtrl+F3"),
        [this] { WrapSelection(QStringLiteral("{["), QStringLiteral("]}")); });
    Item(mnuProcessLyrics, QStringLiteral("选区两端添加中括号  ([和])\tShift+F3"),
        [this] { WrapSelection(QStringLiteral("["), QStringLiteral("]")); });
    mnuProcessLyrics->addSeparator();
    Item(mnuProcessLyrics, QStringLiteral("复制全部  (去除所有控制符)\tF9"), [this] { CopyToClipboard(false); });
    Item(mnuProcessLyrics, QStringLiteral("复制选区  (去除所有控制符)\tShift+F9"), [this] { CopyToClipboard(true); });
    Item(mnuProcessLyrics, QStringLiteral("粘贴全部  (去除空白并添加标点)\tF4"), [this] { PasteFromClipboard(true); });
    Item(mnuProcessLyrics, QStringLiteral("粘贴选区  (去除空白并添加标点)\tShift+F4"), [this] { PasteFromClipboard(false); });
    mnuProcessLyrics->addSeparator();
    Item(mnuProcessLyrics, QStringLiteral("切换实际字体和缺省字体\tF5"), [this] { ToggleTextFont(); });
    Item(mnuProcessLyrics, QStringLiteral("修改歌词字体和大小"), [] { TRkMyUtilsWindows::MyShowMessage(cFontSettingMessage); });

    mnuLyricFont = new QMenu(this);
    mnuLyricFont->setObjectName(QStringLiteral("mnuLyricFont"));
    mnuLyricFont->addAction(QStringLiteral("选择歌词字体："))->setEnabled(false);
    // An action group is exclusive by default, so checking one font unchecks the other two and
    // GetFormInfoFromHMI finds at most one of them checked.
    auto *AFonts = new QActionGroup(this);
    const auto FontItem = [&](const QString &ACaption) {
        QAction *A = Item(mnuLyricFont, ACaption, [this] { RefreshPreview(); });
        A->setCheckable(true);
        AFonts->addAction(A);
        return A;
    };
    actFontLyric = FontItem(QStringLiteral("歌词 (默认)"));
    actFontLyricExtra1 = FontItem(QStringLiteral("歌词附加1"));
    actFontLyricExtra2 = FontItem(QStringLiteral("歌词附加2"));
    mnuLyricFont->addSeparator();
    Item(mnuLyricFont, QStringLiteral("设置字体……"), [] { TRkMyUtilsWindows::MyShowMessage(cFontSettingMessage); });

    const auto SpeedButton = [this](const char *AName, const QString &ACaption, QMenu *AMenu, int AX) {
        auto *B = new QToolButton(this);
        B->setObjectName(QString::fromLatin1(AName));
        B->setText(ACaption);
        B->setGeometry(AX, 92, 90, 24);
        // A click on these buttons leaves the keyboard focus in the text box, where the menu
        // commands do their work.
        B->setFocusPolicy(Qt::NoFocus);
        connect(B, &QToolButton::clicked, this, [AMenu, B] { AMenu->popup(B->mapToGlobal(QPoint(0, B->height()))); });
        return B;
    };
    btnProcessLyrics = SpeedButton("btnProcessLyrics", QStringLiteral("处理歌词"), mnuProcessLyrics, 8);
    btnLyricFont = SpeedButton("btnLyricFont", QStringLiteral("歌词字体"), mnuLyricFont, 104);

    gbLyrics = new QGroupBox(QStringLiteral("本段歌词"), this);
    gbLyrics->setObjectName(QStringLiteral("gbLyrics"));
    gbLyrics->setGeometry(8, 120, 624, 230);
    NewLabel(QStringLiteral("请在这里输入本段歌词。"), gbLyrics, 8, 18, 200);
    NewLabel(QStringLiteral("允许多行！推荐按照语句分行。注意：勾选\"自动歌词对位\"时定位符/将被忽略。"), gbLyrics, 208, 18,
        410);
    memLyricsABCText = new HeldText::TMemo(gbLyrics);
    memLyricsABCText->setObjectName(QStringLiteral("memLyricsABCText"));
    memLyricsABCText->setGeometry(8, 42, 608, 180);
    QFont AFont(cDefaultFontFamily);
    AFont.setPixelSize(cDefaultFontPixels);
    memLyricsABCText->setFont(AFont);

    gbPreview = new QGroupBox(QStringLiteral("预览  (单行，可能显示不全。重点显示歌词与音符的对应关系)"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(8, 354, 624, 160);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 608, 132);
    imgPreview->SizePictureToControl();

    const auto Button = [this](const char *AName, const QString &ACaption, int AX) {
        auto *B = new QPushButton(ACaption, this);
        B->setObjectName(QString::fromLatin1(AName));
        // In a dialog a push button is otherwise an auto-default one, which Enter could press.
        B->setAutoDefault(false);
        B->setGeometry(AX, 524, 80, 26);
        return B;
    };
    btnSample = Button("btnSample", QStringLiteral("示范填写"), 8);
    btnHelp = Button("btnHelp", QStringLiteral("帮助"), 94);
    btnPreview = Button("btnPreview", QStringLiteral("预览"), 180);
    btnRemove->show();
    btnRemove->setGeometry(380, 524, 80, 26);
    btnOK->setGeometry(466, 524, 80, 26);
    btnCancel->setGeometry(552, 524, 80, 26);

    const auto Preview = [this] { RunGuarded([this] { RefreshPreview(); }); };
    for (QSpinBox *S : {sedHorzLocation_MeasurePos, sedHorzLocation_NotePos, sedVerseCount})
        connect(S, &QSpinBox::valueChanged, this, Preview);
    connect(sedStartVerseNumber, &QSpinBox::valueChanged, this, [this] { RunGuarded([this] { StartVerseNumberChange(); }); });
    // The signal clicked comes from the user's action, not from setChecked, so code that changes
    // the box does not come back through LockClick.
    connect(cbLockVertLocate, &QCheckBox::clicked, this, [this] { RunGuarded([this] { LockClick(); }); });
    for (QCheckBox *C : {cbShowVerseNumber, cbOcupy, cbAutoRightLocate}) connect(C, &QCheckBox::clicked, this, Preview);
    connect(ledVertLocation_Locked, &QLineEdit::textChanged, this, Preview);
    connect(memLyricsABCText, &QPlainTextEdit::textChanged, this, Preview);
    connect(btnPreview, &QPushButton::clicked, this, Preview);
    connect(btnSample, &QPushButton::clicked, this, [this] { RunGuarded([this] { FillSample(); }); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { RunGuarded([this] { ShowHelp(); }); });
    connect(udVertLocation_Locked, &TNbx4UpDown::Click, this,
        [this](TNbx4UDBtnType AButton) { RunGuarded([=, this] { StepLockedRow(AButton); }); });
}

// ---- Filling and reading back ----------------------------------------------------------------------

void TNbx4FormEditLyricVerse::SetHMIFromInfo(const TrecNbx4FormInfo_EditLyricVerse &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加歌词段落"), QStringLiteral("修改歌词段落"), QStringLiteral("删除歌词段落"));
    // An added verse starts where the caller found its note.
    gbStart->setEnabled(EditType() != setAdd);
    const TrecNbx4LyricVerseInfo &V = AInfo.Value;
    // Only a location given by barline and note can be shown in the two fields: barline 4, note 0
    // appears as measure 5, note 1. Any other kind of location shows 1 and 1.
    const bool bBarlineAndNote = V.HorzLocation.IsAbsLocate_BarlineAndNote();
    TRkMyUtilsVCL::SpinEdit_SetValue(
        sedHorzLocation_MeasurePos, bBarlineAndNote ? V.HorzLocation.AbsLocate_BarlineAndNote_BarlinePos + 1 : 1);
    TRkMyUtilsVCL::SpinEdit_SetValue(
        sedHorzLocation_NotePos, bBarlineAndNote ? V.HorzLocation.AbsLocate_BarlineAndNote_NotePos + 1 : 1);
    TRkMyUtilsVCL::SpinEdit_SetValue(sedStartVerseNumber, V.VertInfo.VerseNumber + 1);
    TRkMyUtilsVCL::SpinEdit_SetValue(sedVerseCount, V.VertInfo.VerseCount);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbShowVerseNumber, V.VertInfo.bShowVerseNumber);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbLockVertLocate, V.VertInfo.bLockVertLocation);
    // The row, too, is shown one higher than it is stored: a stored 0.5 appears as 1.5, and
    // GetFormInfoFromHMI takes the 1 off again.
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledVertLocation_Locked, V.VertInfo.VertLocation_Locked + 1.0f, 2);
    ledVertLocation_Locked->setEnabled(V.VertInfo.bLockVertLocation);
    udVertLocation_Locked->setEnabled(V.VertInfo.bLockVertLocation);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupy, V.ExtraData.bOcupy);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbAutoRightLocate, V.bAutoRightLocate);
    actFontLyric->setChecked(V.ExtraData.FontUsage == fuLyric);
    actFontLyricExtra1->setChecked(V.ExtraData.FontUsage == fuLyricExtra1);
    actFontLyricExtra2->setChecked(V.ExtraData.FontUsage == fuLyricExtra2);
    // The text is kept as it was handed in because showEvent's range counts in it; the box holds
    // other line breaks, and so other positions.
    FLyricsTextAtStart = V.ABCText_Lyrics;
    SetMemoText(memLyricsABCText, V.ABCText_Lyrics);
    RefreshPreview();
}

void TNbx4FormEditLyricVerse::GetFormInfoFromHMI(TrecNbx4FormInfo_EditLyricVerse &AInfo) const
{
    AInfo.EditType = EditType();
    TrecNbx4LyricVerseInfo &V = AInfo.Value;
    // Whatever kind of location came in, the record gets a barline and note location, with 1 taken
    // off both fields.
    V.HorzLocation.InitializeToAbsLocate_BarlineAndNote(
        sedHorzLocation_MeasurePos->value() - 1, sedHorzLocation_NotePos->value() - 1);
    V.VertInfo.VerseNumber = sedStartVerseNumber->value() - 1;
    V.VertInfo.VerseCount = sedVerseCount->value();
    V.VertInfo.bShowVerseNumber = cbShowVerseNumber->isChecked();
    V.VertInfo.bLockVertLocation = cbLockVertLocate->isChecked();
    V.VertInfo.VertLocation_Locked = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledVertLocation_Locked, 1.0f) - 1.0f;
    V.ExtraData.bOcupy = cbOcupy->isChecked();
    V.bAutoRightLocate = cbAutoRightLocate->isChecked();
    // If no font is checked, FontUsage keeps the value the record already had.
    if (actFontLyric->isChecked()) V.ExtraData.FontUsage = fuLyric;
    if (actFontLyricExtra1->isChecked()) V.ExtraData.FontUsage = fuLyricExtra1;
    if (actFontLyricExtra2->isChecked()) V.ExtraData.FontUsage = fuLyricExtra2;
    // Blank lines at the head go and every line is trimmed; the line break after the last line
    // carries nothing.
    QString Lyrics = ABC_Text_TrimLines(MemoText(memLyricsABCText));
    while (Lyrics.endsWith(u'\r')) Lyrics.chop(1);
    V.ABCText_Lyrics = Lyrics;
}

// ---- Checks and keys ---------------------------------------------------------------------------------

bool TNbx4FormEditLyricVerse::CheckInput(bool bShowMessage)
{
    const bool bTextBlank = memLyricsABCText->toPlainText().trimmed().isEmpty();
    float AValue = 0;
    // The row field is tested only while it is enabled, since without the lock its number is not
    // in use.
    const bool bNumberOk = !ledVertLocation_Locked->isEnabled()
        || TNbx4HMICommon::TryTextToSingle(ledVertLocation_Locked->text(), AValue);
    if (!bTextBlank && bNumberOk) return true;
    if (!bShowMessage) return false;
    // A blank text is reported before a bad number, so when both are wrong the user sees the
    // message about the text first.
    if (!bTextBlank)
        TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(Nbx4Message_InvalidNumber));
    else if (windowTitle().contains(QStringLiteral("添加")))
        TRkMyUtilsWindows::MyShowMessage(
            QStringLiteral("正在添加歌词段落，歌词内容不能是空的。\r\n\r\n如果您不想添加歌词段落，应当点击“取消”按钮。"));
    else
        TRkMyUtilsWindows::MyShowMessage(
            QStringLiteral("正在修改歌词段落。歌词内容不能是空的。\r\n\r\n如果您想删除歌词段落，应当点击“删除”按钮。"));
    return false;
}

// OK first takes the blanks out that the lyrics do not need (the wide blank stays), then checks.
bool TNbx4FormEditLyricVerse::Check()
{
    const QString Cleaned = LyricVerseText_RemoveBlanks(MemoText(memLyricsABCText), false);
    // Written back only if something went, so a text that needs no cleaning is not replaced. \"我
    // 们\" becomes \"我们\", while \"la la\" keeps its blank. The cleaned text stays in the box even
    // when the check then fails.
    if (Cleaned != MemoText(memLyricsABCText)) HeldText::SetEditText(memLyricsABCText, ToMemoText(Cleaned));
    return CheckInput(true);
}

bool TNbx4FormEditLyricVerse::FormKeyDown(QKeyEvent *AKey)
{
    // Other modifier bits are masked out because the keypad's Enter carries one of its own, which
    // would make the exact comparisons below fail for Ctrl+Enter.
    const Qt::KeyboardModifiers M = AKey->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Each flag means this modifier and no other, so Ctrl+Shift+F1 matches none of them and is
    // returned as not handled.
    const bool bNone = M == Qt::NoModifier, bShift = M == Qt::ShiftModifier, bCtrl = M == Qt::ControlModifier,
               bAlt = M == Qt::AltModifier;
    switch (AKey->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter alone is a line break of the text.
        if (!bCtrl) return false;
        btnOKClick();
        return true;
    case Qt::Key_Escape:
        btnCancelClick();
        return true;
    case Qt::Key_F1:
        if (bNone) RemoveAllControlChars();
        else if (bCtrl) RemovePositionMarkers();
        else if (bAlt) RemoveAllBlanks();
        else if (bShift) ShowHelp();
        else return false;
        return true;
    case Qt::Key_F2:
        if (!bNone) return false;
        mnuProcessLyrics->popup(btnProcessLyrics->mapToGlobal(QPoint(0, btnProcessLyrics->height())));
        return true;
    case Qt::Key_F3:
        if (bNone) WrapSelection(QStringLiteral("{"), QStringLiteral("}"));
        else if (bShift) WrapSelection(QStringLiteral("["), QStringLiteral("]"));
        else if (bCtrl) WrapSelection(QStringLiteral("{["), QStringLiteral("]}"));
        else return false;
        return true;
    case Qt::Key_F4:
        if (!bNone && !bShift) return false;
        // The two flags run in opposite senses: here the plain key passes true for the whole text,
        // while for F9 it is Shift that passes true, for the selection only.
        PasteFromClipboard(bNone);
        return true;
    case Qt::Key_F5:
        if (!bNone) return false;
        ToggleTextFont();
        return true;
    case Qt::Key_F9:
        if (!bNone && !bShift) return false;
        CopyToClipboard(bShift);
        return true;
    default:
        return false;
    }
}

void TNbx4FormEditLyricVerse::showEvent(QShowEvent *AEvent)
{
    TNbx4FormModal::showEvent(AEvent);
    // Without a range, as when no particular syllable was picked, the cursor and the focus stay as
    // they are.
    if (FTextRangeWithinVerseABCText.IsInvalidOrEmpty()) return;
    // The range counts in the verse text as it was handed in, whose line breaks may be CR LF or CR.
    const QString &Lyrics = FLyricsTextAtStart;
    // Converting the text before the range and taking its length gives the position in the box. In
    // \"我\\r\\n你\" the range of \"你\" starts at 3; the text before it shrinks to two characters,
    // so the selection starts at 2. The end is found the same way, with 1 added because
    // GetEndIndex names the last character of the range.
    const int32_t Start = int32_t(ToMemoText(Lyrics.left(FTextRangeWithinVerseABCText.StartIndex)).size());
    const int32_t End = int32_t(ToMemoText(Lyrics.left(FTextRangeWithinVerseABCText.GetEndIndex() + 1)).size());
    QTextCursor C = memLyricsABCText->textCursor();
    // Both positions are capped at the length of the box's text, because a text cursor does not
    // move to a position beyond the end.
    C.setPosition(std::min<int32_t>(Start, int32_t(memLyricsABCText->toPlainText().size())));
    C.setPosition(std::min<int32_t>(End, int32_t(memLyricsABCText->toPlainText().size())), QTextCursor::KeepAnchor);
    memLyricsABCText->setTextCursor(C);
    memLyricsABCText->setFocus(Qt::OtherFocusReason);
}

// ---- The text commands -------------------------------------------------------------------------------

void TNbx4FormEditLyricVerse::SetAutoRightLocateQuietly()
{
    // Called after the slashes have been taken out: with no position marks left, the syllables
    // have to find their notes by automatic alignment. The callers refresh the preview themselves.
    TRkMyUtilsVCL::CheckBox_SetChecked(cbAutoRightLocate, true);
}

void TNbx4FormEditLyricVerse::RemoveAllControlChars()
{
    // All marks go, with the blanks they leave behind: \"{我_们}/好\" becomes \"我们好\".
    SetMemoText(memLyricsABCText, LyricVerseText_StripControlChars(MemoText(memLyricsABCText)));
    SetAutoRightLocateQuietly();
    RefreshPreview();
}

void TNbx4FormEditLyricVerse::RemovePositionMarkers()
{
    // Only the slashes and needless blanks go; braces, brackets and underlines stay. \"我/们\"
    // becomes \"我们\", and \"la/la\" becomes \"la la\" so that the words do not run together.
    SetMemoText(memLyricsABCText, LyricVerseText_RemoveSlashes(MemoText(memLyricsABCText)));
    SetAutoRightLocateQuietly();
    RefreshPreview();
}

void TNbx4FormEditLyricVerse::RemoveAllBlanks()
{
    // The slashes stay in the text here, so the automatic alignment box is left as the user set
    // it.
    SetMemoText(memLyricsABCText, LyricVerseText_RemoveBlanks(MemoText(memLyricsABCText), true));
    RefreshPreview();
}

void TNbx4FormEditLyricVerse::WrapSelection(const QString &AOpen, const QString &AClose)
{
    QTextCursor C = memLyricsABCText->textCursor();
    if (!C.hasSelection()) return;
    // The selection is replaced by itself between the two marks: \"我们\" with F3 becomes \"{我们}\".
    // The line feed passed here keeps a selection over several lines in the box's own form.
    HeldText::ReplaceSelection(memLyricsABCText, AOpen + HeldText::SelectedText(C, QStringLiteral("\n")) + AClose);
}

void TNbx4FormEditLyricVerse::CopyToClipboard(bool bSelectionOnly)
{
    QString S = bSelectionOnly ? TRkMyUtilsVCL::Memo_GetSelectionText(memLyricsABCText) : MemoText(memLyricsABCText);
    if (S.isEmpty()) return;
    S = LyricVerseText_StripControlChars(S);
    // Tested again because a text of nothing but marks, such as \"[]\", is empty once stripped;
    // the clipboard then keeps what it had.
    if (!S.isEmpty()) QApplication::clipboard()->setText(S);
}

// The cleaned text goes back on the clipboard first, so that the text box pastes what it shows.
void TNbx4FormEditLyricVerse::PasteFromClipboard(bool bAll)
{
    QClipboard *AClipboard = QApplication::clipboard();
    const QMimeData *AData = AClipboard->mimeData();
    if (!AData || !AData->hasText()) return;
    // Blanks go first so that the true last character of a line is seen: in \"山上， \" the blank
    // after the comma is removed, and the line gets no second mark. The false asks for the
    // full-width comma.
    const QString S = LyricVerseText_AddPunctuation(LyricVerseText_RemoveBlanks(AData->text(), true), false);
    // From here on AData must not be used, since a change of the clipboard can make its pointer
    // invalid.
    AClipboard->setText(S);
    // Selecting everything first turns the replacement below into one of the whole text.
    if (bAll) memLyricsABCText->selectAll();
    HeldText::ReplaceSelection(memLyricsABCText, S);
}

bool TNbx4FormEditLyricVerse::TextFontIsDefault() const
{
    const QFont F = memLyricsABCText->font();
    // A font set in points reports a pixel size of -1, so it never counts as the default, even in
    // the same family.
    return F.family() == cDefaultFontFamily && F.pixelSize() == cDefaultFontPixels;
}

void TNbx4FormEditLyricVerse::ToggleTextFont()
{
    if (TextFontIsDefault()) {
        // If no font can be made for the lyrics, the box keeps the default one. The toggle changes
        // only how the text box looks; the verse's own font is chosen in the other menu.
        if (const std::optional<QFont> F = CreateGDIFontOfUsage(fuLyric)) memLyricsABCText->setFont(*F);
        return;
    }
    QFont F(cDefaultFontFamily);
    F.setPixelSize(cDefaultFontPixels);
    memLyricsABCText->setFont(F);
}

void TNbx4FormEditLyricVerse::FillSample()
{
    SetMemoText(memLyricsABCText, QString::fromUtf16(Nbx4LyricVerse_SampleText));
    RefreshPreview();
}

void TNbx4FormEditLyricVerse::ShowHelp()
{
    TRkMyUtilsWindows::MyShowMessage(HelpLines().join(QStringLiteral("\r\n")));
}

// ---- The row ---------------------------------------------------------------------------------------

void TNbx4FormEditLyricVerse::LockClick()
{
    const bool bLock = cbLockVertLocate->isChecked();
    ledVertLocation_Locked->setEnabled(bLock);
    udVertLocation_Locked->setEnabled(bLock);
    // Each click on the lock, on or off, puts the row back to the first verse number: with a start
    // number of 2 the field shows row 2, whatever was typed there before.
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledVertLocation_Locked, float(sedStartVerseNumber->value()), 1);
    RefreshPreview();
}

void TNbx4FormEditLyricVerse::StartVerseNumberChange()
{
    // A new first verse number gives up the locked row, and the row field follows the number:
    // going from 1 to 3 puts it at 3.
    TRkMyUtilsVCL::CheckBox_SetChecked(cbLockVertLocate, false);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledVertLocation_Locked, float(sedStartVerseNumber->value()), 1);
    RefreshPreview();
}

void TNbx4FormEditLyricVerse::StepLockedRow(TNbx4UDBtnType AButton)
{
    float AValue = 0;
    // A text that is not a number is left alone, so stepping never overwrites a half-typed entry.
    // Otherwise the row moves by half a row: from 2 to 2.5, or down to 1.5.
    if (!TNbx4HMICommon::TryTextToSingle(ledVertLocation_Locked->text(), AValue)) return;
    AValue += AButton == btNext ? 0.5f : -0.5f;
    // Written with its change event: the preview follows.
    ledVertLocation_Locked->setText(Format_Fixed(AValue, 1));
}

// ---- The preview -------------------------------------------------------------------------------------

// The melody from the full-beat note before the verse's start, the verse under it: one wide blank
// for each note before the start, then the verse's syllables from its first note on.
void TNbx4FormEditLyricVerse::RefreshPreview()
{
    imgPreview->SizePictureToControl();
    // Without a score there is no melody to place the lyrics under, so only the empty image is
    // updated.
    if (!FScoreBuffer) {
        imgPreview->update();
        return;
    }
    TrecNbx4FormInfo_EditLyricVerse AInfo;
    AInfo.SetToDefault();
    GetFormInfoFromHMI(AInfo);
    QString Voice, Lyrics;
    int32_t NotesBefore = 0;
    // The fields can name a measure or note for which the score yields no melody; the call then
    // returns false and no text is drawn.
    if (!FScoreBuffer->LyricVersePreview_GetABCText_FromHorzLocation(AInfo.Value.HorzLocation, false, Voice, NotesBefore)) {
        imgPreview->update();
        return;
    }
    FScoreBuffer->Lyric_GetABCTextOfVerse(AInfo.Value, true, Lyrics);
    // Each wide blank takes up one note, so with two notes before the start the first syllable
    // falls under the third. The maximum guards against a negative count.
    Lyrics = QString(std::max(0, NotesBefore), QChar(0x3000)) + Lyrics;
    // The location is reset only now, because both calls on the score need the real one. The drawn
    // melody is a short piece of its own, in which a start measure counted from the whole score
    // would point to the wrong place.
    AInfo.Value.HorzLocation.SetToDefault();
    DrawABCTextToImage(imgPreview, Voice, AInfo.Value.ToABCText_VersePrefix() + u' ' + Lyrics, 1.0f, true, nssNormal, false);
    imgPreview->update();
}

bool ExecuteEditLyricVerse(
    TrecNbx4FormInfo_EditLyricVerse &AInfo, const TRkRange &ATextRange, const TNbx4SimpleBuffer *AScoreBuffer)
{
    // The edit type must come before SetHMIFromInfo, which takes the caption and the state of the
    // start fields from it, and the score before the preview that ends that call. The range is
    // used once the form is shown. Unless the form ends with OK, the caller's record stays
    // unchanged.
    const std::unique_ptr<TNbx4FormEditLyricVerse> AForm = std::make_unique<TNbx4FormEditLyricVerse>();
    AForm->SetEditType(AInfo.EditType);
    AForm->SetScoreBuffer(AScoreBuffer);
    AForm->SetTextRangeWithinVerseABCText(ATextRange);
    AForm->SetHMIFromInfo(AInfo);
    if (AForm->ShowModal() != mrOk) return false;
    AForm->GetFormInfoFromHMI(AInfo);
    return true;
}
