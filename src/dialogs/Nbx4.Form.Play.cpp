/*
 * Runs the play window: it chooses range, voices, solo part, speed and click, starts and stops the
 * score's playback and displays its progress. The range, voice and solo choices go straight into
 * the shared Melody_PlayInfo() record, so they outlast the window. The constructor fills the
 * controls, connects them and ends with FormCreate, which loads the song's data and starts a
 * timer; each tick polls the player, refreshes the labels and notices a play that ended by itself.
 * FormClose stops the playing and stores the window's place, and has effect once. ExecutePlay
 * wraps the whole life of the window.
 */
#include "Nbx4.Form.Play.h"

#include "MyUtils.Melody.h"
#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.SimpleBuffer.Query.h"
#include "Nbx4.SimpleBuffer.h"
#include "RkMetronome.h"
#include "RkMidiOut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <memory>

namespace {
constexpr int32_t PartCount = 8; // the parts whose voice and solo the window sets
constexpr int32_t SpeedRatioStep = 5; // PageUp / PageDown, and the track bar's page
constexpr int32_t FormWidth = 354;
// The collapsed and expanded window end this far below their last control.
constexpr int32_t BottomMargin = 5;
// What is shown when there is no player at all to tell why nothing plays.
constexpr char16_t NoMidiOutMessage[] = u"没有MIDI输出设备!";

// One entry of the quick voice menu. Program doubles as the item index in cbbVoice, whose items
// follow the program numbers from 0.
struct TrecQuickVoice
{
    const char16_t *Caption;
    int32_t Program; // 0-based
};

// The number in brackets in a caption is Program + 1: "(022)" goes with 21. Both must be changed
// together.
constexpr std::array<TrecQuickVoice, 18> QuickVoices = {{
    {u"01-->(001)钢琴", 0},
    {u"02-->(022)手风琴", 21},
    {u"03-->(023)口琴", 22},
    {u"04-->(024)探戈手风琴", 23},
    {u"05-->(025)吉他(尼龙)", 24},
    {u"06-->(026)吉他(钢弦)", 25},
    {u"07-->(041)小提琴", 40},
    {u"08-->(049)弦乐合奏1", 48},
    {u"09-->(050)弦乐合奏2", 49},
    {u"10-->(051)合成弦乐1", 50},
    {u"11-->(052)合成弦乐2", 51},
    {u"12-->(053)合唱(啊)", 52},
    {u"13-->(057)小号", 56},
    {u"14-->(066)中音萨克斯", 65},
    {u"15-->(069)双簧管", 68},
    {u"16-->(072)单簧管", 71},
    {u"17-->(074)长笛", 73},
    {u"18-->(076)排箫", 75},
}};

// SetToVoiceGroup 0 .. 4, in this order.
constexpr std::array<const char16_t *, 5> VoiceGroups = {u"全部钢琴", u"全部小提琴", u"全部弦乐", u"全部小号", u"全部双簧管"};

// The key list here repeats by hand what FormKeyDown does, so a change to one needs the other.
QStringList HelpLines()
{
    return {
        QStringLiteral("(1) 快捷键:"),
        QStringLiteral("  a) 空格键或者回车键切换开始/停止."),
        QStringLiteral("  b) PageUp/PageDown调整播放速率."),
        QStringLiteral("  c) F4扩展或者折叠播放窗口."),
        QStringLiteral("  d) Alt+1仅播放第1声部, Alt+2仅播放第2声部……Alt+0播放所有声部."),
        QStringLiteral("  e) F1弹出帮助窗口."),
        QStringLiteral("  f) Esc关闭播放."),
        QString(),
        QStringLiteral("(2) 这里的速度指的是每分钟多少个4分音符."),
        QString(),
        QStringLiteral("(3) 目前的播放功能支持倚音、和弦、锣鼓经、技法符号(顿音、波音)、同音连线、反复(单声部)、换拍、变调(转调)以及多声部."),
        QStringLiteral("(4) 不支持临时声部、段落反复(多声部)、变速."),
        QString(),
        QStringLiteral("(5) 播放时的速度、初始调号、初始拍号受乐谱标题当中的相关内容控制."),
        QString(),
        QStringLiteral("(6)对段落反复的识别："),
        QStringLiteral("  a) 只能识别普通(标准)房子、普通反复起始小节线、普通反复终止小节线."),
        QStringLiteral("  b) 无法识别特殊房子、扩展符号里面的小节线、DS/DC/Segno/Coda/Fine等。"),
        QStringLiteral("  c) 只能针对单声部识别段落反复。多声部的段落反复目前暂不支持。"),
        QStringLiteral("  d) 至少有一个房子才能反复。永远只反复一遍。房子内部的段落序号被忽略。"),
    };
}

QString PartCaption(int32_t APartNumber)
{
    return QStringLiteral("第%1声部").arg(APartNumber);
}

QLabel *AddNamedLabel(QWidget *AParent, const char *AName, int x, int y, int w)
{
    QLabel *ALabel = TNbx4HMICommon::AddLabel(AParent, QString(), x, y, w);
    ALabel->setObjectName(QString::fromLatin1(AName));
    ALabel->setFixedHeight(20);
    return ALabel;
}

QPushButton *AddButton(QWidget *AParent, const char *AName, const QString &ACaption, int x, int y)
{
    auto *AButton = new QPushButton(ACaption, AParent);
    AButton->setObjectName(QString::fromLatin1(AName));
    AButton->setAutoDefault(false);
    AButton->setGeometry(x, y, 80, 26);
    return AButton;
}

// A window's top-left corner moved so that a window of that size lies inside the screen that holds
// the point (the primary screen when none does).
QPoint KeepInsideScreen(QPoint ATopLeft, const QSize &ASize)
{
    // The right and bottom limits are applied before the left and top ones, so a window larger
    // than the screen keeps its top-left corner visible. QRect::right() is the last pixel inside,
    // hence the + 1: on an area from 0 to 1919 a window 354 wide can start at 1566 at most, and x
    // = 1800 becomes 1566. Without any screen the point comes back unchanged.
    QScreen *AScreen = QGuiApplication::screenAt(ATopLeft);
    if (!AScreen) AScreen = QGuiApplication::primaryScreen();
    if (!AScreen) return ATopLeft;
    const QRect AArea = AScreen->availableGeometry();
    ATopLeft.setX(std::max(AArea.left(), std::min(ATopLeft.x(), AArea.right() + 1 - ASize.width())));
    ATopLeft.setY(std::max(AArea.top(), std::min(ATopLeft.y(), AArea.bottom() + 1 - ASize.height())));
    return ATopLeft;
}
} // namespace

