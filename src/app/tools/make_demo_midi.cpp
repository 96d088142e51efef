// Writes the demonstration MIDI file that the MIDI output check opens ("打开midi文件"): the shipped
// demonstration score of the tune, built by the score buffer and exported by the program's own MIDI
// export with the play window's default settings, so the file plays exactly what the score shows.
// Usage: make_demo_midi <score.nbxabc> <output.mid>

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.ExportFiles.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.Resources.h"
#include "Nbx4.SimpleBuffer.h"
#include "ShippedScore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication AApp(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <score.nbxabc> <output.mid>\n", argv[0]);
        return 2;
    }
    const QString AScoreFile = QString::fromLocal8Bit(argv[1]);
    const QString AOutputFile = QString::fromLocal8Bit(argv[2]);
    QString AText;
    if (!ReadShippedScore(AScoreFile, AText)) {
        std::fprintf(stderr, "cannot read the score %s (a UTF-16LE file with a byte-order mark)\n", argv[1]);
        return 1;
    }
    Nbx4_InitResources();
    // The layout measures its texts on a graphics in millimetres, as the editor window's.
    IGPGraphics AMeasure = std::make_shared<TGPGraphics>();
    AMeasure->SetPageUnit(UnitMillimeter);
    TNbx4CurrGraphicsGuard AGuard(AMeasure);
    TNbx4SimpleBuffer ABuffer(std::make_shared<TNbx4ABCBuffer>(AText), nullptr);
    Melody_PlayInfo().SetToDefault();
    const QByteArray AMidi = TNbx4ExportFiles::MidiFileBytes(ABuffer);
    if (AMidi.isEmpty()) {
        std::fprintf(stderr, "the score %s has nothing to play\n", argv[1]);
        return 1;
    }
    QDir().mkpath(QFileInfo(AOutputFile).absolutePath());
    QSaveFile AOutput(AOutputFile);
    if (!AOutput.open(QIODevice::WriteOnly) || AOutput.write(AMidi) != AMidi.size() || !AOutput.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
