// The window's named actions, menus and tool bars: one object per name, shared by every road that reaches it.
#include "Nbx4.Form.Main.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace {

// The search stays among the owner's own children, so an action or menu of the same name inside a
// child widget is not found; no match gives null.
template <typename T>
T *FindDirectChild(const QObject *AOwner, const QString &AName)
{
    return AOwner->findChild<T *>(AName, Qt::FindDirectChildrenOnly);
}

} // namespace

QAction *TFormNbx4Main::FindAction(const QString &AName) const
{
    return FindDirectChild<QAction>(this, AName);
}

QMenu *TFormNbx4Main::FindMenu(const QString &AName) const
{
    return FindDirectChild<QMenu>(this, AName);
}

// Finds before it creates, so a second call with the same name returns the first object. The
// object name set here is what the next lookup matches; without it each call would make another
// action. The window is the parent and deletes it.
QAction *TFormNbx4Main::NamedAction(const QString &AName)
{
    if (QAction *AAction = FindAction(AName)) return AAction;
    auto *AAction = new QAction(this);
    AAction->setObjectName(AName);
    return AAction;
}

QMenu *TFormNbx4Main::NamedMenu(const QString &AName)
{
    if (QMenu *AMenu = FindMenu(AName)) return AMenu;
    auto *AMenu = new QMenu(this);
    AMenu->setObjectName(AName);
    return AMenu;
}

QToolBar *TFormNbx4Main::NamedToolBar(const QString &AName)
{
    if (auto *ABar = FindDirectChild<QToolBar>(this, AName)) return ABar;
    auto *ABar = new QToolBar(this);
    ABar->setObjectName(AName);
    ABar->setMovable(false);
    ABar->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, ABar);
    return ABar;
}
