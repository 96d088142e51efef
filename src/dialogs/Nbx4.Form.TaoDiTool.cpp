/*
 * Builds the tool window and turns what the user does into messages, keeping no state beyond that
 * of the controls. A fingering button passes its action through ButtonClick, which adds the packed
 * choice of the two radio groups; the colour box goes through ColorBoxChange and hiding through
 * hideEvent. These paths end in Post, the one place here that reaches the program's posting
 * service. The help button sends nothing and opens a message box.
 */
#include "Nbx4.Form.TaoDiTool.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.HMI.Common.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// With no PostToMainWindow installed the message is silently dropped, so the window can also be
// built and clicked without a main window.
void Post(TNbx4WindowMessage AMsg, int32_t AWParam, int32_t ALParam)
{
    if (const auto &APost = Nbx4Globals().Services.PostToMainWindow) APost(Nbx4MsgNumber(AMsg), AWParam, ALParam);
}

} // namespace

TNbx4FormTaoDiTool::TNbx4FormTaoDiTool(QWidget *AParent)
    : QDialog(AParent)
{
    // Must stay ahead of setWindowFlags below, which replaces the whole set of window flags,
    // including any that this setup may have chosen.
    TNbx4HMICommon::GeneralSetupForCreatingModalForm(this);
    // A tool window of the main window: above it, but below the dialogs and message boxes of the
    // program, which open over it.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("FormNbx4TaoDiTool"));
    setWindowTitle(QStringLiteral("陶笛谱工具"));

    auto *ALayout = new QVBoxLayout(this);
    ALayout->setContentsMargins(6, 6, 6, 6);
    const auto AddButton = [this](QWidget *AParentOf, const char *AName, const QString &ACaption,
                               TNbx4TaoDiToolAction AAction) {
        auto *AButton = new QPushButton(ACaption, AParentOf);
        AButton->setObjectName(QString::fromLatin1(AName));
        // Push buttons in a dialog are auto-default otherwise, and Enter could then press one and
        // ask for a change to the score.
        AButton->setAutoDefault(false);
        connect(AButton, &QPushButton::clicked, this, [this, AAction] { ButtonClick(AAction); });
        return AButton;
    };

    auto *AGroupAdd = new QGroupBox(QStringLiteral("添加"), this);
    auto *AAdd = new QVBoxLayout(AGroupAdd);
    rdgStyle = new TRkRadioGroup(QStringLiteral("孔数"), AGroupAdd);
    rdgStyle->setObjectName(QStringLiteral("rdgStyle"));
    // The order of these items and of the fingerings below is part of the message, because
    // StyleAndFinger sends their indexes; reordering them changes what the numbers mean.
    rdgStyle->SetItems({QStringLiteral("12孔"), QStringLiteral("6孔")});
    rdgStyle->SetColumns(2);
    rdgStyle->SetItemIndex(0);
    rdgFinger = new TRkRadioGroup(QStringLiteral("指法"), AGroupAdd);
    rdgFinger->setObjectName(QStringLiteral("rdgFinger"));
    rdgFinger->SetItems({QStringLiteral("自动识别"), QStringLiteral("全按做1 (C)"), QStringLiteral("全按做5 (F)"),
        QStringLiteral("全按做4 (G)")});
    rdgFinger->SetItemIndex(0);
    btnAdd = AddButton(AGroupAdd, "btnAdd", QStringLiteral("添加指法"), tdtaAdd);
    AAdd->addWidget(rdgStyle);
    AAdd->addWidget(rdgFinger);
    AAdd->addWidget(btnAdd);
    ALayout->addWidget(AGroupAdd);

    auto *AGroupChange = new QGroupBox(QStringLiteral("修改"), this);
    auto *AChange = new QGridLayout(AGroupChange);
    btnDelete = AddButton(AGroupChange, "btnDelete", QStringLiteral("删除指法"), tdtaDelete);
    btnEnlarge = AddButton(AGroupChange, "btnEnlarge", QStringLiteral("放大"), tdtaEnlarge);
    btnNarrow = AddButton(AGroupChange, "btnNarrow", QStringLiteral("缩小"), tdtaNarrow);
    btnMoveUp = AddButton(AGroupChange, "btnMoveUp", QStringLiteral("上移"), tdtaMoveUp);
    btnMoveDown = AddButton(AGroupChange, "btnMoveDown", QStringLiteral("下移"), tdtaMoveDown);
    AChange->addWidget(btnDelete, 0, 0, 1, 2);
    AChange->addWidget(btnEnlarge, 1, 0);
    AChange->addWidget(btnNarrow, 1, 1);
    AChange->addWidget(btnMoveUp, 2, 0);
    AChange->addWidget(btnMoveDown, 2, 1);
    auto *AGroupColor = new QGroupBox(QStringLiteral("颜色"), AGroupChange);
    auto *AColor = new QVBoxLayout(AGroupColor);
    // "Auto" stands for the foreground colour of the normal display mode.
    ColorBox = new TNbx4ColorBox(Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd(), AGroupColor);
    AColor->addWidget(ColorBox);
    AChange->addWidget(AGroupColor, 3, 0, 1, 2);
    ALayout->addWidget(AGroupChange);
    // The activated signal comes only from a choice made by the user, not from one set in code. It
    // also comes when the same colour is picked again, so one colour can be posted repeatedly.
    connect(ColorBox, &QComboBox::activated, this, [this] { ColorBoxChange(); });

    auto *AHelpRow = new QHBoxLayout;
    sbtnHelp = new QToolButton(this);
    sbtnHelp->setObjectName(QStringLiteral("sbtnHelp"));
    sbtnHelp->setText(QStringLiteral("帮 助"));
    connect(sbtnHelp, &QToolButton::clicked, this,
        [] { TRkMyUtilsWindows::MyMultilineMessageBox_OK(QStringLiteral("陶笛谱工具"), HelpLines()); });
    AHelpRow->addStretch();
    AHelpRow->addWidget(sbtnHelp);
    ALayout->addLayout(AHelpRow);
}

