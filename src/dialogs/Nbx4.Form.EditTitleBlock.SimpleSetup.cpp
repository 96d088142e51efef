/*
 * Builds the code of one title-block item from a few plain fields, for users who do not want to
 * write it by hand. Each form works on a record: SetHMIFromInfo loads it into the controls,
 * GetInfoFromHMI reads them back, and the record's ToABCText composes the text. The three forms
 * with a preview read their controls into a temporary record and draw its ToABCText, so the
 * picture matches what the caller can build after OK. The conversion here goes one way, from
 * fields to text. Keys and meters travel as indexes into two fixed name lists, which also fill the
 * combo boxes.
 */
#include "Nbx4.Form.EditTitleBlock.SimpleSetup.h"

#include "MyUtils.VCL.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.HMI.Preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

// ---- The records -----------------------------------------------------------------------------------

QString TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Title::ToABCText() const
{
    // The braces mark the title as spread out: "AB" becomes "{AB}" with the flag and stays "AB"
    // without it. An empty title with the flag set gives "{}", not an empty text.
    return bScatterAlign ? u'{' + sTitle + u'}' : sTitle;
}

const QStringList &TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters::KeyNames()
{
    // Records hold positions in this list, not names: 0 is C, 5 is bE, 7 is F. Inserting or
    // reordering entries changes what an existing index means and which item the form preselects.
    static const QStringList ANames = {u"C"_qs, u"#C"_qs, u"bD"_qs, u"D"_qs, u"#D"_qs, u"bE"_qs, u"E"_qs, u"F"_qs,
        u"#F"_qs, u"bG"_qs, u"G"_qs, u"#G"_qs, u"bA"_qs, u"A"_qs, u"#A"_qs, u"bB"_qs, u"B"_qs};
    return ANames;
}

const QStringList &TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters::MeterNames()
{
    // Positions matter here as well: 3 is 2/4, 4 is 3/4, and 5 is 4/4, the number SetHMIFromInfo
    // passes as the resting choice of the extra meters.
    static const QStringList ANames = {u"1/2"_qs, u"2/2"_qs, u"1/4"_qs, u"2/4"_qs, u"3/4"_qs, u"4/4"_qs, u"5/4"_qs,
        u"6/4"_qs, u"7/4"_qs, u"3/8"_qs, u"5/8"_qs, u"6/8"_qs, u"7/8"_qs, u"9/8"_qs, u"12/8"_qs};
    return ANames;
}

QString TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters::ToABCText() const
{
    // QList::value returns an empty string for an index out of range, so -1 works as "not used"
    // and needs no separate test.
    const QString k = KeyNames().value(Key), x = KeyNames().value(ExtraKey);
    const QString m = MeterNames().value(Meter), e1 = MeterNames().value(ExtraMeter1),
                  e2 = MeterNames().value(ExtraMeter2);
    // The main key and the main meter are both required; without either the whole result is empty.
    if (k.isEmpty() || m.isEmpty()) return QString();
    QStringList AMeters {m};
    // Each extra meter is tested by itself, so the second may be used without the first and simply
    // follows the main one.
    if (!e1.isEmpty()) AMeters << e1;
    if (!e2.isEmpty()) AMeters << e2;
    // Without an extra key, key and meters share one pair of braces: Key 5, Meter 3 and
    // ExtraMeter1 4 give "{1=bE,2/4,3/4}".
    if (x.isEmpty()) return u"{1="_qs + k + u',' + AMeters.join(u',') + u'}';
    // With an extra key the meters move to a group of their own. The same record with ExtraKey 7
    // gives "{1=bE} ( {F} )  {2/4,3/4}" with parentheses and "{1=bE} 或 {F}  {2/4,3/4}" without.
    const QString AKeyPart = bUseKuoHaoForExtraKey ? QStringLiteral("{1=%1} ( {%2} )").arg(k, x)
                                                   : QStringLiteral("{1=%1} 或 {%2}").arg(k, x);
    return AKeyPart + u"  {"_qs + AMeters.join(u',') + u'}';
}

QString TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy::ToABCText() const
{
    // Both names are needed; if either is blank the result is empty, so the preview stays without
    // text until the second one is filled in. Names "A" and "B" give "{A,B}".
    if (ABC_Text_IsBlank(sWordsBy) || ABC_Text_IsBlank(sMusicBy)) return QString();
    return u'{' + sWordsBy + u',' + sMusicBy + u'}';
}

