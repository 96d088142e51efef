/*
 * Sends MIDI to one output at a time and remembers what was sent. Apart from the silencing in
 * Close, channel messages pass through PutShortMsg, which hands them to the open port and then
 * books them in the shared record behind MidiOutStatus(); system-exclusive bytes go through
 * PutLongMsg and are not booked. Choosing a device keeps a fixed order: the old port is silenced
 * and released, the new one opened, the record cleared, then the system mode, channel volumes,
 * total volume and tuning are sent again. Without an open port nothing sounds, yet the record
 * still follows the channel messages.
 */
#include "RkMidiOut.h"

#include <QStringBuilder>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

// ---- Vocabulary -------------------------------------------------------------------------------

uint8_t TrecMidiOutputSettings::GetChannelVolume(int32_t AChannel) const
{
    switch (AChannel) {
    case 0:
    case 1:
        return ChannelVolume_Main;
    case 2:
        return ChannelVolume_Second;
    case 3:
    case 4:
    case 5:
    case 6:
    // Channel 9, counted from 0, is the percussion channel of General MIDI; it takes the same
    // volume as channels 3 to 6.
    case 9:
        return ChannelVolume_Accomp;
    // Channels 7, 8 and 10 to 15 end here, and so does a number outside 0..15.
    default:
        return 100;
    }
}

const TrecMidiOutputSettings &MidiOutputSettings()
{
    static const TrecMidiOutputSettings Settings;
    return Settings;
}

