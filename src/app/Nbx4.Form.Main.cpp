#include "Nbx4.Form.Main.h"

#include "MyUtils.Melody.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Basic.CachedFontInfo.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Basic.RunMarker.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Basic.UsageInfo.h"
#include "Nbx4.Form.QuickStart.h"
#include "Nbx4.Resources.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
TFormNbx4Main *GMainForm = nullptr;

} // namespace

TFormNbx4Main *Nbx4MainForm()
{
    return GMainForm;
}

// ---- Creation -----------------------------------------------------------------------------------

TFormNbx4Main::TFormNbx4Main(const QStringList &AArguments, QWidget *AParent)
    : QMainWindow(AParent)
    , FArguments(AArguments)
{
    GMainForm = this;
    FBackgroundQueue.setMaxThreadCount(1);
    Nbx4_InitResources();

    TNbx4Globals &G = Nbx4Globals();
    // The folders are set by the program's start (or by a test) before the window is made.
    Nbx4StateFolder();
    QDir().mkpath(Nbx4StateFolder());

    if (const QScreen *AScreen = QGuiApplication::primaryScreen())
        resize(
            GetInitialFormWidth(AScreen->availableGeometry().width()), AScreen->availableGeometry().height() * 4 / 5);
    QApplication::setApplicationName(QStringLiteral("Numbrix"));

    LoadUsageInfo();
    G.RuntimeOptions.SetToDefault();
    Nbx4Services_UseInstalledFontFamilies();
    QString AOptionsReason, AOptionsKeptAs;
    const TNbx4OptionsFileStatus AOptionsStatus
        = G.AppOptions.LoadFromFileKeepingDamaged(AOptionsReason, AOptionsKeptAs);
    if (!AOptionsReason.isEmpty())
        ShowDamagedOptionsFile(AOptionsStatus == ofsRepaired, AOptionsReason, AOptionsKeptAs);
    if (!G.AppOptions.CheckError(true)) TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(Nbx4Msg_OptionsInvalid));
    G.DocOptions.SetToDefault();
    UpdatePureNoteStyles();
    G.RuntimeOptions.FileLocationInfo = G.AppOptions.FileLocationInfo;
    // Only a start without any options file is a first run (not one whose file was damaged).
    FbFirstRun = AOptionsStatus == ofsNoFile;

    setWindowTitle(QStringLiteral("Numbrix"));
    setObjectName(QStringLiteral("FormNbx4Main"));

    // The work area: the page view and the text view on two tabs.
    FPageControl = new QTabWidget(this);
    FPageControl->setObjectName(QStringLiteral("PageControl"));
    FPageControl->setDocumentMode(true);
    auto *ATabScore = new QWidget(FPageControl);
    auto *ATabText = new QWidget(FPageControl);
    FPageControl->addTab(ATabScore, QStringLiteral("乐谱"));
    FPageControl->addTab(ATabText, QStringLiteral("ABC代码"));
    setCentralWidget(FPageControl);
    FABCSynRichEdit = new TRkABCSynRichEdit(ATabText, [this](QObject *ASender, TrecNbx4ABCSynRichEditEventInfo *AInfo) {
        ABCSynRichEditEventHandler(ASender, AInfo);
    });
    FScorePanel = new TRkScorePanel(ATabScore,
        [this](TRkScorePanel *ASender, TrecNbx4ScorePanelEventInfo *AInfo) { ScorePanelEventHandler(ASender, AInfo); });
    for (auto [ATab, AView] : {std::pair<QWidget *, QWidget *>(ATabScore, FScorePanel), {ATabText, FABCSynRichEdit}}) {
        if (ATab->layout()) continue;
        auto *ALayout = new QVBoxLayout(ATab);
        ALayout->setContentsMargins(0, 0, 0, 0);
        ALayout->addWidget(AView);
    }
    G.Services.MainWindow = this;
    G.Services.PageView = FScorePanel;
    SetupKeyInput();
    SetupClipboard();
    CreateActions_Layout();
    connect(FPageControl, &QTabWidget::currentChanged, this, [this](int) {
        if (FbFirstActivationDone) PageControlWorkAreaChange();
    });

    FStatusMessage = new QLabel(this);
    FStatusMessage->setObjectName(QStringLiteral("StatusMessage"));
    FStatusLyricLock = new QLabel(this);
    FStatusLyricLock->setObjectName(QStringLiteral("StatusLyricLock"));
    statusBar()->addWidget(FStatusLyricLock);
    statusBar()->addWidget(FStatusMessage, 1);
    SetupStatusBarDblClick();
    CreateToolBars();
    CreateActions_EditModes();

    SetupMessages();
    CreateMelody();
    SetupSidePanel();
    CreateTaoDiToolWindow();
    CreateMainMenu();
    CreateToolBars_PageAndLayout();
    CreateFloatToolWindow();
    CreateToolBars_StandardAndExtend();
    CreatePopupMenus();
    CreateMenuCommandsAndStatusBar();
    CreateActions_PlayTools();
    CreateHelpCommands();
    // Last: the shortcut table names actions all of the above create.
    SetShortCut();
}

