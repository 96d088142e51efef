#pragma once
// The save question of a modified document is a dialog of its own. Window tests that answer message
// boxes answer it the same way: the question is recorded like a box (its text, its caption, the
// buttons Yes/No/Cancel) and answered by the box answer (Yes saves, No does not, anything else
// cancels).

#include "MyUtils.Windows.h"
#include "Nbx4.Form.QuerySave.h"

#include <QLabel>

#include <vector>

// The modal result of the question for a form that is the save question; -1 for any other form.
inline int Nbx4AnswerQuerySave(QDialog *AForm, std::vector<TrecRkMessageBoxRequest> &AMessages, TRkMessageBoxResult AAnswer)
{
    auto *AQuestion = dynamic_cast<TNbx4FormQuerySave *>(AForm);
    if (!AQuestion) return -1;
    AMessages.push_back({AQuestion->lblText->text(), AQuestion->windowTitle(), mbkQuestion, mbbYesNoCancel});
    switch (AAnswer) {
    case mbrYes:
        return mrQuerySave_Save;
    case mbrNo:
        return mrQuerySave_NoSave;
    default:
        return mrQuerySave_Cancel;
    }
}
