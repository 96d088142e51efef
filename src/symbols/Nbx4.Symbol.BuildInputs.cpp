#include "Nbx4.Symbol.BuildInputs.h"

#include "Nbx4.Basic.CachedFontInfo.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.Globals.h"

TrecNbx4BuildInputs TrecNbx4BuildInputs::Current()
{
    const TNbx4Globals &G = Nbx4Globals();
    TrecNbx4BuildInputs E {G.DocOptions, G.PureNoteStyles, G.AppOptions, G.RuntimeOptions, G.DefaultFontInfos, {}};
    // Where text is measured and paths are built, not what they come out as.
    E.DocOptions.DestGraphics_Now.reset();
    E.DocOptions.DestGraphics_Old.reset();
    // Where the file dialogs start.
    E.RuntimeOptions.FileLocationInfo = TrecNbx4FileLocationInfo();
    for (int32_t u = 0; u < Nbx4FontUsageCount; ++u)
        if (const IGPFont Font = GetFontOfUsage(TNbx4FontUsage(u))) E.Fonts[u] = FontInfo_FromFont(Font);
    return E;
}