const std::array<QString, 128> &GMVoiceNames()
{
    // The position in the list is the program number as it is sent, counted from 0, so inserting
    // or moving an entry renames the voices after it. The Chinese part must hold no blank, because
    // GMVoiceShortName cuts at the first one. A list shorter than 128 would still compile and
    // leave empty names at its end.
    static const std::array<QString, 128> Names = {
        QStringLiteral("钢琴  Acoustic Grand Piano"),
        QStringLiteral("亮音钢琴  Bright Acoustic Piano"),
        QStringLiteral("电钢琴  Electric Grand Piano"),
        QStringLiteral("酒吧钢琴  Honky-tonk Piano"),
        QStringLiteral("电钢琴1  Rhodes Piano"),
        QStringLiteral("电钢琴2  Chorused Piano"),
        QStringLiteral("拨弦古钢琴  Harpsichord"),
        QStringLiteral("击弦古钢琴  Clavinet"),
        QStringLiteral("钢片琴  Celesta"),
        QStringLiteral("铝板琴  Glockenspiei"),
        QStringLiteral("八音盒  MusicBox"),
        QStringLiteral("铝板颤音琴  Vibraphone"),
        QStringLiteral("立奏木琴  Marimba"),
        QStringLiteral("木琴  Xylophone"),
        QStringLiteral("管钟琴  Tubular Bells"),
        QStringLiteral("扬琴  Dulcimer"),
        QStringLiteral("拉杆风琴  Hammond Organ"),
        QStringLiteral("敲击风琴  Percussive Organ"),
        QStringLiteral("摇滚风琴  Rock Organ"),
        QStringLiteral("教堂风琴  Church Organ"),
        QStringLiteral("簧风琴  Reed Organ"),
        QStringLiteral("手风琴  Accordion"),
        QStringLiteral("口琴  Harmonica"),
        QStringLiteral("探戈手风琴  Tango Accordion"),
        QStringLiteral("吉他(尼龙弦)  Acoustic Guitar(nylon)"),
        QStringLiteral("吉他(钢弦)  Acoustic Guitar(steel)"),
        QStringLiteral("电吉他(爵士)  Electric Guitar(jazz)"),
        QStringLiteral("电吉他(纯净)  Electric Guitar(clean)"),
        QStringLiteral("电吉他(弱音)  Electric Guitar(Muted)"),
        QStringLiteral("过激吉他  Overdriven Guitar"),
        QStringLiteral("失真吉他  Distortion Guitar"),
        QStringLiteral("吉他合音  Guitar Harmonics"),
        QStringLiteral("贝司  Acoustic Bass"),
        QStringLiteral("电贝司(手弹)  Electric Bass(finger)"),
        QStringLiteral("电贝司(拨片)  Electric Bass(pick)"),
        QStringLiteral("无品贝司  Fretless Bass"),
        QStringLiteral("击弦贝司1  Slap Bass 1"),
        QStringLiteral("击弦贝司2  Slap Bass 2"),
        QStringLiteral("合成贝司1  Synth Bass 1"),
        QStringLiteral("合成贝司2  Synth Bass 2"),
        QStringLiteral("小提琴  Voilin"),
        QStringLiteral("中提琴  Viola"),
        QStringLiteral("大提琴  Cello"),
        QStringLiteral("低音提琴  Contrabass"),
        QStringLiteral("颤弓弦乐  Tremolo STrings"),
        QStringLiteral("弹拨弦乐  Pizzicato Strings"),
        QStringLiteral("竖琴  Orchestral Harp"),
        QStringLiteral("定音鼓  Timpani"),
        QStringLiteral("弦乐合奏1  String Ensemble 1"),
        QStringLiteral("弦乐合奏2  String Ensemble 2"),
        QStringLiteral("合成弦乐1  SynthStrings 1"),
        QStringLiteral("合成弦乐2  SynthStrings 2"),
        QStringLiteral("合唱(啊)  Choir Ahhs"),
        QStringLiteral("语音(喔)  Voice Oohs"),
        QStringLiteral("合成人声  Synth Voice"),
        QStringLiteral("交响乐强奏  Orchestra Hit"),
        QStringLiteral("小号  Trumpet"),
        QStringLiteral("长号  Trombone"),
        QStringLiteral("大号  Tuba"),
        QStringLiteral("弱音小号  Muted Trumpet"),
        QStringLiteral("圆号  French Horn"),
        QStringLiteral("铜管乐  Brass Section"),
        QStringLiteral("合成铜管乐1  Synth Brass 1"),
        QStringLiteral("合成铜管乐2  Synth Brass 2"),
        QStringLiteral("高音萨克斯  Soprano Sax"),
        QStringLiteral("中音萨克斯  Alto Sax"),
        QStringLiteral("次中音萨克斯  Tenor Sax"),
        QStringLiteral("低音萨克斯  Baritone Sax"),
        QStringLiteral("双簧管  Oboe"),
        QStringLiteral("英国号  English Horn"),
        QStringLiteral("大管(巴松)  Bassoon"),
        QStringLiteral("单簧管  Clarinet"),
        QStringLiteral("短笛  Piccolo"),
        QStringLiteral("长笛  Flute"),
        QStringLiteral("直笛  Recorder"),
        QStringLiteral("排箫  Pan Flute"),
        QStringLiteral("吹瓶声  Bottle Blown"),
        QStringLiteral("萨古哈奇笛  Sharkuhachi"),
        QStringLiteral("口哨  Whistle"),
        QStringLiteral("奥卡利那笛  Ocarina"),
        QStringLiteral("前导乐1(方波)  Lead 1(square)"),
        QStringLiteral("前导乐2(锯齿波)  Lead 2(sawtooth)"),
        QStringLiteral("前导乐3(汽笛)  Lead 3(calliope)"),
        QStringLiteral("前导乐4(chiff)  Lead 4(chiff)"),
        QStringLiteral("前导乐5(charang)  Lead 5(charang)"),
        QStringLiteral("前导乐6(人声)  Lead 6(voice)"),
        QStringLiteral("前导乐7(五度合音)  Lead 7(fifths)"),
        QStringLiteral("前导乐8(低音+引导)  Lead 8(bass+lead)"),
        QStringLiteral("音色垫1(新时代)  Pad 1(new age)"),
        QStringLiteral("音色垫2(温暖音)  Pad 2(warm)"),
        QStringLiteral("音色垫3(合音)  Pad 3(polysynth)"),
        QStringLiteral("音色垫4(合唱)  Pad 4(choir)"),
        QStringLiteral("音色垫5(弹弓)  Pad 5(bowed)"),
        QStringLiteral("音色垫6(金属)  Pad 6(metallic)"),
        QStringLiteral("音色垫7(光辉)  Pad 7(halo)"),
        QStringLiteral("音色垫8(刮风)  Pad 8(sweep)"),
        QStringLiteral("效果1(雨声)  FX 1(rain)"),
        QStringLiteral("效果2(音轨)  FX 2(soundtrack)"),
        QStringLiteral("效果3(水晶)  FX 3(crystal)"),
        QStringLiteral("效果4(大气)  FX 4(atmosphere)"),
        QStringLiteral("效果5(明亮)  FX 5(brightness)"),
        QStringLiteral("效果6(鬼怪)  FX 6(goblins)"),
        QStringLiteral("效果7(回音)  FX 7(echoes)"),
        QStringLiteral("效果8(科幻)  FX 8(sci-fi)"),
        QStringLiteral("西他琴  Sitar"),
        QStringLiteral("班卓琴  Banjo"),
        QStringLiteral("日本三弦  Shamisen"),
        QStringLiteral("科多琴  Koto"),
        QStringLiteral("卡林巴琴  Kalimba"),
        QStringLiteral("苏格兰风笛  Bagpipe"),
        QStringLiteral("古提琴  Fiddle"),
        QStringLiteral("山奈琴  Shanai"),
        QStringLiteral("叮当铃  Tinkle Bell"),
        QStringLiteral("摇摆舞铃  Agogo"),
        QStringLiteral("钢鼓  Steel Drums"),
        QStringLiteral("响木(梆盒)  Woodblock"),
        QStringLiteral("太科鼓  Taiko Drum"),
        QStringLiteral("旋律鼓  Melodic Tom"),
        QStringLiteral("合成鼓  Synth Drum"),
        QStringLiteral("钹  Reverse Cymbal"),
        QStringLiteral("吉他擦弦  Guitar Fret Noise"),
        QStringLiteral("呼吸  Breath Noise"),
        QStringLiteral("海岸  SeaShore"),
        QStringLiteral("鸟鸣  Bird Tweet"),
        QStringLiteral("电话  Telephone Ring"),
        QStringLiteral("直升机  Helicopter"),
        QStringLiteral("鼓掌  Applause"),
        QStringLiteral("枪声  Gunshot"),
    };
    return Names;
}

