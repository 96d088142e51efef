#pragma once
// The operating manual the program carries as the resource ":/OperatingInstruction" (UTF-16LE text
// with a byte-order mark, lines ended by CR LF). Its lines, read top to bottom:
//   a line beginning with "***"  opens a category: the next line is its title, the one after is skipped;
//   a line beginning with "---"  opens an item: the next line is its caption, the one after is skipped;
//   any other line               one line of the current item's text.
// The manual viewer shows it item by item beside the score (a list of numbered categories and items, a
// text pane, previous and next, a keyword search and a jump by a four-digit number); the start window
// takes its tips from it.

#include "Nbx4.Form.Modal.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The manual's lines, without their line ends; empty when the resource cannot be read.
QStringList LoadStringsOfOperatingInstruction();

// The lines of a manual text given as bytes: the byte-order mark decides the encoding (UTF-16LE,
// UTF-16BE or UTF-8; UTF-8 without one); CR LF, LF and CR all end a line, and a line end at the
// very end adds no empty line.
QStringList OperatingInstruction_SplitLines(const QByteArray &ABytes);

// ---- The parsed manual ------------------------------------------------------------------------------

struct TCategoryItem_Level2
{
    QString Caption;
    QString Text;
};

struct TCategoryItem_Level1
{
    QString Title;
    std::vector<TCategoryItem_Level2> Items;
};

// A zero-based category and item index.
struct TIdPair
{
    int32_t CatId = 0;
    int32_t ItemId = 0;
    bool operator==(const TIdPair &) const = default;
};

struct TCategoryItems
{
    std::vector<TCategoryItem_Level1> Items;

    void Initialize() { Clear(); }
    void Clear() { Items.clear(); }
    int32_t GetItemsCount() const { return int32_t(Items.size()); }
    bool IsEmpty() const { return Items.empty(); }

    // A category is added only with a title that is not blank (empty or made of characters up to
    // code 32); an item goes to the last category, only when there is one and only when neither its
    // caption nor its text is blank.
    void AddItem(const TCategoryItem_Level1 &ACategory);
    void AddItem(const QString &ATitle);
    void AddItem(const TCategoryItem_Level2 &AItem);

    // A copy of the category; an empty one for an index past the end.
    TCategoryItem_Level1 GetItem(int32_t AIndex) const;
    // "01 title".
    QString GetTitle(int32_t AIndex) const;
    // "0102: caption" with the number, the caption alone without; empty for a pair past the end.
    QString GetCaption(int32_t ACat, int32_t AItem, bool bWithNumber) const;
    // The caption as above, a blank line, then the item's text; empty for a pair past the end.
    QString GetText(int32_t ACat, int32_t AItem, bool bWithNumber) const;
    // Every source line break of every item's text becomes a paragraph gap; a blank source line adds
    // no more than one further break. Run once after parsing (the name is spelled as it always was).
    void ForamtAllText();
    // Every item whose caption or formatted text holds the keyword (case-sensitive), in manual order.
    std::vector<TIdPair> Search(const QString &AKeyword) const;

    // The number shown for an index + 1: at least two digits.
    static QString Number(int32_t AValue);
};

// The manual's lines parsed and formatted.
TCategoryItems OperatingInstruction_Parse(const QStringList &ALines);

// A four-digit number "ccii" as a zero-based pair: four digits, both halves above 0.
bool ToIntegerPair(const QString &AValue, TIdPair &APair);

// The screen position of a child dialog of the viewer, w x h: beside the viewer on the side away from
// the main window's left edge, vertically centred on it.
QPoint OperatingInstruction_GetDialogPos(const QPoint &AViewerLT, const QSize &AViewerSize, const QPoint &AMainLT,
    int32_t w, int32_t h);

// ---- The child dialogs --------------------------------------------------------------------------------

struct TrecNbx4FormInfo_OperatingInstruction_InputKeyword
{
    QString Value;
    QPoint WindowsPos_LT {0, 0};
    void SetToDefault() { *this = {}; }
};

struct TrecNbx4FormInfo_OperatingInstruction_ViewSearchResults
{
    QString Keyword;
    const QStringList *Results = nullptr; // not owned
    QPoint WindowsPos_LT {0, 0};
    // Shows a hit of the viewer's last search (its index in Results); the list's moves call it.
    std::function<void(int32_t AIndex)> GotoSearchResults;
    void SetToDefault() { *this = {}; }
};

struct TrecNbx4FormInfo_OperatingInstruction_GoTo
{
    QString Value = QStringLiteral("0101");
    QPoint WindowsPos_LT {0, 0};
    void SetToDefault() { *this = {}; }
};

