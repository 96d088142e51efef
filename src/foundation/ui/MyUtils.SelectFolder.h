#pragma once
// The folder picker.

#include <QString>

class QWidget;

// Shows the desktop's folder dialog titled "选择文件夹", starting in AFolder; on OK the chosen
// folder becomes AFolder and the result is True. Cancel leaves AFolder as it was.
bool SelectFolder(QString &AFolder, QWidget *AParent = nullptr);
