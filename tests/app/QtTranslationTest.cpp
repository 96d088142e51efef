// Qt's own texts speak the interface's language once the program has loaded Qt's Chinese
// catalogue: standard buttons, the text view's standard context menu, the file dialog.

#include "Nbx4.App.Application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <gtest/gtest.h>

namespace QtTranslationTest_cpp {

TEST(QtTranslation, QtsOwnTextsAreChineseWhereTheCatalogueIsInstalled)
{
    EXPECT_EQ(Nbx4_InstallQtTranslation(nullptr), nullptr);
    EXPECT_EQ(Nbx4_InstallQtTranslation(QCoreApplication::instance(), QStringLiteral("xx_NONE")), nullptr);
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm")))
        GTEST_SKIP() << "Qt's Chinese catalogue (qt6-translations-l10n) is not installed";

    QTranslator *T = Nbx4_InstallQtTranslation(QCoreApplication::instance());
    ASSERT_NE(T, nullptr);
    const QString Cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    const QString SelectAll = QCoreApplication::translate("QWidgetTextControl", "Select All");
    const QString Undo = QCoreApplication::translate("QWidgetTextControl", "&Undo");
    QCoreApplication::removeTranslator(T);
    delete T;
    EXPECT_EQ(Cancel, QStringLiteral(u"取消"));
    EXPECT_NE(SelectAll, QStringLiteral("Select All"));
    EXPECT_NE(Undo, QStringLiteral("&Undo"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

} // namespace QtTranslationTest_cpp
