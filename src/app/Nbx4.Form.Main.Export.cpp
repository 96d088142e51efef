// The score out of the program: printing a range of pages, and exporting pictures, PDF, a Word
// document and a MIDI file. Every command shows its operation hint, runs the checks before an
// export, asks where to write with a save dialog that remembers its folder, then writes.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Dialogs.h"
#include "MyUtils.ImageFile.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.ExportFiles.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.Form.SelectFormatAndResForExportImage.h"
#include "Nbx4.SimpleBuffer.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>

namespace {
// The word-processor document shows each page as a picture of this resolution.
constexpr float cWordDocDpi = 300;

const QString cImageFileDialogName = QStringLiteral("ExportToImageFileDialog");

// The picture dialog's file types, in the order of the format dialog's choices.
const QStringList &ImageFileFilters()
{
    static const QStringList AFilters {QStringLiteral("png文件 (*.png)"), QStringLiteral("透明png文件 (*.png)"),
        QStringLiteral("gif文件 (*.gif)"), QStringLiteral("jpg文件 (*.jpg)"), QStringLiteral("bmp文件 (*.bmp)"),
        QStringLiteral("tif文件 (*.tif)")};
    return AFilters;
}

// The default extension of a file type by its 1-based filter index; "png" for any other.
QString DefaultExtOfImageFilterIndex(int32_t AFilterIndex)
{
    static const char *const cExts[] = {"png", "png", "gif", "jpg", "bmp", "tif"};
    if (AFilterIndex < 1 || AFilterIndex > 6) return QStringLiteral("png");
    return QString::fromLatin1(cExts[AFilterIndex - 1]);
}

QString FolderWithSlash(const QString &AFileName)
{
    QString AFolder = QFileInfo(AFileName).absolutePath();
    if (!AFolder.endsWith(u'/')) AFolder += u'/';
    return AFolder;
}

// The proposed name of an export: the document's file name (or title) with that extension, in no folder.
QString ProposedFileName(const QString &AExtName)
{
    return QFileInfo(AutoGetFileName(AExtName)).fileName();
}

// The path of a last-used folder of the run-time options.
TrecNbx4FileLocationInfo &FileLocations()
{
    return Nbx4Globals().RuntimeOptions.FileLocationInfo;
}
} // namespace

// ---- Dialogs and messages -------------------------------------------------------------------------------

QString TFormNbx4Main::ShowExportSaveDialog(const QString &ATitle, const QString &AFilter,
    const QString &ADefaultSuffix, const QString &AFileName, QString &AFolder)
{
    QFileDialog ADialog(
        this, ATitle, TRkMyUtilsDialogs::StartFolder(AFolder, TrecNbx4FileLocationInfo::GetUserDocFolder()), AFilter);
    ADialog.setAcceptMode(QFileDialog::AcceptSave);
    ADialog.setDefaultSuffix(ADefaultSuffix);
    ADialog.selectFile(AFileName);
    if (TRkMyUtilsDialogs::Execute(&ADialog) != QDialog::Accepted || ADialog.selectedFiles().isEmpty())
        return QString();
    const QString AChosen = ADialog.selectedFiles().first();
    if (AChosen.isEmpty()) return QString();
    AFolder = FolderWithSlash(AChosen);
    return AChosen;
}

bool TFormNbx4Main::ShowExportToImageFileDialog(
    const QString &AInitialName, int32_t AFormat, QString &AFileName, bool &bTransparentPNG)
{
    const QFileInfo AInitial(AInitialName);
    const QString AFolder = AInitialName.contains(u'/') ? AInitial.path() : QString();
    QFileDialog ADialog(this, QStringLiteral("输出到图像文件"),
        TRkMyUtilsDialogs::StartFolder(AFolder, TrecNbx4FileLocationInfo::GetUserDocFolder()));
    ADialog.setObjectName(cImageFileDialogName);
    // Qt's own dialog: it reports the change of file type, so that the extension follows it.
    ADialog.setOption(QFileDialog::DontUseNativeDialog);
    ADialog.setAcceptMode(QFileDialog::AcceptSave);
    ADialog.setNameFilters(ImageFileFilters());
    const int32_t AFilterIndex = AFormat + 1;
    if (AFilterIndex >= 1 && AFilterIndex <= ImageFileFilters().size())
        ADialog.selectNameFilter(ImageFileFilters()[AFilterIndex - 1]);
    ADialog.setDefaultSuffix(DefaultExtOfImageFilterIndex(AFilterIndex));
    ADialog.selectFile(AInitial.fileName());
    // Several pages are written under numbered names: the chosen name itself is not overwritten,
    // and the command asks once about the numbered files.
    if (GetSimpleBuffer() && GetSimpleBuffer()->GetPagesCount() > 1)
        ADialog.setOption(QFileDialog::DontConfirmOverwrite);
    connect(&ADialog, &QFileDialog::filterSelected, this,
        [this, &ADialog] { OnExportToImageFileDialogTypeChange(&ADialog); });
    if (TRkMyUtilsDialogs::Execute(&ADialog) != QDialog::Accepted || ADialog.selectedFiles().isEmpty()) return false;
    AFileName = ADialog.selectedFiles().first();
    if (AFileName.isEmpty()) return false;
    bTransparentPNG = ADialog.selectedNameFilter() == ImageFileFilters()[1];
    FileLocations().Path_Image.SetText(FolderWithSlash(AFileName));
    return true;
}