// The keyword prompt ("操作指南-搜索"): an editable list with seven suggestions; OK needs a keyword.
class TNbx4FormOperatingInstruction_InputKeyword : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormOperatingInstruction_InputKeyword(QWidget *AParent = nullptr);
    void SetHMIFromInfo(const TrecNbx4FormInfo_OperatingInstruction_InputKeyword &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_OperatingInstruction_InputKeyword &AInfo) const;

    QComboBox *cbbKeyword = nullptr;
    QStringList FKeywordsList;

protected:
    bool Check() override;
};

// The hit list ("操作指南-搜索结果"): "下一条", "上一条" and a double-click show a hit in the viewer.
class TNbx4FormOperatingInstruction_ViewSearchResults : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormOperatingInstruction_ViewSearchResults(QWidget *AParent = nullptr);
    void SetHMIFromInfo(const TrecNbx4FormInfo_OperatingInstruction_ViewSearchResults &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_OperatingInstruction_ViewSearchResults &) const {}

    // The selection moved by ADelta; past either end no line stays selected and nothing is shown.
    void MoveSelection(int32_t ADelta);

    QLabel *lblKeyword = nullptr;
    QListWidget *lstResults = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnClose = nullptr;

private:
    void ShowSelected();
    std::function<void(int32_t)> FGotoSearchResults;
};

// The go-to prompt ("操作指南-跳转"): OK only for a number of exactly four characters.
class TNbx4FormOperatingInstruction_GoTo : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormOperatingInstruction_GoTo(QWidget *AParent = nullptr);
    void SetHMIFromInfo(const TrecNbx4FormInfo_OperatingInstruction_GoTo &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_OperatingInstruction_GoTo &AInfo) const;

    QLineEdit *edtValue = nullptr;

protected:
    bool Check() override;
};

// Each shows its dialog modally at the record's position; on OK reads it back; True on OK.
bool ExecuteOperatingInstruction_InputKeyword(TrecNbx4FormInfo_OperatingInstruction_InputKeyword &AInfo);
bool ExecuteOperatingInstruction_ViewSearchResults(TrecNbx4FormInfo_OperatingInstruction_ViewSearchResults &AInfo);
bool ExecuteOperatingInstruction_GoTo(TrecNbx4FormInfo_OperatingInstruction_GoTo &AInfo);

// ---- The viewer ---------------------------------------------------------------------------------------

// "没有找到文件：%s" when the manual holds no category.
inline constexpr char16_t Nbx4FileName_OperatingInstruction[] = u"NbxOperatingInstruction.txt";

class TNbx4FormOperatingInstruction : public QWidget
{
    Q_OBJECT

public:
    // The width the controls are laid out for: the button row ("搜索" from 9, "跳转" ending at 247)
    // with its 9-pixel margin on both sides. The side panel that holds the viewer is this wide.
    static constexpr int32_t ClientWidth = 256;

    // A tool window of AParent until it is placed into the side panel. The manual is read from the
    // resource, or ALines when given (tests).
    explicit TNbx4FormOperatingInstruction(QWidget *AParent = nullptr);

    // Builds the controls, parses the manual (the resource unless ALines is given) and fills the list.
    void CreateHMI(const QStringList *ALines = nullptr);

    // Shows the pair's item in the text pane (empty for a pair past the end).
    void ShowItem(const TIdPair &APair);
    // Shows a hit of the last search; nothing for an index outside the hits.
    void GotoSearchResults(int32_t AIndex);

    void sbtnPrevItemClick();
    void sbtnNextItemClick();
    void sbtnSearchClick();
    void sbtnGoToClick();

    const TCategoryItems &CategoryItems() const { return FCategoryItems; }
    TIdPair CurrentId() const { return {FCurrID_Cat, FCurrID_Item}; }

    std::vector<TIdPair> SearchResults_IdPair;
    QStringList SearchResults_Strings;
    QPlainTextEdit *FmemRemark = nullptr;
    QTreeWidget *CategoryButtons = nullptr;
    QToolButton *sbtnPrevItem = nullptr; // "上一条"
    QToolButton *sbtnNextItem = nullptr; // "下一条"
    QToolButton *sbtnSearch = nullptr; // "搜索"
    QToolButton *sbtnGoTo = nullptr; // "跳转"

protected:
    void hideEvent(QHideEvent *AEvent) override;

private:
    QPoint DialogPos(int32_t w, int32_t h) const;

    TCategoryItems FCategoryItems;
    int32_t FCurrID_Cat = -1;
    int32_t FCurrID_Item = -1;
};