QString GMVoiceShortName(int32_t AProgram)
{
    // The array does not check its index, so a number outside 0..127 must be turned away before
    // the lookup.
    if (AProgram < 0 || AProgram > 127) return QString();
    const QString &Name = GMVoiceNames()[AProgram];
    // The first of the two separating blanks ends the Chinese part: program 40 gives "小提琴".
    const qsizetype Blank = Name.indexOf(QLatin1Char(' '));
    return Blank < 0 ? Name : Name.left(Blank);
}

// ---- What has been sent -----------------------------------------------------------------------

void TMidiOutStatus::Clear()
{
    // Zero is a real note, controller value and program, so -1 has to mark "nothing here" in those
    // three. The pitch wheel rests at its centre, which is 0 in this record. The constructor
    // relies on this method to give the arrays their first values.
    for (auto &Slots : PlayingNotes) Slots.fill(-1);
    for (auto &Values : ControllerStatus) Values.fill(-1);
    ProgramStatus.fill(-1);
    PitchWheelStatus.fill(0);
}

// Splits the status byte into kind (high four bits) and channel (low four bits), so the channel is
// within 0..15 by construction. Velocity is not looked at: a note-on with velocity 0 would take a
// slot, which is why PutShortMsg turns it into a note-off before it gets here.
void TMidiOutStatus::OnMidiMsg(uint8_t AStatus, uint8_t AData1, uint8_t AData2)
{
    const int32_t Channel = AStatus & 0x0F;
    auto &Slots = PlayingNotes[Channel];
    switch (AStatus & 0xF0) {
    case 0x80: {
        // Frees one slot only. A note struck twice holds two slots and needs two note-offs; a note
        // that is not recorded changes nothing.
        auto It = std::find(Slots.begin(), Slots.end(), int16_t(AData1));
        if (It != Slots.end()) *It = -1;
        break;
    }
    case 0x90: {
        // A note past the 16th sounding one on the channel is not recorded.
        auto It = std::find(Slots.begin(), Slots.end(), int16_t(-1));
        if (It != Slots.end()) *It = AData1;
        break;
    }
    case 0xB0:
        // Controllers 120 (all sound off) and 123 (all notes off) end the channel's notes, and 121
        // (reset all controllers) forgets its controller values, the volume included. These three
        // act on the record and are not stored as values themselves. Pan, controller 10, is kept
        // around its centre: 0 becomes -64, 64 becomes 0 and 127 becomes 63.
        if (AData1 == 120 || AData1 == 123)
            Slots.fill(-1);
        else if (AData1 == 121)
            ControllerStatus[Channel].fill(-1);
        else if (AData1 < 128)
            ControllerStatus[Channel][AData1] = AData1 == 10 ? int16_t(AData2 - 64) : int16_t(AData2);
        break;
    case 0xC0:
        ProgramStatus[Channel] = AData1;
        break;
    case 0xE0:
        // Joins two 7-bit halves, the high one in the second data byte, and moves the centre to 0:
        // bytes 0 and 64 give 64 * 128 + 0 - 8192 = 0, bytes 127 and 127 give 8191.
        PitchWheelStatus[Channel] = AData2 * 128 + AData1 - 8192;
        break;
    default:
        break;
    }
}

