/*
 * Converts font records between millimetres and points, fills the table of default fonts, and
 * changes the document's fonts in the program-wide object. The single-usage setters all end in
 * SetFontInfoOfUsage_FromRec, which stores the record and then calls the change hook; the reset
 * does the same for one usage after another. Because storing comes first, a hook that reads the
 * document table finds the new font.
 */
#include "Nbx4.Basic.FontInfo.h"

#include "MyUtils.Format.h"
#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.Basic.Globals.h"

QString Nbx4FamilyName_FangSong()
{
    return QStringLiteral(u"仿宋");
}

QString Nbx4FamilyName_KaiTi()
{
    return QStringLiteral(u"楷体");
}

// ---- TrecNbx4FontInfo -------------------------------------------------------------------------

namespace {
constexpr float cMillimetresPerInch = 25.4f;
constexpr float cPointsPerInch = 72.0f;
} // namespace

void TrecNbx4FontInfo::Initialize(const QString &AFamilyName, TGPFontStyle AStyle, float ASize)
{
    FamilyName = AFamilyName;
    Style = AStyle;
    Size = ASize;
}

TrecNbx4FontInfo TrecNbx4FontInfo::Create(const QString &AFamilyName, TGPFontStyle AStyle, float ASize)
{
    TrecNbx4FontInfo R;
    R.Initialize(AFamilyName, AStyle, ASize);
    return R;
}

void TrecNbx4FontInfo::SetToInvalid()
{
    Initialize(QString(), FontStyleRegular, 0.0f);
}

float TrecNbx4FontInfo::GetSizeOfPoint() const
{
    // At 72 points to 25.4 mm, a size of 3.5 mm gives about 9.92 points.
    return Size * cPointsPerInch / cMillimetresPerInch;
}

float TrecNbx4FontInfo::GetSizeForDisplay(bool bPoint) const
{
    return bPoint ? GetSizeOfPoint() : Size;
}

void TrecNbx4FontInfo::SetSize(bool bPoint, float AValue)
{
    // Size stays in millimetres whatever the caller's unit: 12 points are stored as about 4.23.
    Size = bPoint ? AValue * cMillimetresPerInch / cPointsPerInch : AValue;
}

QString TrecNbx4FontInfo::GetNewFamilyNameForXPWin7(const QString &AFamilyName)
{
    // Only these two exact names are mapped; a name that differs in case or spacing passes through
    // unchanged.
    if (AFamilyName == QStringLiteral(u"仿宋_GB2312")) return Nbx4FamilyName_FangSong();
    if (AFamilyName == QStringLiteral(u"楷体_GB2312")) return Nbx4FamilyName_KaiTi();
    return AFamilyName;
}

QString TrecNbx4FontInfo::ToABCText(bool bPoint) const
{
    // The regular default font in points reads "Arial, 9.92", and in millimetres "Arial, 3.50".
    QString R = FamilyName + QStringLiteral(", ") + Format_Fixed(GetSizeForDisplay(bPoint), 2);
    if (Style != FontStyleRegular) R += QStringLiteral(", ") + ABC_DataToText_FontStyle(Style);
    return R;
}

// ---- TrecNbx4FontInfos ------------------------------------------------------------------------

