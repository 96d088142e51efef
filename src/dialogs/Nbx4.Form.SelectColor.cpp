/*
 * Lets the user pick a named colour from a scrolling grid of sample texts, and keeps the table of
 * those colours. ColorItems fills the table on first use; a colour's index there is also its cell
 * number in the grid, so painting, hit testing and lookup depend on the same order. The paint box
 * forwards its painting and mouse events to the form: moving shows the colour under the mouse in
 * the title, and a double click stores it in FInfo and closes with OK. SetHMIFromInfo and
 * GetInfoFromHMI carry the caller's record in and out.
 */
#include "Nbx4.Form.SelectColor.h"

#include "MyUtils.GDIPlus.Common.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// A source row of the table: the colour as 0xRRGGBB without alpha, which InitColorItems adds.
struct TNamedColor
{
    const char *Name;
    uint32_t RGB;
};

// The named colours of the web (and of GDI+), without the "grey" spellings, in alphabetical order.
constexpr std::array<TNamedColor, Nbx5ColorItemCount> cNamedColors = {{
    {"AliceBlue", 0xF0F8FF},
    {"AntiqueWhite", 0xFAEBD7},
    {"Aqua", 0x00FFFF},
    {"Aquamarine", 0x7FFFD4},
    {"Azure", 0xF0FFFF},
    {"Beige", 0xF5F5DC},
    {"Bisque", 0xFFE4C4},
    {"Black", 0x000000},
    {"BlanchedAlmond", 0xFFEBCD},
    {"Blue", 0x0000FF},
    {"BlueViolet", 0x8A2BE2},
    {"Brown", 0xA52A2A},
    {"BurlyWood", 0xDEB887},
    {"CadetBlue", 0x5F9EA0},
    {"Chartreuse", 0x7FFF00},
    {"Chocolate", 0xD2691E},
    {"Coral", 0xFF7F50},
    {"CornflowerBlue", 0x6495ED},
    {"Cornsilk", 0xFFF8DC},
    {"Crimson", 0xDC143C},
    {"Cyan", 0x00FFFF},
    {"DarkBlue", 0x00008B},
    {"DarkCyan", 0x008B8B},
    {"DarkGoldenrod", 0xB8860B},
    {"DarkGray", 0xA9A9A9},
    {"DarkGreen", 0x006400},
    {"DarkKhaki", 0xBDB76B},
    {"DarkMagenta", 0x8B008B},
    {"DarkOliveGreen", 0x556B2F},
    {"DarkOrange", 0xFF8C00},
    {"DarkOrchid", 0x9932CC},
    {"DarkRed", 0x8B0000},
    {"DarkSalmon", 0xE9967A},
    {"DarkSeaGreen", 0x8FBC8F},
    {"DarkSlateBlue", 0x483D8B},
    {"DarkSlateGray", 0x2F4F4F},
    {"DarkTurquoise", 0x00CED1},
    {"DarkViolet", 0x9400D3},
    {"DeepPink", 0xFF1493},
    {"DeepSkyBlue", 0x00BFFF},
    {"DimGray", 0x696969},
    {"DodgerBlue", 0x1E90FF},
    {"Firebrick", 0xB22222},
    {"FloralWhite", 0xFFFAF0},
    {"ForestGreen", 0x228B22},
    {"Fuchsia", 0xFF00FF},
    {"Gainsboro", 0xDCDCDC},
    {"GhostWhite", 0xF8F8FF},
    {"Gold", 0xFFD700},
    {"Goldenrod", 0xDAA520},
    {"Gray", 0x808080},
    {"Green", 0x008000},
    {"GreenYellow", 0xADFF2F},
    {"Honeydew", 0xF0FFF0},
    {"HotPink", 0xFF69B4},
    {"IndianRed", 0xCD5C5C},
    {"Indigo", 0x4B0082},
    {"Ivory", 0xFFFFF0},
    {"Khaki", 0xF0E68C},
    {"Lavender", 0xE6E6FA},
    {"LavenderBlush", 0xFFF0F5},
    {"LawnGreen", 0x7CFC00},
    {"LemonChiffon", 0xFFFACD},
    {"LightBlue", 0xADD8E6},
    {"LightCoral", 0xF08080},
    {"LightCyan", 0xE0FFFF},
    {"LightGoldenrodYellow", 0xFAFAD2},
    {"LightGray", 0xD3D3D3},
    {"LightGreen", 0x90EE90},
    {"LightPink", 0xFFB6C1},
    {"LightSalmon", 0xFFA07A},
    {"LightSeaGreen", 0x20B2AA},
    {"LightSkyBlue", 0x87CEFA},
    {"LightSlateGray", 0x778899},
    {"LightSteelBlue", 0xB0C4DE},
    {"LightYellow", 0xFFFFE0},
    {"Lime", 0x00FF00},
    {"LimeGreen", 0x32CD32},
    {"Linen", 0xFAF0E6},
    {"Magenta", 0xFF00FF},
    {"Maroon", 0x800000},
    {"MediumAquamarine", 0x66CDAA},
    {"MediumBlue", 0x0000CD},
    {"MediumOrchid", 0xBA55D3},
    {"MediumPurple", 0x9370DB},
    {"MediumSeaGreen", 0x3CB371},
    {"MediumSlateBlue", 0x7B68EE},
    {"MediumSpringGreen", 0x00FA9A},
    {"MediumTurquoise", 0x48D1CC},
    {"MediumVioletRed", 0xC71585},
    {"MidnightBlue", 0x191970},
    {"MintCream", 0xF5FFFA},
    {"MistyRose", 0xFFE4E1},
    {"Moccasin", 0xFFE4B5},
    {"NavajoWhite", 0xFFDEAD},
    {"Navy", 0x000080},
    {"OldLace", 0xFDF5E6},
    {"Olive", 0x808000},
    {"OliveDrab", 0x6B8E23},
    {"Orange", 0xFFA500},
    {"OrangeRed", 0xFF4500},
    {"Orchid", 0xDA70D6},
    {"PaleGoldenrod", 0xEEE8AA},
    {"PaleGreen", 0x98FB98},
    {"PaleTurquoise", 0xAFEEEE},
    {"PaleVioletRed", 0xDB7093},
    {"PapayaWhip", 0xFFEFD5},
    {"PeachPuff", 0xFFDAB9},
    {"Peru", 0xCD853F},
    {"Pink", 0xFFC0CB},
    {"Plum", 0xDDA0DD},
    {"PowderBlue", 0xB0E0E6},
    {"Purple", 0x800080},
    {"Red", 0xFF0000},
    {"RosyBrown", 0xBC8F8F},
    {"RoyalBlue", 0x4169E1},
    {"SaddleBrown", 0x8B4513},
    {"Salmon", 0xFA8072},
    {"SandyBrown", 0xF4A460},
    {"SeaGreen", 0x2E8B57},
    {"SeaShell", 0xFFF5EE},
    {"Sienna", 0xA0522D},
    {"Silver", 0xC0C0C0},
    {"SkyBlue", 0x87CEEB},
    {"SlateBlue", 0x6A5ACD},
    {"SlateGray", 0x708090},
    {"Snow", 0xFFFAFA},
    {"SpringGreen", 0x00FF7F},
    {"SteelBlue", 0x4682B4},
    {"Tan", 0xD2B48C},
    {"Teal", 0x008080},
    {"Thistle", 0xD8BFD8},
    {"Tomato", 0xFF6347},
    {"Turquoise", 0x40E0D0},
    {"Violet", 0xEE82EE},
    {"Wheat", 0xF5DEB3},
    {"White", 0xFFFFFF},
    {"WhiteSmoke", 0xF5F5F5},
    {"Yellow", 0xFFFF00},
    {"YellowGreen", 0x9ACD32},
}};

