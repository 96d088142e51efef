#pragma once
// The special text dialog: a text (or ready-made codes) hung on a note, with its font usage,
// offset from the note, scale, rotation, italic and mirror, the sides on which it takes layout
// room and its colour. The preview draws it beside a grey copy of its note with the note's other
// attached symbols ("辅助线"), or alone.
//
// The text is one comma-separated field of one .Attachments line: read back, its line breaks become
// "\n", a separating comma "\00044", and a text longer than the field keeps is cut before the
// escape or the unclosed brace group that the cut would split.

#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.Form.Modal.h"

#include <QRect>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QSpinBox;
class QToolButton;
class TNbx4ColorBox;
class TNbx4SimpleBuffer;
class TNbx4Symbol;
class TRkImage;
struct TrecNbx4AttachPreviewSetting;

// The escaped text cut to at most AMaxLength characters without splitting an escape ("\n", "\s",
// "\x0041", "\00044", ...) or a surrogate pair; with bKeepGroups also not inside a "{...}" group
// left open at the cut (the cut goes back before its "{"). A text that fits is returned as it is.
QString Nbx4CutEscapedText(const QString &AText, int32_t AMaxLength, bool bKeepGroups);
// The edit's text as the special text stores it: line breaks "\n"; the text "," alone, or a text
// that splits at a comma outside braces into more than one part, with every comma "\00044"; cut to
// the special text's length.
QString AttachText_EditTextToABC(const QString &AText);
// The stored text as the edit shows it: "\00044" as ",".
QString AttachText_ABCToEditText(const QString &AText_ABC);

class TNbx4FormEditAttachText : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditAttachText(QWidget *AParent = nullptr);

    // The basic symbol the text hangs on, drawn (grey, with its attached symbols) by the preview;
    // none draws the text alone.
    void SetHost(const TNbx4SimpleBuffer *AScoreBuffer, int32_t ABasicIndex);
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const;

    // F1: the code picker; its code replaces the text.
    void GetABCTextNow();
    // F2: the wording correction; its text replaces the edit's without a change event.
    void DetectABCTextNow();
    // Shift+F1 and "帮助".
    void ShowHelp();
    // The arrow buttons: X (bHorz) or Y offset moved by ASign x 0.5, or 0.1 with Shift.
    void MoveOffset(bool bHorz, int32_t ASign, bool bFine);

    // The device rectangle of the text in the last preview; empty when none was drawn.
    QRect PreviewTextRect() const { return FPreviewTextRect; }

    QGroupBox *gbHorzLocation = nullptr; // "关联位置", disabled
    QSpinBox *sedHorzLocation_MeasurePos = nullptr;
    QSpinBox *sedHorzLocation_NotePos = nullptr;
    QLineEdit *btnedText = nullptr; // "文字(或代码)："
    QAction *actDropMenu = nullptr;
    QMenu *pmText = nullptr;
    QAction *actGetABCText = nullptr; // "设置ABC代码…" F1
    QAction *actDetectABCText = nullptr; // "自动更正…" F2
    QAction *actCharMap = nullptr; // "Windows字符映射程序…"
    QAction *actEudcEdit = nullptr; // "Windows造字程序…"
    QComboBox *cbbFontUsage = nullptr; // "字体："
    QLineEdit *ledOffsetCoefX = nullptr; // "偏移X："
    QLineEdit *ledOffsetCoefY = nullptr; // "偏移Y："
    QLineEdit *ledScaleX = nullptr; // "比例X："
    QLineEdit *ledScaleY = nullptr; // "比例Y："
    QLineEdit *ledRotateAngle = nullptr; // "旋转角度："
    TNbx4UpDown *udOffsetCoefX = nullptr;
    TNbx4UpDown *udOffsetCoefY = nullptr;
    TNbx4UpDown *udScaleX = nullptr;
    TNbx4UpDown *udScaleY = nullptr;
    TNbx4UpDown *udRotateAngle = nullptr;
    QToolButton *btnRotateMenu = nullptr; // "…"
    QMenu *pmRotate = nullptr;
    QCheckBox *cbItalic = nullptr; // "倾斜"
    QCheckBox *cbMirror = nullptr; // "镜像"
    QCheckBox *cbOcupyUp = nullptr; // "上"
    QCheckBox *cbOcupyDown = nullptr; // "下"
    QCheckBox *cbOcupyLeft = nullptr; // "左"
    QCheckBox *cbOcupyRight = nullptr; // "右"
    QLabel *lblColor = nullptr; // "颜色："
    TNbx4ColorBox *ColorBox = nullptr;
    TRkImage *imgPreview = nullptr;
    QCheckBox *cbZoom = nullptr; // "放大"
    QCheckBox *cbShowSetting = nullptr; // "辅助线"
    QToolButton *btnMoveLeft = nullptr;
    QToolButton *btnMoveRight = nullptr;
    QToolButton *btnMoveUp = nullptr;
    QToolButton *btnMoveDown = nullptr;
    QPushButton *btnSample = nullptr; // "示范填写"
    QPushButton *btnHelp = nullptr; // "帮助"
    QPushButton *btnPreview = nullptr; // "预览"

protected:
    bool Check() override;
    std::vector<QLineEdit *> NumericEdits() const override;
    void RefreshPreview() override;
    bool FormKeyDown(QKeyEvent *AKey) override;
    void SetPreviewTextRect(const QRect &ARect) { FPreviewTextRect = ARect; }
    // How the preview draws the edited symbol: at the picture's centre, at scale 2 with "放大"; with
    // "辅助线" placed by AOffsetCoef from the host, drawn with the host and its other attached
    // symbols and the setting lines, else alone without offset.
    TrecNbx4AttachPreviewSetting PreviewSetting(const TGPPointF &AOffsetCoef) const;
    // The colour "auto" stands for: the page's foreground colour.
    static TGPColor AutoColor();
    // The fields this dialog shares with the extension dialog, to and from a text or extension record: the
    // horizontal location, offset, scale, rotation, italic, mirror, occupied sides and colour. With
    // bRunChangeHandlers the number fields are set through their ordinary setters, so their handlers run.
    template <typename TRec>
    void SetPlacementToHMI(const TrecNbx4FormInfo_EditAttachments &AInfo, const TRec &R, bool bRunChangeHandlers);
    template <typename TRec>
    void GetPlacementFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo, TRec &R) const;

private:
    void CreateTextMenu();
    // The field stepped by its up/down button, without the check, then the preview.
    void StepField(TNbx4UpDown *AUpDown, TNbx4UDBtnType AButton);

    const TNbx4SimpleBuffer *FScoreBuffer = nullptr;
    int32_t FHostIndex = -1;
    QRect FPreviewTextRect;
};

// Captions "添加特殊文字" / "修改特殊文字" / "删除特殊文字". AScoreBuffer (may be none) gives the host
// note at AInfo.AttachTo for the preview. True on OK (or Remove), with the record read back.
bool ExecuteEditAttachText(TrecNbx4FormInfo_EditAttachments &AInfo, const TNbx4SimpleBuffer *AScoreBuffer = nullptr);
