#pragma once
// The timing report of the redraw command ("FineTimer Results"): the cache counts of the music font,
// then the fine timer's report lines, in a memo.

#include "Nbx4.Form.Modal.h"

#include <QStringList>

#include <cstdint>

class QPlainTextEdit;

class TNbx4FormShowFineTimerResults : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormShowFineTimerResults(QWidget *AParent = nullptr);

    QPlainTextEdit *memFineTimerResults = nullptr;
};

// The memo's lines: "CachedItemCount_TextPath = n", "CachedItemCount_CoreCharPath = n", then ALines.
QStringList FineTimerResults_GetLines(const QStringList &ALines, int32_t ATextPathCount, int32_t ACoreCharPathCount);

// Shows the report modally; nothing without lines to show (ALines null).
void ExecuteShowFineTimerResults(const QStringList *ALines, int32_t ATextPathCount, int32_t ACoreCharPathCount);