// The one table behind all the ColorItems functions. As a function-local static it is built on the
// first call, so it is ready even for code that runs during static initialisation.
std::vector<TrecNbx5GPColorItem> &ColorTable()
{
    static std::vector<TrecNbx5GPColorItem> FTable;
    return FTable;
}

void ColorToHSL(TGPColor AColor, int32_t &AH, int32_t &AS, int32_t &AL)
{
    TRkGDIPlusCommon::RGB2HSL(GPColor_GetR(AColor), GPColor_GetG(AColor), GPColor_GetB(AColor), AH, AS, AL);
}

// SelectColor_CellTopLeft and SelectColor_HitTest both work from these measures, so they stay in
// step. The paint box's fixed size does not follow them and must be changed by hand.
constexpr int32_t cCellWidth = 130;
constexpr int32_t cCellHeight = 40;
constexpr int32_t cGridMargin = 10;
// Characters, digits and a solid block show each colour both in thin strokes and as a filled area.
const QString cSampleText = QStringLiteral(u"我们123█");

// The picker's paint box: paints and reports the mouse to its form.
class TSelectColorPaintBox : public QWidget
{
public:
    // AForm is kept as a plain pointer and not owned. The box is a descendant of the form through
    // the scroll area, so the form outlives its use.
    TSelectColorPaintBox(TFormSelectColor *AForm, QWidget *AParent)
        : QWidget(AParent)
        , FForm(AForm)
    {
        setObjectName(QStringLiteral("PaintBox"));
        setFixedSize(790, 1000);
        // Without tracking, Qt sends move events only while a button is held, and the title would
        // not follow the mouse.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter APainter(this);
        FForm->PaintBoxPaint(APainter);
    }
    void mouseMoveEvent(QMouseEvent *AEvent) override { FForm->PaintBoxMouseMove(AEvent->position().toPoint()); }
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override
    {
        if (AEvent->button() == Qt::LeftButton) FForm->PaintBoxDblClick(AEvent->position().toPoint());
    }

private:
    TFormSelectColor *FForm;
};

} // namespace

