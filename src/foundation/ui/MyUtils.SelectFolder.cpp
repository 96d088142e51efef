#include "MyUtils.SelectFolder.h"

#include <QFileDialog>

bool SelectFolder(QString &AFolder, QWidget *AParent)
{
    const QString AChosen = QFileDialog::getExistingDirectory(AParent, QStringLiteral("选择文件夹"), AFolder);
    if (AChosen.isEmpty()) return false;
    AFolder = AChosen;
    return true;
}
