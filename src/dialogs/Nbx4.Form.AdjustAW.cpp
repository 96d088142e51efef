/*
 * Builds a strip of arrow buttons plus a close button and turns each click or key press into a
 * message for the main window, sent through the PostToMainWindow service. Nothing is adjusted here
 * and no state is kept, so the receiver alone decides what an action does. Clicks travel as an
 * action number, keys as a key code with a modifier mask.
 */
#include "Nbx4.Form.AdjustAW.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.WindowMessages.h"
#include "Nbx4.KeyInput.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace {

void Post(TNbx4WindowMessage AMsg, int32_t AWParam, int32_t ALParam)
{
    // The service is a replaceable callback; while it is unset, clicks and keys are dropped.
    if (const auto &APost = Nbx4Globals().Services.PostToMainWindow) APost(Nbx4MsgNumber(AMsg), AWParam, ALParam);
}

// The modifier state of a key as the main window decodes it: bit 0 Shift, 1 Alt, 2 Ctrl, each clear
// when the key is held.
int32_t KeyStateOf(TNbx4KeyShift AShift)
{
    // All five low bits start set and a held modifier clears its own: Shift with Ctrl gives 0x1F
    // -> 0x1E -> 0x1A. Bits 3 and 4 stay set whatever is held.
    int32_t AState = 0x1F;
    if (AShift & kssShift) AState &= ~1;
    if (AShift & kssAlt) AState &= ~2;
    if (AShift & kssCtrl) AState &= ~4;
    return AState;
}

QToolButton *NewButton(QWidget *AParent, const QString &AName, int32_t AWidth)
{
    auto *AButton = new QToolButton(AParent);
    AButton->setObjectName(AName);
    AButton->setFixedSize(AWidth, 18);
    AButton->setAutoRaise(true);
    // A button that took the focus would receive the keys itself, ahead of the form's
    // keyPressEvent.
    AButton->setFocusPolicy(Qt::NoFocus);
    return AButton;
}

// A horizontal up-down: two arrow buttons side by side, posting ADecrease and ADecrease + 1.
QWidget *NewUpDown(QWidget *AParent, const QString &AName, const QString &AHint, int32_t AWidth, int32_t ADecrease)
{
    auto *AUpDown = new QWidget(AParent);
    AUpDown->setObjectName(AName);
    AUpDown->setToolTip(AHint);
    AUpDown->setFixedSize(AWidth, 18);
    auto *ALayout = new QHBoxLayout(AUpDown);
    ALayout->setContentsMargins(0, 0, 0, 0);
    ALayout->setSpacing(0);
    for (int32_t I = 0; I < 2; ++I) {
        QToolButton *AArrow = NewButton(AUpDown, AName + (I == 0 ? QStringLiteral("_Decrease") : QStringLiteral("_Increase")), AWidth / 2);
        AArrow->setArrowType(I == 0 ? Qt::LeftArrow : Qt::RightArrow);
        AArrow->setToolTip(AHint);
        // The action is captured by value, so each arrow keeps its own number: ADecrease 2 gives 2
        // for the left arrow and 3 for the right. Each increase action must therefore directly
        // follow its decrease action in TNbx4AdjustAWAction.
        QObject::connect(AArrow, &QToolButton::clicked, AUpDown,
            [AAction = ADecrease + I] { Post(TNbx4WindowMessage::MyWM_AdjustAW_Mouse, AAction, 0); });
        ALayout->addWidget(AArrow);
    }
    return AUpDown;
}

} // namespace

TNbx4FormAdjustAW::TNbx4FormAdjustAW(QWidget *AParent)
    : QWidget(AParent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormNbx4AdjustAW"));
    setWindowTitle(QStringLiteral("调整AW"));
    setWindowOpacity(128.0 / 255.0);
    // The width is the sum of the three children, 38 + 104 + 19 = 161, as the layout has no
    // margins or spacing.
    setFixedSize(161, 18);
    setFocusPolicy(Qt::StrongFocus);
    // Shown beside the caret without taking the keyboard from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *ALayout = new QHBoxLayout(this);
    ALayout->setContentsMargins(0, 0, 0, 0);
    ALayout->setSpacing(0);
    UpDownAdjustAW_Symbol = NewUpDown(
        this, QStringLiteral("UpDownAdjustAW_Symbol"), QStringLiteral("调整光标两侧符号的间距"), 38, aawaSymbolDecrease);
    UpDownAdjustAW_Measure = NewUpDown(
        this, QStringLiteral("UpDownAdjustAW_Measure"), QStringLiteral("调整光标所在小节的宽度"), 104, aawaMeasureDecrease);
    sbtnClose = NewButton(this, QStringLiteral("sbtnClose"), 19);
    sbtnClose->setText(QStringLiteral("X"));
    sbtnClose->setToolTip(QStringLiteral("隐藏此窗口"));
    connect(sbtnClose, &QToolButton::clicked, this, [] { Post(TNbx4WindowMessage::MyWM_AdjustAW_Mouse, aawaClose, 0); });
    ALayout->addWidget(UpDownAdjustAW_Symbol);
    ALayout->addWidget(UpDownAdjustAW_Measure);
    ALayout->addWidget(sbtnClose);
}

void TNbx4FormAdjustAW::keyPressEvent(QKeyEvent *AEvent)
{
    // Every key belongs to the main window.
    TNbx4KeyShift AShift = 0;
    const int32_t ACode = Nbx4KeyFromEvent(AEvent, AShift);
    // Code 0 stands for no usable key and is not posted, but the event is still accepted below so
    // that it does not travel on to the parent widget.
    if (ACode != 0) Post(TNbx4WindowMessage::MyWM_AdjustAW_Key, ACode, KeyStateOf(AShift));
    AEvent->accept();
}