int32_t TMidiOutStatus::GetProgramNum(int32_t AChannel) const
{
    // A channel that has had no program change yet counts as program 0, the same answer as for a
    // channel outside 0..15.
    if (AChannel < 0 || AChannel > 15) return 0;
    return std::max<int32_t>(ProgramStatus[AChannel], 0);
}

TMidiOutStatus &MidiOutStatus()
{
    static TMidiOutStatus Status;
    return Status;
}

// ---- The output -------------------------------------------------------------------------------

TMidiOut::TMidiOut(TMidiOutDevices *ADevices, TProcMidiSleep ASleep)
    : FDevices(ADevices ? ADevices : &MidiOut_SystemDevices())
    , FSleep(std::move(ASleep))
{
    // Has to be filled in before SetDevID below, which reaches FSleep through SetSystemMode;
    // calling an empty std::function throws.
    if (!FSleep)
        FSleep = [](int32_t AMilliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(AMilliseconds)); };
    MidiOutStatus().Clear();
    // Counting comes before naming: the system's devices read their port names while they count
    // and answer GetDevName from that list.
    FDevsNum = FDevices->GetNumDevs();
    for (int32_t I = 0; I < FDevsNum; ++I) Caps << FDevices->GetDevName(I);
    SetDevID(MidiOutputSettings().MidiOutDeviceID);
}

TMidiOut::~TMidiOut()
{
    Close();
}

QString TMidiOut::GetDevName(int32_t AID) const
{
    // Answers from the names read at creation, without asking the devices again.
    if (AID == MidiOutID_BuiltInSynth) return MidiOut_BuiltInSynthName();
    return AID >= 0 && AID < Caps.size() ? Caps[AID] : QString();
}

