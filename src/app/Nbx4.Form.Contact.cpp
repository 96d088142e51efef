/*
 * Builds a modal window with one row for each place in a list, and lets the user copy or open that
 * place. Places, Fields and the two button vectors run in parallel: one index means the same row
 * in all of them, and the click handlers carry that index. The layout follows the list's length,
 * so a new entry needs no change to the window code.
 */
#include "Nbx4.Form.Contact.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Services.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.HMI.Common.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

std::vector<TrecNbx4ContactPlace> Contact_GetPlaces()
{
    // applicationDirPath gives no trailing slash, so one is added. Nbx4StateFolder is expected to
    // end with one, because the report's name is appended to it directly below.
    const QString AProgram = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + u'/');
    return {
        {QStringLiteral("程序文件夹："), AProgram},
        {QStringLiteral("数据文件夹："), QDir::toNativeSeparators(Nbx4DataFolder())},
        {QStringLiteral("状态文件夹："), QDir::toNativeSeparators(Nbx4StateFolder())},
        {QStringLiteral("错误报告文件："), QDir::toNativeSeparators(Nbx4StateFolder() + QStringLiteral("NBXError.txt")),
            false},
        {QStringLiteral("导出范例文件夹："), QDir::toNativeSeparators(DemoFiles_GetFolder() + QStringLiteral("export"))},
    };
}

TNbx4FormContact::TNbx4FormContact(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormContact"));
    setWindowTitle(QStringLiteral("联系官方"));
    Places = Contact_GetPlaces();
    const std::vector<TrecNbx4ContactPlace> &APlaces = Places;
    const int ARowHeight = 52;
    // Five places give a height of 20 + 5 * 52 + 40 = 320.
    setFixedSize(560, 20 + ARowHeight * int(APlaces.size()) + 40);
    for (size_t i = 0; i < APlaces.size(); ++i) {
        // The third row (i = 2) has its caption at y = 116 and its field 22 pixels below, at 138.
        const int y = 12 + ARowHeight * int(i);
        TNbx4HMICommon::AddLabel(this, APlaces[i].Caption, 12, y, 300);
        QLineEdit *AField = TNbx4HMICommon::AddEdit(this, "edtPlace", 12, y + 22, 360);
        AField->setObjectName(QStringLiteral("edtPlace%1").arg(i));
        AField->setReadOnly(true);
        AField->setText(APlaces[i].Location);
        // Shows the start of a path that is longer than the field.
        AField->setCursorPosition(0);
        auto *ACopy = new QPushButton(QStringLiteral("复制网址"), this);
        ACopy->setObjectName(QStringLiteral("btnCopy%1").arg(i));
        ACopy->setGeometry(382, y + 21, 80, 26);
        auto *AVisit = new QPushButton(QStringLiteral("访问网址"), this);
        AVisit->setObjectName(QStringLiteral("btnVisit%1").arg(i));
        AVisit->setGeometry(468, y + 21, 80, 26);
        // Buttons in a dialog are auto-default, so Enter could otherwise trigger a copy or a visit
        // instead of closing the window.
        for (QPushButton *AButton : {ACopy, AVisit}) AButton->setAutoDefault(false);
        // Captured by value, since the loop variable is gone when a button is clicked.
        const int32_t AIndex = int32_t(i);
        connect(ACopy, &QPushButton::clicked, this, [this, AIndex] { CopyClick(AIndex); });
        connect(AVisit, &QPushButton::clicked, this, [this, AIndex] { VisitClick(AIndex); });
        Fields.push_back(AField);
        CopyButtons.push_back(ACopy);
        VisitButtons.push_back(AVisit);
    }
    // Nothing here can be cancelled, so the OK button alone remains and serves as the close
    // button.
    btnCancel->hide();
    btnOK->setText(QStringLiteral("关闭"));
    btnOK->setGeometry(width() - 92, height() - 36, 80, 26);
}

void TNbx4FormContact::CopyClick(int32_t AIndex)
{
    // The method is public, so an index from elsewhere is checked before it reaches the vectors.
    if (AIndex < 0 || AIndex >= int32_t(Fields.size())) return;
    Fields[size_t(AIndex)]->selectAll();
    QApplication::clipboard()->setText(Fields[size_t(AIndex)]->text());
}

// A folder opens in the file manager, the error report in the desktop's viewer of its kind; a place
// that does not exist (no error report yet) is named in a message.
bool TNbx4FormContact::VisitClick(int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= int32_t(Fields.size())) return false;
    // The field shows the platform's separators; Qt's file functions work with forward slashes.
    const QString ALocation = QDir::fromNativeSeparators(Fields[size_t(AIndex)]->text());
    if (Places[size_t(AIndex)].bFolder) return TRkMyUtilsWindows::OpenExeplorerAndSelectFolder(ALocation, true);
    if (QFileInfo(ALocation).isFile()) return TRkMyUtilsWindows::MyShellExecute_ShowError(ALocation);
    TRkMyUtilsWindows::MyShowMessage(QStringLiteral("文件不存在：\r\n") + Fields[size_t(AIndex)]->text());
    return false;
}

void ExecuteContact()
{
    TNbx4FormContact AForm;
    AForm.ShowModal();
}
