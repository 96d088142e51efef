/*
 * Lets the user play a drawn piano by mouse or computer keyboard, shifts what sounds by a
 * transposition, and derives a tempo from timed taps. Both inputs meet in KeyboardDown and
 * KeyboardUp, which work on key indexes relative to the leftmost C and handle sound, mark and note
 * label together. FTranspose is the shared state: the slider, arrow keys, degree keys and reset
 * button all change it through SetTranspose. The results leave the window through the two
 * callbacks of FLinks, not through the info record.
 */
#include "Nbx4.Form.CalcKeyAndTempo.h"

#include "MyUtils.LumetraKey.h"
#include "MyUtils.Melody.h"
#include "MyUtils.Windows.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.KeyInput.h"
#include "RkTimer.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <array>

namespace {
// Indexed by MIDI note modulo 12, and by the transposition modulo 12 for the key label.
constexpr std::array<const char16_t *, 12> KeyNames
    = {u"C", u"#C(bD)", u"D", u"#D(bE)", u"E", u"F", u"#F(bG)", u"G", u"#G(bA)", u"A", u"#A(bB)", u"B"};
// Indexed by MIDI note / 12, so the eight names cover notes 0 to 95.
constexpr std::array<const char16_t *, 8> OctaveGroups
    = {u"大字三组", u"大字二组", u"大字一组", u"大字组", u"小字组", u"小字一组", u"小字二组", u"小字三组"};
// The semitone of each white key of an octave, and of the degrees 1 .. 7.
constexpr std::array<int32_t, 7> WhiteSemitones = {0, 2, 4, 5, 7, 9, 11};
// Added to a relative key index to get a MIDI note: without transposition the drawn keys 0 to 48
// sound as notes 48 to 96.
constexpr int32_t BaseNote = 48; // the leftmost C
constexpr int32_t Velocity = 100;

using W = TNbx4FormCalcKeyAndTempo;

// The white key (0 .. 6 in its octave) of a semitone, or -1 for a black one.
int32_t WhiteOf(int32_t ASemitone)
{
    for (int32_t i = 0; i < 7; ++i)
        if (WhiteSemitones[i] == ASemitone) return i;
    return -1;
}

// White keys C, D, F, G and A have a black key on their right.
bool HasBlackRight(int32_t AWhite)
{
    return AWhite == 0 || AWhite == 1 || AWhite == 3 || AWhite == 4 || AWhite == 5;
}

QString HelpText()
{
    const QString Dashes(20, u'-');
    return QStringList {QStringLiteral("测调要点："), Dashes,
        QStringLiteral("(1) 可以当做电脑琴一样演奏并发音，左侧大键盘和右侧小键盘均可，键位安排同乐谱录入时。"), QString(),
        QStringLiteral("(2) 也可鼠标点击琴键发音，并显示出相应的音名来。"), QString(),
        QStringLiteral("(3) 使用上下方向键调整移调数值。移调之后，无论鼠标还是按键的发音都将移调."), QString(),
        QStringLiteral("(4) 鼠标点击某个琴键发音后,如果觉得这个音应当是唱名2，那么就按下F2; 如果觉得是唱名3, "
                       "就按下F3……依此类推;之后，将会自动调整移调数值."),
        QString(), QStringLiteral("(5) 按F8将移调数值复归为0."), QString(),
        QStringLiteral("(6) 按F9设置调号(将移调数值对应的调号插入到标题当中)."), QString(),
        QStringLiteral("(7) 按F10设置速度(将当前的速度插入到标题当中."), QString(),
        QStringLiteral("(5) 点击“设置调号”按钮即可将当前移调数值对应的调号插入或者修改到标题当中。"), QString(),
        QString(), QStringLiteral("测速要点："), Dashes,
        QStringLiteral("(1) 按照节拍连续敲空格键(或者鼠标点击相应按钮)，将会显示出相应的速度来。"), QString(),
        QStringLiteral("(2) 点击“设置速度”按钮即可将当前速度数值插入或者修改到标题当中。")}
        .join(u'\n');
}
} // namespace

