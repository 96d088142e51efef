#pragma once
// Wording correction: keys, meters, tempos and pitches typed in plain words or loose notation
// ("D调", "降B调", "每分钟120拍", "高音降3", "1=C 2/4") become the braced codes of the title and
// text format ({1=D}, {1=bB}, {J=120}, {b3g}, {1=C,2/4}); all other wording stays in place.
//
// DetectABCText is the correction itself, a pure function that needs no window. The dialog shows
// an old text beside its correction, each with a preview, and lets the user accept or refuse it.

#include "Nbx4.Form.Modal.h"

#include <QString>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class TNbx4SymbolAttachText;
class TRkImage;

// The text corrected: see the steps in the source. An empty text, or one made of braces only,
// gives an empty text; a corrected text comes back unchanged.
QString DetectABCText(const QString &AText);

struct TrecNbx5FormInfo_DetectABCText
{
    QString ABCText_Old;
    QString ABCText_New;

    void SetToDefault()
    {
        ABCText_Old.clear();
        ABCText_New.clear();
    }
    // A special-text symbol of the old (bOld) or the new text in the first attached-text font,
    // taking no room, built and updated. It may throw when the text cannot be built.
    std::unique_ptr<TNbx4SymbolAttachText> GetSymbol(bool bOld) const;
};

class TNbx5FormDetectABCText : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx5FormDetectABCText(QWidget *AParent = nullptr);

    // The old text into the combo box and the new one into its edit, then both previews.
    void SetHMIFromInfo(const TrecNbx5FormInfo_DetectABCText &AInfo);
    void GetInfoFromHMI(TrecNbx5FormInfo_DetectABCText &AInfo) const;
    // "自动更正(F1)": the new text becomes the correction of the old one; the label says whether
    // anything changed; the new preview is drawn again.
    void DetectNow();

    QGroupBox *gbOld = nullptr;
    QLabel *lblOld = nullptr; // "旧的ABC代码："
    QComboBox *cbbOldText = nullptr; // editable, with the samples
    TRkImage *imgPreviewOld = nullptr;
    QLabel *lblArrow = nullptr; // "======>"
    QPushButton *btnDetect = nullptr; // "自动更正(F1)"
    QLabel *lblDetectResult = nullptr; // "更正之后" / "没有变化"
    QGroupBox *gbNew = nullptr;
    QLabel *lblNew = nullptr; // "新的ABC代码："
    QLineEdit *ledNewText = nullptr; // read-only
    TRkImage *imgPreviewNew = nullptr;
    QLabel *lblQuestion = nullptr; // "是否接受自动更正的结果？"

protected:
    void RefreshPreview() override;
    // Enter and Esc as the frame; F1 corrects, whatever the modifiers, and goes on to the control.
    bool FormKeyDown(QKeyEvent *AKey) override;

private:
    void RefreshPreview_Old();
    void RefreshPreview_New();
};

// The dialog on the record, corrected once before it shows; True on "接 受", the record then
// holding the old text as edited and its correction.
bool ExecuteDetectABCText(TrecNbx5FormInfo_DetectABCText &AInfo);
