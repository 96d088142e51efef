#pragma once
// The note dialog: one note edited through its score text (for example "1", "5_.", "#5", "X台",
// "{34}5-"). The pitch and duration of a plain single note are shown as controls; a change of a
// control rewrites only the text from the pitch to the end of the duration marks, so grace notes,
// arcs, articulations and control options stay. The whole text can be typed in the advanced
// dialog. The preview draws the text as a one-line score.

#include "Nbx4.Form.Modal.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TRkImage;

struct TrecNbx4FormInfo_EditNote_Value
{
    QString ABCText; // the note's score text
};

struct TrecNbx4FormInfo_EditNote
{
    TNbx4SymbolEditType EditType = setAdd;
    TrecNbx4FormInfo_EditNote_Value Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.ABCText = QStringLiteral("1");
    }
};

class TNbx4FormEditNote : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditNote(QWidget *AParent = nullptr);

    // The caption by edit kind, the code, the controls read from it (no handler runs), the preview
    // and the enabling of the drum controls.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditNote &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditNote &AInfo) const;

    // Enabled only for a plain single note (one pitch, 0 to 7 or X).
    QGroupBox *gbPureNoteInfo = nullptr;
    QLabel *lblDigit = nullptr; // "唱名："
    QComboBox *cbbDigit = nullptr; // "0", "1" ... "7", "X"
    QLabel *lblDrumChar = nullptr; // "锣鼓经字符："
    QLineEdit *ledDrumChar = nullptr;
    QLabel *lblFont = nullptr; // "锣鼓经字体："
    QComboBox *cbbFont = nullptr; // "外部字体", "内部字体" (the music font)
    QLabel *lblAccidental = nullptr; // "变音记号："
    QComboBox *cbbAccidental = nullptr; // "无", "升号#", "降号b", "还原"
    QLabel *lblOctave = nullptr; // "8度："
    QSpinBox *sedOctave = nullptr; // -3 .. 3
    QLabel *lblDuration = nullptr; // "时值："
    QComboBox *cbbDuration = nullptr; // the 22 durations in order
    QLabel *lblABCTextCaption = nullptr; // "ABC代码："
    QLabel *lblABCText = nullptr; // the note's current code: the dialog's working value
    QPushButton *btnAdvanced = nullptr;
    QGroupBox *gbPreview = nullptr; // "预览"
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;

private:
    // The code read into the controls without running their handlers; a code that reads as no
    // note leaves them as they are.
    void ReadABCTextIntoControls();
    // "X" enables the drum character and font, any other digit the accidental and octave.
    void UpdateEnabling();
    // A control of the group changed: the pitch and duration part of the code rewritten from them.
    void PureNoteChanged();
    // The code with its pure note taken from the controls; False (code unchanged) when the code
    // reads as no note or the drum character cannot be held.
    bool RewriteABCTextFromControls();
    void btnAdvancedClick();
};

bool ExecuteEditNote(TrecNbx4FormInfo_EditNote &AInfo);
