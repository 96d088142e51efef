#pragma once
// The program's application object: it hands every fault that reaches the event loop to the main
// window's error report instead of letting it end the program.

#include <QApplication>

#include <memory>

class QTranslator;

class TNbx4Application : public QApplication
{
public:
    TNbx4Application(int &argc, char **argv);
    bool notify(QObject *AReceiver, QEvent *AEvent) override;
};

// Qt's own texts (standard buttons of message boxes and dialogs, the file dialogs, the context menu
// of the text view) in the language of the program's interface, Simplified Chinese, from Qt's
// translation catalogue (Debian's qt6-translations-l10n), with the few file-dialog words the
// catalogue lacks ("Folder", "Drive"). Gives the translator installed in the application, or null
// (and nothing changes) when the catalogue is not installed.
QTranslator *Nbx4_InstallQtTranslation(QCoreApplication *AApp, const QString &ALocaleName = QStringLiteral("zh_CN"));

// The program's locale is Simplified Chinese whatever the desktop's language, so that Qt's dialogs
// show file types, dates and month names in Chinese. Call it before the application object is made
// and before any other thread runs: it sets the environment just while Qt reads the system locale
// (which its file dialogs use for dates), then puts the desktop's variables back.
void Nbx4_UseChineseLocale();

// The program's start-up up to its application object: the locale of the interface, then the
// application object with Qt's texts in Chinese. The program and the tests that start as the
// program starts both begin with it.
std::unique_ptr<TNbx4Application> Nbx4_StartApplication(int &argc, char **argv);

// What the running program does with a fault that reached the event loop: the main window's
// report when there is a main window, else a plain message.
void Nbx4_HandleException(const QString &AMessage);