void TMidiOut::SetDevID(int32_t AID)
{
    // A failed open does not stop the sequence. The mode, volumes and tuning are then only
    // remembered, and MessageForOpenMidi tells why there is no sound.
    OpenDevice(AID);
    // Drops what OpenDevice has just booked, so that the record starts afresh with the messages
    // SetSystemMode sends next.
    MidiOutStatus().Clear();
    SetSystemMode(FSystemMode);
}

void TMidiOut::OpenDevice(int32_t AID)
{
    // The old port is released before the new one is opened, so choosing the same device again
    // does not find it still held by this object.
    Close();
    FDevID = AID;
    LastResult = MidiResult_NoError;
    FhMidiOut = FDevices->Open(AID, LastResult);
    // A missing port must not be reported as success, whatever the devices left in the result.
    if (!FhMidiOut && LastResult == MidiResult_NoError) LastResult = MidiResult_Error;
    // On failure this changes only the record: PutShortMsg leaves LastResult alone without a port,
    // so BuildOpenMessage still sees the reason the open failed.
    ResetControllers_AllChannel();
    BuildOpenMessage();
}

void TMidiOut::BuildOpenMessage()
{
    const QString CR = QStringLiteral("\r");
    // The port decides, not LastResult, which by now may hold the outcome of the controller
    // messages sent after the open.
    if (FhMidiOut)
        MessageForOpenMidi.clear();
    else if (LastResult == MidiResult_NoDevice)
        MessageForOpenMidi = QStringLiteral("没有MIDI输出设备!");
    else if (LastResult == MidiResult_Allocated)
        MessageForOpenMidi = QStringLiteral("下列MIDI输出设备已被占用:") % CR % GetDevName(FDevID) % CR
            % QStringLiteral("你可以关闭其他使用该MIDI设备的程序，") % CR % QStringLiteral("然后再次选择该MIDI设备；")
            % CR % QStringLiteral("或者选择别的未被占用的MIDI输出设备。");
    else if (LastResult == MidiResult_NoDriver)
        MessageForOpenMidi = QStringLiteral("没有MIDI驱动！");
    else
        MessageForOpenMidi = QStringLiteral("打开下列MIDI输出设备时出现错误") % CR % GetDevName(FDevID) % CR
            % QStringLiteral("错误号：") % QString::number(LastResult);
}

void TMidiOut::Close()
{
    // Makes a second call harmless, such as the destructor's after an explicit Close.
    if (!FhMidiOut) return;
    // What a device reset does: every channel falls silent.
    for (uint8_t Channel = 0; Channel < 16; ++Channel) {
        // Goes straight to the port, so LastResult is not touched. Controller 123 releases the
        // notes; 120 then cuts whatever is still ringing, such as notes held by the pedal.
        FhMidiOut->ShortMsg(0xB0 + Channel, 123, 0);
        FhMidiOut->ShortMsg(0xB0 + Channel, 120, 0);
    }
    FhMidiOut.reset();
    // With the port gone no note can be sounding, and the controllers and programs of the old
    // device say nothing about the next one.
    MidiOutStatus().Clear();
}

// ---- Channel messages -------------------------------------------------------------------------

int32_t TMidiOut::PutShortMsg(uint8_t AStatus, uint8_t AData1, uint8_t AData2, TSenderTypeOfPutShortMsg)
{
    // A note-on with velocity 0 means note-off in MIDI. It is rewritten as a real one with the
    // neutral release velocity 64: 0x93, 60, 0 becomes 0x83, 60, 64. That way the record frees the
    // slot instead of taking another.
    if ((AStatus & 0xF0) == 0x90 && AData2 == 0) {
        AStatus -= 0x10;
        AData2 = 64;
    }
    int32_t Result = MidiResult_InvalHandle;
    if (FhMidiOut) {
        Result = FhMidiOut->ShortMsg(AStatus, AData1, AData2);
        LastResult = Result;
    }
    // Booked whatever the result was, and also with no port open; the caller learns of a failure
    // from the returned number alone.
    MidiOutStatus().OnMidiMsg(AStatus, AData1, AData2);
    return Result;
}

