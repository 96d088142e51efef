// The side panel beside the work area: its button row, its two categories (the operating
// instructions and the health report, one open at a time), its side of the window, and its state
// in the saved window layout; and the ocarina tool window, made once with the main window.

#include "Nbx4.Form.Main.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.HealthCheckup.h"
#include "Nbx4.Form.OperatingInstruction.h"
#include "Nbx4.Form.TaoDiTool.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QPushButton *PanelButton(const QString &ACaption, const char *AName, QWidget *AParent)
{
    auto *AButton = new QPushButton(ACaption, AParent);
    AButton->setObjectName(QString::fromLatin1(AName));
    AButton->setAutoDefault(false);
    AButton->setFocusPolicy(Qt::NoFocus);
    return AButton;
}

} // namespace

void TFormNbx4Main::SetupSidePanel()
{
    FSidePanel = new QDockWidget(this);
    FSidePanel->setObjectName(QStringLiteral("SidePanel"));
    // A panel of the window, not a floating dock: no title bar, no closing or moving by hand.
    FSidePanel->setTitleBarWidget(new QWidget(FSidePanel));
    FSidePanel->setFeatures(QDockWidget::NoDockWidgetFeatures);
    FSidePanel->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    auto *AContent = new QWidget(FSidePanel);
    auto *AOuter = new QVBoxLayout(AContent);
    AOuter->setContentsMargins(3, 3, 3, 3);
    AOuter->setSpacing(3);

    auto *ARow = new QHBoxLayout;
    QPushButton *AHide = PanelButton(QStringLiteral("隐藏"), "btnSidePanelHide", AContent);
    connect(AHide, &QPushButton::clicked, this, [this] { Operation_ShowOperationPanel(false); });
    FbtnSidePanelSide = PanelButton(QStringLiteral("右侧"), "btnSidePanelSide", AContent);
    connect(FbtnSidePanelSide, &QPushButton::clicked, this, [this] { Operation_SetSidePanelPos(!SidePanelIsRight()); });
    ARow->addWidget(AHide);
    ARow->addWidget(FbtnSidePanelSide);
    ARow->addStretch();
    AOuter->addLayout(ARow);

    // The categories scroll under the button row: on a low screen the health report and the viewer
    // would otherwise make the window taller than the screen, its status bar and scroll bars below
    // the screen's edge.
    auto *AScroll = new QScrollArea(AContent);
    AScroll->setObjectName(QStringLiteral("SidePanelScroll"));
    AScroll->setFrameShape(QFrame::NoFrame);
    AScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AScroll->setWidgetResizable(true);
    auto *AColumn = new QWidget(AScroll);
    AColumn->setObjectName(QStringLiteral("SidePanelColumn"));
    auto *ALayout = new QVBoxLayout(AColumn);
    ALayout->setContentsMargins(0, 0, 0, 0);
    ALayout->setSpacing(3);

    // The first category holds the operating-instruction window.
    QPushButton *AOperatingInstruction = PanelButton(QStringLiteral("操作指南"), "btnOperatingInstruction", AColumn);
    connect(AOperatingInstruction, &QPushButton::clicked, this, [this] { Panel_CategoryPanel_OperatingInstructionExpand(); });
    ALayout->addWidget(AOperatingInstruction);
    FCategory_OperatingInstruction = new QWidget(AColumn);
    FCategory_OperatingInstruction->setObjectName(QStringLiteral("CategoryPanel_OperatingInstruction"));
    ALayout->addWidget(FCategory_OperatingInstruction);
    CreateOperatingInstructionWindow();

    // The second: a button row and, 3 pixels under it, the health report centred.
    QPushButton *AHealth = PanelButton(QStringLiteral("健康体检"), "btnHealthCheckup", AColumn);
    connect(AHealth, &QPushButton::clicked, this, [this] { Operation_HealthCheckup(); });
    ALayout->addWidget(AHealth);
    FCategory_HealthCheckup = new QWidget(AColumn);
    FCategory_HealthCheckup->setObjectName(QStringLiteral("CategoryPanel_HealthCheckup"));
    auto *AHealthLayout = new QVBoxLayout(FCategory_HealthCheckup);
    AHealthLayout->setContentsMargins(0, 0, 0, 0);
    AHealthLayout->setSpacing(3);
    auto *AHealthRow = new QHBoxLayout;
    QPushButton *ARecheck = PanelButton(QStringLiteral("重新体检"), "btnHealthRecheck", FCategory_HealthCheckup);
    connect(ARecheck, &QPushButton::clicked, this, [this] { UpdateHealthCheckupWindow(); });
    AHealthRow->addWidget(ARecheck);
    QPushButton *ADocInfo = PanelButton(QStringLiteral("文档统计"), "btnDocInfo", FCategory_HealthCheckup);
    connect(ADocInfo, &QPushButton::clicked, this, [this] { Operation_ShowDocInfo(); });
    AHealthRow->addWidget(ADocInfo);
    AHealthRow->addStretch();
    AHealthLayout->addLayout(AHealthRow);
    FFormHealthCheckup = new TFormNbx4HealthCheckup([this] { return GetSimpleBuffer(); }, FCategory_HealthCheckup);
    AHealthLayout->addWidget(FFormHealthCheckup, 0, Qt::AlignHCenter);
    ALayout->addWidget(FCategory_HealthCheckup);
    ALayout->addStretch();
    AScroll->setWidget(AColumn);
    AOuter->addWidget(AScroll, 1);

    // As wide as the operating-instruction window, whatever the widths its lists and texts would
    // like; the health report is centred in that width. While the categories scroll, the panel
    // grows by the scroll bar's width, which then stands beside them rather than over them.
    const int32_t AWidth = TNbx4FormOperatingInstruction::ClientWidth + AOuter->contentsMargins().left()
        + AOuter->contentsMargins().right();
    AColumn->setFixedWidth(TNbx4FormOperatingInstruction::ClientWidth);
    AContent->setFixedWidth(AWidth);
    QScrollBar *ABar = AScroll->verticalScrollBar();
    connect(ABar, &QScrollBar::rangeChanged, AContent, [AContent, ABar, AWidth](int, int AMax) {
        AContent->setFixedWidth(AWidth + (AMax > 0 ? ABar->sizeHint().width() : 0));
    });
    FSidePanel->setWidget(AContent);
    addDockWidget(Qt::LeftDockWidgetArea, FSidePanel);
    Panel_CategoryPanel_OperatingInstructionExpand();
}

