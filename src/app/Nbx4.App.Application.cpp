#include "Nbx4.App.Application.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Exception.h"
#include "Nbx4.Form.Main.h"

#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <utility>
#include <vector>

namespace {
// Qt's catalogue and the few texts of Qt's file dialogs it has no translation for.
class TNbx4QtTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char *AContext, const char *ASource, const char *ADisambiguation, int N) const override
    {
        const QString AText = QTranslator::translate(AContext, ASource, ADisambiguation, N);
        if (!AText.isEmpty() || !AContext || !ASource) return AText;
        static const QHash<QString, QString> cMissing = {
            {QStringLiteral("QAbstractFileIconProvider|Folder"), QStringLiteral(u"文件夹")},
            {QStringLiteral("QAbstractFileIconProvider|Drive"), QStringLiteral(u"驱动器")},
        };
        return cMissing.value(QLatin1String(AContext) + u'|' + QLatin1String(ASource));
    }
};

} // namespace

void Nbx4_UseChineseLocale()
{
    // Qt reads the system locale from the environment once, the first time it is asked, and keeps
    // it for the rest of the run. So the variables say Chinese just while it is read, and are put
    // back at once: all of it before the application object exists, while this is the only thread
    // (nothing else may read the environment while it changes). The C library's locale is never
    // set to Chinese, so a desktop without a generated Chinese locale gets no warning, and the
    // programs started later get the desktop's own environment.
    if (!QCoreApplication::instance()) {
        struct TSavedVariable
        {
            const char *Name;
            QByteArray Value;
            bool bSet;
        };
        static const std::pair<const char *, const char *> cChinese[]
            = {{"LC_ALL", "zh_CN.UTF-8"}, {"LANGUAGE", "zh_CN"}};
        std::vector<TSavedVariable> ASaved;
        for (const auto &[AName, AValue] : cChinese) {
            ASaved.push_back({AName, qgetenv(AName), qEnvironmentVariableIsSet(AName)});
            qputenv(AName, AValue);
        }
        (void)QLocale::system();
        for (const TSavedVariable &V : ASaved)
            if (V.bSet)
                qputenv(V.Name, V.Value);
            else
                qunsetenv(V.Name);
    }
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

TNbx4Application::TNbx4Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    Nbx4_InstallQtTranslation(this);
}

std::unique_ptr<TNbx4Application> Nbx4_StartApplication(int &argc, char **argv)
{
    Nbx4_UseChineseLocale();
    return std::make_unique<TNbx4Application>(argc, argv);
}

QTranslator *Nbx4_InstallQtTranslation(QCoreApplication *AApp, const QString &ALocaleName)
{
    if (!AApp) return nullptr;
    auto *ATranslator = new TNbx4QtTranslator(AApp);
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