void TMidiOut::NoteOn(int32_t AChannel, int32_t ANote, int32_t AVelocity)
{
    // A channel outside 0..15 would spill into the message kind: 0x90 + 16 is 0xA0, key pressure.
    if (AChannel < 0 || AChannel > 15 || ANote < 0 || ANote > 127) return;
    // A velocity of 0 or below ends up as 0 and so leaves PutShortMsg as a note-off.
    PutShortMsg(uint8_t(0x90 + AChannel), uint8_t(ANote), uint8_t(std::clamp(AVelocity, 0, 127)));
}

void TMidiOut::NoteOff(int32_t AChannel, int32_t ANote)
{
    if (AChannel < 0 || AChannel > 15 || ANote < 0 || ANote > 127) return;
    PutShortMsg(uint8_t(0x80 + AChannel), uint8_t(ANote), 64);
}

void TMidiOut::ChangeProgramNum(int32_t AChannel, int32_t AProgram)
{
    // Here the channel wraps instead of being refused, so 16 means 0. The last argument is a
    // filler, since a program change carries one data byte.
    PutShortMsg(uint8_t(0xC0 + (AChannel & 0x0F)), uint8_t(AProgram), 0);
}

void TMidiOut::Controller(int32_t AChannel, int32_t ANumber, int32_t AValue)
{
    PutShortMsg(uint8_t(0xB0 + (AChannel & 0x0F)), uint8_t(ANumber), uint8_t(AValue));
}

void TMidiOut::ResetControllers(int32_t AChannel)
{
    // The order matters: controller 121 wipes the recorded volume, so the channel's starting
    // volume has to follow it.
    Controller(AChannel, 121, 0);
    ResetChannelVolume(AChannel);
}

void TMidiOut::ResetChannelVolume(int32_t AChannel)
{
    SetChannelVolume(AChannel, MidiOutputSettings().GetChannelVolume(AChannel));
}

void TMidiOut::ResetControllers_AllChannel()
{
    for (int32_t Channel = 0; Channel < 16; ++Channel) ResetControllers(Channel);
}

void TMidiOut::Reset()
{
    if (!FhMidiOut) return;
    for (int32_t Channel = 0; Channel < 16; ++Channel) {
        // The controllers and volumes are restored first, then controller 120 cuts the channel's
        // sound and empties its note slots.
        ResetControllers(Channel);
        ChannelAllSoundsOff(Channel);
    }
}

void TMidiOut::MuteChannel(int32_t AChannel)
{
    if (AChannel < 0 || AChannel > 15) return;
    // A copy: each note-off frees its slot in the record.
    const auto Slots = MidiOutStatus().PlayingNotes[AChannel];
    // Sends a note-off for each recorded slot, so a note struck twice gets two. The notes fade
    // with their own release, unlike the abrupt cut of ChannelAllSoundsOff, and the channel's
    // controllers stay as they are.
    for (int16_t Note : Slots)
        if (Note >= 0) NoteOff(AChannel, Note);
}

int32_t TMidiOut::GetChannelProgram(int32_t AChannel) const
{
    return MidiOutStatus().GetProgramNum(AChannel);
}

void TMidiOut::PutRPN(int32_t AChannel, int32_t AParamNum, int32_t AValue)
{
    // Selects the parameter (101 high, 100 low) before the value is entered (6 high, 38 low),
    // since data entry acts on whatever is selected. Numbers are split into 7-bit halves: the
    // value 12288 goes out as 96 and 0.
    Controller(AChannel, 101, AParamNum / 128);
    Controller(AChannel, 100, AParamNum % 128);
    Controller(AChannel, 6, AValue / 128);
    Controller(AChannel, 38, AValue % 128);
    // Parameter 127/127 selects nothing, so a later data entry on the channel cannot change this
    // parameter by accident.
    Controller(AChannel, 101, 127);
    Controller(AChannel, 100, 127);
}

