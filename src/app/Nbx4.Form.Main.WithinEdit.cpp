// Editing a temporary voice in place: its cursor, its keys and its pad.

#include "Nbx4.Form.Main.h"

#include "Nbx4.SimpleBuffer.h"

bool TFormNbx4Main::GetWithinSymbolEditEnabled() const
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    return ABuffer && ABuffer->WithinSymbolEdit_GetEnable();
}

void TFormNbx4Main::SetWithinSymbolEditEnabled(bool AValue)
{
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return;
    if (AValue) {
        TrecNbx4WithinSymbolEditStatusInfo AInfo;
        AInfo.bEnable = true;
        AInfo.BufferIndex_Branch = ABuffer->Highlight_GetAttachIndex();
        AInfo.WithinSymbolPos_Branch = -1;
        ABuffer->InternalStatus.WithinSymbolEditStatusInfo = AInfo;
        ABuffer->WithinSymbolEdit_UpdataSymbolStatus(true);
    } else {
        ABuffer->WithinSymbolEdit_Disable();
    }
    Redraw_Fast(false);
}
