/*
 * Turns the records of attached arcs and hairpins into path items, and those into the elements a
 * symbol draws. An arc record is first converted to the arc symbol's record so that symbol's
 * static builders can draw it, and one path function serves both the elements and the bounds. A
 * hairpin is two stroked arms whose finished paths are kept in a store keyed by shape, so
 * CreateElements looks there before it builds. Taking in a new record, or a new arc length, marks
 * the symbol for update.
 */
#include "Nbx4.Symbol.AttachArc.h"

#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.GDIPlus.Pen.h"
#include "Nbx4.Symbol.Reuse.h"

#include <QHash>

namespace {

// The records keep one flag for both sides, so a set does not survive a round trip: SetOcupy with
// atotUp alone stores true, and Ocupy then returns atotUp and atotDown.
TNbx4AttachmentsOcupyTypes UpAndDownWhen(bool bOcupy)
{
    TNbx4AttachmentsOcupyTypes Result;
    if (bOcupy) {
        Result.Add(atotUp);
        Result.Add(atotDown);
    }
    return Result;
}

} // namespace

// ---- Attached arc ---------------------------------------------------------------------------

TrecNbx4SymbolArc AttachArc_ToSymbolRecArc(const TrecNbx4SymbolAttachArc &ARec)
{
    TrecNbx4SymbolArc Arc;
    // Defaults come first, as they would wipe the fields filled below.
    Arc.SetToDefault();
    Arc.NoteStyleIndex = ARec.NoteStyleIndex;
    Arc.ABCInfo = TrecNbx4ArcABCInfo();
    Arc.ABCInfo.TupletNumber = ARec.TupletNumber;
    Arc.ABCInfo.ArrowStyle = ARec.ArrowStyle;
    Arc.Style.Initialize(ARec.Shape, ARec.ContinueStyle);
    Arc.ArcLength_Full = ARec.Length_Full;
    Arc.ArcLength_LeftOrRight = ARec.Length_LeftOrRight;
    // Must follow the lengths, because height and thickness are derived from them.
    Arc.GetArcHeightAndThicknessFromArcLength();
    return Arc;
}

void AttachArc_GetPathes(const TrecNbx4SymbolAttachArc &ARec, TNbx4SymbolPathItems &AItems)
{
    TrecNbx4SymbolArc Arc = AttachArc_ToSymbolRecArc(ARec);
    Arc.Check();
    const TGPPointF Origin;
    // The two tests leave one case out: a half with a tuplet number matches neither and adds
    // nothing. A numbered whole arc goes to the ellipse builder for any shape, which reaches it
    // only as IsFill().
    if (ARec.TupletNumber == 0)
        TNbx4SymbolArc::CreatePathes_Arc_NoTuplet(Arc, Origin, AItems);
    else if (ARec.IsFull())
        TNbx4SymbolArc::CreatePathes_Arc_Ellispe_Full_WithTuplet(Origin, Arc.ArcLength_Full, Arc.FArcHeight,
            Arc.FArcThickness, Arc.IsFill(), ARec.TupletNumber, Arc.GetDigitSize().Width, AItems);
    // Heads, dots and bars belong to whole arcs, so a half stops here whatever its arrow style.
    if (!ARec.IsFull()) return;

    const float L = Arc.ArcLength_Full;
    // Separate tests, not an else chain: aasArrowAndDot passes this one and the next, and so adds
    // two filled paths.
    if (ARec.ArrowStyle == aasArrow || ARec.ArrowStyle == aasArrowAndDot)
        SymbolPathes_AddFillPath(AItems, TNbx4SymbolArc::_CreateArrow(Origin, L));
    if (ARec.ArrowStyle == aasDot || ARec.ArrowStyle == aasArrowAndDot)
        SymbolPathes_AddFillPath(AItems, TNbx4SymbolArc::_CreateDot(Origin, L, Arc.FArcHeight));
    if (ARec.ArrowStyle == aasHorzLine) SymbolPathes_AddFillPath(AItems, TNbx4SymbolArc::_CreateHorzLine(Origin, L));
}

