#pragma once
// Small services of the desktop for the program's windows: message boxes in the program's own
// wording. Every box goes through one function, so that tests can answer boxes without showing
// them (SetMessageBoxAnswerer).

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

// What a box asks; the buttons are those of a message box.
enum TRkMessageBoxKind : uint8_t
{
    mbkInformation,
    mbkWarning,
    mbkError,
    mbkQuestion
};

enum TRkMessageBoxButtons : uint8_t
{
    mbbOK,
    mbbOKCancel,
    mbbYesNo,
    mbbYesNoCancel
};

enum TRkMessageBoxResult : uint8_t
{
    mbrOK,
    mbrCancel,
    mbrYes,
    mbrNo
};

struct TrecRkMessageBoxRequest
{
    QString Text;
    QString Caption;
    TRkMessageBoxKind Kind = mbkInformation;
    TRkMessageBoxButtons Buttons = mbbOK;
};

using TRkMessageBoxAnswerer = std::function<TRkMessageBoxResult(const TrecRkMessageBoxRequest &)>;

class TRkMyUtilsWindows
{
public:
    // Shows the box modally over the active window and gives the button pressed (closing the box
    // counts as Cancel, or as No where there is no Cancel).
    static TRkMessageBoxResult MessageBox(const TrecRkMessageBoxRequest &ARequest);

    // An information box with an OK button, captioned with the program's name.
    static void MyShowMessage(const QString &AText);
    static void MyMessageBox(const QString &AText, const QString &ACaption, TRkMessageBoxKind AKind = mbkInformation);
    // True on Yes.
    static bool MyYesNoBox(const QString &AText, const QString &ACaption);
    // True on OK.
    static bool MyOkCancelBox(const QString &AText, const QString &ACaption);
    static TRkMessageBoxResult MyYesNoCancelBox(const QString &AText, const QString &ACaption);
    // The lines joined with CR LF.
    static bool MyMultilineMessageBox_YesNo(const QString &ATitle, const QStringList &ALines);
    static void MyMultilineMessageBox_OK(const QString &ACaption, const QStringList &ALines);

    // How long ago ATime was, for messages: "来自未来！" for a time to come, "%.0f分钟前" under 100
    // minutes, the time of day under 1000 minutes, else the date and the time.
    static QString Time_DisplayMinuteSpan(const QDateTime &ATime, const QDateTime &ANow);
    static QString Time_DisplayMinuteSpan(const QDateTime &ATime);

    // Tests answer boxes through this function instead of showing them; an empty function shows
    // them again.
    static void SetMessageBoxAnswerer(TRkMessageBoxAnswerer AAnswerer);
};

// The caption of the program's plain messages.
inline constexpr char16_t RkMessageCaption_Program[] = u"Numbrix";
