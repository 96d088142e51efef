/*
 * Turns a record of document counts into labelled lines and shows them in a read-only memo that
 * fills the whole window. DocInfo_GetLines does the formatting and needs no window; SetHMIFromInfo
 * joins its lines into the memo's text. Nothing is computed or checked here, so totals and
 * subtotals appear just as the record gives them.
 */
#include "Nbx4.Form.DocInfo.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QStringList DocInfo_GetLines(const TNbx4DocInfo &V)
{
    // The order of the rows is the order on screen, and the leading spaces in a label show which
    // group a count belongs to. Each label needs exactly one %1, which takes the number beside it:
    // a PageCount of 3 gives "总页数：3".
    const std::pair<const char16_t *, int32_t> cLines[] = {
        {u"总页数：%1", V.PageCount},
        {u"总行数：%1", V.LineCount},
        {u"总小节数：%1", V.MeasureCount},
        {u"多声部参数-声部数量：%1", V.System_PartCount},
        {u"多声部参数-  行数量：%1", V.System_LineCount},
        {u"多声部参数-小节数量：%1", V.System_MeasureCount},
        {u"总符号数：%1", V.SymbolCount_Total},
        {u"    基本符号：%1", V.SymbolCount_Basic},
        {u"        音符：%1", V.BasicSymbolCount_Note},
        {u"        小节线：%1", V.BasicSymbolCount_Barline},
        {u"        文字：%1", V.BasicSymbolCount_Text},
        {u"        拍号：%1", V.BasicSymbolCount_Meter},
        {u"        伴奏：%1", V.BasicSymbolCount_AccompMarker},
        {u"        回车：%1", V.BasicSymbolCount_Return},
        {u"    附属符号：%1", V.SymbolCount_Attach},
        {u"        歌词：%1", V.AttachSymbolCount_Lyric},
        {u"        弧线：%1", V.AttachSymbolCount_Arc},
        {u"        房子：%1", V.AttachSymbolCount_FangZi},
        {u"        技法：%1", V.AttachSymbolCount_Articulation},
        {u"        特殊：%1", V.AttachSymbolCount_Attachments},
        {u"            特殊弧线：%1", V.AttachmentsSymbolCount_Arc},
        {u"            特殊房子：%1", V.AttachmentsSymbolCount_FangZi},
        {u"            特殊文字：%1", V.AttachmentsSymbolCount_Text},
        {u"            渐强减弱：%1", V.AttachmentsSymbolCount_Dynamic},
        {u"            特殊记号：%1", V.AttachmentsSymbolCount_Often},
        {u"            扩展符号：%1", V.AttachmentsSymbolCount_Lyric},
        {u"            临时声部：%1", V.AttachmentsSymbolCount_Branch},
        {u"            连谱号：  %1", V.AttachmentsSymbolCount_Brace},
        {u"    页面符号：%1", V.SymbolCount_Page},
        {u"        文本框：%1", V.PageSymbolCount_Memo},
        {u"        特殊标题：%1", V.PageSymbolCount_TitleBlock},
    };
    QStringList ALines;
    for (const auto &[AFormat, ACount] : cLines) ALines << QString::fromUtf16(AFormat).arg(ACount);
    return ALines;
}

TNbx4FormDocInfo::TNbx4FormDocInfo(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormDocInfo"));
    setWindowTitle(QStringLiteral("文档统计"));
    setFixedSize(270, 487);
    // With both buttons hidden, the Enter key handled in FormKeyDown takes the place of OK.
    btnOK->hide();
    btnCancel->hide();
    mmoInfo = new QPlainTextEdit;
    mmoInfo->setObjectName(QStringLiteral("mmoInfo"));
    mmoInfo->setReadOnly(true);
    mmoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *ALayout = new QVBoxLayout(this);
    ALayout->setContentsMargins(0, 0, 0, 0);
    // The memo is created without a parent; adding it to the layout of this window makes the
    // window its parent, which then deletes it.
    ALayout->addWidget(mmoInfo);
}

void TNbx4FormDocInfo::SetHMIFromInfo(const TrecNbx4FormInfo_DocInfo &AInfo)
{
    mmoInfo->setPlainText(DocInfo_GetLines(AInfo.Value).join(u'\n'));
}

bool TNbx4FormDocInfo::FormKeyDown(QKeyEvent *AKey)
{
    // Both the main Enter key and the one on the keypad count. False leaves the key unhandled
    // here, so that scrolling and selecting in the memo still work.
    if (AKey->key() != Qt::Key_Return && AKey->key() != Qt::Key_Enter) return false;
    done(mrOk);
    return true;
}

bool ExecuteDocInfo(const TrecNbx4FormInfo_DocInfo &AInfo)
{
    TNbx4FormDocInfo AForm;
    AForm.SetHMIFromInfo(AInfo);
    // Any result other than mrOk comes back as false.
    return AForm.ShowModal() == mrOk;
}