TFormNbx4Main::~TFormNbx4Main()
{
    WaitForBackgroundWrites();
    FreeMelody();
    FreeQuickStartWindow();
    TNbx4Globals &G = Nbx4Globals();
    if (G.Services.MainWindow == this) G.Services.MainWindow = nullptr;
    if (G.Services.PageView == FScorePanel) G.Services.PageView = nullptr;
    G.Services.PostToMainWindow = nullptr;
    if (GMainForm == this) GMainForm = nullptr;
}

int32_t TFormNbx4Main::GetInitialFormWidth(int32_t AScreenWidth)
{
    return AScreenWidth > 1265 ? 1266 : AScreenWidth;
}

QString TFormNbx4Main::StateFile(const char16_t *AName) const
{
    return Nbx4StateFolder() + QString::fromUtf16(AName);
}

TNbx4SimpleBuffer *TFormNbx4Main::GetSimpleBuffer() const
{
    return FABCSynRichEdit ? FABCSynRichEdit->SimpleBuffer() : nullptr;
}

void TFormNbx4Main::ShowStatusMessage(const QString &AText)
{
    FStatusMessage->setText(AText);
}

QString TFormNbx4Main::StatusMessage() const
{
    return FStatusMessage->text();
}

// The options file was not read whole: say which file and why, and where it was kept. A file that
// could not be set aside is not written over when the window closes.
void TFormNbx4Main::ShowDamagedOptionsFile(bool bRepaired, const QString &AReason, const QString &AKeptAs)
{
    FbKeepOptionsFile = AKeptAs.isEmpty();
    const QString AFirst = bRepaired ? QStringLiteral("程序选项文件中有无效的内容，这些选项已恢复为缺省值.")
                                     : QStringLiteral("读取程序选项文件出现错误，已经将程序选项恢复为缺省值.");
    const QString ALast = AKeptAs.isEmpty()
        ? QStringLiteral("原文件无法改名保留，本次运行不会覆盖它.")
        : QStringLiteral("原文件已改名保留为：%1").arg(QDir::toNativeSeparators(AKeptAs));
    TRkMyUtilsWindows::MyMessageBox(
        QStringLiteral("%1\r\n\r\n文件：%2\r\n原因：%3\r\n\r\n%4")
            .arg(AFirst, QDir::toNativeSeparators(TrecNbx4ApplicationOptions::GetOptionsFileName()), AReason, ALast),
        QStringLiteral("Numbrix"), mbkWarning);
}

// ---- First activation ----------------------------------------------------------------------------

void TFormNbx4Main::showEvent(QShowEvent *AEvent)
{
    QMainWindow::showEvent(AEvent);
    if (!FbFirstActivationDone) QTimer::singleShot(0, this, &TFormNbx4Main::FormActivate);
}

