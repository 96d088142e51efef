#pragma once
// The program's application object: it hands every fault that reaches the event loop to the main
// window's error report instead of letting it end the program.

#include <QApplication>

class QTranslator;

class TNbx4Application : public QApplication
{
public:
    TNbx4Application(int &argc, char **argv);
    bool notify(QObject *AReceiver, QEvent *AEvent) override;
};

// Qt's own texts (standard buttons of message boxes and dialogs, the file dialogs, the context menu
// of the text view) in the language of the program's interface, Simplified Chinese, from Qt's
// translation catalogue (Debian's qt6-translations-l10n). Gives the translator installed in the
// application, or null (and nothing changes) when the catalogue is not installed.
QTranslator *Nbx4_InstallQtTranslation(QCoreApplication *AApp, const QString &ALocaleName = QStringLiteral("zh_CN"));

// What the running program does with a fault that reached the event loop: the main window's
// report when there is a main window, else a plain message.
void Nbx4_HandleException(const QString &AMessage);
