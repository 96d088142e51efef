/*
 * Maps a sign type to a music-font glyph and turns that glyph into bounds or fill paths. A table,
 * filled once, joins each sign's text entry to the font's glyph record by short name. Bounds and
 * paths both come from CreatePathces_Often, so the measured box and the drawn ink get the same
 * digit size and transform. The symbol class holds the record and runs it through these functions
 * when its box or elements are asked for.
 */
#include "Nbx4.Symbol.AttachOften.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.GraphicsHelpers.h"
#include "Nbx4.Basic.MusicFont.h"

// ---- The table ------------------------------------------------------------------------------

TNbx4AttachmentsGroupItemArray_Often::TNbx4AttachmentsGroupItemArray_Often()
{
    const auto &Glyphs = CoreFontSymbolInfoArray();
    FItems.resize(std::size_t(Nbx4AttachmentsGroupItemTypeOftenCount));
    for (int32_t i = 0; i < Nbx4AttachmentsGroupItemTypeOftenCount; ++i) {
        const TrecNbx4OftenSignText &Text = OftenSignText(TNbx4AttachmentsGroupItemType_Often(i));
        const QString GlyphName = QString::fromUtf8(Text.GlyphShortName);
        TrecNbx4CoreFontAttachmentsSymbolInfoItem &Item = FItems[std::size_t(i)];
        Item.SetToDefault();
        // The first glyph with that short name wins. Without a match FontInfo keeps its default,
        // and the entry still fills its place, so the index goes on matching the sign type.
        for (const TrecNbx4CoreFontSymbolInfoItem &Glyph : Glyphs)
            if (Glyph.ShortName == GlyphName) {
                Item.FontInfo = Glyph;
                break;
            }
        // Both names come from the glyph found, not from GlyphName, so an entry without a match
        // shows default names.
        Item.ShortName = Item.FontInfo.ShortName;
        Item.DetailName = Item.FontInfo.DetailName;
        Item.OffsetCoef = TGPPointF {Text.OffsetCoefX, Text.OffsetCoefY};
        Item.Transform.Sx = Text.Sx;
        // Kept as every sign has always been: no room taken, unlike a fresh entry.
        Item.Ocupy = TNbx4AttachmentsOcupyTypes();
    }
}

const TNbx4AttachmentsGroupItemArray_Often &TNbx4AttachmentsGroupItemArray_Often::Instance()
{
    static const TNbx4AttachmentsGroupItemArray_Often Table;
    return Table;
}

const TrecNbx4CoreFontAttachmentsSymbolInfoItem *TNbx4AttachmentsGroupItemArray_Often::GetItemPtr(
    TNbx4AttachmentsGroupItemType_Often AItemType) const
{
    const int32_t i = int32_t(AItemType) < Nbx4AttachmentsGroupItemTypeOftenCount ? int32_t(AItemType) : 0;
    // The pointer stays good for the rest of the program, since FItems is not resized after the
    // constructor.
    return &FItems[std::size_t(i)];
}

// ---- The record's drawing -------------------------------------------------------------------

const TrecNbx4CoreFontAttachmentsSymbolInfoItem *AttachOften_GetItemPtr(const TrecNbx4SymbolAttachOften &ARec)
{
    return TNbx4AttachmentsGroupItemArray_Often::Instance().GetItemPtr(ARec.ItemType);
}

const TrecNbx4CoreFontSymbolInfoItem *AttachOften_GetFontInfoPtr(const TrecNbx4SymbolAttachOften &ARec)
{
    return &AttachOften_GetItemPtr(ARec)->FontInfo;
}

TGPRectF AttachOften_GetBounds(const TrecNbx4SymbolAttachOften &ARec)
{
    TGPRectF Bounds;
    TNbx4SymbolAttachOften::CreatePathces_Often(ARec.GetDigitSize(), ARec, Bounds, true);
    return Bounds;
}

void AttachOften_GetPathes(const TrecNbx4SymbolAttachOften &ARec, TNbx4SymbolPathItems &AItems)
{
    TGPRectF Bounds;
    AItems = TNbx4SymbolAttachOften::CreatePathces_Often(ARec.GetDigitSize(), ARec, Bounds, false);
}

// ---- The symbol -----------------------------------------------------------------------------

TNbx4SymbolPathItems TNbx4SymbolAttachOften::CreatePathces_Often(
    const TGPSizeF &ADigitSize, const TrecNbx4SymbolAttachOften &ARec, TGPRectF &ABounds, bool bOnlyMeasure)
{
    TNbx4SymbolPathItems Items;
    TGPGraphicsPath Path;
    const TGPRectF Box = Nbx4MusicFont().CreatePath_CoreFont_Char(
        GetCurrGraphics().get(), *AttachOften_GetFontInfoPtr(ARec), ADigitSize, 1.0f, Path, bOnlyMeasure);
    const TGPMatrix Matrix = SymbolTransform2_GetMatrix(ARec.Transform);
    // The box is transformed rather than the path, so ABounds comes out the same way whether or
    // not a path was built.
    ABounds = TRkGDIPlusPath::GetNewBoundsAfterTransform(Box, &Matrix);
    if (bOnlyMeasure) return Items;
    Path.Transform(Matrix);
    SymbolPathes_AddFillPath(Items, Path);
    return Items;
}

TNbx4SymbolAttachOften::TNbx4SymbolAttachOften(const TrecNbx4SymbolAttachOften &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolAttachOften::AssignSymbolRec(const TrecNbx4SymbolAttachOften &ARec)
{
    SymbolRec = ARec;
    SetNeedUpdate(true);
}

bool TNbx4SymbolAttachOften::IsLineSymbol(bool &bVert, float &ALength)
{
    ALength = 0.0f;
    // ALength is already 0 here, so a sign that is no line reports no length.
    if (!SymbolRec.IsLineSymbol(bVert)) return false;
    // These bounds include the record's transform, so a sign stretched by Sx reports its stretched
    // length.
    const TGPRectF B = Bounds();
    ALength = bVert ? B.Height : B.Width;
    return true;
}

void TNbx4SymbolAttachOften::CreateElements()
{
    TNbx4SymbolPathItems Items;
    AttachOften_GetPathes(SymbolRec, Items);
    AddElementsFromSymbolPathes(Items);
}
