/*
 * Edits the document's horizontal spacing as one value of two records, the width coefficients AW
 * and the least gaps Gap. The controls hold the working state: ReadValue builds a value from them
 * and SetValue writes one back. Presets, scaling and the automatic table go through Modify, which
 * reads, changes, writes back and redraws in that order. Direct edits of a number, the reference
 * duration or the fixed-gap box go to ChangedRefresh instead. Check tests the width table as the
 * controls show it, and the previews are drawn with the edited values in place of the document's.
 */
#include "Nbx4.Form.EditOptions_HorzSpacing.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.HMI.PreviewOptionsGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

// ---- The value record ----------------------------------------------------------------------------

void TrecNbx4FormInfo_EditOptions_HorzSpacing_Value::SetToDefault()
{
    // Takes the values the document has now; the built-in ones come from SetToDefault_Init.
    AW = Nbx4Globals().DocOptions.Param_HorzSpacing_AW;
    Gap = Nbx4Globals().DocOptions.Param_HorzSpacing_Gap;
}

void TrecNbx4FormInfo_EditOptions_HorzSpacing_Value::SetToDefault_Init()
{
    AW.SetToDefault();
    Gap.SetToDefault();
}

void TrecNbx4FormInfo_EditOptions_HorzSpacing_Value::SetHorzSpacingFavoriteIndex(TNbx4HorzSpacingFavorites APreset)
{
    GetHorzSpacingFavoriteParams(APreset, AW, Gap);
}

void TrecNbx4FormInfo_EditOptions_HorzSpacing_Value::Scale(bool bNarrow, float AFactor)
{
    // The ranges of the dialog's labels are not known here; ScaleWithinRanges applies them to the
    // result.
    AdjustHorzSpacingParamsScale(bNarrow, AW, Gap, AFactor);
}

// ---- The dialog --------------------------------------------------------------------------------

namespace {

// The wide groups start at 8 and are 744 wide, which leaves 8 on the right as well: 8 + 744 + 8 =
// 760. The geometry in the constructor is fixed, so a change here means moving the groups too.
constexpr int32_t cClientWidth = 760;
constexpr int32_t cDecimals = 3;

} // namespace

