#pragma once
// The window "检查播放无声问题" for a user who hears nothing when playing: the MIDI outputs found, how
// opening the output went at start-up (with a hint for this platform when it failed), a demonstration
// MIDI file to open in the desktop's player, and a reminder to check the speakers.

#include "Nbx4.Form.Modal.h"

#include <QStringList>

#include <functional>

class QPlainTextEdit;
class QToolButton;

struct TrecNbx4CheckMidiOutLinks
{
    // One line per output (the melody player's device list).
    QStringList DeviceList;
    // Why the output did not open at start-up; empty when it opened.
    QString MessageForOpenMidi;
    // Opens the demonstration MIDI file (the editor window's TestMidiFile).
    std::function<void()> TestMidiFile;
};

class TFormCheckMidioutDevice : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TFormCheckMidioutDevice(const TrecNbx4CheckMidiOutLinks &ALinks, QWidget *AParent = nullptr);

    // The memo's text, line by line.
    static QStringList MemoLines(const TrecNbx4CheckMidiOutLinks &ALinks);

    QPlainTextEdit *Memo1 = nullptr;
    QToolButton *sbtnOpenMidiFile = nullptr; // "打开midi文件"

protected:
    // Enter or Esc closes with OK.
    bool FormKeyDown(QKeyEvent *AKey) override;

private:
    TrecNbx4CheckMidiOutLinks FLinks;
};

// Shows the window modally; always True.
bool ExecuteCheckMidioutDevice(const TrecNbx4CheckMidiOutLinks &ALinks);
