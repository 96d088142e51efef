#pragma once
// The play window "播放": the user chooses what and how the score plays (range, speed, metronome
// click, the voice of each part, a solo part), starts and stops it, and watches time, measure and
// meter while it plays. Its choices live in the program's play settings (Melody_PlayInfo), so they
// survive closing the window and every rebuild of the score. The editor window keeps moving the
// playing-note mark from the player's reports while this window is open.

#include "Nbx4.Form.Modal.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QSlider;
class QTimer;
class QToolButton;
class TNbx4SimpleBuffer;
class TRkRadioGroup;

// What the play window needs of the editor window.
struct TrecNbx4PlayWindowLinks
{
    // The score that plays (the editor window's score buffer); null plays nothing.
    std::function<TNbx4SimpleBuffer *()> GetSimpleBuffer;
    // The stop action: the player off, every channel silenced, the playing-note mark taken away and
    // the page view repainted without building the score again.
    std::function<void()> StopPlaying;
    // Where the window stands when it has no place of its own yet, for a window of that size.
    std::function<QPoint(const QSize &APlayWindowSize)> GetInitPosOfPlayWindow;
};

class TNbx4FormPlay : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormPlay(const TrecNbx4PlayWindowLinks &ALinks, QWidget *AParent = nullptr);
    ~TNbx4FormPlay() override;

    // The song information (which builds the play buffer once to measure the total time), the
    // controls from the play settings, collapsed, placed at its last place or where the editor
    // window proposes, kept inside the screen.
    void FormCreate();
    // Stops a running play and keeps the window's place in the play settings. Runs once, on the
    // first way the window closes.
    void FormClose();

    void btnPlayClick();
    void btnStopClick();
    void btnHelpClick();
    void btnEnlargeOrNarrowClick();
    void rdgPlayRangeClick();
    void trbSpeedRatioChange();
    void cbMetronomeSoundClick();
    void cbbPartChange();
    void cbbVoiceChange();
    void cbbSoloPartChange();
    void sbtnVoiceClick();
    void sbtnVoiceGroupClick();
    void mnuVoiceClick(int32_t AProgram);
    void mnuVoiceGroupClick(int32_t AGroup);
    // Every 200 ms: the enabled states by playing or not, the readouts while playing, and the one
    // stop action once playing has ended by itself.
    void Timer1Timer();

    // The speed ratio of the track bar's position: 1.00 to 2.00 from 100 up, 0.50 to 0.99 below.
    float GetSpeedRatio() const;
    // The window shows the song information and the groups below it.
    bool IsExpanded() const;

    QPushButton *btnPlay = nullptr; // "播放"
    QPushButton *btnStop = nullptr; // "停止"
    QPushButton *btnHelp = nullptr; // "帮助"
    QPushButton *btnEnlargeOrNarrow = nullptr; // "展开>>" / "折叠<<"
    TRkRadioGroup *rdgPlayRange = nullptr; // "播放范围": "全部", "光标", "选区"
    QSlider *trbSpeedRatio = nullptr; // 0 .. 200, 100 at first, page 5
    QLabel *lblSpeedRatio = nullptr;
    QCheckBox *cbMetronomeSound = nullptr; // "节拍器"
    QGroupBox *gbDynamicInfo = nullptr;
    QLabel *lblCurrTime = nullptr;
    QLabel *lblCurrMeasure = nullptr;
    QLabel *lblCurrMeter = nullptr;
    QGroupBox *gbSongInfo = nullptr; // "歌曲信息"
    QLabel *lblTotalTime = nullptr;
    QLabel *lblPartCount = nullptr;
    QLabel *lblMeasureCount = nullptr;
    QLabel *lblInitKey = nullptr;
    QLabel *lblInitMeter = nullptr;
    QLabel *lblInitTempo = nullptr;
    QGroupBox *gbVoice = nullptr; // "声部音色"
    QComboBox *cbbPart = nullptr; // "第1声部" .. "第8声部"
    QComboBox *cbbVoice = nullptr; // "1 钢琴  Acoustic Grand Piano" .. the 128 GM voices
    QToolButton *sbtnVoice = nullptr; // "…"
    QToolButton *sbtnVoiceGroup = nullptr; // "音色方案"
    QMenu *PopupMenu_PartVoice = nullptr; // 18 quick voices
    QMenu *PopupMenu_VoiceGroup = nullptr; // "全部钢琴" .. "全部双簧管"
    QGroupBox *gbSoloPart = nullptr; // "独奏声部"
    QComboBox *cbbSoloPart = nullptr; // "无", "第1声部" .. "第8声部"
    QTimer *Timer1 = nullptr; // 200 ms

    // Every way the window closes passes here: FormClose first.
    void done(int AResult) override;

protected:
    // Enter and Space play or stop, Esc closes with OK, PageUp/PageDown step the speed, Alt+1 ..
    // Alt+8 choose a solo part and Alt+0 every part, F1 help, F4 collapse or expand.
    bool FormKeyDown(QKeyEvent *AKey) override;

private:
    TNbx4SimpleBuffer *SimpleBuffer() const;
    // The speed text for a tempo at the track bar's ratio.
    void ShowSpeedRatio(float ATempo);
    // Collapsed: the window ends 5 pixels below btnEnlargeOrNarrow; expanded: below gbSoloPart.
    void SetExpanded(bool bExpanded);
    // The enabled states of the controls by playing or not.
    void UpdateEnabledStates(bool bPlaying);

    TrecNbx4PlayWindowLinks FLinks;
    float FInitTempo = 120.0f; // the song's, for the speed text while not playing
    bool FbPlayingAtLastTick = false;
    bool FbClosed = false;
};

// Shows the play window modally with the editor window's links; True when it closed with OK.
bool ExecutePlay(const TrecNbx4PlayWindowLinks &ALinks);
