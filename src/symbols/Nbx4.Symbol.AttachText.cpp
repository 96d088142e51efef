/*
 * Reads an attached text into elements, draws or measures them, and answers what kind of figure
 * the text is. Bounds and paths follow the same route: lay the elements out at the origin, centre
 * them across, then apply the record's transform. Reuse stores keyed by the record's drawing
 * inputs, or by the text alone for elements, let one build take over what an earlier one made. The
 * Is... queries mostly look at a text of exactly one element, and some replace its direction or
 * length by what the transformed bounds show.
 */
#include "Nbx4.Symbol.AttachText.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.ABC.TaoDi.h"
#include "Nbx4.ABC.VoiceText.h"
#include "Nbx4.Basic.GraphicsHelpers.h"
#include "Nbx4.Symbol.Reuse.h"
#include "Nbx4.Symbol.Text.h"

#include <QHash>

namespace {

// The text's path (or only its box) with its left-middle point on the origin.
TGPRectF TextAtOrigin(
    const TNbx4TextElementArray &AElements, TNbx4FontUsage AFontUsage, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    TGPRectF Box;
    // The path is reset first, so an empty array gives an empty path and a default box, which the
    // callers catch with IsEmptyArea.
    APath = TGPGraphicsPath();
    if (!AElements.empty())
        CreatePath_Text_FromElementArray(AElements, TGPPointF {0.0f, 0.0f}, APath, bOnlyCalc, Box, AFontUsage);
    return Box;
}

// An unfilled rectangle or ellipse alone: its pen width (0.1 digit widths) and dash flag.
bool StrokeOf(const TNbx4TextElementArray &AElements, const TrecNbx4NoteStyleIndex &AStyle, float &APenWidth,
    bool &bDashed, bool &bEllipse)
{
    APenWidth = 0.0f;
    bDashed = false;
    bEllipse = false;
    // A rectangle or ellipse beside other elements is not stroked; the whole text is then filled
    // as one path.
    if (AElements.size() != 1) return false;
    TGPSizeF Size;
    bool bFilled = false;
    // The empty branch is meant: the call has already set bDashed and bFilled, and bEllipse stays
    // false for a rectangle.
    if (AElements.front().IsRectangle(Size, bDashed, bFilled)) {
    } else if (AElements.front().IsEllipse(Size, bDashed, bFilled)) {
        bEllipse = true;
    } else {
        return false;
    }
    if (bFilled) {
        // A filled shape has no outline, so its dash flag is cleared before the caller sees it.
        bDashed = false;
        return false;
    }
    // A digit 2 mm wide gives a pen of 0.2 mm.
    APenWidth = 0.1f * AStyle.GetDigitSize().Width;
    return true;
}

TGPRectF BoundsOf(const TNbx4TextElementArray &AElements, const TrecNbx4SymbolAttachText &ARec)
{
    TGPGraphicsPath Unused;
    TGPRectF Box = TextAtOrigin(AElements, ARec.FontUsage, true, Unused);
    if (Box.IsEmptyArea()) return TGPRectF();
    // Centres the box across: one from X = 0 with width 10 now starts at -5. PathesOf must make
    // the same shift before its transform, or ink and bounds part.
    Box.X -= Box.Width / 2.0f;
    const TGPMatrix Matrix = SymbolTransform2_GetMatrix(ARec.Transform);
    return TRkGDIPlusPath::GetNewBoundsAfterTransform(Box, &Matrix);
}

void PathesOf(
    const TNbx4TextElementArray &AElements, const TrecNbx4SymbolAttachText &ARec, TNbx4SymbolPathItems &AItems)
{
    AItems.clear();
    TGPGraphicsPath Path;
    const TGPRectF Box = TextAtOrigin(AElements, ARec.FontUsage, false, Path);
    if (Box.IsEmptyArea()) return;
    TGPMatrix Matrix = SymbolTransform2_GetMatrix(ARec.Transform);
    float Pen = 0.0f;
    bool bDashed = false, bEllipse = false;
    if (StrokeOf(AElements, ARec.NoteStyleIndex, Pen, bDashed, bEllipse)) {
        // The outline alone, drawn inside the box so that the ink stays within the bounds.
        TGPRectF Shape = Box;
        // Half a pen comes off each side: a 10 by 6 box with a 0.2 pen gives a 9.8 by 5.8 shape,
        // whose stroke reaches back out to 10 by 6 before any transform.
        Shape.Inflate(-Pen / 2.0f, -Pen / 2.0f);
        Path = bEllipse ? TRkGDIPlusPath::CreateEllispe(Shape) : TRkGDIPlusPath::CreateRect(Shape);
        // The shift uses Box, not the narrower Shape. Shape is inset equally on both sides, so it
        // ends up centred like the bounds.
        TRkGDIPlusPath::PathTranslate(Path, -Box.Width / 2.0f, 0.0f);
        // Transforming before stroking keeps the pen at its own width, whatever Sx and Sy are.
        Path.Transform(Matrix);
        AItems = bDashed ? SymbolPathes_FromDashedStrokePath(Path, Pen) : SymbolPathes_FromSolidStrokePath(Path, Pen);
        return;
    }
    TRkGDIPlusPath::PathTranslate(Path, -Box.Width / 2.0f, 0.0f);
    Path.Transform(Matrix);
    SymbolPathes_AddFillPath(AItems, Path);
}

// Everything an attached text's paths and bounds are made of, besides the program-wide inputs that
// the reuse compares once per build.
struct TAttachTextReuseKey
{
    QString Text;
    TNbx4FontUsage FontUsage = fuAttachText1;
    TrecNbx4NoteStyleIndex Style;
    float Sx = 1.0f;
    float Sy = 1.0f;
    bool bMirror = false;
    bool bItalic = false;
    TNbx4RotateType Rotate = rtNone;
    float Angle = 0.0f;

