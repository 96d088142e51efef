#pragma once
// The run marker "NbxLog.txt" of the state folder: created once the program has started, deleted
// when the main window closes. Finding it at start-up means that the previous run did not end
// normally, so the auto-saved document is recovered.

#include <QString>

QString GetLogFileName();
// An empty UTF-16 text: its byte-order mark only. False when it cannot be written.
bool CreateLogFile();
// The same marker under another name (the run marker of another instance's slot).
bool CreateRunMarkerFile(const QString &AFileName);
void DeleteLogFile();
bool LogFileExists();
