#pragma once
// The one way the program runs its print and file dialogs (QPrintDialog, QFileDialog), so that
// tests answer them without showing them, as message boxes are answered: an installed answerer gets
// the filled dialog, may drive it (choose a file, a file type or a page range) and gives the
// dialog's result instead of the dialog being shown.

#include <QString>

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
    // The folder a file dialog starts in: ALastFolder when it is an existing folder, else
    // AOwnDocFolder (the program's own documents folder) when it exists, else the user's documents
    // folder, else the home folder; with a trailing "/". Never the folder the program runs in.
    static QString StartFolder(const QString &ALastFolder, const QString &AOwnDocFolder);
};
