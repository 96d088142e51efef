/*
 * Shows the operating manual as a tree of categories and items with a text pane, and offers
 * stepping, searching and jumping by number. The manual's bytes are split into lines, parsed into
 * TCategoryItems and turned into the tree by CreateHMI, which must run before the viewer's other
 * actions. An item is named by a zero-based pair of category and item; tree clicks, search hits
 * and typed numbers are all turned into such a pair and end in ShowItem, which also records it as
 * the current one. The small dialogs for keyword, results and number run modally beside the viewer
 * through ExecuteAt.
 */
#include "Nbx4.Form.OperatingInstruction.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.WindowMessages.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.Resources.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// ---- The manual's lines ---------------------------------------------------------------------------

QStringList OperatingInstruction_SplitLines(const QByteArray &ABytes)
{
    // The encoding is recognised by a byte order mark; data without one is read as UTF-8.
    const std::optional<QStringConverter::Encoding> AEncoding = QStringConverter::encodingForData(ABytes);
    QStringDecoder ADecoder(AEncoding.value_or(QStringConverter::Utf8));
    QString AText = ADecoder.decode(ABytes);
    // A mark left in the text would sit before the first line and keep it from being recognised as
    // a "***" or "---" line.
    if (AText.startsWith(QChar(0xFEFF))) AText.remove(0, 1);
    // The pair goes first: replacing single CRs before it would turn each CRLF into two line
    // breaks.
    AText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    AText.replace(u'\r', u'\n');
    // Splitting an empty text would give one empty line, not none.
    if (AText.isEmpty()) return {};
    QStringList ALines = AText.split(u'\n');
    // A final line break ends the last line and does not begin another: "a\nb\n" splits into "a",
    // "b" and "", and the last one is dropped.
    if (AText.endsWith(u'\n')) ALines.removeLast();
    return ALines;
}

// A resource that cannot be opened gives no lines, hence a manual without categories, for which
// CreateHMI shows its not-found message.
QStringList LoadStringsOfOperatingInstruction()
{
    Nbx4_InitResources();
    QFile AFile(QStringLiteral(":/OperatingInstruction"));
    if (!AFile.open(QIODevice::ReadOnly)) return {};
    return OperatingInstruction_SplitLines(AFile.readAll());
}

// ---- The parsed manual ------------------------------------------------------------------------------

namespace
{
const QString cCRLF = QStringLiteral("\r\n");

// Every code unit up to 32 counts as blank, so tabs and line breaks do as well as spaces, and an
// empty string is blank. The full-width space (U+3000) is above 32 and counts as text.
bool IsBlank(const QString &AText)
{
    for (const QChar C : AText)
        if (C.unicode() > 32) return false;
    return true;
}
} // namespace

// A category with a blank title is dropped; items that follow it then join the category before it,
// if there is one.
void TCategoryItems::AddItem(const TCategoryItem_Level1 &ACategory)
{
    if (!IsBlank(ACategory.Title)) Items.push_back(ACategory);
}

void TCategoryItems::AddItem(const QString &ATitle)
{
    AddItem(TCategoryItem_Level1 {ATitle, {}});
}

// An item goes into the category added last, so the order of calls decides where it belongs. It is
// dropped when there is no category yet or when its caption or text is blank; GetText relies on
// stored captions not being empty.
void TCategoryItems::AddItem(const TCategoryItem_Level2 &AItem)
{
    if (Items.empty() || IsBlank(AItem.Caption) || IsBlank(AItem.Text)) return;
    Items.back().Items.push_back(AItem);
}

// Returns a copy, and an empty category for an index out of range, so callers may ask for its item
// count without checking first.
TCategoryItem_Level1 TCategoryItems::GetItem(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= GetItemsCount()) return {};
    return Items[size_t(AIndex)];
}

// Pads to two digits, which the four-digit item numbers need: 7 gives "07", 12 gives "12".
QString TCategoryItems::Number(int32_t AValue)
{
    return AValue >= 0 && AValue <= 9 ? QStringLiteral("0") + QString::number(AValue) : QString::number(AValue);
}

QString TCategoryItems::GetTitle(int32_t AIndex) const
{
    // Both places are filled in one pass, so a percent sign followed by a digit inside a title is
    // not taken for a placeholder.
    return QStringLiteral("%1 %2").arg(Number(AIndex + 1), GetItem(AIndex).Title);
}

