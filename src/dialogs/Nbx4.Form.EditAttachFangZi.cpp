/*
 * Edits an attached volta or line through controls that are turned back into a record by one
 * method, ReadInto. GetInfoFromHMI applies it to the caller's record and RefreshPreview to a
 * scratch one, so the picture is drawn from the same readings that OK returns. One radio choice
 * stands for two record fields, and TypeIndexOf and TypeOfIndex convert between them by position.
 * UpdateEnabled must follow a change of the type or of the alignment box, because together they
 * decide whether a length can be entered.
 */
#include "Nbx4.Form.EditAttachFangZi.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.Form.EditFangZi.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachFangZi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Each rule gives the step, the decimals, the lower and upper bounds, and whether a step redraws
// the preview. The bounds belong to the step buttons: ReadInto passes no range when it reads a
// typed number.
constexpr TrecNbx4StepRule cRule_Offset {0.1f, 2, -9999.9f, 9999.9f, true};
constexpr TrecNbx4StepRule cRule_Length {0.5f, 2, 5.0f, 9999.9f, true};
} // namespace

TNbx4FormEditAttachFangZi::TNbx4FormEditAttachFangZi(QWidget *AParent)
    : TNbx4FormSteppedModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditAttachFangZi"));
    setWindowTitle(QStringLiteral("修改特殊房子"));
    setFixedSize(470, 330);

    rdgContinueStyle = new TRkRadioGroup(QStringLiteral("类型："), this);
    rdgContinueStyle->setObjectName(QStringLiteral("rdgContinueStyle"));
    // The positions 0 to 6 are what TypeIndexOf and TypeOfIndex work with. Moving or inserting an
    // item means changing both of them.
    rdgContinueStyle->SetItems({QStringLiteral("房子-完整"), QStringLiteral("房子-左半边"), QStringLiteral("房子-右半边"),
        QStringLiteral("无定次反复"), QStringLiteral("虚线"), QStringLiteral("直线"), QStringLiteral("波浪线")});
    rdgContinueStyle->setGeometry(8, 8, 130, 200);
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgContinueStyle, 0);

    ledOffsetCoefX = CreateLabeledEdit(QStringLiteral("ledOffsetCoefX"), QStringLiteral("偏移X："), 150, 10, 50, 70);
    udOffsetCoefX = CreateSteppedUpDown(ledOffsetCoefX, cRule_Offset);
    ledOffsetCoefY = CreateLabeledEdit(QStringLiteral("ledOffsetCoefY"), QStringLiteral("偏移Y："), 150, 40, 50, 70);
    udOffsetCoefY = CreateSteppedUpDown(ledOffsetCoefY, cRule_Offset);
    ledLength = CreateLabeledEdit(QStringLiteral("ledLength"), QStringLiteral("长度："), 150, 70, 50, 70);
    udLength = CreateSteppedUpDown(ledLength, cRule_Length);

    CreateLabel(QStringLiteral("文字："), 150, 102, 50);
    cbbText = new QComboBox(this);
    cbbText->setObjectName(QStringLiteral("cbbText"));
    cbbText->setEditable(true);
    // The listed texts are suggestions, since the box is editable. Free text is cut to the
    // record's limit when it is read.
    cbbText->addItems(Nbx4FangZiTextItems());
    cbbText->setGeometry(200, 100, 120, 24);

    cbOcupy = new QCheckBox(QStringLiteral("占位"), this);
    cbOcupy->setObjectName(QStringLiteral("cbOcupy"));
    cbOcupy->setGeometry(150, 132, 160, 20);
    cbAutoAlign = new QCheckBox(QStringLiteral("自动对齐行边界"), this);
    cbAutoAlign->setObjectName(QStringLiteral("cbAutoAlign"));
    cbAutoAlign->setGeometry(150, 156, 160, 20);
    cbAutoAlign->setChecked(true);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(8, 214, 454, 76);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 18, 438, 52);
    imgPreview->SizePictureToControl();

    btnRemove->show();
    btnRemove->setGeometry(210, 298, 80, 26);
    btnOK->setGeometry(296, 298, 80, 26);
    btnCancel->setGeometry(382, 298, 80, 26);

    // The handlers are connected after the controls exist, because RefreshPreview reads the type,
    // numbers, text and boxes in one go.
    const auto Refresh = [this] { RunGuarded([this] { RefreshPreview(); }); };
    connect(rdgContinueStyle, &TRkRadioGroup::Click, this, [this] {
        RunGuarded([this] {
            UpdateEnabled();
            RefreshPreview();
        });
    });
    // clicked reports the user's action and not a setChecked from code. Code that sets the box
    // therefore has to call UpdateEnabled itself, as SetHMIFromInfo does.
    connect(cbAutoAlign, &QCheckBox::clicked, this, [this] {
        RunGuarded([this] {
            UpdateEnabled();
            RefreshPreview();
        });
    });
    for (QLineEdit *AEdit : {ledOffsetCoefX, ledOffsetCoefY, ledLength})
        connect(AEdit, &QLineEdit::textChanged, this, Refresh);
    connect(cbbText, &QComboBox::currentTextChanged, this, Refresh);
    connect(cbOcupy, &QCheckBox::clicked, this, Refresh);
    // The fields start with a new volta's values, so that an item of another kind can be confirmed.
    TrecNbx4SectionItem_Attachments ADefault;
    // Just the two offsets and the length are taken from this default. The type, text and boxes
    // keep the states given to them above.
    ADefault.SetToDefaultForFangZi(afztFangZi, lscsFull, true);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX, ADefault.Header.OffsetCoef.X, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY, ADefault.Header.OffsetCoef.Y, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledLength, ADefault.FangZi.Length, 2);
    UpdateEnabled();
}

