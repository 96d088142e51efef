#pragma once
// The text box dialog: a block of lines placed freely on a page, wrapped to a maximum width,
// aligned inside its box, optionally framed, in a font usage and colour. Two previews: the whole
// paper with the box at its place (grey around the paper, the layout corners marked, the box framed
// red) and the text alone. "调整位置" places the box at the margins or the centre of the layout.
// OK is Ctrl+Enter: plain Enter starts a new line of the text.

#include "Nbx4.ABC.SectionPage.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Form.Modal.h"

#include <QRect>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class TNbx4ColorBox;
class TNbx4Symbol;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_EditMemo
{
    TNbx4SymbolEditType EditType = setAdd;
    TrecNbx4SectionItem_Page Value;

    // An addition of the default memo.
    void SetToDefault();
};

// The memo's stored text from the edit's: blanks "\s", line breaks "\n", cut to the memo's length
// without splitting an escape.
QString Memo_EditTextToABC(const QString &AText);
// The memo's text as the edit shows it: "\s" as blanks, then every escape decoded.
QString Memo_ABCToEditText(const QString &AText_ABC);

// "调整位置": the offset that puts a box of ASize at the layout's left, centre or right (bHorz,
// AIndex 0..2) or at the header, top, centre, bottom or footer (AIndex 0..4) of the paper.
float Memo_GetAdjustedOffset(bool bHorz, int32_t AIndex, const TGPSizeF &ASize, const TrecNbx4DocOptionsParam_Paper &APaper);

class TNbx4FormEditMemo : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditMemo(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditMemo &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditMemo &AInfo) const;

    // "调整位置": the box's offset at the layout's left / centre / right (AIndex 0..2) or header /
    // top / centre / bottom / footer (0..4). Nothing for a blank text or empty bounds.
    void AdjustHorzPos(int32_t AIndex);
    void AdjustVertPos(int32_t AIndex);

    // The text box symbol of the controls, built and placed at its location; none for a blank text.
    std::unique_ptr<TNbx4Symbol> CreateSymbol() const;

    // Device rectangles of the last page preview: the paper and the red frame of the box (empty
    // when none was drawn).
    QRect PagePreviewPaperRect() const { return FPaperRect; }
    QRect PagePreviewFrameRect() const { return FFrameRect; }

    QGroupBox *gbText = nullptr; // "文字"
    QPlainTextEdit *memRealText = nullptr;
    QSpinBox *sedPageIndex = nullptr; // "页：", disabled
    QLineEdit *ledOffsetX = nullptr; // "偏移X:"
    QLineEdit *ledOffsetY = nullptr; // "偏移Y:"
    QLineEdit *ledLayoutWidth = nullptr; // "最大宽度:"
    TNbx4UpDown *udOffsetX = nullptr;
    TNbx4UpDown *udOffsetY = nullptr;
    TNbx4UpDown *udLayoutWidth = nullptr;
    QCheckBox *cbWithFrame = nullptr; // "绘制边框"
    TRkRadioGroup *rdgAlign = nullptr; // "内部对齐"
    QComboBox *cbbFontUsage = nullptr; // "字体："
    QLabel *lblColor = nullptr; // "颜色："
    TNbx4ColorBox *ColorBox = nullptr;
    QGroupBox *gbAdjustPos = nullptr; // "调整位置"
    TRkRadioGroup *rdgHorzAlign = nullptr; // "水平对齐"
    TRkRadioGroup *rdgVertAlign = nullptr; // "垂直对齐"
    TRkImage *imgPagePreview = nullptr; // "预览(页面)"
    TRkImage *imgTextPreview = nullptr; // "预览(文字)"
    QPushButton *btnPreview = nullptr; // "预览"

protected:
    bool Check() override;
    std::vector<QLineEdit *> NumericEdits() const override;
    void RefreshPreview() override;
    bool FormKeyDown(QKeyEvent *AKey) override;

private:
    void StepField(TNbx4UpDown *AUpDown, TNbx4UDBtnType AButton);
    void AdjustPos(bool bHorz, int32_t AIndex);
    void DrawPagePreview(TNbx4Symbol *ASymbol);

    QRect FPaperRect;
    QRect FFrameRect;
};

// Captions "添加文本框" / "修改文本框" / "删除文本框"; True on OK (or Remove).
bool ExecuteEditMemo(TrecNbx4FormInfo_EditMemo &AInfo);
