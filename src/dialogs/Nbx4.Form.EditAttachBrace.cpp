/*
 * Edits a brace attached to a note: style, side, offsets, length and extra line length, with a
 * preview. SetHMIFromInfo spreads the record over the controls, splitting the stored style into a
 * visible style and a hide box, and ReadInto joins them again for both the result and the preview.
 * The up/down buttons go through StepField, which runs Check before it changes a field. Reading
 * itself applies no limits; the minimum length is enforced in Check, the floors of a step in
 * StepField.
 */
#include "Nbx4.Form.EditAttachBrace.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachBrace.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr float cLengthMin = 4.0f; // the length must be above it
constexpr float cLengthStepFloor = 5.0f; // a step leaves the length at least this long
// Absorbs float rounding at the floor: with a floor of 5 a stepped length of 4.995 still passes,
// while 4.98 does not.
constexpr float cTolerance = 0.01f;

const char16_t *const NoteLines[] = {u"连谱号是一种Attachments符号，并且还是一种线条符号：", u"",
    u"(1) 在标准模式和扩展模式下，双击连谱号将会弹出“修改连谱号”", u"对话框进行修改和删除。",
    u"(2) 在扩展模式下，鼠标拖动中间部位可以移动位置，拖动两端可", u"以调整长短；按上下左右方向键可移动位置；按Delete键可删除",
    u"； 还可以复制粘贴。", u"(3) 如果关联到行首符号，那么该连谱号覆盖的行将作为多声部来", u"识别处理。"};

// The number of an edit read without regard to the locale; ADefault when it holds none.
float ReadNumber(const QLineEdit *AEdit, float ADefault)
{
    float AValue = 0.0f;
    return TNbx4HMICommon::TryTextToSingle(AEdit->text(), AValue) ? AValue : ADefault;
}

} // namespace

