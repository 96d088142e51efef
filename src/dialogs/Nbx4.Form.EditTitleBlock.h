#pragma once
// The title block editor: the seven items of the lines above the score (introduction, title, two
// subtitles, key and meters, credits, tempo and expression), each in its row with the size of its
// font and its line's position, and a preview of the whole block in which an item is picked with
// the mouse. The quick set-ups, code pickers and the wording correction are reached from the rows'
// menus and the function keys. It serves the document's own title block and a title block placed
// on a page ("特殊标题").

#include "Nbx4.ABC.SectionTitle.h"
#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.Form.Modal.h"

#include <QRect>
#include <QString>

#include <array>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class TRkImage;

struct TrecNbx4FormInfo_EditTitleBlock
{
    TNbx4SymbolEditType EditType = setAdd;
    TrecNbx4SectionTitleBuffer Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

// An item text as the `.Title` section can hold it: line breaks (CR LF as one) become the title
// format's "\n", other control characters blanks, and the text is cut to the item's 200 characters
// without splitting a surrogate pair.
QString TitleBlock_ItemTextFromEdit(const QString &AText);

class TNbx4FormEditTitleBlock : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditTitleBlock(QWidget *AParent = nullptr);

    // The wording correction of the key-and-meters and tempo lines (and of the text dialogs).
    static QString DetectABCText(const QString &AText);

    // Captions and the enabled size controls by caller and edit kind, the item texts (without
    // change events), the font sizes and the line positions.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditTitleBlock &AInfo, bool bForPageSymbol);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditTitleBlock &AInfo) const;

    // The item picked in the preview (-1: none); frames its line in red.
    int32_t SelectedItem() const { return FSelectedItem; }
    void SetSelectedItem(int32_t AIndex);
    // A press on the preview at the device point picks the first item whose rectangle holds it.
    void PreviewMouseDown(const QPoint &APt);
    // The preview of the block at the layout's full width, its top at the image's top.
    void DrawTitlePreview();
    // One font size 0.5 mm down or up (never below 0.1), into the document's font table at once.
    void StepFontSizeOfUsage(TNbx4FontUsage AUsage, bool bDown);
    // One line position 0.5 mm up (smaller) or down, without bounds.
    void StepLinePosition(int32_t AItem, bool bUp);
    // F1 and the title menu's "分散对齐": braces off a scattered title, or blanks out and braces on.
    void ToggleScatterAlign();
    // OK: the key-and-meters and tempo lines corrected after asking; True whether or not they were.
    bool CheckAndCorrectABCText();
    void FillSample(); // "示范填写"
    void ShowHelp(); // "帮助"

    bool bFontSizeAdjusted = false;
    // The device rectangles of the seven items in the last preview, in item order.
    std::vector<QRect> BoundsArray_Items_Scaled_Device;

    std::array<QLineEdit *, TitleTextItemCount> ButtonedEditArray {};
    std::array<QLabel *, TitleTextItemCount> lblFontSizes {};
    std::array<TNbx4UpDown *, TitleTextItemCount> udFontSizes {};
    std::array<QLabel *, TitleTextItemCount> lblLinePositions {};
    std::array<TNbx4UpDown *, TitleTextItemCount> udLinePositions {};
    QGroupBox *gbFontSize = nullptr; // "字体大小"
    QGroupBox *gbLinePos = nullptr; // "垂直位置"
    TRkImage *imgPreview = nullptr;
    QLabel *lblPreviewPos = nullptr; // "位置"
    TNbx4UpDown *udPreviewPos = nullptr;
    QLabel *lblPreviewSize = nullptr; // "大小"
    TNbx4UpDown *udPreviewSize = nullptr;
    QPushButton *btnPreview = nullptr; // "预览"
    QPushButton *btnHelp = nullptr; // "帮助"
    QPushButton *btnSample = nullptr; // "示范填写"
    QPushButton *btnSetFont = nullptr; // "设置字体"
    QMenu *pmIntro = nullptr;
    QMenu *pmTitle = nullptr;
    QAction *actScatterAlign = nullptr;
    QMenu *pmKeyAndMeters = nullptr;
    QMenu *pmWordsByAndMusicBy = nullptr;
    QMenu *pmExpression = nullptr;

    // The fonts of the items, in item order.
    static TNbx4FontUsage ItemFontUsage(int32_t AItem);

protected:
    void RefreshPreview() override { DrawTitlePreview(); }
    bool FormKeyDown(QKeyEvent *AKey) override;
    // OK's check: the wording correction (it never refuses).
    bool Check() override;
    void showEvent(QShowEvent *AEvent) override;

private:
    void CreateItemEdits();
    void CreateMenus();
    void ShowFontSizes();
    // An item's text from a sub-dialog or menu, without its change event, then the preview.
    void SetItemText(TNbx4SectionTitleItemType AItem, const QString &AText);
    void QuickSetup_Title();
    void QuickSetup_KeyAndMeters();
    void QuickSetup_WordsByAndMusicBy();
    void QuickSetup_Expression();
    void Picker_KeyAndMeters();
    void Picker_WordsByAndMusicBy();
    void Picker_Expression();
    void Detect(TNbx4SectionTitleItemType AItem);

    int32_t FSelectedItem = -1;
};

// Runs the editor on the record: bForPageSymbol for a title block on a page, AInitItemIndex the
// item to focus and frame (-1: none). True on OK or Remove, with the record read back and
// bFontSizeAdjusted telling whether a font size was stepped.
bool ExecuteEditTitleBlock(
    TrecNbx4FormInfo_EditTitleBlock &AInfo, bool &bFontSizeAdjusted, bool bForPageSymbol, int32_t AInitItemIndex);
