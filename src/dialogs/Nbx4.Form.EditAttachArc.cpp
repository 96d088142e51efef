/*
 * Edits an arc attached to a note, either whole or as a left or right half. Clicks and changes in
 * the controls redraw the preview, and the type and the alignment box also decide which other
 * controls are enabled. ReadInto is the one place where the controls become a record:
 * GetInfoFromHMI uses it for the result and RefreshPreview for a scratch item, so the rules for
 * half arcs apply to both. Disabled controls keep their old contents, which is why ReadInto clears
 * what a half arc may not have.
 */
#include "Nbx4.Form.EditAttachArc.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.Form.EditArc.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachArc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Stepping the length stops at 2 mm, while the offsets may go negative.
constexpr TrecNbx4StepRule cRule_Length {0.5f, 2, 2.0f, 9999.9f, true};
constexpr TrecNbx4StepRule cRule_Offset {0.1f, 2, -9999.9f, 9999.9f, true};
} // namespace

TNbx4FormEditAttachArc::TNbx4FormEditAttachArc(QWidget *AParent)
    : TNbx4FormSteppedModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditAttachArc"));
    setWindowTitle(QStringLiteral("修改特殊弧线"));
    setFixedSize(470, 390);

    rdgContinueStyle = new TRkRadioGroup(QStringLiteral("类型"), this);
    rdgContinueStyle->setObjectName(QStringLiteral("rdgContinueStyle"));
    // The index is cast to TNbx4LineSymbolContinueStyle, and IsHalf relies on the halves being
    // items 1 and 2.
    rdgContinueStyle->SetItems({QStringLiteral("完整"), QStringLiteral("左半边"), QStringLiteral("右半边")});
    rdgContinueStyle->setGeometry(8, 8, 110, 100);
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgContinueStyle, 0);
    rdgShape = new TRkRadioGroup(QStringLiteral("形状"), this);
    rdgShape->setObjectName(QStringLiteral("rdgShape"));
    // The order has to match TNbx4SymbolArcShape: round filled, round stroked, flat filled, flat
    // stroked.
    rdgShape->SetItems({QStringLiteral("圆顶，尖头"), QStringLiteral("圆顶，粗头"), QStringLiteral("平顶，尖头"),
        QStringLiteral("平顶，粗头")});
    rdgShape->setGeometry(8, 114, 110, 120);
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgShape, 0);

    ledLength = CreateLabeledEdit(QStringLiteral("ledLength"), QStringLiteral("长度(mm)："), 130, 10, 70, 70);
    udLength = CreateSteppedUpDown(ledLength, cRule_Length);
    ledOffsetCoefX = CreateLabeledEdit(QStringLiteral("ledOffsetCoefX"), QStringLiteral("偏移X："), 130, 40, 70, 70);
    CreateSteppedUpDown(ledOffsetCoefX, cRule_Offset);
    ledOffsetCoefY = CreateLabeledEdit(QStringLiteral("ledOffsetCoefY"), QStringLiteral("偏移Y："), 130, 70, 70, 70);
    CreateSteppedUpDown(ledOffsetCoefY, cRule_Offset);
    lblTupletNumber = CreateLabel(QStringLiteral("连音数："), 130, 102, 70);
    sedTupletNumber = new QSpinBox(this);
    sedTupletNumber->setObjectName(QStringLiteral("sedTupletNumber"));
    sedTupletNumber->setRange(0, 16);
    sedTupletNumber->setGeometry(200, 100, 70, 22);
    lblTupletNumber->setBuddy(sedTupletNumber);
    cbOcupy = new QCheckBox(QStringLiteral("占位"), this);
    cbOcupy->setObjectName(QStringLiteral("cbOcupy"));
    cbOcupy->setGeometry(300, 10, 160, 20);
    cbAutoAlign = new QCheckBox(QStringLiteral("自动对齐行边界"), this);
    cbAutoAlign->setObjectName(QStringLiteral("cbAutoAlign"));
    cbAutoAlign->setGeometry(300, 36, 160, 20);
    cbAutoAlign->setChecked(true);
    CreateLabel(QStringLiteral("箭头风格："), 130, 134, 70);
    cbbArrowStyle = new QComboBox(this);
    cbbArrowStyle->setObjectName(QStringLiteral("cbbArrowStyle"));
    cbbArrowStyle->addItems(Nbx4ArcArrowStyleItems(false));
    cbbArrowStyle->setGeometry(200, 132, 150, 24);
    CreateLabel(QStringLiteral("注意：半边弧线只能平顶且无连音和箭头"), 130, 166, 330);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(8, 240, 454, 106);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 18, 438, 80);
    imgPreview->SizePictureToControl();

    btnRemove->show();
    btnRemove->setGeometry(210, 356, 80, 26);
    btnOK->setGeometry(296, 356, 80, 26);
    btnCancel->setGeometry(382, 356, 80, 26);

    const auto Refresh = [this] { RunGuarded([this] { RefreshPreview(); }); };
    // The shape is switched before the redraw so that the picture shows the half arc at once. The
    // shape group stays enabled, so a round shape can still be picked afterwards; ReadInto then
    // turns it flat.
    connect(rdgContinueStyle, &TRkRadioGroup::Click, this, [this] {
        RunGuarded([this] {
            // A half arc is flat with a pointed end.
            if (IsHalf()) TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgShape, int32_t(assFlatFill));
            UpdateEnabled();
            RefreshPreview();
        });
    });
    connect(cbAutoAlign, &QCheckBox::clicked, this, [this] {
        RunGuarded([this] {
            UpdateEnabled();
            RefreshPreview();
        });
    });
    connect(rdgShape, &TRkRadioGroup::Click, this, Refresh);
    // A text change leads to RefreshPreview, so these connections have to come after imgPreview
    // and the other controls it reads are created.
    for (QLineEdit *AEdit : {ledLength, ledOffsetCoefX, ledOffsetCoefY})
        connect(AEdit, &QLineEdit::textChanged, this, Refresh);
    connect(sedTupletNumber, &QSpinBox::valueChanged, this, Refresh);
    connect(cbbArrowStyle, &QComboBox::currentIndexChanged, this, Refresh);
    connect(cbOcupy, &QCheckBox::clicked, this, Refresh);
    // The fields start with a new arc's values.
    TrecNbx4SectionItem_Attachments ADefault;
    ADefault.SetToDefaultForArc(lscsFull, true);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledLength, ADefault.Arc.GetLength(), 1);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX, ADefault.Header.OffsetCoef.X, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY, ADefault.Header.OffsetCoef.Y, 2);
    // The alignment box starts ticked, but with a whole arc selected it is disabled here and the
    // length stays open.
    UpdateEnabled();
}

