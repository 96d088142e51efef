/*
 * Turns score text into UTF-16LE bytes and the bytes of a score file back into text, and words the
 * messages for what goes wrong. Saving runs from ScoreFile_TextToBytes to ScoreFile_WriteBytes,
 * which replaces the target only at the final commit. Opening checks the size, reads all the bytes
 * and has them decoded, which can leave two readings; ScoreFile_ChooseReading is the separate step
 * that asks the user. The functions share no state.
 */
#include "Nbx4.App.ScoreFile.h"

#include "MyUtils.Windows.h"
#include "Nbx4.ABC.TextDecode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStorageInfo>
#include <QtEndian>

QByteArray ScoreFile_TextToBytes(const QString &AText)
{
    QByteArray ABytes;
    // Two bytes for the mark, two for each character and two more for each CR, which may gain an
    // LF: "a\rb" gives 2 + (3 + 1) * 2 = 10 bytes.
    ABytes.reserve(2 + (AText.size() + AText.count(u'\r')) * 2);
    auto Put = [&ABytes](char16_t c) {
        ABytes.append(char(c & 0xFF));
        ABytes.append(char(c >> 8));
    };
    Put(0xFEFF);
    const char16_t *p = reinterpret_cast<const char16_t *>(AText.constData());
    const qsizetype n = AText.size();
    for (qsizetype i = 0; i < n; ++i) {
        Put(p[i]);
        // A lone CR is a line end; a CR already followed by LF is kept as it is.
        if (p[i] == u'\r' && !(i + 1 < n && p[i + 1] == u'\n')) Put(u'\n');
    }
    return ABytes;
}

