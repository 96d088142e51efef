#pragma once
// The window "SpeedEntry": the user enters a melody by playing it. The right hand plays the numeric
// pad as a piano (or a MIDI keyboard chosen under "MIDI输入："), the left hand taps the beat on the
// Space key; when the recording stops the notes are transcribed into score text, previewed here
// and handed back to the editor window, which inserts it at the caret. While the window is active
// the computer keyboard is the piano: every key goes to it and none to the windows.

#include "MyUtils.MidiRecorder.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Form.Modal.h"

#include <QString>

#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QToolButton;
class TLumetraKey;
class TMetronome;
class TMidiInSource;
class TRkTickClock;
class TNbx4NoteInputSource;
class TRkImage;
class TRkRadioGroup;

// What the editor window and the window exchange; the editor window keeps one for the whole run.
struct TrecNbx4Info_SpeedEntryByPlay
{
    TrecNbx4Meter Meter;
    bool bHalfBeatPerTap = false;
    TResolutionMode Resoluation = rmAuto;
    QString ABCText;
    // The MIDI input port played on; empty for the computer keyboard alone.
    QString MidiInPort;

    void SetToDefault() { *this = TrecNbx4Info_SpeedEntryByPlay(); }
};

class TNbx4FormSpeedEntryByPlay : public TNbx4FormModalActivation
{
    Q_OBJECT

public:
    explicit TNbx4FormSpeedEntryByPlay(QWidget *AParent = nullptr);
    ~TNbx4FormSpeedEntryByPlay() override;

    void SetHMIFromInfo(const TrecNbx4Info_SpeedEntryByPlay &AInfo);
    void GetInfoFromHMI(TrecNbx4Info_SpeedEntryByPlay &AInfo) const;

    // The keyboard piano (and the MIDI input) on while the window is active; leaving it stops a
    // running recording.
    void FormActivate() override;
    void FormDeactivate() override;

    void btnExitClick();
    void sbtnStartClick();
    void sbtnHelpClick();
    void cbbMidiInChange();

    void StartRecord();
    void StopRecord();
    bool IsRecording() const { return bStart; }
    // The meter chosen (the one passed in when none of the list is).
    TrecNbx4Meter ChosenMeter() const;

    // The three events of the note sources.
    void OnSoundKeyDown(TNbx4NoteInputSource *ASource, int32_t ANoteIndex, uint16_t AKey, bool bAtLeftKB);
    void OnSoundKeyUp(TNbx4NoteInputSource *ASource, int32_t ANoteIndex, uint16_t AKey, bool bAtLeftKB);
    void OnOtherKey(uint16_t AKey);

    TRkRadioGroup *rdgMeter = nullptr; // "Meter": "2/4", "3/4", "4/4", "3/8", "6/8", "9/8"
    TRkRadioGroup *rdgBeatsPerTap = nullptr; // "Beats Per Tap": "One", "Half"
    TRkRadioGroup *rdgResolution = nullptr; // "Resolution": "Auto", "8th", "16th", "32th"
    QComboBox *cbbMidiIn = nullptr; // "MIDI输入：": "电脑键盘", then the MIDI input ports
    QToolButton *sbtnStart = nullptr; // "START", a toggle
    QPushButton *btnExit = nullptr; // "EXIT"
    QToolButton *sbtnHelp = nullptr; // "Help"
    TRkImage *imgPreview = nullptr; // "Preview:"
    QLabel *lblABCText = nullptr; // hidden: the result

    // Every way the window closes passes here: a running recording stops, the piano goes off.
    void done(int AResult) override;

protected:

private:
    // The metronome's time and measure at a source's event (now for the computer keyboard).
    float TimeOfEvent(const TNbx4NoteInputSource *ASource) const;
    void SetOptionsEnabled(bool AValue);
    void SetSourcesEnabled(bool AValue);

    std::unique_ptr<TLumetraKey> MyLumetraKey;
    std::unique_ptr<TMidiInSource> FMidiIn;
    std::unique_ptr<TMetronome> FMetronome;
    TRkTickClock *FClock = nullptr; // the metronome's (the system's steady clock unless tests set one)
    bool FLumetraKeyEnabled = false;
    bool bStart = false;
    TRecordMode FRecordMode = rmManualTap;
    bool FbPianoVoice = true; // channel 0 plays the piano (else the oboe)
    TrecNbx4Meter FInitMeter;
    bool FbClosing = false;
};

// Shows the window modally at the top of the screen; on OK writes the chosen meter, taps, resolution,
// MIDI input and the text back. True on OK.
bool ExecuteSpeedEntryByPlay(TrecNbx4Info_SpeedEntryByPlay &AInfo);