void TFormNbx4Main::OnExportToImageFileDialogTypeChange(QFileDialog *ASender)
{
    if (!ASender || ASender->objectName() != cImageFileDialogName) return;
    const int32_t AFilterIndex = int32_t(ImageFileFilters().indexOf(ASender->selectedNameFilter())) + 1;
    ASender->setDefaultSuffix(DefaultExtOfImageFilterIndex(AFilterIndex));
}

void TFormNbx4Main::ShowExportFailed(const QString &AFileName, const QString &AReason)
{
    TRkMyUtilsWindows::MyMessageBox(
        QStringLiteral("导出文件失败！\r\n\r\n文件：%1\r\n原因：%2").arg(QDir::toNativeSeparators(AFileName), AReason),
        QStringLiteral("Numbrix"), mbkError);
}

void TFormNbx4Main::ShowExportDoneHint(TNbx4OperationHintType AHint, const QStringList &AFileNames)
{
    QStringList ANative;
    for (const QString &AName : AFileNames) ANative << QDir::toNativeSeparators(AName);
    if (ShowOperationHint(AHint, ANative.join(QStringLiteral("\r\n"))) && !AFileNames.isEmpty())
        TRkMyUtilsWindows::OpenExeplorerAndSelectFolder(QFileInfo(AFileNames.first()).absolutePath(), true);
}

// ---- Printing -------------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_Print()
{
    // Without a printer the print dialog could only offer an empty list: say so before any question.
    if (TRkMyUtilsWindows::GetPrinterNames().isEmpty()) {
        TRkMyUtilsWindows::MyMessageBox(QStringLiteral("没有找到打印机，无法打印。\r\n\r\n"
                                                       "请先在系统中安装打印机；也可以先导出PDF文件，再打印PDF文件。"),
            QStringLiteral("Numbrix"), mbkError);
        return false;
    }
    if (!ShowOperationHint(ofhtPrint_Before) || !CheckBeforeExport()) return false;
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    const int32_t APageCount = ABuffer->GetPagesCount();

    QPrinter APrinter(QPrinter::HighResolution);
    QPrintDialog ADialog(&APrinter, this);
    ADialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection);
    ADialog.setMinMax(1, APageCount);
    ADialog.setFromTo(1, APageCount);
    if (TRkMyUtilsDialogs::Execute(&ADialog) != QDialog::Accepted) return false;
    const TRkRange ARange = TNbx4ExportFiles::GetPrintPageRange(
        ADialog.printRange(), ADialog.fromPage(), ADialog.toPage(), APageCount, ABuffer->GetPageIndexOfCaret());

    // The window does not repaint while the printing changes what the pages show.
    setUpdatesEnabled(false);
    const auto AUnlock = qScopeGuard([this] { setUpdatesEnabled(true); });
    TNbx4PrinterTarget ATarget(&APrinter);
    if (ABuffer->Draw_AllSymbols_ToPrinter(ATarget, ARange, FFileNameOpened)) return true;
    // The reason as far as the printer tells it: a file it could not write, or a printer that would
    // not take the job.
    const QString AReason = APrinter.outputFormat() == QPrinter::PdfFormat
        ? QStringLiteral("无法写入文件：%1").arg(QDir::toNativeSeparators(APrinter.outputFileName()))
        : QStringLiteral("打印机“%1”没有接受打印任务，请检查它是否已连接、已开启并且没有暂停。").arg(APrinter.printerName());
    TRkMyUtilsWindows::MyMessageBox(
        QStringLiteral("打印失败！\r\n\r\n原因：%1").arg(AReason), QStringLiteral("Numbrix"), mbkError);
    return false;
}

