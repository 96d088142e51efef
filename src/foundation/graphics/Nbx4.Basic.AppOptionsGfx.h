#pragma once
// The parts of the application options that need the graphics layer: the screen that chooses the
// start-up zoom, the widths of the part names, and the page background picture.

#include "Nbx4.Basic.AppOptions.h"
#include "Nbx4.GDIPlus.Bitmap.h"

#include <QStringList>

// The primary screen's width and pixels per inch (zero without a screen). The application sets
// Nbx4Globals().ScreenMetrics to this at start-up.
TNbx4ScreenMetrics Nbx4GetPrimaryScreenMetrics();

// The lines of the part-name list without the blank ones, and the largest width of the trimmed
// lines in the document font of fuPartName on the current graphics (0 for no line).
void GetPartNameInfo(const TrecNbx4ApplicationOptions &AOptions, QStringList &AList, float &AMaxWidth);

// The background picture of a page of AWidth x AHeight pixels: the picture file placed, stretched
// or tiled as the options say, with their transparency. A null bitmap when the size is not
// positive, in the multi-colour mode, when the picture is off or its file cannot be read.
void CreatePageBkGndImage(
    int32_t AWidth, int32_t AHeight, const TrecNbx4ApplicationOptions_Page &APage, TGPBitmap &ABitmap);
