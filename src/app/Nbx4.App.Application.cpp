#include "Nbx4.App.Application.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Exception.h"
#include "Nbx4.Form.Main.h"

#include <QLibraryInfo>
#include <QTranslator>


TNbx4Application::TNbx4Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    Nbx4_InstallQtTranslation(this);
}

QTranslator *Nbx4_InstallQtTranslation(QCoreApplication *AApp, const QString &ALocaleName)
{
    if (!AApp) return nullptr;
    auto *ATranslator = new QTranslator(AApp);
    if (!ATranslator->load(QStringLiteral("qtbase_") + ALocaleName, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(ATranslator)) {
        delete ATranslator;
        return nullptr;
    }
    return ATranslator;
}

bool TNbx4Application::notify(QObject *AReceiver, QEvent *AEvent)
{
    try {
        return QApplication::notify(AReceiver, AEvent);
    } catch (const std::bad_alloc &) {
        // Memory ran out in an event: said, instead of the process going down without a word.
        Nbx4_HandleException(Nbx4_ExceptionText(std::current_exception()));
    } catch (const std::exception &E) {
        Nbx4_HandleException(QString::fromUtf8(E.what()));
    } catch (...) {
        Nbx4_HandleException(QStringLiteral("未知异常"));
    }
    return false;
}

void Nbx4_HandleException(const QString &AMessage)
{
    if (TFormNbx4Main *AMain = Nbx4MainForm())
        AMain->AppExceptionEvent(AMessage);
    else
        TRkMyUtilsWindows::MyMessageBox(AMessage, QStringLiteral("Numbrix"), mbkError);
}