QString TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression::ToABCText() const
{
    bool bTempo = false;
    // toInt fails on an empty text and on a number too large for an int; in both cases the tempo
    // part is left out and only the expression remains.
    const int32_t ATempo = sTempo.toInt(&bTempo);
    // The number is written back from the int, so "090" becomes "{J=90}".
    const QString ATempoPart = bTempo ? QStringLiteral("{J=%1}").arg(ATempo) : QString();
    // The two blanks are added only between two non-empty parts: "110" with "欢快地" gives "{J=110}
    // 欢快地", while either one alone gets no stray blanks.
    const QString ASeparator = !ATempoPart.isEmpty() && !sExpression.isEmpty() ? u"  "_qs : QString();
    return ATempoPart + ASeparator + sExpression;
}

// ---- The dialogs -----------------------------------------------------------------------------------

namespace {

// A caption left of a control at (x, y).
QLabel *AddLabel(QWidget *AParent, const QString &ACaption, int x, int y, int w)
{
    auto *ALabel = new QLabel(ACaption, AParent);
    ALabel->setGeometry(x, y, w, 24);
    return ALabel;
}

// As with the other helpers, the Qt parent owns the new widget, so the pointers the forms keep
// must not be deleted by hand.
QLineEdit *AddEdit(QWidget *AParent, const char *AName, int x, int y, int w)
{
    auto *AEdit = new QLineEdit(AParent);
    AEdit->setObjectName(QString::fromLatin1(AName));
    AEdit->setGeometry(x, y, w, 24);
    return AEdit;
}

QComboBox *AddList(QWidget *AParent, const char *AName, const QStringList &AItems, int x, int y)
{
    auto *ABox = new QComboBox(AParent);
    ABox->setObjectName(QString::fromLatin1(AName));
    // Adding items to an empty QComboBox makes the first one current, so a new list starts at
    // index 0, not -1.
    ABox->addItems(AItems);
    ABox->setGeometry(x, y, 80, 24);
    return ABox;
}

QCheckBox *AddCheck(QWidget *AParent, const char *AName, const QString &ACaption, int x, int y, int w)
{
    auto *ABox = new QCheckBox(ACaption, AParent);
    ABox->setObjectName(QString::fromLatin1(AName));
    ABox->setGeometry(x, y, w, 24);
    return ABox;
}

TRkImage *AddPreview(QWidget *AForm, int x, int y, int w, int h)
{
    auto *AGroup = new QGroupBox(QStringLiteral("预览"), AForm);
    AGroup->setObjectName(QStringLiteral("gbPreview"));
    AGroup->setGeometry(x, y, w, h);
    auto *AImage = new TRkImage(AGroup);
    AImage->setObjectName(QStringLiteral("imgPreview"));
    // The image leaves 8 pixels at the left, right and bottom and 20 at the top for the group's
    // caption: a 444 by 124 group holds a 428 by 96 image. The geometry has to be set before the
    // picture is sized to it.
    AImage->setGeometry(8, 20, w - 16, h - 28);
    AImage->SizePictureToControl();
    return AImage;
}

QPushButton *AddButton(QWidget *AForm, const char *AName, const QString &ACaption)
{
    auto *AButton = new QPushButton(ACaption, AForm);
    AButton->setObjectName(QString::fromLatin1(AName));
    // Keeps Enter from pressing the button through Qt's auto-default handling in dialogs.
    AButton->setAutoDefault(false);
    return AButton;
}

// The item's text in black, fitted at 0.9 with its dashed bounds; nothing for a blank text.
void DrawItemPreview(TRkImage *AImage, TNbx4SectionTitleItemType AType, const QString &AText)
{
    AImage->SizePictureToControl();
    AImage->update();
    // A record that cannot form a valid item returns an empty text, and this test turns that into
    // a preview without drawing.
    if (ABC_Text_IsBlank(AText)) return;
    DrawTitleItemTextToImage(AImage, AType, AText, 0.9f, 0xFF000000u, true, true);
}

} // namespace

// ---- Title

TNbx4FormEditTitleBlock_SimpleSetup_Title::TNbx4FormEditTitleBlock_SimpleSetup_Title(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    // This form has no preview, so no change signals are connected; its controls are read when
    // GetInfoFromHMI is called.
    setObjectName(QStringLiteral("TNbx4FormEditTitleBlock_SimpleSetup_Title"));
    setWindowTitle(QStringLiteral("简易设定标题"));
    setFixedSize(360, 110);
    AddLabel(this, QStringLiteral("标题："), 8, 12, 60);
    ledTitle = AddEdit(this, "ledTitle", 70, 12, 282);
    chkScatterAlign = AddCheck(this, "chkScatterAlign", QStringLiteral("分散对齐"), 70, 42, 200);
    btnOK->setGeometry(186, 76, 80, 26);
    btnCancel->setGeometry(272, 76, 80, 26);
}

