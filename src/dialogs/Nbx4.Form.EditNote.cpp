/*
 * Edits one note through its score text, which is kept in lblABCText and is the dialog's single
 * working value. The combo boxes, the octave box and the drum field are views of the pitch and
 * duration in that text. A changed control goes through PureNoteChanged, which parses the text
 * again, replaces the pitch and duration part and redraws. The other way, a text from the caller
 * or from the advanced dialog is put into the label first and then read into the controls. The
 * result and the preview are both taken from the label, so whatever the controls cannot show is
 * kept.
 */
#include "Nbx4.Form.EditNote.h"

#include "MyUtils.VCL.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Form.EditNote_Advanced.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.Create.h"
#include "Nbx4.Symbol.Note.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace {

// Index in cbbDigit. Items 0 to 7 stand at the index equal to their digit, so the index is cast
// straight to TNbx4Digit, and "X" comes after them. Reordering the items would break both the
// reading and the rewriting of the code.
constexpr int32_t DigitItemDrum = 8; // "X"
// Index in cbbDuration, whose items follow the order of TNbx4Duration, since indexes and durations
// are cast to each other.
constexpr int32_t DurationItem4th = 11; // "4分"

QLabel *NewLabel(const QString &ACaption, const QString &AName, QWidget *AParent, const QRect &AGeometry)
{
    auto *ALabel = new QLabel(ACaption, AParent);
    ALabel->setObjectName(AName);
    ALabel->setGeometry(AGeometry);
    return ALabel;
}

QComboBox *NewComboBox(const QStringList &AItems, const QString &AName, QWidget *AParent, const QRect &AGeometry)
{
    auto *ABox = new QComboBox(AParent);
    ABox->setObjectName(AName);
    ABox->addItems(AItems);
    ABox->setGeometry(AGeometry);
    return ABox;
}

// What the drum-character field shows for a drum pitch: the character itself, or its escape where
// the score text writes one (TrecNbx4DrumPitch::ToABCText without prefix) above U+00FF.
QString DrumCharText(const TrecNbx4DrumPitch &ADrum)
{
    if (ADrum.DrumChar <= 0xFF) return QString(QChar(ADrum.DrumChar));
    // An escape shown here is turned back into its character by ABC_Text_Unescape in
    // RewriteABCTextFromControls.
    return ADrum.ToABCText(false);
}

} // namespace

TNbx4FormEditNote::TNbx4FormEditNote(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditNote"));
    setWindowTitle(QStringLiteral("编辑音符"));
    setFixedSize(520, 300);

    // Parent of all pitch and duration controls, so ReadABCTextIntoControls can switch them off
    // together for a note they cannot represent.
    gbPureNoteInfo = new QGroupBox(this);
    gbPureNoteInfo->setObjectName(QStringLiteral("gbPureNoteInfo"));
    gbPureNoteInfo->setGeometry(8, 8, 240, 200);
    const int32_t L = 8, C = 104, W = 124, H = 22;
    lblDigit = NewLabel(QStringLiteral("唱名："), QStringLiteral("lblDigit"), gbPureNoteInfo, QRect(L, 14, 94, H));
    cbbDigit = NewComboBox({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                               QStringLiteral("X")},
        QStringLiteral("cbbDigit"), gbPureNoteInfo, QRect(C, 14, W, H));
    lblDrumChar
        = NewLabel(QStringLiteral("锣鼓经字符："), QStringLiteral("lblDrumChar"), gbPureNoteInfo, QRect(L, 44, 94, H));
    ledDrumChar = new QLineEdit(gbPureNoteInfo);
    ledDrumChar->setObjectName(QStringLiteral("ledDrumChar"));
    ledDrumChar->setGeometry(C, 44, W, H);
    lblDrumChar->setBuddy(ledDrumChar);
    lblFont = NewLabel(QStringLiteral("锣鼓经字体："), QStringLiteral("lblFont"), gbPureNoteInfo, QRect(L, 74, 94, H));
    cbbFont = NewComboBox({QStringLiteral("外部字体"), QStringLiteral("内部字体")}, QStringLiteral("cbbFont"),
        gbPureNoteInfo, QRect(C, 74, W, H));
    lblAccidental
        = NewLabel(QStringLiteral("变音记号："), QStringLiteral("lblAccidental"), gbPureNoteInfo, QRect(L, 104, 94, H));
    cbbAccidental = NewComboBox(
        {QStringLiteral("无"), QStringLiteral("升号#"), QStringLiteral("降号b"), QStringLiteral("还原")},
        QStringLiteral("cbbAccidental"), gbPureNoteInfo, QRect(C, 104, W, H));
    lblOctave = NewLabel(QStringLiteral("8度："), QStringLiteral("lblOctave"), gbPureNoteInfo, QRect(L, 134, 94, H));
    sedOctave = new QSpinBox(gbPureNoteInfo);
    sedOctave->setObjectName(QStringLiteral("sedOctave"));
    sedOctave->setRange(-3, 3);
    sedOctave->setValue(0);
    sedOctave->setGeometry(C, 134, W, H);
    lblOctave->setBuddy(sedOctave);
    lblDuration = NewLabel(QStringLiteral("时值："), QStringLiteral("lblDuration"), gbPureNoteInfo, QRect(L, 164, 94, H));
    QStringList ADurations;
    for (const QString &AName : DurationNames) ADurations << AName;
    cbbDuration = NewComboBox(ADurations, QStringLiteral("cbbDuration"), gbPureNoteInfo, QRect(C, 164, W, H));
    // Shows the whole duration list without scrolling.
    cbbDuration->setMaxVisibleItems(22);
    cbbDuration->setCurrentIndex(DurationItem4th);
    lblDigit->setBuddy(cbbDigit);
    // The digit is what the dialog is opened for: a digit typed at once chooses it.
    cbbDigit->setFocus();
    lblFont->setBuddy(cbbFont);
    lblAccidental->setBuddy(cbbAccidental);
    lblDuration->setBuddy(cbbDuration);

    lblABCTextCaption = NewLabel(QStringLiteral("ABC代码："), QStringLiteral("lblABCTextCaption"), this, QRect(16, 220, 70, H));
    lblABCText = NewLabel(QString(), QStringLiteral("lblABCText"), this, QRect(86, 220, 162, H));
    // By default a QLabel guesses whether its text is rich text. The score text must appear, and
    // be read back, exactly as written, so markup detection is turned off.
    lblABCText->setTextFormat(Qt::PlainText);
    btnAdvanced = new QPushButton(QStringLiteral("高级功能..."), this);
    btnAdvanced->setObjectName(QStringLiteral("btnAdvanced"));
    btnAdvanced->setAutoDefault(false);
    btnAdvanced->setGeometry(8, 266, 100, 26);

    gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(256, 8, 256, 240);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 240, 212);
    imgPreview->SizePictureToControl();

    btnRemove->hide();
    btnOK->setGeometry(346, 266, 80, 26);
    btnCancel->setGeometry(432, 266, 80, 26);

    // One handler serves all the controls; it takes no arguments, so Qt drops those of the
    // different signals. It is connected after the starting values are set, so they do not rewrite
    // the code.
    auto Changed = [this] { RunGuarded([this] { PureNoteChanged(); }); };
    for (QComboBox *ABox : {cbbDigit, cbbFont, cbbAccidental, cbbDuration})
        connect(ABox, &QComboBox::currentIndexChanged, this, Changed);
    connect(sedOctave, &QSpinBox::valueChanged, this, Changed);
    connect(ledDrumChar, &QLineEdit::textChanged, this, Changed);
    connect(btnAdvanced, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnAdvancedClick(); }); });
}