// The continue style counts for afztFangZi alone: with lscsRight it gives 2, while afztLine gives
// 5 whatever its style. A kind outside the list falls back to 0, the whole volta.
int32_t TNbx4FormEditAttachFangZi::TypeIndexOf(TNbx4AttachFangZiType AType, TNbx4LineSymbolContinueStyle AContinueStyle)
{
    switch (AType) {
    case afztFangZi: return AContinueStyle == lscsLeft ? 1 : AContinueStyle == lscsRight ? 2 : 0;
    case afztRepeatNoCount: return 3;
    case afztDashedLine: return 4;
    case afztLine: return 5;
    case afztWaveLine: return 6;
    }
    return 0;
}

// Index 2 gives afztFangZi with lscsRight, and index 5 gives afztLine with lscsFull, so a line or
// repeat bracket comes back with the full style even if it had another. An index outside 0 to 6,
// such as -1 for no choice, leaves both outputs as the caller set them.
void TNbx4FormEditAttachFangZi::TypeOfIndex(
    int32_t AIndex, TNbx4AttachFangZiType &AType, TNbx4LineSymbolContinueStyle &AContinueStyle)
{
    // The first three entries are the same kind, told apart by the style below. The table's length
    // and the limit of 6 in the next check belong together.
    static constexpr TNbx4AttachFangZiType Types[] = {
        afztFangZi, afztFangZi, afztFangZi, afztRepeatNoCount, afztDashedLine, afztLine, afztWaveLine};
    if (AIndex < 0 || AIndex > 6) return;
    AType = Types[AIndex];
    AContinueStyle = AIndex == 1 ? lscsLeft : AIndex == 2 ? lscsRight : lscsFull;
}

// Lengths are in UTF-16 units. With a limit of 200, a text of 205 units whose unit at index 199 is
// a high surrogate is cut to 199, and a text of exactly 200 is returned whole.
QString TNbx4FormEditAttachFangZi::CutText(const QString &AText)
{
    constexpr int32_t Max = TrecNbx4SymbolAttachFangZi::MaxTextLength;
    if (AText.size() <= Max) return AText;
    // A high surrogate as the last kept unit would leave half a character.
    return AText.left(AText.at(Max - 1).isHighSurrogate() ? Max - 1 : Max);
}