void TNbx4FormEditTitleBlock_SimpleSetup_Title::SetHMIFromInfo(const TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo)
{
    TRkMyUtilsVCL::LabeledEdit_SetText(ledTitle, AInfo.sTitle);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkScatterAlign, AInfo.bScatterAlign);
}

void TNbx4FormEditTitleBlock_SimpleSetup_Title::GetInfoFromHMI(TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo) const
{
    AInfo.SetToDefault();
    AInfo.sTitle = ledTitle->text();
    AInfo.bScatterAlign = chkScatterAlign->isChecked();
}

// ---- Key and meters

TNbx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::TNbx4FormEditTitleBlock_SimpleSetup_KeyAndMeters(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    using TInfo = TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters;
    setObjectName(QStringLiteral("TNbx4FormEditTitleBlock_SimpleSetup_KeyAndMeters"));
    setWindowTitle(QStringLiteral("简易设定调号拍号"));
    setFixedSize(460, 300);

    auto *gbKey = new QGroupBox(this);
    gbKey->setGeometry(8, 8, 220, 120);
    AddLabel(gbKey, QStringLiteral("调号："), 8, 12, 100);
    cbbKey = AddList(gbKey, "cbbKey", TInfo::KeyNames(), 120, 12);
    chkExtraKey = AddCheck(gbKey, "chkExtraKey", QStringLiteral("附加调号："), 8, 46, 110);
    cbbExtraKey = AddList(gbKey, "cbbExtraKey", TInfo::KeyNames(), 120, 46);
    chkUseKuoHao = AddCheck(gbKey, "chkUseKuoHao", QStringLiteral("附加调号使用括号"), 8, 80, 200);

    auto *gbMeter = new QGroupBox(this);
    gbMeter->setGeometry(232, 8, 220, 120);
    AddLabel(gbMeter, QStringLiteral("拍号："), 8, 12, 100);
    cbbMeter = AddList(gbMeter, "cbbMeter", TInfo::MeterNames(), 120, 12);
    chkExtraMeter1 = AddCheck(gbMeter, "chkExtraMeter1", QStringLiteral("附加拍号1："), 8, 46, 110);
    cbbExtraMeter1 = AddList(gbMeter, "cbbExtraMeter1", TInfo::MeterNames(), 120, 46);
    chkExtraMeter2 = AddCheck(gbMeter, "chkExtraMeter2", QStringLiteral("附加拍号2："), 8, 80, 110);
    cbbExtraMeter2 = AddList(gbMeter, "cbbExtraMeter2", TInfo::MeterNames(), 120, 80);

    imgPreview = AddPreview(this, 8, 134, 444, 124);
    btnOK->setGeometry(286, 266, 80, 26);
    btnCancel->setGeometry(372, 266, 80, 26);

    // Connected after the lists are filled, because addItems already changes the current index and
    // would otherwise call RefreshPreview while the form is half built.
    for (QComboBox *ABox : {cbbKey, cbbExtraKey, cbbMeter, cbbExtraMeter1, cbbExtraMeter2})
        connect(ABox, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    for (QCheckBox *ABox : {chkExtraKey, chkUseKuoHao, chkExtraMeter1, chkExtraMeter2})
        connect(ABox, &QCheckBox::toggled, this, [this] {
            RunGuarded([this] {
                // One handler serves all four boxes, so the enabled states are recomputed as a
                // whole instead of per box.
                UpdateEnabled();
                RefreshPreview();
            });
        });
    // New check boxes start unchecked without emitting toggled, so the extra lists have to be
    // disabled once by hand.
    UpdateEnabled();
}

void TNbx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::UpdateEnabled()
{
    // Disabling a control does not change its value: an extra list keeps its item while its box is
    // off, and the choice is back when the box is ticked again.
    cbbExtraKey->setEnabled(chkExtraKey->isChecked());
    // The parentheses only concern the extra key, so this box follows the same switch.
    chkUseKuoHao->setEnabled(chkExtraKey->isChecked());
    cbbExtraMeter1->setEnabled(chkExtraMeter1->isChecked());
    cbbExtraMeter2->setEnabled(chkExtraMeter2->isChecked());
}

void TNbx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::SetHMIFromInfo(
    const TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo)
{
    // Loads an optional index into a check box and its list. A valid index ticks the box and
    // selects the item; any other, such as -1, clears the box and parks the list on AUnused. So
    // ExtraKey 7 shows F ticked, while ExtraMeter1 -1 shows an unticked 4/4, which becomes the
    // first choice if the user ticks the box.
    const auto SetExtra = [](QCheckBox *ABox, QComboBox *AList, int32_t AIndex, int32_t AUnused) {
        const bool bUsed = AIndex >= 0 && AIndex < AList->count();
        TRkMyUtilsVCL::CheckBox_SetChecked(ABox, bUsed);
        TRkMyUtilsVCL::ComboBox_SetItemIndex(AList, bUsed ? AIndex : AUnused);
    };
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbKey, AInfo.Key);
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbMeter, AInfo.Meter);
    SetExtra(chkExtraKey, cbbExtraKey, AInfo.ExtraKey, 0);
    SetExtra(chkExtraMeter1, cbbExtraMeter1, AInfo.ExtraMeter1, 5);
    SetExtra(chkExtraMeter2, cbbExtraMeter2, AInfo.ExtraMeter2, 5);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkUseKuoHao, AInfo.bUseKuoHaoForExtraKey);
    // Called explicitly because toggled fires only when a state really changes; loading values
    // equal to the present ones would otherwise leave the enabled states and the preview as they
    // were.
    UpdateEnabled();
    RefreshPreview();
}