TNbx4FormEditAttachBrace::TNbx4FormEditAttachBrace(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditAttachBrace"));
    setWindowTitle(QStringLiteral("修改连谱号"));
    setFixedSize(720, 460);

    rdgStyle = new TRkRadioGroup(QStringLiteral("类型"), this);
    rdgStyle->setObjectName(QStringLiteral("rdgStyle"));
    rdgStyle->SetItems({QStringLiteral("直括号"), QStringLiteral("花括号"), QStringLiteral("花括号2"), QStringLiteral("花括号3")});
    rdgStyle->SetItemIndex(0);
    rdgStyle->setGeometry(8, 8, 170, 130);
    cbHide = TNbx4HMICommon::AddCheck(this, "cbHide", QStringLiteral("隐藏"), 16, 142, 80);
    rdgDirection = new TRkRadioGroup(QStringLiteral("方向"), this);
    rdgDirection->setObjectName(QStringLiteral("rdgDirection"));
    rdgDirection->SetItems({QStringLiteral("左"), QStringLiteral("右")});
    rdgDirection->SetColumns(2);
    rdgDirection->SetItemIndex(1);
    rdgDirection->setGeometry(186, 8, 170, 56);

    // Makes caption, edit and buttons for one field. The up/down control gets zeros for step and
    // limits, because its click goes to StepField, which picks step, floor and decimals by the
    // edit it is given.
    const auto AddField = [this](const char *AName, const QString &ACaption, int y) {
        TNbx4HMICommon::AddLabel(this, ACaption, 186, y, 70);
        QLineEdit *AEdit = TNbx4HMICommon::AddEdit(this, AName, 256, y, 80);
        auto *AUpDown = new TNbx4UpDown(AEdit, 0.0f, 0, 0.0f, 0.0f, this);
        AUpDown->setGeometry(338, y, 18, 24);
        connect(AUpDown, &TNbx4UpDown::Click, this,
            [this, AEdit](TNbx4UDBtnType AButton) { RunGuarded([this, AEdit, AButton] { StepField(AEdit, AButton); }); });
        return std::pair {AEdit, AUpDown};
    };
    std::tie(ledOffsetCoefX, udOffsetCoefX) = AddField("ledOffsetCoefX", QStringLiteral("偏移X："), 74);
    std::tie(ledOffsetCoefY, udOffsetCoefY) = AddField("ledOffsetCoefY", QStringLiteral("偏移Y："), 104);
    std::tie(ledLength, udLength) = AddField("ledLength", QStringLiteral("长度(mm):"), 134);
    std::tie(ledExtraLineLength, udExtraLineLength) = AddField("ledExtraLineLength", QStringLiteral("出头(mm):"), 164);
    cbOcupy = TNbx4HMICommon::AddCheck(this, "cbOcupy", QStringLiteral("占位"), 186, 196, 80);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(364, 8, 348, 220);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 332, 192);
    imgPreview->SizePictureToControl();

    auto *gbNote = new QGroupBox(QStringLiteral("说明"), this);
    gbNote->setGeometry(8, 236, 704, 180);
    QStringList ANote;
    for (const char16_t *L : NoteLines) ANote << QString::fromUtf16(L);
    auto *ALabel = new QLabel(ANote.join(u'\n'), gbNote);
    ALabel->setGeometry(8, 18, 688, 158);

    btnRemove->show();
    btnRemove->setGeometry(448, 424, 80, 28);
    btnOK->setGeometry(540, 424, 80, 28);
    btnCancel->setGeometry(632, 424, 80, 28);

    // The extra line field is switched before the redraw; UpdateExtraLineEnabled depends on the
    // style alone, so the other controls need no such step.
    connect(rdgStyle, &TRkRadioGroup::Click, this, [this] {
        RunGuarded([this] {
            UpdateExtraLineEnabled();
            RefreshPreview();
        });
    });
    connect(rdgDirection, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    for (QLineEdit *AEdit : {ledOffsetCoefX, ledOffsetCoefY, ledLength, ledExtraLineLength})
        connect(AEdit, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
}

void TNbx4FormEditAttachBrace::SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加连谱号"), QStringLiteral("修改连谱号"), QStringLiteral("删除连谱号"));
    // Another kind of attachment gets the caption only; the controls stay as the constructor left
    // them.
    if (!AInfo.Value.IsBrace()) return;
    const TrecNbx4SymbolAttachBrace &R = AInfo.Value.Brace;
    // Through the ordinary setters: each field's change handler refreshes the preview.
    ledOffsetCoefX->setText(QString::asprintf("%.2f", double(AInfo.Value.Header.OffsetCoef.X)));
    ledOffsetCoefY->setText(QString::asprintf("%.2f", double(AInfo.Value.Header.OffsetCoef.Y)));
    ledLength->setText(QString::asprintf("%.1f", double(R.Length)));
    ledExtraLineLength->setText(QString::asprintf("%.1f", double(R.Length_ExtraLine)));
    // Hidden braces have style values of their own that the group does not list, so the style is
    // mapped to its visible counterpart here and the hidden part goes to cbHide.
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgStyle, int32_t(AttachBraceStyleToShow(R.Style)));
    TRkMyUtilsVCL::CheckBox_SetChecked(cbHide, R.IsHide());
    // Left and right are the two sides offered; a brace lying Up or Down shows none.
    const int32_t ASide = R.Direction == abdLeft ? 0 : R.Direction == abdRight ? 1 : -1;
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgDirection, ASide);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupy, R.Ocupy.Include(atotLeft));
    UpdateExtraLineEnabled();
    RefreshPreview();
}

// Writes the controls over the brace and offsets in AValue. A field that holds no number keeps the
// value AValue came with, so the caller has to fill it first.
void TNbx4FormEditAttachBrace::ReadInto(TrecNbx4SectionItem_Attachments &AValue) const
{
    TrecNbx4SymbolAttachBrace &R = AValue.Brace;
    const int32_t AStyle = rdgStyle->GetItemIndex();
    if (AStyle >= 0 && AStyle <= int32_t(absHuaKuoHao3)) R.Style = TNbx4AttachBraceStyle(AStyle);
    // Comes after the group is read, so that the hide box acts on the style just chosen. With no
    // style selected it acts on the record's own style.
    R.Style = cbHide->isChecked() ? AttachBraceStyleToHide(R.Style) : AttachBraceStyleToShow(R.Style);
    // No side chosen keeps the brace's own direction.
    const int32_t ASide = rdgDirection->GetItemIndex();
    // Turns the group's 0 and 1 into the enum values 2 and 3. This relies on abdLeft being 2 and
    // abdRight 3, the reverse of the mapping in SetHMIFromInfo.
    if (ASide == 0 || ASide == 1) R.Direction = TNbx4AttachBraceDirection(ASide + 2);
    AValue.Header.OffsetCoef.X = ReadNumber(ledOffsetCoefX, AValue.Header.OffsetCoef.X);
    AValue.Header.OffsetCoef.Y = ReadNumber(ledOffsetCoefY, AValue.Header.OffsetCoef.Y);
    R.Length = ReadNumber(ledLength, R.Length);
    R.Length_ExtraLine = ReadNumber(ledExtraLineLength, R.Length_ExtraLine);
    // The set is rebuilt from empty: a ticked box gives left and right together, a cleared one
    // gives neither, whatever the record held before.
    R.Ocupy = TNbx4AttachmentsOcupyTypes();
    if (cbOcupy->isChecked()) {
        R.Ocupy.Add(atotLeft);
        R.Ocupy.Add(atotRight);
    }
}

