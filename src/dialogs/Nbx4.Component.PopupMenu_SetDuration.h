#pragma once
// The duration menu: the note whose duration is chosen drawn with each of the 21 durations, in
// four columns (the short values, the eighths, the quarters, the half note and longer), each item
// with its key, which chooses it while the menu is open.

#include "MyUtils.PopupGrid.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.Pitches.h"

#include <functional>

// The key of item AIndex of a run-time menu: " " (the Space key) for ASpaceIndex, "1" ... "9" for
// items 0-8, "A" ... "Z" for items 9-34, none beyond.
QString GetDurationKeyName(int32_t AIndex, int32_t ASpaceIndex);
// A key name as the menus show it: the blank as "空格".
QString DurationKeyNameForDisplay(const QString &AKeyName);

// The quarter note is on Space.
inline constexpr int32_t Nbx4DurationMenu_SpaceIndex = 10;

class TNbxPopmenu_SetDuration : public TRkPopupGrid
{
    Q_OBJECT

public:
    using TOnItemClick = std::function<bool(TNbx4Duration NewDuration)>;

    TNbxPopmenu_SetDuration(const TNbx4PitchArray &APitches, TOnItemClick Aproc_OnItemClick, QWidget *AParent = nullptr);

    // Item i stands for the duration of ordinal i + 1; sdNone for a tag outside the 21 items.
    static TNbx4Duration DurationOfTag(int32_t ATag);

private:
    void DrawItem(int32_t AIndex, QImage &ACanvas, const QRect &ARect);

    TNbx4PitchArray FPitches;
    TOnItemClick Fproc_OnItemClick;
};
