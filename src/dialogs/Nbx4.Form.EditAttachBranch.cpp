#include "Nbx4.Form.EditAttachBranch.h"

#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.HMI.Preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr char16_t cIdeographicSpace = u'\u3000';
// A scale step is made only when the new value stays above 0.1 less a tolerance.
constexpr float cMinScaleAfterStep = 0.09f;

QLabel *NewLabel(const QString &ACaption, const char *AName, QWidget *AParent, const QRect &AGeometry)
{
    auto *L = new QLabel(ACaption, AParent);
    L->setObjectName(QString::fromLatin1(AName));
    L->setGeometry(AGeometry);
    return L;
}

QLineEdit *NewEdit(const char *AName, QWidget *AParent, const QRect &AGeometry)
{
    auto *E = new QLineEdit(AParent);
    E->setObjectName(QString::fromLatin1(AName));
    E->setGeometry(AGeometry);
    return E;
}

QPushButton *NewButton(const QString &ACaption, const char *AName, QWidget *AParent, const QRect &AGeometry)
{
    auto *B = new QPushButton(ACaption, AParent);
    B->setObjectName(QString::fromLatin1(AName));
    B->setAutoDefault(false);
    B->setGeometry(AGeometry);
    return B;
}

// The ideographic spaces at the lyric text's start shown as the slashes they stand for.
QString LeadingIdeographicSpacesToSlashes(QString AText)
{
    for (int32_t i = 0; i < AText.size() && AText[i] == cIdeographicSpace; ++i) AText[i] = u'/';
    return AText;
}

// A pasted line break must not reach the section's line: in the melody it is a blank, in the
// lyrics the verse break the lyric notation writes "\n".
QString MelodyFromEdit(const QLineEdit *AEdit)
{
    QString T = AEdit->text();
    T.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    T.replace(u'\r', u' ');
    T.replace(u'\n', u' ');
    return T;
}

QString LyricsFromEdit(const QLineEdit *AEdit)
{
    QString T = AEdit->text();
    T.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    T.replace(u'\r', QStringLiteral("\\n"));
    T.replace(u'\n', QStringLiteral("\\n"));
    return ABC_Text_LeadingSlashesToIdeographicSpaces(T);
}

} // namespace