TNbx4FormCalcKeyAndTempo::TNbx4FormCalcKeyAndTempo(const TrecNbx4CalcKeyAndTempoLinks &ALinks, QWidget *AParent)
    : TNbx4FormModalActivation(AParent)
    , FLinks(ALinks)
{
    setObjectName(QStringLiteral("TNbx4FormCalcKeyAndTempo"));
    setWindowTitle(QStringLiteral("测调和测速"));
    setFixedSize(730, 372);
    // There is no cancelling here: Escape and the main Enter key both close with mrOk in
    // OnOtherKey.
    btnCancel->hide();

    auto *gbKey = new QGroupBox(QStringLiteral("测调"), this);
    gbKey->setObjectName(QStringLiteral("gbKey"));
    gbKey->setGeometry(8, 6, 714, 196);
    imgKeyboard = new TRkImage(gbKey);
    imgKeyboard->setObjectName(QStringLiteral("imgKeyboard"));
    imgKeyboard->setGeometry(8, 22, WhiteKeyWidth * WhiteKeyCount + 1, WhiteKeyHeight + 1);
    // Mouse presses and releases on the picture reach the form through eventFilter.
    imgKeyboard->installEventFilter(this);
    lblNoteName = new QLabel(gbKey);
    lblNoteName->setObjectName(QStringLiteral("lblNoteName"));
    lblNoteName->setGeometry(8, 134, 240, 20);
    lblTranspose = new QLabel(gbKey);
    lblTranspose->setObjectName(QStringLiteral("lblTranspose"));
    lblTranspose->setGeometry(8, 162, 160, 20);
    trkTranspose = new QSlider(Qt::Horizontal, gbKey);
    trkTranspose->setObjectName(QStringLiteral("trkTranspose"));
    trkTranspose->setRange(-12, 12);
    trkTranspose->setPageStep(1);
    // Without the focus the slider cannot take the arrow keys for itself; they step the
    // transposition through OnSoundKeyDown.
    trkTranspose->setFocusPolicy(Qt::NoFocus);
    trkTranspose->setGeometry(176, 160, 360, 24);

    auto *gbTempo = new QGroupBox(QStringLiteral("测速"), this);
    gbTempo->setObjectName(QStringLiteral("gbTempo"));
    gbTempo->setGeometry(8, 208, 714, 118);
    sbtnClickMe = new QToolButton(gbTempo);
    sbtnClickMe->setObjectName(QStringLiteral("sbtnClickMe"));
    sbtnClickMe->setText(QStringLiteral("按照节拍敲空格键或者鼠标点击我！"));
    sbtnClickMe->setGeometry(8, 22, 420, 86);
    lblTempo = new QLabel(QStringLiteral("速度(拍/分)：---"), gbTempo);
    lblTempo->setObjectName(QStringLiteral("lblTempo"));
    lblTempo->setGeometry(440, 50, 260, 24);

    btnHelp = new QPushButton(QStringLiteral("帮助"), this);
    btnResetTranspose = new QPushButton(QStringLiteral("复归移调"), this);
    btnInsertKey = new QPushButton(QStringLiteral("设置调号"), this);
    btnInsertTempo = new QPushButton(QStringLiteral("设置速度"), this);
    int32_t X = 8;
    for (QPushButton *B : {btnHelp, btnResetTranspose, btnInsertKey, btnInsertTempo}) {
        // Keeps Enter from pressing one of these buttons. The row starts at 8 and steps by 98, a
        // width of 90 and a gap of 8, giving 8, 106, 204 and 302.
        B->setAutoDefault(false);
        B->setGeometry(X, 336, 90, 28);
        X += 98;
    }
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnResetTranspose->setObjectName(QStringLiteral("btnResetTranspose"));
    btnInsertKey->setObjectName(QStringLiteral("btnInsertKey"));
    btnInsertTempo->setObjectName(QStringLiteral("btnInsertTempo"));
    btnOK->setGeometry(632, 336, 90, 28);

    // The clock of the melody setup is preferred when one is set, with the system tick clock as
    // the fallback. The form only borrows the pointer.
    FClock = Nbx4MelodySetup().Clock ? Nbx4MelodySetup().Clock : &RkSystemTickClock();
    MyLumetraKey = std::make_unique<TLumetraKey>();
    // The handlers capture this, so the keyboard object must not call them once the form is going
    // away; done and the destructor both disable it.
    MyLumetraKey->FOnSoundKeyDown = [this](int32_t ANote, uint16_t AKey, bool, int32_t, int32_t) {
        RunGuarded([&] { OnSoundKeyDown(ANote, AKey); });
    };
    MyLumetraKey->FOnSoundKeyUp = [this](int32_t ANote, uint16_t AKey, bool, int32_t, int32_t) {
        RunGuarded([&] { OnSoundKeyUp(ANote, AKey); });
    };
    MyLumetraKey->FOnOtherKey = [this](uint16_t AKey) { RunGuarded([&] { OnOtherKey(AKey); }); };

    connect(trkTranspose, &QSlider::valueChanged, this, [this](int AValue) { SetTranspose(AValue); });
    // Bound to pressed rather than clicked, so the tap is timed when the button goes down and not
    // when it is let go.
    connect(sbtnClickMe, &QToolButton::pressed, this, [this] { RunGuarded([this] { Tap(); }); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnHelpClick(); }); });
    connect(btnResetTranspose, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnResetTransposeClick(); }); });
    connect(btnInsertKey, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnInsertKeyClick(); }); });
    connect(btnInsertTempo, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnInsertTempoClick(); }); });
    // The slider already stands at 0 and would emit no change, so this call is what fills in the
    // transposition label.
    SetTranspose(0);
    ShowNoteName(-1);
}

