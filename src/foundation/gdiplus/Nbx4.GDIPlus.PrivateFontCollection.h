#pragma once
// A private font collection: fonts loaded from memory, seen only through this collection (they are
// not installed for the rest of the program). Faces of the same family name gather in one family.

#include "Nbx4.GDIPlus.FontFamily.h"

#include <QByteArray>

#include <memory>
#include <vector>

class TGPPrivateFontCollection
{
public:
    // Adds the font in the data; the family it belongs to, or null when the data holds no font.
    IGPFontFamily AddMemoryFont(const QByteArray &AFontData);
    // Families in the order their first font was added.
    const std::vector<IGPFontFamily> &GetFamilies() const { return FFamilyList; }
    int32_t GetFamilyCount() const { return int32_t(FFamilyList.size()); }

private:
    std::vector<std::shared_ptr<TGPFontFamily>> FFamilies;
    std::vector<IGPFontFamily> FFamilyList;
};