TNbx4FormPlay::TNbx4FormPlay(const TrecNbx4PlayWindowLinks &ALinks, QWidget *AParent)
    : TNbx4FormModal(AParent)
    , FLinks(ALinks)
{
    setObjectName(QStringLiteral("TNbx4FormPlay"));
    setWindowTitle(QStringLiteral("播放"));
    setFixedWidth(FormWidth);
    // The window closes by Esc or its frame; it has no OK or Cancel button.
    btnOK->hide();
    btnCancel->hide();

    btnPlay = AddButton(this, "btnPlay", QStringLiteral("播放"), 8, 8);
    btnStop = AddButton(this, "btnStop", QStringLiteral("停止"), 94, 8);
    btnHelp = AddButton(this, "btnHelp", QStringLiteral("帮助"), 266, 8);

    rdgPlayRange = new TRkRadioGroup(QStringLiteral("播放范围"), this);
    rdgPlayRange->setObjectName(QStringLiteral("rdgPlayRange"));
    rdgPlayRange->SetColumns(3);
    rdgPlayRange->SetItems({QStringLiteral("全部"), QStringLiteral("光标"), QStringLiteral("选区")});
    rdgPlayRange->setGeometry(8, 38, 338, 54);

    trbSpeedRatio = new QSlider(Qt::Horizontal, this);
    trbSpeedRatio->setObjectName(QStringLiteral("trbSpeedRatio"));
    trbSpeedRatio->setRange(0, 200);
    trbSpeedRatio->setValue(100);
    trbSpeedRatio->setPageStep(SpeedRatioStep);
    trbSpeedRatio->setTickPosition(QSlider::TicksBelow);
    trbSpeedRatio->setTickInterval(10);
    trbSpeedRatio->setGeometry(8, 98, 250, 26);
    cbMetronomeSound = TNbx4HMICommon::AddCheck(this, "cbMetronomeSound", QStringLiteral("节拍器"), 266, 98, 80);
    lblSpeedRatio = AddNamedLabel(this, "lblSpeedRatio", 12, 126, 330);

    gbDynamicInfo = new QGroupBox(this);
    gbDynamicInfo->setObjectName(QStringLiteral("gbDynamicInfo"));
    gbDynamicInfo->setGeometry(8, 150, 338, 76);
    lblCurrTime = AddNamedLabel(gbDynamicInfo, "lblCurrTime", 10, 6, 318);
    lblCurrMeasure = AddNamedLabel(gbDynamicInfo, "lblCurrMeasure", 10, 28, 318);
    lblCurrMeter = AddNamedLabel(gbDynamicInfo, "lblCurrMeter", 10, 50, 318);

    btnEnlargeOrNarrow = AddButton(this, "btnEnlargeOrNarrow", QStringLiteral("展开>>"), 266, 232);

    gbSongInfo = new QGroupBox(QStringLiteral("歌曲信息"), this);
    gbSongInfo->setObjectName(QStringLiteral("gbSongInfo"));
    gbSongInfo->setGeometry(8, 268, 338, 88);
    lblTotalTime = AddNamedLabel(gbSongInfo, "lblTotalTime", 10, 18, 160);
    lblPartCount = AddNamedLabel(gbSongInfo, "lblPartCount", 10, 40, 160);
    lblMeasureCount = AddNamedLabel(gbSongInfo, "lblMeasureCount", 10, 62, 160);
    lblInitKey = AddNamedLabel(gbSongInfo, "lblInitKey", 172, 18, 160);
    lblInitMeter = AddNamedLabel(gbSongInfo, "lblInitMeter", 172, 40, 160);
    lblInitTempo = AddNamedLabel(gbSongInfo, "lblInitTempo", 172, 62, 160);

    gbVoice = new QGroupBox(QStringLiteral("声部音色"), this);
    gbVoice->setObjectName(QStringLiteral("gbVoice"));
    gbVoice->setGeometry(8, 362, 338, 82);
    cbbPart = new QComboBox(gbVoice);
    cbbPart->setObjectName(QStringLiteral("cbbPart"));
    cbbPart->setGeometry(10, 20, 84, 24);
    for (int32_t i = 1; i <= PartCount; ++i) cbbPart->addItem(PartCaption(i));
    cbbVoice = new QComboBox(gbVoice);
    cbbVoice->setObjectName(QStringLiteral("cbbVoice"));
    cbbVoice->setGeometry(100, 20, 196, 24);
    const std::array<QString, 128> &ANames = GMVoiceNames();
    // The item index is the 0-based program number, which cbbPartChange and cbbVoiceChange rely
    // on; the text shows it plus 1.
    for (int32_t i = 0; i < int32_t(ANames.size()); ++i) cbbVoice->addItem(QStringLiteral("%1 %2").arg(i + 1).arg(ANames[i]));
    cbbVoice->view()->setMinimumWidth(200);
    sbtnVoice = new QToolButton(gbVoice);
    sbtnVoice->setObjectName(QStringLiteral("sbtnVoice"));
    sbtnVoice->setText(QStringLiteral("…"));
    sbtnVoice->setGeometry(302, 20, 26, 24);
    sbtnVoiceGroup = new QToolButton(gbVoice);
    sbtnVoiceGroup->setObjectName(QStringLiteral("sbtnVoiceGroup"));
    sbtnVoiceGroup->setText(QStringLiteral("音色方案"));
    sbtnVoiceGroup->setGeometry(10, 50, 84, 24);

    PopupMenu_PartVoice = new QMenu(this);
    PopupMenu_PartVoice->setObjectName(QStringLiteral("PopupMenu_PartVoice"));
    for (const TrecQuickVoice &AVoice : QuickVoices)
        TRkMyUtilsVCL::AddMenuItem(PopupMenu_PartVoice, QString::fromUtf16(AVoice.Caption), AVoice.Program,
            [this](QAction *AItem) { RunGuarded([=, this] { mnuVoiceClick(AItem->data().toInt()); }); });
    PopupMenu_VoiceGroup = new QMenu(this);
    PopupMenu_VoiceGroup->setObjectName(QStringLiteral("PopupMenu_VoiceGroup"));
    for (int32_t i = 0; i < int32_t(VoiceGroups.size()); ++i)
        TRkMyUtilsVCL::AddMenuItem(PopupMenu_VoiceGroup, QString::fromUtf16(VoiceGroups[i]), i,
            [this](QAction *AItem) { RunGuarded([=, this] { mnuVoiceGroupClick(AItem->data().toInt()); }); });

    gbSoloPart = new QGroupBox(QStringLiteral("独奏声部"), this);
    gbSoloPart->setObjectName(QStringLiteral("gbSoloPart"));
    gbSoloPart->setGeometry(8, 450, 338, 52);
    cbbSoloPart = new QComboBox(gbSoloPart);
    cbbSoloPart->setObjectName(QStringLiteral("cbbSoloPart"));
    cbbSoloPart->setGeometry(10, 20, 110, 24);
    // "无" takes index 0, so item n is part n. The stored solo index is one less, with -1 for no
    // solo.
    cbbSoloPart->addItem(QStringLiteral("无"));
    for (int32_t i = 1; i <= PartCount; ++i) cbbSoloPart->addItem(PartCaption(i));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);

    // Turns a handler without parameters into a slot run through RunGuarded. The signals' own
    // arguments, such as an index or a checked state, are dropped, so the handlers read their
    // values from the controls.
    const auto Guarded = [this](void (TNbx4FormPlay::*AHandler)()) {
        return [this, AHandler] { RunGuarded([this, AHandler] { (this->*AHandler)(); }); };
    };
    // The connections come after the boxes are filled. Otherwise the first item added to cbbVoice
    // would select itself and cbbVoiceChange would overwrite the stored voice of part 1 with
    // program 0.
    connect(btnPlay, &QPushButton::clicked, this, Guarded(&TNbx4FormPlay::btnPlayClick));
    connect(btnStop, &QPushButton::clicked, this, Guarded(&TNbx4FormPlay::btnStopClick));
    connect(btnHelp, &QPushButton::clicked, this, Guarded(&TNbx4FormPlay::btnHelpClick));
    connect(btnEnlargeOrNarrow, &QPushButton::clicked, this, Guarded(&TNbx4FormPlay::btnEnlargeOrNarrowClick));
    connect(rdgPlayRange, &TRkRadioGroup::Click, this, Guarded(&TNbx4FormPlay::rdgPlayRangeClick));
    connect(trbSpeedRatio, &QSlider::valueChanged, this, Guarded(&TNbx4FormPlay::trbSpeedRatioChange));
    connect(cbMetronomeSound, &QCheckBox::toggled, this, Guarded(&TNbx4FormPlay::cbMetronomeSoundClick));
    connect(cbbPart, &QComboBox::currentIndexChanged, this, Guarded(&TNbx4FormPlay::cbbPartChange));
    connect(cbbVoice, &QComboBox::currentIndexChanged, this, Guarded(&TNbx4FormPlay::cbbVoiceChange));
    connect(cbbSoloPart, &QComboBox::currentIndexChanged, this, Guarded(&TNbx4FormPlay::cbbSoloPartChange));
    connect(sbtnVoice, &QToolButton::clicked, this, Guarded(&TNbx4FormPlay::sbtnVoiceClick));
    connect(sbtnVoiceGroup, &QToolButton::clicked, this, Guarded(&TNbx4FormPlay::sbtnVoiceGroupClick));
    connect(Timer1, &QTimer::timeout, this, Guarded(&TNbx4FormPlay::Timer1Timer));

    FormCreate();
}

