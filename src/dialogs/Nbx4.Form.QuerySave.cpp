/*
 * Asks the three-way question about unsaved changes and turns each way out of the window into one
 * of the mrQuerySave_ results. Buttons and keys both end in done() with such a code, and
 * ExecuteQuerySave reads it back from ShowModal.
 */
#include "Nbx4.Form.QuerySave.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TNbx4FormQuerySave::TNbx4FormQuerySave(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormQuerySave"));
    setWindowTitle(QStringLiteral("警告"));

    lblText = new QLabel(QStringLiteral("文件已修改。是否保存？"));
    lblText->setObjectName(QStringLiteral("lblText"));
    // The frame's OK is not placed in the button row below, so it must not show.
    btnOK->hide();
    btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    // With auto-default on, Enter would press whichever button has the focus; off, Enter keeps the
    // one meaning FormKeyDown gives it.
    btnSave->setAutoDefault(false);
    btnNoSave = new QPushButton(QStringLiteral("不保存"), this);
    btnNoSave->setObjectName(QStringLiteral("btnNoSave"));
    btnNoSave->setAutoDefault(false);
    connect(btnSave, &QPushButton::clicked, this, [this] { done(mrQuerySave_Save); });
    connect(btnNoSave, &QPushButton::clicked, this, [this] { done(mrQuerySave_NoSave); });
    // The frame's Cancel closes with 2 already.

    auto *AButtons = new QHBoxLayout;
    AButtons->addStretch();
    AButtons->addWidget(btnSave);
    AButtons->addWidget(btnNoSave);
    AButtons->addWidget(btnCancel);
    auto *ALayout = new QVBoxLayout(this);
    ALayout->setContentsMargins(16, 16, 16, 12);
    ALayout->setSpacing(16);
    ALayout->addWidget(lblText);
    ALayout->addLayout(AButtons);
}

bool TNbx4FormQuerySave::FormKeyDown(QKeyEvent *AKey)
{
    switch (AKey->key()) {
    // The main Enter key and the keypad's have different key codes, so both are listed.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done(mrQuerySave_Save);
        return true;
    case Qt::Key_Escape:
        done(mrQuerySave_Cancel);
        return true;
    default:
        return false;
    }
}

int ExecuteQuerySave()
{
    TNbx4FormQuerySave AForm;
    const int AResult = AForm.ShowModal();
    // Save and do-not-save pass through; any other result, such as 0 from a rejected dialog,
    // becomes 2.
    return AResult == mrQuerySave_Save || AResult == mrQuerySave_NoSave ? AResult : mrQuerySave_Cancel;
}
