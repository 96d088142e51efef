// The fuzzing target's roads run once over given inputs, with the normal compiler and without
// libFuzzer: every file under each folder named on the command line goes through
// LLVMFuzzerTestOneInput as libFuzzer would hand it over. The test command runs it over the seeds,
// the test scores and the shipped demonstration scores, so that the target keeps compiling and
// finishes on its corpus (a target that waited on a person would hang here). A fault stops the
// program as it stops the fuzzer (abort, non-zero exit).
//
//   score-text-replay <folder>...

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize);

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    int64_t ACount = 0;
    for (int i = 1; i < argc; ++i) {
        QDirIterator AFiles(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
        while (AFiles.hasNext()) {
            const QString AName = AFiles.next();
            QFile AFile(AName);
            if (!AFile.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "score-text-replay: cannot read %s\n", qPrintable(AName));
                std::_Exit(1);
            }
            const QByteArray ABytes = AFile.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(ABytes.constData()), size_t(ABytes.size()));
            ++ACount;
        }
    }
    std::printf("score-text-replay: %lld inputs run\n", static_cast<long long>(ACount));
    std::fflush(stdout);
    // The target ends the process at exit without freeing Qt's objects (its exit handler); a run
    // without inputs is a fault of the command line.
    std::_Exit(ACount > 0 ? 0 : 1);
}