TNbx4FormPlay::~TNbx4FormPlay() = default;

// Asks the link anew at each call and may give null, so callers have to test the result.
TNbx4SimpleBuffer *TNbx4FormPlay::SimpleBuffer() const
{
    return FLinks.GetSimpleBuffer ? FLinks.GetSimpleBuffer() : nullptr;
}

// ---- Opening and closing ----------------------------------------------------------------------------

void TNbx4FormPlay::FormCreate()
{
    const TrecNbx4Melody_PlayInfo &AInfo = Melody_PlayInfo();
    TrecNbx4SongInfo &ASong = Nbx4SongInfo();
    // Cleared first, so that without a buffer the labels don't show the song of an earlier window.
    ASong.Clear();
    if (TNbx4SimpleBuffer *ABuffer = SimpleBuffer()) ABuffer->GetSongInfo();

    // A stored range beyond mprSelection falls back to the whole score.
    const int32_t ARange = AInfo.PlayRange <= mprSelection ? int32_t(AInfo.PlayRange) : int32_t(mprWhole);
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgPlayRange, ARange);
    // Shifts the 0-based solo index to the item index: -1 selects "无", 2 selects part 3. Anything
    // below -1 is taken as no solo.
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbSoloPart, std::max(0, AInfo.PartIndexOfSolo + 1));

    // Kept as the base tempo of the speed label whenever no running metronome supplies a current
    // one.
    FInitTempo = float(ASong.InitTempo);
    ShowSpeedRatio(FInitTempo);
    lblCurrTime->setText(QString::asprintf("播放时间 = %.1f秒", 0.0));
    lblCurrMeasure->setText(QString::asprintf("播放位置 = %.1f小节", 0.0));
    lblCurrMeter->setText(QString::asprintf("实时拍号 = %d/%d", ASong.InitMeter.FenZi, ASong.InitMeter.FenMu));
    lblTotalTime->setText(QString::asprintf("总时间 = %.1f秒", double(ASong.TotalTime)));
    lblPartCount->setText(QString::asprintf("声部数量 = %d", ASong.MaxPartCount));
    // Measures of the score's systems: a measure of several parts counts once.
    lblMeasureCount->setText(QString::asprintf("小节数量 = %d", ASong.SystemMeasureCount));
    // Folds the key into 0 .. 11. The second + 12 is needed because the C++ remainder keeps the
    // sign: -1 gives 59 % 12 = 11 directly, while -61 gives -1 first and becomes 11 by the second
    // step.
    const QString AKeyName = KeyNamesBySemitone[((ASong.InitKey + 60) % 12 + 12) % 12];
    lblInitKey->setText(QStringLiteral("初始调号= %1 (%2)").arg(AKeyName).arg(ASong.InitKey));
    lblInitMeter->setText(QString::asprintf("初始拍号 = %d/%d", ASong.InitMeter.FenZi, ASong.InitMeter.FenMu));
    lblInitTempo->setText(QString::asprintf("初始速度 = %.0f拍/分", double(ASong.InitTempo)));

    // Playing may already be under way when the window opens; the buttons then start in the
    // playing state and the timer follows that play to its end.
    FbPlayingAtLastTick = TNbx4SimpleBuffer::Melody_IsPlaying();
    UpdateEnabledStates(FbPlayingAtLastTick);
    // Must come before the placement below, which uses size() both for the proposal and for the
    // screen limits.
    SetExpanded(false);

    // The last place, or (the first time) where the editor window proposes; inside the screen.
    QPoint APos = AInfo.WindowPos_LeftTop;
    // A stored position of (0, 0) counts as no position yet. With neither a stored place nor a
    // proposing link the window isn't moved at all.
    if (APos.isNull() && FLinks.GetInitPosOfPlayWindow) APos = FLinks.GetInitPosOfPlayWindow(size());
    if (!APos.isNull() || FLinks.GetInitPosOfPlayWindow) move(KeepInsideScreen(APos, size()));
    Timer1->start();
}

