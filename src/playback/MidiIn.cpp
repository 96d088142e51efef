// MIDI input: the queued source and the ALSA ports through RtMidi.

#include "MidiIn.h"

#include "RkTimer.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include <RtMidi.h>

// The source starts disabled, so it delivers nothing until SetEnabled(true) is called.
TMidiInSource::TMidiInSource(QObject *AOwner)
    : QObject(AOwner)
{
}

void TMidiInSource::Receive(uint8_t AStatus, uint8_t AData1, uint8_t AData2, int64_t AAtTick)
{
    // The four values are captured by copy and posted to this object's thread, so the caller may
    // return at once. AAtTick travels with them, so a busy event loop delays the report but does
    // not shift the time. Qt drops the call if the source is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, AStatus, AData1, AData2, AAtTick] { Deliver(AStatus, AData1, AData2, AAtTick); },
        Qt::QueuedConnection);
}

void TMidiInSource::Deliver(uint8_t AStatus, uint8_t AData1, uint8_t AData2, int64_t AAtTick)
{
    // Tested on delivery: a message still queued when the source is disabled is dropped, note-offs
    // included.
    if (!FEnabled) return;
    // The low four bits are the channel and are cut off, so 0x93 and 0x90 count alike.
    const uint8_t Kind = AStatus & 0xF0;
    const bool bOn = Kind == 0x90 && AData2 > 0;
    const bool bOff = Kind == 0x80 || (Kind == 0x90 && AData2 == 0);
    if (!bOn && !bOff) return;
    // Holds the message's time only while the handler below runs, then goes back to -1.
    FEventTick = AAtTick;
    const TLumetraSoundKeyEvent &Event = bOn ? FOnSoundKeyDown : FOnSoundKeyUp;
    if (Event) Event(AData1 & 0x7F, 0, false, -1, bOn ? 0 : -1);
    FEventTick = -1;
}

namespace {
// One opened ALSA input port; its callback runs on RtMidi's thread.
class TAlsaMidiInSource : public TMidiInSource
{
public:
    explicit TAlsaMidiInSource(std::unique_ptr<RtMidiIn> AIn)
        : FIn(std::move(AIn))
    {
        // RtMidi filters out sysex, timing and active sensing messages.
        FIn->ignoreTypes(true, true, true);
        // RtMidi keeps the raw pointer, so the destructor must cancel the callback before this
        // object goes.
        FIn->setCallback(&TAlsaMidiInSource::Callback, this);
    }
    ~TAlsaMidiInSource() override
    {
        // No callback runs once the port is closed.
        try {
            FIn->cancelCallback();
            FIn->closePort();
        } catch (const RtMidiError &) {
        }
    }

private:
    static void Callback(double, std::vector<unsigned char> *AMessage, void *AUserData)
    {
        // Shorter messages, such as a two-byte program change, cannot be notes, and indexing them
        // below would read past the end.
        if (!AMessage || AMessage->size() < 3) return;
        static_cast<TAlsaMidiInSource *>(AUserData)->Receive(
            (*AMessage)[0], (*AMessage)[1], (*AMessage)[2], RkSystemTickClock().GetTickCount());
    }

    std::unique_ptr<RtMidiIn> FIn;
};

std::unique_ptr<RtMidiIn> NewAlsaInClient()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/snd/seq"))) return nullptr;
    try {
        return std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, "Numbrix");
    } catch (const RtMidiError &) {
        return nullptr;
    }
}

class TMidiInDevices_System : public TMidiInDevices
{
public:
    QStringList GetPortNames() override
    {
        QStringList Names;
        std::unique_ptr<RtMidiIn> Client = NewAlsaInClient();
        if (!Client) return Names;
        try {
            // If a port fails midway, the names read so far are still returned.
            for (unsigned I = 0; I < Client->getPortCount(); ++I) Names << QString::fromStdString(Client->getPortName(I));
        } catch (const RtMidiError &) {
        }
        return Names;
    }
    std::unique_ptr<TMidiInSource> Open(const QString &AName, QString &AError) override
    {
        std::unique_ptr<RtMidiIn> Client = NewAlsaInClient();
        if (!Client) {
            AError = QStringLiteral("没有可用的ALSA音序器。");
            return nullptr;
        }
        try {
            // The number is looked up again by name, since port numbers can change after a
            // listing. The first of several equal names wins.
            for (unsigned I = 0; I < Client->getPortCount(); ++I)
                if (QString::fromStdString(Client->getPortName(I)) == AName) {
                    Client->openPort(I, "Numbrix");
                    // The source takes over the client, and the port stays open as long as the
                    // source lives.
                    return std::make_unique<TAlsaMidiInSource>(std::move(Client));
                }
            AError = QStringLiteral("找不到MIDI输入设备：%1").arg(AName);
        } catch (const RtMidiError &E) {
            AError = QString::fromStdString(E.getMessage());
        }
        return nullptr;
    }
};

// Not owned: whoever sets it keeps it alive until it is replaced or reset to null.
TMidiInDevices *GMidiInDevices = nullptr;
} // namespace

TMidiInDevices &MidiIn_SystemDevices()
{
    static TMidiInDevices_System Devices;
    return Devices;
}

TMidiInDevices &MidiInDevices()
{
    return GMidiInDevices ? *GMidiInDevices : MidiIn_SystemDevices();
}

void SetMidiInDevices(TMidiInDevices *ADevices)
{
    GMidiInDevices = ADevices;
}
