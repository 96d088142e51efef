/*
 * Composes the text of a key-change mark from a key, an optional word before it and an optional
 * pair of notes, and previews it as an attached text. Key and notes are held as list indexes, and
 * the same order serves the combo boxes and the text: Nbx4AddKeyChange_Keys feeds both sides,
 * while NoteCaptions and NoteText have to be kept in step by hand. A control change leads to
 * RefreshPreview, which reads the form with GetInfoFromHMI and draws what GetSymbol builds.
 */
#include "Nbx4.Form.AddKeyChange.h"

#include "MyUtils.VCL.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// "1d" .. "7d", "1" .. "7", "1g" .. "7g"; empty outside 0 .. 20.
QString NoteText(int32_t AIndex)
{
    if (AIndex < 0 || AIndex > 20) return QString();
    static const char16_t *const cOctaves[3] = {u"d", u"", u"g"};
    // Seven notes to an octave: index 4 gives 4 % 7 + 1 = 5 and octave 0, "5d"; index 14 gives
    // "1g". The range check above keeps the octave within 0..2.
    return QString::number(AIndex % 7 + 1) + QString::fromUtf16(cOctaves[AIndex / 7]);
}

QStringList NoteCaptions()
{
    QStringList ACaptions;
    // Low, middle, high, seven notes each, as NoteText counts them: entry 7 is "中音1" and
    // NoteText(7) is "1".
    for (const QString &AOctave : {QStringLiteral("低音"), QStringLiteral("中音"), QStringLiteral("高音")})
        for (int32_t i = 1; i <= 7; ++i) ACaptions << AOctave + QString::number(i);
    return ACaptions;
}

} // namespace

const QStringList &Nbx4AddKeyChange_Keys()
{
    // NewKey is a position in this list, so inserting or moving a key changes what existing
    // indexes mean. The list is built once, on the first call, and callers share it through the
    // returned reference.
    static const QStringList AKeys = {u"C"_qs, u"#C"_qs, u"bD"_qs, u"D"_qs, u"#D"_qs, u"bE"_qs, u"E"_qs, u"F"_qs,
        u"#F"_qs, u"bG"_qs, u"G"_qs, u"#G"_qs, u"bA"_qs, u"A"_qs, u"#A"_qs, u"bB"_qs, u"B"_qs};
    return AKeys;
}

QString TrecNbx4FormInfo_AddKeyChange::ToABCText() const
{
    const QString APrefix = bIncludeZhuan ? QStringLiteral("转 ") : QString();
    // An index past the end gives an empty key, and the text is then "{1=}" after the prefix.
    const QString AKey = NewKey < Nbx4AddKeyChange_Keys().size() ? Nbx4AddKeyChange_Keys()[NewKey] : QString();
    const QString APrev = NoteText(PrevNote), ANext = NoteText(NextNote);
    // The remark needs both notes; if either index is outside 0..20 it is left out altogether.
    if (bIncludeNoteRemark && !APrev.isEmpty() && !ANext.isEmpty())
        return QStringLiteral("%1{1=%2} (前{%3}=后{%4})").arg(APrefix, AKey, APrev, ANext);
    return QStringLiteral("%1{1=%2}").arg(APrefix, AKey);
}

std::unique_ptr<TNbx4SymbolAttachText> TrecNbx4FormInfo_AddKeyChange::GetSymbol() const
{
    TrecNbx4SymbolAttachText ARec;
    ARec.InitializeToNormalText(ToABCText(), fuAttachText1, TNbx4AttachmentsOcupyTypes());
    auto ASymbol = std::make_unique<TNbx4SymbolAttachText>(ARec);
    ASymbol->Update(true);
    return ASymbol;
}