// ---- Export ---------------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_ExportAllPagesToImageFile2()
{
    if (!ShowOperationHint(ofhtExportToImage_Before) || !CheckBeforeExport()) return false;
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();

    TrecNbx4FormInfo_SelectFormatAndResForExportImage AInfo;
    AInfo.SetToDefault();
    AInfo.Res.PageWidth = Nbx4Globals().DocOptions.Param_Paper.Width;
    AInfo.Res.PageHeight = Nbx4Globals().DocOptions.Param_Paper.Height;
    if (!ExecuteSelectFormatAndResForExportImage(AInfo)) return false;
    const float ADpi = AInfo.Res.GetDPI();

    const QString AInitialName = FileLocations().Path_Image.GetText() + ProposedFileName(QString());
    QString AFileName;
    bool bTransparentPNG = false;
    if (!ShowExportToImageFileDialog(AInitialName, AInfo.FileFormat, AFileName, bTransparentPNG)) return false;

    const QStringList ANames = TNbx4ExportFiles::ImageFileNames(AFileName, ABuffer->GetPagesCount());
    if (ANames.size() > 1) {
        QStringList AExisting;
        for (const QString &AName : ANames)
            if (QFileInfo::exists(AName)) AExisting << QDir::toNativeSeparators(AName);
        if (!AExisting.isEmpty()
            && !TRkMyUtilsWindows::MyYesNoBox(QStringLiteral("下列文件已经存在：\r\n\r\n%1\r\n\r\n是否覆盖？")
                                                  .arg(AExisting.join(QStringLiteral("\r\n"))),
                QStringLiteral("询问")))
            return false;
    }
    // The file's own extension names the format (the transparent PNG is a png).
    QString AFormat = QFileInfo(AFileName).suffix().toLower();
    if (AFormat == QStringLiteral("tiff")) AFormat = QStringLiteral("tif");
    if (AFormat == QStringLiteral("jpeg")) AFormat = QStringLiteral("jpg");
    if (!QStringList {QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("bmp"),
            QStringLiteral("tif")}
             .contains(AFormat))
        AFormat = DefaultExtOfImageFilterIndex(AInfo.FileFormat + 1);
    QString AFailedFile, AError;
    if (!TNbx4ExportFiles::WriteImages(*ABuffer, AFileName, AFormat, ADpi, bTransparentPNG, AFailedFile, AError)) {
        ShowExportFailed(AFailedFile, AError);
        return false;
    }
    ShowExportDoneHint(ofhtExportToImage_After, ANames);
    return true;
}

bool TFormNbx4Main::Operation_ExportToPdf()
{
    if (!ShowOperationHint(ofhtExportToPdf_Before) || !CheckBeforeExport()) return false;
    QString AFolder = FileLocations().Path_Pdf.GetText();
    const QString AFileName = ShowExportSaveDialog(QStringLiteral("导出PDF文件"), QStringLiteral("pdf文件(*.pdf)"),
        QStringLiteral("pdf"), ProposedFileName(QStringLiteral(".pdf")), AFolder);
    if (AFileName.isEmpty()) return false;
    FileLocations().Path_Pdf.SetText(AFolder);
    QString AError;
    if (!TNbx4ExportFiles::WritePdf(*GetSimpleBuffer(), AFileName, FFileNameOpened, AError)) {
        ShowExportFailed(AFileName, AError);
        return false;
    }
    ShowExportDoneHint(ofhtExportToPdf_After, {AFileName});
    return true;
}

bool TFormNbx4Main::Operation_ExportToWordDoc()
{
    if (!ShowOperationHint(ofhtExportToWord_Before) || !CheckBeforeExport()) return false;
    // The document is written here, always in the newer format.
    const QString AExt = QStringLiteral(".docx");
    QString AFolder = FileLocations().Path_Pdf.GetText();
    const QString AFileName = ShowExportSaveDialog(QStringLiteral("导出Word文档"),
        QStringLiteral("Word文件(*%1)").arg(AExt), AExt.mid(1), ProposedFileName(AExt), AFolder);
    if (AFileName.isEmpty()) return false;
    FileLocations().Path_Pdf.SetText(AFolder);
    QString AError;
    if (!TNbx4ExportFiles::WriteWordDoc(*GetSimpleBuffer(), AFileName, cWordDocDpi, AError)) {
        ShowExportFailed(AFileName, AError);
        return false;
    }
    ShowExportDoneHint(ofhtExportToWord_After, {AFileName});
    return true;
}

bool TFormNbx4Main::Operation_ExportToMidi()
{
    if (!ShowOperationHint(ofhtExportToMidi_Before) || !CheckModifiedBeforeExport()) return false;
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return false;
    // The melody is made before the dialog, so that a score with nothing to write asks for no name.
    const QByteArray AMidi = TNbx4ExportFiles::MidiFileBytes(*ABuffer);
    if (AMidi.isEmpty()) {
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("乐谱当中没有可以导出的音符."));
        return false;
    }
    QString AFolder = FileLocations().Path_Midi.GetText();
    const QString AFileName = ShowExportSaveDialog(QStringLiteral("导出MIDI文件"), QStringLiteral("mid文件(*.mid)"),
        QStringLiteral("mid"), ProposedFileName(QStringLiteral(".mid")), AFolder);
    if (AFileName.isEmpty()) return false;
    FileLocations().Path_Midi.SetText(AFolder);
    QString AError;
    if (!TRkMyUtilsImageFile::WriteFileAtomically(AFileName, AMidi, AError)) {
        ShowExportFailed(AFileName, AError);
        return false;
    }
    ShowExportDoneHint(ofhtExportToMidi_After, {AFileName});
    return true;
}

bool TFormNbx4Main::RequestExportFolder()
{
    if (!TRkMyUtilsWindows::MyMultilineMessageBox_YesNo(
            QStringLiteral("询问"), {QStringLiteral("即将查看已经导出的示范乐谱文件夹. 是否打开？")}))
        return false;
    TRkMyUtilsWindows::OpenExeplorerAndSelectFolder(DemoFiles_GetFolder() + QStringLiteral("export"), true);
    return true;
}
