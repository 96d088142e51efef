// The title block of the score.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.TitleBlock.h"

// Creates the title block from the .Title section (which also decides whether page 0 carries one
// and where its first line may start).
void TNbx4SimpleBuffer::ProcessABCBuffer_SectionTitle()
{
    CreateTitleBlock();
}

// Lays out the title block in the title block's layout rectangle. The first line may start no
// higher than the top margin plus the block's height (or the fixed height asked for) and a gap.
void TNbx4SimpleBuffer::CreateTitleBlock()
{
    const TNbx4Globals &G = Nbx4Globals();
    const TrecNbx4DocOptions &Options = G.DocOptions;
    const TGPRectF Layout = Options.GetLayoutRectForTitleBlock(G.AppOptions.General.GapForTitleBlock);
    TitleBlock_CreatePathes(
        Layout, ABCBuffer().Section_Title.Buffer, TitleBlockBounds, TitleBlockPathes, false, TitleItemsBoundsArray);
    bWithTitleBlock = TitleBlockBounds.Height > 0.0f;

    const float MarginTop = Options.Param_Paper.MarginTop;
    const bool bFixedHeight = Options.TitleBlock_HeightForLayout != 0.0f;
    float h = 0.0f;
    if (bFixedHeight) h = Options.TitleBlock_HeightForLayout;
    else if (bWithTitleBlock) h = TitleBlockBounds.GetBottom() - MarginTop;
    const float Gap = (bFixedHeight || bWithTitleBlock)
        ? Options.Param_VertSpacing.GapCoef_TitleBlock_Score * Options.GetNormalStyleDigitSize().Height
        : 0.0f;
    FirstLineTop_Min = MarginTop + h + Gap;
}

// The key written first in the title block, in semitones from C (0 without one).
int32_t TNbx4SimpleBuffer::GetInitKey() const
{
    return ABCBuffer().Section_Title.Buffer.GetFirstKey();
}

// The song title as the document's name.
QString TNbx4SimpleBuffer::GetTitleText() const
{
    return ABCBuffer().Section_Title.Buffer.GetTitleText();
}

bool TNbx4SimpleBuffer::IsEmpty_Title() const
{
    return TitleBlockPathes.empty();
}

bool TNbx4SimpleBuffer::IsEmpty_All() const
{
    return IsEmpty_Title() && Basic_IsEmpty() && Attach_GetCount() == 0 && PageBuffer_GetCount() == 0;
}
