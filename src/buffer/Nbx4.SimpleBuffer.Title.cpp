// The title block of the score.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Globals.h"

// Creates the title block from the .Title section (which also decides whether page 0 carries one
// and where its first line may start). There is no title block yet: the first line starts at the
// top margin, as it does under an empty title block.
void TNbx4SimpleBuffer::ProcessABCBuffer_SectionTitle()
{
    bWithTitleBlock = false;
    FirstLineTop_Min = Nbx4Globals().DocOptions.Param_Paper.MarginTop;
}

// The first key written in the title block; C while the score has no title block.
TrecNbx4KeySignature TNbx4SimpleBuffer::GetInitKey() const
{
    TrecNbx4KeySignature Key;
    Key.SetToDefault();
    return Key;
}