int32_t TNbx4FormTaoDiTool::StyleAndFinger() const
{
    // The style takes the low byte and the fingering the part above it: "6孔" (1) with "全按做5 (F)"
    // (2) gives 1 + 256 x 2 = 513. They come apart again as 513 % 256 and 513 / 256.
    return rdgStyle->GetItemIndex() + 256 * rdgFinger->GetItemIndex();
}

void TNbx4FormTaoDiTool::ButtonClick(TNbx4TaoDiToolAction AAction)
{
    // The choices are read at the click.
    Post(TNbx4WindowMessage::MyWM_TaoDiToolButtonClick, AAction, StyleAndFinger());
}

void TNbx4FormTaoDiTool::ColorBoxChange()
{
    // An opaque colour has its top bit set and turns negative here: 0xFF000000 is sent as
    // -16777216. The bits are unchanged, so a cast back to unsigned 32 bits restores the colour.
    Post(TNbx4WindowMessage::MyWM_TaoDiColorButtonClick, 0, int32_t(ColorBox->SelectedColorOrZero()));
}

// Runs when the close button hides the window as well as when code calls hide(), so the message
// goes out in both cases.
void TNbx4FormTaoDiTool::hideEvent(QHideEvent *AEvent)
{
    QDialog::hideEvent(AEvent);
    Post(TNbx4WindowMessage::MyWM_TaoDiToolFormHide, 0, 0);
}

QStringList TNbx4FormTaoDiTool::HelpLines()
{
    return {QStringLiteral("陶笛谱制谱过程："), QString(), QStringLiteral("(1) 录入标题以及旋律。"),
        QStringLiteral("(2) 点击菜单“查看-->陶笛工具窗口”，调出陶笛窗口."),
        QStringLiteral("(3) 标准模式，选中要添加陶笛指法的音符. 如果想对整个文档进行操作，就无需选区."),
        QStringLiteral("(4) 选择孔数(12孔/6孔)以及指法(自动识别/全按做1/全按做5/全按做4)."),
        QStringLiteral("(5) 点击“添加指法”按钮，就自动给每个音符添加了相应的陶笛指法."),
        QStringLiteral("(6) 如果想删除陶笛指法，就选中音符，点击“删除指法”按钮."),
        QStringLiteral("(7) 还可以修改陶笛指法(放大/缩小/上移/下移/修改颜色，均有相应的按钮)."), QString(),
        QStringLiteral("注意："),
        QStringLiteral("(1) 上述所有操作，均是在标准模式下进行。并且，如果没有选区，操作范围就是整个文档."),
        QStringLiteral("(2) 指法当中的“自动识别”，指的是依据标题当中的调号(以及转调标记)来自动识别所需的指法. "
                       "如果没有标题，就是C调.")};
}
