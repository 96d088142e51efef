#pragma once
// The title block's code pickers for the key-and-meters, credits and tempo-and-expression items: a
// list of numbered formats, each writing a ready sample in the title text's format into an edit
// where it can be changed, with a preview of the item. One design, three tables.

#include "Nbx4.ABC.SectionTitle.h"
#include "Nbx4.Form.Modal.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QGroupBox;
class QPlainTextEdit;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_GetABCTextOfKeyAndMeters
{
    QString ABCText;
    void SetToDefault() { ABCText.clear(); }
};

struct TrecNbx4FormInfo_GetABCTextOfWordsByAndMusicBy
{
    QString ABCText;
    void SetToDefault() { ABCText.clear(); }
};

struct TrecNbx4FormInfo_GetABCTextOfExpression
{
    QString ABCText;
    void SetToDefault() { ABCText.clear(); }
};

// One format of a picker: its caption in the list and the sample it writes.
using TNbx4TitleCodeFormat = std::pair<QString, QString>;

class TNbx4FormEditTitleBlock_GetABCText : public TNbx4FormModal
{
    Q_OBJECT

public:
    // The text into the edit, then the selected format's sample over it and the preview.
    void SetHMIFromInfo(const QString &AABCText);
    QString GetInfoFromHMI() const { return ledFinalText->text(); }

    TRkRadioGroup *rdgFormat = nullptr; // "格式"
    QLineEdit *ledFinalText = nullptr; // "ABC代码："
    QPlainTextEdit *memTips = nullptr; // in "说明"
    TRkImage *imgPreview = nullptr; // in "预览"
    QPushButton *btnPreview = nullptr; // "预览"

protected:
    TNbx4FormEditTitleBlock_GetABCText(const QString &ACaption, const std::vector<TNbx4TitleCodeFormat> &AFormats,
        const QStringList &ATips, TNbx4SectionTitleItemType APreviewItem, QWidget *AParent);
    void RefreshPreview() override;
    // Enter and Esc act as in every dialog but go on to the control.
    bool FormKeyDown(QKeyEvent *AKey) override;
    // The chosen format's sample into the edit, without its change handler, then the preview.
    void ApplyFormat();

private:
    std::vector<TNbx4TitleCodeFormat> FFormats;
    TNbx4SectionTitleItemType FPreviewItem;
};

class TNbx4FormEditTitleBlock_KeyAndMeters_GetABCText : public TNbx4FormEditTitleBlock_GetABCText
{
    Q_OBJECT

public:
    explicit TNbx4FormEditTitleBlock_KeyAndMeters_GetABCText(QWidget *AParent = nullptr);
    void SetHMIFromInfo(const TrecNbx4FormInfo_GetABCTextOfKeyAndMeters &AInfo)
    {
        TNbx4FormEditTitleBlock_GetABCText::SetHMIFromInfo(AInfo.ABCText);
    }
    void GetInfoFromHMI(TrecNbx4FormInfo_GetABCTextOfKeyAndMeters &AInfo) const
    {
        AInfo.SetToDefault();
        AInfo.ABCText = TNbx4FormEditTitleBlock_GetABCText::GetInfoFromHMI();
    }
};

class TNbx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText : public TNbx4FormEditTitleBlock_GetABCText
{
    Q_OBJECT

public:
    explicit TNbx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText(QWidget *AParent = nullptr);
    void SetHMIFromInfo(const TrecNbx4FormInfo_GetABCTextOfWordsByAndMusicBy &AInfo)
    {
        TNbx4FormEditTitleBlock_GetABCText::SetHMIFromInfo(AInfo.ABCText);
    }
    void GetInfoFromHMI(TrecNbx4FormInfo_GetABCTextOfWordsByAndMusicBy &AInfo) const
    {
        AInfo.SetToDefault();
        AInfo.ABCText = TNbx4FormEditTitleBlock_GetABCText::GetInfoFromHMI();
    }

protected:
    // F1 without modifiers: a full-width blank at the caret.
    bool FormKeyDown(QKeyEvent *AKey) override;
};

class TNbx4FormEditTitleBlock_Expression_GetABCText : public TNbx4FormEditTitleBlock_GetABCText
{
    Q_OBJECT

public:
    explicit TNbx4FormEditTitleBlock_Expression_GetABCText(QWidget *AParent = nullptr);
    void SetHMIFromInfo(const TrecNbx4FormInfo_GetABCTextOfExpression &AInfo)
    {
        TNbx4FormEditTitleBlock_GetABCText::SetHMIFromInfo(AInfo.ABCText);
    }
    void GetInfoFromHMI(TrecNbx4FormInfo_GetABCTextOfExpression &AInfo) const
    {
        AInfo.SetToDefault();
        AInfo.ABCText = TNbx4FormEditTitleBlock_GetABCText::GetInfoFromHMI();
    }
};

// True on OK, the record then holding the edit's text as it stands.
bool ExecuteEditTitleBlock_KeyAndMeters_GetABCText(TrecNbx4FormInfo_GetABCTextOfKeyAndMeters &AInfo);
bool ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText(TrecNbx4FormInfo_GetABCTextOfWordsByAndMusicBy &AInfo);
bool ExecuteEditTitleBlock_Expression_GetABCText(TrecNbx4FormInfo_GetABCTextOfExpression &AInfo);
