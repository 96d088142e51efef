/*
 * Asks the user through message boxes and words how long ago a time was. The box helpers only
 * build a request and interpret the result; MessageBox does the work, either handing the request
 * to the installed answerer or running a modal Qt box. That answerer is one function shared by the
 * whole process, so setting it changes every later box. The time texts are independent of the
 * boxes and keep no state.
 */
#include "MyUtils.Windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace
{
// Gives a reference so that SetMessageBoxAnswerer can assign through it. The function starts
// empty, which MessageBox takes as the sign to show a real box.
TRkMessageBoxAnswerer &Answerer()
{
    static TRkMessageBoxAnswerer AAnswerer;
    return AAnswerer;
}

QMessageBox::Icon IconOf(TRkMessageBoxKind AKind)
{
    switch (AKind)
    {
    case mbkWarning:
        return QMessageBox::Warning;
    case mbkError:
        return QMessageBox::Critical;
    case mbkQuestion:
        return QMessageBox::Question;
    case mbkInformation:
        break;
    }
    return QMessageBox::Information;
}

QMessageBox::StandardButtons ButtonsOf(TRkMessageBoxButtons AButtons)
{
    switch (AButtons)
    {
    case mbbOKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case mbbYesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case mbbYesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case mbbOK:
        break;
    }
    return QMessageBox::Ok;
}
} // namespace

TRkMessageBoxResult TRkMyUtilsWindows::MessageBox(const TrecRkMessageBoxRequest &ARequest)
{
    if (Answerer())
        return Answerer()(ARequest);

    QMessageBox ABox(IconOf(ARequest.Kind), ARequest.Caption, ARequest.Text, ButtonsOf(ARequest.Buttons),
                     QApplication::activeWindow());
    const std::pair<QMessageBox::StandardButton, const char16_t *> ACaptions[] = {
        {QMessageBox::Ok, u"确定"}, {QMessageBox::Cancel, u"取消"}, {QMessageBox::Yes, u"是"}, {QMessageBox::No, u"否"}};
    // button() gives null for a button the box does not have, so only those present are renamed.
    for (const auto &[AButton, ACaption] : ACaptions)
        if (QAbstractButton *AWidget = ABox.button(AButton))
            AWidget->setText(QString::fromUtf16(ACaption));
    // The request's own words replace the captions set above, so this loop must come second. An
    // absent button uses up no text: with Yes, No and Cancel and two texts, Yes and No take them
    // and Cancel keeps "取消".
    int32_t AIndex = 0;
    for (const QMessageBox::StandardButton AButton : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel})
        if (QAbstractButton *AWidget = ABox.button(AButton); AWidget && AIndex < ARequest.ButtonTexts.size())
            AWidget->setText(ARequest.ButtonTexts[AIndex++]);
    switch (ABox.exec())
    {
    case QMessageBox::Ok:
        return mbrOK;
    case QMessageBox::Yes:
        return mbrYes;
    case QMessageBox::No:
        return mbrNo;
    default:
        break;
    }
    // Cancel arrives here. A Yes/No box has no Cancel to report, so anything but Yes counts as No.
    return ARequest.Buttons == mbbYesNo ? mbrNo : mbrCancel;
}

void TRkMyUtilsWindows::MyShowMessage(const QString &AText)
{
    MyMessageBox(AText, QString::fromUtf16(RkMessageCaption_Program));
}

void TRkMyUtilsWindows::MyMessageBox(const QString &AText, const QString &ACaption, TRkMessageBoxKind AKind)
{
    MessageBox({AText, ACaption, AKind, mbbOK});
}

bool TRkMyUtilsWindows::MyYesNoBox(const QString &AText, const QString &ACaption)
{
    return MessageBox({AText, ACaption, mbkQuestion, mbbYesNo}) == mbrYes;
}

bool TRkMyUtilsWindows::MyOkCancelBox(const QString &AText, const QString &ACaption)
{
    return MessageBox({AText, ACaption, mbkQuestion, mbbOKCancel}) == mbrOK;
}

TRkMessageBoxResult TRkMyUtilsWindows::MyYesNoCancelBox(const QString &AText, const QString &ACaption)
{
    return MessageBox({AText, ACaption, mbkQuestion, mbbYesNoCancel});
}

bool TRkMyUtilsWindows::MyMultilineMessageBox_YesNo(const QString &ATitle, const QStringList &ALines)
{
    return MyYesNoBox(ALines.join(QStringLiteral("\r\n")), ATitle);
}

void TRkMyUtilsWindows::MyMultilineMessageBox_OK(const QString &ACaption, const QStringList &ALines)
{
    MyMessageBox(ALines.join(QStringLiteral("\r\n")), ACaption);
}

void TRkMyUtilsWindows::SetMessageBoxAnswerer(TRkMessageBoxAnswerer AAnswerer)
{
    Answerer() = std::move(AAnswerer);
}

QString TRkMyUtilsWindows::Time_DisplayMinuteSpan(const QDateTime &ATime, const QDateTime &ANow)
{
    // Fractions of a minute are kept, so the limits below test the unrounded span: 99.6 minutes is
    // still under 100 and reads "100分钟前". An invalid time makes msecsTo give 0, which reads
    // "0分钟前".
    const double AMinutes = double(ATime.msecsTo(ANow)) / 60000.0;
    if (AMinutes < 0.0)
        return QStringLiteral("来自未来！");
    if (AMinutes < 100.0)
        return QString::number(AMinutes, 'f', 0) + QStringLiteral("分钟前");
    const QDateTime ALocal = ATime.toLocalTime();
    // 1000 minutes is 16 hours 40 minutes, so the time of day shown may belong to the day before.
    if (AMinutes < 1000.0)
        return ALocal.toString(QStringLiteral("H:mm:ss"));
    return ALocal.toString(QStringLiteral("yyyy/M/d H:mm:ss"));
}

QString TRkMyUtilsWindows::Time_DisplayMinuteSpan(const QDateTime &ATime)
{
    return Time_DisplayMinuteSpan(ATime, QDateTime::currentDateTime());
}