void TNbx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::GetInfoFromHMI(
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo) const
{
    AInfo.SetToDefault();
    AInfo.Key = cbbKey->currentIndex();
    AInfo.Meter = cbbMeter->currentIndex();
    // The check box decides, not the list: a cleared box stores -1 even though its list still has
    // a current item. This mirrors SetExtra, so a record with valid indexes survives a round trip.
    AInfo.ExtraKey = chkExtraKey->isChecked() ? cbbExtraKey->currentIndex() : -1;
    AInfo.ExtraMeter1 = chkExtraMeter1->isChecked() ? cbbExtraMeter1->currentIndex() : -1;
    AInfo.ExtraMeter2 = chkExtraMeter2->isChecked() ? cbbExtraMeter2->currentIndex() : -1;
    // Read even when the box is disabled; ToABCText ignores the flag when there is no extra key.
    AInfo.bUseKuoHaoForExtraKey = chkUseKuoHao->isChecked();
}

void TNbx4FormEditTitleBlock_SimpleSetup_KeyAndMeters::RefreshPreview()
{
    // The preview works on a local record, so the caller's data is not touched before the dialog
    // is confirmed.
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters AInfo;
    GetInfoFromHMI(AInfo);
    DrawItemPreview(imgPreview, tbitKeyAndMeters, AInfo.ToABCText());
}

// ---- Credits

TNbx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::TNbx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy(
    QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy"));
    setWindowTitle(QStringLiteral("简易设定词曲作者"));
    setFixedSize(400, 250);
    AddLabel(this, QStringLiteral("词作者："), 8, 12, 70);
    ledWordsBy = AddEdit(this, "ledWordsBy", 80, 12, 312);
    AddLabel(this, QStringLiteral("曲作者："), 8, 44, 70);
    ledMusicBy = AddEdit(this, "ledMusicBy", 80, 44, 312);
    imgPreview = AddPreview(this, 8, 76, 384, 132);
    btnSample = AddButton(this, "btnSample", QStringLiteral("示范填写"));
    btnSample->setGeometry(8, 216, 80, 26);
    btnOK->setGeometry(226, 216, 80, 26);
    btnCancel->setGeometry(312, 216, 80, 26);
    // Either edit redraws the item, since the text depends on both names.
    for (QLineEdit *AEdit : {ledWordsBy, ledMusicBy})
        connect(AEdit, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    connect(btnSample, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // setText emits textChanged, so the sample refreshes the preview by itself. On an
            // empty form the first call still yields an empty text, and the item appears with the
            // second.
            ledWordsBy->setText(QStringLiteral("张三"));
            ledMusicBy->setText(QStringLiteral("店小二"));
        });
    });
}

void TNbx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::SetHMIFromInfo(
    const TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo)
{
    TRkMyUtilsVCL::LabeledEdit_SetText(ledWordsBy, AInfo.sWordsBy);
    TRkMyUtilsVCL::LabeledEdit_SetText(ledMusicBy, AInfo.sMusicBy);
    // The setters above bypass the change handlers, so the preview is drawn once here, with both
    // names in place.
    RefreshPreview();
}

