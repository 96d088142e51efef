#pragma once
// Waiting for a window manager: it frames, places and moves windows in its own time, after they show.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRect>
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