    explicit TAttachTextReuseKey(const TrecNbx4SymbolAttachText &ARec)
        : Text(ARec.Text_ABC)
        , FontUsage(ARec.FontUsage)
        , Style(ARec.NoteStyleIndex)
        , Sx(ARec.Transform.Sx)
        , Sy(ARec.Transform.Sy)
        , bMirror(ARec.Transform.bMirror)
        , bItalic(ARec.Transform.bItalic)
        , Rotate(ARec.Transform.Rotate.aType)
        , Angle(ARec.Transform.Rotate.Angle)
    {
    }
    // Compares each member exactly, floats included. A record field that comes to affect the
    // drawing must be added to this key, or texts differing only in that field would share one
    // result.
    bool operator==(const TAttachTextReuseKey &) const = default;
};

struct TAttachTextReuseKeyHash
{
    std::size_t operator()(const TAttachTextReuseKey &AKey) const
    {
        // Mirror, italic and rotation are left out. Keys that differ only there share a hash value
        // and are told apart by operator==, which costs time but not correctness.
        return qHashMulti(
            0, AKey.Text, int(AKey.FontUsage), int(AKey.Style.MainStyle), int(AKey.Style.SubStyle), AKey.Sx, AKey.Sy);
    }
};

// Paths and bounds have separate stores under the same key, because a text may be measured without
// being drawn.
TNbx4SymbolReuseStore<TAttachTextReuseKey, TNbx4SymbolPathItems, TAttachTextReuseKeyHash> &AttachTextPathesReuse()
{
    static TNbx4SymbolReuseStore<TAttachTextReuseKey, TNbx4SymbolPathItems, TAttachTextReuseKeyHash> Store;
    return Store;
}

TNbx4SymbolReuseStore<TAttachTextReuseKey, TGPRectF, TAttachTextReuseKeyHash> &AttachTextBoundsReuse()
{
    static TNbx4SymbolReuseStore<TAttachTextReuseKey, TGPRectF, TAttachTextReuseKeyHash> Store;
    return Store;
}

// The text's elements as read from its text, taken again inside a build when an earlier build
// read the same text.
std::shared_ptr<const TNbx4TextElementArray> ElementsOf(const QString &AText)
{
    struct TTextHash
    {
        std::size_t operator()(const QString &AKey) const { return qHash(AKey); }
    };
    static TNbx4SymbolReuseStore<QString, std::shared_ptr<const TNbx4TextElementArray>, TTextHash> Store;
    // Returning a copy of the shared pointer keeps the elements alive for the caller, whatever the
    // store later does with its entry.
    if (const std::shared_ptr<const TNbx4TextElementArray> *Kept = Store.Find(AText)) return *Kept;
    // The array is const because the store and several symbols may hold the same one.
    auto Elements = std::make_shared<const TNbx4TextElementArray>(GetElementArray_FromABCText(AText));
    Store.Add(AText, Elements);
    return Elements;
}

} // namespace

