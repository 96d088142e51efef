/*
 * Attaches a ready-made mark chosen from a list whose positions double as the stored mark type.
 * Choosing a mark runs cbbTypeChange, which replaces the offsets, scales and room boxes with that
 * mark's defaults, whereas SetHMIFromInfo loads the values of an existing record. Both put values
 * into the controls through SetValues and then redraw. ReadInto goes the other way and serves the
 * caller's record as well as the scratch record behind the preview.
 */
#include "Nbx4.Form.EditAttachOften.h"

#include "MyUtils.VCL.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachOften.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Used with a minus sign for the lower offset bound, because numeric_limits<float>::min() is the
// smallest positive normal number and not the most negative one.
constexpr float cMax = std::numeric_limits<float>::max();
// An offset step leaves the preview as it is; a scale step redraws it.
constexpr TrecNbx4StepRule cRule_Offset {0.05f, 2, -cMax, cMax, false};
// The lower bound of 0.1 is there for the step buttons, so that stepping down does not take a
// scale to zero or below.
constexpr TrecNbx4StepRule cRule_Scale {0.05f, 2, 0.1f, cMax, true};
} // namespace

// An item's position is cast straight to TNbx4AttachmentsGroupItemType_Often: 反复-DC is at index 1
// and is stored as the type with value 1. A new or moved text must match the enumeration and
// Nbx4AttachmentsGroupItemTypeOftenCount. The list is built on the first call and lives until the
// program ends, so the returned reference stays valid.
const QStringList &Nbx4AttachOftenItems()
{
    static const QStringList Items = [] {
        QStringList R;
        for (const char16_t *AText : {u"换气", u"反复-DC", u"反复-DS", u"反复-Fine", u"反复-Coda", u"反复-Segno",
                 u"力度-ppp", u"力度-pp", u"力度-p", u"力度-mp", u"力度-mf", u"力度-f", u"力度-ff", u"力度-fff",
                 u"顿音(Staccato)", u"重音(Accent)", u"保持音(Tenuto)", u"延音(任意延长)(Fermata)", u"波音(Mordent)",
                 u"下波音", u"颤音(tr)", u"左圆括号(AccompStart)", u"右圆括号(AccompEnd)", u"上滑音(箭头)",
                 u"下滑音(箭头)", u"上滑音(波浪线)", u"下滑音(波浪线)", u"微升(向上箭头)", u"微降(向下箭头)",
                 u"震音", u"竖波浪线", u"竖线", u"横波浪线", u"横线", u"圆圈", u"圆点", u"rit(渐慢)", u"重复-DS1",
                 u"重复-DS2", u"重复-Segno1", u"重复-Segno2", u"重复-DS3", u"重复-DS12", u"重复-DS13", u"重复-DS23",
                 u"重复-Segno3", u"重复-Segno12", u"重复-Segno13", u"重复-Segno23"})
            R << QString::fromUtf16(AText);
        return R;
    }();
    return Items;
}

TNbx4FormEditAttachOften::TNbx4FormEditAttachOften(QWidget *AParent)
    : TNbx4FormSteppedModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditAttachOften"));
    setWindowTitle(QStringLiteral("编辑特殊记号"));
    setFixedSize(420, 330);

    CreateLabel(QStringLiteral("类型："), 8, 12, 50);
    cbbType = new QComboBox(this);
    cbbType->setObjectName(QStringLiteral("cbbType"));
    cbbType->addItems(Nbx4AttachOftenItems());
    cbbType->setMaxVisibleItems(20);
    cbbType->setGeometry(58, 10, 200, 24);
    // The change handler is not connected yet, so this selection loads no values. The
    // cbbTypeChange call at the end of the constructor does it once the fields and the image
    // exist.
    cbbType->setCurrentIndex(0);

    ledOffsetCoefX = CreateLabeledEdit(QStringLiteral("ledOffsetCoefX"), QStringLiteral("偏移X："), 8, 44, 50, 70);
    udOffsetCoefX = CreateSteppedUpDown(ledOffsetCoefX, cRule_Offset);
    ledOffsetCoefY = CreateLabeledEdit(QStringLiteral("ledOffsetCoefY"), QStringLiteral("偏移Y："), 8, 74, 50, 70);
    udOffsetCoefY = CreateSteppedUpDown(ledOffsetCoefY, cRule_Offset);
    ledScaleX = CreateLabeledEdit(QStringLiteral("ledScaleX"), QStringLiteral("比例X："), 160, 44, 50, 70);
    udScaleX = CreateSteppedUpDown(ledScaleX, cRule_Scale);
    ledScaleY = CreateLabeledEdit(QStringLiteral("ledScaleY"), QStringLiteral("比例Y："), 160, 74, 50, 70);
    udScaleY = CreateSteppedUpDown(ledScaleY, cRule_Scale);

    auto *gbOcupy = new QGroupBox(QStringLiteral("占位"), this);
    gbOcupy->setObjectName(QStringLiteral("gbOcupy"));
    gbOcupy->setGeometry(310, 40, 100, 110);
    // The boxes are children of the group, so their positions count from its corner and they are
    // disabled or hidden along with it.
    const auto Box = [gbOcupy](const char *AName, const QString &ACaption, int32_t Y) {
        auto *ABox = new QCheckBox(ACaption, gbOcupy);
        ABox->setObjectName(QString::fromLatin1(AName));
        ABox->setGeometry(10, Y, 80, 20);
        return ABox;
    };
    cbOcupyUp = Box("cbOcupyUp", QStringLiteral("上"), 18);
    cbOcupyDown = Box("cbOcupyDown", QStringLiteral("下"), 40);
    cbOcupyLeft = Box("cbOcupyLeft", QStringLiteral("左"), 62);
    cbOcupyRight = Box("cbOcupyRight", QStringLiteral("右"), 84);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(8, 156, 404, 130);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 18, 388, 104);
    imgPreview->SizePictureToControl();

    btnRemove->show();
    btnRemove->setGeometry(160, 296, 80, 26);
    btnOK->setGeometry(246, 296, 80, 26);
    btnCancel->setGeometry(332, 296, 80, 26);

    connect(cbbType, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { cbbTypeChange(); }); });
    // clicked stays quiet when code sets a box. SetValues can therefore change all four without
    // four redraws, and its callers draw once afterwards.
    for (QCheckBox *ABox : {cbOcupyUp, cbOcupyDown, cbOcupyLeft, cbOcupyRight})
        connect(ABox, &QCheckBox::clicked, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    cbbTypeChange();
}

