#pragma once
// The program's icon (a jianpu digit on a page), drawn from its picture ":/NumbrixIcon" in the sizes
// the desktop asks for: the icon of every window and of the score file type.

#include <QIcon>
#include <QImage>

#include <vector>

// The sizes in pixels the icon is drawn in (the hicolor theme's usual sizes).
const std::vector<int> &Nbx4ProgramIconSizes();
// The picture drawn square in ASize pixels, transparent around the page; null when the picture is
// missing.
QImage Nbx4ProgramIconImage(int ASize);
QIcon Nbx4ProgramIcon();