void TNbx4FormPlay::FormClose()
{
    // Both done and ExecutePlay call this. The flag keeps the second call from stopping and
    // storing again.
    if (FbClosed) return;
    FbClosed = true;
    Timer1->stop();
    // Also a play that ended by itself before the timer saw it: the stop takes the mark away.
    if (TNbx4SimpleBuffer::Melody_IsPlaying() || FbPlayingAtLastTick) btnStopClick();
    Melody_PlayInfo().WindowPos_LeftTop = pos();
}

void TNbx4FormPlay::done(int AResult)
{
    // Runs before the dialog is ended, so that the playing is stopped and the position read while
    // the window is still in place.
    RunGuarded([this] { FormClose(); });
    TNbx4FormModal::done(AResult);
}

// ---- Playing ----------------------------------------------------------------------------------------

void TNbx4FormPlay::btnPlayClick()
{
    TNbx4SimpleBuffer *ABuffer = SimpleBuffer();
    if (!ABuffer) return;
    TNbx4Melody *AMelody = Nbx4Melody();
    if (!AMelody || !AMelody->HasMidiOut()) {
        // The player's own message, when it has one, tells why the device isn't available; the
        // fixed text stands in for an empty message as well as for a missing player.
        const QString AText = AMelody ? AMelody->MessageForOpenMidi : QString();
        TRkMyUtilsWindows::MyShowMessage(AText.isEmpty() ? QString::fromUtf16(NoMidiOutMessage) : AText);
        return;
    }
    // The first argument is the box negated, the same sense as FNoSound in cbMetronomeSoundClick.
    // The slider's ratio is handed over here because trbSpeedRatioChange can reach a metronome
    // only if one exists at that moment.
    ABuffer->Melody_MakeBufferAndPlay(!cbMetronomeSound->isChecked(), GetSpeedRatio());
    // The buttons follow at once, so that a second Space stops rather than starting again.
    FbPlayingAtLastTick = TNbx4SimpleBuffer::Melody_IsPlaying();
    UpdateEnabledStates(FbPlayingAtLastTick);
}