TNbx4FormEditOptions_HorzSpacing::TNbx4FormEditOptions_HorzSpacing(QWidget *AParent)
    : TNbx4FormEditOptions(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditOptions_HorzSpacing"));
    setWindowTitle(QStringLiteral("设置水平定位(全局间距)"));

    // A caption right-aligned before a value label, both placed on the parent.
    const auto MakeValue = [this](QWidget *AParentWidget, int32_t AX, int32_t AY, int32_t ACaptionWidth,
                               const QString &ACaption, const char *AName, float AMin, float AMax) {
        auto *ACaptionLabel = new QLabel(ACaption, AParentWidget);
        ACaptionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ACaptionLabel->setGeometry(AX, AY, ACaptionWidth, 22);
        auto *AValue = new TNbx4ValueLabel(0.05f, cDecimals, AMin, AMax, AParentWidget);
        AValue->setObjectName(QString::fromLatin1(AName));
        // The value starts 4 pixels after its caption. In the gap group that is 8 + 230 + 4 = 242,
        // and it ends at 326, inside the group's width of 360.
        AValue->setGeometry(AX + ACaptionWidth + 4, AY, 84, 22);
        // Connecting here gives each label made by this helper the same refresh, so a new value
        // needs no connection of its own.
        connect(AValue, &TNbx4ValueLabel::Changed, this, [this] { ChangedRefresh(); });
        return AValue;
    };

    // The least gaps, beside them the presets and the buttons, below them the previews and the note.
    gbGap = new QGroupBox(QStringLiteral("最小间隔"), this);
    gbGap->setObjectName(QStringLiteral("gbGap"));
    gbGap->setGeometry(8, 8, 360, 200);
    vlNote_Note = MakeValue(gbGap, 8, 22, 230, QStringLiteral("任意两个音符之间："), "vlNote_Note", 0.0f, 3.0f);
    vlNote_Note_FullBeat = MakeValue(
        gbGap, 8, 50, 230, QStringLiteral("整拍音符与后续音符之间："), "vlNote_Note_FullBeat", 0.0f, 3.0f);
    vlNote_Note_NonFullBeat_To4th = MakeValue(gbGap, 8, 78, 230, QStringLiteral("非整拍音符与4分音符之间："),
        "vlNote_Note_NonFullBeat_To4th", 0.0f, 3.0f);
    vlNote_Barline
        = MakeValue(gbGap, 8, 106, 230, QStringLiteral("音符与小节线之间："), "vlNote_Barline", 0.0f, 3.0f);
    vlNote_Other = MakeValue(gbGap, 8, 134, 230, QStringLiteral("其他："), "vlNote_Other", 0.0f, 3.0f);
    chkGapFixed = new QCheckBox(QStringLiteral("音符与其右侧的小节线间距固定"), gbGap);
    chkGapFixed->setObjectName(QStringLiteral("chkGapFixed"));
    chkGapFixed->setGeometry(12, 166, 340, 22);

    QGroupBox *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(8, 214, 744, 170);
    imgPreview1 = new TRkImage(gbPreview);
    imgPreview1->setObjectName(QStringLiteral("imgPreview1"));
    imgPreview1->setGeometry(8, 20, 728, 70);
    imgPreview2 = new TRkImage(gbPreview);
    imgPreview2->setObjectName(QStringLiteral("imgPreview2"));
    imgPreview2->setGeometry(8, 94, 728, 70);

    rdgFavorites = new TRkRadioGroup(QStringLiteral("快捷设定"), this);
    rdgFavorites->setObjectName(QStringLiteral("rdgFavorites"));
    // The position of a caption is later cast to TNbx4HorzSpacingFavorites, so the captions must
    // stay in the order of that enumeration.
    rdgFavorites->SetItems({QStringLiteral("很紧"), QStringLiteral("稍紧"), QStringLiteral("标准"),
        QStringLiteral("稍松"), QStringLiteral("很松"), QStringLiteral("线性"), QStringLiteral("等距")});
    rdgFavorites->SetColumns(7);
    rdgFavorites->setGeometry(376, 8, 376, 60);

    const auto MakeButton = [this](const QString &ACaption, const char *AName) {
        auto *AButton = new QPushButton(ACaption, this);
        AButton->setObjectName(QString::fromLatin1(AName));
        // In a Qt dialog an auto-default button can take the Enter key; switching this off keeps
        // Enter from changing the spacing or folding the window.
        AButton->setAutoDefault(false);
        return AButton;
    };
    btnIncrease = MakeButton(QStringLiteral("增大间距"), "btnIncrease");
    btnDecrease = MakeButton(QStringLiteral("减小间距"), "btnDecrease");
    btnEnlarge = MakeButton(QStringLiteral("展开>>"), "btnEnlarge");
    btnIncrease->setGeometry(376, 76, 88, 26);
    btnDecrease->setGeometry(472, 76, 88, 26);
    btnEnlarge->setGeometry(568, 76, 88, 26);
    // These three buttons come from the base class and must exist before this constructor body
    // runs. They are placed by hand because this dialog has no layout and does not call
    // CreateButtonRow.
    btnDefault->setGeometry(488, 182, 80, 26);
    btnOK->setGeometry(580, 182, 80, 26);
    btnCancel->setGeometry(672, 182, 80, 26);

    gbNote = new QGroupBox(QStringLiteral("说明"), this);
    gbNote->setObjectName(QStringLiteral("gbNote"));
    gbNote->setGeometry(8, 390, 744, 96);
    auto *mmoNote = new QPlainTextEdit(gbNote);
    mmoNote->setObjectName(QStringLiteral("mmoNote"));
    mmoNote->setReadOnly(true);
    mmoNote->setGeometry(8, 18, 728, 70);
    mmoNote->setPlainText(QStringLiteral("(1) 此操作将会影响整个整个文档。对已有的音符和即将输入的音符都会起作用。\n\n"
                                         "(2) 如果音符已被锁定，那么需要解锁(恢复成自动排版)之后才能起作用。"));

    // The advance widths, below; shown only when the window is expanded.
    gbAW = new QGroupBox(QStringLiteral("音符占用宽度"), this);
    gbAW->setObjectName(QStringLiteral("gbAW"));
    gbAW->setGeometry(8, 494, 744, 222);
    chkUseTable = new QCheckBox(QStringLiteral("使用表格(高级用户)"), gbAW);
    chkUseTable->setObjectName(QStringLiteral("chkUseTable"));
    chkUseTable->setGeometry(12, 20, 240, 22);
    gbParams = new QGroupBox(QStringLiteral("参数"), gbAW);
    gbParams->setObjectName(QStringLiteral("gbParams"));
    gbParams->setGeometry(8, 46, 200, 134);
    auto *lblRefDuration = new QLabel(QStringLiteral("参考时值："), gbParams);
    lblRefDuration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblRefDuration->setGeometry(8, 22, 76, 22);
    cmbRefDuration = new QComboBox(gbParams);
    cmbRefDuration->setObjectName(QStringLiteral("cmbRefDuration"));
    // The order of these items is a contract with SetValue and ReadValue, which translate between
    // position and duration: 0 is a quarter, 1 an eighth, 2 a sixteenth.
    cmbRefDuration->addItems({QStringLiteral("4分音符"), QStringLiteral("8分音符"), QStringLiteral("16分音符")});
    cmbRefDuration->setGeometry(88, 22, 100, 22);
    vlRefAWCoef = MakeValue(gbParams, 8, 60, 76, QStringLiteral("参考宽度："), "vlRefAWCoef", 1.0f, 3.0f);
    vlPowerFactor = MakeValue(gbParams, 8, 96, 76, QStringLiteral("线性因子："), "vlPowerFactor", 0.0f, 1.0f);
    gbTable = new QGroupBox(QStringLiteral("表格"), gbAW);
    gbTable->setObjectName(QStringLiteral("gbTable"));
    gbTable->setGeometry(216, 46, 520, 134);
    static const char16_t *const cTableCaptions[] = {
        u"16分音符", u"8分音符", u"8分附点", u"4分音符", u"4分附点", u"2分音符", u"2分附点", u"全音符"};
    // The labels fill two columns of four, top to bottom. For I = 5, the half note, I / 4 = 1
    // gives x = 8 + 256 = 264 and I % 4 = 1 gives y = 20 + 28 = 48. The captions are indexed by
    // the same I, so their number and order must match the table's.
    for (int32_t I = 0; I < int32_t(vlTable.size()); ++I) {
        const QByteArray AName = "vlTable" + QByteArray::number(I);
        vlTable[I] = MakeValue(gbTable, 8 + (I / 4) * 256, 20 + (I % 4) * 28, 70,
            QString::fromUtf16(cTableCaptions[I]) + u'：', AName.constData(), 1.0f, 100.0f);
    }
    // The parent is gbAW and not one of the two inner groups, so the button stays usable whether
    // the table or the parameters are enabled.
    btnAutoTable = new QPushButton(QStringLiteral("根据参数设定表格"), gbAW);
    btnAutoTable->setObjectName(QStringLiteral("btnAutoTable"));
    btnAutoTable->setAutoDefault(false);
    btnAutoTable->setGeometry(8, 188, 160, 26);

    setFixedWidth(cClientWidth);
    // Sets the collapsed height and the button's caption; it needs btnEnlarge, gbNote and gbAW, so
    // it comes after their creation.
    SetEnlarge(false);

    connect(rdgFavorites, &TRkRadioGroup::Click, this, [this] {
        RunGuarded([this] {
            const int32_t AIndex = rdgFavorites->GetItemIndex();
            // An index of -1 means that no preset is selected, and one above hsfSameGap is no
            // accepted preset; both leave the values alone instead of being cast.
            if (AIndex < 0 || AIndex > int32_t(hsfSameGap)) return;
            Modify([AIndex](auto &V) { V.SetHorzSpacingFavoriteIndex(TNbx4HorzSpacingFavorites(AIndex)); });
        });
    });
    connect(btnIncrease, &QPushButton::clicked, this, [this] { RunGuarded([this] { ScaleWithinRanges(false); }); });
    connect(btnDecrease, &QPushButton::clicked, this, [this] { RunGuarded([this] { ScaleWithinRanges(true); }); });
    connect(btnAutoTable, &QPushButton::clicked, this,
        [this] { RunGuarded([this] { Modify([](auto &V) { V.AW.AutoUpdateAWCoefTable(); }); }); });
    connect(btnEnlarge, &QPushButton::clicked, this, [this] { RunGuarded([this] { SetEnlarge(!FbEnlarge); }); });
    // Switching between table and parameters changes the widths in use, so the previews are
    // redrawn along with the enabling of the groups.
    connect(chkUseTable, &QCheckBox::toggled, this, [this] {
        RunGuarded([this] {
            ApplyEnablingRule();
            RefreshPreview();
        });
    });
    // Adding the first item to the empty combo box moved its index from -1 to 0, which Qt signals
    // as a change. Connected before addItems, this handler could lead to ReadValue while
    // vlRefAWCoef and the table labels were still null.
    connect(cmbRefDuration, &QComboBox::currentIndexChanged, this, [this] { ChangedRefresh(); });
    connect(chkGapFixed, &QCheckBox::toggled, this, [this] { ChangedRefresh(); });
}

