/*
 * Turns a short melody with lyrics into a symbol and answers where its notes and the editing
 * cursor stand. AttachBranch_GetPathes is the centre: it brings the record's built data up to date
 * under the right chord sub-style, fetches paths and bounds in the voice's own coordinates, then
 * applies the record's transform. Drawing and measuring both go through it, while the edit
 * position queries read the data directly with GetDataPtr(false) and ask for no forced rebuild.
 * Positions from the data are untransformed, so anything placed on the page must go through the
 * matrix and then be shifted by Pos.
 */
#include "Nbx4.Symbol.AttachBranch.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.GraphicsHelpers.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.AttachBranch.Data.h"
#include "Nbx4.Symbol.Note.h"
#include "Nbx4.Symbol.Reuse.h"

namespace {

// The document options' chord sub-style, set for the lifetime of the guard and put back after.
class TChordSubStyleGuard
{
public:
    // An inactive guard reads and writes nothing, so callers can create one unconditionally and
    // let the flag decide.
    TChordSubStyleGuard(bool bActive, TNbx4NoteSubStyle ASubStyle)
        : FActive(bActive)
    {
        if (!FActive) return;
        TNbx4NoteSubStyle &Value = Nbx4Globals().DocOptions.Param_Chord.NoteSubStyle;
        FSaved = Value;
        Value = ASubStyle;
    }
    ~TChordSubStyleGuard()
    {
        if (FActive) Nbx4Globals().DocOptions.Param_Chord.NoteSubStyle = FSaved;
    }
    // A copy would write the saved value back a second time, possibly after the option had been
    // set anew, so copying is ruled out.
    TChordSubStyleGuard(const TChordSubStyleGuard &) = delete;
    TChordSubStyleGuard &operator=(const TChordSubStyleGuard &) = delete;

private:
    bool FActive = false;
    TNbx4NoteSubStyle FSaved = nssNormal;
};

} // namespace

void AttachBranch_GetPathes(
    TrecNbx4SymbolAttachBranch &ARec, TNbx4SymbolPathItems &AItems, TGPRectF &ABounds, bool bOnlyCalc)
{
    // Cleared first, because the return on missing data leaves before any bounds are computed.
    ABounds = TGPRectF();
    TGPRectF Bounds;
    {
        // The guard must stand before IsBuiltFrom is asked, since that check has to see the same
        // chord sub-style the build would use. The inner block ends its life before the transform
        // work, which does not depend on the option.
        const TChordSubStyleGuard Guard(ARec.bForceUseSubStyle, ARec.SubStyleToForceUse);
        // Built again only when the record (or the options it was built under) changed.
        const PNbx4AttachBranchData Built = ARec.GetDataPtrIfBuilt();
        const TrecNbx4AttachBranchData *Data = ARec.GetDataPtr(!Built || !Built->IsBuiltFrom(ARec));
        if (!Data) return;
        // Inside a build the data's paths are made once per data (a data kept between builds is
        // shared by the voices of its inputs); the bounds never need them.
        if (bOnlyCalc || !TNbx4SymbolReuse::IsActive()) {
            Data->GetPathes(AItems, Bounds, bOnlyCalc);
        } else {
            // The epoch is stamped last, after the paths are complete. If GetPathes throws, the
            // old epoch stays and the next call makes the paths again instead of using a
            // half-filled list.
            if (Data->FKeptPathesEpoch != TNbx4SymbolReuse::Epoch()) {
                Data->FKeptPathes.clear();
                Data->GetPathes(Data->FKeptPathes, Data->FKeptPathesBounds, false);
                Data->FKeptPathesEpoch = TNbx4SymbolReuse::Epoch();
            }
            // The kept list stays in the voice's own coordinates. Each symbol adds its items to
            // its own list and applies its own transform there, so records with different
            // transforms can share one data.
            AItems.insert(AItems.end(), Data->FKeptPathes.begin(), Data->FKeptPathes.end());
            Bounds = Data->FKeptPathesBounds;
        }
    }
    const TGPMatrix Matrix = SymbolTransform2_GetMatrix(ARec.Transform);
    ABounds = TRkGDIPlusPath::GetNewBoundsAfterTransform(Bounds, &Matrix);
    // The matrix is applied to the whole of AItems, not only to what was added here, so the caller
    // must pass a list that holds nothing else. CreateElements and AttachBranch_GetBounds both
    // pass a fresh one.
    if (!bOnlyCalc && !Matrix.IsIdentity()) SymbolPathes_Transform(AItems, Matrix);
}

TGPRectF AttachBranch_GetBounds(TrecNbx4SymbolAttachBranch &ARec)
{
    TNbx4SymbolPathItems Items;
    TGPRectF Bounds;
    AttachBranch_GetPathes(ARec, Items, Bounds, true);
    return Bounds;
}

TGPRectF AttachBranch_GetBoundsOfAfterZip(TrecNbx4SymbolAttachBranch &ARec)
{
    ARec.bForceUseSubStyle = true;
    ARec.SubStyleToForceUse = nssZip;
    return AttachBranch_GetBounds(ARec);
}