TNbx4FormEditAttachBranch::TNbx4FormEditAttachBranch(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditAttachBranch"));
    setWindowTitle(QStringLiteral("编辑临时声部"));
    setFixedSize(620, 430);

    lblInitMeter = NewLabel(QStringLiteral("初始拍号："), "lblInitMeter", this, QRect(8, 10, 90, 22));
    cbbInitMeter = new QComboBox(this);
    cbbInitMeter->setObjectName(QStringLiteral("cbbInitMeter"));
    cbbInitMeter->addItems(TrecNbx4Meter::AllMetersList());
    cbbInitMeter->setCurrentIndex(0);
    cbbInitMeter->setGeometry(100, 10, 90, 22);
    lblInitBeatPos = NewLabel(QStringLiteral("初始节拍位置(8分音符数量)："), "lblInitBeatPos", this, QRect(210, 10, 190, 22));
    sedInitBeatPos_8thCount = new QSpinBox(this);
    sedInitBeatPos_8thCount->setObjectName(QStringLiteral("sedInitBeatPos_8thCount"));
    sedInitBeatPos_8thCount->setRange(0, 20);
    sedInitBeatPos_8thCount->setGeometry(400, 10, 60, 22);

    lblABCText_Voice = NewLabel(QStringLiteral("ABC代码-旋律："), "lblABCText_Voice", this, QRect(8, 42, 110, 22));
    ledABCText_Voice = NewEdit("ledABCText_Voice", this, QRect(120, 42, 490, 22));
    lblABCText_Lyrics = NewLabel(QStringLiteral("ABC代码-歌词："), "lblABCText_Lyrics", this, QRect(8, 72, 110, 22));
    ledABCText_Lyrics = NewEdit("ledABCText_Lyrics", this, QRect(120, 72, 490, 22));

    // The offsets and scales step through the dialog's own rule (StepClick), not the frame's.
    const auto NumberRow = [this](const QString &ACaption, const char *ALabelName, const char *AEditName, int x,
                               int y, QLineEdit *&AEdit, TNbx4UpDown *&AUpDown) {
        NewLabel(ACaption, ALabelName, this, QRect(x, y, 60, 22));
        AEdit = NewEdit(AEditName, this, QRect(x + 60, y, 70, 22));
        AUpDown = new TNbx4UpDown(AEdit, 0.05f, 2, -1.0e6f, 1.0e6f, this);
        AUpDown->setGeometry(x + 132, y, 20, 22);
        connect(AUpDown, &TNbx4UpDown::Click, this,
            [this, AUpDown](TNbx4UDBtnType AButton) { RunGuarded([=, this] { StepClick(AUpDown, AButton); }); });
    };
    NumberRow(QStringLiteral("偏移X："), "lblOffsetCoefX", "ledOffsetCoefX", 8, 104, ledOffsetCoefX, udOffsetCoefX);
    NumberRow(QStringLiteral("偏移Y："), "lblOffsetCoefY", "ledOffsetCoefY", 8, 134, ledOffsetCoefY, udOffsetCoefY);
    NumberRow(QStringLiteral("比例X："), "lblScaleX", "ledScaleX", 180, 104, ledScaleX, udScaleX);
    NumberRow(QStringLiteral("比例Y："), "lblScaleY", "ledScaleY", 180, 134, ledScaleY, udScaleY);

    cbAutoAlign = new QCheckBox(QStringLiteral("自动对齐主声部"), this);
    cbAutoAlign->setObjectName(QStringLiteral("cbAutoAlign"));
    cbAutoAlign->setGeometry(360, 104, 150, 22);
    cbOcupy = new QCheckBox(QStringLiteral("占位"), this);
    cbOcupy->setObjectName(QStringLiteral("cbOcupy"));
    cbOcupy->setGeometry(520, 104, 90, 22);

    lblSubStyle = NewLabel(QStringLiteral("音符风格："), "lblSubStyle", this, QRect(360, 134, 80, 22));
    cbbSubStyleToForceUse = new QComboBox(this);
    cbbSubStyleToForceUse->setObjectName(QStringLiteral("cbbSubStyleToForceUse"));
    cbbSubStyleToForceUse->addItems({QStringLiteral("自动"), QStringLiteral("普通"), QStringLiteral("压扁"),
        QStringLiteral("缩小"), QStringLiteral("倚音"), QStringLiteral("普通+倾斜"), QStringLiteral("压扁+倾斜"),
        QStringLiteral("缩小+倾斜"), QStringLiteral("倚音+倾斜")});
    cbbSubStyleToForceUse->setGeometry(440, 134, 110, 22);

    TrecNbx4SymbolAttachBranch Defaults;
    lblColor = NewLabel(QStringLiteral("颜色："), "lblColor", this, QRect(8, 166, 60, 22));
    ColorBox = new TNbx4ColorBox(Defaults.GetColor(), this);
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    ColorBox->setGeometry(68, 166, 160, 22);

    gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(8, 198, 604, 184);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 588, 156);
    imgPreview->SizePictureToControl();

    btnWithinSymbolEdit = NewButton(QStringLiteral("在线编辑"), "btnWithinSymbolEdit", this, QRect(8, 396, 80, 26));
    btnSample = NewButton(QStringLiteral("示范填写"), "btnSample", this, QRect(94, 396, 80, 26));
    btnHelp = NewButton(QStringLiteral("帮助"), "btnHelp", this, QRect(180, 396, 60, 26));
    btnPreview = NewButton(QStringLiteral("预览"), "btnPreview", this, QRect(246, 396, 60, 26));
    btnRemove->show();
    btnRemove->setGeometry(360, 396, 80, 26);
    btnOK->setGeometry(446, 396, 80, 26);
    btnCancel->setGeometry(532, 396, 80, 26);

    const auto Preview = [this] { RunGuarded([this] { RefreshPreview(); }); };
    connect(cbbInitMeter, &QComboBox::currentIndexChanged, this, Preview);
    connect(sedInitBeatPos_8thCount, &QSpinBox::valueChanged, this, Preview);
    connect(ledABCText_Voice, &QLineEdit::textChanged, this, Preview);
    connect(ledABCText_Lyrics, &QLineEdit::textChanged, this, Preview);
    connect(cbbSubStyleToForceUse, &QComboBox::currentIndexChanged, this, Preview);
    connect(ColorBox, &QComboBox::currentIndexChanged, this, Preview);
    connect(btnPreview, &QPushButton::clicked, this, Preview);
    connect(cbAutoAlign, &QCheckBox::toggled, this, [this] { RunGuarded([this] { cbAutoAlignClick(); }); });
    connect(btnWithinSymbolEdit, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnWithinSymbolEditClick(); }); });
    connect(btnSample, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSampleClick(); }); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnHelpClick(); }); });
}

std::vector<QLineEdit *> TNbx4FormEditAttachBranch::NumericEdits() const
{
    return {ledOffsetCoefX, ledOffsetCoefY, ledScaleX, ledScaleY};
}

// The X offset follows the main voice while aligned.
void TNbx4FormEditAttachBranch::cbAutoAlignClick()
{
    const bool bFree = !cbAutoAlign->isChecked();
    ledOffsetCoefX->setEnabled(bFree);
    udOffsetCoefX->setEnabled(bFree);
}