void TFormNbx4Main::FormActivate()
{
    if (FbFirstActivationDone) return;
    FbFirstActivationDone = true;

    FbOtherNBXRunningWhenFormActive = IsAnotherInstanceRunning();

    FtmrGeneral = new QTimer(this);
    FtmrGeneral->setInterval(1000);
    connect(FtmrGeneral, &QTimer::timeout, this, &TFormNbx4Main::tmrGeneralTimer);
    FtmrGeneral->start();

    QString AFileName;
    CheckAndLoadAutoSaveFile(AFileName);
    if (!AFileName.isEmpty()) {
        // The age is that of the auto-saved text, and the document it was taken from is named.
        QString ASource;
        if (const std::optional<QString> AName = ReadAutoSaveSource()) {
            ASource = QStringLiteral("自动保存时的文档：")
                + (AName->isEmpty() ? QStringLiteral("新建文档（未保存过）") : QDir::toNativeSeparators(*AName))
                + QStringLiteral("\r\n");
        }
        TRkMyUtilsWindows::MyShowMessage(
            QStringLiteral("发现程序上次异常退出，已经自动加载了自动保存的文件。\r\n\r\n此文件的保存时间是：")
            + TRkMyUtilsWindows::Time_DisplayMinuteSpan(FAutoSaveTime) + QStringLiteral("\r\n")
            + QStringLiteral("此文件的文件名称：") + QString::fromUtf16(Nbx4FileName_AutoSaveForOpen)
            + QStringLiteral("\r\n") + ASource + QStringLiteral("\r\n") + QStringLiteral("建议根据情况立即另存一下."));
    } else
        LoadStartupFile(AFileName);

    if (FScorePanel) FScorePanel->RedrawOnResize = true;
    const TNbx4Globals &G = Nbx4Globals();
    if (G.AppOptions.General.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup) RestoreWindowPosAndSize();
    if (G.AppOptions.General.LastWindowsState.bShowQuickStartWindowWhenStartup) ShowQuickStartWindow();
    SidePanel_RestoreAtStartup();
    if (G.AppOptions.General.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup)
        Operation_ShowFloatTool(G.AppOptions.General.LastWindowsState.LastStatus_FloatToolForm.bShow);
    else
        Operation_ShowFloatTool(true);

    Operation_SetViewScaleLevel(G.AppOptions.General.ViewScaleLevelWhenStartup);
    PlaceFloatToolWindowAgainIfNotMoved();
    activateWindow();
    UpdatePartNameInfo();
    if (FPageControl->currentIndex() == 0 && FScorePanel) FScorePanel->MySetFocus();

    if (FbOtherNBXRunningWhenFormActive)
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("注意：检测到已经有Numbrix程序在运行！"));
    ShowStartWorkWindowIfNeeded(AFileName.isEmpty());
    ShowFirstRunMessage();
}

bool TFormNbx4Main::IsAnotherInstanceRunning()
{
    // The lock lives as long as the window; a lock left by a process that no longer runs is taken
    // over.
    FInstanceLock = std::make_unique<QLockFile>(StateFile(Nbx4FileName_InstanceLock));
    FInstanceLock->setStaleLockTime(0);
    if (FInstanceLock->tryLock(0)) return false;
    FInstanceLock.reset();
    return true;
}

bool TFormNbx4Main::CheckAndLoadAutoSaveFile(QString &AFileName)
{
    AFileName.clear();
    const bool bMarkerExisted = LogFileExists();
    const QDateTime AMarkerTime = bMarkerExisted ? QFileInfo(GetLogFileName()).lastModified() : QDateTime();
    // A second instance leaves the first one's marker as it is: the first removes it when it closes.
    if (!(bMarkerExisted && FbOtherNBXRunningWhenFormActive)) FbCreatedRunMarker = CreateLogFile();
    // Only an auto-save that the crashed run wrote (not older than its marker) is its document; an
    // older one belongs to an earlier run that ended normally.
    const QFileInfo AAutoSave(StateFile(Nbx4FileName_AutoSave));
    const bool bAutoSaveOfCrashedRun = AAutoSave.isFile() && AAutoSave.lastModified() >= AMarkerTime;
    if (bMarkerExisted && !FbOtherNBXRunningWhenFormActive && bAutoSaveOfCrashedRun && LoadAutoSaveFileForOpen())
        AFileName = FFileNameOpened;
    return !AFileName.isEmpty();
}

