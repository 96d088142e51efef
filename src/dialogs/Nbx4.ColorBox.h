#pragma once
// The colour box of the dialogs and tool windows: a drop-down list of colours, each entry with a
// swatch and its name. The first entry, "Auto", stands for the automatic colour and carries the
// colour it currently means (the normal-mode foreground); the 16 standard colours and the four
// extended ones (money green, sky blue, cream, medium grey) follow.
//
// A colour is looked up by its red, green and blue only (alpha is ignored), among the entries after
// "Auto"; a colour the box does not list leaves no entry selected, unless it is shown as a custom
// colour (ShowColor): an entry after the listed ones with its swatch and its hexadecimal value. Reading
// back gives the chosen colour made opaque, or the automatic colour when "Auto" or no entry is chosen.

#include "Nbx4.GDIPlus.Types.h"

#include <QComboBox>

#include <cstdint>

class TNbx4ColorBox : public QComboBox
{
    Q_OBJECT

public:
    // The entries after "Auto", in their order: colour (as 0xRRGGBB) and name.
    struct TColorEntry
    {
        uint32_t RGB;
        const char *Name;
    };
    static constexpr int32_t ListedColorCount = 20;
    static const TColorEntry ListedColors[ListedColorCount];
    static constexpr int32_t AutoIndex = 0;

    explicit TNbx4ColorBox(TGPColor AAutoColor, QWidget *AParent = nullptr);

    // The colour "Auto" carries (its swatch follows it).
    void SetAutoColor(TGPColor AAutoColor);
    // The normal-mode foreground colour of the page, what "Auto" means in a symbol's dialog.
    static TGPColor NormalModeForeColor();
    // As a symbol's dialog shows the box: "Auto" carrying the normal-mode foreground colour, and the
    // box with its label ALabel greyed out while the multi-colour display chooses the colours.
    void FollowDisplayMode(QWidget *ALabel);
    TGPColor AutoColor() const { return FAutoColor; }

    // Selects "Auto" when bAutoColor, else the first listed entry with AColor's red, green and
    // blue; no entry when none has them. Answers whether an entry was selected. No change signal.
    bool SetColorValue(TGPColor AColor, bool bAutoColor);
    // Selects AColor's listed entry or, for a colour not listed, the custom entry, made to show it.
    void ShowColor(TGPColor AColor);
    // The entry index of AColor among the listed colours (compared as RGB), or -1.
    int32_t IndexOfColor(TGPColor AColor) const;

    // "Auto" is chosen, or nothing is: both read back as the automatic colour.
    bool IsAutoColor() const { return currentIndex() <= AutoIndex; }
    // The chosen entry's colour made opaque (alpha 0xFF); the automatic colour for "Auto" or none.
    TGPColor SelectedColor() const;
    // The chosen colour as the tool windows report it: 0 for "Auto" (or none), else opaque ARGB.
    TGPColor SelectedColorOrZero() const { return IsAutoColor() ? 0 : SelectedColor(); }

private:
    TGPColor FAutoColor;
    TGPColor FCustomColor = 0;
};