void TNbx4FormEditAttachBrace::GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const
{
    AInfo.EditType = EditType();
    // The brace fields are read only if the item is a brace; the edit kind is written in either
    // case.
    if (AInfo.Value.IsBrace()) ReadInto(AInfo.Value);
}

std::vector<QLineEdit *> TNbx4FormEditAttachBrace::NumericEdits() const
{
    return {ledOffsetCoefX, ledOffsetCoefY, ledLength, ledExtraLineLength};
}

bool TNbx4FormEditAttachBrace::Check()
{
    float ALength = 0.0f;
    // The tests run from left to right, so the length is compared only after it has been read as a
    // number. The limit itself is refused: 4.0 fails and 4.1 passes.
    if (!TNbx4HMICommon::CheckAllLabledEditsOfForm(this, NumericEdits())
        || !TNbx4HMICommon::TryTextToSingle(ledLength->text(), ALength) || ALength <= cLengthMin) {
        TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(Nbx4Message_InvalidNumber));
        return false;
    }
    return true;
}

// Check covers the whole form, so a bad number in one field, or a length of 4 or less, brings up
// the message and blocks stepping in the other fields too.
void TNbx4FormEditAttachBrace::StepField(QLineEdit *AEdit, TNbx4UDBtnType AButton)
{
    if (!Check()) return;
    const bool bOffset = AEdit == ledOffsetCoefX || AEdit == ledOffsetCoefY;
    const float ADelta = bOffset ? 0.2f : 0.5f;
    float AValue = 0.0f;
    if (!TNbx4HMICommon::TryTextToSingle(AEdit->text(), AValue)) return;
    AValue += AButton == btPrev ? -ADelta : ADelta;
    if (!bOffset) {
        const float AFloor = AEdit == ledLength ? cLengthStepFloor : 0.0f;
        // A step that would land below the floor is dropped, not cut to the floor. A length of 5.5
        // steps down to 5.0, but 5.2 would give 4.7 and stays 5.2; an extra line of 0.3 stays 0.3.
        // The offsets have no floor.
        if (AValue < AFloor - cTolerance) return;
    }
    TRkMyUtilsVCL::LabeledEdit_SetValue(AEdit, AValue, bOffset ? 2 : 1);
    RefreshPreview();
}

void TNbx4FormEditAttachBrace::UpdateExtraLineEnabled()
{
    // The extra line is closed for this one style. Its edit keeps its text while disabled, and
    // ReadInto still reads it.
    const bool bEnabled = rdgStyle->GetItemIndex() != int32_t(absHuaKuoHao);
    ledExtraLineLength->setEnabled(bEnabled);
    udExtraLineLength->setEnabled(bEnabled);
}

void TNbx4FormEditAttachBrace::RefreshPreview()
{
    imgPreview->SizePictureToControl();
    imgPreview->update();
    TrecNbx4FormInfo_EditAttachments AItem;
    // These defaults stand in for fields without a number, so while the length edit is empty the
    // brace is drawn with the default length.
    AItem.SetToDefaultForAddBrace();
    ReadInto(AItem.Value);
    // Half-typed values reach this point on each text change, so an exception from building or
    // drawing the symbol ends here and does not go on to RunGuarded.
    try {
        TNbx4SymbolAttachBrace ASymbol(AItem.Value.Brace);
        ASymbol.SetColor(0xFF000000u);
        DrawSymbolToImage(imgPreview, &ASymbol, true, 0.7f, false);
    } catch (...) {
        // A brace that cannot be built leaves the preview blank.
        imgPreview->SizePictureToControl();
    }
}

bool ExecuteEditAttachBrace(TrecNbx4FormInfo_EditAttachments &AInfo)
{
    // A stand-in installed for the attachment record answers in the form's place.
    if (Nbx4DialogRunnerInstalled<TrecNbx4FormInfo_EditAttachments>()) return Nbx4RunDialog(AInfo);
    return Nbx4ExecuteForm<TNbx4FormEditAttachBrace>(AInfo);
}