void TNbx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::GetInfoFromHMI(
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo) const
{
    AInfo.SetToDefault();
    AInfo.sWordsBy = ledWordsBy->text();
    AInfo.sMusicBy = ledMusicBy->text();
}

void TNbx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::RefreshPreview()
{
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy AInfo;
    GetInfoFromHMI(AInfo);
    DrawItemPreview(imgPreview, tbitWordsByAndMusicBy, AInfo.ToABCText());
}

// ---- Tempo and expression

TNbx4FormEditTitleBlock_SimpleSetup_Expression::TNbx4FormEditTitleBlock_SimpleSetup_Expression(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditTitleBlock_SimpleSetup_Expression"));
    setWindowTitle(QStringLiteral("简易设定速度表情"));
    setFixedSize(400, 250);
    AddLabel(this, QStringLiteral("表情："), 8, 12, 140);
    ledExpression = AddEdit(this, "ledExpression", 150, 12, 242);
    AddLabel(this, QStringLiteral("速度(每分钟多少拍)："), 8, 44, 140);
    ledTempo = AddEdit(this, "ledTempo", 150, 44, 242);
    // The pattern accepts an empty field, which means no tempo. It limits typing only: QLineEdit
    // takes any text set from code, so ToABCText still checks the number itself. setValidator does
    // not take ownership, hence the edit as the validator's parent.
    ledTempo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ledTempo));
    imgPreview = AddPreview(this, 8, 76, 384, 132);
    btnSample = AddButton(this, "btnSample", QStringLiteral("示范填写"));
    btnSample->setGeometry(8, 216, 80, 26);
    btnOK->setGeometry(226, 216, 80, 26);
    btnCancel->setGeometry(312, 216, 80, 26);
    for (QLineEdit *AEdit : {ledExpression, ledTempo})
        connect(AEdit, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    connect(btnSample, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // Both fields are overwritten, whatever they held, and the preview ends at "{J=110}
            // 欢快地".
            ledTempo->setText(QStringLiteral("110"));
            ledExpression->setText(QStringLiteral("欢快地"));
        });
    });
}

void TNbx4FormEditTitleBlock_SimpleSetup_Expression::SetHMIFromInfo(
    const TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo)
{
    // The same form serves two purposes; the flag changes the window title and nothing else in it,
    // and it replaces the title set by the constructor.
    setWindowTitle(AInfo.bForTempoChange ? QStringLiteral("添加速度表情") : QStringLiteral("简易设定速度表情"));
    TRkMyUtilsVCL::LabeledEdit_SetText(ledExpression, AInfo.sExpression);
    TRkMyUtilsVCL::LabeledEdit_SetText(ledTempo, AInfo.sTempo);
    RefreshPreview();
}

void TNbx4FormEditTitleBlock_SimpleSetup_Expression::GetInfoFromHMI(
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo) const
{
    // The form has no control for bForTempoChange, so after reading back the flag holds whatever
    // SetToDefault gives it. A caller that still needs it should keep its own copy.
    AInfo.SetToDefault();
    AInfo.sExpression = ledExpression->text();
    // The tempo stays a text in the record; turning it into a number is left to ToABCText.
    AInfo.sTempo = ledTempo->text();
}

void TNbx4FormEditTitleBlock_SimpleSetup_Expression::RefreshPreview()
{
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression AInfo;
    GetInfoFromHMI(AInfo);
    DrawItemPreview(imgPreview, tbitExpression, AInfo.ToABCText());
}

// ---- Execute functions

bool ExecuteEditTitleBlock_SimpleSetup_Title(TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo)
{
    // The launchers hand back the edited fields, not the finished code; the caller gets that by
    // calling ToABCText on the record.
    return Nbx4ExecuteForm<TNbx4FormEditTitleBlock_SimpleSetup_Title>(AInfo);
}

bool ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditTitleBlock_SimpleSetup_KeyAndMeters>(AInfo);
}

bool ExecuteEditTitleBlock_SimpleSetup_WordsByAndMusicBy(
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo)
{
    // The caller should be ready for an empty ToABCText here, which is the result when one of the
    // names is blank.
    return Nbx4ExecuteForm<TNbx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy>(AInfo);
}

bool ExecuteEditTitleBlock_SimpleSetup_Expression(TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditTitleBlock_SimpleSetup_Expression>(AInfo);
}
