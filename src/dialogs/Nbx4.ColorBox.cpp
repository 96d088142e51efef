/*
 * Offers colours in a drop-down whose positions carry the meaning: index 0 is "Auto", 1 to 20 are
 * the listed colours, and 21 is one custom entry made on demand. Lookup turns a colour into such
 * an index, and reading back turns the index into a colour again, so both sides depend on the same
 * offset of one. The automatic and custom colours are held in fields because the table cannot
 * supply them.
 */
#include "Nbx4.ColorBox.h"

#include "Nbx4.Basic.Globals.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

const TNbx4ColorBox::TColorEntry TNbx4ColorBox::ListedColors[ListedColorCount] = {
    // the 16 standard colours
    {0x000000, "Black"},
    {0x800000, "Maroon"},
    {0x008000, "Green"},
    {0x808000, "Olive"},
    {0x000080, "Navy"},
    {0x800080, "Purple"},
    {0x008080, "Teal"},
    {0x808080, "Gray"},
    {0xC0C0C0, "Silver"},
    {0xFF0000, "Red"},
    {0x00FF00, "Lime"},
    {0xFFFF00, "Yellow"},
    {0x0000FF, "Blue"},
    {0xFF00FF, "Fuchsia"},
    {0x00FFFF, "Aqua"},
    {0xFFFFFF, "White"},
    // the extended colours
    {0xC0DCC0, "Money Green"},
    {0xA6CAF0, "Sky Blue"},
    {0xFFFBF0, "Cream"},
    {0xA0A0A4, "Medium Gray"},
};

namespace {

constexpr uint32_t RGBMask = 0x00FFFFFFu;
constexpr uint32_t OpaqueAlpha = 0xFF000000u;

// A framed swatch of the colour for the entry's icon.
QIcon SwatchIcon(uint32_t ARGB)
{
    QPixmap APixmap(16, 12);
    APixmap.fill(Qt::transparent);
    QPainter APainter(&APixmap);
    APainter.fillRect(0, 0, 16, 12, QColor::fromRgb(ARGB | OpaqueAlpha));
    APainter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so 15 and 11
    // reach the last column and row of the 16 x 12 picture.
    APainter.drawRect(0, 0, 15, 11);
    return QIcon(APixmap);
}

} // namespace

TNbx4ColorBox::TNbx4ColorBox(TGPColor AAutoColor, QWidget *AParent)
    : QComboBox(AParent)
    , FAutoColor(AAutoColor)
{
    setObjectName(QStringLiteral("ColorBox"));
    addItem(SwatchIcon(AAutoColor & RGBMask), QStringLiteral("Auto"));
    for (const TColorEntry &AEntry : ListedColors)
        addItem(SwatchIcon(AEntry.RGB), QString::fromLatin1(AEntry.Name));
    setCurrentIndex(AutoIndex);
}

void TNbx4ColorBox::SetAutoColor(TGPColor AAutoColor)
{
    // The colour is kept with the alpha it came with; the mask applies to the swatch.
    FAutoColor = AAutoColor;
    setItemIcon(AutoIndex, SwatchIcon(AAutoColor & RGBMask));
}

int32_t TNbx4ColorBox::IndexOfColor(TGPColor AColor) const
{
    // Example: 0xFF800000 masks to 0x800000, found at I = 1, so the answer is index 2.
    for (int32_t I = 0; I < ListedColorCount; ++I)
        if (ListedColors[I].RGB == (AColor & RGBMask))
            return I + 1;
    return -1;
}

TGPColor TNbx4ColorBox::NormalModeForeColor()
{
    return Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

void TNbx4ColorBox::FollowDisplayMode(QWidget *ALabel)
{
    const bool bMultiColour = Nbx4Globals().RuntimeOptions.bHighlightedMode;
    if (ALabel) ALabel->setEnabled(!bMultiColour);
    setEnabled(!bMultiColour);
    SetAutoColor(NormalModeForeColor());
}

bool TNbx4ColorBox::SetColorValue(TGPColor AColor, bool bAutoColor)
{
    const QSignalBlocker ABlocker(this);
    // An index of -1 clears the selection, which the return value then reports as false.
    setCurrentIndex(bAutoColor ? AutoIndex : IndexOfColor(AColor));
    return currentIndex() >= 0;
}

void TNbx4ColorBox::ShowColor(TGPColor AColor)
{
    if (SetColorValue(AColor, false)) return;
    constexpr int32_t ACustomIndex = ListedColorCount + 1;
    FCustomColor = AColor | OpaqueAlpha;
    const QString AName = QStringLiteral("#%1").arg(AColor & RGBMask, 6, 16, QLatin1Char('0')).toUpper();
    // The blocker inside SetColorValue ended with that call, so the changes below need their own
    // to stay silent.
    const QSignalBlocker ABlocker(this);
    // With 21 entries the count equals ACustomIndex and one is appended; from then on it is 22 and
    // the same entry is reused for the next custom colour.
    if (count() <= ACustomIndex) addItem(QString());
    setItemIcon(ACustomIndex, SwatchIcon(AColor & RGBMask));
    setItemText(ACustomIndex, AName);
    setCurrentIndex(ACustomIndex);
}

TGPColor TNbx4ColorBox::SelectedColor() const
{
    // This also catches index -1, which would otherwise read before the start of the table below.
    if (IsAutoColor())
        return FAutoColor;
    if (currentIndex() > ListedColorCount) return FCustomColor;
    return ListedColors[currentIndex() - 1].RGB | OpaqueAlpha;
}
