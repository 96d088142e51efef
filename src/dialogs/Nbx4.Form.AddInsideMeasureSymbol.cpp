/*
 * Edits the type and count of a mark that stands for a whole measure and shows it as it is
 * changed. The form keeps apart what it cannot show: SetHMIFromInfo remembers a count text that is
 * no number along with the count shown for it, and GetInfoFromHMI gives that text back as long as
 * the count still matches. The preview reads the controls through GetInfoFromHMI too, and wraps
 * the result of ToABCText in an attached text.
 */
#include "Nbx4.Form.AddInsideMeasureSymbol.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachText.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

QString TrecNbx4FormInfo_AddInsideMeasureSymbol::ToABCText() const
{
    // Type 0 with text "4" gives {ims:0,20.0,4}; the middle field is fixed and has no control in
    // the dialog. AText is put in last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("{ims:%1,%2,%3}").arg(AType).arg(20.0, 0, 'f', 1).arg(AText);
}

TNbx4FormAddInsideMeasureSymbol::TNbx4FormAddInsideMeasureSymbol(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormAddInsideMeasureSymbol"));
    setWindowTitle(QStringLiteral("转换成小节内部符号"));

    rdgType = new TRkRadioGroup(QStringLiteral("类型"), this);
    rdgType->setObjectName(QStringLiteral("rdgType"));
    rdgType->SetItems({QStringLiteral("小节休止(长休止)"), QStringLiteral("自由休止"), QStringLiteral("小节重复")});
    rdgType->SetItemIndex(0);
    rdgType->setGeometry(8, 8, 200, 100);
    auto *ALabel = new QLabel(QStringLiteral("小节休止数量："), this);
    ALabel->setGeometry(12, 118, 100, 24);
    speCount = new QSpinBox(this);
    speCount->setObjectName(QStringLiteral("speCount"));
    speCount->setRange(0, 99);
    speCount->setGeometry(112, 118, 60, 24);
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(128, 150, 80, 26);
    imgPreview = new TRkImage(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(216, 8, 246, 168);
    imgPreview->SizePictureToControl();

    gbNote = new QGroupBox(QStringLiteral("说明"), this);
    gbNote->setObjectName(QStringLiteral("gbNote"));
    auto *ANote = new QLabel(QStringLiteral("此操作将光标所在的小节变成小节内部符号(比如长休止).\n"
                                            "小节原有的内容会被删除，整个小节只保留这一个符号.\n"
                                            "小节休止(长休止)：数字表示休止的小节数量.\n"
                                            "自由休止：休止的长短由演奏者自由掌握.\n"
                                            "小节重复：表示重复前一小节的内容.\n"
                                            "添加之后，可在扩展模式下选中该符号再进行修改.\n"
                                            "若想恢复原来的小节，请使用撤销(Ctrl+Z)."),
        gbNote);
    ANote->setObjectName(QStringLiteral("lblNote"));
    ANote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wrapping has to be on for the height measured at width 438 to count wrapped lines; the label
    // is then given that same width.
    ANote->setWordWrap(true);
    // The note is as tall as its seven lines need in the font at hand; the window grows with it.
    const int ANoteHeight = ANote->heightForWidth(438);
    const int ANoteTop = TNbx4HMICommon::GroupContentsTop(gbNote) + 2;
    ANote->setGeometry(8, ANoteTop, 438, ANoteHeight);
    gbNote->setGeometry(8, 184, 454, ANoteTop + ANoteHeight + TNbx4HMICommon::GroupContentsBottomMargin(gbNote) + 6);
    // With a note group 100 high its bottom is 184 + 100 - 1 = 283, so the buttons start at 292
    // and the window is 326 high.
    const int AButtonsTop = gbNote->geometry().bottom() + 9;
    btnOK->setGeometry(296, AButtonsTop, 80, 26);
    btnCancel->setGeometry(382, AButtonsTop, 80, 26);
    setFixedSize(470, AButtonsTop + 34);

    const auto Refresh = [this] { RunGuarded([this] { RefreshPreview(); }); };
    connect(rdgType, &TRkRadioGroup::Click, this, Refresh);
    connect(speCount, &QSpinBox::valueChanged, this, Refresh);
    connect(btnPreview, &QPushButton::clicked, this, Refresh);
}

void TNbx4FormAddInsideMeasureSymbol::SetHMIFromInfo(const TrecNbx4FormInfo_AddInsideMeasureSymbol &AInfo)
{
    // A type the dialog does not know opens with no type chosen and stays as it is on OK; a count
    // text that is not a whole number shows 4 and stays as it is unless the count is changed (an
    // empty one, as a new mark has, takes the count shown).
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgType, AInfo.AType >= 0 && AInfo.AType <= 2 ? AInfo.AType : -1);
    bool bNumber = false;
    const int32_t ACount = AInfo.AText.trimmed().toInt(&bNumber);
    TRkMyUtilsVCL::SpinEdit_SetValue(speCount, bNumber ? ACount : 4);
    // Text "abc" sets this, with 4 shown; an empty or blank text does not, and so comes back as
    // "4".
    bTextNotShown = !bNumber && !AInfo.AText.trimmed().isEmpty();
    FTextNotShown = bTextNotShown ? AInfo.AText : QString();
    FCountShown = speCount->value();
    // Comes last, as GetInfoFromHMI, called by the preview, reads the three fields set above.
    RefreshPreview();
}

void TNbx4FormAddInsideMeasureSymbol::GetInfoFromHMI(TrecNbx4FormInfo_AddInsideMeasureSymbol &AInfo) const
{
    const int32_t AType = rdgType->GetItemIndex();
    if (AType >= 0) AInfo.AType = AType;
    // The test is on the value, not on whether the box was touched: "abc" shown as 4 becomes "5"
    // when the count is set to 5, and "abc" again when it is set back to 4.
    AInfo.AText = bTextNotShown && speCount->value() == FCountShown ? FTextNotShown : QString::number(speCount->value());
}

void TNbx4FormAddInsideMeasureSymbol::RefreshPreview()
{
    TrecNbx4FormInfo_AddInsideMeasureSymbol AInfo;
    GetInfoFromHMI(AInfo);
    TrecNbx4SymbolAttachText ARec;
    ARec.FontUsage = fuAttachText1;
    ARec.SetABCText(AInfo.ToABCText());
    DrawSymbolPreviewToImage(imgPreview, [&ARec] { return std::make_unique<TNbx4SymbolAttachText>(ARec); });
    imgPreview->update();
}

bool ExecuteAddInsideMeasureSymbol(TrecNbx4FormInfo_AddInsideMeasureSymbol &AInfo)
{
    // The form is built only when no runner is installed for this record type.
    if (Nbx4DialogRunnerInstalled<TrecNbx4FormInfo_AddInsideMeasureSymbol>()) return Nbx4RunDialog(AInfo);
    return Nbx4ExecuteForm<TNbx4FormAddInsideMeasureSymbol>(AInfo);
}
