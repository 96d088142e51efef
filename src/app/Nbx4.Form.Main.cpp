#include "Nbx4.Form.Main.h"

#include "MyUtils.Melody.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.App.Icon.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Basic.AppOptionsGfx.h"
#include "Nbx4.Basic.CachedFontInfo.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Basic.RunMarker.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Basic.UsageInfo.h"
#include "Nbx4.Form.QuickStart.h"
#include "Nbx4.HMI.Common.h"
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
#include <QWindow>
#include <QVBoxLayout>

#include <algorithm>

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
    // The program's icon for this window, every other window of the program and the score file type.
    QApplication::setWindowIcon(Nbx4ProgramIcon());
    setWindowIcon(QApplication::windowIcon());

    LoadUsageInfo();
    // The options' defaults choose the start-up zoom from the screen (a test may have put a screen
    // of its own in place).
    if (!G.ScreenMetrics) G.ScreenMetrics = Nbx4GetPrimaryScreenMetrics;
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
    // Every dialog, message box and tool window opens wholly on the screen, over this window.
    TNbx4HMICommon::InstallDialogPlacement();
    SetupKeyInput();
    SetupTypedTextGate();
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

void TFormNbx4Main::UpdateStatusMessage()
{
    const QString &AError = FABCSynRichEdit->LastCompileError();
    ShowStatusMessage(AError);
}

// The options file was not read whole: say which file and why, and where it was kept. A file that
// could not be set aside is not written over by this run (the options record refuses to).
void TFormNbx4Main::ShowDamagedOptionsFile(bool bRepaired, const QString &AReason, const QString &AKeptAs)
{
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
    if (!AFileName.isEmpty())
        ShowRecoveryMessage();
    else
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
    PlaceFloatToolWindowWhenFramed();
    activateWindow();
    UpdatePartNameInfo();
    if (FPageControl->currentIndex() == 0 && FScorePanel) FScorePanel->MySetFocus();

    if (FbOtherNBXRunningWhenFormActive)
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("注意：检测到已经有Numbrix程序在运行！"));
    ShowStartWorkWindowIfNeeded(AFileName.isEmpty());
    ShowFirstRunMessage();
}

void TFormNbx4Main::LoadStartupFile(QString &AFileName)
{
    AFileName.clear();
    FbStartFileIsPracticePiece = false;
    FbStartFileNamed = false;
    // The last score named that exists wins; a name that is no file is reported, as an open from
    // the menu reports it.
    QStringList AMissing;
    for (const QString &AArg : FArguments) {
        const QFileInfo AInfo(AArg);
        if (!AInfo.isFile())
            AMissing << ScoreFile_NotAFileMessage(AArg);
        else if (AArg.endsWith(QStringLiteral(".nbxabc"), Qt::CaseInsensitive))
            AFileName = AInfo.absoluteFilePath();
    }
    // On the first run the practice piece opens, unless the user named a score (a double-click on a
    // score file starts the program that way): that score is what the user asked for.
    if (FbFirstRun && AFileName.isEmpty()) {
        const QStringList &AList = DemoFiles_GetList();
        const QString APractice = AList.isEmpty() ? QString() : DemoFiles_GetFullFileName(AList.first());
        if (!APractice.isEmpty() && QFileInfo::exists(APractice)) {
            LoadFile(APractice, QString(), true);
            FbStartFileIsPracticePiece = true;
        } else
            LoadFile(QString(), QString(), true);
    } else {
        FbStartFileNamed = LoadFile(AFileName, QString(), true) && !AFileName.isEmpty();
        // A refused file (too large) leaves no document behind it: a new one opens, as after any
        // other file that could not be opened, and the start goes on as one without a file.
        if (!AFileName.isEmpty() && !FbStartFileNamed) {
            LoadFile(QString(), QString(), true);
            AFileName.clear();
        }
    }
    if (!AMissing.isEmpty()) TRkMyUtilsWindows::MyShowMessage(AMissing.join(QStringLiteral("\r\n")));
}

void TFormNbx4Main::ShowFirstRunMessage()
{
    if (!FbFirstRun) return;
    if (FbStartFileIsPracticePiece)
        TRkMyUtilsWindows::MyShowMessage(
            QStringLiteral("发现这是您第一次运行本软件，\r\n已经为您自动打开了一首练习曲供您练习。"));
    else if (FbStartFileNamed && !DemoFiles_GetList().isEmpty()
             && QFileInfo::exists(DemoFiles_GetFullFileName(DemoFiles_GetList().first())))
        TRkMyUtilsWindows::MyShowMessage(
            QStringLiteral("发现这是您第一次运行本软件，已经为您打开了您指定的乐谱。\r\n\r\n"
                           "软件自带了练习曲和示范曲，可以点击菜单“帮助-->示范曲谱”打开练习。"));
}

// ---- Window layout -------------------------------------------------------------------------------

