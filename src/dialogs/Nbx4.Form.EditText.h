#pragma once
// The standard text dialog: a text written among the notes of a line (it takes layout space like a
// note and may mix in braced codes of keys, meters and notes). The edit shows the text as typed;
// the score holds it escaped between double quotes. The preview shows it at its real place across
// the paper's width, between the layout margins, after the material to its left.

#include "Nbx4.Form.Modal.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QRect>
#include <QString>

#include <functional>

class QAction;
class QGroupBox;
class QMenu;
class TRkImage;

struct TrecNbx4FormInfo_EditText
{
    TNbx4SymbolEditType EditType = setAdd;
    // The text between the double quotes of the score's text item: blanks written "\s", double
    // quotes "\x0022".
    QString Text_ABC;
    // Set by the caller for the preview, only read by the dialog: where on the page (millimetres)
    // the text begins, the score text of what stands left of it on its line, and the position of
    // the first of those symbols.
    float ForPreview_X_Left = 0.0f;
    QString ForPreview_ABCText_Left;
    TGPPointF ForPreview_FirstSymbolRefPt;

    // An addition of an empty text beginning at the current paper's left margin.
    void SetToDefault();
};

// The edit's text from the score's: "\s" shown as a blank, "\x0022" as a double quote.
QString EditText_ABCToEditText(const QString &AText_ABC);
// The score's text from the edit's: blanks "\s", double quotes "\x0022", a line break (CR LF, CR
// or LF) "\n" and any other control character its escape, so that nothing typed or pasted can
// break the quoted text item.
QString EditText_EditTextToABC(const QString &AText);

// The width in millimetres of a text (in the score's escaped form) as it lays out, at scale 1.
using TNbx4TextWidthFunc = std::function<float(const QString &AText_ABC)>;
// The one-line score of the quoted text measured; 0 when nothing can be built.
float EditText_GetTextWidth(const QString &AText_ABC);
// Automatic line breaks of the edit's text beginning at AXLeft on a line ending at ARight: each
// line keeps one unit fewer than would fit, but at least one; a line of which not even the first
// unit fits ends the breaking and keeps the rest. A unit is a character, an escape ("\n", "\s",
// "\x0022" ...) or a braced code; breaks go between units only, and a "\n" already there starts a
// new line.
QString EditText_AutoLineBreak(
    const QString &AText, float AXLeft, float ARight, const TNbx4TextWidthFunc &AWidth);

class TNbx4FormEditText : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditText(QWidget *AParent = nullptr);

    // The preview fields, the caption by edit kind, the text (without a change event), the preview.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditText &AInfo);
    // The edit kind and the text; the preview fields stay as the caller set them.
    void GetInfoFromHMI(TrecNbx4FormInfo_EditText &AInfo) const;

    // F1: line breaks where the text runs past the right margin.
    void AutoLineBreak();
    // F2: "\n" at the caret.
    void InsertLineBreak();
    // F3: every "\n" deleted.
    void DeleteLineBreaks();
    // F5: the clipboard's text with its line ends as "\n" replaces the whole text.
    void PasteMultiLine();
    // F8: the wording correction; on accept its text replaces the edit's without a change event.
    void DetectABCTextNow();
    // F4 and "示范填写": the sample menu under the edit.
    void PopupSamples();
    // Shift+F1 and "帮助".
    void ShowHelp();

    // The width of texts for the line breaks; tests put their own.
    TNbx4TextWidthFunc TextWidth = EditText_GetTextWidth;
    // The device rectangle of the text in the last preview; empty when none was drawn.
    QRect PreviewTextRect() const { return FPreviewTextRect; }

    QGroupBox *gbText = nullptr; // "文字"
    QLineEdit *btnedText = nullptr; // its trailing button drops the sample menu
    QAction *actDropSamples = nullptr;
    QMenu *pmSamples = nullptr;
    QGroupBox *gbPreview = nullptr; // "预览"
    TRkImage *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr; // "预览"
    QPushButton *btnSamples = nullptr; // "示范填写"
    QPushButton *btnHelp = nullptr; // "帮助"

protected:
    void RefreshPreview() override;
    bool FormKeyDown(QKeyEvent *AKey) override;

private:
    void CreateSampleMenu();

    float FX_Left = 0.0f;
    QString FABCText_Left;
    TGPPointF FFirstSymbolRefPt;
    QRect FPreviewTextRect;
};

// Captions "插入标准文字" / "修改标准文字" / "删除标准文字"; True on OK (or Remove).
bool ExecuteEditText(TrecNbx4FormInfo_EditText &AInfo);
