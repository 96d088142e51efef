#pragma once
// The real main window for widget tests: a fresh program-wide object whose folders are a temporary
// folder (with an options file there, so the start is not a first run), message boxes answered OK
// without showing, and the window shown offscreen after its first activation.

#include "MyUtils.Melody.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4FakeMidi.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.UndoRedo.h"
#include "Nbx4TextTestSupport.h"
#include "Rk.ABCSynRichEdit.h"

#include <QApplication>
#include <QFile>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class Nbx4MainWindowTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    TFakeTickClock MidiClock;
    TRecordingMidiDevices MidiDevices;
    TrecNbx4MelodySetup SavedMelodySetup;
    std::unique_ptr<TFormNbx4Main> Form;

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Nbx4Globals_Reset();
        Nbx4Globals().Services.Folders.SetBoth(Dir.path());
        ASSERT_TRUE(Nbx4Globals().AppOptions.SaveToFile());
        TRkMyUtilsWindows::SetMessageBoxAnswerer([](const TrecRkMessageBoxRequest &) { return mbrOK; });
        MidiDevices.Clock = &MidiClock;
        SavedMelodySetup = Nbx4MelodySetup();
        Nbx4MelodySetup() = TrecNbx4MelodySetup {&MidiDevices, &MidiClock, [](int32_t) {}, true, {}, {}};
        Form = std::make_unique<TFormNbx4Main>(QStringList());
        Form->resize(1000, 800);
        Form->show();
        // The start window would wait for the user.
        Nbx4Globals().AppOptions.General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
        Form->FormActivate();
    }
    void TearDown() override
    {
        Form.reset();
        Nbx4MelodySetup() = SavedMelodySetup;
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4Globals_Reset();
    }
    // The window opened on a score text, its undo ring empty.
    void Open(const QString &AText)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        QApplication::processEvents();
    }
    // AText written as a score file (UTF-16 with its mark) named AName in the test's folder and opened
    // by the open command, the score before left without the question to save it; AFileName is the
    // file.
    void OpenAsFile(const QString &AName, const QString &AText, QString &AFileName)
    {
        AFileName = Dir.filePath(AName);
        QFile AFile(AFileName);
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly)) << AFileName.toStdString();
        AFile.write(Utf16FileBytes(AText));
        AFile.close();
        Form->ABCSynRichEdit()->SetModified(false);
        ASSERT_TRUE(Form->Operation_OpenFile(AFileName)) << AFileName.toStdString();
    }
    TNbx4SimpleBuffer &B() const { return *Form->GetSimpleBuffer(); }
    QString Text() const { return Form->ABCSynRichEdit()->GetLinesText(); }
    int32_t Snapshots() const { return Form->UndoRedoBuffer()->Count(); }
};
