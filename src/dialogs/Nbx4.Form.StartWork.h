#pragma once
// The start window "开始工作": shown at start-up when the application options ask for it, or by the
// user's command. It lists the recent files and the shipped practice and demonstration pieces as
// links, offers a new document and opening one, shows one random tip from the operating manual and
// the usage achievements. What the user chose goes back to the main window as an action code, which
// the main window carries out.

#include "Nbx4.Form.Modal.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRandomGenerator;
class QScrollArea;
class QTimer;

// What the user chose. The start window gives only None, RecentFiles, DemoSongs, New and Open.
enum TNbx4FormInfo_StartWork_ReturnValueType : uint8_t
{
    fiswrvtNone,
    fiswrvtRecentFiles,
    fiswrvtDemoSongs,
    fiswrvtNew,
    fiswrvtNewFrom,
    fiswrvtOpen,
    fiswrvtQuickStart,
    fiswrvtIntroBasic
};

struct TNbx4FormInfo_StartWork_ReturnValue
{
    TNbx4FormInfo_StartWork_ReturnValueType aType = fiswrvtNone;
    int32_t aData = 0; // the recent file's index or the demonstration piece's number; 0 otherwise

    void SetToDefault() { Initialize(fiswrvtNone, 0); }
    void Initialize(TNbx4FormInfo_StartWork_ReturnValueType AType, int32_t AData)
    {
        aType = AType;
        aData = AData;
    }
    bool operator==(const TNbx4FormInfo_StartWork_ReturnValue &) const = default;
};

// The caption of a recent file as the recent-files menu gives it (name, age and folder). The menu
// lives above the dialogs, so the main window hands its function in with the list.
using TNbx4RecentFileCaptionFunc = std::function<QString(const QString &AFileName)>;

struct TNbx4FormInfo_StartWork
{
    const QStringList *RecentFiles = nullptr; // most recent first; not owned
    TNbx4RecentFileCaptionFunc GetRecentFileCaption; // empty: the file's name without its folder
    TNbx4FormInfo_StartWork_ReturnValue ReturnValue;

    void SetToDefault()
    {
        RecentFiles = nullptr;
        GetRecentFileCaption = nullptr;
        ReturnValue.SetToDefault();
    }
};

// A run of lines of the manual that forms one tip.
struct TrecNbx4RangeOfTips
{
    int32_t Start = 0;
    int32_t Len = 0;
    bool operator==(const TrecNbx4RangeOfTips &) const = default;
};

class TNbx4FormStartWork : public TNbx4FormModal
{
    Q_OBJECT

public:
    // Rows of the file lists are this far apart; y is a row's top within the list panel.
    static constexpr int32_t RowHeight = 23;

    explicit TNbx4FormStartWork(QWidget *AParent = nullptr);

    // The tips of a manual's lines: each an item's three heading lines (marker, caption, closing
    // marker) and the first paragraph of its text (up to the first blank line). A paragraph that
    // runs into the next item without a blank line gives no tip.
    static std::vector<TrecNbx4RangeOfTips> GetTipItemRangeArray(const QStringList &ALines);
    // The random source of the tip; null (the default) is the global generator. Tests seed their own.
    static void SetTipRandomGenerator(QRandomGenerator *AGenerator);

    // The recent files (index k at y = 23 k), the practice label one empty row after them, then the
    // demonstration pieces (separators not counted). A file that exists is a link; a missing one a
    // disabled plain label; both keep their number.
    void BuildFileLists(const QStringList &ARecentFiles, const TNbx4RecentFileCaptionFunc &AGetCaption = nullptr);
    // The usage record: first start as a day span, hours of use, notes entered, score and level.
    void FillAchievements();
    // Clears the memo and shows one tip chosen at random (nothing when the manual gives none).
    void ShowRandomTip();
    // The 3000 ms timer that brings the window to the front while it is shown.
    void EnableBringToFrontTimer();

    const TNbx4FormInfo_StartWork_ReturnValue &ReturnValue() const { return FReturnValue; }
    const QStringList &TipStrings() const { return FTipStrings; }
    const std::vector<TrecNbx4RangeOfTips> &TipItemRangeArray() const { return FTipItemRangeArray; }
    // The content widget of the list panel, which holds the rows.
    QWidget *RecentFilesContent() const { return FRecentFilesContent; }

    QPlainTextEdit *memTips = nullptr;
    QScrollArea *PnlRecentFiles = nullptr;
    QLabel *lblRecentFiles = nullptr; // "最近打开的文档："
    QLabel *lblDemoSongs = nullptr; // "练习曲、示范曲：", inside the panel
    QPushButton *btnClose = nullptr; // "关闭"
    QLabel *lblNewFile = nullptr; // "新建文档"
    QLabel *lblOpenFile = nullptr; // "打开文档"
    QLabel *lblFirstStart = nullptr; // after "初次邂逅："
    QLabel *lblUsedHours = nullptr; // after "亲密接触："
    QLabel *lblNoteCount = nullptr; // after "心随音动："
    QLabel *imgScore = nullptr; // "积分:" and the usage score
    QLabel *imgLevel = nullptr; // "等级:" and the level
    QTimer *tmrBringToFront = nullptr;

protected:
    // Enter and Escape close with action 0, as "关闭" does.
    bool FormKeyDown(QKeyEvent *AKey) override;

private:
    // Closes with OK and the answer.
    void CloseWith(TNbx4FormInfo_StartWork_ReturnValueType AType, int32_t AData);
    // One row: its number at left 0 and, at left 30, a link that answers AType with AData or, for a
    // missing file, a disabled plain label.
    void AddFileRow(int32_t AY, int32_t ANumber, const QString &ACaption, const QString &AHint, bool bExists,
        TNbx4FormInfo_StartWork_ReturnValueType AType, int32_t AData, const QString &AName);

    TNbx4FormInfo_StartWork_ReturnValue FReturnValue;
    QStringList FTipStrings;
    std::vector<TrecNbx4RangeOfTips> FTipItemRangeArray;
    QWidget *FRecentFilesContent = nullptr;
};

// A link label: the text between "<a>" and "</a>" is ACaption as written (HTML-escaped), a click
// calls AOnClick.
QLabel *Nbx4CreateLinkLabel(QWidget *AParent, const QString &ACaption, std::function<void()> AOnClick);

// Builds the lists from AInfo.RecentFiles, fills the achievements, starts the timer and shows the
// window modally. Every way out but the window's close box is OK: then AInfo.ReturnValue is the
// choice and the answer True.
bool ExecuteStartWork(TNbx4FormInfo_StartWork &AInfo);