bool ScoreFile_WriteBytes(const QString &AFileName, const QByteArray &ABytes, QString *AErrorText)
{
    QSaveFile AFile(AFileName);
    // The reason is gathered before cancelWriting, which puts an error of its own in place of the
    // first one.
    auto Fail = [&] {
        if (AErrorText) {
            QString AReason = AFile.error() == QFileDevice::NoError ? QString() : AFile.errorString();
            // A disk without room for the bytes is named as the cause, with the system's words
            // when it gave any.
            const QStorageInfo AStorage(QFileInfo(AFileName).absolutePath());
            if (AStorage.isValid() && AStorage.bytesAvailable() >= 0 && AStorage.bytesAvailable() < ABytes.size())
                AReason = AReason.isEmpty() ? QStringLiteral("磁盘空间不足")
                                            : QStringLiteral("磁盘空间不足（%1）").arg(AReason);
            *AErrorText = AReason.isEmpty() ? AFile.errorString() : AReason;
        }
        AFile.cancelWriting();
        return false;
    };
    // Unbuffered, so that every write reaches the system at once and a refusal (a full disk, a size
    // limit) comes back with the system's own reason rather than being lost in a later flush.
    if (!AFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Fail();
    qint64 AWritten = 0;
    while (AWritten < ABytes.size()) {
        // A short write is followed by another, which then fails with the reason.
        const qint64 ACount = AFile.write(ABytes.constData() + AWritten, ABytes.size() - AWritten);
        // Zero counts as a failure too, or the loop would never end on a write that takes nothing.
        if (ACount <= 0) return Fail();
        AWritten += ACount;
    }
    if (!AFile.commit()) return Fail();
    return true;
}

bool ScoreFile_WriteText(const QString &AFileName, const QString &AText, QString *AErrorText)
{
    return ScoreFile_WriteBytes(AFileName, ScoreFile_TextToBytes(AText), AErrorText);
}

// Meant for a name already found not to be a file: whatever is not a folder is reported as
// missing.
QString ScoreFile_NotAFileMessage(const QString &AFileName)
{
    const QFileInfo AInfo(AFileName);
    const QString ANative = QDir::toNativeSeparators(AInfo.absoluteFilePath());
    if (AInfo.isDir()) return QStringLiteral("这是一个文件夹，不是乐谱文件：%1").arg(ANative);
    return QStringLiteral("文件不存在：%1").arg(ANative);
}

QString ScoreFile_CharCountText(int64_t ACount)
{
    return QLocale(QLocale::Chinese, QLocale::China).toString(qlonglong(ACount));
}

QString ScoreFile_LimitText()
{
    return QStringLiteral("乐谱最多为 %1 个字符").arg(ScoreFile_CharCountText(ScoreFile_MaxChars));
}

bool ScoreFile_CheckSize(const QString &AFileName, QString *AErrorText)
{
    // A missing file has size 0 and passes here, so that ScoreFile_Read reports it when opening
    // fails. A file of 33,554,437 bytes is one over the limit and is refused as "32.0 MB".
    const int64_t ASize = QFileInfo(AFileName).size();
    if (ASize <= ScoreFile_MaxBytes) return true;
    if (AErrorText) {
        constexpr double MB = 1024.0 * 1024.0;
        *AErrorText
            = QStringLiteral("文件太大（%1 MB），%2。").arg(double(ASize) / MB, 0, 'f', 1).arg(ScoreFile_LimitText());
    }
    return false;
}

bool ScoreFile_CheckText(const QString &AText, QString *AErrorText)
{
    if (AText.size() <= ScoreFile_MaxChars) return true;
    if (AErrorText)
        *AErrorText = QStringLiteral("文件太大（%1 个字符），%2。")
                          .arg(ScoreFile_CharCountText(AText.size()), ScoreFile_LimitText());
    return false;
}

namespace {
// Two readings are one of each encoding, so the callers name the second by negating the flag of
// the first.
QString ReadingName(bool bUtf8)
{
    return bUtf8 ? QStringLiteral("UTF-8") : QStringLiteral("GB18030");
}
} // namespace

QString ScoreFile_TwoReadingsQuestion(const QString &AFileName, const TrecNbx4ScoreFileReadings &AReadings)
{
    QString AFirstPiece, ASecondPiece;
    ABC_Text_FirstDifferingLines(AReadings.Text, AReadings.Other, AFirstPiece, ASecondPiece);
    // One call of arg fills all the places at once, so a "%1" inside the file name or a quoted
    // line stays as it is.
    return QStringLiteral("此文件没有标明文字编码，按 %1 和按 %2 都能读出，读出的文字却不同。\r\n\r\n"
                          "文件：%3\r\n\r\n第一处不同的一行：\r\n按 %1 读作：“%4”\r\n按 %2 读作：“%5”")
        .arg(ReadingName(AReadings.bTextIsUtf8), ReadingName(!AReadings.bTextIsUtf8),
            QDir::toNativeSeparators(AFileName), AFirstPiece, ASecondPiece);
}

bool ScoreFile_DecodeBytes(const QByteArray &ABytes, TrecNbx4ScoreFileReadings &AReadings, QString &AErrorText)
{
    AReadings = {};
    return ABC_Text_DecodeScoreFile(ABytes, AReadings.Text, AErrorText, &AReadings.Other, &AReadings.bTextIsUtf8);
}

bool ScoreFile_Read(const QString &AFileName, TrecNbx4ScoreFileReadings &AReadings, QString &AErrorText)
{
    AReadings = {};
    if (!ScoreFile_CheckSize(AFileName, &AErrorText)) return false;
    QFile AFile(AFileName);
    if (!AFile.open(QIODevice::ReadOnly)) {
        AErrorText = QStringLiteral("无法读取文件：%1").arg(AFile.errorString());
        return false;
    }
    const QByteArray ABytes = AFile.readAll();
    // readAll has no failure result of its own; without this test a file read only in part would
    // be decoded as if whole.
    if (AFile.error() != QFileDevice::NoError) {
        AErrorText = QStringLiteral("无法读取文件：%1").arg(AFile.errorString());
        return false;
    }
    return ScoreFile_DecodeBytes(ABytes, AReadings, AErrorText);
}

TNbx4ScoreFileReadingChoice ScoreFile_ChooseReading(const QString &AFileName, const TrecNbx4ScoreFileReadings &AReadings)
{
    if (AReadings.Other.isEmpty()) return sfrcFirst;
    TrecRkMessageBoxRequest ARequest {ScoreFile_TwoReadingsQuestion(AFileName, AReadings),
        QString::fromUtf16(RkMessageCaption_Program), mbkQuestion, mbbYesNoCancel};
    // The texts stand in the order of the Yes, No and Cancel buttons, which the switch turns into
    // the first reading, the second and none; any other answer cancels as well.
    ARequest.ButtonTexts = {QStringLiteral("按 %1 读取").arg(ReadingName(AReadings.bTextIsUtf8)),
        QStringLiteral("按 %1 读取").arg(ReadingName(!AReadings.bTextIsUtf8)), QStringLiteral("取消")};
    switch (TRkMyUtilsWindows::MessageBox(ARequest)) {
    case mbrYes:
        return sfrcFirst;
    case mbrNo:
        return sfrcSecond;
    default:
        break;
    }
    return sfrcCancel;
}
