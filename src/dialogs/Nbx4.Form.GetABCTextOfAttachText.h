#pragma once
// The code picker of special texts: ten pages of ready-made examples (phrases, key and tempo
// changes, grace notes and chords, chord names, lines, framed texts, circled notes, figures, arcs
// and others). Choosing one puts its code into an edit, where it can be changed; the preview draws
// the edit's code as a special text. OK returns the edit's text, with its line breaks as "\n".

#include "Nbx4.Form.Modal.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QTabWidget;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_GetABCTextOfAttachText
{
    // Opened by a main-window command (the code becomes a new special text), not from the special
    // text dialog.
    bool bForExternalUsage = true;
    int32_t InitPageIndex = 0;
    QString ABCText;

    void SetToDefaultForExternalUsage();
    void SetToDefaultForInternalUsage();
};

// One page of examples: its caption, its columns and its items (caption and code).
struct TrecNbx4AttachTextCodePage
{
    QString Caption;
    int32_t Columns = 3;
    std::vector<std::pair<QString, QString>> Items;
};
const std::vector<TrecNbx4AttachTextCodePage> &AttachTextCodePages();

// Every line break of an edit's text (CR LF, CR or LF) as the two characters "\n": a special
// text is one field of one line of the score.
QString AttachText_LineBreaksToEscapes(const QString &AText);

class TFormNbx4GetABCTextOfAttachText : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TFormNbx4GetABCTextOfAttachText(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_GetABCTextOfAttachText &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_GetABCTextOfAttachText &AInfo) const;

    // The code of the active page's selected item into the edit (no change event), then the preview.
    void ApplySelectedItem();

    QTabWidget *pcPages = nullptr;
    std::vector<TRkRadioGroup *> rdgPages; // one per page
    QLineEdit *ledFinalText = nullptr; // "ABC代码："
    QGroupBox *gbTips = nullptr; // "说明", external use only
    QGroupBox *gbPreview = nullptr; // "预览"
    TRkImage *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr; // "预        览"

protected:
    void RefreshPreview() override;
};

// True on OK: AInfo reset for internal use with ABCText the edit's text.
bool ExecuteGetABCTextOfAttachText(TrecNbx4FormInfo_GetABCTextOfAttachText &AInfo);
