#pragma once
// The editor window of the benchmarks on the road through the real window (headless, 1200 x 900):
// shown and activated, message boxes answered OK, the start window off, holding a score text and
// drawn once; and the keys sent to its page view as the user types them.

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>

#include <memory>

// The editor window, shown and activated, holding AText and drawn once; message boxes answer OK.
inline std::unique_ptr<TFormNbx4Main> OpenBenchWindow(const QString &AText)
{
    const QString AFolder = QDir::tempPath() + QStringLiteral("/numbrix-bench-editor");
    QDir().mkpath(AFolder);
    Nbx4Globals().Services.Folders.SetBoth(AFolder);
    TRkMyUtilsWindows::SetMessageBoxAnswerer([](const TrecRkMessageBoxRequest &) { return mbrOK; });
    auto Form = std::make_unique<TFormNbx4Main>(QStringList());
    Form->resize(1200, 900);
    Form->show();
    // The start window would wait for the user.
    Nbx4Globals().AppOptions.General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    Form->FormActivate();
    TRkABCSynRichEdit *Edit = Form->ABCSynRichEdit();
    Edit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange::Create(0, int32_t(Edit->GetLinesText().size())), AText});
    Form->Redraw(false);
    return Form;
}

// A key pressed in the page view, and the page view repainted as the event loop would.
inline void SendBenchKey(
    TFormNbx4Main &AForm, int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier, const QString &AText = QString())
{
    QKeyEvent APress(QEvent::KeyPress, AKey, AModifiers, AText);
    QCoreApplication::sendEvent(AForm.ScorePanel(), &APress);
    AForm.ScorePanel()->repaint();
}

// The caret right of a note in the middle of the score, typing on from there with no automatic barline.
inline void PutCaretInTheMiddle(TFormNbx4Main &AForm)
{
    const TNbx4SimpleBuffer *B = AForm.GetSimpleBuffer();
    int32_t AMiddle = B->Basic_GetLast() / 2;
    while (AMiddle > 0 && !B->Basic_IsNote(AMiddle)) --AMiddle;
    AForm.SetCaretPos(TrecNbx4CaretPos_Index::Create(AMiddle, true));
    AForm.NotesTypedInRowCount = 1;
}

// The digit 5 typed there, to the repainted page.
inline void TypeNoteInTheMiddle(TFormNbx4Main &AForm)
{
    PutCaretInTheMiddle(AForm);
    SendBenchKey(AForm, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
}
