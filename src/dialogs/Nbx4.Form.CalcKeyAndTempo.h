#pragma once
// The key finder "测调和测速": a drawn four-octave piano keyboard, clicked or played from the computer
// keyboard and shifted by a transposition, helps the user find a tune's key by ear (the function key
// of a scale degree, pressed while a clicked note sounds, makes that note this degree); tapping Space
// (or the large button) measures the tempo. Two buttons write the key or the tempo into the score's
// title block through the editor window, each as an undoable edit.

#include "Nbx4.Form.Modal.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

class QLabel;
class QSlider;
class QToolButton;
class TLumetraKey;
class TRkImage;
class TRkTickClock;

struct TrecNbx4FormInfo_CalcKeyAndTempo
{
    int32_t Key = 0;
    float Tempo = 120.0f;

    void SetToDefault() { *this = TrecNbx4FormInfo_CalcKeyAndTempo(); }
};

// What the window asks of the editor window: the title block's initial key and tempo changed.
struct TrecNbx4CalcKeyAndTempoLinks
{
    std::function<void(int32_t ANewInitKey)> ChangeKey;
    std::function<void(float ANewInitTempo)> ChangeTempo;
};

class TNbx4FormCalcKeyAndTempo : public TNbx4FormModalActivation
{
    Q_OBJECT

public:
    // The drawn keyboard: 29 white keys (four octaves from C and the C above), black keys between.
    static constexpr int32_t WhiteKeyWidth = 24, WhiteKeyHeight = 105, WhiteKeyCount = 29;
    static constexpr int32_t BlackKeyWidth = 12, BlackKeyHeight = 70, OctaveWidth = 168;
    static constexpr int32_t KeyCount = 49; // relative indexes 0 .. 48

    explicit TNbx4FormCalcKeyAndTempo(const TrecNbx4CalcKeyAndTempoLinks &ALinks, QWidget *AParent = nullptr);
    ~TNbx4FormCalcKeyAndTempo() override;

    // Draws the keyboard; nothing else of the record is shown or read.
    void SetHMIFromInfo(const TrecNbx4FormInfo_CalcKeyAndTempo &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_CalcKeyAndTempo &AInfo) const;

    // The keyboard piano is on while the window is active.
    void FormActivate() override;
    void FormDeactivate() override;

    // The relative key index at a point of the drawing, -1 outside the keys.
    static int32_t HitTest(int32_t AX, int32_t AY);
    // The keyboard picture with every key unmarked.
    static QImage DrawKeyboard();
    // Marks (red on white, yellow on black) or unmarks a key of the picture.
    static void MarkKey(QImage &APicture, int32_t AKeyIndex, bool bMark);
    // "E (小字组)": the key name and octave group of a MIDI note.
    static QString NoteName(int32_t AMidiNote);

    // A key of the drawing pressed or released (by the mouse, bByMouse, or by the keyboard piano).
    void KeyboardDown(int32_t AKeyIndex, bool bByMouse);
    void KeyboardUp(int32_t AKeyIndex);
    // The keys of the keyboard piano.
    void OnSoundKeyDown(int32_t ANoteIndex, uint16_t AKey);
    void OnSoundKeyUp(int32_t ANoteIndex, uint16_t AKey);
    void OnOtherKey(uint16_t AKey);

    void SetTranspose(int32_t AValue);
    int32_t GetTranspose() const { return FTranspose; }
    // The degree 1..7 of the note last sounded with the mouse (F1 .. F7).
    void SetDegreeOfMouseNote(int32_t ADegree);
    // One tap of the tempo measurement at the clock's time.
    void Tap();
    float TempoInstant() const { return FTempo_Instant; }
    float TempoAverage() const { return FTempo_Average; }

    void btnInsertKeyClick();
    void btnInsertTempoClick();
    void btnResetTransposeClick();
    void btnHelpClick();

    TRkImage *imgKeyboard = nullptr;
    QLabel *lblNoteName = nullptr; // "音名：%s"
    QLabel *lblTranspose = nullptr; // "移调：%d --> %s"
    QSlider *trkTranspose = nullptr; // -12 .. 12
    QToolButton *sbtnClickMe = nullptr; // "按照节拍敲空格键或者鼠标点击我！"
    QLabel *lblTempo = nullptr; // "速度(拍/分)：..."
    QPushButton *btnHelp = nullptr; // "帮助"
    QPushButton *btnResetTranspose = nullptr; // "复归移调"
    QPushButton *btnInsertKey = nullptr; // "设置调号"
    QPushButton *btnInsertTempo = nullptr; // "设置速度"

    void done(int AResult) override;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void ShowNoteName(int32_t AMidiNote);

    TrecNbx4CalcKeyAndTempoLinks FLinks;
    TRkTickClock *FClock = nullptr;
    std::unique_ptr<TLumetraKey> MyLumetraKey;
    bool FLumetraKeyEnabled = false;
    int32_t FTranspose = 0;
    int32_t FSoundingNoteIndex_ByMouse = -1; // none
    int32_t FMouseKeyIndex = -1; // the key held with the mouse
    // The tap state (ms); the first tap always begins a measurement.
    int64_t FAtTickCount_Prev = std::numeric_limits<int64_t>::min() / 2;
    int64_t FAtTickCount_Start = 0;
    int32_t FTapCount = 0;
    int64_t Ftime_TickCount_Prev = 0;
    float FTempo_Instant = 0;
    float FTempo_Average = 0;
    bool FbClosing = false;
};

// Shows the key finder modally; True when it closed with OK.
bool ExecuteCalcKeyAndTempo(TrecNbx4FormInfo_CalcKeyAndTempo &AInfo, const TrecNbx4CalcKeyAndTempoLinks &ALinks);
