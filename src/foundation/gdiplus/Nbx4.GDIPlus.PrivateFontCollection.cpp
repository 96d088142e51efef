/*
 * Loads font faces from memory and groups them into families by name, ignoring case, so a further
 * face of a known family joins it.
 */
#include "Nbx4.GDIPlus.PrivateFontCollection.h"

IGPFontFamily TGPPrivateFontCollection::AddMemoryFont(const QByteArray &AFontData)
{
    std::shared_ptr<TGPFontFace> Face = TGPFontFace::FromData(AFontData);
    // Data that yields no face leaves the collection unchanged.
    if (!Face) return nullptr;
    const QString Name = Face->GetFamilyName();
    for (const std::shared_ptr<TGPFontFamily> &Family : FFamilies) {
        if (Family->GetFamilyName().compare(Name, Qt::CaseInsensitive) == 0) {
            Family->AddPrivateFace(Face);
            return Family;
        }
    }
    std::shared_ptr<TGPFontFamily> Family = TGPFontFamily::CreatePrivate(Name, Face);
    FFamilies.push_back(Family);
    FFamilyList.push_back(Family);
    return Family;
}