void TNbx4FormEditNote::SetHMIFromInfo(const TrecNbx4FormInfo_EditNote &AInfo)
{
    SetCaptionByEditType(QStringLiteral("插入音符"), QStringLiteral("修改音符"), QStringLiteral("删除音符"));
    // The label comes first: the controls and the preview are both read from it. UpdateEnabling
    // comes after the controls are read because it depends on the digit chosen there.
    TRkMyUtilsVCL::Label_SetText(lblABCText, AInfo.Value.ABCText);
    ReadABCTextIntoControls();
    RefreshPreview();
    UpdateEnabling();
}

void TNbx4FormEditNote::GetInfoFromHMI(TrecNbx4FormInfo_EditNote &AInfo) const
{
    AInfo.EditType = EditType();
    // Taken from the label and not rebuilt from the controls, so grace notes, arcs and a text
    // typed in the advanced dialog come back intact.
    AInfo.Value.ABCText = lblABCText->text();
}

// Parses the label's text and shows its main note. The setters used here must not run
// PureNoteChanged: with half the controls still holding the previous note, it would write a
// mixture back into the label.
void TNbx4FormEditNote::ReadABCTextIntoControls()
{
    TrecNbx4SymbolNote ANote;
    if (!ABC_SymbolNote_TextToSymbolRec(lblABCText->text(), ANote)) return;
    // While the group is disabled its children stay disabled too, even if UpdateEnabling enables
    // them one by one.
    gbPureNoteInfo->setEnabled(ANote.IsRegular());
    const TrecNbx4Pitch APitch = ANote.GetMainNotePitch();
    // A pitch that is neither a digit up to 7 nor a drum leaves the digit box at its previous
    // item.
    if (APitch.Digit <= Digit7)
        TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbDigit, int32_t(APitch.Digit));
    else if (APitch.IsDrum())
        TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbDigit, DigitItemDrum);
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbAccidental, int32_t(APitch.Accidental));
    TRkMyUtilsVCL::SpinEdit_SetValue(sedOctave, int32_t(APitch.Octave));
    const TNbx4Duration ADuration = ANote.MainNote.GetDuration();
    // A note whose duration is sdNone is shown with the "4分" item.
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbDuration, ADuration == sdNone ? DurationItem4th : int32_t(ADuration));
    // A drum need not carry a character: "X台" fills the field, while other notes empty it so that
    // no character of an earlier note remains. The font choice is then left as it was.
    if (APitch.IsCharDrum()) {
        TRkMyUtilsVCL::LabeledEdit_SetText(ledDrumChar, DrumCharText(APitch.DrumPitch));
        TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbFont, APitch.DrumPitch.bUseCoreFont ? 1 : 0);
    } else {
        TRkMyUtilsVCL::LabeledEdit_SetText(ledDrumChar, QString());
    }
}

