#include "Nbx4.Symbol.Reuse.h"

#include "Nbx4.Basic.CachedFontInfo.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.Globals.h"

#include <QByteArray>

#include <array>
#include <cstring>

namespace {

// The document options as bytes, without the two graphics references they carry (not options).
// Bytes compare a record of plain values: a difference only ever drops what is kept.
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

struct TReuseEnvironment
{
    QByteArray DocOptions;
    QByteArray NoteStyles;
    TrecNbx4ApplicationOptions AppOptions;
    std::array<TrecNbx4FontInfo, Nbx4FontUsageCount> Fonts;

    static TReuseEnvironment Current()
    {
        const TNbx4Globals &G = Nbx4Globals();
        TReuseEnvironment E;
        E.DocOptions = DocOptionsBytes(G.DocOptions);
        E.NoteStyles = NoteStylesBytes(G.PureNoteStyles);
        E.AppOptions = G.AppOptions;
        for (int32_t u = 0; u < Nbx4FontUsageCount; ++u)
            if (const IGPFont Font = GetFontOfUsage(TNbx4FontUsage(u))) E.Fonts[u] = FontInfo_FromFont(Font);
        return E;
    }
    bool operator==(const TReuseEnvironment &AOther) const
    {
        return DocOptions == AOther.DocOptions && NoteStyles == AOther.NoteStyles && AppOptions == AOther.AppOptions
            && Fonts == AOther.Fonts;
    }
};

TReuseEnvironment &LastEnvironment()
{
    static TReuseEnvironment Last;
    return Last;
}

} // namespace

void TNbx4SymbolReuse::CheckEnvironment()
{
    TReuseEnvironment Now = TReuseEnvironment::Current();
    if (Now == LastEnvironment()) return;
    LastEnvironment() = std::move(Now);
    Clear();
}

TNbx4SymbolReuseScope::TNbx4SymbolReuseScope()
{
    // A build inside a build sees the inputs of the outer one.
    if (TNbx4SymbolReuse::FDepth++ == 0 && TNbx4SymbolReuse::FAllowed) TNbx4SymbolReuse::CheckEnvironment();
}
