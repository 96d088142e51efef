#include "Nbx4.Form.About.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>

#include <algorithm>

namespace
{
TFormNbx4About *GSplash = nullptr;

QElapsedTimer &ProgramClock()
{
    static QElapsedTimer AClock = [] {
        QElapsedTimer AT;
        AT.start();
        return AT;
    }();
    return AClock;
}
} // namespace

int64_t Nbx4TickCount()
{
    return ProgramClock().elapsed();
}

TFormNbx4About::TFormNbx4About(QWidget *AParent) : QWidget(AParent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormNbx4About"));
    setFixedSize(600, 400);
}

void TFormNbx4About::showEvent(QShowEvent *AEvent)
{
    QWidget::showEvent(AEvent);
    TimeAfterShowed = Nbx4TickCount();
}

void TFormNbx4About::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient AGround(0, 0, 0, height());
    AGround.setColorAt(0, QColor(250, 246, 236));
    AGround.setColorAt(1, QColor(226, 214, 190));
    p.fillRect(rect(), AGround);
    p.setPen(QColor(120, 90, 40));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(60, 40, 20));
    QFont AFont = font();
    AFont.setPixelSize(56);
    AFont.setBold(true);
    p.setFont(AFont);
    p.drawText(QRect(0, 90, width(), 90), Qt::AlignCenter, QStringLiteral("Numbrix"));
    AFont.setPixelSize(28);
    AFont.setBold(false);
    p.setFont(AFont);
    p.drawText(QRect(0, 180, width(), 50), Qt::AlignCenter, QStringLiteral("简谱编辑 5.30g"));
    AFont.setPixelSize(16);
    p.setFont(AFont);
    p.drawText(QRect(0, 320, width(), 40), Qt::AlignCenter, QStringLiteral("1 2 3 4 | 5 6 5 - |"));
}

int64_t Splash_GetRemainingDelay(int64_t AElapsed_ms)
{
    return std::max<int64_t>(0, Nbx4SplashMinTime_ms - AElapsed_ms);
}

void ShowSplash(bool bDelay)
{
    if (!GSplash)
        GSplash = new TFormNbx4About();
    GSplash->DelayFlag = bDelay;
    GSplash->show();
    GSplash->repaint();
    QApplication::processEvents();
}

bool CloseSplash()
{
    if (!GSplash)
        return false;
    if (GSplash->DelayFlag) {
        const int64_t ARemaining = Splash_GetRemainingDelay(Nbx4TickCount() - GSplash->TimeAfterShowed);
        QElapsedTimer AWait;
        AWait.start();
        while (AWait.elapsed() < ARemaining) {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
            QThread::msleep(10);
        }
    }
    delete GSplash;
    GSplash = nullptr;
    return true;
}