TNbx4FormCalcKeyAndTempo::~TNbx4FormCalcKeyAndTempo()
{
    // Runs while the members are still alive, before the unique_ptr releases the keyboard object.
    MyLumetraKey->SetEnabled(false);
}

void TNbx4FormCalcKeyAndTempo::SetHMIFromInfo(const TrecNbx4FormInfo_CalcKeyAndTempo &)
{
    // The constructor leaves the picture undrawn, so this has to run before the form is shown.
    // Drawing afresh also removes any marks.
    imgKeyboard->Picture() = DrawKeyboard();
    imgKeyboard->update();
}

void TNbx4FormCalcKeyAndTempo::GetInfoFromHMI(TrecNbx4FormInfo_CalcKeyAndTempo &) const
{
}

// ---- Activation ---------------------------------------------------------------------------------

void TNbx4FormCalcKeyAndTempo::FormActivate()
{
    // done sets the flag before it deactivates, so an activation arriving during the close cannot
    // switch the piano on again.
    if (FbClosing) return;
    TLumetraKey::KeyStatus_Clear_All();
    FLumetraKeyEnabled = true;
    MyLumetraKey->SetEnabled(true);
}

void TNbx4FormCalcKeyAndTempo::FormDeactivate()
{
    FLumetraKeyEnabled = false;
    MyLumetraKey->SetEnabled(false);
    // The release of a key still held may no longer arrive once the keyboard is disabled, so its
    // note is ended here.
    if (TNbx4Melody *M = Nbx4Melody()) M->tmpMidiAllNotesOff(false);
}

void TNbx4FormCalcKeyAndTempo::done(int AResult)
{
    FbClosing = true;
    FormDeactivate();
    TNbx4FormModalActivation::done(AResult);
}

// ---- The keyboard drawing -----------------------------------------------------------------------

int32_t TNbx4FormCalcKeyAndTempo::HitTest(int32_t AX, int32_t AY)
{
    // The picture is one pixel wider and taller than the keys for its closing lines, and those
    // pixels count as outside.
    if (AX < 0 || AY < 0 || AX >= WhiteKeyWidth * WhiteKeyCount || AY >= WhiteKeyHeight) return -1;
    const int32_t White = AX / WhiteKeyWidth, Octave = AX / OctaveWidth;
    const int32_t InOctave = White % 7, XInKey = AX % WhiteKeyWidth;
    int32_t Semitone = WhiteSemitones[InOctave];
    // Above y = 70 a black key covers 6 pixels on each side of the boundary between two white
    // keys, so either neighbour can yield it. At y = 30, x = 20 lies in C with offset 20 >= 18 and
    // gives 0 + 1 = 1; x = 26 lies in D with offset 2 < 6 and gives 2 - 1 = 1. The White + 1 test
    // keeps the topmost C from gaining a black key that is not drawn.
    if (AY < BlackKeyHeight) {
        if (XInKey >= WhiteKeyWidth - BlackKeyWidth / 2 && HasBlackRight(InOctave) && White + 1 < WhiteKeyCount)
            ++Semitone;
        else if (XInKey < BlackKeyWidth / 2 && InOctave > 0 && HasBlackRight(InOctave - 1))
            --Semitone;
    }
    return Octave * 12 + Semitone;
}

