// The ocarina fingering commands, reached from the buttons and the colour box of the ocarina tool:
// add a mark to every note of the selection (the whole score when nothing is selected), delete the
// marks there, step them (enlarge, shrink, move up or down) and colour them. Standard mode only.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.SimpleBuffer.h"

namespace {

constexpr char16_t MustBeStandardMode[] = u"必须在标准模式下操作.";

// The ocarina tool's buttons, by the action number they post.
enum TTaoDiButton : int32_t
{
    tdbAdd,
    tdbDelete,
    tdbEnlarge,
    tdbNarrow,
    tdbMoveUp,
    tdbMoveDown
};

} // namespace

// ---- The commands -------------------------------------------------------------------------------------

// Every ocarina command edits over the selection in the standard mode and keeps the selection; a
// refusal is silent.
static bool ApplyTaoDiCommand(TFormNbx4Main &AForm,
    std::function<bool(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &, TrecNbx4Selection &)> ACalc)
{
    if (AForm.EditMode() != emStandard) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [ACalc](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection NewSelection;
        if (!ACalc(B, AEdit.Items, NewSelection)) return false;
        AEdit.NewSelection = NewSelection;
        return true;
    };
    return AForm.ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_TaoDi_Add_FromSelection_Auto(TNbx4TaoDiStyle AStyle, TNbx4TaoDiFinger AFinger)
{
    return ApplyTaoDiCommand(*this, [AStyle, AFinger](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems,
                                        TrecNbx4Selection &NewSelection) {
        return B.CanAddTaoDi_FromSelection_Auto(AItems, NewSelection, AStyle, AFinger);
    });
}

bool TFormNbx4Main::Operation_TaoDi_Change_FromSelection(TNbx4InlineChangeAction AAction)
{
    return ApplyTaoDiCommand(
        *this, [AAction](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) {
            return B.CanChangeTaoDi_FromSelection(AAction, AItems, NewSelection);
        });
}

bool TFormNbx4Main::Operation_TaoDi_Color_FromSelection(TGPColor NewColor)
{
    return ApplyTaoDiCommand(
        *this, [NewColor](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) {
            return B.CanChangeTaoDiColor_FromSelection(NewColor, AItems, NewSelection);
        });
}

bool TFormNbx4Main::Operation_TaoDi_Delete_FromSelection()
{
    return ApplyTaoDiCommand(
        *this, [](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) {
            return B.CanDeleteTaoDi_FromSelection(AItems, NewSelection);
        });
}

// ---- The ocarina tool's messages ---------------------------------------------------------------------

void TFormNbx4Main::MyWM_TaoDiToolButtonClick(int32_t AWParam, int32_t ALParam)
{
    if (FEditMode != emStandard) {
        TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(MustBeStandardMode));
        return;
    }
    switch (AWParam) {
    case tdbAdd: {
        // The hole count's index and the fingering's index; an index the tool does not offer does nothing.
        const int32_t AStyle = ALParam % 256;
        const int32_t AFinger = ALParam / 256;
        if (ALParam < 0 || AStyle > tds6Holes || AFinger > tdfG4) return;
        Operation_TaoDi_Add_FromSelection_Auto(TNbx4TaoDiStyle(AStyle), TNbx4TaoDiFinger(AFinger));
        break;
    }
    case tdbDelete:
        Operation_TaoDi_Delete_FromSelection();
        break;
    case tdbEnlarge:
        Operation_TaoDi_Change_FromSelection(aticaSizeXY_Enlarge_Small);
        break;
    case tdbNarrow:
        Operation_TaoDi_Change_FromSelection(aticaSizeXY_Narrow_Small);
        break;
    case tdbMoveUp:
        Operation_TaoDi_Change_FromSelection(aticaMoveUp_Small);
        break;
    case tdbMoveDown:
        Operation_TaoDi_Change_FromSelection(aticaMoveDown_Small);
        break;
    default:
        break;
    }
}

void TFormNbx4Main::MyWM_TaoDiColorButtonClick(int32_t ALParam)
{
    if (FEditMode != emStandard) {
        TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(MustBeStandardMode));
        return;
    }
    Operation_TaoDi_Color_FromSelection(TGPColor(uint32_t(ALParam)));
}