// ---- System-exclusive messages, modes and totals ----------------------------------------------

void TMidiOut::PutLongMsg(const std::vector<uint8_t> &ABytes)
{
    // Outputs take the bytes before they return, so there is no buffer to wait for.
    if (!FhMidiOut) return;
    // Only a failure is kept here; PutShortMsg, in contrast, also overwrites LastResult with
    // success.
    const int32_t Result = FhMidiOut->LongMsg(ABytes);
    if (Result != MidiResult_NoError) LastResult = Result;
}

void TMidiOut::PutXGSysexWithString(const std::vector<uint8_t> &ABody)
{
    // Four bytes of header and the closing F7 surround the body, so a body of 4 bytes makes a
    // message of 9.
    std::vector<uint8_t> Bytes(ABody.size() + 5);
    Bytes[0] = 0xF0;
    Bytes[1] = 0x43;
    Bytes[2] = 0x10;
    Bytes[3] = 0x4C;
    std::copy(ABody.begin(), ABody.end(), Bytes.begin() + 4);
    Bytes.back() = 0xF7;
    PutLongMsg(Bytes);
}

void TMidiOut::SetSystemMode(TMidiSystemMode AMode)
{
    FSystemMode = AMode;
    switch (AMode) {
    case msmWindows:
        Reset();
        break;
    case msmGM:
        PutSysexWithString({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
        break;
    case msmXG:
        PutSysexWithString({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7});
        PutXGSysexWithString({0x02, 0x01, 0x5A, 0x01}); // variation connection: system
        PutXGSysexWithString({0x02, 0x01, 0x40, 0x01, 0x00}); // the first variation type, "Hall1"
        break;
    case msmGS:
        // The 0x41 before F7 is the Roland checksum over address and data: 0x40 + 0x00 + 0x7F +
        // 0x00 is 191, 191 mod 128 is 63, and 128 - 63 is 65, or 0x41. Changing one of those bytes
        // means computing it again.
        PutSysexWithString({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7});
        break;
    }
    // Gives the synthesizer time to finish its reset before new settings arrive. It blocks the
    // caller, with or without an open port.
    FSleep(50);
    // A mode change puts the synthesizer back to its own defaults, so the channel volumes, the
    // total volume and the tuning have to be sent again, after the message and the pause.
    ResetControllers_AllChannel();
    SetMidiTotalVolume(FMidiTotalVolume);
    SetTotalFineTune(FTotalFineTune);
}

void TMidiOut::SetMidiTotalVolume(uint8_t AVolume)
{
    // The universal Master Volume message carries 14 bits, low half first. The low half stays 0
    // and the volume goes into the high half, cut to 127 because data bytes must stay below 128.
    PutSysexWithString({0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x00, std::min<uint8_t>(AVolume, 127), 0xF7});
    FMidiTotalVolume = AVolume;
}

void TMidiOut::SetTotalFineTune(int32_t ACents)
{
    ACents = std::clamp(ACents, -100, 100);
    // Maps -100..100 cents to the 14-bit range centred on 8192: 50 cents give 4096 + 8192 = 12288,
    // -100 give 0. 100 cents would give 16384, one more than 14 bits hold, hence the second clamp.
    const int32_t Value = std::clamp(int32_t(std::nearbyint(ACents * 8192 / 100.0)) + 8192, 0, 16383);
    // Registered parameter 1 is the channel fine tuning. Channel 9 is left out, so the percussion
    // keeps its pitch.
    for (int32_t Channel = 0; Channel < 16; ++Channel)
        if (Channel != 9) PutRPN(Channel, 1, Value);
    // Fits into 8 bits because of the clamp to -100..100 above; SetSystemMode sends the value
    // again after each mode change.
    FTotalFineTune = int8_t(ACents);
}
