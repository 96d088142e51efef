#pragma once
// The title block's quick set-ups: four small dialogs that fill one title item (the title, the key
// and meters, the credits, the tempo and expression) from a few plain values, so that nobody needs
// to know the title text's format. Each record's ToABCText writes the item's text; the dialogs of
// the last three show it in a preview.

#include "Nbx4.Form.Modal.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TRkImage;

// ---- The records -----------------------------------------------------------------------------------

struct TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Title
{
    QString sTitle;
    bool bScatterAlign = false;

    void SetToDefault() { *this = TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Title(); }
    // Scattered: the title in braces; else as typed.
    QString ToABCText() const;
};

struct TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters
{
    // Indexes into KeyNames and MeterNames; -1 leaves an extra one out.
    int32_t Key = 0;
    int32_t ExtraKey = -1;
    bool bUseKuoHaoForExtraKey = false;
    int32_t Meter = 5;
    int32_t ExtraMeter1 = -1;
    int32_t ExtraMeter2 = -1;

    // "C", "#C", "bD" ... "B": 17 names.
    static const QStringList &KeyNames();
    // "1/2", "2/2", "1/4" ... "12/8": 15 meters; 5 is "4/4".
    static const QStringList &MeterNames();

    void SetToDefault() { *this = TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters(); }
    // Key and meters in one braced group; with an extra key the key part ("或" or brackets) and the
    // meters stand apart, two blanks between. Empty without a key or a meter.
    QString ToABCText() const;
};

struct TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy
{
    QString sWordsBy;
    QString sMusicBy;

    void SetToDefault() { *this = TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy(); }
    // "{words by,music by}"; empty unless both are given.
    QString ToABCText() const;
};

struct TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression
{
    QString sExpression;
    QString sTempo;
    bool bForTempoChange = false; // only the caption: a tempo change in the score

    void SetToDefault() { *this = TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression(); }
    // "{J=%d}" of a whole-number tempo, two blanks, the expression; either may be missing.
    QString ToABCText() const;
};

// ---- The dialogs -----------------------------------------------------------------------------------

class TNbx4FormEditTitleBlock_SimpleSetup_Title : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditTitleBlock_SimpleSetup_Title(QWidget *AParent = nullptr);
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo) const;

    QLineEdit *ledTitle = nullptr; // "标题："
    QCheckBox *chkScatterAlign = nullptr; // "分散对齐"
};

class TNbx4FormEditTitleBlock_SimpleSetup_KeyAndMeters : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditTitleBlock_SimpleSetup_KeyAndMeters(QWidget *AParent = nullptr);
    // An extra index inside its list selects it and ticks its box; any other leaves the box
    // unticked on the first key or on "4/4".
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo) const;

    QComboBox *cbbKey = nullptr; // "调号："
    QCheckBox *chkExtraKey = nullptr; // "附加调号："
    QComboBox *cbbExtraKey = nullptr;
    QCheckBox *chkUseKuoHao = nullptr; // "附加调号使用括号"
    QComboBox *cbbMeter = nullptr; // "拍号："
    QCheckBox *chkExtraMeter1 = nullptr; // "附加拍号1："
    QComboBox *cbbExtraMeter1 = nullptr;
    QCheckBox *chkExtraMeter2 = nullptr; // "附加拍号2："
    QComboBox *cbbExtraMeter2 = nullptr;
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;

private:
    // Each extra list only while its box is ticked; the brackets only with an extra key.
    void UpdateEnabled();
};

class TNbx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy(QWidget *AParent = nullptr);
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo) const;

    QLineEdit *ledWordsBy = nullptr; // "词作者："
    QLineEdit *ledMusicBy = nullptr; // "曲作者："
    QPushButton *btnSample = nullptr; // "示范填写"
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;
};

class TNbx4FormEditTitleBlock_SimpleSetup_Expression : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditTitleBlock_SimpleSetup_Expression(QWidget *AParent = nullptr);
    // The caption by bForTempoChange, both edits, the preview.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo) const;

    QLineEdit *ledExpression = nullptr; // "表情："
    QLineEdit *ledTempo = nullptr; // "速度(每分钟多少拍)：", digits only
    QPushButton *btnSample = nullptr; // "示范填写"
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;
};

// Each runs its dialog on the record; True on OK, the record then holding only the dialog's values.
bool ExecuteEditTitleBlock_SimpleSetup_Title(TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo);
bool ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo);
bool ExecuteEditTitleBlock_SimpleSetup_WordsByAndMusicBy(
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo);
bool ExecuteEditTitleBlock_SimpleSetup_Expression(TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo);
