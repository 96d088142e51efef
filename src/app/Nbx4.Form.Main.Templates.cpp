// The template commands of the file menu: a new document from a template, a template's settings
// applied to the open document, and the open document saved as a template.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Windows.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.TextDecode.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx5.Form.SaveAsTemplate.h"
#include "Nbx5.Form.SelectTemplate.h"
#include "Rk.ABCSynRichEdit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The template pickers; a test answers them through the dialog runner.
bool RunSelectTemplate(TrecNbx5FormInfo_SelectTemplate &AInfo)
{
    if (Nbx4DialogRunnerInstalled<TrecNbx5FormInfo_SelectTemplate>()) return Nbx4RunDialog(AInfo);
    return ExecuteSelectTemplate(AInfo);
}

bool RunSaveAsTemplate(TrecNbx5FormInfo_SaveAsTemplate &AInfo)
{
    if (Nbx4DialogRunnerInstalled<TrecNbx5FormInfo_SaveAsTemplate>()) return Nbx4RunDialog(AInfo);
    return ExecuteSaveAsTemplate(AInfo.FileName);
}

QStringList SplitLines(const QString &AText)
{
    static const QRegularExpression ABreak(QStringLiteral("\r\n|\r|\n"));
    return AText.split(ABreak);
}

// The section a line opens, or -1.
int32_t SectionOfLine(const QString &ALine)
{
    const QString AName = TNbx4ABCBuffer::GetSectionName(ALine);
    if (AName.isEmpty()) return -1;
    const QStringList &ANames = ABC_SectionNames();
    for (int32_t I = 0; I < ANames.size(); ++I)
        if (QString::compare(ANames.at(I), AName, Qt::CaseInsensitive) == 0) return I;
    return -1;
}

// The lines of a text cut into the part before the first section and one block per section.
struct TSectionBlock
{
    int32_t Section = -1; // -1: the part before the first section, or a section of another name
    QStringList Lines;
};

std::vector<TSectionBlock> SplitSections(const QStringList &ALines)
{
    std::vector<TSectionBlock> ABlocks(1);
    for (const QString &ALine : ALines) {
        if (!TNbx4ABCBuffer::GetSectionName(ALine).isEmpty())
            ABlocks.push_back(TSectionBlock {SectionOfLine(ALine), {}});
        ABlocks.back().Lines << ALine;
    }
    return ABlocks;
}

const TSectionBlock *FindBlock(const std::vector<TSectionBlock> &ABlocks, int32_t ASection)
{
    for (const TSectionBlock &B : ABlocks)
        if (B.Section == ASection) return &B;
    return nullptr;
}

bool IsLinePosLine(const QString &ALine)
{
    return ALine.trimmed().startsWith(QLatin1String("LinePos"), Qt::CaseInsensitive);
}

} // namespace

// ---- Applying a template ---------------------------------------------------------------------------

QString TFormNbx4Main::ApplyTemplateText(const QString &ADocText, const QString &ATemplateText)
{
    const std::vector<TSectionBlock> ATemplate = SplitSections(SplitLines(ATemplateText));
    std::vector<TSectionBlock> ADoc = SplitSections(SplitLines(ADocText));
    // The settings sections come whole from the template (a section it lacks means its defaults).
    for (const TNbx4ABCSectionType ASection : {astOptions, astFonts}) {
        const TSectionBlock *AFrom = FindBlock(ATemplate, ASection);
        TSectionBlock ANew {ASection, AFrom ? AFrom->Lines : QStringList {ABC_SectionNames().at(ASection), QString()}};
        auto ATo
            = std::find_if(ADoc.begin(), ADoc.end(), [&](const TSectionBlock &B) { return B.Section == ASection; });
        if (ATo != ADoc.end())
            *ATo = ANew;
        else {
            // A missing settings section goes before the document's first section from .Title on.
            auto AAt = std::find_if(
                ADoc.begin() + 1, ADoc.end(), [&](const TSectionBlock &B) { return B.Section > ASection; });
            ADoc.insert(AAt, ANew);
        }
    }
    // The title keeps its texts and takes the template's line positions.
    for (TSectionBlock &B : ADoc) {
        if (B.Section != astTitle) continue;
        const QString AName = B.Lines.first();
        QStringList ARest = B.Lines.mid(1);
        ARest.removeIf(IsLinePosLine);
        if (const TSectionBlock *AFrom = FindBlock(ATemplate, astTitle))
            for (const QString &ALine : AFrom->Lines)
                if (IsLinePosLine(ALine)) ARest.prepend(ALine);
        B.Lines = QStringList {AName} + ARest;
    }
    QStringList AOut;
    for (const TSectionBlock &B : ADoc) AOut += B.Lines;
    return AOut.join(QLatin1Char('\r'));
}