void TNbx4FormPlay::btnStopClick()
{
    // The link, when set, takes over the stopping completely; the buffer is addressed directly
    // only without it.
    if (FLinks.StopPlaying) FLinks.StopPlaying();
    else if (TNbx4SimpleBuffer *ABuffer = SimpleBuffer()) ABuffer->Melody_SetPlayOn(false, false, 1.0f);
    // Cleared so that the next tick doesn't see an ended play and run the stop again.
    FbPlayingAtLastTick = false;
    // Asks the player rather than assuming it has stopped; if it still reports playing, the
    // buttons stay in that state until a later tick.
    UpdateEnabledStates(TNbx4SimpleBuffer::Melody_IsPlaying());
    // The timer may have left the label on the tempo of the last passage, so it goes back to the
    // initial one.
    ShowSpeedRatio(FInitTempo);
}

void TNbx4FormPlay::Timer1Timer()
{
    // Read once, so that buttons, labels and the end check of one tick agree even if the playing
    // ends in between.
    const bool bPlaying = TNbx4SimpleBuffer::Melody_IsPlaying();
    UpdateEnabledStates(bPlaying);
    const TNbx4Melody *AMelody = Nbx4Melody();
    const TMetronome *AMetronome = AMelody ? AMelody->Metronome() : nullptr;
    if (bPlaying && AMetronome) {
        lblCurrTime->setText(QString::asprintf("播放时间 = %.1f秒", double(AMetronome->GetTimeEscaped()) / 1000.0));
        lblCurrMeasure->setText(QString::asprintf("播放位置 = %.1f小节", double(AMetronome->GetMeasureEscaped())));
        const TTact ATact = AMetronome->GetTact();
        lblCurrMeter->setText(QString::asprintf("实时拍号 = %d/%d", ATact.FenZi, ATact.FenMu));
        // The tempo at the current position replaces the initial one in the label while playing.
        ShowSpeedRatio(AMetronome->GetTempo());
    }
    // Playing ended by itself since the last tick: the stop action, once.
    if (FbPlayingAtLastTick && !bPlaying) btnStopClick();
    // Remembers the state for the next tick. The sequence playing, stopped, stopped triggers the
    // stop action at the second tick and not at the third. A play started outside this window is
    // picked up the same way.
    FbPlayingAtLastTick = bPlaying;
}

