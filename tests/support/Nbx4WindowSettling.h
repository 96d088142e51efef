#pragma once
// Waiting for a window manager: it frames, places and moves windows in its own time, after they show.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <initializer_list>
#include <vector>

// Waits until the window manager has placed the windows: every event handled and the frames, as
// read back, the same over a quarter of a second; False when they still move after ten seconds.
inline bool Settled(std::initializer_list<QWidget *> AWindows)
{
    const auto Frames = [&] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        std::vector<QRect> R;
        for (QWidget *W : AWindows) R.push_back(W->frameGeometry());
        return R;
    };
    std::vector<QRect> ALast = Frames();
    QElapsedTimer AStill;
    AStill.start();
    return QTest::qWaitFor(
        [&] {
            const std::vector<QRect> ANow = Frames();
            if (ANow != ALast) {
                ALast = ANow;
                AStill.restart();
            }
            return AStill.elapsed() >= 250;
        },
        10000);
}

// The frame the window manager put around a window (left, top, right, bottom), read with xprop from
// the window manager's own record of it; none before the window manager has framed the window, or
// where xprop is missing. Qt may read a frame still being made back wrong (as 1 x 1) for a while.
inline QMargins Nbx4FrameExtents(WId AWindow)
{
    const QString AXprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (AXprop.isEmpty()) return {};
    QProcess P;
    P.start(AXprop, {QStringLiteral("-id"), QString::number(AWindow), QStringLiteral("_NET_FRAME_EXTENTS")});
    P.waitForFinished(10000);
    const QStringList A = QString::fromLatin1(P.readAll()).section(u'=', 1).split(u',', Qt::SkipEmptyParts);
    if (A.size() != 4) return {};
    // The property lists left, right, top, bottom.
    return QMargins(A[0].trimmed().toInt(), A[2].trimmed().toInt(), A[1].trimmed().toInt(), A[3].trimmed().toInt());
}
