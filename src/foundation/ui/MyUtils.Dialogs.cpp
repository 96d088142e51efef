/*
 * Runs dialogs through an exchangeable answerer kept for the whole process, and picks the folder
 * in which a file dialog opens.
 */
#include "MyUtils.Dialogs.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
TRkDialogAnswerer &Answerer()
{
    // Created at the first call, so it is ready even when used during static initialization.
    static TRkDialogAnswerer AAnswerer;
    return AAnswerer;
}
} // namespace

int TRkMyUtilsDialogs::Execute(QDialog *ADialog)
{
    if (Answerer()) return Answerer()(ADialog);
    return ADialog->exec();
}

void TRkMyUtilsDialogs::SetAnswerer(TRkDialogAnswerer AAnswerer)
{
    Answerer() = std::move(AAnswerer);
}

QString TRkMyUtilsDialogs::StartFolder(const QString &ALastFolder, const QString &AOwnDocFolder)
{
    QString AFolder = QDir::homePath();
    // The first existing folder wins. "." is what QFileInfo gives as the path of a bare file name
    // and would mean the working folder.
    for (const QString &F :
        {ALastFolder, AOwnDocFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)})
        if (!F.isEmpty() && F != QStringLiteral(".") && QFileInfo(F).isDir()) {
            AFolder = F;
            break;
        }
    if (!AFolder.endsWith(u'/')) AFolder += u'/';
    return AFolder;
}