// Range, voices and solo part are locked during playing, while the speed slider and the click box
// stay usable because their handlers act on the metronome directly. Play and stop are enabled in
// opposition, which FormKeyDown uses to decide what Space does.
void TNbx4FormPlay::UpdateEnabledStates(bool bPlaying)
{
    btnPlay->setEnabled(!bPlaying);
    gbVoice->setEnabled(!bPlaying);
    rdgPlayRange->setEnabled(!bPlaying);
    gbSoloPart->setEnabled(!bPlaying);
    btnStop->setEnabled(bPlaying);
}

// ---- Speed and click ----------------------------------------------------------------------------------

float TNbx4FormPlay::GetSpeedRatio() const
{
    // Maps the slider's 0 .. 200 to a ratio of 0.50 .. 2.00 with 1.00 in the middle. The upper
    // half is linear, 150 giving 1.50. The lower half moves at half the rate with integer
    // division: 0 gives 0.50, and both 50 and 51 give 25 + 50 = 75, so 0.75.
    const int32_t P = trbSpeedRatio->value();
    return P >= 100 ? float(P) / 100.0f : float(P / 2 + 50) / 100.0f;
}

// ATempo is the tempo before the ratio is applied: 120 with the slider at 50 shows 0.75 and 90
// beats a minute.
void TNbx4FormPlay::ShowSpeedRatio(float ATempo)
{
    const float ARatio = GetSpeedRatio();
    lblSpeedRatio->setText(QString::asprintf("播放速率=%.2f (%.0f拍/分)", double(ARatio), double(ATempo * ARatio)));
}

