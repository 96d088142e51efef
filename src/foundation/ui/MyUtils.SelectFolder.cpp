/*
 * Runs a folder dialog through TRkMyUtilsDialogs::Execute and writes the first selected path back
 * to AFolder; a cancelled dialog or an empty selection returns false beforehand.
 */
#include "MyUtils.SelectFolder.h"

#include "MyUtils.Dialogs.h"

#include <QFileDialog>

bool SelectFolder(QString &AFolder, QWidget *AParent)
{
    QFileDialog ADialog(AParent, QStringLiteral("选择文件夹"), AFolder);
    ADialog.setFileMode(QFileDialog::Directory);
    ADialog.setOption(QFileDialog::ShowDirsOnly);
    if (TRkMyUtilsDialogs::Execute(&ADialog) != QDialog::Accepted || ADialog.selectedFiles().isEmpty()) return false;
    const QString AChosen = ADialog.selectedFiles().first();
    if (AChosen.isEmpty()) return false;
    AFolder = AChosen;
    return true;
}
