/*
 * Shows one operation hint as a modal window, or answers for it without a window when the user's
 * show mode says so. ShowOperationHint reads the stored mode, returns the hint's default answer if
 * nothing is to be shown, and otherwise builds a window, has SetupHint fill it and turns its modal
 * result into a bool. The show modes live in the application options and the shown marks in a
 * per-run global array, both indexed by hint type. The combo box in the window writes the mode
 * straight back to the options, whichever button then closes it.
 */
#include "Nbx4.Form.OperationHint.h"

#include "MyUtils.VCL.h"
#include "Nbx4.Basic.Globals.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window's fixed layout, in pixels.
constexpr int FormWidth = 380;
constexpr int ShowModeTop = 258;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

// A type past the end of the stored modes counts as ohosmAlways, so the array is not read out of
// bounds.
TNbx4OperationHintOption_ShowMode StoredShowMode(TNbx4OperationHintType AType)
{
    const auto &AModes = Nbx4Globals().AppOptions.OperationHintShowModeArray;
    return AType < AModes.size() ? AModes[AType] : ohosmAlways;
}

} // namespace

TNbx4FormOperationHint::TNbx4FormOperationHint(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormOperationHint"));
    setWindowTitle(QStringLiteral(u"操作提示"));
    setFixedSize(FormWidth, ShowModeTop + 36);

    gbHint = new QGroupBox(this);
    gbHint->setObjectName(QStringLiteral("gbHint"));
    gbHint->setGeometry(8, 4, FormWidth - 16, ShowModeTop - 12);
    auto *AHintLayout = new QVBoxLayout(gbHint);
    memHint = new QPlainTextEdit(gbHint);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setReadOnly(true);
    // The lines wrap at the box's width.
    memHint->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AHintLayout->addWidget(memHint);

    lblShowMode = new QLabel(QStringLiteral(u"此提示："), this);
    lblShowMode->setObjectName(QStringLiteral("lblShowMode"));
    lblShowMode->setGeometry(8, ShowModeTop + 3, 52, 16);
    cbbShowMode = new QComboBox(this);
    cbbShowMode->setObjectName(QStringLiteral("cbbShowMode"));
    cbbShowMode->addItems({QStringLiteral(u"始终显示"), QStringLiteral(u"仅此一次"), QStringLiteral(u"不再显示")});
    cbbShowMode->setGeometry(60, ShowModeTop, 100, 22);
    // Connected after the items are added: the first item added to an empty combo box selects
    // itself, and the handler would store that index as the mode of whatever type FHintType holds
    // by default.
    connect(cbbShowMode, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
        RunGuarded([=, this] { cbbShowModeChange(AIndex); });
    });

    btnYes = new QPushButton(QStringLiteral(u"是"), this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnNo = new QPushButton(QStringLiteral(u"否"), this);
    btnNo->setObjectName(QStringLiteral("btnNo"));
    for (QPushButton *AButton : {btnOK, btnCancel, btnYes, btnNo}) {
        AButton->setAutoDefault(false);
        AButton->resize(ButtonWidth, ButtonHeight);
        AButton->hide();
    }
    // Yes answers as OK does and No as Cancel; nothing is checked.
    connect(btnYes, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnNo, &QPushButton::clicked, this, [this] { done(mrCancel); });
    btnRemove->hide();
}

void TNbx4FormOperationHint::SetupHint(TNbx4OperationHintType AHintType, const TrecNbx4OperationHintData &AData)
{
    // Set before the combo box is touched, because cbbShowModeChange stores under FHintType; with
    // the old type still there, an index change would land on another hint's mode.
    FHintType = AHintType;
    FOperationHintData = AData;
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbShowMode, StoredShowMode(AHintType));
    memHint->setPlainText(AData.strHint);

    // Two pixels above the combo box, so that the 25-pixel buttons are centred on its 22-pixel
    // height.
    const int ATop = cbbShowMode->y() - 2;
    const auto Place = [ATop](QPushButton *AButton, int ALeft) {
        AButton->move(ALeft, ATop);
        AButton->show();
    };
    // A form set up a second time may need other buttons, so the earlier set goes first.
    for (QPushButton *AButton : {btnOK, btnCancel, btnYes, btnNo}) AButton->hide();
    switch (AData.Buttons) {
    case ohobOK:
        Place(btnOK, 220);
        break;
    case ohobYesNo:
        Place(btnYes, 180);
        Place(btnNo, 294);
        break;
    case ohobOkCancel:
        Place(btnOK, 237);
        Place(btnCancel, 294);
        break;
    }
}

bool TNbx4FormOperationHint::FormKeyDown(QKeyEvent *AKey)
{
    switch (AKey->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done(mrOk);
        return true;
    case Qt::Key_Escape:
        done(mrCancel);
        return true;
    default:
        return false;
    }
}

// The mode chosen is the user's mode of this hint from now on (it takes effect from the next call);
// the options file keeps it when the program closes.
void TNbx4FormOperationHint::cbbShowModeChange(int AIndex)
{
    auto &AModes = Nbx4Globals().AppOptions.OperationHintShowModeArray;
    // The item index is stored as the mode itself, so the items must keep the order of the
    // enumeration up to ohosmNever. Index -1, meaning no selection, and a type past the array are
    // ignored.
    if (AIndex < 0 || AIndex > ohosmNever || FHintType >= AModes.size()) return;
    AModes[FHintType] = static_cast<TNbx4OperationHintOption_ShowMode>(AIndex);
}

bool ShowOperationHint(TNbx4OperationHintType AType, const QString &AText)
{
    auto &AShown = Nbx4Globals().OperationHintShownThisRun;
    const bool bKnown = AType < AShown.size();
    // Stays true for a stored value that matches none of the three modes.
    bool bShow = true;
    switch (StoredShowMode(AType)) {
    case ohosmAlways:
        break;
    case ohosmOnce:
        bShow = !(bKnown && AShown[AType]);
        break;
    case ohosmNever:
        bShow = false;
        break;
    }
    if (!bShow) return GetOperationHintData(AType).DefaultModalResult;

    const auto AForm = std::make_unique<TNbx4FormOperationHint>();
    AForm->SetupHint(AType, GetOperationHintData(AType, AText));
    // Marked before the window runs and in the ohosmAlways mode too. A user who picks "仅此一次" in
    // this very window therefore gets the default answer from the next call on, since the mark is
    // already there.
    if (bKnown) AShown[AType] = true;
    return AForm->ShowModal() == mrOk;
}

void ResetOperationHintShowModes(TNbx4OperationHintShowModeArray *AShowModes)
{
    TNbx4OperationHintShowModeArray &AModes
        = AShowModes ? *AShowModes : Nbx4Globals().AppOptions.OperationHintShowModeArray;
    AModes = GetOperationHintDefaultShowModes();
}

void SetAllOperationHintShowModes(TNbx4OperationHintShowModeArray *AShowModes, TNbx4OperationHintOption_ShowMode AMode)
{
    TNbx4OperationHintShowModeArray &AModes
        = AShowModes ? *AShowModes : Nbx4Globals().AppOptions.OperationHintShowModeArray;
    AModes.fill(AMode);
}
