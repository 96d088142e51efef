#pragma once
// The about window, which also serves as the splash window while the program starts: it stays at
// least three seconds when shown as the splash. As the about box it closes on a click on its picture
// and on Enter, Space or Escape.

#include <QDialog>
#include <QImage>

#include <cstdint>

class QLabel;

class TFormNbx4About : public QDialog
{
public:
    explicit TFormNbx4About(QWidget *AParent = nullptr);

    // The picture of the window, drawn by the program (600 x 400).
    static QImage DrawPicture();

    QLabel *imgAbout = nullptr;
    QLabel *lblVersion = nullptr; // "Numbrix 简谱编辑 5.30g", top right
    QLabel *lblRemark = nullptr; // bottom right

    bool DelayFlag = false;
    // Milliseconds since an arbitrary start when the window was shown.
    int64_t TimeAfterShowed = 0;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
};

// The least time the splash stays on the screen.
inline constexpr int64_t Nbx4SplashMinTime_ms = 3000;

// How long the splash must still stay when it is closed AElapsed_ms after it was shown.
int64_t Splash_GetRemainingDelay(int64_t AElapsed_ms);

// Shows the about window as the splash, modeless, painted at once.
void ShowSplash(bool bDelay);
// Waits out the splash's least time when asked, then frees it. False when there was no splash.
bool CloseSplash();
// The about window, modal; then it is freed at once (no splash wait). Always True.
bool ExecuteAbout();
// The window while it exists (the splash or the about box), else null.
TFormNbx4About *AboutWindow();
// Milliseconds of the program's steady clock.
int64_t Nbx4TickCount();
