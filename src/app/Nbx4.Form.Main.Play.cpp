// Playing the score from the editor: the play command opens the play window on the score as it
// stands, the play key reaches it, and a running play stops before the score is built again. The
// playing-note mark itself follows the player's reports (Nbx4.Form.Main.Melody.cpp), also while the
// play window is open.

#include "Nbx4.Form.Main.h"

#include "Nbx4.Form.Play.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ScorePanel.h"

#include <QMetaObject>

bool TFormNbx4Main::Operation_Play()
{
    TrecNbx4PlayWindowLinks ALinks;
    ALinks.GetSimpleBuffer = [this] { return GetSimpleBuffer(); };
    ALinks.StopPlaying = [this] { Play_Stop(); };
    ALinks.GetInitPosOfPlayWindow = [this](const QSize &ASize) { return GetInitPosOfPlayWindow(ASize); };
    return ExecutePlay(ALinks);
}

void TFormNbx4Main::Play_Stop()
{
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

bool TFormNbx4Main::KeyDown_PlayKeys(int32_t AKey, uint8_t AShift)
{
    if (AKey != Nbx4VK::F1 + 8 || AShift != kssCtrl) return false;
    Operation_Play();
    return true;
}
