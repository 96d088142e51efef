#pragma once
// The program's application object: it hands every fault that reaches the event loop to the main
// window's error report instead of letting it end the program.

#include <QApplication>

class TNbx4Application : public QApplication
{
public:
    TNbx4Application(int &argc, char **argv);
    bool notify(QObject *AReceiver, QEvent *AEvent) override;
};

// What the running program does with a fault that reached the event loop: the main window's
// report when there is a main window, else a plain message.
void Nbx4_HandleException(const QString &AMessage);
