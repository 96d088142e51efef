/*
 * Edits the syllable of one note as a lyric, a prefix, a centred character count and an underline
 * count, and draws it beside the fields. The record holds prefix and lyric as one string with a
 * range in code units, while the form counts whole characters, so two small functions convert
 * between them. GetInfoFromHMI builds the record for both the preview and the result. The syllable
 * as it was opened is kept, so that underline counts the form cannot show survive an unchanged
 * edit.
 */
#include "Nbx4.Form.EditLyric.h"

#include "MyUtils.HeldText.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.Common.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

// Steps from character to character by its length in code units, so one BMP character followed by
// a surrogate pair counts 2 although the string's size is 3. An empty text gives 0.
int32_t LyricDialog_CharCount(const QString &AText)
{
    int32_t Count = 0;
    for (int32_t i = 0; i < AText.size(); i += LyricText_CharLength(AText, i)) ++Count;
    return Count;
}

// Adds up the lengths of the first ACount characters and stops at the end of the text. For a
// surrogate pair followed by one BMP character, a count of 1 gives 2 units, and a count of 2 or 5
// gives 3.
int32_t LyricDialog_UnitsOfChars(const QString &AText, int32_t ACount)
{
    int32_t Units = 0;
    for (int32_t n = 0; n < ACount && Units < AText.size(); ++n) Units += LyricText_CharLength(AText, Units);
    return Units;
}

TNbx4FormEditLyric::TNbx4FormEditLyric(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditLyric"));
    setWindowTitle(QStringLiteral("修改单个歌词"));
    setFixedSize(520, 300);
    const auto Label = [this](const QString &ACaption, int AY) {
        auto *L = new QLabel(ACaption, this);
        L->setGeometry(8, AY, 170, 22);
    };
    Label(QStringLiteral("歌词(可一音多字)："), 10);
    ledLyricText = new QLineEdit(this);
    ledLyricText->setObjectName(QStringLiteral("ledLyricText"));
    ledLyricText->setGeometry(180, 10, 100, 22);
    Label(QStringLiteral("前缀(比如“(男)”)："), 40);
    cbbPrefixText = new QComboBox(this);
    cbbPrefixText->setObjectName(QStringLiteral("cbbPrefixText"));
    cbbPrefixText->setEditable(true);
    cbbPrefixText->addItems({QStringLiteral("(男)"), QStringLiteral("(女)"), QStringLiteral("(合)"),
        QStringLiteral("(伴)"), QStringLiteral("(独)"), QStringLiteral("(齐)")});
    // Adding the entries has selected the first one; without this and the next line a new form
    // would start with a prefix nobody chose.
    cbbPrefixText->setCurrentIndex(-1);
    cbbPrefixText->setEditText(QString());
    cbbPrefixText->setGeometry(180, 40, 100, 22);
    Label(QStringLiteral("居中字符的数量："), 70);
    sedCenteredCharCount = new QSpinBox(this);
    sedCenteredCharCount->setObjectName(QStringLiteral("sedCenteredCharCount"));
    sedCenteredCharCount->setRange(1, 20);
    sedCenteredCharCount->setGeometry(180, 70, 100, 22);
    Label(QStringLiteral("节奏线(底部横线)的数量："), 100);
    sedUnderlineCount = new QSpinBox(this);
    sedUnderlineCount->setObjectName(QStringLiteral("sedUnderlineCount"));
    sedUnderlineCount->setRange(0, 3);
    sedUnderlineCount->setGeometry(180, 100, 100, 22);
    cbZoomIn = new QCheckBox(QStringLiteral("放大"), this);
    cbZoomIn->setObjectName(QStringLiteral("cbZoomIn"));
    cbZoomIn->setChecked(true);
    cbZoomIn->setGeometry(8, 130, 100, 22);

    imgPreview = new TRkImage(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(292, 10, 220, 240);
    imgPreview->SizePictureToControl();

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 264, 80, 26);
    btnRemove->show();
    btnRemove->setEnabled(true);
    btnRemove->setGeometry(260, 264, 80, 26);
    btnOK->setGeometry(346, 264, 80, 26);
    btnCancel->setGeometry(432, 264, 80, 26);

    const auto Preview = [this] { RunGuarded([this] { RefreshPreview(); }); };
    connect(ledLyricText, &QLineEdit::textChanged, this, Preview);
    connect(cbbPrefixText, &QComboBox::editTextChanged, this, Preview);
    connect(sedCenteredCharCount, &QSpinBox::valueChanged, this, [this] { RunGuarded([this] { CenteredCountChange(); }); });
    connect(sedUnderlineCount, &QSpinBox::valueChanged, this, Preview);
    connect(cbZoomIn, &QCheckBox::clicked, this, Preview);
    connect(btnPreview, &QPushButton::clicked, this, Preview);
}