void TNbx4FormPlay::trbSpeedRatioChange()
{
    // Shows the initial tempo at once; during playing the next tick puts the current one in its
    // place.
    ShowSpeedRatio(FInitTempo);
    const TNbx4Melody *AMelody = Nbx4Melody();
    if (TMetronome *AMetronome = AMelody ? AMelody->Metronome() : nullptr) AMetronome->SetSpeedRatio(GetSpeedRatio());
}

void TNbx4FormPlay::cbMetronomeSoundClick()
{
    const TNbx4Melody *AMelody = Nbx4Melody();
    if (TMetronome *AMetronome = AMelody ? AMelody->Metronome() : nullptr)
        AMetronome->FNoSound = !cbMetronomeSound->isChecked();
}

// ---- Range, voices and solo part --------------------------------------------------------------------

void TNbx4FormPlay::rdgPlayRangeClick()
{
    const int32_t AIndex = rdgPlayRange->GetItemIndex();
    // Index -1, no button chosen, leaves the stored range as it is.
    if (AIndex >= mprWhole && AIndex <= mprSelection) Melody_PlayInfo().PlayRange = TNbx4MelodyPlayRange(AIndex);
}

void TNbx4FormPlay::cbbPartChange()
{
    const int32_t APart = cbbPart->currentIndex();
    if (APart < 0) return;
    // Shows the stored voice of the newly chosen part. If this sets off cbbVoiceChange, the same
    // value is written back to the same part, as cbbPart has already moved.
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbVoice, Melody_PlayInfo().InitStatus.Voices[APart]);
}

void TNbx4FormPlay::cbbVoiceChange()
{
    const int32_t APart = cbbPart->currentIndex();
    if (APart < 0) return;
    // No selection is stored as program 0; an index of the 128 items fits the byte.
    Melody_PlayInfo().InitStatus.Voices[APart] = uint8_t(std::max(0, cbbVoice->currentIndex()));
}

void TNbx4FormPlay::mnuVoiceClick(int32_t AProgram)
{
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbVoice, AProgram);
    // Called explicitly so that the voice is stored even if setting the box raises no signal. A
    // second run would only write the same value again.
    cbbVoiceChange();
}

void TNbx4FormPlay::mnuVoiceGroupClick(int32_t AGroup)
{
    // The scheme is stored before the boxes are refreshed, since cbbPartChange reads the voice
    // from the record.
    Melody_PlayInfo().InitStatus.SetToVoiceGroup(AGroup);
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbPart, 0);
    // Needed when part 1 was already selected: the index doesn't change then, and the voice box
    // would go on showing the old voice.
    cbbPartChange();
}

void TNbx4FormPlay::sbtnVoiceClick()
{
    // popup returns at once; the choice arrives later through the menu item's own handler.
    PopupMenu_PartVoice->popup(sbtnVoice->mapToGlobal(QPoint(0, sbtnVoice->height())));
}

void TNbx4FormPlay::sbtnVoiceGroupClick()
{
    PopupMenu_VoiceGroup->popup(sbtnVoiceGroup->mapToGlobal(QPoint(0, sbtnVoiceGroup->height())));
}

void TNbx4FormPlay::cbbSoloPartChange()
{
    // The reverse of the shift in FormCreate: item 0 stores -1, item 3 stores 2.
    Melody_PlayInfo().PartIndexOfSolo = std::max(0, cbbSoloPart->currentIndex()) - 1;
}

// ---- Help, size and keys ----------------------------------------------------------------------------

void TNbx4FormPlay::btnHelpClick()
{
    TRkMyUtilsWindows::MyShowMessage(HelpLines().join(QStringLiteral("\r\n")));
}

