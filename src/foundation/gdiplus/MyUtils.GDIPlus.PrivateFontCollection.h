#pragma once
// Fonts that travel inside the program (Qt resources) or beside it, loaded into a private font
// collection: the music font's core font comes from here.

#include "Nbx4.GDIPlus.PrivateFontCollection.h"

#include <QString>

#include <memory>
#include <vector>

// One loaded font.
struct TRkGDIPlusPrivateFontInfoItem
{
    QString FileName; // the resource name it came from
    IGPFontFamily Family;
    QString FamilyName;
};

class TRkGDIPlusPrivateFontCollection
{
public:
    TRkGDIPlusPrivateFontCollection();
    ~TRkGDIPlusPrivateFontCollection();
    TRkGDIPlusPrivateFontCollection(const TRkGDIPlusPrivateFontCollection &) = delete;
    TRkGDIPlusPrivateFontCollection &operator=(const TRkGDIPlusPrivateFontCollection &) = delete;

    // Loads a font: the name is a file that exists, else the Qt resource ":/" + name (a name that
    // begins with ":" is a resource path already). The index of the new entry, or -1 when nothing
    // readable holds a font.
    int32_t AddResouceFile(const QString &AResourceName);
    int32_t AddFontInfoItem(const TRkGDIPlusPrivateFontInfoItem &AItem);
    // A copy of an entry; an empty item for an index outside the array.
    TRkGDIPlusPrivateFontInfoItem GetFontInfoItem(int32_t AIndex) const;
    int32_t FontInfoCount() const { return int32_t(PrivateFontInfoArray.size()); }

    std::unique_ptr<TGPPrivateFontCollection> FPrivateFontCollection;
    std::vector<TRkGDIPlusPrivateFontInfoItem> PrivateFontInfoArray;
};