bool TFormNbx4Main::LoadAutoSaveFileForOpen()
{
    const QString AAutoSave = StateFile(Nbx4FileName_AutoSave);
    if (!QFileInfo::exists(AAutoSave)) return false;
    const QString ACopy = StateFile(Nbx4FileName_AutoSaveForOpen);
    QFile AFile(AAutoSave);
    if (!AFile.open(QIODevice::ReadOnly)) return false;
    FAutoSaveTime = QFileInfo(AAutoSave).lastModified();
    if (!ScoreFile_WriteBytes(ACopy, AFile.readAll())) return false;
    // The copy carries the auto-save's time, so that its age is the age of the text.
    if (QFile ACopyFile(ACopy); ACopyFile.open(QIODevice::ReadWrite))
        ACopyFile.setFileTime(FAutoSaveTime, QFileDevice::FileModificationTime);
    FbLoadingRecoveryCopy = true;
    LoadFile(ACopy, QString(), true);
    FbLoadingRecoveryCopy = false;
    return true;
}

std::optional<QString> TFormNbx4Main::ReadAutoSaveSource() const
{
    QFile AFile(StateFile(Nbx4FileName_AutoSaveSource));
    if (!AFile.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray ABytes = AFile.readAll();
    if (!ABytes.startsWith("\xFF\xFE") || ABytes.size() % 2 != 0) return std::nullopt;
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(ABytes.constData() + 2), (ABytes.size() - 2) / 2)
        .trimmed();
}

void TFormNbx4Main::LoadStartupFile(QString &AFileName)
{
    AFileName.clear();
    FbStartFileIsPracticePiece = false;
    if (FbFirstRun) {
        const QStringList &AList = DemoFiles_GetList();
        const QString APractice = AList.isEmpty() ? QString() : DemoFiles_GetFullFileName(AList.first());
        if (!APractice.isEmpty() && QFileInfo::exists(APractice)) {
            LoadFile(APractice, QString(), true);
            FbStartFileIsPracticePiece = true;
            return;
        }
        // Without the practice piece the score the user named is better than an empty page.
    }
    for (const QString &AArg : FArguments) {
        if (AArg.endsWith(QStringLiteral(".nbxabc"), Qt::CaseInsensitive) && QFileInfo(AArg).isFile())
            AFileName = QFileInfo(AArg).absoluteFilePath();
    }
    LoadFile(AFileName, QString(), true);
}

void TFormNbx4Main::ShowFirstRunMessage()
{
    if (FbFirstRun && FbStartFileIsPracticePiece)
        TRkMyUtilsWindows::MyShowMessage(
            QStringLiteral("发现这是您第一次运行本软件，\r\n已经为您自动打开了一首练习曲供您练习。"));
}

// ---- Window layout -------------------------------------------------------------------------------

void TFormNbx4Main::SaveWindowPosAndSize()
{
    auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState.LastStatus_MainForm;
    AState.bMaximized = isMaximized();
    AState.Pos = pos();
    AState.Size = size();
    SidePanel_SaveState();
    SaveWindowPosAndSize_FloatToolForm();
    if (!FbKeepOptionsFile) Nbx4Globals().AppOptions.SaveToFile();
}

void TFormNbx4Main::RestoreWindowPosAndSize()
{
    RestoreWindowPosAndSize_FloatToolForm();
    RestoreWindowPosAndSize_MainForm();
}

void TFormNbx4Main::RestoreWindowPosAndSize_MainForm()
{
    const auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState.LastStatus_MainForm;
    if (AState.bMaximized) {
        showMaximized();
        return;
    }
    const QScreen *AScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!AScreen) return;
    const QRect AScreenRect(QPoint(0, 0), AScreen->size());
    const QRect ARect(AState.Pos, AState.Size);
    if (ARect.isValid() && AScreenRect.contains(ARect)) {
        move(ARect.topLeft());
        resize(ARect.size());
    }
}

// ---- The general timer and its background writes ---------------------------------------------------

void TFormNbx4Main::tmrGeneralTimer()
{
    ++FTimerCount;
    if (!FbFirstActivationDone) return;
    if (FTimerCount % Nbx4AutoSaveTicks == 0) AutoSave();
    if (FTimerCount % Nbx4UsageSaveTicks == 0) {
        IncUsageMinuteCount();
        const QByteArray ABytes = UsageInfo_ToBytes(GetUsageInfo());
        const QString AFileName = GetUsageInfoFileName();
        FBackgroundQueue.start([AFileName, ABytes] { ScoreFile_WriteBytes(AFileName, ABytes); });
    }
}

