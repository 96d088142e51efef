// The editor window's doors to the playing tools: note entry by playing (its text put in at the
// caret), the key finder (which writes the key and tempo into the title block through this window)
// and the MIDI output check with its demonstration MIDI file.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Services.h"
#include "Nbx4.Form.Main.Commands.h"
#include "MyUtils.Melody.h"
#include "Nbx4.Form.CalcKeyAndTempo.h"
#include "Nbx4.Form.CheckMidioutDevice.h"
#include "Nbx4.Form.SpeedEntryByPlay.h"
#include "Nbx4.SimpleBuffer.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace {
constexpr char16_t MsgStandardModeOnly[] = u"此功能必须在标准模式下操作！";
// The demonstration piece the build writes as a MIDI file into demo/export.
constexpr char16_t TestMidiFileTitle[] = u"Numbrix示范曲-铃儿响叮当.mid";
} // namespace

void TFormNbx4Main::CreateActions_PlayTools()
{
    // The menu items are placed, named and given their keys with the main menu.
    connect(NamedAction(QStringLiteral("mnuSpeedEntry")), &QAction::triggered, this, [this] { Operation_SpeedEntry(); });
    connect(NamedAction(QStringLiteral("mnuCalcKeyAndTempo")), &QAction::triggered, this,
        [this] { Operation_CalcKeyAndTempo(); });
    connect(NamedAction(QStringLiteral("mnuCheckMidiOutDevice")), &QAction::triggered, this,
        [this] { CheckMidiOutDevice(); });
}

bool TFormNbx4Main::Operation_SpeedEntry()
{
    if (FEditMode != emStandard) {
        TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(MsgStandardModeOnly));
        return false;
    }
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->Selection_IsEmpty()) return false;
    if (!FInfo_SpeedEntryByPlay) {
        FInfo_SpeedEntryByPlay = std::make_shared<TrecNbx4Info_SpeedEntryByPlay>();
        FInfo_SpeedEntryByPlay->SetToDefault();
    }
    TrecNbx4Info_SpeedEntryByPlay &AInfo = *FInfo_SpeedEntryByPlay;
    AInfo.Meter = ABuffer->GetMeterForCaretPos();
    AInfo.ABCText.clear();
    if (!ExecuteSpeedEntryByPlay(AInfo) || AInfo.ABCText.trimmed().isEmpty()) return true;

    const QString Text = AInfo.ABCText;
    TrecNbx4Command C;
    C.bScrollToCaretVisible = true;
    C.Calc = [Text](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (!B.CanInsertABCText_Voice_Caret(Text, AEdit.Items, ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    ApplyCommand(C, false);
    return true;
}

bool TFormNbx4Main::Operation_CalcKeyAndTempo()
{
    TrecNbx4FormInfo_CalcKeyAndTempo AInfo;
    AInfo.SetToDefault();
    TrecNbx4CalcKeyAndTempoLinks ALinks;
    ALinks.ChangeKey = [this](int32_t AKey) { Operation_EditTitleBlock_ChangeKey(AKey); };
    ALinks.ChangeTempo = [this](float ATempo) { Operation_EditTitleBlock_ChangeTempo(ATempo); };
    return ExecuteCalcKeyAndTempo(AInfo, ALinks);
}

bool TFormNbx4Main::CheckMidiOutDevice()
{
    TrecNbx4CheckMidiOutLinks ALinks;
    ALinks.DeviceList = TNbx4Melody::GetAllMidioutDeviceList(Nbx4MelodySetup().Devices);
    const TNbx4Melody *AMelody = Melody();
    ALinks.MessageForOpenMidi = AMelody ? AMelody->MessageForOpenMidi : QStringLiteral("没有MIDI输出设备!");
    ALinks.TestMidiFile = [this] { TestMidiFile(); };
    return ExecuteCheckMidioutDevice(ALinks);
}

QString TFormNbx4Main::TestMidiFileName() const
{
    return QDir(Nbx4DataFolder()).filePath(QStringLiteral("demo/export/") + QString::fromUtf16(TestMidiFileTitle));
}

void TFormNbx4Main::TestMidiFile()
{
    const QString FileName = QDir::toNativeSeparators(TestMidiFileName());
    if (!QFileInfo(FileName).isFile()) {
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("文件不存在：\n") + FileName);
        return;
    }
    TRkMyUtilsWindows::MyShellExecute_ShowError(FileName);
}
