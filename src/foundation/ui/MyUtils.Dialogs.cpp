#include "MyUtils.Dialogs.h"

#include <QDialog>

namespace {
TRkDialogAnswerer &Answerer()
{
    static TRkDialogAnswerer AAnswerer;
    return AAnswerer;
}
} // namespace

int TRkMyUtilsDialogs::Execute(QDialog *ADialog)
{
    if (Answerer()) return Answerer()(ADialog);
    return ADialog->exec();
}

void TRkMyUtilsDialogs::SetAnswerer(TRkDialogAnswerer AAnswerer)
{
    Answerer() = std::move(AAnswerer);
}