bool TNbx4FormPlay::IsExpanded() const
{
    // The state is derived from the height, with no flag of its own. The song box starts at 268,
    // below the collapsed height of 263 and within the expanded one of 507. Moving the controls
    // must keep that relation.
    return gbSongInfo->y() < height();
}

void TNbx4FormPlay::SetExpanded(bool bExpanded)
{
    const QWidget *ALast = bExpanded ? static_cast<QWidget *>(gbSoloPart) : btnEnlargeOrNarrow;
    // QRect::bottom() is the last row inside, hence the + 1. Collapsed, the button ends at 232 +
    // 26 = 258 and the height is 263; expanded, the solo box ends at 450 + 52 = 502 and the height
    // is 507.
    setFixedHeight(ALast->geometry().bottom() + 1 + BottomMargin);
    btnEnlargeOrNarrow->setText(bExpanded ? QStringLiteral("折叠<<") : QStringLiteral("展开>>"));
}

void TNbx4FormPlay::btnEnlargeOrNarrowClick()
{
    SetExpanded(!IsExpanded());
}

bool TNbx4FormPlay::FormKeyDown(QKeyEvent *AKey)
{
    // Keys of the numeric keypad carry an extra modifier; without removing it, the keypad's Enter
    // would fail the check for no modifiers below.
    const Qt::KeyboardModifiers AMods = AKey->modifiers() & ~Qt::KeypadModifier;
    const int AKeyCode = AKey->key();
    // The digits accepted are 0 to PartCount, so Alt+9 falls through and is refused by the next
    // check. The digit serves directly as the item index, because "无" stands at 0.
    if (AMods == Qt::AltModifier && AKeyCode >= Qt::Key_0 && AKeyCode <= Qt::Key_0 + PartCount) {
        // Alt+0: every part; Alt+n: only part n. The box's handler writes the play settings.
        cbbSoloPart->setCurrentIndex(AKeyCode - Qt::Key_0);
        return true;
    }
    if (AMods != Qt::NoModifier) return false;
    switch (AKeyCode) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Goes by the buttons' state, which btnPlayClick and btnStopClick update at once, and not
        // by the timer's next tick.
        if (btnPlay->isEnabled()) btnPlayClick();
        else if (btnStop->isEnabled()) btnStopClick();
        return true;
    case Qt::Key_Escape:
        // Escape answers mrOk, which makes ExecutePlay return true; done runs FormClose on the
        // way.
        done(mrOk);
        return true;
    case Qt::Key_PageUp:
        // PageUp slows down and PageDown speeds up: from 100 the slider goes to 95, a ratio of
        // 0.97, or to 105, a ratio of 1.05. QSlider keeps the value within 0 .. 200, and the
        // change reaches the metronome through trbSpeedRatioChange.
        trbSpeedRatio->setValue(trbSpeedRatio->value() - SpeedRatioStep);
        return true;
    case Qt::Key_PageDown:
        trbSpeedRatio->setValue(trbSpeedRatio->value() + SpeedRatioStep);
        return true;
    case Qt::Key_F1:
        btnHelpClick();
        return true;
    case Qt::Key_F4:
        btnEnlargeOrNarrowClick();
        return true;
    default:
        return false;
    }
}

// ---- Execute ----------------------------------------------------------------------------------------

bool ExecutePlay(const TrecNbx4PlayWindowLinks &ALinks)
{
    const auto AForm = std::make_unique<TNbx4FormPlay>(ALinks);
    const TNbx4Melody *AMelody = Nbx4Melody();
    // The click box takes over the metronome's present setting before the window is shown; without
    // a metronome it keeps its initial state.
    if (const TMetronome *AMetronome = AMelody ? AMelody->Metronome() : nullptr)
        TRkMyUtilsVCL::CheckBox_SetChecked(AForm->cbMetronomeSound, !AMetronome->FNoSound);
    AForm->cbbPart->setCurrentIndex(0);
    // The first part is already selected since the box was filled, so setting index 0 raises no
    // signal; this call is what brings its stored voice into cbbVoice.
    AForm->cbbPartChange();
    const int AResult = AForm->ShowModal();
    // A window answered without being shown closes here.
    AForm->FormClose();
    return AResult == mrOk;
}