void TNbx4FormEditOptions_HorzSpacing::SetEnlarge(bool bEnlarge)
{
    FbEnlarge = bEnlarge;
    btnEnlarge->setText(FbEnlarge ? QStringLiteral("折叠<<") : QStringLiteral("展开>>"));
    gbAW->setVisible(FbEnlarge);
    const QWidget *ABottom = FbEnlarge ? static_cast<QWidget *>(gbAW) : gbNote;
    // QRect::bottom() is top + height - 1, so the 1 gives the true lower edge and the 5 is a
    // margin. Collapsed, the note group gives 485 + 1 + 5 = 491; expanded, gbAW gives 715 + 1 + 5
    // = 721. The height is fixed, so it has to be set again at each change of state.
    setFixedHeight(ABottom->geometry().bottom() + 1 + 5);
}

void TNbx4FormEditOptions_HorzSpacing::ApplyEnablingRule()
{
    // The two groups are enabled in opposition: one of the two ways to define the widths can be
    // edited at a time. The values of the disabled group are still read and kept.
    gbTable->setEnabled(chkUseTable->isChecked());
    gbParams->setEnabled(!chkUseTable->isChecked());
}

void TNbx4FormEditOptions_HorzSpacing::SetValue(const TrecNbx4FormInfo_EditOptions_HorzSpacing_Value &AValue)
{
    TRkMyUtilsVCL::CheckBox_SetChecked(chkUseTable, AValue.AW.bUseAWCoefTable);
    // Turns the duration into the item's position: sd8th gives 1, sd4th gives 0, and whatever else
    // is stored gives 2, the sixteenth. It must stay the inverse of cDurations in ReadValue.
    const int32_t ADuration = AValue.AW.RefDuration == sd8th ? 1 : AValue.AW.RefDuration == sd4th ? 0 : 2;
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cmbRefDuration, ADuration);
    vlRefAWCoef->SetValue(AValue.AW.RefAWCoef);
    vlPowerFactor->SetValue(AValue.AW.PowerFactor);
    for (size_t I = 0; I < vlTable.size(); ++I) vlTable[I]->SetValue(AValue.AW.AWCoefTable[I]);
    vlNote_Note->SetValue(AValue.Gap.Note_Note);
    vlNote_Note_FullBeat->SetValue(AValue.Gap.Note_Note_FullBeat);
    vlNote_Note_NonFullBeat_To4th->SetValue(AValue.Gap.Note_Note_NonFullBeat_To4th);
    vlNote_Barline->SetValue(AValue.Gap.Note_Barline);
    vlNote_Other->SetValue(AValue.Gap.Note_Other);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkGapFixed, AValue.Gap.bNoteBarlineGapIsFixed);
    // Qt signals toggled only when a box changes state. A new dialog has the box unticked and both
    // groups enabled, so loading a value without the table would leave both enabled if this call
    // relied on the signal.
    ApplyEnablingRule();
}