// Numbers shown to the user start at 1, indices at 0: category 2, item 11 gives "0312: " and the
// caption. ToIntegerPair is the way back. An index out of range gives an empty string.
QString TCategoryItems::GetCaption(int32_t ACat, int32_t AItem, bool bWithNumber) const
{
    if (ACat < 0 || ACat >= GetItemsCount()) return {};
    const auto &ACategory = Items[size_t(ACat)].Items;
    if (AItem < 0 || AItem >= int32_t(ACategory.size())) return {};
    const QString &ACaption = ACategory[size_t(AItem)].Caption;
    if (!bWithNumber) return ACaption;
    return QStringLiteral("%1%2: %3").arg(Number(ACat + 1), Number(AItem + 1), ACaption);
}

QString TCategoryItems::GetText(int32_t ACat, int32_t AItem, bool bWithNumber) const
{
    const QString ACaption = GetCaption(ACat, AItem, bWithNumber);
    // Stored captions are never blank, so an empty one means that the pair is out of range; the
    // direct indexing below depends on this return.
    if (ACaption.isEmpty()) return {};
    return ACaption + cCRLF + cCRLF + Items[size_t(ACat)].Items[size_t(AItem)].Text;
}

// Sets paragraphs apart by an empty line. A single break becomes two. Two breaks become four, then
// three, then two, which is why the second replacement is run twice.
void TCategoryItems::ForamtAllText()
{
    const QString ATwo = cCRLF + cCRLF;
    const QString AThree = ATwo + cCRLF;
    for (TCategoryItem_Level1 &ACategory : Items)
        for (TCategoryItem_Level2 &AItem : ACategory.Items) {
            AItem.Text.replace(cCRLF, ATwo);
            AItem.Text.replace(AThree, ATwo);
            AItem.Text.replace(AThree, ATwo);
        }
}

// Gives the matching pairs in the order of the manual, each item once even if both caption and
// text match. Case matters. An empty keyword would match every item; the keyword dialog refuses
// it.
std::vector<TIdPair> TCategoryItems::Search(const QString &AKeyword) const
{
    std::vector<TIdPair> AResult;
    for (int32_t c = 0; c < GetItemsCount(); ++c) {
        const auto &ACategory = Items[size_t(c)].Items;
        for (int32_t i = 0; i < int32_t(ACategory.size()); ++i)
            if (ACategory[size_t(i)].Caption.contains(AKeyword, Qt::CaseSensitive)
                || ACategory[size_t(i)].Text.contains(AKeyword, Qt::CaseSensitive))
                AResult.push_back({c, i});
    }
    return AResult;
}

// A category is a "***" line, its title and a closing line; an item is a "---" line, its caption
// and a closing line, followed by the body. An item is complete only when the next marker or the
// end of the lines is reached, so it waits in APending until then.
TCategoryItems OperatingInstruction_Parse(const QStringList &ALines)
{
    TCategoryItems AResult;
    TCategoryItem_Level2 APending;
    const qsizetype ACount = ALines.size();
    qsizetype i = 0;
    while (i < ACount) {
        const QString &ALine = ALines[i];
        if (ALine.startsWith(QLatin1String("***"))) {
            // Stores the last item of the category that ends here, so it has to come before the
            // new category is added.
            AResult.AddItem(APending);
            // With the caption cleared, lines between a category head and its first item are
            // gathered without a caption, and AddItem drops them.
            APending = {};
            // A head needs two more lines after its marker; one cut off by the end of the manual
            // stops the parsing.
            if (i >= ACount - 2) break;
            AResult.AddItem(ALines[i + 1]);
            // Skips marker, title and closing line. The closing line is not examined, so a head
            // must have exactly three lines or its neighbours are misread.
            i += 3;
        } else if (ALine.startsWith(QLatin1String("---"))) {
            AResult.AddItem(APending);
            if (i >= ACount - 2) break;
            APending = {ALines[i + 1], QString()};
            i += 3;
        } else {
            // While the text is empty the next line replaces it, so empty lines at the start of a
            // body vanish; later ones are kept as breaks.
            APending.Text = APending.Text.isEmpty() ? ALine : APending.Text + cCRLF + ALine;
            // No marker follows the last line, so the pending item is stored here.
            if (i + 1 == ACount) AResult.AddItem(APending);
            i += 1;
        }
    }
    AResult.ForamtAllText();
    return AResult;
}

