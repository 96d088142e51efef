// The main window and the melody player: the player is made with the window and freed with it; its
// reports arrive as queued calls; entered and clicked notes are sounded (audition) when the options
// ask for it.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Melody.h"
#include "MyUtils.Windows.h"
#include "Nbx4.App.Application.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Exception.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Note.h"
#include "Rk.ScorePanel.h"
#include "RkTimer.h"

// ---- The player -----------------------------------------------------------------------------------

void TFormNbx4Main::CreateMelody()
{
    TrecNbx4MelodySetup Setup = Nbx4MelodySetup();
    Setup.ShowMessage = [](const QString &AText) { TRkMyUtilsWindows::MyShowMessage(AText); };
    // A report is handled after the metronome's tick that raised it, in the order posted.
    Setup.PostMessage = [this](int32_t AWParam, int32_t ALParam) {
        PostMessage(Nbx4MsgNumber(TNbx4WindowMessage::MyMsg_UpdateDisplay), AWParam, ALParam);
    };
    FMelody = std::make_unique<TNbx4Melody>(Setup);
    SetNbx4Melody(FMelody.get());
    // A fault in a tick of the metronome or the player goes to the program's error report, as a
    // fault of any other event does; the timer has released its guard by then.
    TRkHiTimer::UnhandledTickException()
        = [](std::exception_ptr AFailure) { Nbx4_HandleException(Nbx4_ExceptionText(AFailure)); };
}

void TFormNbx4Main::FreeMelody()
{
    if (Nbx4Melody() == FMelody.get()) SetNbx4Melody(nullptr);
    FMelody.reset();
    TRkHiTimer::UnhandledTickException() = nullptr;
}

TNbx4Melody *TFormNbx4Main::Melody() const
{
    return FMelody.get();
}

void TFormNbx4Main::OnMyMsg_UpdateDisplay(int32_t AWParam, int32_t ALParam)
{
    // A note-on reported before a stop and handled after it would bring the mark back.
    if ((AWParam & 0xFF) == mrkNoteOn && FStopsBeforeQueuedReports == 0) UpdatePlayingNote(ALParam);
}

void TFormNbx4Main::UpdatePlayingNote(int32_t ANewPlayingNote)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (ANewPlayingNote == -2 || !ABuffer) return;
    ABuffer->BasicBufferIndexOfPlayingNote = ANewPlayingNote;
    // A scroll repaints by itself.
    if (!ABuffer->PlayingNote_ScrollToLeftTop()) FScorePanel->Redraw(0);
}

// ---- Audition -------------------------------------------------------------------------------------

namespace {
bool AuditionIsOn(const TNbx4Melody *AMelody)
{
    return AMelody && Nbx4Globals().AppOptions.General.bSoundAfterInsertSingleNote;
}
} // namespace

void TFormNbx4Main::Audition_AllNotesOff(bool bEnsureDuration)
{
    if (AuditionIsOn(FMelody.get())) FMelody->tmpMidiAllNotesOff(bEnsureDuration);
}

void TFormNbx4Main::Audition_PlayBasicSymbol(int32_t ABasicIndex, bool bWithMinDuration)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!AuditionIsOn(FMelody.get()) || !ABuffer || !ABuffer->Basic_IsNote(ABasicIndex)) return;
    const auto *ANote = static_cast<const TNbx4SymbolNote *>(ABuffer->Basic_GetSymbol(ABasicIndex));
    const std::vector<uint8_t> ANotes = GetMidiNotesOfBasicSymbol(ABasicIndex);
    if (ANotes.empty() || ANote->IsRest()) {
        FMelody->tmpMidiAllNotesOff(false);
        return;
    }
    if (ANote->IsDrum()) {
        FMelody->tmpMidiDrumOn(100);
        return;
    }
    // The part's channel, with that channel's voice; a part without a channel stays silent.
    const int32_t AChannel = TNbx4Melody::GetMidiChannelFromPartIndex(ABuffer->GetPartIndexFromBasicIndex(ABasicIndex));
    if (AChannel < 0) return;
    FMelody->tmpMidiNotesOn(
        ANotes, AChannel, bWithMinDuration, ANote->CalcInfo.Key, 100, Melody_PlayInfo().InitStatus.Voices[AChannel]);
}

void TFormNbx4Main::Audition_PlayCaretSymbol()
{
    if (const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer())
        Audition_PlayBasicSymbol(ABuffer->GetCaretEditPos(), true);
}
