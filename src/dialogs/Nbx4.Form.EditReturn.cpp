/*
 * Edits the layout options that a paragraph marker carries: two numbers and four check boxes.
 * SetHMIFromInfo sets the caption and passes the private options to SetValue, which fills the
 * controls and ends with UpdateEnabled; GetInfoFromHMI reads them back into the same part of the
 * record. The default button sends a fresh record along that same path. The box for vertical
 * justification depends on the page-break box, a rule applied after loading and again after each
 * click on that box.
 */
#include "Nbx4.Form.EditReturn.h"

#include "MyUtils.VCL.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The numbers have no limits: a step may take the indent below 0.
constexpr float cNoLimit = 99999.0f;

} // namespace

TNbx4FormEditReturn::TNbx4FormEditReturn(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditReturn"));
    setWindowTitle(QStringLiteral("编辑段落属性"));

    // The edits get no parent here; the layout installed on the dialog further down takes them
    // over.
    const auto MakeEdit = [this](const char *AName) {
        auto *AEdit = new QLineEdit;
        AEdit->setObjectName(QString::fromLatin1(AName));
        AEdit->setAlignment(Qt::AlignRight);
        AEdit->setFixedWidth(70);
        return AEdit;
    };
    ledIndent = MakeEdit("ledIndent");
    ledParagraphGapCoef = MakeEdit("ledParagraphGapCoef");
    // The decimals, 1 for the indent and 2 for the gap factor, must agree with those SetValue uses
    // when it writes the numbers.
    udIndent = CreateUpDown(ledIndent, 1.0f, 1, -cNoLimit, cNoLimit);
    udParagraphGapCoef = CreateUpDown(ledParagraphGapCoef, 0.1f, 2, -cNoLimit, cNoLimit);

    const auto MakeBox = [](const QString &ACaption, const char *AName) {
        auto *ABox = new QCheckBox(ACaption);
        ABox->setObjectName(QString::fromLatin1(AName));
        return ABox;
    };
    cbJustifyHorz = MakeBox(QStringLiteral("水平方向两端对齐(撑满)"), "cbJustifyHorz");
    cbNewPage = MakeBox(QStringLiteral("分页"), "cbNewPage");
    cbJustifyVert = MakeBox(QStringLiteral("本页垂直方向两端对齐(撑满)"), "cbJustifyVert");
    cbNewSection = MakeBox(QStringLiteral("分节"), "cbNewSection");

    auto *AValues = new QGridLayout;
    AValues->addWidget(new QLabel(QStringLiteral("缩进(mm)：")), 0, 0);
    AValues->addWidget(ledIndent, 0, 1);
    AValues->addWidget(udIndent, 0, 2);
    AValues->addWidget(new QLabel(QStringLiteral("段后间距(倍数)：")), 1, 0);
    AValues->addWidget(ledParagraphGapCoef, 1, 1);
    AValues->addWidget(udParagraphGapCoef, 1, 2);
    // The boxes span all three columns, so their long captions do not widen the label column.
    AValues->addWidget(cbJustifyHorz, 2, 0, 1, 3);
    AValues->addWidget(cbNewPage, 3, 0, 1, 3);
    AValues->addWidget(cbJustifyVert, 4, 0, 1, 3);
    AValues->addWidget(cbNewSection, 5, 0, 1, 3);

    gbNote = new QGroupBox(QStringLiteral("说明"));
    gbNote->setObjectName(QStringLiteral("gbNote"));
    // Three paragraphs wrapped by the label, so that no sentence's last mark stands on a line of its
    // own; the label is as wide as the longest whole sentence.
    const QString AShortSentence = QStringLiteral("简单的敲回车键即可插入普通的回车。");
    lblNote = new QLabel(QStringLiteral("段落标记就是俗称的“回车”，用于强制换行。甚至还可以换页和分节。\n\n")
        + AShortSentence + QStringLiteral("\n\n注意：段后间距仅对相邻的两个非空段落起作用！"));
    lblNote->setObjectName(QStringLiteral("lblNote"));
    // A wrapping label can be squeezed narrow by the layout, hence the minimum width set next; it
    // is measured with the label's own font and so follows the font in use.
    lblNote->setWordWrap(true);
    lblNote->setMinimumWidth(lblNote->fontMetrics().horizontalAdvance(AShortSentence) + 2);
    (new QVBoxLayout(gbNote))->addWidget(lblNote);

    btnDefault = new QPushButton(QStringLiteral("恢复缺省"));
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    // In a QDialog an auto-default button can become the one that Enter presses, and Enter would
    // then reset the fields.
    btnDefault->setAutoDefault(false);
    // The marker is removed with the Backspace and Delete keys, not here.
    btnRemove->hide();

    auto *ATop = new QHBoxLayout;
    ATop->addLayout(AValues);
    ATop->addWidget(gbNote);
    auto *AButtons = new QHBoxLayout;
    AButtons->addWidget(btnDefault);
    AButtons->addStretch();
    AButtons->addWidget(btnOK);
    AButtons->addWidget(btnCancel);
    auto *ALayout = new QVBoxLayout(this);
    ALayout->addLayout(ATop);
    ALayout->addLayout(AButtons);

    // The clicked signal comes only from the user, not from setChecked, which is why SetValue has
    // to call UpdateEnabled itself.
    connect(cbNewPage, &QCheckBox::clicked, this, [this] { RunGuarded([this] { UpdateEnabled(); }); });
    connect(cbNewSection, &QCheckBox::clicked, this, [this] { RunGuarded([this] { UpdateEnabled(); }); });
    connect(btnDefault, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnDefaultClick(); }); });
}

