/*
 * Lets the user pick family, style and size for one font, and keeps apart the name a score stores
 * and the installed family that draws it. ExecuteChooseFont fills the controls, runs the dialog
 * and reads them back only on OK. SetHMIFromInfo has to run before GetInfoFromHMI, because it
 * records the old family name and the size unit that the reading back depends on. The list rows
 * carry the plain family name as item data, and the sample label is redrawn from the current row
 * and the style boxes.
 */
#include "Nbx4.Form.EditTextFonts.FontChooser.h"

#include "MyUtils.VCL.h"
#include "Nbx4.GDIPlus.FontFamily.h"
#include "Nbx4.GDIPlus.FontSubstitution.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

QString TNbx4FormChooseFont::InstalledFamilyBehind(const QString &AFamilyName)
{
    const IGPFontFamily AFamily = TGPFontFamily::Create(AFamilyName);
    return AFamily ? AFamily->GetFaceFamilyName() : QString();
}

// The name tests ignore case and hand back AOld itself, so a font merely confirmed keeps its
// stored spelling. With AOld "宋体" served by "Noto Serif CJK SC", picking the row "Noto Serif CJK
// SC" still yields "宋体"; picking a family that does not serve it yields the picked name.
QString TNbx4FormChooseFont::ChosenFamilyName(const QString &AOld, const QString &APicked)
{
    if (APicked.compare(AOld, Qt::CaseInsensitive) == 0) return AOld;
    // The old name is a Windows name served by the picked family: keep the Windows name.
    if (!GPFontSubstitutes(AOld).isEmpty()) {
        // Only names with an entry in the substitution table get this far; for other old names the
        // pick is taken as it is.
        const QString ABehind = InstalledFamilyBehind(AOld);
        if (!ABehind.isEmpty() && ABehind.compare(APicked, Qt::CaseInsensitive) == 0) return AOld;
    }
    return APicked;
}

QString TNbx4FormChooseFont::FamilyCaption(const QString &AFamilyName)
{
    const QString ABehind = InstalledFamilyBehind(AFamilyName);
    if (ABehind.isEmpty() || ABehind.compare(AFamilyName, Qt::CaseInsensitive) == 0) return AFamilyName;
    return AFamilyName + QStringLiteral(" (") + ABehind + u')';
}

TNbx4FormChooseFont::TNbx4FormChooseFont(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormChooseFont"));
    setWindowTitle(QStringLiteral("字体"));

    lstFamily = new QListWidget;
    lstFamily->setObjectName(QStringLiteral("lstFamily"));
    lstFamily->setMinimumSize(260, 240);
    // The Windows names that something installed serves, then every scalable installed family.
    const auto AddFamily = [this](const QString &AName) {
        auto *AItem = new QListWidgetItem(FamilyCaption(AName), lstFamily);
        // The row text may have the serving family appended in brackets, so code that needs the
        // name must read this item data and not the text.
        AItem->setData(Qt::UserRole, AName);
    };
    for (const QString &AName : GPFontSubstitutionNames())
        if (!InstalledFamilyBehind(AName).isEmpty()) AddFamily(AName);
    for (const QString &AName : QFontDatabase::families())
        if (QFontDatabase::isScalable(AName) && !QFontDatabase::isPrivateFamily(AName)) AddFamily(AName);

    const auto MakeCheck = [](const QString &ACaption, const char *AName) {
        auto *ABox = new QCheckBox(ACaption);
        ABox->setObjectName(QString::fromLatin1(AName));
        return ABox;
    };
    chkBold = MakeCheck(QStringLiteral("粗体"), "chkBold");
    chkItalic = MakeCheck(QStringLiteral("斜体"), "chkItalic");
    chkUnderline = MakeCheck(QStringLiteral("下划线"), "chkUnderline");
    chkStrikeout = MakeCheck(QStringLiteral("删除线"), "chkStrikeout");
    edtSize = new QLineEdit;
    edtSize->setObjectName(QStringLiteral("edtSize"));
    edtSize->setAlignment(Qt::AlignRight);
    edtSize->setFixedWidth(60);
    lblUnit = new QLabel;
    lblSample = new QLabel(QStringLiteral("ABC123我们abc"));
    lblSample->setObjectName(QStringLiteral("lblSample"));
    lblSample->setFixedHeight(48);
    lblSample->setAlignment(Qt::AlignCenter);
    lblSample->setFrameShape(QFrame::StyledPanel);

    auto *ARight = new QVBoxLayout;
    for (QCheckBox *ABox : {chkBold, chkItalic, chkUnderline, chkStrikeout}) ARight->addWidget(ABox);
    auto *ASizeRow = new QHBoxLayout;
    ASizeRow->addWidget(new QLabel(QStringLiteral("大小：")));
    ASizeRow->addWidget(edtSize);
    ASizeRow->addWidget(lblUnit);
    ARight->addLayout(ASizeRow);
    ARight->addStretch(1);
    auto *ATop = new QHBoxLayout;
    ATop->addWidget(lstFamily, 1);
    ATop->addLayout(ARight);
    auto *AButtons = new QHBoxLayout;
    AButtons->addStretch(1);
    AButtons->addWidget(btnOK);
    AButtons->addWidget(btnCancel);
    auto *ALayout = new QVBoxLayout(this);
    ALayout->addLayout(ATop);
    ALayout->addWidget(lblSample);
    ALayout->addLayout(AButtons);

    // Connected only after the list is filled and the boxes and label exist, since RefreshSample
    // reads them all. The size edit has no connection because the sample is drawn at a fixed size.
    connect(lstFamily, &QListWidget::currentItemChanged, this, [this] { RunGuarded([this] { RefreshSample(); }); });
    for (QCheckBox *ABox : {chkBold, chkItalic, chkUnderline, chkStrikeout})
        connect(ABox, &QCheckBox::toggled, this, [this] { RunGuarded([this] { RefreshSample(); }); });
}