void TFormNbx4Main::AutoSave()
{
    // A second running instance keeps its hands off the recovery copy of the first.
    if (FbOtherNBXRunningWhenFormActive || !FABCSynRichEdit) return;
    const QString AText = FABCSynRichEdit->GetLinesText();
    const QString AFileName = StateFile(Nbx4FileName_AutoSave);
    // The name of the document goes beside the text, so that a recovery can say where it came from.
    const QString ASourceFile = StateFile(Nbx4FileName_AutoSaveSource);
    const QString ASource = FFileNameOpened;
    FBackgroundQueue.start([AFileName, AText, ASourceFile, ASource] {
        ScoreFile_WriteText(ASourceFile, ASource);
        ScoreFile_WriteText(AFileName, AText);
    });
}

void TFormNbx4Main::WaitForBackgroundWrites()
{
    FBackgroundQueue.waitForDone();
}

// ---- Closing --------------------------------------------------------------------------------------

bool TFormNbx4Main::FormCloseQuery()
{
    if (!CheckIfOpenFileIsModified()) return false;
    SaveWindowPosAndSize();
    if (FbCreatedRunMarker) DeleteLogFile();
    return true;
}

void TFormNbx4Main::closeEvent(QCloseEvent *AEvent)
{
    if (FormCloseQuery()) {
        if (FtmrGeneral) FtmrGeneral->stop();
        WaitForBackgroundWrites();
        // The program ends with this window: the tool windows, the quick-start window and any other
        // window of the program close with it, so that none of them keeps the program running.
        for (QWidget *AWindow : QApplication::topLevelWidgets())
            if (AWindow != this && AWindow->isVisible()) AWindow->close();
        AEvent->accept();
    } else
        AEvent->ignore();
}

// ---- Faults ---------------------------------------------------------------------------------------

void TFormNbx4Main::AppExceptionEvent(const QString &AMessage)
{
    const bool bAccessViolation = AMessage.startsWith(QStringLiteral("Access violation"));
    if (bAccessViolation || FExceptionCount == 0) {
        const QString ATextFile = StateFile(Nbx4FileName_ErrorText);
        const QString ADocFile = StateFile(Nbx4FileName_ErrorDoc);
        const QString AImageFile = StateFile(Nbx4FileName_ErrorImage);
        // No stack trace is available: the line after the empty line stays empty.
        ScoreFile_WriteText(ATextFile, AMessage + QStringLiteral("\r\n\r\n"));
        if (FABCSynRichEdit) FABCSynRichEdit->SaveFile(ADocFile, true);
        TRkMyUtilsVCL::CopyFormImageToBmpFile(this, AImageFile);

        QString AText = QStringLiteral(
            "发生如下异常：\r\n%1\r\n\r\n出错的消息已被保存为%2.\r\n出错的文档已被保存为%3.\r\n"
            "程序窗体图像已被保存为%4.\r\n\r\n建议您将上述3个文件发送给软件作者并说明情况，以便排查问题.")
                            .arg(AMessage, QDir::toNativeSeparators(ATextFile), QDir::toNativeSeparators(ADocFile),
                                QDir::toNativeSeparators(AImageFile));
        if (bAccessViolation)
            AText += QStringLiteral("\r\n\r\n") + QStringLiteral("程序即将关闭.\r\n\r\n")
                + QStringLiteral("关闭之后，您可以重启软件，点击菜单“文件-->"
                                 "打开自动保存的文件”即可恢复在两三分钟之前的备份. 另存一下即可.");
        TRkMyUtilsWindows::MyMessageBox(AText, QStringLiteral("Numbrix"), mbkError);
        if (bAccessViolation) {
            WaitForBackgroundWrites();
            QCoreApplication::exit(1);
        }
    } else
        TRkMyUtilsWindows::MyMessageBox(AMessage, QStringLiteral("Numbrix"), mbkError);
    ++FExceptionCount;
}