// ---- The named colours ----------------------------------------------------------------------------

QString TrecNbx5GPColorItem::GetInfoStr() const
{
    return QStringLiteral("%1, %2, %3")
        .arg(Name.GetText(), TRkGDIPlusCommon::GPColorToHexStr(ColorValue, false, true),
            TRkGDIPlusCommon::GPColorToHSLStr(ColorValue));
}

// Rebuilds the table, sorted by hue and then saturation, or in the alphabetical order of the
// source. An index kept from before may mean another colour afterwards, and references to single
// items become invalid.
void InitColorItems(bool bSort)
{
    std::vector<TrecNbx5GPColorItem> &ATable = ColorTable();
    ATable.clear();
    ATable.reserve(cNamedColors.size());
    for (const TNamedColor &AColor : cNamedColors) {
        TrecNbx5GPColorItem AItem;
        AItem.Name.SetText(QString::fromLatin1(AColor.Name));
        // The alpha byte makes the colour opaque: AliceBlue's 0xF0F8FF becomes 0xFFF0F8FF. Lookups
        // compare this full value.
        AItem.ColorValue = 0xFF000000u | AColor.RGB;
        ATable.push_back(AItem);
    }
    if (!bSort) return;
    // Lightness is left out of the comparison. The stable sort keeps colours of equal hue and
    // saturation in alphabetical order, so Aqua stays ahead of Cyan, which has the same value.
    std::stable_sort(ATable.begin(), ATable.end(), [](const TrecNbx5GPColorItem &A, const TrecNbx5GPColorItem &B) {
        int32_t AH = 0, AS = 0, AL = 0, BH = 0, BS = 0, BL = 0;
        ColorToHSL(A.ColorValue, AH, AS, AL);
        ColorToHSL(B.ColorValue, BH, BS, BL);
        return AH != BH ? AH < BH : AS < BS;
    });
}

const std::vector<TrecNbx5GPColorItem> &ColorItems()
{
    // Only an empty table is filled, so an earlier InitColorItems(false) keeps its unsorted order.
    if (ColorTable().empty()) InitColorItems(true);
    return ColorTable();
}

bool ColorItems_GetItem(int32_t AIndex, TrecNbx5GPColorItem &AItem)
{
    const auto &ATable = ColorItems();
    // On a bad index AItem is left as it was.
    if (AIndex < 0 || AIndex >= int32_t(ATable.size())) return false;
    AItem = ATable[AIndex];
    return true;
}

TGPColor ColorItems_GetColor(int32_t AIndex)
{
    TrecNbx5GPColorItem AItem;
    // An index outside the table gives opaque black, which is also a real entry; use
    // ColorItems_GetItem where the two must be told apart.
    return ColorItems_GetItem(AIndex, AItem) ? AItem.ColorValue : 0xFF000000u;
}

// Compares all four bytes, so a half-transparent red is not found and gives -1. Of two names with
// the same value the first wins: 0xFF00FFFF finds Aqua, not Cyan.
int32_t ColorItems_IndexOfColor(TGPColor AColor)
{
    const auto &ATable = ColorItems();
    for (int32_t I = 0; I < int32_t(ATable.size()); ++I)
        if (ATable[I].ColorValue == AColor) return I;
    return -1;
}

// ---- The grid -------------------------------------------------------------------------------------

QPoint SelectColor_CellTopLeft(int32_t AIndex)
{
    // Cells fill row by row. The cell in column 1 of row 2, counted from 0, starts at (10 + 130,
    // 10 + 80), that is (140, 90).
    return QPoint(cGridMargin + cCellWidth * (AIndex % Nbx4SelectColor_Columns),
        cGridMargin + cCellHeight * (AIndex / Nbx4SelectColor_Columns));
}

