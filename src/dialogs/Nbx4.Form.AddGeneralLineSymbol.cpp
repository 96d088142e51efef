/*
 * Builds a modal dialog for a line symbol and turns its settings into a drawable attached text.
 * SetHMIFromInfo copies a record into the controls and GetInfoFromHMI copies it back; the preview
 * takes that same way out, filling a fresh record, converting it with ToRecNbx4SymbolAttachText
 * and drawing the result. Kind and text position travel as bare radio indexes, so the captions
 * must stand in the order of their enums. A change of kind first switches the text group on or
 * off, then redraws.
 */
#include "Nbx4.Form.AddGeneralLineSymbol.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace {
// The kinds 11 to 16 (indexes 10..15) are the volta brackets, the only lines that carry a text.
bool KindHasText(int32_t AIndex)
{
    // A radio group index goes in as it is: -1, nothing chosen, falls below the range and gives
    // false, and so does 16, the glasses.
    return AIndex >= int32_t(gltDashedFangZi_Full) && AIndex <= int32_t(gltSolidFangZi_Right);
}
} // namespace

// Ascending and symmetric about 0. The size is fixed at 17 here and in the header: with fewer
// values the rest would be zeros and show as extra "0" entries in the menu, with more it would not
// compile.
const std::array<int32_t, 17> TNbx4FormAddGeneralLineSymbol::MenuAngles = {
    -270, -180, -90, -75, -60, -45, -30, -15, 0, 15, 30, 45, 60, 75, 90, 180, 270};

QString TrecNbx4FormInfo_AddGeneralLineSymbol::ToABCText() const
{
    return TrecNbx4SymbolAttachText::GetABCTextOfGeneralLine(AType, false, ALength, AText, ATextPos);
}

TrecNbx4SymbolAttachText TrecNbx4FormInfo_AddGeneralLineSymbol::ToRecNbx4SymbolAttachText() const
{
    TrecNbx4SymbolAttachText Result;
    Result.FontUsage = fuAttachText1;
    Result.SetABCText(ToABCText());
    Result.Transform = ToTransform();
    return Result;
}

TrecNbx4SymbolTransform2 TrecNbx4FormInfo_AddGeneralLineSymbol::ToTransform() const
{
    TrecNbx4SymbolTransform2 Result;
    Result.FromRotateAngle(ARotateAngle);
    return Result;
}