namespace {
// The left of a white key, or the boundary a black key straddles.
int32_t KeyX(int32_t AKeyIndex, bool &bBlack)
{
    const int32_t Octave = AKeyIndex / 12, Semitone = AKeyIndex % 12;
    const int32_t White = WhiteOf(Semitone);
    bBlack = White < 0;
    if (!bBlack) return (Octave * 7 + White) * W::WhiteKeyWidth;
    // The semitone below a black key is a white one, and its right edge is the boundary. Index 13
    // is octave 1, semitone 1, so X = (7 + 0 + 1) * 24 = 192.
    return (Octave * 7 + WhiteOf(Semitone - 1) + 1) * W::WhiteKeyWidth;
}
} // namespace

QImage TNbx4FormCalcKeyAndTempo::DrawKeyboard()
{
    // The extra pixel each way holds the last lines, at x = 24 * 29 = 696 and y = 105.
    QImage Picture(WhiteKeyWidth * WhiteKeyCount + 1, WhiteKeyHeight + 1, QImage::Format_ARGB32);
    Picture.fill(Qt::white);
    QPainter P(&Picture);
    P.setPen(Qt::black);
    P.drawLine(0, 0, WhiteKeyWidth * WhiteKeyCount, 0);
    P.drawLine(0, WhiteKeyHeight, WhiteKeyWidth * WhiteKeyCount, WhiteKeyHeight);
    for (int32_t i = 0; i <= WhiteKeyCount; ++i) P.drawLine(i * WhiteKeyWidth, 0, i * WhiteKeyWidth, WhiteKeyHeight);
    // Filled after the lines, so the black keys cover the upper part of the white key boundaries.
    // The last white key is left out because a black key there would run past the edge.
    for (int32_t w = 0; w + 1 < WhiteKeyCount; ++w)
        if (HasBlackRight(w % 7))
            P.fillRect(w * WhiteKeyWidth + WhiteKeyWidth - BlackKeyWidth / 2, 0, BlackKeyWidth, BlackKeyHeight, Qt::black);
    return Picture;
}

void TNbx4FormCalcKeyAndTempo::MarkKey(QImage &APicture, int32_t AKeyIndex, bool bMark)
{
    // Callers pass -1 for no key and indexes outside the drawing for played notes, so these are
    // ignored rather than treated as errors.
    if (AKeyIndex < 0 || AKeyIndex >= KeyCount) return;
    bool bBlack = false;
    const int32_t X = KeyX(AKeyIndex, bBlack);
    QPainter P(&APicture);
    // Unmarking repaints the same rectangle in the key's own colour, so both rectangles must stay
    // inside a plain area. The white mark starts at y = 79, below the black keys that end at 70;
    // the black one spans X - 4 to X + 4 within a key 12 wide.
    if (bBlack)
        P.fillRect(QRect(QPoint(X - 4, 26), QPoint(X + 4, 43)), bMark ? Qt::yellow : Qt::black);
    else
        P.fillRect(QRect(QPoint(X + 8, 79), QPoint(X + 16, 96)), bMark ? Qt::red : Qt::white);
}

QString TNbx4FormCalcKeyAndTempo::NoteName(int32_t AMidiNote)
{
    if (AMidiNote < 0 || AMidiNote > 127) return QStringLiteral("---");
    const int32_t Group = AMidiNote / 12;
    // Note 52 gives name 52 % 12 = 4 and group 52 / 12 = 4, "E (小字组)". Notes from 96 up have no
    // group name and show empty brackets.
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf16(KeyNames[AMidiNote % 12]),
        Group < int32_t(OctaveGroups.size()) ? QString::fromUtf16(OctaveGroups[Group]) : QString());
}

void TNbx4FormCalcKeyAndTempo::ShowNoteName(int32_t AMidiNote)
{
    lblNoteName->setText(QStringLiteral("音名：%1").arg(AMidiNote < 0 ? QStringLiteral("---") : NoteName(AMidiNote)));
}

// ---- Sounding -----------------------------------------------------------------------------------

