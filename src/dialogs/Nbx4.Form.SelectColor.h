#pragma once
// The 140 named colours and the colour picker ("选择颜色(双击选择)"): the colours as a grid of
// samples drawn on a chosen background, sorted by hue; the mouse names the colour under it in the
// caption and a double click picks it.

#include "Nbx4.Basic.StoredStrings.h"
#include "Nbx4.Form.Modal.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

class QScrollArea;

// ---- The named colours ----------------------------------------------------------------------------

struct TrecNbx5GPColorItem
{
    TNbx4ShortString<35> Name;
    TGPColor ColorValue = 0xFF000000;

    TGPColor GetGpColor() const { return ColorValue; }
    // "Name, RGB=$RRGGBB, HSL=hhh,sss,lll" (hue, saturation and lightness on the 0..240 scale).
    QString GetInfoStr() const;
};

inline constexpr int32_t Nbx5ColorItemCount = 140;

// Fills the colour table with the named colours (all opaque) in alphabetical order; with bSort
// ordered by hue, then by saturation (a stable sort: equal ones keep their alphabetical order).
void InitColorItems(bool bSort);
// The colour table; filled sorted on first use when InitColorItems was not called.
const std::vector<TrecNbx5GPColorItem> &ColorItems();
// The item at AIndex; False (and AItem untouched) outside the table.
bool ColorItems_GetItem(int32_t AIndex, TrecNbx5GPColorItem &AItem);
// The colour at AIndex; opaque black outside the table.
TGPColor ColorItems_GetColor(int32_t AIndex);
// The first item with exactly that colour value, -1 when none.
int32_t ColorItems_IndexOfColor(TGPColor AColor);

// ---- The colour picker ----------------------------------------------------------------------------

struct TrecNbx4FormInfo_SelectColor
{
    TGPColor Color_BackGnd = 0xFFFFFFFF; // what the samples are drawn on
    TGPColor Color_Selected = 0xFF000000;

    void SetToDefault() { *this = TrecNbx4FormInfo_SelectColor(); }
};

// The grid of the picker: item i at column i mod 6, row i div 6, its cell's top-left at
// (10 + 130 x column, 10 + 40 x row).
inline constexpr int32_t Nbx4SelectColor_Columns = 6;
QPoint SelectColor_CellTopLeft(int32_t AIndex);
// The item under a point of the grid: column and row, each 0 when negative; the index at most the
// table's last (139).
int32_t SelectColor_HitTest(const QPoint &APt);

class TFormSelectColor : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TFormSelectColor(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_SelectColor &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_SelectColor &AInfo) const;

    QScrollArea *ScrollBox = nullptr;
    QWidget *PaintBox = nullptr; // 790 x 1000: the samples

    // What the mouse does on the paint box (point in its coordinates): the caption names the item;
    // a double click picks it and closes with OK.
    void PaintBoxMouseMove(const QPoint &APt);
    void PaintBoxDblClick(const QPoint &APt);
    void PaintBoxPaint(QPainter &APainter) const;

    TGPColor SelectedColor() const { return FInfo.Color_Selected; }

protected:
    // Only a double click picks: Enter does not close the picker; Escape cancels.
    bool FormKeyDown(QKeyEvent *AKey) override;

private:
    TrecNbx4FormInfo_SelectColor FInfo;
};

// On OK AInfo.Color_Selected is the colour double-clicked.
bool ExecuteSelectColor(TrecNbx4FormInfo_SelectColor &AInfo);