// Leaves a row selected in both cases, so a font whose family is neither installed nor substituted
// can still be shown and kept.
void TNbx4FormChooseFont::SelectFamily(const QString &AFamilyName)
{
    for (int32_t I = 0; I < lstFamily->count(); ++I) {
        if (lstFamily->item(I)->data(Qt::UserRole).toString().compare(AFamilyName, Qt::CaseInsensitive) == 0) {
            lstFamily->setCurrentRow(I);
            return;
        }
    }
    // Created without a parent list, because passing lstFamily would append the row at the end;
    // insertItem puts it on top and gives the list ownership.
    auto *AItem = new QListWidgetItem(FamilyCaption(AFamilyName));
    AItem->setData(Qt::UserRole, AFamilyName);
    lstFamily->insertItem(0, AItem);
    lstFamily->setCurrentRow(0);
}

void TNbx4FormChooseFont::RefreshSample()
{
    const QListWidgetItem *AItem = lstFamily->currentItem();
    if (!AItem) return;
    const QString ABehind = InstalledFamilyBehind(AItem->data(Qt::UserRole).toString());
    // When nothing installed serves the name, the sample falls back to the dialog's own family,
    // with the chosen styles still applied.
    QFont AFont(ABehind.isEmpty() ? font().family() : ABehind);
    AFont.setPixelSize(24);
    AFont.setBold(chkBold->isChecked());
    AFont.setItalic(chkItalic->isChecked());
    AFont.setUnderline(chkUnderline->isChecked());
    AFont.setStrikeOut(chkStrikeout->isChecked());
    lblSample->setFont(AFont);
}

void TNbx4FormChooseFont::SetHMIFromInfo(const TrecNbx4FontInfo &AInfo, bool bPoint)
{
    // Kept for GetInfoFromHMI, which compares the picked row with the name the font came in with.
    FOldFamily = AInfo.FamilyName;
    FbPoint = bPoint;
    lblUnit->setText(bPoint ? QStringLiteral("pt") : QStringLiteral("mm"));
    TRkMyUtilsVCL::CheckBox_SetChecked(chkBold, (AInfo.Style & FontStyleBold) != 0);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkItalic, (AInfo.Style & FontStyleItalic) != 0);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkUnderline, (AInfo.Style & FontStyleUnderline) != 0);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkStrikeout, (AInfo.Style & FontStyleStrikeout) != 0);
    TRkMyUtilsVCL::LabeledEdit_SetValue(edtSize, AInfo.GetSizeForDisplay(bPoint), 2);
    SelectFamily(AInfo.FamilyName);
    // Needed even after SelectFamily: Qt emits no currentItemChanged when the row selected is
    // already the current one.
    RefreshSample();
}

void TNbx4FormChooseFont::GetInfoFromHMI(TrecNbx4FontInfo &AInfo) const
{
    // Without a current row the family in AInfo stays as it was.
    if (const QListWidgetItem *AItem = lstFamily->currentItem())
        AInfo.FamilyName = ChosenFamilyName(FOldFamily, AItem->data(Qt::UserRole).toString());
    // The style is rebuilt from nothing, so a style bit that has no box here is not carried over.
    TGPFontStyle AStyle = FontStyleRegular;
    if (chkBold->isChecked()) AStyle |= FontStyleBold;
    if (chkItalic->isChecked()) AStyle |= FontStyleItalic;
    if (chkUnderline->isChecked()) AStyle |= FontStyleUnderline;
    if (chkStrikeout->isChecked()) AStyle |= FontStyleStrikeout;
    AInfo.Style = AStyle;
    // The edit's number is in the unit set by SetHMIFromInfo, so FbPoint must go along with it.
    // Text that is no number comes back as 0 and is dropped by the same test as a size of 0 or
    // less.
    const float ASize = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtSize, 0.0f);
    if (ASize > 0.0f) AInfo.SetSize(FbPoint, ASize);
}

bool ExecuteChooseFont(TrecNbx4FontInfo &AInfo, bool bPoint)
{
    const auto AForm = std::make_unique<TNbx4FormChooseFont>();
    AForm->SetHMIFromInfo(AInfo, bPoint);
    // On cancel AInfo has not been touched, so the caller can go on using it.
    if (AForm->ShowModal() != mrOk) return false;
    AForm->GetInfoFromHMI(AInfo);
    return true;
}