TrecNbx4FormInfo_EditOptions_HorzSpacing_Value TNbx4FormEditOptions_HorzSpacing::ReadValue() const
{
    TrecNbx4FormInfo_EditOptions_HorzSpacing_Value V;
    // Starting from the document gives a valid value to what the controls do not supply, and gives
    // each GetValue call below the document's number as its argument.
    V.SetToDefault();
    V.AW.bUseAWCoefTable = chkUseTable->isChecked();
    static constexpr TNbx4Duration cDurations[] = {sd4th, sd8th, sd16th};
    const int32_t ADuration = cmbRefDuration->currentIndex();
    // The combo box reports -1 without a selection; the document's duration then stays, and the
    // array is not indexed out of range.
    if (ADuration >= 0 && ADuration < 3) V.AW.RefDuration = cDurations[ADuration];
    V.AW.RefAWCoef = vlRefAWCoef->GetValue(V.AW.RefAWCoef);
    V.AW.PowerFactor = vlPowerFactor->GetValue(V.AW.PowerFactor);
    for (size_t I = 0; I < vlTable.size(); ++I) V.AW.AWCoefTable[I] = vlTable[I]->GetValue(V.AW.AWCoefTable[I]);
    V.Gap.Note_Note = vlNote_Note->GetValue(V.Gap.Note_Note);
    V.Gap.Note_Note_FullBeat = vlNote_Note_FullBeat->GetValue(V.Gap.Note_Note_FullBeat);
    V.Gap.Note_Note_NonFullBeat_To4th = vlNote_Note_NonFullBeat_To4th->GetValue(V.Gap.Note_Note_NonFullBeat_To4th);
    V.Gap.Note_Barline = vlNote_Barline->GetValue(V.Gap.Note_Barline);
    V.Gap.Note_Other = vlNote_Other->GetValue(V.Gap.Note_Other);
    V.Gap.bNoteBarlineGapIsFixed = chkGapFixed->isChecked();
    return V;
}