TNbx4FormAddGeneralLineSymbol::TNbx4FormAddGeneralLineSymbol(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormAddGeneralLineSymbol"));
    setWindowTitle(QStringLiteral("添加通用线条符号"));
    setFixedSize(640, 470);

    rdgType = new TRkRadioGroup(QStringLiteral("类型"), this);
    rdgType->setObjectName(QStringLiteral("rdgType"));
    // The position in this list is the stored kind: GetInfoFromHMI casts the index straight to
    // TNbx4GeneralLineType. The printed numbers run one ahead, so "11: 虚线房子-完整" is index 10, the
    // first kind KindHasText accepts.
    rdgType->SetItems({u"01: 直线"_qs, u"02: 虚线"_qs, u"03: 点线"_qs, u"04: 波浪线"_qs, u"05: 直线-带箭头"_qs,
        u"06: 虚线-带箭头"_qs, u"07: 波浪线-带箭头"_qs, u"08: 直线-带单侧箭头"_qs, u"09: 波浪线-带tr"_qs,
        u"10: 波浪线-带圆圈"_qs, u"11: 虚线房子-完整"_qs, u"12: 虚线房子-左半边"_qs, u"13: 虚线房子-右半边"_qs,
        u"14: 实线房子-完整 "_qs, u"15: 实线房子-左半边"_qs, u"16: 实线房子-右半边"_qs, u"17: 无定次反复(眼镜)"_qs});
    rdgType->SetColumns(2);
    rdgType->SetItemIndex(0);
    rdgType->setGeometry(8, 8, 330, 250);

    auto *ALabel = new QLabel(QStringLiteral("长度(mm)："), this);
    ALabel->setGeometry(352, 12, 80, 24);
    edtLength = new QLineEdit(this);
    edtLength->setObjectName(QStringLiteral("edtLength"));
    edtLength->setGeometry(432, 12, 80, 24);
    // 5.0 is the 5 mm minimum that the note below tells the user, so the two have to change
    // together.
    udLength = CreateUpDown(edtLength, 1.0f, 1, 5.0f, 9999.9f);
    udLength->setGeometry(514, 12, 18, 24);
    ALabel = new QLabel(QStringLiteral("旋转角度："), this);
    ALabel->setGeometry(352, 44, 80, 24);
    edtAngle = new QLineEdit(this);
    edtAngle->setObjectName(QStringLiteral("edtAngle"));
    edtAngle->setGeometry(432, 44, 80, 24);
    udAngle = CreateUpDown(edtAngle, 5.0f, 0, -9999.9f, 9999.9f);
    udAngle->setGeometry(514, 44, 18, 24);
    btnAngleMenu = new QPushButton(QStringLiteral("…"), this);
    btnAngleMenu->setObjectName(QStringLiteral("btnAngleMenu"));
    btnAngleMenu->setAutoDefault(false);
    btnAngleMenu->setGeometry(536, 44, 28, 24);
    pmAngles = new QMenu(this);
    pmAngles->setObjectName(QStringLiteral("pmAngles"));
    // Each action carries its angle as data, and the handler reads it back from the action
    // clicked, so one handler body serves all 17 entries. Choosing -45 writes "-45" into edtAngle
    // and redraws.
    for (const int32_t AAngle : MenuAngles)
        TRkMyUtilsVCL::AddMenuItem(pmAngles, QString::number(AAngle), AAngle, [this](QAction *AItem) {
            RunGuarded([this, AItem] {
                TRkMyUtilsVCL::LabeledEdit_SetText(edtAngle, QString::number(AItem->data().toInt()));
                RefreshPreview();
            });
        });
    connect(btnAngleMenu, &QPushButton::clicked, this,
        [this] { pmAngles->popup(btnAngleMenu->mapToGlobal(QPoint(0, btnAngleMenu->height()))); });

    gbText = new QGroupBox(this);
    gbText->setObjectName(QStringLiteral("gbText"));
    gbText->setGeometry(346, 76, 286, 182);
    ALabel = new QLabel(QStringLiteral("内部文字："), gbText);
    ALabel->setGeometry(8, 10, 80, 24);
    cbbText = new QComboBox(gbText);
    cbbText->setObjectName(QStringLiteral("cbbText"));
    cbbText->setEditable(true);
    cbbText->setInsertPolicy(QComboBox::NoInsert);
    cbbText->addItems({u"8va"_qs, u"高8度"_qs, u"低8度"_qs, u"1."_qs, u"2."_qs, u"结束句"_qs, u"渐慢"_qs, u"rit."_qs});
    // Filling an empty combo box selects its first entry, so without these two lines the dialog
    // would start with "8va" as its text.
    cbbText->setCurrentIndex(-1);
    cbbText->setEditText(QString());
    cbbText->setGeometry(88, 10, 186, 24);
    rdgTextPos = new TRkRadioGroup(QStringLiteral("文字位置"), gbText);
    rdgTextPos->setObjectName(QStringLiteral("rdgTextPos"));
    rdgTextPos->SetItems({u"开头"_qs, u"左侧"_qs, u"中间"_qs, u"右侧"_qs, u"末尾"_qs});
    rdgTextPos->SetColumns(3);
    rdgTextPos->SetItemIndex(int32_t(fztpMiddle));
    rdgTextPos->setGeometry(8, 44, 270, 80);

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 266, 80, 26);
    imgPreview = new TRkImage(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(96, 266, 536, 80);
    imgPreview->SizePictureToControl();
    gbNote = new QGroupBox(QStringLiteral("说明"), this);
    gbNote->setObjectName(QStringLiteral("gbNote"));
    gbNote->setGeometry(8, 352, 536, 110);
    auto *ANote = new QLabel(QStringLiteral("(1) 添加了通用线条符号之后，可在扩展模式下，用鼠标拖动其\n"
                                            "    位置，或者拖动其两端改变长度.\n"
                                            "(2) 选中之后，按方向键可微调位置，按Shift+方向键可调整长度.\n"
                                            "(3) 选中之后，按Enter键或者双击，可修改其类型、文字和角度.\n"
                                            "(4) 只有虚线房子和实线房子可以带有内部文字.\n"
                                            "(5) 旋转角度以度为单位，正数为顺时针旋转.\n"
                                            "(6) 长度以毫米为单位，最小为5毫米.\n"
                                            "(7) 选中之后按Delete键可删除该符号."),
        gbNote);
    // The note is as tall as its eight lines need in the font at hand; the window grows with it, and
    // the buttons stay level with the note's bottom.
    const int ANoteHeight = std::max(92, ANote->sizeHint().height());
    const int ANoteTop = TNbx4HMICommon::GroupContentsTop(gbNote) + 2;
    ANote->setGeometry(8, ANoteTop, 520, ANoteHeight);
    gbNote->setGeometry(8, 352, 536, ANoteTop + ANoteHeight + TNbx4HMICommon::GroupContentsBottomMargin(gbNote) + 6);
    // bottom() is top + height - 1. With a group 110 high it is 352 + 110 - 1 = 461: OK starts at
    // 400, Cancel at 436 and ends on 461, level with the group, and the window is max(470, 470)
    // high. A taller note pushes both buttons down and makes the window higher.
    const int ABottom = gbNote->geometry().bottom();
    btnOK->setGeometry(552, ABottom - 61, 80, 26);
    btnCancel->setGeometry(552, ABottom - 25, 80, 26);
    setFixedSize(640, std::max(470, ABottom + 9));

    // These signals are connected after the controls are filled, so the setup above causes no
    // redraw on a half-built form.
    const auto Refresh = [this] { RunGuarded([this] { RefreshPreview(); }); };
    connect(rdgType, &TRkRadioGroup::Click, this, [this] {
        RunGuarded([this] {
            UpdateTextGroup();
            RefreshPreview();
        });
    });
    connect(edtLength, &QLineEdit::textChanged, this, Refresh);
    connect(edtAngle, &QLineEdit::textChanged, this, Refresh);
    connect(cbbText, &QComboBox::editTextChanged, this, Refresh);
    connect(rdgTextPos, &TRkRadioGroup::Click, this, Refresh);
    connect(btnPreview, &QPushButton::clicked, this, Refresh);
    // No Click has come yet, so the group is set by hand: index 0 is a plain line and the text
    // group starts disabled.
    UpdateTextGroup();
}

