// The held-key filter: a hook on the application's one delivery road, ahead of every event filter.

#include "Nbx4.KeyRepeatFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <vector>

namespace {

// The window an event goes to: the window itself, or a widget's top-level window.
QObject *WindowOf(QObject *AReceiver)
{
    if (!AReceiver || !AReceiver->isWidgetType()) return AReceiver;
    QWidget *ATop = static_cast<QWidget *>(AReceiver)->window();
    if (QWindow *AHandle = ATop->windowHandle()) return AHandle;
    return ATop;
}

std::unique_ptr<QKeyEvent> CopyKeyEvent(const QKeyEvent *AEvent, bool bAutoRepeat)
{
    auto ACopy = std::make_unique<QKeyEvent>(AEvent->type(), AEvent->key(), AEvent->modifiers(),
        AEvent->nativeScanCode(), AEvent->nativeVirtualKey(), AEvent->nativeModifiers(), AEvent->text(), bAutoRepeat,
        AEvent->count(), AEvent->device());
    ACopy->setTimestamp(AEvent->timestamp());
    return ACopy;
}

class TKeyRepeatFilter : public QObject
{
public:
    explicit TKeyRepeatFilter(QObject *AParent)
        : QObject(AParent)
    {
        FWait.setSingleShot(true);
        FWait.setTimerType(Qt::PreciseTimer);
        FWait.setInterval(Nbx4KeyRepeatWaitMs);
        connect(&FWait, &QTimer::timeout, this, [this] { ReleaseHeld(); });
    }

    // True when the event was dealt with here; AResult is then what its delivery gives.
    bool Filter(QObject *AReceiver, QEvent *AEvent, bool &AResult)
    {
        const QEvent::Type T = AEvent->type();
        // A click goes after the key let go before it.
        if (T == QEvent::MouseButtonPress) {
            if (FHeld) ReleaseHeld();
            return false;
        }
        if (T != QEvent::KeyPress && T != QEvent::KeyRelease) return false;
        for (const QEvent *AOwn : FOwn)
            if (AOwn == AEvent) return false;
        // A window hands its key to the focus widget as the same event: judged once, at the window.
        if (AReceiver->isWidgetType() && AEvent->spontaneous()) return false;
        auto *AKey = static_cast<QKeyEvent *>(AEvent);
        const bool bNative = AKey->nativeScanCode() != 0 && AKey->timestamp() != 0;

        if (T == QEvent::KeyRelease) {
            ReleaseHeld();
            if (AKey->isAutoRepeat() || !bNative) return false;
            FHeld = CopyKeyEvent(AKey, false);
            FHeldReceiver = AReceiver;
            FWait.start();
            AEvent->accept();
            AResult = true;
            return true;
        }

        bool bRepeat = AKey->isAutoRepeat();
        if (FHeld) {
            if (bNative && AKey->nativeScanCode() == FHeld->nativeScanCode() && AKey->timestamp() == FHeld->timestamp()) {
                FHeld.reset();
                FWait.stop();
                bRepeat = true;
            } else
                ReleaseHeld();
        }
        if (!bRepeat) {
            FPressWindow = WindowOf(AReceiver);
            return false;
        }
        if (FPressWindow && WindowOf(AReceiver) != FPressWindow) {
            AEvent->accept();
            AResult = true;
            return true;
        }
        if (AKey->isAutoRepeat()) return false;
        const std::unique_ptr<QKeyEvent> AMarked = CopyKeyEvent(AKey, true);
        AResult = Send(AReceiver, AMarked.get());
        AEvent->setAccepted(AMarked->isAccepted());
        return true;
    }

private:
    // The release held back goes on to its window: no press made it part of a repeat.
    void ReleaseHeld()
    {
        FWait.stop();
        const std::unique_ptr<QKeyEvent> ARelease = std::move(FHeld);
        const QPointer<QObject> AReceiver = FHeldReceiver;
        FHeldReceiver = nullptr;
        if (ARelease && AReceiver) Send(AReceiver, ARelease.get());
    }

    bool Send(QObject *AReceiver, QKeyEvent *AEvent)
    {
        FOwn.push_back(AEvent);
        const bool AResult = QCoreApplication::sendEvent(AReceiver, AEvent);
        std::erase(FOwn, AEvent);
        return AResult;
    }

    std::unique_ptr<QKeyEvent> FHeld; // the release waiting for its press
    QPointer<QObject> FHeldReceiver;
    QTimer FWait;
    QPointer<QObject> FPressWindow; // where the last first press of a key went
    std::vector<const QEvent *> FOwn; // the events this filter is delivering
};

QPointer<TKeyRepeatFilter> &TheFilter()
{
    static QPointer<TKeyRepeatFilter> AFilter;
    return AFilter;
}

// The hook of the application's delivery: the receiver, the event and where the result goes.
bool KeyRepeatCallback(void **AData)
{
    const QEvent *AEvent = static_cast<const QEvent *>(AData[1]);
    const QEvent::Type T = AEvent->type();
    if (T != QEvent::KeyPress && T != QEvent::KeyRelease && T != QEvent::MouseButtonPress) return false;
    TKeyRepeatFilter *AFilter = TheFilter();
    if (!AFilter || AFilter->thread() != QThread::currentThread()) return false;
    return AFilter->Filter(static_cast<QObject *>(AData[0]), static_cast<QEvent *>(AData[1]), *static_cast<bool *>(AData[2]));
}

} // namespace

void Nbx4InstallKeyRepeatFilter()
{
    QCoreApplication *AApp = QCoreApplication::instance();
    if (!AApp || TheFilter()) return;
    TheFilter() = new TKeyRepeatFilter(AApp);
    static const bool bRegistered = QInternal::registerCallback(QInternal::EventNotifyCallback, &KeyRepeatCallback);
    (void)bRegistered;
}