void TNbx4FormEditOptions_HorzSpacing::Modify(
    const std::function<void(TrecNbx4FormInfo_EditOptions_HorzSpacing_Value &)> &AChange)
{
    // The change works on the values shown, not on the document's, so repeated presses build on
    // each other. SetValue must come before RefreshPreview, because the preview reads the controls
    // again and would otherwise draw the old values.
    TrecNbx4FormInfo_EditOptions_HorzSpacing_Value V = ReadValue();
    AChange(V);
    SetValue(V);
    RefreshPreview();
}

namespace {

// A scaled value never passes its arrows' bounds, which lie inside what the score's reader accepts
// (a value it refuses would drop the whole spacing line); a value that stood beyond a bound already
// (as the document had it) does not move further out.
float HeldByScale(float AOld, float ANew, const TNbx4ValueLabel *ALabel)
{
    // Widening the range to include the old value keeps the lower bound at or below the upper one,
    // as std::clamp requires. With a range of 0.0 to 3.0, going from 2.9 to 3.045 stops at 3.0. An
    // old 3.4 offered 3.57 stays at 3.4, but offered 3.238 it moves inwards to that.
    const float ALower = std::min(AOld, ALabel->MinValue());
    const float AUpper = std::max(AOld, ALabel->MaxValue());
    return std::clamp(ANew, ALower, AUpper);
}

} // namespace