void TNbx4FormCalcKeyAndTempo::KeyboardDown(int32_t AKeyIndex, bool bByMouse)
{
    // A click off the keys sounds nothing; a played key sounds even where the picture has no key
    // for it (the bottom row lies below the drawn keyboard), which is then not marked.
    if (bByMouse && (AKeyIndex < 0 || AKeyIndex >= KeyCount)) return;
    // Key index 4 with a transposition of 2 sounds as 4 + 2 + 48 = 54, yet the mark below goes on
    // key 4, the one actually pressed.
    const int32_t Note = AKeyIndex + FTranspose + BaseNote;
    if (Note < 0 || Note > 127) return;
    if (TNbx4Melody *M = Nbx4Melody()) M->tmpMidiNotesOn({uint8_t(Note)}, 0, false, 0, Velocity, -1);
    MarkKey(imgKeyboard->Picture(), AKeyIndex, true);
    imgKeyboard->update();
    ShowNoteName(Note);
    // Keeps the sounding note with the transposition included, since SetDegreeOfMouseNote works
    // from what was heard. KeyboardUp does not clear it, so a degree key also works after the
    // mouse button is released.
    if (bByMouse) FSoundingNoteIndex_ByMouse = Note;
}

void TNbx4FormCalcKeyAndTempo::KeyboardUp(int32_t AKeyIndex)
{
    // Ending the sound takes no note number, so the transposition may change while a key is down.
    if (TNbx4Melody *M = Nbx4Melody()) M->tmpMidiAllNotesOff(false);
    MarkKey(imgKeyboard->Picture(), AKeyIndex, false);
    imgKeyboard->update();
    ShowNoteName(-1);
}

bool TNbx4FormCalcKeyAndTempo::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == imgKeyboard) {
        if (AEvent->type() == QEvent::MouseButtonPress) {
            const QPoint P = static_cast<QMouseEvent *>(AEvent)->position().toPoint();
            FMouseKeyIndex = HitTest(P.x(), P.y());
            RunGuarded([&] { KeyboardDown(FMouseKeyIndex, true); });
            return true;
        }
        if (AEvent->type() == QEvent::MouseButtonRelease) {
            // Uses the key remembered from the press, so the right mark is removed even if the
            // pointer has moved to another key.
            RunGuarded([&] { KeyboardUp(FMouseKeyIndex); });
            FMouseKeyIndex = -1;
            return true;
        }
    }
    return TNbx4FormModalActivation::eventFilter(AWatched, AEvent);
}

// ---- Keys ---------------------------------------------------------------------------------------

void TNbx4FormCalcKeyAndTempo::OnSoundKeyDown(int32_t ANoteIndex, uint16_t AKey)
{
    // The arrows step the transposition and do not sound.
    if (AKey == LumetraVK::Left || AKey == LumetraVK::Down) {
        SetTranspose(FTranspose - 1);
        return;
    }
    if (AKey == LumetraVK::Right || AKey == LumetraVK::Up) {
        SetTranspose(FTranspose + 1);
        return;
    }
    KeyboardDown(ANoteIndex - BaseNote, false);
}

void TNbx4FormCalcKeyAndTempo::OnSoundKeyUp(int32_t ANoteIndex, uint16_t AKey)
{
    // The arrows sounded nothing, and passing them on to KeyboardUp would cut off a note still
    // held with the mouse.
    if (AKey == LumetraVK::Left || AKey == LumetraVK::Down || AKey == LumetraVK::Right || AKey == LumetraVK::Up) return;
    KeyboardUp(ANoteIndex - BaseNote);
}

void TNbx4FormCalcKeyAndTempo::OnOtherKey(uint16_t AKey)
{
    // F1 to F7 have consecutive codes and map to degrees 1 to 7; the cases below continue with F8,
    // F9 and F10.
    if (AKey >= Nbx4VK::F1 && AKey <= Nbx4VK::F1 + 6) {
        SetDegreeOfMouseNote(AKey - Nbx4VK::F1 + 1);
        return;
    }
    switch (AKey) {
    case Nbx4VK::F1 + 7: btnResetTransposeClick(); break;
    case Nbx4VK::F1 + 8: btnInsertKeyClick(); break;
    case Nbx4VK::F1 + 9: btnInsertTempoClick(); break;
    case LumetraVK::Space: Tap(); break;
    case Nbx4VK::Escape:
    case LumetraVK::MainEnter: done(mrOk); break;
    default: break;
    }
}

void TNbx4FormCalcKeyAndTempo::SetTranspose(int32_t AValue)
{
    FTranspose = std::clamp(AValue, -12, 12);
    if (trkTranspose->value() != FTranspose) {
        // setValue would otherwise emit valueChanged and call this method again.
        const QSignalBlocker Blocker(trkTranspose);
        trkTranspose->setValue(FTranspose);
    }
    // Adding 60, a multiple of 12, keeps the index from going negative without changing the name:
    // -1 gives 59 % 12 = 11, "B".
    lblTranspose->setText(QStringLiteral("移调：%1 --> %2").arg(FTranspose).arg(QString::fromUtf16(KeyNames[(FTranspose + 60) % 12])));
}

