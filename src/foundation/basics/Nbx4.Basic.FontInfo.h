#pragma once
// The font of each text role (font usage) of a score: a family name, a size in millimetres and
// GDI+ style bits. The program-wide object keeps the 28 default fonts and the fonts the open
// document asks for; the document keeps family names as written (a Windows name such as "宋体"
// stays so), and a name is matched to an installed font only when a font is opened.

#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QString>

#include <array>
#include <cstdint>

// The FangSong and KaiTi families under their present Windows names (the "_GB2312" names are
// those of Windows versions before Vista).
QString Nbx4FamilyName_FangSong(); // "仿宋"
QString Nbx4FamilyName_KaiTi(); // "楷体"

struct TrecNbx4FontInfo
{
    QString FamilyName;
    float Size = 0.0f; // mm
    TGPFontStyle Style = FontStyleRegular;

    void Initialize(const QString &AFamilyName, TGPFontStyle AStyle, float ASize);
    static TrecNbx4FontInfo Create(const QString &AFamilyName, TGPFontStyle AStyle, float ASize);
    void SetToInvalid(); // empty name, style 0, size 0

    // Sizes: millimetres here, points (1/72 inch) where the user asks for them.
    float GetSizeOfPoint() const;
    float GetSizeForDisplay(bool bPoint) const;
    void SetSize(bool bPoint, float AValue);

    // The present name of a FangSong or KaiTi family written with its old "_GB2312" name; every
    // other name unchanged.
    static QString GetNewFamilyNameForXPWin7(const QString &AFamilyName);
    void CheckFamilyName() { FamilyName = GetNewFamilyNameForXPWin7(FamilyName); }

    // "family, size" with the size "%.2f" (in points when bPoint, else mm), and ", [BIUS]" after it
    // when a style bit is set.
    QString ToABCText(bool bPoint) const;

    bool operator==(const TrecNbx4FontInfo &) const = default;
};

struct TrecNbx4FontInfos
{
    std::array<TrecNbx4FontInfo, Nbx4FontUsageCount> Value;

    // The program's default font of every usage; fuCore (the music font itself) stays empty.
    void SetToDefault_Init();

    TrecNbx4FontInfo &operator[](TNbx4FontUsage AUsage) { return Value[AUsage]; }
    const TrecNbx4FontInfo &operator[](TNbx4FontUsage AUsage) const { return Value[AUsage]; }
    bool operator==(const TrecNbx4FontInfos &) const = default;
};

// ---- The document fonts (Nbx4Globals().DocFontInfos) ------------------------------------------
// Each change of a usage's font is announced through Nbx4Globals().Services.OnFontUsageChanged, so
// that whoever holds opened fonts (the music font) can reopen that usage.

// fuDefault .. fuWaterMark back to the program's defaults (fuCore is left alone).
void ResetAllFontUsagesToDefault();
void SetFontInfoOfUsage(TNbx4FontUsage AUsage, const QString &AFamilyName, TGPFontStyle AStyle, float ASize);
void SetFontInfoOfUsage_FromRec(TNbx4FontUsage AUsage, const TrecNbx4FontInfo &AFontInfo);
// Family and style kept.
void SetFontSizeOfUsage(TNbx4FontUsage AUsage, float ASize);
const TrecNbx4FontInfo &GetFontInfoOfUsage(TNbx4FontUsage AUsage);
