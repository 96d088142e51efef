#pragma once
// The temporary voice dialog: the melody and lyric texts of a voice, its starting meter and beat
// position, offsets, scales, note style, room taken, alignment with the main voice and colour, with
// a preview; and the way into in-place editing ("在线编辑"), which closes the dialog with OK and the
// info record's bWithinSymbolEdit set.
//
// Texts are single lines of the attachments section: a line break pasted into a text field would
// split the voice's line, so it is read back as a blank in the melody and as the verse break "\n"
// in the lyrics.

#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.Form.Modal.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class TNbx4ColorBox;
class TRkImage;

class TNbx4FormEditAttachBranch : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditAttachBranch(QWidget *AParent = nullptr);

    // Nothing is filled or read for a record that is no temporary voice.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const;
    // Whether the user chose in-place editing; cleared by OK and Remove.
    bool WithinSymbolEdit() const { return FbWithinSymbolEdit; }

    QLabel *lblInitMeter = nullptr; // "初始拍号："
    QComboBox *cbbInitMeter = nullptr;
    QLabel *lblInitBeatPos = nullptr; // "初始节拍位置(8分音符数量)："
    QSpinBox *sedInitBeatPos_8thCount = nullptr; // 0 to 20
    QLabel *lblABCText_Voice = nullptr; // "ABC代码-旋律："
    QLineEdit *ledABCText_Voice = nullptr;
    QLabel *lblABCText_Lyrics = nullptr; // "ABC代码-歌词："
    QLineEdit *ledABCText_Lyrics = nullptr;
    QLineEdit *ledOffsetCoefX = nullptr; // "偏移X："
    QLineEdit *ledOffsetCoefY = nullptr; // "偏移Y："
    QLineEdit *ledScaleX = nullptr; // "比例X："
    QLineEdit *ledScaleY = nullptr; // "比例Y："
    TNbx4UpDown *udOffsetCoefX = nullptr;
    TNbx4UpDown *udOffsetCoefY = nullptr;
    TNbx4UpDown *udScaleX = nullptr;
    TNbx4UpDown *udScaleY = nullptr;
    QCheckBox *cbAutoAlign = nullptr; // "自动对齐主声部"
    QCheckBox *cbOcupy = nullptr; // "占位"
    QLabel *lblSubStyle = nullptr; // "音符风格："
    QComboBox *cbbSubStyleToForceUse = nullptr;
    QLabel *lblColor = nullptr; // "颜色："
    TNbx4ColorBox *ColorBox = nullptr;
    QGroupBox *gbPreview = nullptr;
    TRkImage *imgPreview = nullptr;
    QPushButton *btnWithinSymbolEdit = nullptr; // "在线编辑"
    QPushButton *btnSample = nullptr; // "示范填写"
    QPushButton *btnHelp = nullptr; // "帮助"
    QPushButton *btnPreview = nullptr; // "预览"

    // "在线编辑": a blank melody becomes "(  )", then the dialog closes with OK without the check.
    void btnWithinSymbolEditClick();
    void btnSampleClick();
    void btnHelpClick();

protected:
    // The frame's numbers, then a melody that reads and a lyric text that reads back from the line.
    bool Check() override;
    std::vector<QLineEdit *> NumericEdits() const override;
    void RefreshPreview() override;

private:
    // A step of an offset or scale: nothing when one of the four numbers does not parse; a scale
    // step that would not stay above 0.09 keeps the value.
    void StepClick(TNbx4UpDown *ASender, TNbx4UDBtnType AButton);
    void cbAutoAlignClick();
    bool FbWithinSymbolEdit = false;
};

// The help text of the dialog's "帮助" button.
QString AttachBranch_HelpText();

bool ExecuteEditAttachBranch(TrecNbx4FormInfo_EditAttachments &AInfo);
