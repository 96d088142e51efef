#pragma once
// What the document-option dialogs share: the modal frame with a "恢复缺省" button, the row of
// buttons at the bottom, labelled rows of value labels, and the preview picture of a line of
// melody drawn with the dialog's values in place of the document's (through the one preview
// scope, Nbx4.HMI.PreviewOptionsGuard.h).

#include "Nbx4.Form.Modal.h"
#include "Nbx4.HMI.ValueLabel.h"

#include <functional>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class TRkImage;
struct TrecNbx4DocOptions;

class TNbx4FormEditOptions : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditOptions(QWidget *AParent = nullptr);

    QPushButton *btnDefault = nullptr; // "恢复缺省"

protected:
    // Fills the controls with the record type's factory default.
    virtual void btnDefaultClick() = 0;

    // The buttons "恢复缺省", "确定", "取消" in one row, to be added at the bottom of the form.
    QBoxLayout *CreateButtonRow();
    // A value label in a grid row with its caption on the left; its steps redraw the preview.
    TNbx4ValueLabel *AddValueLabel(QGridLayout *AGrid, int32_t ARow, const QString &ACaption, const char *AName,
        float ADelta, int32_t AFracDigitCount, float AMinValue, float AMaxValue);
    // A group "预览" holding one picture of the size.
    QGroupBox *CreatePreviewGroup(TRkImage *&AImage, int32_t AWidth, int32_t AHeight, const char *AImageName = "imgPreview");
    // Runs a change handler of the form guarded, then redraws the preview.
    void ChangedRefresh();
    // The line of melody (and lyrics) drawn centred at scale 1 into the cleared picture, with the
    // options AChange makes from the document's in place for the drawing only.
    static void DrawPreviewLine(TRkImage *AImage, const QString &AVoiceABCText, const QString &ALyricsABCText,
        const std::function<void(TrecNbx4DocOptions &)> &AChange);
};