// Turns a number as shown in the tree into indices: "0312" gives {2, 11}. "0012" is refused
// because both parts count from 1. APair is left alone on failure, and whether the manual has such
// an item is not tested here.
bool ToIntegerPair(const QString &AValue, TIdPair &APair)
{
    if (AValue.size() != 4) return false;
    // Tested by character because toInt alone would also accept a sign, as in "+1".
    for (const QChar C : AValue)
        if (C < u'0' || C > u'9') return false;
    bool bCat = false;
    bool bItem = false;
    const int32_t ACat = AValue.left(2).toInt(&bCat);
    const int32_t AItem = AValue.mid(2, 2).toInt(&bItem);
    if (!bCat || !bItem || ACat <= 0 || AItem <= 0) return false;
    APair = {ACat - 1, AItem - 1};
    return true;
}

// Puts a dialog of size w by h beside the viewer, 30 pixels away and centred on its height: on the
// left when the viewer lies at least 100 pixels right of the main window's left edge, else on the
// right. Example: viewer at (500, 100), 700 high, main window at (0, 0), dialog 266 by 123: x =
// 500 - 266 - 30 = 204, y = 350 + 100 - 61 = 389.
QPoint OperatingInstruction_GetDialogPos(const QPoint &AViewerLT, const QSize &AViewerSize, const QPoint &AMainLT,
    int32_t w, int32_t h)
{
    const int32_t ALeft = AViewerLT.x() - AMainLT.x() >= 100 ? AViewerLT.x() - w - 30
                                                            : AViewerLT.x() + AViewerSize.width() + 30;
    return {ALeft, AViewerSize.height() / 2 + AViewerLT.y() - h / 2};
}

// ---- The child dialogs --------------------------------------------------------------------------------

namespace
{
QPushButton *DialogButton(QWidget *AParent, const char *AName, const QString &ACaption, int x, int y, int w)
{
    auto *AButton = new QPushButton(ACaption, AParent);
    AButton->setObjectName(QString::fromLatin1(AName));
    // Keeps Enter from pressing one of these buttons; the frame handles that key.
    AButton->setAutoDefault(false);
    AButton->setGeometry(x, y, w, 25);
    return AButton;
}

// The frame's OK and Cancel placed at the foot of a dialog.
void PlaceOkCancel(TNbx4FormModal *AForm, int y)
{
    // Counted from the right edge, so the form must have its size before the call. At a width of
    // 266, OK covers 96 to 171 and Cancel 181 to 256.
    AForm->btnOK->setGeometry(AForm->width() - 170, y, 75, 25);
    AForm->btnCancel->setGeometry(AForm->width() - 85, y, 75, 25);
}

// Like Nbx4ExecuteForm, but for records that carry a screen position. The form lives on the stack,
// so each return frees it, and the record is written only on OK.
template <class TForm, class TInfo>
bool ExecuteAt(TInfo &AInfo)
{
    TForm AForm;
    // Done before the form is shown: a QDialog that has been given a position is not centred by Qt
    // when it opens.
    AForm.move(AInfo.WindowsPos_LT);
    AForm.SetHMIFromInfo(AInfo);
    if (AForm.ShowModal() != mrOk) return false;
    AForm.GetInfoFromHMI(AInfo);
    return true;
}
} // namespace

TNbx4FormOperatingInstruction_InputKeyword::TNbx4FormOperatingInstruction_InputKeyword(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormOperatingInstruction_InputKeyword"));
    setWindowTitle(QStringLiteral("操作指南-搜索"));
    setFixedSize(266, 123);
    TNbx4HMICommon::AddLabel(this, QStringLiteral("关键词："), 16, 20, 60);
    cbbKeyword = new QComboBox(this);
    cbbKeyword->setObjectName(QStringLiteral("cbbKeyword"));
    cbbKeyword->setEditable(true);
    cbbKeyword->setGeometry(76, 20, 174, 24);
    FKeywordsList = {QStringLiteral("临时声部"), QStringLiteral("一音多字"), QStringLiteral("合唱谱"),
        QStringLiteral("无定次反复"), QStringLiteral("长休止"), QStringLiteral("倚音"), QStringLiteral("和弦")};
    // Filling an empty combo box selects its first entry; SetHMIFromInfo then replaces that text
    // with the record's value.
    cbbKeyword->addItems(FKeywordsList);
    PlaceOkCancel(this, 80);
}