void TNbx4FormEditAttachBranch::SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo)
{
    FbWithinSymbolEdit = false;
    SetCaptionByEditType(QStringLiteral("添加临时声部"), QStringLiteral("修改临时声部"), QStringLiteral("删除临时声部"));
    ColorBox->FollowDisplayMode(lblColor);
    if (!AInfo.Value.IsBranch()) return;
    const TrecNbx4SymbolAttachBranch &R = AInfo.Value.Branch;
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbInitMeter, std::max(0, R.InitMeter.IndexOf()));
    TRkMyUtilsVCL::SpinEdit_SetValue(sedInitBeatPos_8thCount, R.InitBeatPos_8thCount);
    TRkMyUtilsVCL::LabeledEdit_SetText(ledABCText_Voice, R.GetABCText_Voice());
    TRkMyUtilsVCL::LabeledEdit_SetText(ledABCText_Lyrics, LeadingIdeographicSpacesToSlashes(R.ABCText_Lyrics));
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX, AInfo.Value.Header.OffsetCoef.X, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY, AInfo.Value.Header.OffsetCoef.Y, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledScaleX, R.Transform.Sx, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledScaleY, R.Transform.Sy, 2);
    // The ordinary setter: its handler sets the X offset's enabling.
    cbAutoAlign->setChecked(R.bAutoAlign);
    cbAutoAlignClick();
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupy, R.Ocupy.Include(atotUp));
    TRkMyUtilsVCL::ComboBox_SetItemIndex(
        cbbSubStyleToForceUse, R.bForceUseSubStyle ? int32_t(R.SubStyleToForceUse) + 1 : 0);
    ColorBox->SetColorValue(R.Color, R.bAutoColor);
    RefreshPreview();
}

// A number that does not parse reads back as the record's own value ("在线编辑" skips the check).
void TNbx4FormEditAttachBranch::GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const
{
    AInfo.EditType = EditType();
    AInfo.bWithinSymbolEdit = FbWithinSymbolEdit;
    if (!AInfo.Value.IsBranch()) return;
    TrecNbx4SymbolAttachBranch &R = AInfo.Value.Branch;
    R.InitMeter.FromIndex(cbbInitMeter->currentIndex());
    R.InitBeatPos_8thCount = sedInitBeatPos_8thCount->value();
    R.SetABCText_Voice(MelodyFromEdit(ledABCText_Voice));
    R.SetABCText_Lyrics(LyricsFromEdit(ledABCText_Lyrics));
    TGPPointF &Offset = AInfo.Value.Header.OffsetCoef;
    Offset.X = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX, Offset.X);
    Offset.Y = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY, Offset.Y);
    R.Transform.Sx = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledScaleX, R.Transform.Sx);
    R.Transform.Sy = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledScaleY, R.Transform.Sy);
    R.bAutoAlign = cbAutoAlign->isChecked();
    // The box shows whether the voice takes room above, and sets both ways when it is ticked: a
    // record that takes room one way only keeps its value while the box stays as it was shown.
    if (cbOcupy->isChecked() != R.Ocupy.Include(atotUp)) {
        R.Ocupy = TNbx4AttachmentsOcupyTypes();
        if (cbOcupy->isChecked()) {
            R.Ocupy.Add(atotUp);
            R.Ocupy.Add(atotDown);
        }
    }
    const int32_t Style = cbbSubStyleToForceUse->currentIndex();
    R.bForceUseSubStyle = Style > 0;
    R.SubStyleToForceUse = Style > 0 ? TNbx4NoteSubStyle(Style - 1) : nssNormal;
    // "Auto" reads back as the colour it stands for.
    R.bAutoColor = ColorBox->IsAutoColor();
    R.Color = ColorBox->SelectedColor();
}

bool TNbx4FormEditAttachBranch::Check()
{
    if (!TNbx4FormModal::Check()) return false;
    if (!AttachBranch_CheckVoiceABCText(MelodyFromEdit(ledABCText_Voice))
        || !AttachBranch_CheckABCTextReadsBack(LyricsFromEdit(ledABCText_Lyrics))) {
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("ABC代码不正确!"));
        return false;
    }
    return true;
}

void TNbx4FormEditAttachBranch::StepClick(TNbx4UpDown *ASender, TNbx4UDBtnType AButton)
{
    for (QLineEdit *E : NumericEdits()) {
        float V = 0.0f;
        if (!TNbx4HMICommon::TryTextToSingle(E->text(), V)) return;
    }
    QLineEdit *E = ASender->Associate();
    float V = 0.0f;
    TNbx4HMICommon::TryTextToSingle(E->text(), V);
    const float NewValue = AButton == btNext ? V + ASender->Delta() : V - ASender->Delta();
    if ((E == ledScaleX || E == ledScaleY) && NewValue <= cMinScaleAfterStep) return;
    TRkMyUtilsVCL::LabeledEdit_SetValue(E, NewValue, 2);
}