// With the alignment box ticked, item 1 greys the length, while item 0 greys the box and opens the
// length. Greying does not clear anything: ReadInto still stores the length and the tick of a
// disabled control.
void TNbx4FormEditAttachFangZi::UpdateEnabled()
{
    const int32_t AIndex = rdgContinueStyle->GetItemIndex();
    const bool bHalf = AIndex == 1 || AIndex == 2;
    cbAutoAlign->setEnabled(bHalf);
    const bool bLength = !(bHalf && cbAutoAlign->isChecked());
    ledLength->setEnabled(bLength);
    udLength->setEnabled(bLength);
}

std::vector<QLineEdit *> TNbx4FormEditAttachFangZi::NumericEdits() const
{
    return {ledOffsetCoefX, ledOffsetCoefY, ledLength};
}

// Numbers are shown with two decimals and read back from that text. A length of 12.346 appears as
// 12.35 and returns as 12.35 on OK, even if nobody touched the field.
void TNbx4FormEditAttachFangZi::SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加特殊房子"), QStringLiteral("修改特殊房子"), QStringLiteral("删除特殊房子"));
    if (!AInfo.Value.IsFangZi()) return;
    const TrecNbx4SymbolAttachFangZi &F = AInfo.Value.FangZi;
    // The edits' own change handlers run: they only refresh the preview.
    ledOffsetCoefX->setText(QString::asprintf("%.2f", double(AInfo.Value.Header.OffsetCoef.X)));
    ledOffsetCoefY->setText(QString::asprintf("%.2f", double(AInfo.Value.Header.OffsetCoef.Y)));
    ledLength->setText(QString::asprintf("%.2f", double(F.Length)));
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgContinueStyle, TypeIndexOf(F.FangZiType, F.ContinueStyle));
    TRkMyUtilsVCL::ComboBox_SetText(cbbText, F.Text_ABC);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupy, F.bOcupy);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbAutoAlign, F.bAutoAlign);
    // Needed after the type and the alignment box are both set, since it depends on the pair.
    UpdateEnabled();
    RefreshPreview();
}

// The kind is not tested here, so the caller must pass a volta. Each number falls back to the
// value already in AValue: a field that cannot be read keeps the old number in GetInfoFromHMI and
// the default one in the preview.
void TNbx4FormEditAttachFangZi::ReadInto(TrecNbx4SectionItem_Attachments &AValue) const
{
    TrecNbx4SymbolAttachFangZi &F = AValue.FangZi;
    AValue.Header.OffsetCoef.X = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX, AValue.Header.OffsetCoef.X);
    AValue.Header.OffsetCoef.Y = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY, AValue.Header.OffsetCoef.Y);
    F.Length = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledLength, F.Length);
    TypeOfIndex(rdgContinueStyle->GetItemIndex(), F.FangZiType, F.ContinueStyle);
    F.Text_ABC = CutText(cbbText->currentText());
    F.bOcupy = cbOcupy->isChecked();
    F.bAutoAlign = cbAutoAlign->isChecked();
}

void TNbx4FormEditAttachFangZi::GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const
{
    AInfo.EditType = EditType();
    if (AInfo.Value.IsFangZi()) ReadInto(AInfo.Value);
}

void TNbx4FormEditAttachFangZi::RefreshPreview()
{
    imgPreview->SizePictureToControl();
    TrecNbx4FormInfo_EditAttachments AItem;
    // Makes the scratch record a volta before ReadInto, which relies on that. The type and style
    // given here are replaced by the radio choice.
    AItem.SetToDefaultForAddFangZi(afztFangZi, lscsFull, false);
    ReadInto(AItem.Value);
    // The symbol belongs to this method and goes away when the redraw ends. The drawing call
    // receives just a pointer to it.
    auto ASymbol = std::make_unique<TNbx4SymbolAttachFangZi>(AItem.Value.FangZi);
    ASymbol->SetColor(0xFF000000u);
    DrawSymbolToImage(imgPreview, ASymbol.get(), false, 1.0f, false);
    imgPreview->update();
}

bool ExecuteEditAttachFangZi(TrecNbx4FormInfo_EditAttachments &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditAttachFangZi>(AInfo);
}