void TNbx4FormEditLyric::SetHMIFromInfo(const TrecNbx4FormInfo_EditLyric &AInfo)
{
    TrecNbx4SymbolPureLyricData Data = AInfo.Value;
    TRkMyUtilsVCL::LabeledEdit_SetText(ledLyricText, Data.GetLyricText());
    TRkMyUtilsVCL::ComboBox_SetText(cbbPrefixText, Data.GetPrefixText());
    const TRkRange Centred = Data.TextCenteredRange;
    // The stored range counts code units, so its piece of the text is cut out and counted in
    // characters. Without a valid range one character is taken as centred, and the minimum of 1
    // below matches the spin box's range.
    const int32_t Count = Centred.IsValid() ? LyricDialog_CharCount(Data.Text.mid(Centred.StartIndex, Centred.Length)) : 1;
    TRkMyUtilsVCL::SpinEdit_SetValue(sedCenteredCharCount, std::max(1, Count));
    TRkMyUtilsVCL::SpinEdit_SetValue(sedUnderlineCount, Data.GetUnderlineMaxCount());
    FOpened = AInfo.Value;
    // Read back from the spin box, not from the record: the box holds 0 to 3 only, and
    // GetInfoFromHMI must compare with the number really shown.
    FOpenedUnderlineCount = sedUnderlineCount->value();
    RefreshPreview();
}

void TNbx4FormEditLyric::GetInfoFromHMI(TrecNbx4FormInfo_EditLyric &AInfo) const
{
    AInfo.EditType = EditType();
    const QString Prefix = HeldText::Trimmed(cbbPrefixText->currentText());
    const QString Lyric = HeldText::Trimmed(ledLyricText->text());
    TrecNbx4SymbolPureLyricData &V = AInfo.Value;
    V.Text = Prefix + Lyric;
    // The preview calls this before Check has passed, so the count may exceed the lyric; a count
    // of 5 on a lyric of two characters is taken as 2.
    const int32_t Chars = std::min(sedCenteredCharCount->value(), LyricDialog_CharCount(Lyric));
    // The centred range starts right after the prefix: \"(男)\" with the lyric \"我们\" and one
    // centred character gives start 3, length 1.
    V.TextCenteredRange = TRkRange::Create(int32_t(Prefix.size()), LyricDialog_UnitsOfChars(Lyric, Chars));
    // The spin box shows one count for the whole syllable; counts that differ from character to
    // character stay as they were while the text, the centred characters and the count shown are
    // not changed.
    if (V.Text == FOpened.Text && V.TextCenteredRange == FOpened.TextCenteredRange
        && sedUnderlineCount->value() == FOpenedUnderlineCount) {
        V.TextUnderlineCountArray = FOpened.TextUnderlineCountArray;
        return;
    }
    // From here the one count shown replaces the old list, which may belong to a text of another
    // length.
    V.TextUnderlineCountArray.clear();
    V.SetUnderlineCount(sedUnderlineCount->value());
}

bool TNbx4FormEditLyric::Check()
{
    const QString Lyric = ledLyricText->text();
    if (HeldText::Trimmed(Lyric).isEmpty()) {
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("歌词文本不能是空的！"));
        return false;
    }
    if (LyricDialog_CharCount(Lyric) < sedCenteredCharCount->value()) {
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("居中字符数量超出范围！"));
        return false;
    }
    return true;
}

// Keeps the count within the lyric while the user steps it: with two characters in the field, 3
// falls back to 2. An empty lyric still leaves 1, the lowest value of the spin box.
void TNbx4FormEditLyric::CenteredCountChange()
{
    const int32_t Chars = LyricDialog_CharCount(ledLyricText->text());
    if (sedCenteredCharCount->value() > Chars) TRkMyUtilsVCL::SpinEdit_SetValue(sedCenteredCharCount, std::max(1, Chars));
    RefreshPreview();
}

void TNbx4FormEditLyric::RefreshPreview()
{
    imgPreview->SizePictureToControl();
    TrecNbx4FormInfo_EditLyric AInfo;
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    TrecNbx4SymbolLyric ARec;
    ARec.SetToDefault();
    ARec.Data = AInfo.Value;
    // While the fields make no valid lyric, for instance during typing, nothing is drawn but the
    // image is still updated.
    if (ARec.IsValid()) {
        TrecNbx4AttachPreviewSetting ASetting;
        QImage &APicture = imgPreview->Picture();
        ASetting.Pt = QPoint(APicture.width() / 2, APicture.height() / 2);
        ASetting.Scale = cbZoomIn->isChecked() ? 2.0f : 1.0f;
        ASetting.bShowSetting = true;
        ASetting.Host = FBasicSymbol;
        QRect ARect;
        DrawLyricPreview(APicture, ARec, ASetting, false, ARect);
    }
    imgPreview->update();
}

bool ExecuteEditLyric(TrecNbx4FormInfo_EditLyric &AInfo, TNbx4Symbol *ABasicSymbol)
{
    // The edit type and the note go in first, because SetHMIFromInfo ends with a preview that
    // already reads both. On any result but OK the caller's record is left untouched.
    const std::unique_ptr<TNbx4FormEditLyric> AForm = std::make_unique<TNbx4FormEditLyric>();
    AForm->SetEditType(AInfo.EditType);
    AForm->SetBasicSymbol(ABasicSymbol);
    AForm->SetHMIFromInfo(AInfo);
    if (AForm->ShowModal() != mrOk) return false;
    AForm->GetInfoFromHMI(AInfo);
    return true;
}
