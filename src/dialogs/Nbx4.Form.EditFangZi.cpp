/*
 * Lets the user pick or type a volta text in a modal form and redraws a sample bracket whenever
 * that text changes. The text goes from the record into the combo box, from there into a throwaway
 * symbol for the picture, and back into the record through GetInfoFromHMI. Picture and result both
 * read the combo box, so it alone holds the text while the form is open.
 */
#include "Nbx4.Form.EditFangZi.h"

#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.FangZi.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const QStringList &Nbx4FangZiTextItems()
{
    static const QStringList Items {QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("1.2."),
        QStringLiteral("3."), QStringLiteral("I."), QStringLiteral("II."), QStringLiteral("结束句"),
        QStringLiteral("渐慢"), QStringLiteral("rit.")};
    return Items;
}

TNbx4FormEditFangZi::TNbx4FormEditFangZi(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditFangZi"));
    setWindowTitle(QStringLiteral("编辑房子"));
    setFixedSize(360, 200);

    auto *ALabel = new QLabel(QStringLiteral("内部文字："), this);
    ALabel->setGeometry(8, 12, 80, 20);
    cbbText = new QComboBox(this);
    cbbText->setObjectName(QStringLiteral("cbbText"));
    cbbText->setEditable(true);
    cbbText->addItems(Nbx4FangZiTextItems());
    cbbText->setGeometry(88, 10, 140, 24);
    ALabel->setBuddy(cbbText);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(8, 42, 344, 112);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 328, 84);
    imgPreview->SizePictureToControl();

    btnRemove->show();
    btnRemove->setGeometry(100, 166, 80, 26);
    btnOK->setGeometry(186, 166, 80, 26);
    btnCancel->setGeometry(272, 166, 80, 26);

    // Connected after addItems: filling an empty combo box selects its first entry and signals
    // that, which must not draw before the form is filled.
    connect(cbbText, &QComboBox::currentTextChanged, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
}

void TNbx4FormEditFangZi::SetHMIFromInfo(const TrecNbx4FormInfo_EditFangZi &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加房子"), QStringLiteral("修改房子"), QStringLiteral("删除房子"));
    TRkMyUtilsVCL::ComboBox_SetText(cbbText, AInfo.Text_ABC);
    RefreshPreview();
}

void TNbx4FormEditFangZi::GetInfoFromHMI(TrecNbx4FormInfo_EditFangZi &AInfo) const
{
    AInfo.EditType = EditType();
    AInfo.Text_ABC = cbbText->currentText();
}

bool TNbx4FormEditFangZi::Check()
{
    if (FangZiTextIsOneWord(cbbText->currentText())) return true;
    TRkMyUtilsWindows::MyShowMessage(QStringLiteral("房子文字中不能含有空格等空白字符."));
    return false;
}

void TNbx4FormEditFangZi::RefreshPreview()
{
    imgPreview->SizePictureToControl();
    const QImage &APicture = imgPreview->Picture();
    TrecNbx4SymbolFangZi ARec;
    ARec.SetToDefault();
    // The text is taken as it stands in the box, so the preview also runs on a text that Check
    // would refuse.
    ARec.Text_ABC = cbbText->currentText();
    // The length follows the picture's width in millimetres: a picture that converts to 100 mm
    // gives a bracket of 70 mm.
    ARec.FangZiLength = 0.7f * Preview_Pixel2mm(APicture, APicture.width());
    auto ASymbol = std::make_unique<TNbx4SymbolFangZi>(ARec);
    ASymbol->SetColor(0xFF000000u);
    ASymbol->Update(true);
    DrawSymbolToImage(imgPreview, ASymbol.get(), false, 1.0f, false);
    imgPreview->update();
}

bool ExecuteEditFangZi(TrecNbx4FormInfo_EditFangZi &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditFangZi>(AInfo);
}
