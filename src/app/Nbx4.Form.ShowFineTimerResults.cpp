/*
 * Composes the report text from two cache counts and the timer's lines and shows it in a window
 * that lives on the stack for one call. The text is in the memo before the window opens, and
 * control returns to the caller once ShowModal ends.
 */
#include "Nbx4.Form.ShowFineTimerResults.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNbx4FormShowFineTimerResults::TNbx4FormShowFineTimerResults(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormShowFineTimerResults"));
    setWindowTitle(QStringLiteral("FineTimer Results"));
    setFixedSize(743, 448);
    btnOK->hide();
    btnCancel->hide();
    memFineTimerResults = new QPlainTextEdit;
    memFineTimerResults->setObjectName(QStringLiteral("memFineTimerResults"));
    memFineTimerResults->setLineWrapMode(QPlainTextEdit::NoWrap);
    memFineTimerResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memFineTimerResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *ALayout = new QVBoxLayout(this);
    ALayout->setContentsMargins(0, 0, 0, 0);
    // The memo is created without a parent. Adding it to the layout installed on this form makes
    // the form its parent, and so the one that deletes it.
    ALayout->addWidget(memFineTimerResults);
}

QStringList FineTimerResults_GetLines(const QStringList &ALines, int32_t ATextPathCount, int32_t ACoreCharPathCount)
{
    return QStringList {QStringLiteral("CachedItemCount_TextPath = %1").arg(ATextPathCount),
               QStringLiteral("CachedItemCount_CoreCharPath = %1").arg(ACoreCharPathCount)}
        + ALines;
}

void ExecuteShowFineTimerResults(const QStringList *ALines, int32_t ATextPathCount, int32_t ACoreCharPathCount)
{
    if (!ALines) return;
    TNbx4FormShowFineTimerResults AForm;
    AForm.memFineTimerResults->clear();
    AForm.memFineTimerResults->setPlainText(
        FineTimerResults_GetLines(*ALines, ATextPathCount, ACoreCharPathCount).join(u'\n'));
    AForm.ShowModal();
}
