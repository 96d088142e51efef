#pragma once
// The drum dialog: a row of drum characters, one per note from the caret (or of the selection),
// that turns the notes into drum notes keeping their durations, previewed on the notes concerned.

#include "Nbx4.Form.Modal.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class TRkImage;

struct TrecNbx4FormInfo_ChangeNoteToDrum
{
    QString Value; // one drum character per note
    QString ABCText_Voice; // the notes concerned, for the preview
    int32_t NoteOffset_FullBeat = 0; // where in them the characters start

    void SetToDefault() { *this = TrecNbx4FormInfo_ChangeNoteToDrum(); }
};

class TNbx4FormChangeNoteToDrum : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormChangeNoteToDrum(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_ChangeNoteToDrum &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_ChangeNoteToDrum &AInfo) const;
    // The voice text the preview draws for the current characters.
    QString PreviewABCText() const;

    QComboBox *cbbDrum = nullptr; // editable, with the suggestions
    QPushButton *btnSample = nullptr; // "示范填写"
    QPushButton *btnPreview = nullptr; // "预览"
    QGroupBox *gbNote = nullptr; // "说明"
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;

private:
    QString FABCText_Voice;
    int32_t FNoteOffset_FullBeat = 0;
};

bool ExecuteChangeNoteToDrum(TrecNbx4FormInfo_ChangeNoteToDrum &AInfo);
