// Enter on a highlighted barline, accompaniment marker, meter or standard text: the symbol's dialog
// on its current value as a change, after the kind's edit command has said the change can be made;
// the dialog's result goes to the same command with the edit kind the dialog left (its Remove
// button removes the symbol).

#include "Nbx4.Form.Main.Commands.h"

#include "Nbx4.Form.EditAccompMarker.h"
#include "Nbx4.Form.EditBarline.h"
#include "Nbx4.Form.EditMeter.h"
#include "Nbx4.Form.EditText.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.AccompMarker.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.Text.h"

namespace {

// The highlighted basic symbol when it is of the kind TSymbol, else null.
template <class TSymbol>
const TSymbol *HighlightedSymbol(const TNbx4SimpleBuffer *ABuffer)
{
    if (!ABuffer || !ABuffer->Highlight_IsBasic()) return nullptr;
    return dynamic_cast<const TSymbol *>(ABuffer->Basic_GetSymbol(ABuffer->Highlight_GetBasicIndex()));
}

} // namespace

bool TFormNbx4Main::EditHighlight_Barline()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    TrecNbx4FormInfo_EditBarline AInfo;
    return Nbx4Command_EditHighlightWithDialog(
        AInfo,
        [ABuffer](TrecNbx4FormInfo_EditBarline &AFill) {
            const auto *ASymbol = HighlightedSymbol<TNbx4SymbolBarline>(ABuffer);
            if (!ASymbol) return false;
            AFill.Value = ASymbol->SymbolRec;
            return true;
        },
        ExecuteEditBarline,
        [this](const TrecNbx4FormInfo_EditBarline &AValue, bool bOnlyCalc) {
            return Operation_EditSymbol_Barline(
                AValue.EditType, -1, TNbx4SymbolElementEditTypes_Barline(), AValue.Value, bOnlyCalc);
        });
}

bool TFormNbx4Main::EditHighlight_AccompMarker()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    TrecNbx4FormInfo_EditAccompMarker AInfo;
    return Nbx4Command_EditHighlightWithDialog(
        AInfo,
        [ABuffer](TrecNbx4FormInfo_EditAccompMarker &AFill) {
            const auto *ASymbol = HighlightedSymbol<TNbx4SymbolAccompMarker>(ABuffer);
            if (!ASymbol) return false;
            AFill.Value = ASymbol->SymbolRec;
            return true;
        },
        ExecuteEditAccompMarker,
        [this](const TrecNbx4FormInfo_EditAccompMarker &AValue, bool bOnlyCalc) {
            return Operation_EditSymbol_AccompMarker(AValue.EditType, -1, AValue.Value, bOnlyCalc);
        });
}

bool TFormNbx4Main::EditHighlight_Meter()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    TrecNbx4FormInfo_EditMeter AInfo;
    return Nbx4Command_EditHighlightWithDialog(
        AInfo,
        [ABuffer](TrecNbx4FormInfo_EditMeter &AFill) {
            const auto *ASymbol = HighlightedSymbol<TNbx4SymbolMeter>(ABuffer);
            if (!ASymbol) return false;
            AFill.Value = ASymbol->SymbolRec;
            return true;
        },
        ExecuteEditMeter,
        [this](const TrecNbx4FormInfo_EditMeter &AValue, bool bOnlyCalc) {
            return Operation_EditSymbol_Meter(AValue.EditType, -1, AValue.Value, bOnlyCalc);
        });
}

bool TFormNbx4Main::EditHighlight_Text()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    TrecNbx4FormInfo_EditText AInfo;
    AInfo.SetToDefault();
    return Nbx4Command_EditHighlightWithDialog(
        AInfo,
        [ABuffer](TrecNbx4FormInfo_EditText &AFill) {
            const auto *ASymbol = HighlightedSymbol<TNbx4SymbolText>(ABuffer);
            if (!ASymbol) return false;
            AFill.Text_ABC = ASymbol->Text();
            return true;
        },
        [this, ABuffer](TrecNbx4FormInfo_EditText &AInfoForDialog) {
            // After the validation: the dialog draws the text in its line, after the line's symbols
            // before it.
            FillEditTextPreview(ABuffer->Highlight_GetBasicIndex(), AInfoForDialog);
            return ExecuteEditText(AInfoForDialog);
        },
        [this](const TrecNbx4FormInfo_EditText &AValue, bool bOnlyCalc) {
            return Operation_EditSymbol_Text(AValue.EditType, -1, AValue.Text_ABC, bOnlyCalc);
        });
}