void TNbx4FormEditAttachOften::SetValues(const TrecNbx4SectionItem_Attachments &AValue)
{
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX, AValue.Header.OffsetCoef.X, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY, AValue.Header.OffsetCoef.Y, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledScaleX, AValue.Often.Transform.Sx, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledScaleY, AValue.Often.Transform.Sy, 2);
    const TNbx4AttachmentsOcupyTypes O = AValue.Often.Ocupy;
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupyUp, O.Include(atotUp));
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupyDown, O.Include(atotDown));
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupyLeft, O.Include(atotLeft));
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupyRight, O.Include(atotRight));
}

// Offsets, scales and boxes that the user has already changed are overwritten by the new mark's
// defaults.
void TNbx4FormEditAttachOften::cbbTypeChange()
{
    const int32_t AIndex = cbbType->currentIndex();
    // An index of -1 means no choice. It and anything past the last mark leave the controls alone,
    // since the cast below needs a valid type.
    if (AIndex < 0 || AIndex >= Nbx4AttachmentsGroupItemTypeOftenCount) return;
    TrecNbx4SectionItem_Attachments ADefault;
    ADefault.SetToDefaultForOften(TNbx4AttachmentsGroupItemType_Often(AIndex));
    SetValues(ADefault);
    RefreshPreview();
}

void TNbx4FormEditAttachOften::SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加特殊记号"), QStringLiteral("修改特殊记号"), QStringLiteral("删除特殊记号"));
    if (!AInfo.Value.IsOften()) return;
    // The type has to be set before the values. If this runs the change handler, the mark's
    // defaults are loaded first, and SetValues then puts the record's own numbers over them.
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbType, int32_t(AInfo.Value.Often.ItemType));
    SetValues(AInfo.Value);
    RefreshPreview();
}

// AValue must already be a common mark, as the kind is not tested here. Without a valid selection
// its type stays as it is, but the offsets, scales and room are replaced in any case.
void TNbx4FormEditAttachOften::ReadInto(TrecNbx4SectionItem_Attachments &AValue) const
{
    TrecNbx4SymbolAttachOften &O = AValue.Often;
    const int32_t AIndex = cbbType->currentIndex();
    if (AIndex >= 0 && AIndex < Nbx4AttachmentsGroupItemTypeOftenCount)
        O.ItemType = TNbx4AttachmentsGroupItemType_Often(AIndex);
    // A field holding something like abc gives 0 for an offset and 1 for a scale. The record's
    // earlier number is not used as the fallback.
    AValue.Header.OffsetCoef.X = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX, 0.0f);
    AValue.Header.OffsetCoef.Y = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY, 0.0f);
    // Other parts of the transform have no control in this dialog. They return to their defaults,
    // and just the two scales are taken from the fields.
    O.Transform.SetToDefault();
    O.Transform.Sx = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledScaleX, 1.0f);
    O.Transform.Sy = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledScaleY, 1.0f);
    // Starts from the empty set because Add can only put sides in. Otherwise a side the user has
    // unticked would remain from the old record.
    O.Ocupy = TNbx4AttachmentsOcupyTypes();
    if (cbOcupyUp->isChecked()) O.Ocupy.Add(atotUp);
    if (cbOcupyDown->isChecked()) O.Ocupy.Add(atotDown);
    if (cbOcupyLeft->isChecked()) O.Ocupy.Add(atotLeft);
    if (cbOcupyRight->isChecked()) O.Ocupy.Add(atotRight);
}

// The edit type is stored before the kind is tested, so the caller learns the outcome even for an
// item of another kind.
void TNbx4FormEditAttachOften::GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const
{
    AInfo.EditType = EditType();
    if (AInfo.Value.IsOften()) ReadInto(AInfo.Value);
}

void TNbx4FormEditAttachOften::RefreshPreview()
{
    TrecNbx4FormInfo_EditAttachments AItem;
    // Makes the scratch record a common mark, as ReadInto requires. The mark named here gives way
    // to the one selected in the list.
    AItem.SetToDefaultForAddOften(agitoHuanQi);
    ReadInto(AItem.Value);
    // The factory holds AItem by reference, so it may be run during this call but must not be kept
    // for later. It passes on the Often part alone, without the header's offset, which is why the
    // offset rule asks for no redraw.
    DrawSymbolPreviewToImage(imgPreview, [&AItem] { return std::make_unique<TNbx4SymbolAttachOften>(AItem.Value.Often); });
    imgPreview->update();
}

bool ExecuteEditAttachOften(TrecNbx4FormInfo_EditAttachments &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditAttachOften>(AInfo);
}