void TNbx4FormAddGeneralLineSymbol::SetHMIFromInfo(const TrecNbx4FormInfo_AddGeneralLineSymbol &AInfo)
{
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgType, int32_t(AInfo.AType));
    TRkMyUtilsVCL::LabeledEdit_SetValue(edtLength, AInfo.ALength, 1);
    TRkMyUtilsVCL::LabeledEdit_SetValue(edtAngle, AInfo.ARotateAngle, 0);
    TRkMyUtilsVCL::ComboBox_SetText(cbbText, AInfo.AText);
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgTextPos, int32_t(AInfo.ATextPos));
    // Called here directly so that the group's state follows the loaded kind even if setting the
    // index raises no Click.
    UpdateTextGroup();
    RefreshPreview();
}

void TNbx4FormAddGeneralLineSymbol::GetInfoFromHMI(TrecNbx4FormInfo_AddGeneralLineSymbol &AInfo) const
{
    // A kind or text place the dialog could not show (nothing chosen) stays as the record had it.
    const int32_t AKind = rdgType->GetItemIndex();
    if (AKind >= 0 && AKind <= int32_t(gltRepeatNoCount)) AInfo.AType = TNbx4GeneralLineType(AKind);
    AInfo.ALength = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtLength, 20.0f);
    const int32_t APos = rdgTextPos->GetItemIndex();
    if (APos >= 0 && APos <= int32_t(fztpEnd)) AInfo.ATextPos = TNbx4FangZiTextPos(APos);
    // The box itself is not cleared: with "8va" typed and kind index 3 chosen the record gets an
    // empty text, and going back to index 10 finds "8va" again. With no kind chosen the record's
    // text stays as it was.
    if (AKind >= 0) AInfo.AText = KindHasText(AKind) ? cbbText->currentText() : QString();
    AInfo.ARotateAngle = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtAngle, 0.0f);
}

std::vector<QLineEdit *> TNbx4FormAddGeneralLineSymbol::NumericEdits() const
{
    return {edtLength, edtAngle};
}

void TNbx4FormAddGeneralLineSymbol::UpdateTextGroup()
{
    gbText->setEnabled(KindHasText(rdgType->GetItemIndex()));
}

void TNbx4FormAddGeneralLineSymbol::RefreshPreview()
{
    // A fresh record, so with no kind chosen the preview shows the default solid line, while the
    // caller's own record would keep its kind.
    TrecNbx4FormInfo_AddGeneralLineSymbol AInfo;
    GetInfoFromHMI(AInfo);
    const TrecNbx4SymbolAttachText ARec = AInfo.ToRecNbx4SymbolAttachText();
    DrawSymbolPreviewToImage(imgPreview, [&ARec] { return std::make_unique<TNbx4SymbolAttachText>(ARec); });
    imgPreview->update();
}

bool ExecuteAddGeneralLineSymbol(TrecNbx4FormInfo_AddGeneralLineSymbol &AInfo)
{
    // A runner installed for this record type is given the record in place of the form; the caller
    // gets its answer in the same way from either path.
    if (Nbx4DialogRunnerInstalled<TrecNbx4FormInfo_AddGeneralLineSymbol>()) return Nbx4RunDialog(AInfo);
    return Nbx4ExecuteForm<TNbx4FormAddGeneralLineSymbol>(AInfo);
}
