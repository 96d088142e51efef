/*
 * Keeps the marker file in the state folder; create, delete and find go through the same
 * GetLogFileName path, so they must run with an unchanged state folder.
 */
#include "Nbx4.Basic.RunMarker.h"

#include "Nbx4.Basic.Services.h"

#include <QFile>
#include <QFileInfo>

QString GetLogFileName()
{
    return Nbx4StateFolder() + QStringLiteral("NbxLog.txt");
}

bool CreateLogFile()
{
    return CreateRunMarkerFile(GetLogFileName());
}

bool CreateRunMarkerFile(const QString &AFileName)
{
    QFile File(AFileName);
    // Truncate empties a leftover marker, so it ends as two bytes again.
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    static const char cUtf16LEByteOrderMark[2] = {char(0xFF), char(0xFE)};
    return File.write(cUtf16LEByteOrderMark, 2) == 2;
}

void DeleteLogFile()
{
    QFile::remove(GetLogFileName());
}

bool LogFileExists()
{
    return QFileInfo(GetLogFileName()).isFile();
}
