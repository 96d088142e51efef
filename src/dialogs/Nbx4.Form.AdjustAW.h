#pragma once
// The AW-adjust window ("调整AW"): a small half-transparent strip without a frame that stays on top of
// the main window in the layout mode, just above the caret. It knows nothing of the score: its arrows,
// its close button and every key pressed in it are posted to the main window.
//
//   an arrow or "X" -> MyWM_AdjustAW_Mouse (action 0-4, see TNbx4AdjustAWAction)
//   a key           -> MyWM_AdjustAW_Key (key code, modifier state as GetShiftStateFromInteger reads it)

#include <QWidget>

#include <cstdint>

class QToolButton;

// What a button of the window asks for (the message's first parameter).
enum TNbx4AdjustAWAction : int32_t
{
    aawaSymbolDecrease, // the spacing at the caret
    aawaSymbolIncrease,
    aawaMeasureDecrease, // the width of the caret's measure
    aawaMeasureIncrease,
    aawaClose
};

class TNbx4FormAdjustAW : public QWidget
{
    Q_OBJECT

public:
    // A tool window of AParent, hidden until shown.
    explicit TNbx4FormAdjustAW(QWidget *AParent = nullptr);

    // The two horizontal up-downs: the left arrow decreases, the right one increases.
    QWidget *UpDownAdjustAW_Symbol = nullptr;
    QWidget *UpDownAdjustAW_Measure = nullptr;
    QToolButton *sbtnClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
};