void TrecNbx4FontInfos::SetToDefault_Init()
{
    const QString Arial = QStringLiteral("Arial");
    const QString YaHei = QStringLiteral(u"微软雅黑");
    const QString FangSong = Nbx4FamilyName_FangSong();
    const QString KaiTi = Nbx4FamilyName_KaiTi();
    auto Set = [this](TNbx4FontUsage AUsage, const QString &AFamily, TGPFontStyle AStyle, float ASize) {
        Value[AUsage].Initialize(AFamily, AStyle, ASize);
    };

    Value[fuCore].SetToInvalid();
    Set(fuDefault, Arial, FontStyleRegular, 3.5f);
    Set(fuIntro, Arial, FontStyleItalic, 3.0f);
    Set(fuTitle, YaHei, FontStyleRegular, 6.0f);
    Set(fuSubTitle, FangSong, FontStyleRegular, 4.0f);
    Set(fuSubTitle2, FangSong, FontStyleRegular, 3.8f);
    Set(fuWordsByAndMusicBy, KaiTi, FontStyleRegular, 4.0f);
    Set(fuKeyAndMeters, YaHei, FontStyleRegular, 3.5f);
    Set(fuExpression, YaHei, FontStyleRegular, 3.5f);
    Set(fuLyric, YaHei, FontStyleRegular, 3.2f);
    Set(fuLyricPrefix, FangSong, FontStyleRegular, 3.2f);
    Set(fuLyricVerseIndex, FangSong, FontStyleItalic, 3.2f);
    Set(fuLyricExtra1, Arial, FontStyleItalic, 3.2f);
    // Copies the entry as it stands, so fuLyricExtra1 must be set before this line.
    Value[fuLyricExtra2] = Value[fuLyricExtra1];
    Set(fuDrumPitch, YaHei, FontStyleRegular, 3.5f);
    Set(fuAuxInfo, YaHei, FontStyleRegular, 3.0f);
    Set(fuText, YaHei, FontStyleRegular, 3.5f);
    Set(fuFangZiText, YaHei, FontStyleItalic, 2.8f);
    for (TNbx4FontUsage U : {fuAttachText1, fuAttachText2, fuAttachText3, fuAttachText4})
        Set(U, YaHei, FontStyleRegular, 3.5f);
    Set(fuPartName, YaHei, FontStyleRegular, 3.2f);
    Set(fuMemo1, YaHei, FontStyleRegular, 3.0f);
    Set(fuMemo2, YaHei, FontStyleRegular, 3.5f);
    Set(fuMemo3, YaHei, FontStyleRegular, 4.0f);
    Set(fuMemo4, YaHei, FontStyleRegular, 4.5f);
    // Also a copy by value: fuDefault has to be filled already, and changing it afterwards does
    // not change the watermark font.
    Value[fuWaterMark] = Value[fuDefault];
}

// ---- The document fonts -----------------------------------------------------------------------

namespace {
void AnnounceFontUsageChanged(TNbx4FontUsage AUsage)
{
    const auto &Hook = Nbx4Globals().Services.OnFontUsageChanged;
    // The hook may be unset, in which case the change is stored without any notice.
    if (Hook) Hook(AUsage);
}
} // namespace

void ResetAllFontUsagesToDefault()
{
    TNbx4Globals &G = Nbx4Globals();
    // Starting at fuDefault skips fuCore, which is 0. Each usage is announced right after its own
    // copy, so during a hook call the usages with higher numbers still hold their former fonts.
    for (int32_t i = fuDefault; i < Nbx4FontUsageCount; ++i) {
        G.DocFontInfos.Value[i] = G.DefaultFontInfos.Value[i];
        AnnounceFontUsageChanged(static_cast<TNbx4FontUsage>(i));
    }
}

void SetFontInfoOfUsage(TNbx4FontUsage AUsage, const QString &AFamilyName, TGPFontStyle AStyle, float ASize)
{
    SetFontInfoOfUsage_FromRec(AUsage, TrecNbx4FontInfo::Create(AFamilyName, AStyle, ASize));
}

void SetFontInfoOfUsage_FromRec(TNbx4FontUsage AUsage, const TrecNbx4FontInfo &AFontInfo)
{
    // The enum is one byte wide and can carry values past the last usage; such a value is ignored,
    // with no store and no announcement.
    if (AUsage >= Nbx4FontUsageCount) return;
    Nbx4Globals().DocFontInfos.Value[AUsage] = AFontInfo;
    AnnounceFontUsageChanged(AUsage);
}

void SetFontSizeOfUsage(TNbx4FontUsage AUsage, float ASize)
{
    if (AUsage >= Nbx4FontUsageCount) return;
    // Works on a copy and stores it through the common setter, so that a change of size alone is
    // announced too.
    TrecNbx4FontInfo Info = Nbx4Globals().DocFontInfos.Value[AUsage];
    // The size is taken as millimetres; a caller holding points has to convert first.
    Info.Size = ASize;
    SetFontInfoOfUsage_FromRec(AUsage, Info);
}

const TrecNbx4FontInfo &GetFontInfoOfUsage(TNbx4FontUsage AUsage)
{
    const TrecNbx4FontInfos &Infos = Nbx4Globals().DocFontInfos;
    // An out-of-range usage falls back to the default font. The reference points into the live
    // document table, so a later change of that usage shows through it; copy the record to keep
    // the old font.
    return AUsage < Nbx4FontUsageCount ? Infos.Value[AUsage] : Infos.Value[fuDefault];
}