// ---- The symbol ------------------------------------------------------------------------------------

TNbx4SymbolAttachBranch::TNbx4SymbolAttachBranch(const QString &AABCText_Voice, const QString &AABCText_Lyrics)
{
    SymbolRec.Initialize(
        ABC_Text_LineBreaksToSpaces(AABCText_Voice), ABC_Text_LineBreaksToSpaces(AABCText_Lyrics), nssNormal, 1.0f);
    AfterAssignSymbolRec();
    bWithinAttachBranch = true;
    bWithinAttachBranchAndForceSubStyle = true;
}

TNbx4SymbolAttachBranch::TNbx4SymbolAttachBranch(const TrecNbx4SymbolAttachBranch &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolAttachBranch::AssignSymbolRec(const TrecNbx4SymbolAttachBranch &ARec)
{
    SymbolRec = ARec;
    AfterAssignSymbolRec();
    SetNeedUpdate(true);
}

void TNbx4SymbolAttachBranch::CalcBounds(TGPRectF &ABounds)
{
    ABounds = AttachBranch_GetBounds(SymbolRec);
}

void TNbx4SymbolAttachBranch::CreateElements()
{
    TNbx4SymbolPathItems Items;
    TGPRectF Bounds;
    AttachBranch_GetPathes(SymbolRec, Items, Bounds, false);
    AddElementsFromSymbolPathes(Items);
}

int32_t TNbx4SymbolAttachBranch::GetBasicSymbolCount_WithRightline()
{
    // False asks for the data without forcing an update, so counting positions does not by itself
    // cause a rebuild.
    const TrecNbx4AttachBranchData *Data = GetDataPtr(false);
    return Data ? Data->Basic_GetSymbolCount_WithRightline() : 0;
}

void TNbx4SymbolAttachBranch::Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
    int32_t AIndexWithRightline, int32_t &ASymbolIndex, int32_t &ARightlineIndex)
{
    // The defaults are the answer when there is no data: index -1 names no symbol, and
    // GetCursorX_FromEditPos then falls back to Pos.X.
    ASymbolIndex = -1;
    ARightlineIndex = 0;
    if (const TrecNbx4AttachBranchData *Data = GetDataPtr(false))
        Data->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
            AIndexWithRightline, ASymbolIndex, ARightlineIndex);
}

TGPPointF TNbx4SymbolAttachBranch::GetBasicSymbolRefPt(int32_t ABasicIndex)
{
    const TrecNbx4AttachBranchData *Data = GetDataPtr(false);
    return Data ? Data->Basic_GetSymbolPos(ABasicIndex) : TGPPointF();
}

bool TNbx4SymbolAttachBranch::IsDrawnMirrored() const
{
    // Sends the unit vector (1, 0) through the matrix as a vector, so the translation has no part
    // in it. A horizontal scale of -1 gives X = -1 and counts as mirrored; a half turn gives the
    // same X and counts too.
    return SymbolTransform2_GetMatrix(SymbolRec.Transform).TransformVector(TGPPointF {1.0f, 0.0f}).X < 0.0f;
}

// The voice's paths are drawn through its transform: a place inside the voice is moved through the
// same matrix, on the baseline.
float TNbx4SymbolAttachBranch::GetCursorX_FromEditPos(int32_t ASymbolPos_WithRightline)
{
    // These bounds already include the transform, so the edge is picked directly: the first symbol
    // of a mirrored voice lies at the right.
    if (ASymbolPos_WithRightline < 0) return IsDrawnMirrored() ? BoundsWithPos().GetRight() : BoundsWithPos().GetLeft();
    int32_t Index = -1, Rightline = 0;
    Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(ASymbolPos_WithRightline, Index, Rightline);
    const TrecNbx4AttachBranchData *Data = GetDataPtr(false);
    TNbx4Symbol *S = Data ? Data->Basic_GetSymbol(Index) : nullptr;
    if (!S) return Pos().X;
    // X is still in the voice's own coordinates here; the transform comes only in the last line.
    float X = S->BoundsWithPos().GetRight();
    if (S->IsNote() && S->WithRightline()) {
        const TNbx4SymbolNote *Note = static_cast<const TNbx4SymbolNote *>(S);
        // Right line rectangles count from 0 while Rightline counts from 1, with 0 meaning the
        // note itself. Both rectangles are relative to the note, hence its Pos.X is added. A note
        // at 10 whose first dash ends at 5 gives X = 15; with a transform that only scales by 0.5
        // and the voice at 100, the cursor stands at 107.5.
        const TGPRectF R = Rightline > 0 ? Note->GetRightlineRect(Rightline - 1) : Note->BasicBounds();
        X = S->Pos().X + R.GetRight();
    }
    return Pos().X + SymbolTransform2_GetMatrix(SymbolRec.Transform).TransformPoint(TGPPointF {X, 0.0f}).X;
}