void TNbx4FormEditReturn::SetValue(const TrecNbx4SymbolReturnPrivateOptions &AValue)
{
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledIndent, AValue.IndentValue, 1);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledParagraphGapCoef, AValue.ParagraphGapCoef, 2);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbJustifyHorz, AValue.bJustifyHorz);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbNewPage, AValue.bPageBreak);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbJustifyVert, AValue.bJustifyVert);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbNewSection, AValue.bNewSection);
    // Must follow the check boxes, since the rule looks at the state cbNewPage has just been
    // given.
    UpdateEnabled();
}

void TNbx4FormEditReturn::SetHMIFromInfo(const TrecNbx4FormInfo_EditReturn &AInfo)
{
    SetCaptionByEditType(QStringLiteral("插入段落标记"), QStringLiteral("修改段落属性"), QStringLiteral("删除段落标记"));
    // Hidden again after the caption is set, so the button stays out of sight whatever that call
    // does with it.
    btnRemove->hide();
    SetValue(AInfo.Value.PrivateOptions);
}

void TNbx4FormEditReturn::GetInfoFromHMI(TrecNbx4FormInfo_EditReturn &AInfo) const
{
    AInfo.EditType = EditType();
    TrecNbx4SymbolReturnPrivateOptions &V = AInfo.Value.PrivateOptions;
    V.bJustifyHorz = cbJustifyHorz->isChecked();
    V.bPageBreak = cbNewPage->isChecked();
    // Unticking “分页” disables this box without clearing it, so the record can come back with
    // bJustifyVert true while bPageBreak is false.
    V.bJustifyVert = cbJustifyVert->isChecked();
    V.bNewSection = cbNewSection->isChecked();
    // Both numbers are read with the record's present value as second argument, so the caller's
    // record has to be filled beforehand.
    V.IndentValue = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledIndent, V.IndentValue);
    V.ParagraphGapCoef = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledParagraphGapCoef, V.ParagraphGapCoef);
}

// Works on a local record and leaves the caller's alone. SetToDefault puts setAdd into EditType,
// so the dialog's own kind is written over it before the record is shown.
void TNbx4FormEditReturn::btnDefaultClick()
{
    TrecNbx4FormInfo_EditReturn ADefault;
    ADefault.SetToDefault();
    ADefault.EditType = EditType();
    SetHMIFromInfo(ADefault);
}

void TNbx4FormEditReturn::UpdateEnabled()
{
    // Changes the enabled state only; the tick survives, so ticking “分页” again brings back the
    // earlier choice.
    cbJustifyVert->setEnabled(cbNewPage->isChecked());
}

bool ExecuteEditReturn(TrecNbx4FormInfo_EditReturn &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditReturn>(AInfo);
}