void TNbx4FormEditAttachBranch::btnWithinSymbolEditClick()
{
    if (ledABCText_Voice->text().trimmed().isEmpty()) TRkMyUtilsVCL::LabeledEdit_SetText(ledABCText_Voice, QStringLiteral("(  )"));
    FbWithinSymbolEdit = true;
    done(mrOk);
}

void TNbx4FormEditAttachBranch::btnSampleClick()
{
    TRkMyUtilsVCL::LabeledEdit_SetText(ledABCText_Voice, QStringLiteral("3_5_ 6_6__5__ | (6_3_) 2 | "));
    TRkMyUtilsVCL::LabeledEdit_SetText(ledABCText_Lyrics, QStringLiteral("/跑马溜//溜的山上，"));
    RefreshPreview();
}

void TNbx4FormEditAttachBranch::btnHelpClick()
{
    TRkMyUtilsWindows::MyShowMessage(AttachBranch_HelpText());
}

void TNbx4FormEditAttachBranch::RefreshPreview()
{
    TrecNbx4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddBranch();
    GetInfoFromHMI(Info);
    DrawAttachBranchRecToImage(imgPreview, Info.Value.Branch, false);
}

QString AttachBranch_HelpText()
{
    const QString Dash = QStringLiteral("----------------------------------------");
    const QStringList Lines {
        QStringLiteral("临时声部的编辑要点："),
        Dash,
        QStringLiteral("(1) (标准模式以及扩展模式下)鼠标双击临时声部即可弹出“修改临时声部”对话框进行编辑。"),
        QStringLiteral("(2) 勾选了“自动对齐主声部”之后，临时声部的内部间距将受控于主声部，只能通过调整相应主声部的音符间隔来间接的调整内部音符间隔。"),
        QStringLiteral("(3) 扩展模式下，可以用上下左右方向键或者鼠标拖动来调整临时声部的位置。注意：如果勾选了“自动对齐主声部”，那么将无法调整水平位置。"),
        QStringLiteral("(4) 临时声部不支持强弱记号等Attachments符号，如果需要请另行添加到主声部上面。"),
        QString(),
        QString(),
        QStringLiteral("临时声部的旋律的ABC代码要点："),
        Dash,
        QStringLiteral("(1) 5d_  --> 代表8分音符的低音5"),
        QStringLiteral("(2) 3g.  --> 代表4分附点的高音3"),
        QStringLiteral("(3) 4._  --> 代表8分附点的中音3"),
        QStringLiteral("(4) #4-- --> 代表3拍的#4"),
        QStringLiteral("(5) 6d_2__3__  --> 代表8分音符的低音6，16分音符的中音2和16分音符的中音3"),
        QStringLiteral("(6) [5d7d2]_  --> 代表8分的和弦，由低音5、低音7、中音2组成"),
        QStringLiteral("(7) |  --> 代表小节线(|的两侧尽量有空格)"),
        QStringLiteral("(8) (和)  --> 代表弧线(圆括号的两侧没有空格)"),
        QStringLiteral("(9) (和)  --> 代表伴奏用的圆括号(圆括号的两侧必须有空格)"),
        QStringLiteral("(10) (2_3_)6d  --> 代表、8分的中音2、8分的中音3、4分的低音6。前两个音之间有连线"),
        QStringLiteral("(11) ( 3- | 2- )  --> 伴奏用左圆括号、2拍的中音3、小节线、2拍的中音2、伴奏用的右圆括号"),
        QStringLiteral("(12) {3}5_  --> 代表8分音符的中音5，带有一个中音3的前倚音"),
        QString(),
        QString(),
        QStringLiteral("临时声部的歌词的ABC代码要点："),
        Dash,
        QStringLiteral("(1) 歌词之间使用定位符/来代表跳过一个音符。"),
        QStringLiteral("(2) 第一个歌词如果不是对应第一个音符，那么请在第一个歌词之前用若干定位符/或者全角空格补上。"),
    };
    return Lines.join(u'\n');
}

bool ExecuteEditAttachBranch(TrecNbx4FormInfo_EditAttachments &AInfo)
{
    const std::unique_ptr<TNbx4FormEditAttachBranch> AForm = std::make_unique<TNbx4FormEditAttachBranch>();
    AForm->SetEditType(AInfo.EditType);
    AForm->SetHMIFromInfo(AInfo);
    if (AForm->ShowModal() != mrOk) return false;
    AForm->GetInfoFromHMI(AInfo);
    return true;
}
