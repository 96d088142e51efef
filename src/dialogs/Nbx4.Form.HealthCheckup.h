#pragma once
// The health report ("健康体检"): the findings of the score's typesetting rules check, shown
// borderless inside the main window's side panel. It reads the report of the main window's score
// buffer (lines of the chosen check type, the totals and the verdict) and posts a double-clicked
// finding to the main window, which marks it on the page:
//
//   double-click on a finding -> MyWMProc_HealthCheckupForm_ItemClicked (error identifier, item index)

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class TNbx4SimpleBuffer;
class TRkRadioGroup;

// The main window's current score buffer (null while there is none).
using TNbx4GetSimpleBufferFunc = std::function<TNbx4SimpleBuffer *()>;

class TFormNbx4HealthCheckup : public QWidget
{
    Q_OBJECT

public:
    // A window inside AParent (no frame) that reads the score buffer AGetBuffer gives.
    explicit TFormNbx4HealthCheckup(TNbx4GetSimpleBufferFunc AGetBuffer, QWidget *AParent = nullptr);

    // Fills the list, the totals and the verdict from the score buffer's report as it stands; the
    // list shows the lines of the chosen check type. Without a buffer everything is empty.
    void SetHMIFromInfo();
    // A double-click on the list's line ALine: a line that names a finding is posted.
    void lbResultDblClick(int32_t ALine);
    // The buffer the window reads (null while there is none).
    TNbx4SimpleBuffer *SimpleBuffer() const { return FGetBuffer ? FGetBuffer() : nullptr; }

    TRkRadioGroup *rdgCheckType = nullptr; // "标题", "旋律", "歌词", "排版"
    QListWidget *lbResult = nullptr;
    QLabel *lblItemCount = nullptr;
    QLabel *lblScores = nullptr;
    QLabel *lblShortDesctription = nullptr;

private:
    TNbx4GetSimpleBufferFunc FGetBuffer;
};

// Runs the full rules check of the buffer AForm reads again, then fills and repaints the window;
// nothing without a window.
void UpdateHealthCheckupWindow(TFormNbx4HealthCheckup *AForm);