void AttachText_InitializeToBarNumber(
    TrecNbx4SymbolAttachText &ARec, int32_t ANumber, int32_t AFrameType, TNbx4AttachmentsOcupyTypes AOcupy)
{
    ARec.SetToDefault();
    // The text and Ocupy are set after SetToDefault, which would otherwise reset them.
    ARec.SetABCText(GetABCText_BarNumber(ANumber, AFrameType, 1));
    ARec.Ocupy = AOcupy;
}

bool AttachText_PathIsEmpty(const QString &AText)
{
    TGPGraphicsPath Path;
    TGPRectF Box;
    // The path is really built here (bOnlyCalc is false), since the answer depends on its content
    // and not on the box.
    CreatePath_Text_FromABCText(AText, TGPPointF {0.0f, 0.0f}, Path, false, Box, fuDefault);
    return Path.IsEmpty();
}

// Inside a build, bounds made in an earlier build from the same record are taken again.
TGPRectF AttachText_GetBounds(const TrecNbx4SymbolAttachText &ARec)
{
    // Outside a build neither a key is made nor the store touched; the bounds are worked out
    // afresh.
    if (!TNbx4SymbolReuse::IsActive()) return BoundsOf(GetElementArray_FromABCText(ARec.Text_ABC), ARec);
    TAttachTextReuseKey Key(ARec);
    if (const TGPRectF *Kept = AttachTextBoundsReuse().Find(Key)) return *Kept;
    const TGPRectF Bounds = BoundsOf(GetElementArray_FromABCText(ARec.Text_ABC), ARec);
    // Key is moved away here, so it must not be used after this line.
    AttachTextBoundsReuse().Add(std::move(Key), Bounds);
    return Bounds;
}

void AttachText_GetPathes(const TrecNbx4SymbolAttachText &ARec, TNbx4SymbolPathItems &AItems)
{
    // Builds the paths anew on each call; only the symbol's CreateElements goes through the path
    // store.
    PathesOf(GetElementArray_FromABCText(ARec.Text_ABC), ARec, AItems);
}

// ---- The symbol ---------------------------------------------------------------------------------