TNbx4FormAddKeyChange::TNbx4FormAddKeyChange(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormAddKeyChange"));
    setWindowTitle(QStringLiteral("添加转调标记"));
    setFixedSize(420, 300);

    auto *ALabel = new QLabel(QStringLiteral("新的调号："), this);
    ALabel->setGeometry(12, 14, 70, 20);
    cbbNewKey = new QComboBox(this);
    cbbNewKey->setObjectName(QStringLiteral("cbbNewKey"));
    cbbNewKey->addItems(Nbx4AddKeyChange_Keys());
    cbbNewKey->setCurrentIndex(0);
    cbbNewKey->setGeometry(86, 12, 80, 24);
    chkIncludeZhuan = new QCheckBox(QStringLiteral("包含\"转\"字"), this);
    chkIncludeZhuan->setObjectName(QStringLiteral("chkIncludeZhuan"));
    chkIncludeZhuan->setChecked(true);
    chkIncludeZhuan->setGeometry(190, 14, 120, 20);

    gbNoteRemark = new QGroupBox(QStringLiteral("前后音说明"), this);
    gbNoteRemark->setObjectName(QStringLiteral("gbNoteRemark"));
    gbNoteRemark->setGeometry(12, 46, 396, 84);
    chkIncludeNoteRemark = new QCheckBox(QStringLiteral("启用"), gbNoteRemark);
    chkIncludeNoteRemark->setObjectName(QStringLiteral("chkIncludeNoteRemark"));
    chkIncludeNoteRemark->setGeometry(10, 22, 80, 20);
    auto *APrevLabel = new QLabel(QStringLiteral("前音："), gbNoteRemark);
    APrevLabel->setGeometry(10, 52, 40, 20);
    cbbPrevNote = new QComboBox(gbNoteRemark);
    cbbPrevNote->setObjectName(QStringLiteral("cbbPrevNote"));
    cbbPrevNote->addItems(NoteCaptions());
    cbbPrevNote->setCurrentIndex(7);
    cbbPrevNote->setGeometry(52, 50, 90, 24);
    auto *ANextLabel = new QLabel(QStringLiteral("后音："), gbNoteRemark);
    ANextLabel->setGeometry(160, 52, 40, 20);
    cbbNextNote = new QComboBox(gbNoteRemark);
    cbbNextNote->setObjectName(QStringLiteral("cbbNextNote"));
    cbbNextNote->addItems(NoteCaptions());
    cbbNextNote->setCurrentIndex(7);
    cbbNextNote->setGeometry(202, 50, 90, 24);

    imgPreview = new TRkImage(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(12, 140, 396, 110);
    imgPreview->SizePictureToControl();
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(12, 262, 80, 26);
    btnOK->setGeometry(242, 262, 80, 26);
    btnCancel->setGeometry(328, 262, 80, 26);

    const auto ARefresh = [this] { RunGuarded([this] { RefreshPreview(); }); };
    connect(cbbNewKey, &QComboBox::currentIndexChanged, this, ARefresh);
    connect(cbbPrevNote, &QComboBox::currentIndexChanged, this, ARefresh);
    connect(cbbNextNote, &QComboBox::currentIndexChanged, this, ARefresh);
    connect(chkIncludeZhuan, &QCheckBox::toggled, this, ARefresh);
    connect(chkIncludeNoteRemark, &QCheckBox::toggled, this, ARefresh);
    connect(btnPreview, &QPushButton::clicked, this, ARefresh);
}

void TNbx4FormAddKeyChange::SetHMIFromInfo(const TrecNbx4FormInfo_AddKeyChange &AInfo)
{
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbNewKey, AInfo.NewKey);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkIncludeZhuan, AInfo.bIncludeZhuan);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkIncludeNoteRemark, AInfo.bIncludeNoteRemark);
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbPrevNote, AInfo.PrevNote);
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbNextNote, AInfo.NextNote);
    // The controls signal only when their value changes, so a record equal to what is shown still
    // needs this call to be drawn.
    RefreshPreview();
}

void TNbx4FormAddKeyChange::GetInfoFromHMI(TrecNbx4FormInfo_AddKeyChange &AInfo) const
{
    AInfo.SetToDefault();
    // With nothing selected currentIndex is -1, which would turn into 255 in a uint8_t; it becomes
    // 0, the key C, instead. The notes below are signed and keep a -1, for which NoteText gives an
    // empty string and the remark is dropped.
    AInfo.NewKey = uint8_t(std::max(0, cbbNewKey->currentIndex()));
    AInfo.bIncludeZhuan = chkIncludeZhuan->isChecked();
    AInfo.bIncludeNoteRemark = chkIncludeNoteRemark->isChecked();
    AInfo.PrevNote = cbbPrevNote->currentIndex();
    AInfo.NextNote = cbbNextNote->currentIndex();
}

void TNbx4FormAddKeyChange::RefreshPreview()
{
    TrecNbx4FormInfo_AddKeyChange AInfo;
    GetInfoFromHMI(AInfo);
    // The return type is spelled out because GetSymbol gives a pointer to the derived type, and
    // the factory hands on one to the base.
    DrawSymbolPreviewToImage(imgPreview, [&AInfo]() -> std::unique_ptr<TNbx4Symbol> { return AInfo.GetSymbol(); });
}

bool ExecuteAddKeyChange(TrecNbx4FormInfo_AddKeyChange &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormAddKeyChange>(AInfo);
}
