#include "Nbx4.Symbol.BuildInputs.h"

#include "Nbx4.Basic.CachedFontInfo.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.Globals.h"

namespace {

// The document options as bytes, without the two graphics references they carry (not options).
// Bytes compare a record of plain values: a difference only ever counts as a change.
QByteArray DocOptionsBytes(const TrecNbx4DocOptions &AOptions)
{
    const char *Start = reinterpret_cast<const char *>(&AOptions.Param_DrumPitchChar);
    const char *End = reinterpret_cast<const char *>(&AOptions) + sizeof(AOptions);
    QByteArray Bytes(Start, End - Start);
    Bytes.append(reinterpret_cast<const char *>(&AOptions.bAutoBeam), sizeof(AOptions.bAutoBeam));
    return Bytes;
}

QByteArray NoteStylesBytes(const TNbx4PureNoteStyleTable &AStyles)
{
    return QByteArray(reinterpret_cast<const char *>(&AStyles), sizeof(AStyles));
}

} // namespace

TrecNbx4SymbolBuildInputs TrecNbx4SymbolBuildInputs::Current()
{
    const TNbx4Globals &G = Nbx4Globals();
    TrecNbx4SymbolBuildInputs E;
    E.DocOptions = DocOptionsBytes(G.DocOptions);
    E.NoteStyles = NoteStylesBytes(G.PureNoteStyles);
    E.AppOptions = G.AppOptions;
    for (int32_t u = 0; u < Nbx4FontUsageCount; ++u)
        if (const IGPFont Font = GetFontOfUsage(TNbx4FontUsage(u))) E.Fonts[u] = FontInfo_FromFont(Font);
    return E;
}