void TNbx4FormOperatingInstruction_InputKeyword::SetHMIFromInfo(
    const TrecNbx4FormInfo_OperatingInstruction_InputKeyword &AInfo)
{
    cbbKeyword->setEditText(AInfo.Value);
}

void TNbx4FormOperatingInstruction_InputKeyword::GetInfoFromHMI(
    TrecNbx4FormInfo_OperatingInstruction_InputKeyword &AInfo) const
{
    AInfo.Value = cbbKeyword->currentText();
}

// An empty keyword keeps the dialog open without a message.
bool TNbx4FormOperatingInstruction_InputKeyword::Check()
{
    return !cbbKeyword->currentText().isEmpty();
}

TNbx4FormOperatingInstruction_ViewSearchResults::TNbx4FormOperatingInstruction_ViewSearchResults(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormOperatingInstruction_ViewSearchResults"));
    setWindowTitle(QStringLiteral("操作指南-搜索结果"));
    setFixedSize(250, 457);
    // The frame's buttons are only hidden, since the frame owns them and its handlers; the dialog
    // closes by its own button or by the frame's Enter and Escape.
    btnOK->hide();
    btnCancel->hide();
    lblKeyword = TNbx4HMICommon::AddLabel(this, QString(), 8, 6, 234);
    lblKeyword->setObjectName(QStringLiteral("lblKeyword"));
    TNbx4HMICommon::AddLabel(this, QStringLiteral("搜索结果如下(可双击跳转)："), 8, 28, 234);
    lstResults = new QListWidget(this);
    lstResults->setObjectName(QStringLiteral("lstResults"));
    lstResults->setGeometry(8, 54, 234, 358);
    btnNext = DialogButton(this, "btnNext", QStringLiteral("下一条"), 8, 422, 72);
    btnPrev = DialogButton(this, "btnPrev", QStringLiteral("上一条"), 88, 422, 72);
    btnClose = DialogButton(this, "btnClose", QStringLiteral("关闭"), 170, 422, 72);
    connect(btnNext, &QPushButton::clicked, this, [this] { MoveSelection(+1); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { MoveSelection(-1); });
    connect(btnClose, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(lstResults, &QListWidget::itemDoubleClicked, this, [this] { ShowSelected(); });
}

// The strings are copied into the list, so AInfo.Results only has to be valid during this call.
// Without results the label and the list stay empty.
void TNbx4FormOperatingInstruction_ViewSearchResults::SetHMIFromInfo(
    const TrecNbx4FormInfo_OperatingInstruction_ViewSearchResults &AInfo)
{
    FGotoSearchResults = AInfo.GotoSearchResults;
    if (!AInfo.Results) return;
    lblKeyword->setText(QStringLiteral("您搜索的关键词是：%1").arg(AInfo.Keyword));
    lstResults->addItems(*AInfo.Results);
}

// Stepping past either end clears the selection instead of stopping there. The row is then -1, so
// the next step forward gives row 0: with three rows, forward steps go 0, 1, 2, none, 0.
void TNbx4FormOperatingInstruction_ViewSearchResults::MoveSelection(int32_t ADelta)
{
    const int32_t ARow = lstResults->currentRow() + ADelta;
    if (ARow < 0 || ARow >= lstResults->count()) {
        lstResults->setCurrentRow(-1);
        lstResults->clearSelection();
        return;
    }
    lstResults->setCurrentRow(ARow);
    ShowSelected();
}

// The row number is the only thing passed on. It is valid because the strings were built in the
// order of the viewer's SearchResults_IdPair.
void TNbx4FormOperatingInstruction_ViewSearchResults::ShowSelected()
{
    if (FGotoSearchResults && lstResults->currentRow() >= 0) FGotoSearchResults(lstResults->currentRow());
}

TNbx4FormOperatingInstruction_GoTo::TNbx4FormOperatingInstruction_GoTo(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormOperatingInstruction_GoTo"));
    setWindowTitle(QStringLiteral("操作指南-跳转"));
    setFixedSize(239, 117);
    TNbx4HMICommon::AddLabel(this, QStringLiteral("序号(必须是4位整数)："), 16, 12, 200);
    edtValue = TNbx4HMICommon::AddEdit(this, "edtValue", 16, 36, 207);
    PlaceOkCancel(this, 76);
}

void TNbx4FormOperatingInstruction_GoTo::SetHMIFromInfo(const TrecNbx4FormInfo_OperatingInstruction_GoTo &AInfo)
{
    edtValue->setText(AInfo.Value);
}

void TNbx4FormOperatingInstruction_GoTo::GetInfoFromHMI(TrecNbx4FormInfo_OperatingInstruction_GoTo &AInfo) const
{
    AInfo.Value = edtValue->text();
}

// Tests for a number and for the length; ToIntegerPair makes the final decision on digits and
// range after the dialog has closed.
bool TNbx4FormOperatingInstruction_GoTo::Check()
{
    if (TNbx4HMICommon::CheckAllLabledEditsOfForm(this, {edtValue}) && edtValue->text().size() == 4) return true;
    TRkMyUtilsWindows::MyShowMessage(QStringLiteral("序号必须是4位整数."));
    return false;
}

bool ExecuteOperatingInstruction_InputKeyword(TrecNbx4FormInfo_OperatingInstruction_InputKeyword &AInfo)
{
    return ExecuteAt<TNbx4FormOperatingInstruction_InputKeyword>(AInfo);
}

bool ExecuteOperatingInstruction_ViewSearchResults(TrecNbx4FormInfo_OperatingInstruction_ViewSearchResults &AInfo)
{
    return ExecuteAt<TNbx4FormOperatingInstruction_ViewSearchResults>(AInfo);
}

bool ExecuteOperatingInstruction_GoTo(TrecNbx4FormInfo_OperatingInstruction_GoTo &AInfo)
{
    return ExecuteAt<TNbx4FormOperatingInstruction_GoTo>(AInfo);
}

// ---- The viewer ---------------------------------------------------------------------------------------

TNbx4FormOperatingInstruction::TNbx4FormOperatingInstruction(QWidget *AParent)
    : QWidget(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormOperatingInstruction"));
    TNbx4HMICommon::GeneralSetupForCreatingModalForm(this);
    // Replaces the whole set of window flags, so it has to stand after the general setup.
    setWindowFlags(Qt::Tool);
    setWindowTitle(QStringLiteral("操作指南"));
}

// Builds the controls and loads the manual: from ALines if given, else from the built-in resource.
// The other methods use the controls made here, so it comes first, and once only, since a widget
// takes a single layout.
void TNbx4FormOperatingInstruction::CreateHMI(const QStringList *ALines)
{
    auto *ALayout = new QVBoxLayout(this);
    ALayout->setContentsMargins(0, 0, 0, 0);
    ALayout->setSpacing(3);

    // The category list: one collapsible entry per category, one line per item under it.
    CategoryButtons = new QTreeWidget(this);
    CategoryButtons->setObjectName(QStringLiteral("CategoryButtons"));
    CategoryButtons->setHeaderHidden(true);
    CategoryButtons->setRootIsDecorated(true);
    CategoryButtons->setFixedHeight(216);
    ALayout->addWidget(CategoryButtons);

    auto *APanel = new QFrame(this);
    APanel->setObjectName(QStringLiteral("pnlButtons"));
    APanel->setFrameShape(QFrame::Box);
    APanel->setFixedHeight(52);
    APanel->setMinimumWidth(252);
    const auto AddButton = [APanel](const char *AName, const QString &ACaption, int x, int y, int w, int h) {
        auto *AButton = new QToolButton(APanel);
        AButton->setObjectName(QString::fromLatin1(AName));
        AButton->setText(ACaption);
        AButton->setAutoRaise(true);
        // A click on these buttons leaves the keyboard focus where it was, in the text or the
        // tree.
        AButton->setFocusPolicy(Qt::NoFocus);
        AButton->setGeometry(x, y, w, h);
        return AButton;
    };
    sbtnPrevItem = AddButton("sbtnPrevItem", QStringLiteral("上一条"), 95, 3, 72, 22);
    sbtnNextItem = AddButton("sbtnNextItem", QStringLiteral("下一条"), 95, 26, 72, 22);
    sbtnSearch = AddButton("sbtnSearch", QStringLiteral("搜索"), 9, 9, 65, 32);
    sbtnGoTo = AddButton("sbtnGoTo", QStringLiteral("跳转"), 182, 9, 65, 32);
    connect(sbtnPrevItem, &QToolButton::clicked, this, [this] { sbtnPrevItemClick(); });
    connect(sbtnNextItem, &QToolButton::clicked, this, [this] { sbtnNextItemClick(); });
    connect(sbtnSearch, &QToolButton::clicked, this, [this] { sbtnSearchClick(); });
    connect(sbtnGoTo, &QToolButton::clicked, this, [this] { sbtnGoToClick(); });
    ALayout->addWidget(APanel);

    FmemRemark = new QPlainTextEdit(this);
    FmemRemark->setObjectName(QStringLiteral("FmemRemark"));
    QFont AFont = font();
    AFont.setPixelSize(15);
    FmemRemark->setFont(AFont);
    FmemRemark->setReadOnly(true);
    FmemRemark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The tree and the button panel have fixed heights, so the text pane takes all the height that
    // is left.
    ALayout->addWidget(FmemRemark, 1);
    setTabOrder(FmemRemark, CategoryButtons);

    FCategoryItems = OperatingInstruction_Parse(ALines ? *ALines : LoadStringsOfOperatingInstruction());
    // A pair of -1 means that no item has been shown yet; the step buttons then start at the first
    // item.
    FCurrID_Cat = -1;
    FCurrID_Item = -1;
    // The tree is built in the order of the parsed manual, and the click handler uses tree
    // positions as indices. Sorting or filtering the tree would make clicks show the wrong item.
    for (int32_t c = 0; c < FCategoryItems.GetItemsCount(); ++c) {
        auto *ACategory = new QTreeWidgetItem(CategoryButtons, {FCategoryItems.GetTitle(c)});
        QFont ABold = ACategory->font(0);
        ABold.setBold(true);
        ACategory->setFont(0, ABold);
        for (int32_t i = 0; i < int32_t(FCategoryItems.Items[size_t(c)].Items.size()); ++i)
            new QTreeWidgetItem(ACategory, {FCategoryItems.GetCaption(c, i, true)});
    }
    CategoryButtons->collapseAll();
    connect(CategoryButtons, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *AItem) {
        // An entry with a parent is an item and is shown; one without is a category, and a click
        // opens or closes it.
        if (QTreeWidgetItem *ACategory = AItem->parent())
            ShowItem({CategoryButtons->indexOfTopLevelItem(ACategory), ACategory->indexOfChild(AItem)});
        else
            AItem->setExpanded(!AItem->isExpanded());
    });
    FmemRemark->clear();
    if (FCategoryItems.IsEmpty())
        FmemRemark->setPlainText(
            QStringLiteral("没有找到文件：%1").arg(QString::fromUtf16(Nbx4FileName_OperatingInstruction)));
}

// Records the pair before fetching the text, so Next and Prev continue from here whichever way the
// item was reached. A pair out of range empties the text pane.
void TNbx4FormOperatingInstruction::ShowItem(const TIdPair &APair)
{
    FCurrID_Cat = APair.CatId;
    FCurrID_Item = APair.ItemId;
    QString AText = FCategoryItems.GetText(FCurrID_Cat, FCurrID_Item, true);
    AText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    FmemRemark->setPlainText(AText);
}

// Called by the results dialog while it is still open, so the viewer follows the selection there.
// The index refers to the hits of the latest search.
void TNbx4FormOperatingInstruction::GotoSearchResults(int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= int32_t(SearchResults_IdPair.size())) return;
    ShowItem(SearchResults_IdPair[size_t(AIndex)]);
}