void TNbx4FormCalcKeyAndTempo::SetDegreeOfMouseNote(int32_t ADegree)
{
    if (FSoundingNoteIndex_ByMouse < 0 || ADegree < 1 || ADegree > 7) return;
    if (TNbx4Melody *M = Nbx4Melody()) M->tmpMidiAllNotesOff(false);
    // Finds the transposition whose degree 1 makes the heard note the wanted degree, always as 0
    // to 11. Note 48 taken as degree 2 gives 48 - 2 = 46, 46 % 12 = 10, so the key is "#A(bB)",
    // whose second degree is C.
    SetTranspose(((FSoundingNoteIndex_ByMouse - WhiteSemitones[ADegree - 1]) % 12 + 12) % 12);
}

// ---- Tap tempo ----------------------------------------------------------------------------------

void TNbx4FormCalcKeyAndTempo::Tap()
{
    const int64_t Now = FClock->GetTickCount();
    int64_t D = Now - FAtTickCount_Prev;
    // Intervals of 201 to 1999 ms count as beats, roughly 298 down to 30 per minute. The initial
    // FAtTickCount_Prev lies so far back that the first tap lands in this branch.
    if (D <= 200 || D >= 2000) {
        // Too quick or after a pause: a new measurement.
        FTempo_Instant = FTempo_Average = 0;
        lblTempo->setText(QStringLiteral("速度(拍/分)：---"));
        FAtTickCount_Start = Now;
        FTapCount = 0;
    } else {
        // Counts intervals rather than taps: the tap that opened the measurement left the count at
        // 0, so C is at least 1 and safe to divide by.
        const int32_t C = ++FTapCount;
        // An interval close to the previous one is smoothed with it.
        const int64_t P = Ftime_TickCount_Prev;
        if (P > 0) {
            const double Ratio = double(P) / double(D);
            // The previous interval weighs four fifths: P = 500 and D = 520 give (520 + 2000) / 5
            // = 504. A larger jump, outside the ratios 0.77 to 1.3, is taken as it is, so a real
            // change of speed shows at once.
            if (Ratio >= 0.76923 && Ratio <= 1.3) D = (D + 4 * P) / 5;
        }
        FTempo_Instant = 60000.0f / float(D);
        // Works from the raw times since the first tap, untouched by the smoothing. Adding C / 2
        // rounds the mean to the nearest millisecond: taps at 0, 500 and 1001 give (1001 + 1) / 2
        // = 501, shown as 119.8.
        FTempo_Average = 60000.0f / float((Now + C / 2 - FAtTickCount_Start) / C);
        lblTempo->setText(QString::asprintf("速度(拍/分)：%.1f", double(FTempo_Average)));
        Ftime_TickCount_Prev = D;
    }
    FAtTickCount_Prev = Now;
}

// ---- Buttons ------------------------------------------------------------------------------------

void TNbx4FormCalcKeyAndTempo::btnInsertKeyClick()
{
    if (FLinks.ChangeKey) FLinks.ChangeKey(FTranspose);
}

void TNbx4FormCalcKeyAndTempo::btnInsertTempoClick()
{
    // The average is 0 until a second tap completes an interval, and again after a restart, so no
    // tempo is sent then.
    if (FTempo_Average > 0 && FLinks.ChangeTempo) FLinks.ChangeTempo(FTempo_Average);
}

void TNbx4FormCalcKeyAndTempo::btnResetTransposeClick()
{
    SetTranspose(0);
}

void TNbx4FormCalcKeyAndTempo::btnHelpClick()
{
    TRkMyUtilsWindows::MyShowMessage(HelpText());
}

bool ExecuteCalcKeyAndTempo(TrecNbx4FormInfo_CalcKeyAndTempo &AInfo, const TrecNbx4CalcKeyAndTempoLinks &ALinks)
{
    TNbx4FormCalcKeyAndTempo Form(ALinks);
    Form.SetHMIFromInfo(AInfo);
    if (Form.ShowModal() != mrOk) return false;
    // Leaves AInfo as it was; a key or tempo the user chose has already gone out through ALinks.
    Form.GetInfoFromHMI(AInfo);
    return true;
}