void TNbx4FormEditOptions_HorzSpacing::ScaleWithinRanges(bool bNarrow)
{
    Modify([this, bNarrow](TrecNbx4FormInfo_EditOptions_HorzSpacing_Value &V) {
        // Scale overwrites V, and HeldByScale needs the value from before it, so the copy has to
        // be taken first.
        const TrecNbx4FormInfo_EditOptions_HorzSpacing_Value AOld = V;
        V.Scale(bNarrow, IncreaseFactor);
        V.AW.RefAWCoef = HeldByScale(AOld.AW.RefAWCoef, V.AW.RefAWCoef, vlRefAWCoef);
        V.AW.PowerFactor = HeldByScale(AOld.AW.PowerFactor, V.AW.PowerFactor, vlPowerFactor);
        // Each entry is held against the range of its own label, 1.0 to 100.0.
        for (size_t I = 0; I < vlTable.size(); ++I)
            V.AW.AWCoefTable[I] = HeldByScale(AOld.AW.AWCoefTable[I], V.AW.AWCoefTable[I], vlTable[I]);
        // Pairs each gap with the label that carries its range, so one loop can treat them alike.
        // A further gap value needs an entry here as well as lines in SetValue and ReadValue; the
        // fixed-gap switch is no number and has no place in the list.
        const std::pair<float TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef::*, const TNbx4ValueLabel *> AGaps[] = {
            {&TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef::Note_Note, vlNote_Note},
            {&TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef::Note_Note_FullBeat, vlNote_Note_FullBeat},
            {&TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef::Note_Note_NonFullBeat_To4th,
                vlNote_Note_NonFullBeat_To4th},
            {&TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef::Note_Barline, vlNote_Barline},
            {&TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef::Note_Other, vlNote_Other}};
        for (const auto &[AField, ALabel] : AGaps) V.Gap.*AField = HeldByScale(AOld.Gap.*AField, V.Gap.*AField, ALabel);
    });
}

void TNbx4FormEditOptions_HorzSpacing::SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_HorzSpacing &AInfo)
{
    SetValue(AInfo.Value);
    // Must follow SetValue, since the drawing takes its values from the controls.
    RefreshPreview();
}

void TNbx4FormEditOptions_HorzSpacing::GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_HorzSpacing &AInfo) const
{
    AInfo.Value = ReadValue();
}

bool TNbx4FormEditOptions_HorzSpacing::Check()
{
    // Tests a new reading of the controls, which is the same value GetInfoFromHMI hands over. A
    // failed test shows the message and leaves the controls as they are, so the user's entries can
    // be corrected.
    if (ReadValue().AW.CheckAWCoefTable()) return true;
    TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(Nbx4Message_BadAWCoefTable));
    return false;
}

void TNbx4FormEditOptions_HorzSpacing::btnDefaultClick()
{
    TrecNbx4FormInfo_EditOptions_HorzSpacing_Value V;
    // SetToDefault would fetch the document's spacing again; the default button is meant for the
    // built-in values.
    V.SetToDefault_Init();
    SetValue(V);
}

void TNbx4FormEditOptions_HorzSpacing::RefreshPreview()
{
    const TrecNbx4FormInfo_EditOptions_HorzSpacing_Value V = ReadValue();
    // The first function puts the edited records into the options, the second draws both images
    // under them, so the two previews share one set of values. Both capture V by reference and
    // must therefore run before this method returns.
    Preview_WithDocOptions(
        [&](TrecNbx4DocOptions &O) {
            O.Param_HorzSpacing_AW = V.AW;
            O.Param_HorzSpacing_Gap = V.Gap;
        },
        [&] {
            DrawABCTextToImage(imgPreview1,
                QStringLiteral("2__3__4__5__ 5__6_4__ 1_.2__ 2__1_. | 2_3__4__ #4__3__2_ 2_36__5__ | 2 3 4_3_ 4_5_ |"),
                QString(), 1.0f, false, nssNormal, false);
            DrawABCTextToImage(imgPreview2, QStringLiteral("| {2}3.2_ 2_3. | 2- 3 5 | 3/4 3-- | 4/4 3--- |"),
                QString(), 1.0f, false, nssNormal, false);
        });
}

bool ExecuteEditOptions_HorzSpacing(TrecNbx4FormInfo_EditOptions_HorzSpacing &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditOptions_HorzSpacing>(AInfo);
}
