#pragma once
// Small services of the desktop for the program's windows: message boxes in the program's own
// wording, starting documents, web pages and programs, relative time texts, keyboard state,
// printer paper, files and the score file type's association. Every box goes through one
// function, so that tests can answer boxes without showing them (SetMessageBoxAnswerer); every
// document and program is started through one launcher, which tests replace (SetDesktopLauncher).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>

class QPrinter;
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
    // The buttons' own words, in the order of the buttons (Yes, No, Cancel); empty: the usual ones.
    QStringList ButtonTexts;
};

using TRkMessageBoxAnswerer = std::function<TRkMessageBoxResult(const TrecRkMessageBoxRequest &)>;

// How documents, folders, web pages and programs are started: the desktop's handler of an address,
// and a program run directly with its arguments (never through a shell). Each answers whether the
// start succeeded.
struct TrecRkDesktopLauncher
{
    std::function<bool(const QUrl &AUrl)> OpenUrl;
    std::function<bool(const QString &AProgram, const QStringList &AArguments)> StartProgram;
};

// A set of the Shift, Alt and Ctrl keys and the left and right mouse buttons.
struct TrecRkShiftState
{
    Qt::KeyboardModifiers Keys;
    Qt::MouseButtons Buttons;
    bool operator==(const TrecRkShiftState &) const = default;
};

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

    // ---- Starting documents, web pages and programs -------------------------------------------

    // Opens a file (or a web address) as the desktop opens it; an executable program is started
    // with the arguments. False for a file that does not exist or a start that failed.
    static bool MyShellExecute(const QString &AFileName, const QStringList &AParams = {});
    // MyShellExecute, and a message when it fails: "文件不存在：" with the file, or that no program
    // to open it was found, with the place, so the user can open it by hand.
    static bool MyShellExecute_ShowError(const QString &AFileName);
    // Opens an http or https address in the browser; with bWarning it first asks (OK/Cancel,
    // "警告") and opens nothing on Cancel. True when opened; a browser that could not be started
    // is reported with the address.
    static bool MyVisitURL(const QString &AURL, bool bWarning);
    // Opens the folder in the file manager; a folder that does not exist gives False and, when
    // asked, the message "文件夹不存在：" with the folder; so does a file manager that could not be
    // started, with its own message.
    static bool OpenExeplorerAndSelectFolder(const QString &AFolder, bool bShowErrorMessage);
    // Starts the character map of the desktop (gucharmap or kcharselect); without one, or when
    // it does not start, False and, when asked, the message naming gucharmap.
    static bool MyShellExec_CharMap(bool bShowErrorMessage);
    // The private-character editor has no counterpart here: always False (and its message).
    static bool MyShellExec_EudcEdit(bool bShowErrorMessage);
    // Tests start nothing through this launcher; empty members start as the desktop does.
    static void SetDesktopLauncher(TrecRkDesktopLauncher ALauncher);

    // ---- Time texts ---------------------------------------------------------------------------

    // How many calendar days ago ATime was: "来自未来！" for a time to come, "刚刚" under 0.1 day,
    // "今天", "昨天", "前天", else "%.0f天前" with the days between the two times.
    static QString Time_DisplayDaySpan(const QDateTime &ATime, const QDateTime &ANow);
    static QString Time_DisplayDaySpan(const QDateTime &ATime);

    // ---- Keyboard -----------------------------------------------------------------------------

    // The Shift, Alt and Ctrl keys held down now.
    static Qt::KeyboardModifiers GetShiftState();
    // Bits 0 to 4 stand for Shift, Alt, Ctrl, the left and the right mouse button; an element is
    // in the set when its bit is clear. Other bits are ignored.
    static TrecRkShiftState GetShiftStateFromInteger(int32_t AShiftState);

    // ---- Printer paper, files -----------------------------------------------------------------

    // A4, A3 and ISO B5 (portrait or landscape) by their sizes in millimetres, compared exactly;
    // any other size is custom paper of those sizes in whole tenths of a millimetre. False for no
    // printer.
    static bool SetPrinterPaperSize(QPrinter *APrinter, float AWidthMM, float AHeightMM);
    // The names of the printers installed on this machine (tests name their own through
    // SetPrinterNames; an empty function asks the system again).
    static QStringList GetPrinterNames();
    static void SetPrinterNames(std::function<QStringList()> ANames);
    // The whole path of the first local file among the clipboard's file addresses; empty for none.
    static QString GetFileNameFromClipboard();
    // The file's last-write time in local time; an invalid time when there is no such file.
    static QDateTime GetFileEditTime(const QString &AFileName);
    // False for an empty name and for a name holding any of " * / : < > ? \ and |.
    static bool IsValidFileName(const QString &AFileName);
    // The full paths of all files under the folder and its sub-folders, depth first in the order
    // the file system lists them, whose extension (".nbxabc") equals AExtension ignoring case, or
    // of every file for ".*". Empty when the folder does not exist. Linked folders are not
    // followed. Pending paint and timer events are handled between entries.
    static QStringList FindFileType(const QString &AFolder, const QString &AExtension);

    // ---- The file type's association with the program -----------------------------------------
    // Kept for the current user in the desktop's data folders: a shared-mime-info type
    // "application/x-" + file type with the glob "*" + extension, a desktop entry "<file type>.desktop"
    // opening files with the program, and the program as the type's default application. The
    // extension is "." and letters, digits, "_" or "-"; the file type letters, digits, ".", "_"
    // or "-".

    // AMethod 0, 1 or 2 (all per user here). False without file type or program, for a bad
    // extension or method, or when a file could not be written or a desktop tool ran and failed.
    static bool SetFileAssociate(const QString &AExtension, const QString &AFileType, int32_t AMethod,
        const QString &AProgram, const QString &ADescription);
    // Removes what SetFileAssociate wrote; True when none of it is left.
    static bool DeleteFileAssociate(const QString &AExtension, const QString &AFileType);
};

// The caption of the program's plain messages.
inline constexpr char16_t RkMessageCaption_Program[] = u"Numbrix";