TNbx4SymbolAttachText::TNbx4SymbolAttachText(const TrecNbx4SymbolAttachText &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolAttachText::AssignSymbolRec(const TrecNbx4SymbolAttachText &ARec)
{
    SymbolRec = ARec;
    // The kept elements need no reset here, because Elements() compares their text with the
    // record's.
    SetNeedUpdate(true);
}

const TNbx4TextElementArray &TNbx4SymbolAttachText::Elements()
{
    // The text comparison notices a changed record. The flag covers the first call, when an empty
    // Text_ABC could equal FElementsText although nothing has been read.
    if (!bElementsRead || FElementsText != SymbolRec.Text_ABC) {
        FElements = ElementsOf(SymbolRec.Text_ABC);
        FElementsText = SymbolRec.Text_ABC;
        bElementsRead = true;
    }
    // The reference holds only until a call after a text change, which replaces FElements.
    return *FElements;
}

const TRecNbx4TextElement *TNbx4SymbolAttachText::Single()
{
    const TNbx4TextElementArray &E = Elements();
    // No element and several elements both give null, so the queries below answer false for them.
    return E.size() == 1 ? &E.front() : nullptr;
}

// A text made in an earlier build from the same record takes that build's paths.
void TNbx4SymbolAttachText::CreateElements()
{
    TAttachTextReuseKey Key(SymbolRec);
    if (const TNbx4SymbolPathItems *Kept = AttachTextPathesReuse().Find(Key)) {
        AddElementsFromSymbolPathes(*Kept);
        return;
    }
    TNbx4SymbolPathItems Items;
    PathesOf(Elements(), SymbolRec, Items);
    // The elements are added before Items is moved into the store; the other way round they would
    // be made from a moved-from list.
    AddElementsFromSymbolPathes(Items);
    AttachTextPathesReuse().Add(std::move(Key), std::move(Items));
}

bool TNbx4SymbolAttachText::IsTaoDi() const
{
    // The raw text is tested first, so a text that cannot be a mark is not read into elements.
    if (!TaoDi_MayBeMarkText(SymbolRec.Text_ABC)) return false;
    TNbx4TaoDiStyle Style = tds12Holes;
    TNbx4TaoDiHoles Holes = 0;
    // Being const, this method takes the elements from ElementsOf rather than through the caching
    // Elements().
    return TaoDi_IsMark(*ElementsOf(SymbolRec.Text_ABC), Style, Holes);
}

bool TNbx4SymbolAttachText::VerticalFromBounds()
{
    const TGPRectF Box = Bounds();
    // A box 2 wide and 30 high is vertical. A square one, or one higher by no more than 0.01,
    // counts as horizontal.
    return Box.Height - Box.Width > 0.01f;
}

bool TNbx4SymbolAttachText::IsArc(float &ALength, int32_t &AStyle)
{
    const TRecNbx4TextElement *E = Single();
    return E && E->IsArc(ALength, AStyle);
}

bool TNbx4SymbolAttachText::IsBarNumber(QString &AText, int32_t &AFrameType)
{
    // Cleared first, so a text without a single element leaves no old value in AText; the other
    // text queries do the same.
    AText.clear();
    const TRecNbx4TextElement *E = Single();
    return E && E->IsBarNumber(AText, AFrameType);
}

bool TNbx4SymbolAttachText::IsChordName(QString &AText)
{
    AText.clear();
    const TRecNbx4TextElement *E = Single();
    return E && E->IsChordName(AText);
}

bool TNbx4SymbolAttachText::IsChord_SingleNote(TrecNbx4Pitch &APitch, TNbx4NoteSubStyle &ASubStyle)
{
    const TRecNbx4TextElement *E = Single();
    return E && E->IsChord_SingleNote(APitch, ASubStyle);
}

bool TNbx4SymbolAttachText::IsEllipse(TGPSizeF &ASize, bool &bDashed, bool &bFilled)
{
    const TRecNbx4TextElement *E = Single();
    return E && E->IsEllipse(ASize, bDashed, bFilled);
}

bool TNbx4SymbolAttachText::IsInsideMeasure(int32_t &AType, float &ALength, QString &AText)
{
    AText.clear();
    const TRecNbx4TextElement *E = Single();
    return E && E->IsInsideMeasure(AType, ALength, AText);
}

bool TNbx4SymbolAttachText::IsNormalText(QString &AText)
{
    AText.clear();
    const TRecNbx4TextElement *E = Single();
    return E && E->IsNormalText(AText);
}

bool TNbx4SymbolAttachText::IsNoteWithCircle(QString &AText)
{
    AText.clear();
    const TRecNbx4TextElement *E = Single();
    return E && E->IsNoteWithCircle(AText);
}

bool TNbx4SymbolAttachText::IsOnlyKey(TrecNbx4KeySignature &AKey)
{
    // A key with meters is no key alone.
    const TRecNbx4TextElement *E = Single();
    // AKey may already be written when the meters or a negative MainKey turn the answer to false,
    // so use it only on true.
    return E && E->IsOnlyKey(AKey) && E->KeyAndMeters.Meters.empty() && AKey.MainKey >= 0;
}

bool TNbx4SymbolAttachText::IsPureNote(TrecNbx4MusicPureNote &ANote)
{
    const TRecNbx4TextElement *E = Single();
    return E && E->IsPureNote(ANote);
}

bool TNbx4SymbolAttachText::IsRectangle(TGPSizeF &ASize, bool &bDashed, bool &bFilled)
{
    const TRecNbx4TextElement *E = Single();
    return E && E->IsRectangle(ASize, bDashed, bFilled);
}

bool TNbx4SymbolAttachText::IsRightGrace()
{
    const TRecNbx4TextElement *E = Single();
    return E && E->IsRightGrace();
}

bool TNbx4SymbolAttachText::IsPartName(QString &AName)
{
    AName.clear();
    // The font usage decides first: the same plain text under another usage is no part name, and
    // AName stays empty.
    return SymbolRec.FontUsage == fuPartName && IsNormalText(AName);
}

bool TNbx4SymbolAttachText::IsKeyChange(TrecNbx4KeySignature &AKey)
{
    if (IsOnlyKey(AKey)) return true;
    if (!SymbolRec.Text_ABC.startsWith(u'转')) return false;
    // All elements are searched, not a single one, as the leading character may stand in an
    // element of its own. The first key found wins, and its meters are dropped.
    for (const TRecNbx4TextElement &E : Elements()) {
        TrecNbx4KeyAndMeters Value;
        if (!E.IsKeyAndMeters(Value)) continue;
        AKey = Value.Key;
        return true;
    }
    return false;
}

bool TNbx4SymbolAttachText::IsNormalTextOnly() const
{
    return ABC_AttachText_IsNormalTextOnly(SymbolRec.Text_ABC);
}

bool TNbx4SymbolAttachText::IsStroke(float &APenWidth, bool &bDashed)
{
    bool bEllipse = false;
    return StrokeOf(Elements(), SymbolRec.NoteStyleIndex, APenWidth, bDashed, bEllipse);
}

bool TNbx4SymbolAttachText::IsGeneralLine(
    TNbx4GeneralLineType &AType, bool &bVert, TNbx4FangZiTextPos &ATextPos, QString &AText, float &ALength)
{
    AText.clear();
    const TRecNbx4TextElement *E = Single();
    if (!E || !E->IsGeneralLine(AType, bVert, ALength, AText, ATextPos)) return false;
    // The direction comes from the transformed bounds and replaces the element's own, so a line
    // turned by the record is reported as it appears. ALength stays the element's.
    bVert = VerticalFromBounds();
    return true;
}

bool TNbx4SymbolAttachText::IsSolidLine(bool &bVert, float &ALength)
{
    const TRecNbx4TextElement *E = Single();
    if (!E || !E->IsSolidLine(bVert, ALength)) return false;
    bVert = VerticalFromBounds();
    return true;
}

bool TNbx4SymbolAttachText::IsWaveLine(bool &bVert, float &ALength)
{
    const TRecNbx4TextElement *E = Single();
    if (!E || !E->IsWaveLine(bVert, ALength)) return false;
    bVert = VerticalFromBounds();
    return true;
}

bool TNbx4SymbolAttachText::IsScatterText(float &ALength, QStringList &ALines)
{
    ALines.clear();
    const TRecNbx4TextElement *E = Single();
    if (!E || !E->IsScatterText(ALength, ALines)) return false;
    // Here the element's length is replaced by the width after the transform, unlike in the line
    // queries above, which keep the element's own.
    ALength = Bounds().Width;
    return true;
}

bool TNbx4SymbolAttachText::IsLineSymbol(bool &bVert)
{
    bVert = false;
    float Length = 0.0f;
    // The line kinds are tried first because they take bVert from the bounds; the figures at the
    // end do not set a direction.
    if (IsWaveLine(bVert, Length) || IsSolidLine(bVert, Length)) return true;
    TNbx4GeneralLineType Type;
    TNbx4FangZiTextPos Pos;
    QString Text;
    if (IsGeneralLine(Type, bVert, Pos, Text, Length)) return true;
    TGPSizeF Size;
    bool bDashed = false, bFilled = false;
    int32_t Style = 0;
    QStringList Lines;
    // Style, Length and Text serve only as scratch outputs here. A rectangle counts as a line
    // symbol, while an ellipse is not asked for.
    return IsRectangle(Size, bDashed, bFilled) || IsArc(Length, Style) || IsInsideMeasure(Style, Length, Text)
        || IsScatterText(Length, Lines);
}
