// The attached symbols: lyrics, articulations, arcs, voltas and the items of .Attachments, each
// hanging on a basic symbol.

#include "Nbx4.SimpleBuffer.h"

void TNbx4SimpleBuffer::Attach_Clear()
{
    AttachBuffer.clear();
    FLyric_FirstRun = TRkRange::Invalid();
    FLyric_FirstRunClosed = false;
    FLyric_FirstRunCount = 0;
}

bool TNbx4SimpleBuffer::Attach_IsAttachments(int32_t AIndex) const
{
    const TNbx4Symbol *S = Attach_GetSymbol(AIndex);
    return S && S->IsAttachments();
}

namespace {

template <typename TTest> int32_t LastAttachIndexOf(const TNbx4AttachBuffer &ABuffer, TTest ATest)
{
    for (int32_t i = int32_t(ABuffer.size()) - 1; i >= 0; --i)
        if (ABuffer[i].Symbol && ATest(*ABuffer[i].Symbol)) return i;
    return -1;
}

} // namespace

int32_t TNbx4SimpleBuffer::Attach_GetLastArticulation() const
{
    return LastAttachIndexOf(AttachBuffer, [](const TNbx4Symbol &S) { return S.IsArticulation(); });
}

int32_t TNbx4SimpleBuffer::Attach_GetLastLyric() const
{
    return LastAttachIndexOf(AttachBuffer, [](const TNbx4Symbol &S) { return S.IsLyric(); });
}

int32_t TNbx4SimpleBuffer::Attach_GetLastAttachments() const
{
    return LastAttachIndexOf(AttachBuffer, [](const TNbx4Symbol &S) { return S.IsAttachments(); });
}

// The groups are built in the order articulations, lyrics, .Attachments items, so a new item goes
// after the last of the latest group present.
int32_t TNbx4SimpleBuffer::Attach_GetNewPosForAddAttachments() const
{
    for (int32_t Last : {Attach_GetLastAttachments(), Attach_GetLastLyric(), Attach_GetLastArticulation()})
        if (Last >= 0) return Last + 1;
    return 0;
}
