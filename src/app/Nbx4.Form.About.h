#pragma once
// The about window, which also serves as the splash window while the program starts: it stays at
// least three seconds when shown as the splash.

#include <QWidget>

#include <cstdint>

class TFormNbx4About : public QWidget
{
public:
    explicit TFormNbx4About(QWidget *AParent = nullptr);

    bool DelayFlag = false;
    // Milliseconds since an arbitrary start when the window was shown.
    int64_t TimeAfterShowed = 0;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;
};

// The least time the splash stays on the screen.
inline constexpr int64_t Nbx4SplashMinTime_ms = 3000;

// How long the splash must still stay when it is closed AElapsed_ms after it was shown.
int64_t Splash_GetRemainingDelay(int64_t AElapsed_ms);

// Shows the about window as the splash, modeless, painted at once.
void ShowSplash(bool bDelay);
// Waits out the splash's least time when asked, then frees it. False when there was no splash.
bool CloseSplash();
// Milliseconds of the program's steady clock.
int64_t Nbx4TickCount();
