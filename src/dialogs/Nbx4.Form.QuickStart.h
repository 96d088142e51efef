#pragma once
// The quick-start window ("快速入门"): one tall picture of first steps in a scroll area, modeless, at
// most one at a time. Hiding it tells the main window; closing it frees it.

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;

class TFormNbx4QuickStart : public QWidget
{
    Q_OBJECT

public:
    explicit TFormNbx4QuickStart(QWidget *AParent = nullptr);
    ~TFormNbx4QuickStart() override;

    // "下一页" / "上一页": the next or previous tab, round the end.
    void btnNextPageClick();
    void btnPrevPageClick();

    QTabWidget *PageControl1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QLabel *imgQuickStart = nullptr;
    QPushButton *btnPrevPage = nullptr; // "上一页", hidden
    QPushButton *btnNextPage = nullptr; // "下一页", hidden

protected:
    void hideEvent(QHideEvent *AEvent) override;
};

// The picture of first steps the program carries (700 pixels wide).
QImage QuickStart_Picture();

// True while the one window exists and is showing.
bool QuickStartWindowShowing();
// Creates the window (without owner) and shows it modeless; nothing while it shows.
void ShowQuickStartWindow();
// Frees the window (the main window's destruction).
void FreeQuickStartWindow();
// The window, or null.
TFormNbx4QuickStart *QuickStartWindow();