void TFormNbx4Main::SaveWindowPosAndSize()
{
    auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState.LastStatus_MainForm;
    AState.bMaximized = isMaximized();
    // The frame's place (title bar included) and the client's size.
    AState.Pos = frameGeometry().topLeft();
    AState.Size = size();
    SidePanel_SaveState();
    SaveWindowPosAndSize_FloatToolForm();
    // A damaged options file this run could not set aside is not written over (the record refuses).
    Nbx4Globals().AppOptions.SaveToFile();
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
    const QRect ARect(AState.Pos, AState.Size);
    if (!ARect.isValid()) return;
    // A window manager that has not framed the window yet: the size now (at most the screen's),
    // the frame's place once the window has taken that size (asked together, each request would
    // carry the other's old half) or half a second after it was framed without taking it exactly
    // (a window manager may adjust the size), and the size cut again once the frame is known if the
    // framed window does not fit the screen. The place is taken only when the frame there lies
    // wholly inside the screen's free area; else the window goes to its first place, centred.
    // A timer looks for each step (soon after the window shows, before the user can move it), so
    // that no move or resize of the user's is ever undone.
    if (!FitKeptSizeToScreen(ARect)) {
        const QSize ASize = ARect.size().boundedTo(AScreen->availableGeometry().size());
        resize(ASize);
        FKeptRectToFitWhenFramed = ARect;
        auto *ATimer = new QTimer(this);
        ATimer->setInterval(25);
        QObject::connect(ATimer, &QTimer::timeout, this,
            [this, ATimer, ASize, ATries = 0, AFramedTicks = 0, bPlaced = false]() mutable {
            if (frameGeometry().size() != size()) ++AFramedTicks;
            if (!bPlaced && windowHandle() && (windowHandle()->size() == ASize || AFramedTicks > 20)) {
                // The kept place where the frame fits there, else the window's own first place.
                const QPoint AKept = FKeptRectToFitWhenFramed.topLeft();
                FbKeptPlaceTaken = TNbx4HMICommon::PlaceWindow(this, AKept, GetFirstRestPlace(frameGeometry())) == AKept;
                bPlaced = true;
            }
            if ((bPlaced && FitKeptSizeWhenFramed()) || ++ATries > 200) {
                FKeptRectToFitWhenFramed = QRect();
                ATimer->deleteLater();
            }
        });
        ATimer->start();
    }
}

bool TFormNbx4Main::FitKeptSizeToScreen(const QRect &ARect)
{
    const QScreen *AScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!AScreen) return true;
    const QSize AFrame = frameGeometry().size() - size();
    // Shown but not framed yet: the frame decides both the room and where the client goes.
    if (AFrame.isEmpty() && isVisible()) return false;
    // A size kept from a larger screen is cut to this screen's free area (less the window's frame),
    // and the window moved onto it: else its status bar and scroll bars would lie below the screen.
    const QRect AFree = AScreen->availableGeometry();
    const QSize ARoom = (AFree.size() - AFrame).expandedTo(minimumSizeHint());
    QRect AFramed;
    if (ARect.width() > ARoom.width() || ARect.height() > ARoom.height()) {
        const QSize ASize = ARect.size().boundedTo(ARoom);
        const QSize AOuter = ASize + AFrame;
        AFramed = QRect(
            QPoint(std::clamp(ARect.left(), AFree.left(), std::max(AFree.left(), AFree.right() + 1 - AOuter.width())),
                std::clamp(ARect.top(), AFree.top(), std::max(AFree.top(), AFree.bottom() + 1 - AOuter.height()))),
            ASize);
    } else if (AFree.contains(QRect(ARect.topLeft(), ARect.size() + AFrame)))
        // Only a place whose frame lies wholly inside the free area is taken.
        AFramed = ARect;
    else
        return true;
    FbKeptPlaceTaken = true;
    if (!isVisible()) {
        // Placed with its frame when it is made.
        resize(AFramed.size());
        move(AFramed.topLeft());
    } else
        // Place and size in one request, the client inside the frame the window manager made: two
        // requests would each carry the other's old half.
        setGeometry(QRect(AFramed.topLeft() + (geometry().topLeft() - frameGeometry().topLeft()), AFramed.size()));
    return true;
}

QPoint TFormNbx4Main::GetFirstRestPlace(const QRect &AFrame) const
{
    const QScreen *AScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    if (FbKeptPlaceTaken || !AScreen) return AFrame.topLeft();
    return AScreen->availableGeometry().center() - QRect(QPoint(), AFrame.size()).center();
}

bool TFormNbx4Main::FitKeptSizeWhenFramed()
{
    if (!FKeptRectToFitWhenFramed.isValid()) return true;
    if (frameGeometry().size() == size()) return false;
    // Framed: cut only when the framed window does not fit the screen.
    const QScreen *AScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    if (AScreen && !AScreen->availableGeometry().contains(frameGeometry())) FitKeptSizeToScreen(FKeptRectToFitWhenFramed);
    FKeptRectToFitWhenFramed = QRect();
    return true;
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

void TFormNbx4Main::WaitForBackgroundWrites()
{
    FBackgroundQueue.waitForDone();
}

// ---- Closing --------------------------------------------------------------------------------------

bool TFormNbx4Main::FormCloseQuery()
{
    if (!CheckIfOpenFileIsModified()) return false;
    SaveWindowPosAndSize();
    DeleteOwnRunMarker();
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
        // A copy for the report: the document itself stays modified, so that its own save question
        // still comes.
        if (FABCSynRichEdit) FABCSynRichEdit->SaveFile(ADocFile, false);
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
