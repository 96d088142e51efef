/*
 * Runs one window in two roles, the splash at program start and the modal about box. GSplash holds
 * the single instance: ShowSplash and ExecuteAbout create it when it is missing, and CloseSplash
 * deletes it for both. The moment of showing is stamped in showEvent, and CloseSplash measures
 * from that stamp how long a delayed splash still has to stay.
 */
#include "Nbx4.Form.About.h"

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.GDIPlus.FontSubstitution.h"
#include "Nbx4.HMI.Common.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QThread>

#include <algorithm>

namespace
{
// Created without a parent, so no other widget deletes it. CloseSplash must reset it to null,
// since the other functions test it for existence.
TFormNbx4About *GSplash = nullptr;

QElapsedTimer &ProgramClock()
{
    // The timer starts on the first call, so only differences between two ticks carry meaning.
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

TFormNbx4About::TFormNbx4About(QWidget *AParent) : QDialog(AParent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormNbx4About"));
    imgAbout = new QLabel(this);
    imgAbout->setObjectName(QStringLiteral("imgAbout"));
    const QImage APicture = DrawPicture();
    imgAbout->setPixmap(QPixmap::fromImage(APicture));
    imgAbout->setGeometry(0, 0, APicture.width(), APicture.height());
    // Mouse events on the picture go to the label, not to the dialog, so the dialog watches them
    // through eventFilter.
    imgAbout->installEventFilter(this);
    setFixedSize(APicture.size());

    // Grey "Tahoma" of 15 pixels on the picture.
    QFont AFont(QStringLiteral("Tahoma"));
    // Qt tries the families in list order: the wanted font, then its substitutes, then the general
    // fallbacks.
    AFont.setFamilies(QStringList {QStringLiteral("Tahoma")} + GPFontSubstitutes(QStringLiteral("Tahoma"))
        + GPFontFallbackFamilies());
    AFont.setPixelSize(15);
    const auto AddLabel = [this, &AFont](const char *AName, const QString &AText) {
        auto *ALabel = new QLabel(AText, this);
        ALabel->setObjectName(QString::fromLatin1(AName));
        ALabel->setFont(AFont);
        ALabel->setStyleSheet(QStringLiteral("color: grey; background: transparent;"));
        ALabel->adjustSize();
        return ALabel;
    };
    lblVersion = AddLabel("lblVersion", QStringLiteral("Numbrix 简谱编辑 %1").arg(QString::fromUtf16(Nbx4ProgramVersionText)));
    // Right-aligned by the label's own width, which is why AddLabel calls adjustSize first. A
    // label 200 wide in the 600 wide window starts at 390.
    lblVersion->move(width() - 10 - lblVersion->width(), 3);
    lblRemark = AddLabel("lblRemark", QStringLiteral("数字记谱，轻松排版"));
    lblRemark->move(width() - 10 - lblRemark->width(), height() - 10 - lblRemark->height());

    if (const QScreen *AScreen = QGuiApplication::primaryScreen())
        move(AScreen->availableGeometry().center() - rect().center());
}

QImage TFormNbx4About::DrawPicture()
{
    QImage APicture(600, 400, QImage::Format_ARGB32);
    QPainter p(&APicture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient AGround(0, 0, 0, APicture.height());
    AGround.setColorAt(0, QColor(250, 246, 236));
    AGround.setColorAt(1, QColor(226, 214, 190));
    p.fillRect(APicture.rect(), AGround);
    p.setPen(QColor(120, 90, 40));
    // An outline drawn with a one-pixel pen reaches one pixel beyond its rectangle, so the size is
    // reduced by 1 to keep the right and bottom edges inside.
    p.drawRect(APicture.rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(60, 40, 20));
    QFont AFont(QStringLiteral("DejaVu Sans"));
    AFont.setPixelSize(56);
    AFont.setBold(true);
    p.setFont(AFont);
    p.drawText(QRect(0, 110, APicture.width(), 90), Qt::AlignCenter, QStringLiteral("Numbrix"));
    AFont.setPixelSize(22);
    AFont.setBold(false);
    p.setFont(AFont);
    p.drawText(QRect(0, 200, APicture.width(), 40), Qt::AlignCenter, QStringLiteral("1 2 3 4 | 5 6 5 - |"));
    // A rule under the melody line.
    p.setPen(QPen(QColor(60, 40, 20), 2));
    p.drawLine(QPointF(180, 246), QPointF(420, 246));
    return APicture;
}

void TFormNbx4About::showEvent(QShowEvent *AEvent)
{
    QDialog::showEvent(AEvent);
    TimeAfterShowed = Nbx4TickCount();
}

void TFormNbx4About::keyPressEvent(QKeyEvent *AEvent)
{
    switch (AEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        // Escape also ends with Accepted, as the base class, which would reject, is not called.
        done(QDialog::Accepted);
        return;
    default:
        AEvent->ignore();
    }
}

bool TFormNbx4About::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == imgAbout && AEvent->type() == QEvent::MouseButtonRelease) {
        done(QDialog::Accepted);
        return true;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

int64_t Splash_GetRemainingDelay(int64_t AElapsed_ms)
{
    // Closed after 1200 ms, the splash stays another 1800; after 5000 ms the negative difference
    // becomes 0.
    return std::max<int64_t>(0, Nbx4SplashMinTime_ms - AElapsed_ms);
}

void ShowSplash(bool bDelay)
{
    if (!GSplash)
        GSplash = new TFormNbx4About();
    // Changing a window flag hides a visible widget, so this has to come before show.
    GSplash->setWindowFlag(Qt::SplashScreen, true);
    GSplash->DelayFlag = bDelay;
    GSplash->show();
    // The main event loop may not be running yet, so the window is painted directly and pending
    // events are handled once.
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
            // Painting goes on during the wait while clicks and keys stay queued, so input cannot
            // close the window from inside this loop. The sleep keeps the loop from using a whole
            // processor core.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
            QThread::msleep(10);
        }
    }
    delete GSplash;
    GSplash = nullptr;
    return true;
}

bool ExecuteAbout()
{
    // A window created here has DelayFlag false, so CloseSplash below frees it without waiting.
    if (!GSplash) GSplash = new TFormNbx4About();
    TNbx4HMICommon::ExecuteModal(GSplash);
    CloseSplash();
    return true;
}

TFormNbx4About *AboutWindow()
{
    return GSplash;
}
