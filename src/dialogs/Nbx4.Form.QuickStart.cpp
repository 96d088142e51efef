/*
 * Shows the quick-start picture in a single modeless window that the whole program shares through
 * GQuickStart. ShowQuickStartWindow creates the window on demand, and the destructor clears the
 * pointer, so a window that deletes itself on closing leaves nothing dangling. Each hide is posted
 * to the main window as a message.
 */
#include "Nbx4.Form.QuickStart.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.WindowMessages.h"
#include "Nbx4.HMI.Common.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

// The picture is compiled into this library (its resources are registered by hand: a static library's
// are not registered on their own).
static void InitQuickStartResource()
{
    // The initialiser of a function-local static runs once, so later calls cost nothing.
    // Q_INIT_RESOURCE may not be used inside a namespace, which is why this function stands
    // outside the unnamed one below.
    static const bool bDone = [] {
        Q_INIT_RESOURCE(quickstart);
        return true;
    }();
    (void)bDone;
}

namespace
{
// The window owned here without a parent; null while there is none.
TFormNbx4QuickStart *GQuickStart = nullptr;
}

QImage QuickStart_Picture()
{
    // Registration has to come first, or the resource path would not be found and the image would
    // be null.
    InitQuickStartResource();
    return QImage(QStringLiteral(":/QuickStart"));
}

TFormNbx4QuickStart::TFormNbx4QuickStart(QWidget *AParent)
    : QWidget(AParent)
{
    setObjectName(QStringLiteral("TFormNbx4QuickStart"));
    TNbx4HMICommon::GeneralSetupForCreatingModalForm(this);
    // This replaces the whole set of window flags, so it must follow the general setup, whose
    // flags it overrides.
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("快速入门"));
    resize(760, 640);

    auto *ALayout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    imgQuickStart = new QLabel;
    imgQuickStart->setObjectName(QStringLiteral("imgQuickStart"));
    imgQuickStart->setPixmap(QPixmap::fromImage(QuickStart_Picture()));
    // The scroll area takes the label over and sizes it from its size hint now, so the pixmap must
    // already be set.
    ScrollBox1->setWidget(imgQuickStart);
    PageControl1->addTab(ScrollBox1, QStringLiteral("快速入门"));
    PageControl1->setCurrentIndex(0);
    ALayout->addWidget(PageControl1, 1);

    auto *ARow = new QHBoxLayout;
    btnPrevPage = new QPushButton(QStringLiteral("上一页"), this);
    btnPrevPage->setObjectName(QStringLiteral("btnPrevPage"));
    btnNextPage = new QPushButton(QStringLiteral("下一页"), this);
    btnNextPage->setObjectName(QStringLiteral("btnNextPage"));
    connect(btnPrevPage, &QPushButton::clicked, this, [this] { btnPrevPageClick(); });
    connect(btnNextPage, &QPushButton::clicked, this, [this] { btnNextPageClick(); });
    ARow->addStretch();
    ARow->addWidget(btnPrevPage);
    ARow->addWidget(btnNextPage);
    ALayout->addLayout(ARow);
    // With one tab both steps would stay on the same page: (0 + 1) % 1 is 0.
    btnPrevPage->hide();
    btnNextPage->hide();
}

TFormNbx4QuickStart::~TFormNbx4QuickStart()
{
    // The comparison keeps the destruction of some other instance from clearing the pointer to the
    // shared one.
    if (GQuickStart == this) GQuickStart = nullptr;
}

void TFormNbx4QuickStart::btnNextPageClick()
{
    const int ACount = PageControl1->count();
    if (ACount > 0) PageControl1->setCurrentIndex((PageControl1->currentIndex() + 1) % ACount);
}

void TFormNbx4QuickStart::btnPrevPageClick()
{
    const int ACount = PageControl1->count();
    // Adding ACount - 1 steps back without going negative: from tab 0 of 3, (0 + 2) % 3 gives 2,
    // whereas (0 - 1) % 3 would be -1 in C++. The count check avoids a division by zero.
    if (ACount > 0) PageControl1->setCurrentIndex((PageControl1->currentIndex() + ACount - 1) % ACount);
}

void TFormNbx4QuickStart::hideEvent(QHideEvent *AEvent)
{
    QWidget::hideEvent(AEvent);
    // Closing hides the window too, so it also passes here. Without a posting service the hide
    // goes unreported.
    if (const auto &APost = Nbx4Globals().Services.PostToMainWindow)
        APost(Nbx4MsgNumber(TNbx4WindowMessage::MyWM_QuickStartFormHide), 0, 0);
}

bool QuickStartWindowShowing()
{
    // Qt counts a minimised or covered window as visible, so either is still "showing" here.
    return GQuickStart && GQuickStart->isVisible();
}

void ShowQuickStartWindow()
{
    if (QuickStartWindowShowing()) return;
    // A hidden window left over is shown again rather than doubled.
    if (!GQuickStart) GQuickStart = new TFormNbx4QuickStart();
    GQuickStart->show();
    GQuickStart->raise();
}

void FreeQuickStartWindow()
{
    // Deleting null does nothing, so this may be called when the window was never opened.
    delete GQuickStart;
    GQuickStart = nullptr;
}

TFormNbx4QuickStart *QuickStartWindow()
{
    return GQuickStart;
}