int32_t SelectColor_HitTest(const QPoint &APt)
{
    // The inverse of SelectColor_CellTopLeft: (145, 55) gives column 135 / 130 = 1 and row 45 / 40
    // = 1. The result is always a valid index, since points in the left or top margin go to the
    // first column or row, and points past the last cell to the last colour.
    const int32_t AColumn = std::max(0, (APt.x() - cGridMargin) / cCellWidth);
    const int32_t ARow = std::max(0, (APt.y() - cGridMargin) / cCellHeight);
    return std::min(AColumn + Nbx4SelectColor_Columns * ARow, Nbx5ColorItemCount - 1);
}

// ---- The picker -----------------------------------------------------------------------------------

TFormSelectColor::TFormSelectColor(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TFormSelectColor"));
    setWindowTitle(QStringLiteral("选择颜色(双击选择)"));
    // A double click picks; the frame's buttons are not shown (Escape or the frame cancel).
    btnOK->hide();
    btnCancel->hide();
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    PaintBox = new TSelectColorPaintBox(this, ScrollBox);
    // The box keeps its own fixed size inside the scroll area, which scrolls whatever part does
    // not fit.
    ScrollBox->setWidget(PaintBox);
    auto *ALayout = new QVBoxLayout(this);
    ALayout->setContentsMargins(0, 0, 0, 0);
    ALayout->addWidget(ScrollBox);
    resize(811, 521);
}

void TFormSelectColor::SetHMIFromInfo(const TrecNbx4FormInfo_SelectColor &AInfo)
{
    // The form works on its own copy; the repaint brings in the new background and moves the red
    // frame.
    FInfo = AInfo;
    PaintBox->update();
}

void TFormSelectColor::GetInfoFromHMI(TrecNbx4FormInfo_SelectColor &AInfo) const
{
    // Only the selected colour is written back; the caller's other fields stay untouched.
    AInfo.Color_Selected = FInfo.Color_Selected;
}

void TFormSelectColor::PaintBoxPaint(QPainter &APainter) const
{
    // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore.
    APainter.fillRect(PaintBox->rect(), QColor::fromRgba(FInfo.Color_BackGnd));
    QFont AFont = font();
    // A size in pixels, not points, keeps the text in proportion to the 40-pixel cells at any font
    // resolution.
    AFont.setPixelSize(24);
    APainter.setFont(AFont);
    const auto &ATable = ColorItems();
    const int32_t ASelected = ColorItems_IndexOfColor(FInfo.Color_Selected);
    for (int32_t I = 0; I < int32_t(ATable.size()); ++I) {
        const QPoint ATopLeft = SelectColor_CellTopLeft(I);
        APainter.setPen(QColor::fromRgba(ATable[I].ColorValue));
        APainter.drawText(QRect(ATopLeft, QSize(cCellWidth, cCellHeight)), Qt::AlignLeft | Qt::AlignTop, cSampleText);
    }
    // A colour outside the table has index -1 and gets no frame. The 120 by 30 frame is smaller
    // than its cell, which leaves 10 pixels before the next one.
    if (ASelected >= 0) {
        APainter.setPen(QPen(Qt::red, 2));
        APainter.setBrush(Qt::NoBrush);
        APainter.drawRect(QRect(SelectColor_CellTopLeft(ASelected), QSize(120, 30)));
    }
}

void TFormSelectColor::PaintBoxMouseMove(const QPoint &APt)
{
    const int32_t AIndex = SelectColor_HitTest(APt);
    TrecNbx5GPColorItem AItem;
    if (!ColorItems_GetItem(AIndex, AItem)) return;
    // The number shown counts from 1 and is padded to three digits, so index 4 reads #005. The
    // colour text goes in last, so nothing in it can be taken for a place marker.
    setWindowTitle(QStringLiteral("选择颜色(双击确定)     (#%1 - %2)")
                       .arg(AIndex + 1, 3, 10, QLatin1Char('0'))
                       .arg(AItem.GetInfoStr()));
}

void TFormSelectColor::PaintBoxDblClick(const QPoint &APt)
{
    RunGuarded([&] {
        // The colour has to be in FInfo before done(), because GetInfoFromHMI takes the answer
        // from there.
        FInfo.Color_Selected = ColorItems_GetColor(SelectColor_HitTest(APt));
        PaintBox->update();
        done(mrOk);
    });
}

bool TFormSelectColor::FormKeyDown(QKeyEvent *AKey)
{
    // Enter is reported as handled and does nothing, so it cannot close the picker without a
    // double click. Other keys, Escape included, go to the frame.
    if (AKey->key() == Qt::Key_Return || AKey->key() == Qt::Key_Enter) return true;
    return TNbx4FormModal::FormKeyDown(AKey);
}

bool ExecuteSelectColor(TrecNbx4FormInfo_SelectColor &AInfo)
{
    return Nbx4ExecuteForm<TFormSelectColor>(AInfo);
}
