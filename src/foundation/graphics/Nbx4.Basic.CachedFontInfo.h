#pragma once
// Opened fonts of the text roles: a font description turned into a GDI+ font in millimetres and
// back, and the slot that keeps an opened font with the family asked for and its metrics.

#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.GDIPlus.Font.h"

#include <QString>

// A GDI+ font of the description's family, style and size in millimetres. A family that is not
// installed (nor substituted) gives an "Arial" font of the same style and size.
IGPFont FontInfo_CreateFont(const TrecNbx4FontInfo &AInfo);
// The family name, style and size of a font (null: the empty description).
TrecNbx4FontInfo FontInfo_FromFont(const IGPFont &AFont);
void FontInfo_InitializeFromFont(TrecNbx4FontInfo &AInfo, const IGPFont &AFont);

// One opened font with its family and metrics (millimetres, the font's unit).
struct TrecNbx4CachedFontInfoItem
{
    QString FamilyName_Init; // the family asked for
    IGPFont Font;
    IGPFontFamily Family;
    QString FamilyName; // the family obtained
    float WinAscent = 0.0f;
    float WinDescent = 0.0f;
    float LineSpacing = 0.0f;
    float FontSizePerDesignUnit = 0.0f;

    void Initialize(const IGPFont &AFont, const QString &AFamilyName_Init);
    void Free() { *this = TrecNbx4CachedFontInfoItem(); }
    bool IsAssigned() const { return Font != nullptr; }
    // The font obtained has the family asked for (without regard to case). A Windows family
    // served by its substitute counts as obtained, since the family keeps the name it was asked by.
    bool Check() const;
    float GetHeight() const { return WinAscent + WinDescent; }
};

// Makes the program-wide object test font families against the installed fonts and their
// substitutes (the start-up of the program calls it; tests use a fake list instead).
void Nbx4Services_UseInstalledFontFamilies();