// Goes on to the first item of the next category after the last item of this one: from {0, 4} in a
// category of five items to {1, 0}. At the end of the last category nothing changes.
void TNbx4FormOperatingInstruction::sbtnNextItemClick()
{
    if (FCurrID_Cat < 0 || FCurrID_Item < 0) {
        ShowItem({0, 0});
        return;
    }
    const int32_t AItemCount = int32_t(FCategoryItems.GetItem(FCurrID_Cat).Items.size());
    if (FCurrID_Item + 1 < AItemCount)
        ShowItem({FCurrID_Cat, FCurrID_Item + 1});
    else if (FCurrID_Cat + 1 < FCategoryItems.GetItemsCount())
        ShowItem({FCurrID_Cat + 1, 0});
}

// The reverse of stepping forward: from {1, 0} to {0, 4} if category 0 has five items. At {0, 0}
// nothing changes, and with no item shown yet it also begins at the first one.
void TNbx4FormOperatingInstruction::sbtnPrevItemClick()
{
    if (FCurrID_Cat < 0 || FCurrID_Item < 0) {
        ShowItem({0, 0});
        return;
    }
    if (FCurrID_Item > 0)
        ShowItem({FCurrID_Cat, FCurrID_Item - 1});
    else if (FCurrID_Cat > 0)
        ShowItem({FCurrID_Cat - 1, int32_t(FCategoryItems.GetItem(FCurrID_Cat - 1).Items.size()) - 1});
}