TNbx4SymbolAttachArc::TNbx4SymbolAttachArc(const TrecNbx4SymbolAttachArc &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolAttachArc::AssignSymbolRec(const TrecNbx4SymbolAttachArc &ARec)
{
    SymbolRec = ARec;
    SetNeedUpdate(true);
}

void TNbx4SymbolAttachArc::SetLength(float AValue)
{
    SymbolRec.SetLength(AValue);
    SetNeedUpdate(true);
}

TNbx4AttachmentsOcupyTypes TNbx4SymbolAttachArc::Ocupy() const
{
    return UpAndDownWhen(SymbolRec.bOcupy);
}

void TNbx4SymbolAttachArc::SetOcupy(TNbx4AttachmentsOcupyTypes AValue)
{
    SymbolRec.bOcupy = !AValue.IsEmpty();
}

void TNbx4SymbolAttachArc::CalcBounds(TGPRectF &ABounds)
{
    // Existing elements already give the ink box. Without them the paths are built just to be
    // measured, and no elements are made.
    if (ElementsCount() > 0) {
        ABounds = BlackBox();
        return;
    }
    TNbx4SymbolPathItems Items;
    AttachArc_GetPathes(SymbolRec, Items);
    ABounds = TGPRectF();
    for (const TrecNbx4SymbolPathItem &Item : Items) {
        // A stroke reaches half its pen width beyond its path, so stroked items are measured with
        // a pen of that width. The colour has no effect on the bounds.
        const TGPPen Pen(0xFF000000u, Item.PenWidth);
        GPRectF_Merge(ABounds, Item.AType == spitFill ? Item.APath.GetBounds() : Item.APath.GetBounds(nullptr, &Pen),
            false, false);
    }
}

void TNbx4SymbolAttachArc::CreateElements()
{
    TNbx4SymbolPathItems Items;
    AttachArc_GetPathes(SymbolRec, Items);
    AddElementsFromSymbolPathes(Items);
}

// ---- Hairpin --------------------------------------------------------------------------------

void AttachDynamic_GetPathes(const TrecNbx4SymbolAttachDynamic &ARec, TNbx4SymbolPathItems &AItems)
{
    float h = 0.0f, t = 0.0f;
    ARec.GetHeightAndThickness(h, t);
    TNbx4SymbolAttachDynamic::CreatePathces_Dynamic(ARec.bJianRuo, ARec.bPartial, ARec.Length, h, t, AItems);
}

void TNbx4SymbolAttachDynamic::CreatePathces_Dynamic(
    bool bJianRuo, bool bPartial, float ALength, float AHeight, float AThickness, TNbx4SymbolPathItems &AItems)
{
    // With a height of 4, h2 is 2 and h4 is 1: the wide end spans -2 to 2, and the narrow end of a
    // partial wedge spans -1 to 1.
    const float L = ALength, h2 = AHeight / 2.0f, h4 = AHeight / 4.0f;
    TGPGraphicsPath Path;
    if (!bPartial) {
        if (bJianRuo)
            Path.AddLines({TGPPointF {0.0f, -h2}, TGPPointF {L, 0.0f}, TGPPointF {0.0f, h2}});
        else
            Path.AddLines({TGPPointF {L, -h2}, TGPPointF {0.0f, 0.0f}, TGPPointF {L, h2}});
    } else if (bJianRuo) {
        Path.AddLine(0.0f, -h2, L, -h4);
        // Without a new figure GDI+ would join the end of the upper arm to the start of the lower
        // one with a line across the wedge.
        Path.StartFigure();
        Path.AddLine(0.0f, h2, L, h4);
    } else {
        Path.AddLine(0.0f, -h4, L, -h2);
        Path.StartFigure();
        Path.AddLine(0.0f, h4, L, h2);
    }
    SymbolPathes_AddSolidStrokePath(AItems, Path, AThickness);
}

TNbx4SymbolAttachDynamic::TNbx4SymbolAttachDynamic(const TrecNbx4SymbolAttachDynamic &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolAttachDynamic::AssignSymbolRec(const TrecNbx4SymbolAttachDynamic &ARec)
{
    SymbolRec = ARec;
    SetNeedUpdate(true);
}

TNbx4AttachmentsOcupyTypes TNbx4SymbolAttachDynamic::Ocupy() const
{
    return UpAndDownWhen(SymbolRec.bOcupy);
}

void TNbx4SymbolAttachDynamic::SetOcupy(TNbx4AttachmentsOcupyTypes AValue)
{
    SymbolRec.bOcupy = !AValue.IsEmpty();
}

namespace {

// A hairpin's paths follow from its shape alone (its opening and stroke from its digit size).
struct THairpinReuseKey
{
    bool bJianRuo = false;
    bool bPartial = false;
    float Length = 0.0f;
    float Height = 0.0f;
    float Thickness = 0.0f;

    // Floats are compared exactly, so two lengths that differ in the last bit are different keys.
    bool operator==(const THairpinReuseKey &) const = default;
};

struct THairpinReuseKeyHash
{
    std::size_t operator()(const THairpinReuseKey &AKey) const
    {
        // Hashes the same five fields that equality compares. Anything new that changes the paths
        // has to join the key, or hairpins of different shape would share one entry.
        return qHashMulti(0, AKey.Length, AKey.Height, AKey.Thickness, int(AKey.bJianRuo), int(AKey.bPartial));
    }
};

TNbx4SymbolReuseStore<THairpinReuseKey, TNbx4SymbolPathItems, THairpinReuseKeyHash> &HairpinPathesReuse()
{
    // Made on the first call and shared by all hairpins until the program ends.
    static TNbx4SymbolReuseStore<THairpinReuseKey, TNbx4SymbolPathItems, THairpinReuseKeyHash> Store;
    return Store;
}

} // namespace

// Inside a build, a hairpin of the same shape as one an earlier build made takes its paths.
void TNbx4SymbolAttachDynamic::CreateElements()
{
    THairpinReuseKey Key {SymbolRec.bJianRuo, SymbolRec.bPartial, SymbolRec.Length};
    // Completes the key, so it has to run before the lookup: the braces above set just the first
    // three fields.
    SymbolRec.GetHeightAndThickness(Key.Height, Key.Thickness);
    if (const TNbx4SymbolPathItems *Kept = HairpinPathesReuse().Find(Key)) {
        AddElementsFromSymbolPathes(*Kept);
        return;
    }
    TNbx4SymbolPathItems Items;
    AttachDynamic_GetPathes(SymbolRec, Items);
    AddElementsFromSymbolPathes(Items);
    // The items are moved away here, so this comes after the elements have been made from them.
    HairpinPathesReuse().Add(Key, std::move(Items));
}
