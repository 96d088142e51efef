// The fuzzing target's roads run once over given inputs, with the normal compiler and without
// libFuzzer: every file under each folder named on the command line goes through
// LLVMFuzzerTestOneInput as libFuzzer would hand it over. The test command runs it over the seeds,
// the test scores and the shipped demonstration scores, so that the target keeps compiling and
// finishes on its corpus (a target that waited on a person would hang here).
//
// The run fails (non-zero exit) when a named folder is missing or holds no input, and names the
// input that stopped it: one that crashed or that the target found misread (both end in a signal:
// the target aborts on what it finds), and one that took longer than the limit per input.
//
//   score-text-replay [--limit-ms N] [--abort-on NAME] <folder>...
//
// --limit-ms sets the limit per input (default 5,000 ms: the fuzzer's own limit is 2 s on a
// sanitized build, and the test command runs this beside every other test on a small machine).
// --abort-on makes the input whose file name is NAME stop the process as a crash would, so that
// the report of a crashing input can be tested.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize);

namespace {

// The input being run, kept where a signal handler and the watchdog can read it without locking.
char CurrentInput[4096] = "";
std::atomic<int64_t> CurrentStartMs {-1}; // -1: no input is running
std::atomic<bool> Done {false};

void WriteAll(const char *AText)
{
    size_t ALeft = std::strlen(AText);
    while (ALeft > 0) {
        const ssize_t N = ::write(STDERR_FILENO, AText, ALeft);
        if (N <= 0) return;
        AText += N;
        ALeft -= size_t(N);
    }
}

// A crash, or the target's abort on a misread text: name the input, then end as the signal would.
extern "C" void OnFatalSignal(int ASignal)
{
    WriteAll("score-text-replay: the input ");
    WriteAll(CurrentInput[0] ? CurrentInput : "(none: before the first input)");
    WriteAll(" stopped the run (");
    WriteAll(strsignal(ASignal));
    WriteAll(")\n");
    std::signal(ASignal, SIG_DFL);
    std::raise(ASignal);
}

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Ends the run when one input takes longer than the limit, naming it.
void Watch(int64_t ALimitMs)
{
    while (!Done.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ALimitMs >= 1000 ? 100 : 5));
        const int64_t AStart = CurrentStartMs.load();
        if (AStart >= 0 && NowMs() - AStart > ALimitMs) {
            std::fprintf(stderr, "score-text-replay: the input %s took longer than %lld ms\n", CurrentInput,
                static_cast<long long>(ALimitMs));
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
}

[[noreturn]] void Refuse(const char *AFormat, const QString &AArgument)
{
    std::fprintf(stderr, AFormat, qPrintable(AArgument));
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    int64_t ALimitMs = 5000;
    QString AAbortOn;
    QStringList AFolders;
    for (int i = 1; i < argc; ++i) {
        const QString A = QString::fromLocal8Bit(argv[i]);
        if (A == QLatin1String("--limit-ms") && i + 1 < argc) {
            const QString AValue = QString::fromLocal8Bit(argv[++i]);
            bool bOk = false;
            ALimitMs = AValue.toLongLong(&bOk);
            if (!bOk || ALimitMs <= 0) Refuse("score-text-replay: --limit-ms takes a positive number, not %s", AValue);
        } else if (A == QLatin1String("--abort-on") && i + 1 < argc) {
            AAbortOn = QString::fromLocal8Bit(argv[++i]);
        } else {
            AFolders << A;
        }
    }
    if (AFolders.isEmpty()) Refuse("score-text-replay: no input folder given%s", QString());

    // Every folder named must be there and hold inputs: a moved or emptied folder would otherwise
    // shrink the run without a word.
    QList<QStringList> AFilesOfFolder;
    for (const QString &AFolder : AFolders) {
        if (!QFileInfo(AFolder).isDir()) Refuse("score-text-replay: the input folder %s does not exist", AFolder);
        QStringList AFiles;
        QDirIterator AIt(AFolder, QDir::Files, QDirIterator::Subdirectories);
        while (AIt.hasNext()) AFiles << AIt.next();
        if (AFiles.isEmpty()) Refuse("score-text-replay: the input folder %s holds no input", AFolder);
        AFiles.sort(); // the same order on every machine, so that a report can be repeated
        AFilesOfFolder << AFiles;
    }

    for (int ASignal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(ASignal, OnFatalSignal);
    LLVMFuzzerInitialize(&argc, &argv);
    std::thread AWatchdog(Watch, ALimitMs);

    int64_t ACount = 0, ASlowestMs = -1;
    QString ASlowest;
    for (qsizetype f = 0; f < AFolders.size(); ++f) {
        for (const QString &AName : AFilesOfFolder[f]) {
            QFile AFile(AName);
            if (!AFile.open(QIODevice::ReadOnly)) Refuse("score-text-replay: cannot read %s", AName);
            const QByteArray ABytes = AFile.readAll();
            const QByteArray ALocal = AName.toLocal8Bit();
            std::snprintf(CurrentInput, sizeof CurrentInput, "%s", ALocal.constData());
            QElapsedTimer ATimer;
            ATimer.start();
            CurrentStartMs.store(NowMs());
            if (!AAbortOn.isEmpty() && QFileInfo(AName).fileName() == AAbortOn) std::abort();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(ABytes.constData()), size_t(ABytes.size()));
            CurrentStartMs.store(-1);
            if (ATimer.elapsed() > ASlowestMs) {
                ASlowestMs = ATimer.elapsed();
                ASlowest = AName;
            }
            ++ACount;
        }
        std::printf("score-text-replay: %s: %lld inputs\n", qPrintable(AFolders[f]),
            static_cast<long long>(AFilesOfFolder[f].size()));
    }
    Done.store(true);
    AWatchdog.join();
    std::printf("score-text-replay: %lld inputs run; the slowest took %lld ms (%s)\n", static_cast<long long>(ACount),
        static_cast<long long>(ASlowestMs), qPrintable(ASlowest));
    std::fflush(stdout);
    // The target ends the process at exit without freeing Qt's objects (its exit handler).
    std::_Exit(0);
}
