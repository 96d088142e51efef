/*
 * Loads fonts from files or Qt resources into one private collection and keeps an entry for each,
 * found again by index. AddResouceFile reads the whole file, hands its bytes to the collection and
 * stores the returned family through AddFontInfoItem.
 */
#include "MyUtils.GDIPlus.PrivateFontCollection.h"

#include "MyUtils.DynArray.h"

#include <QFile>

TRkGDIPlusPrivateFontCollection::TRkGDIPlusPrivateFontCollection()
    : FPrivateFontCollection(std::make_unique<TGPPrivateFontCollection>())
{
}

TRkGDIPlusPrivateFontCollection::~TRkGDIPlusPrivateFontCollection()
{
    // Entries hold the families; release them before the collection.
    PrivateFontInfoArray.clear();
    FPrivateFontCollection.reset();
}

int32_t TRkGDIPlusPrivateFontCollection::AddResouceFile(const QString &AResourceName)
{
    if (!FPrivateFontCollection || AResourceName.isEmpty()) return -1;
    QString Path = AResourceName;
    // An existing file wins over a resource of the same name.
    if (!AResourceName.startsWith(u':') && !QFile::exists(AResourceName)) Path = QStringLiteral(":/") + AResourceName;
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) return -1;
    // The family of the font just added (the collection's last family when fonts come one family
    // at a time).
    const IGPFontFamily Family = FPrivateFontCollection->AddMemoryFont(File.readAll());
    if (!Family) return -1;
    // There is no check for duplicates: loading the same name again adds a second entry. The entry
    // keeps the name as given, without the added ":/".
    return AddFontInfoItem(TRkGDIPlusPrivateFontInfoItem {AResourceName, Family, Family->GetFamilyName()});
}

int32_t TRkGDIPlusPrivateFontCollection::AddFontInfoItem(const TRkGDIPlusPrivateFontInfoItem &AItem)
{
    return TArrayHelper::Add(PrivateFontInfoArray, AItem);
}

TRkGDIPlusPrivateFontInfoItem TRkGDIPlusPrivateFontCollection::GetFontInfoItem(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= FontInfoCount()) return TRkGDIPlusPrivateFontInfoItem {};
    return PrivateFontInfoArray[std::size_t(AIndex)];
}