bool TFormNbx4Main::ApplyTemplate(const QString &AFileName)
{
    QString AReason;
    QString ATemplateText;
    TrecNbx4ScoreFileReadings AReadings;
    // Read as a score file is: by its byte-order mark, else UTF-8 or GB18030 (the user chooses where
    // the file reads as two plausible texts, or applies nothing).
    if (!ScoreFile_Read(AFileName, AReadings, AReason)) {
        if (AReason.isEmpty()) AReason = QStringLiteral("不是有效的模板文件");
    } else {
        const TNbx4ScoreFileReadingChoice AChoice = ScoreFile_ChooseReading(AFileName, AReadings);
        if (AChoice == sfrcCancel) return false;
        ATemplateText = AChoice == sfrcSecond ? AReadings.Other : AReadings.Text;
        const QStringList ALines = SplitLines(ATemplateText);
        if (std::none_of(ALines.begin(), ALines.end(), [](const QString &L) { return SectionOfLine(L) >= 0; }))
            AReason = QStringLiteral("不是有效的模板文件");
    }
    if (!AReason.isEmpty()) {
        TRkMyUtilsWindows::MyMessageBox(QStringLiteral("应用模板失败！文档没有改变。\r\n\r\n文件：%1\r\n原因：%2")
                                            .arg(QDir::toNativeSeparators(AFileName), AReason),
            QStringLiteral("Numbrix"), mbkError);
        return false;
    }
    TrecNbx4Command ACommand;
    ACommand.Calc = [this, &ATemplateText](const TNbx4SimpleBuffer &, TrecNbx4CommandEdit &AEdit) {
        const QString AOld = FABCSynRichEdit->GetLinesText();
        const QString ANew = ApplyTemplateText(AOld, ATemplateText);
        if (ANew == AOld) return false;
        TrecNbx4ABCTextReplaceItem AItem;
        AItem.TextRange = TRkRange::Create(0, int32_t(AOld.size()));
        AItem.NewText = ANew;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return ApplyCommand(ACommand, false);
}

// ---- The three menu items ------------------------------------------------------------------------

bool TFormNbx4Main::mnuTemplate_NewFileClick()
{
    TrecNbx5FormInfo_SelectTemplate AInfo;
    if (!RunSelectTemplate(AInfo) || !CheckIfOpenFileIsModified()) return false;
    return LoadFile(QString(), AInfo.FileName, true);
}

bool TFormNbx4Main::mnuTemplate_ApplyClick()
{
    const QStringList ALines {QStringLiteral("此功能将会保留下述内容:"), QStringLiteral("(1) 标题"),
        QStringLiteral("(2) 旋律"), QStringLiteral("(3) 歌词"), QStringLiteral("(4) Attachments符号"),
        QStringLiteral("(5) 页面符号"), QString(), QStringLiteral("将会改变以下内容(来自模板文件)："),
        QStringLiteral("(1) 标题各元素的垂直位置"), QStringLiteral("(2) 页面设置"), QStringLiteral("(3) 字体设置"),
        QStringLiteral("(4) 间距、行距设置"), QStringLiteral("(5) 其他设置(位于编辑菜单当中)"), QString(),
        QStringLiteral("是否继续？")};
    if (!TRkMyUtilsWindows::MyOkCancelBox(
            ALines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), QStringLiteral("警告")))
        return false;
    TrecNbx5FormInfo_SelectTemplate AInfo;
    if (!RunSelectTemplate(AInfo)) return false;
    return ApplyTemplate(AInfo.FileName);
}

bool TFormNbx4Main::mnuTemplate_SaveAsClick()
{
    TrecNbx5FormInfo_SaveAsTemplate AInfo;
    if (!RunSaveAsTemplate(AInfo) || AInfo.FileName.isEmpty()) return false;
    return SaveAsTemplate(AInfo.FileName);
}

bool TFormNbx4Main::SaveAsTemplate(const QString &AFileName)
{
    const QString AFolder = QFileInfo(AFileName).absolutePath();
    if (!QDir(AFolder).exists()) {
        // The user repeats the command once the folder is there.
        const bool bCreated = QDir().mkpath(AFolder);
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("指定的路径不存在：\r\n%1\r\n本次操作失败.\r\n\r\n%2\r\n")
                                             .arg(QDir::toNativeSeparators(AFolder),
                                                 bCreated ? QStringLiteral("已经成功创建了新路径. 再次操作即可成功.")
                                                          : QStringLiteral("创建新路径失败.")));
        return false;
    }
    // A text past the size the program opens is warned about as Save warns: the template would not
    // open again.
    if (!AskBeforeSavingOverSizeLimit()) return false;
    // Written whole or not at all; the document keeps its own name and modified state.
    QString AReason;
    if (!ScoreFile_WriteText(AFileName, FABCSynRichEdit->GetLinesText(), &AReason)) {
        TRkMyUtilsWindows::MyMessageBox(QStringLiteral("存为模板失败！模板文件没有写成。\r\n\r\n文件：%1\r\n原因：%2")
                                            .arg(QDir::toNativeSeparators(AFileName), AReason),
            QStringLiteral("Numbrix"), mbkError);
        return false;
    }
    return true;
}