void TNbx4FormEditNote::UpdateEnabling()
{
    const bool bDrum = cbbDigit->currentIndex() == DigitItemDrum;
    for (QWidget *AControl : {static_cast<QWidget *>(lblDrumChar), static_cast<QWidget *>(ledDrumChar),
             static_cast<QWidget *>(lblFont), static_cast<QWidget *>(cbbFont)})
        AControl->setEnabled(bDrum);
    for (QWidget *AControl : {static_cast<QWidget *>(lblAccidental), static_cast<QWidget *>(cbbAccidental),
             static_cast<QWidget *>(lblOctave), static_cast<QWidget *>(sedOctave)})
        AControl->setEnabled(!bDrum);
}

// The preview is redrawn even when the rewrite fails; it then shows the unchanged code. The
// enabling follows the digit box only after a successful rewrite.
void TNbx4FormEditNote::PureNoteChanged()
{
    if (RewriteABCTextFromControls()) UpdateEnabling();
    RefreshPreview();
}

bool TNbx4FormEditNote::RewriteABCTextFromControls()
{
    // The pure note of the controls.
    TrecNbx4MusicPureNote APureNote;
    const int32_t ADigit = cbbDigit->currentIndex();
    if (ADigit == DigitItemDrum) {
        // The field may hold a character or its escape. Only the first character after decoding is
        // used, and an empty field gives code 0.
        const QString AChars = ABC_Text_Unescape(ledDrumChar->text());
        const QChar AChar = AChars.isEmpty() ? QChar() : AChars.front();
        // A character outside the basic plane is two code units: the drum pitch holds one, and half
        // a pair would be no character at all, so the code stays as it is.
        if (AChar.isSurrogate()) return false;
        APureNote.Pitch.Initialize_ToDrumPitch(AChar.unicode(), cbbFont->currentIndex() == 1);
    } else if (ADigit >= 0 && ADigit <= int32_t(Digit7)) {
        // An accidental box with no current item has index -1, which is raised to 0, the "无" item.
        APureNote.Pitch.Initialize_ToNormalPitch(TNbx4Digit(ADigit), TNbx4Octave(sedOctave->value()),
            TNbx4Accidental(std::max(0, cbbAccidental->currentIndex())));
    } else {
        return false;
    }
    const int32_t ADuration = cbbDuration->currentIndex();
    // With no current item in the duration box the note becomes a quarter.
    APureNote.Duration = ADuration >= 0 ? TNbx4Duration(ADuration) : sd4th;

    // Only the text from the pitch to the end of the duration marks is replaced.
    const QString ACode = lblABCText->text();
    // The text is parsed again on each change because the positions move whenever the label is
    // rewritten or replaced.
    TrecNbx4ABCParseInfo_Note AInfo;
    int32_t ALast = -1;
    if (!ABC_SymbolNote_Parse(ACode, TRkRange::Create(0, int32_t(ACode.size())), AInfo, ALast)) return false;
    const TRkRange APitches = AInfo.Pitches.Header.ABCTextRange;
    if (!APitches.IsValid()) return false;
    // The duration marks follow the pitch, so their end closes the replaced part; a note without
    // them ends with its pitch.
    const int32_t AEnd = AInfo.Duration.Header.IsValid() ? AInfo.Duration.Header.ABCTextRange.GetEndIndex()
                                                           : APitches.GetEndIndex();
    QString ANewCode = ACode;
    // AEnd is inclusive, hence the + 1. In "{34}5-" the pitch starts at index 4 and the duration
    // ends at 5, so two characters are replaced: choosing digit 6 gives "{34}6-" and the grace
    // notes "{34}" stay.
    ANewCode.replace(APitches.StartIndex, AEnd - APitches.StartIndex + 1, APureNote.ToABCText(false));
    TRkMyUtilsVCL::Label_SetText(lblABCText, ANewCode);
    return true;
}

void TNbx4FormEditNote::btnAdvancedClick()
{
    TrecNbx4FormInfo_EditNote_Advanced AInfo;
    AInfo.ABCText = lblABCText->text();
    // On cancel the label, the controls and the preview all stay as they were.
    if (!ExecuteEditNote_Advanced(AInfo)) return;
    TRkMyUtilsVCL::Label_SetText(lblABCText, AInfo.ABCText);
    // Must follow the new label text. If that text does not parse as a note, the controls keep
    // their former values while the label keeps the new text.
    ReadABCTextIntoControls();
    UpdateEnabling();
    RefreshPreview();
}

void TNbx4FormEditNote::RefreshPreview()
{
    // Draws the label's text, so the preview also covers the parts of the note that have no
    // control here.
    DrawABCTextToImage(imgPreview, lblABCText->text(), QString(), 2.0f, false, nssNormal, false);
}

bool ExecuteEditNote(TrecNbx4FormInfo_EditNote &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditNote>(AInfo);
}