// An index other than 1 or 2, including no selection, counts as a whole arc.
bool TNbx4FormEditAttachArc::IsHalf() const
{
    const int32_t AIndex = rdgContinueStyle->GetItemIndex();
    return AIndex == 1 || AIndex == 2;
}

void TNbx4FormEditAttachArc::UpdateEnabled()
{
    const bool bHalf = IsHalf();
    lblTupletNumber->setEnabled(!bHalf);
    sedTupletNumber->setEnabled(!bHalf);
    cbbArrowStyle->setEnabled(!bHalf);
    cbAutoAlign->setEnabled(bHalf);
    // A whole arc has its length open whatever the alignment box holds. A half has it open with
    // the box cleared and closed with the box ticked, because its length then comes from the
    // alignment.
    const bool bLength = !bHalf || !cbAutoAlign->isChecked();
    ledLength->setEnabled(bLength);
    udLength->setEnabled(bLength);
}

std::vector<QLineEdit *> TNbx4FormEditAttachArc::NumericEdits() const
{
    return {ledOffsetCoefX, ledOffsetCoefY, ledLength};
}

void TNbx4FormEditAttachArc::SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加特殊弧线"), QStringLiteral("修改特殊弧线"), QStringLiteral("删除特殊弧线"));
    // For another kind of attachment the caption is set, but the controls keep the values from the
    // constructor and no redraw is asked for.
    if (!AInfo.Value.IsArc()) return;
    const TrecNbx4SymbolAttachArc &A = AInfo.Value.Arc;
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgContinueStyle, int32_t(A.ContinueStyle));
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgShape, int32_t(A.Shape));
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledLength, A.GetLength(), 1);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX, AInfo.Value.Header.OffsetCoef.X, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY, AInfo.Value.Header.OffsetCoef.Y, 2);
    TRkMyUtilsVCL::SpinEdit_SetValue(sedTupletNumber, A.TupletNumber);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupy, A.bOcupy);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbAutoAlign, A.bAutoAlign);
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbArrowStyle, int32_t(A.ArrowStyle));
    // Needed after the type and the alignment box are both set, since it depends on the two
    // together and setting a check box in code sends no clicked signal.
    UpdateEnabled();
    RefreshPreview();
}

