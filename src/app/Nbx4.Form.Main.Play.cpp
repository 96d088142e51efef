// Playing the score from the editor: the play command starts and stops the melody player on the
// score as it stands, the play key reaches it, and a running play stops before the score is built
// again. The playing-note mark itself follows the player's reports (Nbx4.Form.Main.Melody.cpp).

#include "Nbx4.Form.Main.h"

#include "MyUtils.Melody.h"
#include "MyUtils.Windows.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "RkMetronome.h"
#include "Rk.ScorePanel.h"

#include <QMetaObject>
#include <QTimer>

namespace {
// How often a running play is looked at, to notice that it has ended by itself.
constexpr int32_t PlayTimerInterval = 200;
// What is shown when there is no player at all to tell why nothing plays.
constexpr char16_t NoMidiOutMessage[] = u"没有MIDI输出设备!";
} // namespace

bool TFormNbx4Main::Operation_Play()
{
    if (TNbx4SimpleBuffer::Melody_IsPlaying()) {
        Play_Stop();
        return true;
    }
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return false;
    TNbx4Melody *AMelody = FMelody.get();
    if (!AMelody || !AMelody->HasMidiOut()) {
        const QString AText = AMelody ? AMelody->MessageForOpenMidi : QString();
        TRkMyUtilsWindows::MyShowMessage(AText.isEmpty() ? QString::fromUtf16(NoMidiOutMessage) : AText);
        return false;
    }
    // The click and the speed stay as the last play had them; the first play has no click.
    const TMetronome *ALast = AMelody->Metronome();
    const bool bNoMetronomeSound = ALast ? ALast->FNoSound : true;
    const float ASpeedRatio = ALast ? ALast->GetSpeedRatio() : 1.0f;
    if (!ABuffer->Melody_MakeBufferAndPlay(bNoMetronomeSound, ASpeedRatio)) return false;
    if (!FtmrPlay) {
        FtmrPlay = new QTimer(this);
        FtmrPlay->setInterval(PlayTimerInterval);
        connect(FtmrPlay, &QTimer::timeout, this, &TFormNbx4Main::tmrPlayTimer);
    }
    FtmrPlay->start();
    return true;
}

void TFormNbx4Main::Play_Stop()
{
    if (FtmrPlay) FtmrPlay->stop();
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return;
    // Stopping silences every channel and takes the mark away; the page shows it at once. Reports
    // of the play still waiting in the queue are dropped: they arrive before the queued call that
    // ends the dropping.
    ABuffer->Melody_SetPlayOn(false, false, 1.0f);
    ++FStopsBeforeQueuedReports;
    QMetaObject::invokeMethod(this, [this] { --FStopsBeforeQueuedReports; }, Qt::QueuedConnection);
    if (FScorePanel) FScorePanel->Redraw(0);
}

void TFormNbx4Main::Play_StopBeforeRebuild()
{
    if (TNbx4SimpleBuffer::Melody_IsPlaying()) Play_Stop();
}

void TFormNbx4Main::tmrPlayTimer()
{
    if (!TNbx4SimpleBuffer::Melody_IsPlaying()) Play_Stop();
}

bool TFormNbx4Main::KeyDown_PlayKeys(int32_t AKey, uint8_t AShift)
{
    if (AKey != Nbx4VK::F1 + 8 || AShift != kssCtrl) return false;
    Operation_Play();
    return true;
}