// Both corners are taken in screen coordinates so that they can be compared. If this widget is
// itself a window, window() returns it, the distance is 0 and the dialog goes to the right.
QPoint TNbx4FormOperatingInstruction::DialogPos(int32_t w, int32_t h) const
{
    const QWidget *AMain = window();
    return OperatingInstruction_GetDialogPos(mapToGlobal(QPoint(0, 0)), size(),
        AMain->mapToGlobal(QPoint(0, 0)), w, h);
}

void TNbx4FormOperatingInstruction::sbtnSearchClick()
{
    if (FCategoryItems.IsEmpty()) return;
    TrecNbx4FormInfo_OperatingInstruction_InputKeyword AKeyword;
    // The sizes given to DialogPos here and below repeat the fixed sizes set in the dialogs'
    // constructors; change them together, or the dialogs are placed off centre.
    AKeyword.WindowsPos_LT = DialogPos(266, 123);
    if (!ExecuteOperatingInstruction_InputKeyword(AKeyword)) return;
    // Must stay unchanged while the results dialog is open, because its rows are indices into this
    // vector.
    SearchResults_IdPair = FCategoryItems.Search(AKeyword.Value);
    if (SearchResults_IdPair.empty()) {
        TRkMyUtilsWindows::MyShowMessage(
            QStringLiteral("您搜索的关键词是：%1\r\n\r\n哇，竟然没有找到相关内容！\r\n\r\n建议调整搜索关键词试试。")
                .arg(AKeyword.Value));
        return;
    }
    SearchResults_Strings.clear();
    for (const TIdPair &APair : SearchResults_IdPair)
        SearchResults_Strings << FCategoryItems.GetCaption(APair.CatId, APair.ItemId, true);
    // The record only points to this list; being local, it outlives the modal call below.
    const QStringList AResults = SearchResults_Strings;
    TrecNbx4FormInfo_OperatingInstruction_ViewSearchResults AView;
    AView.Keyword = AKeyword.Value;
    AView.Results = &AResults;
    AView.WindowsPos_LT = DialogPos(250, 457);
    AView.GotoSearchResults = [this](int32_t AIndex) { GotoSearchResults(AIndex); };
    ExecuteOperatingInstruction_ViewSearchResults(AView);
    SearchResults_Strings.clear();
}

void TNbx4FormOperatingInstruction::sbtnGoToClick()
{
    TrecNbx4FormInfo_OperatingInstruction_GoTo AGoTo;
    AGoTo.WindowsPos_LT = DialogPos(239, 117);
    if (!ExecuteOperatingInstruction_GoTo(AGoTo)) return;
    TIdPair APair;
    // "0012", for example, is refused by ToIntegerPair, and the item on display stays.
    if (ToIntegerPair(AGoTo.Value, APair)) ShowItem(APair);
}

// Tells the main window that the viewer has gone from view, provided the posting service is set.
// Qt sends this event for every hide, not only when the window is closed.
void TNbx4FormOperatingInstruction::hideEvent(QHideEvent *AEvent)
{
    QWidget::hideEvent(AEvent);
    if (const auto &APost = Nbx4Globals().Services.PostToMainWindow)
        APost(Nbx4MsgNumber(TNbx4WindowMessage::MyWM_OperatingInstructionFormHide), 0, 0);
}