void TFormNbx4Main::SidePanel_RestoreAtStartup()
{
    const auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState;
    const bool bKeep = AState.bKeepLastWindowPosAndSizeWhenStartup;
    Operation_ShowOperationPanel(!bKeep || AState.LastStatus_MainForm.bShowPanel);
    Operation_SetSidePanelPos(bKeep && AState.LastStatus_MainForm.bPanelPosIsRight);
    // The health category comes back as it was left, without showing a panel the layout hid.
    if (bKeep && AState.LastStatus_MainForm.bToggleToHealthCheck) {
        Panel_CategoryPanel_HealthCheckupExpand();
        UpdateHealthCheckupWindow();
    } else
        Panel_CategoryPanel_OperatingInstructionExpand();
}

void TFormNbx4Main::SidePanel_SaveState()
{
    if (!FSidePanel) return;
    auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState.LastStatus_MainForm;
    AState.bShowPanel = !FSidePanel->isHidden();
    AState.bPanelPosIsRight = SidePanelIsRight();
    AState.bToggleToHealthCheck = HealthCheckupExpanded();
}

bool TFormNbx4Main::Operation_ShowOperationPanel(bool bShow)
{
    if (!FSidePanel) return false;
    FSidePanel->setVisible(bShow);
    return true;
}

bool TFormNbx4Main::Operation_SetSidePanelPos(bool bRight)
{
    if (!FSidePanel) return false;
    const bool bVisible = !FSidePanel->isHidden();
    if (SidePanelIsRight() != bRight) {
        removeDockWidget(FSidePanel);
        addDockWidget(bRight ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, FSidePanel);
        FSidePanel->setVisible(bVisible);
    }
    // The button names the side it would move the panel to.
    FbtnSidePanelSide->setText(bRight ? QStringLiteral("左侧") : QStringLiteral("右侧"));
    return true;
}

bool TFormNbx4Main::SidePanelIsRight() const
{
    return FSidePanel && dockWidgetArea(FSidePanel) == Qt::RightDockWidgetArea;
}

bool TFormNbx4Main::HealthCheckupExpanded() const
{
    return FCategory_HealthCheckup && !FCategory_HealthCheckup->isHidden();
}

void TFormNbx4Main::Panel_CategoryPanel_HealthCheckupExpand()
{
    if (!FSidePanel) return;
    FCategory_OperatingInstruction->hide();
    FCategory_HealthCheckup->show();
}

void TFormNbx4Main::Panel_CategoryPanel_OperatingInstructionExpand()
{
    if (!FSidePanel) return;
    FCategory_HealthCheckup->hide();
    FCategory_OperatingInstruction->show();
}

// The panel is shown first: the command opens the report wherever it is asked from.
bool TFormNbx4Main::Operation_HealthCheckup()
{
    if (!FSidePanel) return false;
    Operation_ShowOperationPanel(true);
    Panel_CategoryPanel_HealthCheckupExpand();
    UpdateHealthCheckupWindow();
    return true;
}

void TFormNbx4Main::UpdateHealthCheckupWindow()
{
    ::UpdateHealthCheckupWindow(FFormHealthCheckup);
}

// ---- The ocarina tool window ---------------------------------------------------------------------

void TFormNbx4Main::CreateTaoDiToolWindow()
{
    FFormTaoDiTool = new TNbx4FormTaoDiTool(this);
}

void TFormNbx4Main::ShowTaoDiToolWindow(bool bShow)
{
    if (!FFormTaoDiTool) return;
    FFormTaoDiTool->setVisible(bShow);
}

bool TFormNbx4Main::TaoDiToolWindowVisible() const
{
    return FFormTaoDiTool && FFormTaoDiTool->isVisible();
}
