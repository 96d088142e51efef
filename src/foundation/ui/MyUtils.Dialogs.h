#pragma once
// The one way the program runs its print and file dialogs (QPrintDialog, QFileDialog), so that
// tests answer them without showing them, as message boxes are answered: an installed answerer gets
// the filled dialog, may drive it (choose a file, a file type or a page range) and gives the
// dialog's result instead of the dialog being shown.

#include <functional>

class QDialog;

using TRkDialogAnswerer = std::function<int(QDialog *ADialog)>;

class TRkMyUtilsDialogs
{
public:
    // With an answerer installed, its result; otherwise the dialog runs modally and its result is
    // returned (QDialog::Accepted or QDialog::Rejected).
    static int Execute(QDialog *ADialog);
    // An empty function shows the dialogs again.
    static void SetAnswerer(TRkDialogAnswerer AAnswerer);
};
