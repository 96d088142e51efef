// The help and diagnosis commands of the main window: the operating-instruction viewer in the side
// panel, the quick-start window, the about and feedback windows, and the redraw command's timing report
// with its companion cursor report.

#include "Nbx4.Form.Main.h"

#include "MyUtils.FineTimer.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.Form.About.h"
#include "Nbx4.Form.Contact.h"
#include "Nbx4.Form.OperatingInstruction.h"
#include "Nbx4.Form.QuickStart.h"
#include "Nbx4.Form.ShowFineTimerResults.h"
#include "Nbx4.SimpleBuffer.h"

#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QVBoxLayout>

// Points five named actions at their commands and carries most of those commands out. The redraw
// action reads the modifier keys when it is triggered and hands them to mnuRedrawClick, which
// redraws under fine timer 0 and then picks a report by them. The cursor report runs from the
// buffer's selection and highlight through GetCursorInfoText to a message box. The instruction
// viewer must have been built by CreateOperatingInstructionWindow before
// OperatingInstructionWindowVisible can answer true.
void TFormNbx4Main::CreateHelpCommands()
{
    const auto Connect = [this](const char *AName, std::function<void()> ACommand) {
        QAction *AAction = NamedAction(QString::fromLatin1(AName));
        // This command replaces whatever the item ran before.
        disconnect(AAction, &QAction::triggered, nullptr, nullptr);
        connect(AAction, &QAction::triggered, this, std::move(ACommand));
    };
    Connect("mnuQuickStart", [this] { Operation_QuickStart(); });
    Connect("mnuOperatingInstruction", [this] { Operation_ShowOperatingInstruction(); });
    Connect("mnuAbout", [] { ExecuteAbout(); });
    Connect("mnuContactUs", [] { ExecuteContact(); });
    Connect("mnuRedraw", [this] { mnuRedrawClick(TRkMyUtilsWindows::GetShiftState()); });
}

// The viewer borderless in the first category of the side panel, centred, parsed once.
void TFormNbx4Main::CreateOperatingInstructionWindow()
{
    FFormOperatingInstruction = new TNbx4FormOperatingInstruction();
    FFormOperatingInstruction->CreateHMI();
    auto *ALayout = new QVBoxLayout(FCategory_OperatingInstruction);
    ALayout->setContentsMargins(0, 0, 0, 0);
    // The viewer is made without a parent; from here the category widget owns it and deletes it.
    // Qt hides a widget when its parent changes, hence the show() below.
    FFormOperatingInstruction->setParent(FCategory_OperatingInstruction);
    ALayout->addWidget(FFormOperatingInstruction);
    FFormOperatingInstruction->show();
}

// The panel is shown with the operating-instruction category open.
bool TFormNbx4Main::OperatingInstructionWindowVisible() const
{
    // isVisibleTo looks only at the widgets between the viewer and the panel, so the answer stays
    // true while the main window itself is not on the screen.
    return FSidePanel && !FSidePanel->isHidden() && FFormOperatingInstruction
        && FFormOperatingInstruction->isVisibleTo(FSidePanel);
}

// Answers true as well when the window is already showing and nothing is done.
bool TFormNbx4Main::Operation_QuickStart()
{
    if (!QuickStartWindowShowing()) ShowQuickStartWindow();
    return true;
}

bool TFormNbx4Main::Operation_ShowOperatingInstruction()
{
    if (!FSidePanel) return false;
    Operation_ShowOperationPanel(true);
    Panel_CategoryPanel_OperatingInstructionExpand();
    return true;
}

void TFormNbx4Main::mnuRedrawClick(Qt::KeyboardModifiers AShift)
{
    // Other flags, such as the keypad's, would spoil the exact comparisons below. Shift+Ctrl
    // equals neither case, so it redraws without a report.
    AShift &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    TRkFineTimer::Start(0);
    Operation_Redraw();
    TRkFineTimer::Stop(0);
    if (AShift == Qt::ShiftModifier) {
        const QStringList ALines = TRkFineTimer::GetReport(0);
        ExecuteShowFineTimerResults(&ALines, Nbx4MusicFont().CachedTextPathArray_GetItemCount(),
            Nbx4MusicFont().CachedCoreCharPathArray_GetItemCount());
    } else if (AShift == Qt::ControlModifier)
        Test_ShowCursorInfo();
}

// Without a buffer the text is empty, which Test_ShowCursorInfo takes as nothing to show.
QString TFormNbx4Main::GetCursorInfoText() const
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return {};
    const TrecNbx4Selection ASelection = ABuffer->Selection_Get();
    const auto Bool = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    // A selection from the right of symbol 5 to the left of symbol 8 gives
    // "CaretStart=5,True,CaretEnd=8,False" as the first line.
    return QStringLiteral("%1\r\n%2")
        .arg(QStringLiteral("CaretStart=%1,%2,CaretEnd=%3,%4")
                 .arg(ASelection.CaretPos_Start.BasicIndex)
                 .arg(Bool(ASelection.CaretPos_Start.bRight))
                 .arg(ASelection.CaretPos_End.BasicIndex)
                 .arg(Bool(ASelection.CaretPos_End.bRight)),
            QStringLiteral("Basic=%1,Attach=%2,Page=%3")
                .arg(ABuffer->Highlight_GetBasicIndex())
                .arg(ABuffer->Highlight_GetAttachIndex())
                .arg(ABuffer->Highlight_GetPageSymbolIndex()));
}

void TFormNbx4Main::Test_ShowCursorInfo()
{
    const QString AText = GetCursorInfoText();
    if (!AText.isEmpty()) TRkMyUtilsWindows::MyShowMessage(AText);
}