// Overwrites the fields of AValue that the dialog offers and leaves the others. The caller has to
// pass an item that is an arc, as GetInfoFromHMI checks and RefreshPreview arranges.
void TNbx4FormEditAttachArc::ReadInto(TrecNbx4SectionItem_Attachments &AValue) const
{
    TrecNbx4SymbolAttachArc &A = AValue.Arc;
    const int32_t AStyle = rdgContinueStyle->GetItemIndex();
    // The type is written before IsFull is asked below, so that the length goes to the fields of
    // the type just chosen.
    if (AStyle >= 0 && AStyle <= int32_t(lscsRight)) A.ContinueStyle = TNbx4LineSymbolContinueStyle(AStyle);
    const int32_t AShape = rdgShape->GetItemIndex();
    if (AShape >= 0 && AShape <= int32_t(assFlatStroke)) A.Shape = TNbx4SymbolArcShape(AShape);
    const float ALength = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledLength, A.GetLength());
    // The edit holds the visible length. A whole arc of 30 is stored as 30 full and 0 half; a half
    // of 15 is stored as 15 half and 30 full.
    if (A.IsFull()) {
        A.Length_Full = ALength;
        A.Length_LeftOrRight = 0.0f;
    } else {
        A.Length_LeftOrRight = ALength;
        A.Length_Full = 2.0f * ALength;
    }
    AValue.Header.OffsetCoef.X = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX, AValue.Header.OffsetCoef.X);
    AValue.Header.OffsetCoef.Y = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY, AValue.Header.OffsetCoef.Y);
    A.TupletNumber = sedTupletNumber->value();
    A.bOcupy = cbOcupy->isChecked();
    A.bAutoAlign = cbAutoAlign->isChecked();
    const int32_t AArrow = cbbArrowStyle->currentIndex();
    if (AArrow >= 0 && AArrow <= int32_t(aasHorzLine)) A.ArrowStyle = TNbx4ArcArrowStyle(AArrow);
    // This has to stay after the controls are read, because the disabled tuplet and arrow boxes
    // may still hold values from when the arc was whole. A round stroked shape becomes flat
    // stroked, so the kind of line end survives the change.
    if (!A.IsFull()) {
        // A half arc: flat, without tuplet number and arrow.
        if (A.Shape == assEllipseFill) A.Shape = assFlatFill;
        if (A.Shape == assEllipseStroke) A.Shape = assFlatStroke;
        A.TupletNumber = 0;
        A.ArrowStyle = aasNone;
    }
}

void TNbx4FormEditAttachArc::GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const
{
    AInfo.EditType = EditType();
    // For an item that is not an arc the edit kind alone is written.
    if (AInfo.Value.IsArc()) ReadInto(AInfo.Value);
}

void TNbx4FormEditAttachArc::RefreshPreview()
{
    TrecNbx4FormInfo_EditAttachments AItem;
    // The scratch item starts as a whole arc, and ReadInto then applies the chosen type and the
    // half arc rules.
    AItem.SetToDefaultForAddArc(lscsFull, false);
    ReadInto(AItem.Value);
    // The symbol gets Arc alone. The offsets are in Header, so they do not move the picture.
    DrawSymbolPreviewToImage(imgPreview, [&AItem] { return std::make_unique<TNbx4SymbolAttachArc>(AItem.Value.Arc); });
    imgPreview->update();
}

bool ExecuteEditAttachArc(TrecNbx4FormInfo_EditAttachments &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditAttachArc>(AInfo);
}
