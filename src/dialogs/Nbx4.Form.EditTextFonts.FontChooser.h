#pragma once
// The font chooser of the text-fonts dialog: family, style bits and size of one font. The families
// offered are the scalable families installed on this computer and the Windows family names of
// the GDI+ layer's substitution table, each shown with the installed family that serves it. A
// Windows name a score stores stays its family when it is kept or when the family that serves it
// is picked, so the score goes on naming "宋体" wherever it is opened.

#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.Form.Modal.h"

class QCheckBox;
class QLabel;
class QListWidget;

class TNbx4FormChooseFont : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormChooseFont(QWidget *AParent = nullptr);

    // The family selected (added to the list when it is not there), the style boxes, the size in
    // the display unit (points when bPoint) with 2 decimals.
    void SetHMIFromInfo(const TrecNbx4FontInfo &AInfo, bool bPoint);
    // Family by the rule above, style bits, size (AInfo's own when the edit holds no number or a
    // size of 0 or less).
    void GetInfoFromHMI(TrecNbx4FontInfo &AInfo) const;

    // The installed family that serves a name (itself, or its substitute); empty when none does.
    static QString InstalledFamilyBehind(const QString &AFamilyName);
    // The family to store when APicked is chosen for a font of AOld.
    static QString ChosenFamilyName(const QString &AOld, const QString &APicked);
    // The row text of a family in the list: the name, and the installed family behind a name
    // that is not itself installed ("宋体 (Noto Serif CJK SC)").
    static QString FamilyCaption(const QString &AFamilyName);

    QListWidget *lstFamily = nullptr; // item data: the family name
    QCheckBox *chkBold = nullptr; // "粗体"
    QCheckBox *chkItalic = nullptr; // "斜体"
    QCheckBox *chkUnderline = nullptr; // "下划线"
    QCheckBox *chkStrikeout = nullptr; // "删除线"
    QLineEdit *edtSize = nullptr; // "大小："
    QLabel *lblUnit = nullptr; // "mm" or "pt"
    QLabel *lblSample = nullptr;

protected:
    std::vector<QLineEdit *> NumericEdits() const override { return {edtSize}; }

private:
    void SelectFamily(const QString &AFamilyName);
    void RefreshSample();

    QString FOldFamily;
    bool FbPoint = false;
};

// Runs the chooser on the font (sizes in the display unit when bPoint); True and the chosen font
// on OK.
bool ExecuteChooseFont(TrecNbx4FontInfo &AInfo, bool bPoint);
