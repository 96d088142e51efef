/*
 * Builds a modal dialog of five three-way radio groups and copies their choices to and from a
 * record with one entry per group. No other state is kept: the position of an item within its
 * group is the stored value, so the item order, the casts in both copy methods and the enumeration
 * have to stay in step.
 */
#include "Nbx4.Form.SetupRewriteAccidentalAttr.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TNbx4FormSetupRewriteAccidentalAttr::TNbx4FormSetupRewriteAccidentalAttr(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormSetupRewriteAccidentalAttr"));
    setWindowTitle(QStringLiteral("改写升降记号"));

    // Three columns: two groups in each of the first two, one above the note in the third. The
    // layout gives every group and the whole note the room its text needs, in any font.
    auto *ALayout = new QGridLayout(this);
    static const char16_t *const cSharp[5] = {u"#1", u"#2", u"#4", u"#5", u"#6"};
    static const char16_t *const cFlat[5] = {u"b2", u"b3", u"b5", u"b6", u"b7"};
    // The groups fill the grid column by column: i = 0 and 1 go to rows 0 and 1 of column 0, 2 and
    // 3 to column 1, and 4 to row 0 of column 2, which leaves the cells below it to the note.
    for (int32_t i = 0; i < 5; ++i) {
        const QString ASharp = QString::fromUtf16(cSharp[i]), AFlat = QString::fromUtf16(cFlat[i]);
        TRkRadioGroup *AGroup = new TRkRadioGroup(ASharp + QStringLiteral(" / ") + AFlat, this);
        AGroup->setObjectName(QStringLiteral("rdgKey%1").arg(i));
        AGroup->SetItems({QStringLiteral("不变"), ASharp, AFlat});
        AGroup->SetItemIndex(0);
        ALayout->addWidget(AGroup, i % 2, i / 2, Qt::AlignTop);
        rdgKeys[size_t(i)] = AGroup;
    }
    gbNote = new QGroupBox(QStringLiteral("说明"), this);
    gbNote->setObjectName(QStringLiteral("gbNote"));
    auto *ANote = new QLabel(QStringLiteral("无选区时针对\n整个文档进行\n操作！\n\n本功能仅仅修\n改主旋律音符(\n包括和弦)，不\n会修改倚音以\n及临时声部。"),
        gbNote);
    ANote->setObjectName(QStringLiteral("lblNote"));
    (new QVBoxLayout(gbNote))->addWidget(ANote);
    ALayout->addWidget(gbNote, 1, 2, 2, 1);
    auto *AButtons = new QHBoxLayout;
    AButtons->addStretch();
    AButtons->addWidget(btnOK);
    AButtons->addWidget(btnCancel);
    ALayout->addLayout(AButtons, 3, 0, 1, 3);
    ALayout->setRowStretch(2, 1);
    ALayout->setSizeConstraint(QLayout::SetFixedSize);
}

void TNbx4FormSetupRewriteAccidentalAttr::SetHMIFromInfo(const TrecNbx4FormInfo_SetupRewriteAccidentalAttr &AInfo)
{
    for (size_t i = 0; i < rdgKeys.size(); ++i) TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgKeys[i], int32_t(AInfo.Data[i]));
}

void TNbx4FormSetupRewriteAccidentalAttr::GetInfoFromHMI(TrecNbx4FormInfo_SetupRewriteAccidentalAttr &AInfo) const
{
    AInfo.Mode = rmCustom;
    for (size_t i = 0; i < rdgKeys.size(); ++i) {
        const int32_t AIndex = rdgKeys[i]->GetItemIndex();
        // An index outside the items, such as -1 when nothing is chosen, is stored as
        // aditNoChange, so the cast gets only values from 0 to aditFlat.
        AInfo.Data[i] = AIndex >= 0 && AIndex <= int32_t(aditFlat) ? TNbx4RewriteAccidentDataItemType(AIndex) : aditNoChange;
    }
}

bool ExecuteSetupRewriteAccidentalAttr(TrecNbx4FormInfo_SetupRewriteAccidentalAttr &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormSetupRewriteAccidentalAttr>(AInfo);
}
