/*
 * Turns the ABC text of a text symbol into one fill path and one bounding box. The text is parsed
 * into an array of elements, which the layout loop places from left to right about a common middle
 * line, each starting at the right edge reached so far. Measuring and drawing share this code, and
 * bOnlyCalc decides whether the outlines are handed out, so the boxes must come out the same in
 * both modes. The symbol keeps its parsed elements together with the text they came from, and both
 * its bounds and its drawing read them from there.
 */
#include "Nbx4.Symbol.Text.h"

#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.Basic.PureNote.h"
#include "Nbx4.Symbol.AttachFangZi.h"
#include "Nbx4.Symbol.KeyAndMeters.h"
#include "Nbx4.Symbol.KeySignature.h"
#include "Nbx4.Symbol.Note.h"
#include "Nbx4.Symbol.PathBounds.h"
#include "Nbx4.TitleBlock.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Both are in path units. Bar numbers use the padding on the left and right, framed chord names on
// all four sides.
constexpr float FrameThickness = 0.2f;
constexpr float FramePadding = 0.7f;
constexpr char16_t ChordNameStartUnicode = 0xF780;

TGPGraphics *Graphics()
{
    // The pointer is borrowed and is null when there is no current graphics; callers pass it
    // straight on and do not store it.
    return GetCurrGraphics().get();
}

bool IsEmptyBox(const TGPRectF &ABox)
{
    // Both sides must be zero. A box 3 wide and 0 high still counts as content, so the layout
    // moves on past it.
    return ABox.Width == 0.0f && ABox.Height == 0.0f;
}

void AddPath(TGPGraphicsPath &ADest, const TGPGraphicsPath &ASource)
{
    TRkGDIPlusPath::PathAdd(ADest, ASource, true, false);
}

// The shape with the hole cut out. Qt flattens curves for the cut with a tolerance in path units,
// far too coarse for millimetres, so the cut is made on a copy enlarged 100 times.
TGPGraphicsPath Subtracted(const TGPGraphicsPath &AShape, const TGPGraphicsPath &AHole)
{
    // Both shapes go up by the same factor and the result comes down by its inverse, so a length
    // of 0.5 is cut at 50 and returned as 0.5.
    constexpr qreal Zoom = 100.0;
    const QTransform Up = QTransform::fromScale(Zoom, Zoom);
    QPainterPath Shape = Up.map(AShape.ToQPainterPath());
    QPainterPath Hole = Up.map(AHole.ToQPainterPath());
    // Under winding fill, overlapping contours that run the same way count as solid; the odd-even
    // rule would read the overlap as a gap and cut the wrong area.
    Shape.setFillRule(Qt::WindingFill);
    Hole.setFillRule(Qt::WindingFill);
    return TGPGraphicsPath(QTransform::fromScale(1.0 / Zoom, 1.0 / Zoom).map(Shape.subtracted(Hole)));
}

// The path and box scaled uniformly so that the box is AHeight high, about APt.
void ScaleToHeight(TGPGraphicsPath &APath, TGPRectF &ABox, const TGPPointF &APt, float AHeight)
{
    // A box without height, such as that of a missing glyph, is left as it is, since the factor
    // divides by the height.
    if (ABox.Height <= 0.0f) return;
    // A box 4 high that should become 6 gives k = 1.5, and the width grows by the same factor; APt
    // is the point that stays in place.
    const float k = AHeight / ABox.Height;
    SymbolPath_ScaleAt(APath, ABox, APt, k, k);
}

// ---- Bar numbers ------------------------------------------------------------------------------

// A braced pair of two positive numbers "{w,h}": an empty box of that size.
bool ReadBoxSize(const QString &AText, TGPSizeF &ASize)
{
    // "{12,8}" gives 12 by 8. Text without braces, with another number of parts, or with a zero or
    // negative size returns false and is then drawn as ordinary text.
    const TRkRange All = TRkRange::Create(0, int32_t(AText.size()));
    if (!ABC_Scan_IsInBraces(AText, All)) return false;
    const std::vector<TRkRange> V
        = ABC_Scan_SplitRange(AText, ABC_Scan_GetRangeInsideBraces(AText, All), u',', true, true);
    float W = 0.0f, H = 0.0f;
    int32_t Last = -1;
    // The count is tested first because the tests after it index V[0] and V[1]; W and H are
    // compared only once both have been read.
    if (V.size() != 2 || !V[0].IsNonEmpty() || !V[1].IsNonEmpty() || !ABC_Scan_ReadFloat(AText, V[0], W, Last, true)
        || !ABC_Scan_ReadFloat(AText, V[1], H, Last, true) || W <= 0.0f || H <= 0.0f)
        return false;
    // Written only on success, so a failed read leaves the caller's size untouched.
    ASize = TGPSizeF {W, H};
    return true;
}

// Frame types come in three groups of six: 0 to 5 draw a solid frame, 6 to 11 a dashed one, and 12
// to 17 a filled shape with the text cut out. The place within the group selects the shape, so 14
// is the cut-out form of shape 2. Any other value draws the bare text.
void CreatePath_BarNumber(const QString &AText, int32_t AFrameType, float AX, float AY, TNbx4FontUsage AUsage,
    bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    TGPGraphicsPath Text;
    TGPRectF Box;
    TGPSizeF Size;
    if (ReadBoxSize(AText, Size)) {
        // The box stands on AY just as text does: a height of 6 at AY = 0 spans -6 to 0. Text
        // stays empty here, so a frame is drawn around nothing.
        Box = TGPRectF {AX, AY - Size.Height, Size.Width, Size.Height};
    } else {
        // The text starts one padding to the right of AX so that the inflation below brings the
        // left edge of the box back to AX: with AX = 10 the text starts at 10.7 and the box at 10.
        Box = MusicFont_GetCachedTextPath_AtPos(
            AUsage, AText, TGPPointF {AX + FramePadding, AY}, rpLeftBottom, Text, bOnlyCalc);
        Box.Inflate(FramePadding, 0.0f);
        // Circles are as wide as the box is high: a narrow box becomes a square, so that the
        // circle stays inside it.
        const int32_t Shape = AFrameType % 6;
        // Half of the difference goes to each side, so a box 3 wide and 5 high becomes 5 by 5 and
        // starts 1 further left. This happens before the measuring exit, so that measuring and
        // drawing agree.
        if (AFrameType >= 0 && AFrameType <= 17 && Shape == 5 && Box.Width < Box.Height)
            Box.Inflate((Box.Height - Box.Width) / 2.0f, 0.0f);
    }
    ABounds = Box;
    if (bOnlyCalc) return;
    if (AFrameType >= 0 && AFrameType <= 5) {
        APath = TRkGDIPlusPath::CreateRoundedRectWithThickness(Box, AFrameType, FrameThickness);
        AddPath(APath, Text);
    } else if (AFrameType >= 6 && AFrameType <= 11) {
        APath = TRkGDIPlusPath::CreateRoundedRectWithoutThickness(Box, AFrameType - 6);
        TRkGDIPlusPath::PathWiden_Dashed(Graphics(), APath, FrameThickness, 1.2f, 0.9f);
        // The text is added after the widening; added earlier, its outline would be broken into
        // dashes as well.
        AddPath(APath, Text);
    } else if (AFrameType >= 12 && AFrameType <= 17) {
        // The text shows as a gap in the filled shape. With an explicit box size there is no text,
        // and the shape stays whole.
        APath = Subtracted(TRkGDIPlusPath::CreateRoundedRectWithoutThickness(Box, AFrameType - 12), Text);
    } else {
        APath = Text;
    }
}

// ---- Marks inside a measure -------------------------------------------------------------------

void CreatePath_InsideMeasure(int32_t AType, float ALength, const QString &AText, float AX, float AY, bool bOnlyCalc,
    TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    // Path and box are cleared first, so an unknown type returns an empty box, which the layout
    // skips.
    ABounds = TGPRectF();
    const float dh = DocOptions_GetNormalStyleDigitSize().Height;
    // Any length below 5, zero and negative ones included, is drawn 5 long.
    const float L = std::max(ALength, 5.0f);
    const TGPPointF Center {AX + L / 2.0f, AY};
    switch (AType) {
    case 0: {
        // An upright stroke at either end, s thick and one digit high, joined by a bar b thick.
        // For dh = 4 this gives s = 0.2, b = 1 and t = 2, so the figure reaches 2 above and below
        // the middle line.
        const float s = 0.05f * dh, b = 0.25f * dh, t = dh / 2.0f;
        // The box runs between the centre lines of the two strokes; half a stroke width lies
        // outside it at either end.
        ABounds = TGPRectF {AX, AY - t, L, dh};
        // The figure is one closed outline of twelve corners, running clockwise from the top left,
        // so no parts overlap in the fill.
        if (!bOnlyCalc)
            APath.AddPolygon({{AX - s / 2, AY - t}, {AX + s / 2, AY - t}, {AX + s / 2, AY - b / 2},
                {AX + L - s / 2, AY - b / 2}, {AX + L - s / 2, AY - t}, {AX + L + s / 2, AY - t},
                {AX + L + s / 2, AY + t}, {AX + L - s / 2, AY + t}, {AX + L - s / 2, AY + b / 2},
                {AX + s / 2, AY + b / 2}, {AX + s / 2, AY + t}, {AX - s / 2, AY + t}});
        // An empty text or a plain "0" leaves the bar without a number.
        if (!AText.isEmpty() && AText != u"0"_qs) {
            TGPGraphicsPath Text;
            TGPRectF Box = MusicFont_GetCachedTextPath_AtPos(fuText, AText, Center, rpMiddleBottom, Text, bOnlyCalc);
            // Scaling about the point the text was anchored to keeps its bottom edge there and its
            // middle over the bar while the height changes.
            ScaleToHeight(Text, Box, Center, 1.6f * dh);
            // A text wider than the bar widens the box on both sides.
            GPRectF_Merge(ABounds, Box, false, false);
            AddPath(APath, Text);
        }
        return;
    }
    case 1:
    case 2: {
        TGPGraphicsPath Path;
        TGPRectF Box;
        if (AType == 1) {
            Box = MusicFont_GetCachedTextPath_AtPos(fuText, u")0("_qs, Center, rpMiddleMiddle, Path, bOnlyCalc);
            ScaleToHeight(Path, Box, Center, 1.8f * dh);
        } else {
            Box = Nbx4MusicFont().GetTextPath_AtPos_Scale(
                Graphics(), fuCore, QString(QChar(0xF008)), Center, rpMiddleMiddle, 1.0f, 1.0f, Path, bOnlyCalc);
            ScaleToHeight(Path, Box, Center, 1.3f * dh);
        }
        // The box takes its height from the glyph but its width from L, so the element takes up
        // the length asked for, however narrow the glyph is.
        ABounds = TGPRectF {AX, Box.Y, L, Box.Height};
        APath = Path;
        return;
    }
    default:
        return;
    }
}

// ---- Chord names ------------------------------------------------------------------------------

struct TChordNameKey
{
    const char16_t *Key;
    char16_t Code;
};

// Brackets holding one of these keys draw a single glyph of the core font.
char16_t ChordNameKeyGlyph(const QString &APart)
{
    // The whole part must match, and case counts: "b" and "B" are different glyphs.
    static const TChordNameKey Keys[] = {{u"#", 0xF700}, {u"b", 0xF701}, {u"A", 0xF716}, {u"B", 0xF717}, {u"C", 0xF718},
        {u"D", 0xF719}, {u"E", 0xF71A}, {u"F", 0xF71B}, {u"G", 0xF71C}};
    for (const TChordNameKey &K : Keys)
        if (APart == QString::fromUtf16(K.Key)) return K.Code;
    if (APart.size() == 2 && APart[1] >= u'1' && APart[1] <= u'7') {
        // The digits 1 to 7 pick from runs of seven codes: "o3" gives n = 2 and 0xF70F, "R7" gives
        // 0xF723, and "r1" gives 0xF724, the code right after it. A digit above 7 would run into
        // the next set.
        const int32_t n = APart[1].unicode() - u'1';
        if (APart[0] == u'o' || APart[0] == u'O') return char16_t(0xF70D + n);
        if (APart[0] == u'R') return char16_t(0xF71D + n);
        if (APart[0] == u'r') return char16_t(0xF724 + n);
    }
    // Zero means that there is no such key; the caller then sets the part as raised text.
    return 0;
}

// Collects the pieces of a chord name from left to right, starting at x = 0 with y = 0 as the
// middle line. p is where the next piece starts, and Bounds and Path hold all pieces so far. The
// caller moves the finished result to its place, so nothing in here knows the final position.
class TChordNameBuilder
{
public:
    explicit TChordNameBuilder(float ADigitHeight)
    {
        const TrecNbx4CachedFontInfoItem *Core = Nbx4MusicFont().GetCoreFont_FontInfoPtr();
        S = Core ? Core->GetHeight() : 0.0f;
        // The scale that brings the core font's height to the digit height: a font height of 8 and
        // digits 4 high give 0.5. Without a core font S and a are both 0, which also avoids the
        // division.
        a = S > 0.0f ? ADigitHeight / S : 0.0f;
        B = ADigitHeight / 2.0f; // relative to the element's middle line
    }

    // Text in the core font's chord-name set, its left baseline at (p, AY).
    TGPRectF AddText(const QString &AText, float AY, float AScale)
    {
        // An empty text leaves the pen, the bounds and the path as they were.
        if (AText.isEmpty()) return TGPRectF();
        TGPGraphicsPath Path;
        const TGPRectF Box = Nbx4MusicFont().CoreFont_GetTextPath_AtPos_Scale_String(
            Graphics(), AText, TGPPointF {p, AY}, rpLeftBaseline, AScale, AScale, ChordNameStartUnicode, Path);
        Add(Path, Box);
        return Box;
    }
    void AddGlyph(char16_t ACode)
    {
        TGPGraphicsPath Path;
        const TGPRectF Box = Nbx4MusicFont().GetTextPath_AtPos_Scale(
            Graphics(), fuCore, QString(QChar(ACode)), TGPPointF {p, B}, rpLeftBaseline, a, a, Path);
        Add(Path, Box);
    }
    // Upper and lower parts one over the other; the narrower one moves right towards the middle.
    void AddStacked(const QString &AUpper, const QString &ALower)
    {
        TGPGraphicsPath Upper, Lower;
        const float Small = 0.7f * a;
        // Both parts are set at 0.7 of the full size from the same p, with baselines 0.55 S above
        // and 0.25 S below the main baseline.
        TGPRectF UpperBox = Nbx4MusicFont().CoreFont_GetTextPath_AtPos_Scale_String(Graphics(), AUpper,
            TGPPointF {p, B - 0.55f * S}, rpLeftBaseline, Small, Small, ChordNameStartUnicode, Upper);
        TGPRectF LowerBox = Nbx4MusicFont().CoreFont_GetTextPath_AtPos_Scale_String(Graphics(), ALower,
            TGPPointF {p, B + 0.25f * S}, rpLeftBaseline, Small, Small, ChordNameStartUnicode, Lower);
        // With equal widths the lower part counts as the narrower one, but its shift then comes
        // out as 0.
        const bool bUpperNarrow = UpperBox.Width < LowerBox.Width;
        TGPRectF &NarrowBox = bUpperNarrow ? UpperBox : LowerBox;
        TGPGraphicsPath &Narrow = bUpperNarrow ? Upper : Lower;
        const float Wide = bUpperNarrow ? LowerBox.Width : UpperBox.Width;
        // A part without width (a blank) stays where it is: the shift divides by its width.
        if (NarrowBox.Width > 0.0f) {
            // Widths of 2 and 4 give sqrt(4 / 2 - 1) * 0.4 * 2 = 0.8, a little short of the 1.0
            // that would centre the part. The root makes the shift grow more slowly as the widths
            // drift apart.
            const float Shift = std::sqrt(std::max(0.0f, Wide / NarrowBox.Width - 1.0f)) * 0.4f * NarrowBox.Width;
            SymbolPath_Translate(Narrow, NarrowBox, Shift, 0.0f);
        }
        // Add moves p, so both parts have to be built before either is added; otherwise the lower
        // one would start to the right of the upper one.
        Add(Upper, UpperBox);
        Add(Lower, LowerBox);
    }

    float a = 0.0f, S = 0.0f, B = 0.0f;
    float p = 0.0f;
    TGPRectF Bounds;
    TGPGraphicsPath Path;

private:
    // The glyphs of the chord-name set reach above the core font's line box, so the ink is
    // measured as well: the box is the line box and the ink together.
    void Add(const TGPGraphicsPath &APath, const TGPRectF &ABox)
    {
        AddPath(Path, APath);
        GPRectF_Merge(Bounds, ABox, false, false);
        GPRectF_Merge(Bounds, APath.GetBounds(), false, false);
        // The pen goes to the right edge of all pieces so far, not just of the newest, so what
        // follows a stacked pair clears the wider part. While nothing has any size it stays put.
        if (!IsEmptyBox(Bounds)) p = Bounds.GetRight();
    }
};

void CreatePath_ChordName(
    const QString &AText, float AX, float AY, bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    // After an optional frame prefix, text outside brackets is set at full size on the baseline.
    // "[x]" is a key glyph or raised text, "[,y]" is lowered text and "[x,y]" a stacked pair.
    // "C[7]" thus gives a full-size C and, as "7" is no key, a small raised 7.
    const float dh = DocOptions_GetNormalStyleDigitSize().Height;
    TChordNameBuilder Builder(dh); // always with outlines: the box takes in their ink

    // The index in this list is the frame type, so the order matters. "[frame]" has index 6: it is
    // taken off the text, but types above 5 draw no frame.
    static const QStringList Prefixes = {
        u"[frame0]"_qs, u"[frame1]"_qs, u"[frame2]"_qs, u"[frame3]"_qs, u"[frame4]"_qs, u"[frame5]"_qs, u"[frame]"_qs};
    QString Rest = AText;
    int32_t FrameType = -1;
    int32_t Longest = 0;
    for (int32_t i = 0; i < int32_t(Prefixes.size()); ++i)
        if (Prefixes[i].size() > Longest && Rest.startsWith(Prefixes[i])) {
            FrameType = i;
            Longest = int32_t(Prefixes[i].size());
        }
    // Longest is 0 when no prefix matched, which leaves the text whole.
    Rest = Rest.mid(Longest);

    const float Small = 0.7f * Builder.a;
    int32_t P = 0;
    const int32_t N = int32_t(Rest.size());
    while (P < N) {
        if (Rest[P] != u'[') {
            int32_t Next = int32_t(Rest.indexOf(u'[', P));
            if (Next < 0) Next = N;
            Builder.AddText(Rest.mid(P, Next - P), Builder.B, Builder.a);
            P = Next;
            continue;
        }
        // The matching bracket is sought, not the next one, so a part may hold brackets itself, as
        // in "[[o1]7]".
        const int32_t Close = ABC_Scan_FindMatchingClose(Rest, TRkRange::Create2(P, N - 1), u"["_qs, u"]"_qs);
        // Without a closing bracket the rest, opening bracket included, is set as plain text and
        // the loop ends.
        if (Close < 0) {
            Builder.AddText(Rest.mid(P), Builder.B, Builder.a);
            break;
        }
        const QString Inside = Rest.mid(P + 1, Close - P - 1);
        // Only the first comma separates; later ones stay in the lower part. "[]" and "[,]" leave
        // both parts empty and draw nothing.
        const int32_t Comma = int32_t(Inside.indexOf(u','));
        const QString Upper = Comma < 0 ? Inside : Inside.left(Comma);
        const QString Lower = Comma < 0 ? QString() : Inside.mid(Comma + 1);
        if (Upper.isEmpty() && !Lower.isEmpty()) {
            Builder.AddText(Lower, Builder.B + 0.05f * Builder.S, Small);
        } else if (!Upper.isEmpty() && !Lower.isEmpty()) {
            Builder.AddStacked(Upper, Lower);
        } else if (!Upper.isEmpty()) {
            if (const char16_t Code = ChordNameKeyGlyph(Upper)) {
                Builder.AddGlyph(Code);
            } else {
                QString Sup = Upper;
                // Nested keys become single characters, so that the raised part can be set as one
                // run of text: "[o1]7" becomes "!7".
                Sup.replace(u"[o1]"_qs, u"!"_qs).replace(u"[o2]"_qs, u"\""_qs);
                Builder.AddText(Sup, Builder.B - 0.35f * Builder.S, Small);
            }
        }
        P = Close + 1;
    }

    APath = bOnlyCalc ? TGPGraphicsPath() : Builder.Path;
    ABounds = Builder.Bounds;
    // The pieces were built from x = 0 about the middle line, so a single shift puts path and box
    // in place.
    SymbolPath_Translate(APath, ABounds, AX, AY);
    if (FrameType < 0 || FrameType > 5 || IsEmptyBox(ABounds)) return;
    // The frame's height follows the digit height, not the ink, so frames are equally high
    // whatever the name holds. With dh = 4 and AY = 0 it spans -2 to 2, then -2.7 to 2.7 with the
    // padding.
    const float Top = AY + Builder.B - dh, Base = AY + Builder.B;
    ABounds = TGPRectF::FromLTRB(ABounds.GetLeft(), Top, ABounds.GetRight(), Base);
    ABounds.Inflate(FramePadding, FramePadding);
    if (!bOnlyCalc) AddPath(APath, TRkGDIPlusPath::CreateRoundedRectWithThickness(ABounds, FrameType, FrameThickness));
    // Text and frame shrink together about (AX, AY), which keeps the middle line in place: -2.7 to
    // 2.7 becomes about -2.3 to 2.3.
    SymbolPath_ScaleAt(APath, ABounds, TGPPointF {AX, AY}, 0.85f, 0.85f);
}

// ---- Notes in a circle ------------------------------------------------------------------------

void CreatePath_NoteWithCircle(
    const QString &AText, float AX, float AY, bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    // The text is a pitch, optionally followed by a comma and an enclosure: 0 for an ellipse, 1
    // for a circle, 2 for a glyph on either side. Whatever cannot be read leaves path and box
    // empty, so the element takes no room.
    APath = TGPGraphicsPath();
    ABounds = TGPRectF();
    const QStringList Parts = AText.split(u',');
    TrecNbx4Pitch Pitch;
    int32_t Last = -1;
    // Splitting keeps empty parts, so Parts[0] exists even for an empty text.
    const QString PitchText = Parts[0].trimmed();
    if (PitchText.isEmpty()
        || !ABC_SymbolNote_ParsePitch(PitchText, TRkRange::Create(0, int32_t(PitchText.size())), Pitch, Last))
        return;
    int32_t Enclosure = 0;
    if (Parts.size() > 1) {
        // Without a comma the enclosure is 0, but a comma with no number after it fails the
        // conversion and draws nothing.
        bool bOk = false;
        Enclosure = Parts[1].trimmed().toInt(&bOk);
        if (!bOk) return;
    }
    if (Enclosure < 0 || Enclosure > 2) return;

    TrecNbx4SymbolNote Note;
    Note.SetToDefault();
    Note.SetPitches_Main({Pitch}, false);
    TNbx4NotePathArray Pathes;
    // The note is built about its own origin, also when only measuring; it is moved to its place
    // after the enclosure has been added.
    CreatePathes_Note(Graphics(), Note, 0, false, false, Pathes);
    TGPGraphicsPath Path = PureNotePathes_Merge(Pathes);
    TGPRectF Box = Note.GetBounds();
    const TGPSizeF Digit = Note.MainNote.Options.StyleIndex.GetDigitSize();
    const float w = Digit.Width, h = Digit.Height, H = Box.Height;
    // H is a divisor when the note is squeezed for the circle.
    if (H <= 0.0f) return;
    const TGPPointF Center {Box.X + Box.Width / 2.0f, Box.Y + Box.Height / 2.0f};
    switch (Enclosure) {
    case 0: {
        // The ellipse is as wide as the diagonal of a digit and as high as the diagonal of digit
        // width and note height. For w = 3 and h = 4 the width is 5; a note box 4 high gives a
        // circle, one 6 high an ellipse about 6.7 high.
        const float Ew = std::sqrt(w * w + h * h), Eh = std::sqrt(w * w + H * H);
        const TGPRectF Ring {Center.X - Ew / 2.0f, Center.Y - Eh / 2.0f, Ew, Eh};
        AddPath(Path, TRkGDIPlusPath::CreateEllispeWithThickness(Ring, FrameThickness));
        GPRectF_Merge(Box, Ring, false, false);
        break;
    }
    case 1: {
        // The note is squeezed to one digit height so that a true circle fits: 3 by 4 gives a
        // diameter of 5. Scaling about the origin moves the middle of the box, hence the new
        // centre C instead of Center.
        SymbolPath_ScaleAt(Path, Box, TGPPointF {0.0f, 0.0f}, 1.0f, h / H);
        const float d = std::sqrt(w * w + h * h);
        const TGPPointF C {Box.X + Box.Width / 2.0f, Box.Y + Box.Height / 2.0f};
        AddPath(Path, TRkGDIPlusPath::CreateCircleWithThickness(C, d / 2.0f, FrameThickness));
        GPRectF_Merge(Box, TGPRectF {C.X - d / 2.0f, C.Y - d / 2.0f, d, d}, false, false);
        break;
    }
    case 2: {
        // Both glyphs are placed against the note's own box, while Box grows to take them in.
        const TGPRectF NoteBox = Box;
        for (const bool bLeft : {true, false}) {
            TGPGraphicsPath Glyph;
            TGPRectF GlyphBox = Nbx4MusicFont().GetTextPath_AtPos_Scale(Graphics(), fuCore,
                QString(QChar(bLeft ? 0xF00D : 0xF00E)), TGPPointF {0.0f, 0.0f}, rpLeftBottom, 1.0f, 1.0f, Glyph);
            ScaleToHeight(Glyph, GlyphBox, TGPPointF {0.0f, 0.0f}, h);
            // Leaves a gap of 0.25 between glyph and note. With the note's left edge at 0 and the
            // glyph's right edge at 1.2, Dx is -1.45.
            const float Dx = bLeft ? NoteBox.GetLeft() - 0.25f - GlyphBox.GetRight()
                                   : NoteBox.GetRight() + 0.25f - GlyphBox.GetLeft();
            SymbolPath_Translate(Glyph, GlyphBox, Dx, 0.0f);
            AddPath(Path, Glyph);
            GPRectF_Merge(Box, GlyphBox, false, false);
        }
        break;
    }
    }
    // The left edge goes to AX and the vertical middle to AY. A box with X = -1, Y = -6 and height
    // 8, placed at (10, 0), moves by 11 and 2 and then spans -4 to 4.
    SymbolPath_Translate(Path, Box, AX - Box.X, AY - (Box.Y + Box.Height / 2.0f));
    // The shift comes first, so that scaling about (AX, AY) keeps both the left edge and the
    // middle line where they were put.
    SymbolPath_ScaleAt(Path, Box, TGPPointF {AX, AY}, 0.8f, 0.8f);
    ABounds = Box;
    if (!bOnlyCalc) APath = Path;
}

// A figure measured at the origin, then placed with its left edge at AX and vertically centred on AY.
template <typename TBuild>
void CenteredOnLine(float AX, float AY, bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath, TBuild ABuild)
{
    TGPGraphicsPath Unused;
    TGPRectF Box;
    ABuild(TGPPointF {0.0f, 0.0f}, true, Box, Unused);
    // A measured box with X = -1, Y = -3 and height 4, wanted at (10, 0), is built at (11, 1) and
    // spans -2 to 2. This relies on ABuild's box moving along with its point without changing
    // size.
    ABuild(TGPPointF {AX - Box.X, AY - Box.Height / 2.0f - Box.Y}, bOnlyCalc, ABounds, APath);
}

// The text's font-size quarter: the width of one blank.
float BlankWidth(TNbx4FontUsage AUsage)
{
    return GetFontSizeOfUsage(AUsage) / 4.0f;
}

// Bounds grown to the right by AWidth from AX (0.1 high on the middle line when they were empty).
void GrowRight(TGPRectF &ABounds, float AX, float AY, float AWidth)
{
    if (IsEmptyBox(ABounds)) {
        ABounds = TGPRectF {AX, AY - 0.05f, AWidth, 0.1f};
        return;
    }
    // Only the left and right edges can move, and only outwards, so a width that ends inside the
    // present box does not shrink it.
    ABounds = TGPRectF::FromLTRB(std::min(ABounds.GetLeft(), AX), ABounds.GetTop(),
        std::max(ABounds.GetRight(), AX + AWidth), ABounds.GetBottom());
}

} // namespace

// ---- Laying out -------------------------------------------------------------------------------------

void CreatePath_Text_FromElementArray(const TNbx4TextElementArray &AElements, const TGPPointF &APt,
    TGPGraphicsPath &APath, bool bOnlyCalc, TGPRectF &ABounds, TNbx4FontUsage AFontUsage)
{
    APath = TGPGraphicsPath();
    ABounds = TGPRectF();
    const float Y = APt.Y;
    // The pen: the left edge of the next element. Y stays the same for the whole text.
    float x = APt.X;
    const TGPSizeF Digit = DocOptions_GetNormalStyleDigitSize();
    const TrecNbx4DocOptions &Doc = Nbx4Globals().DocOptions;

    for (const TRecNbx4TextElement &E : AElements) {
        TGPRectF Box;
        TGPGraphicsPath Path;
        switch (E.aType) {
        case stetWhiteSpace:
        case stetGap: {
            // A gap brings its own width; blanks are counted, so three of them at font size 12
            // take 3 * 3 = 9.
            const float Width = E.aType == stetGap ? E.Gap : float(E.WhiteSpaceCount) * BlankWidth(AFontUsage);
            GrowRight(ABounds, x, Y, Width);
            x += Width;
            // Goes on to the next element, past the shared steps after the switch: there is no
            // outline to add, and both bounds and pen have already moved.
            continue;
        }
        case stetNormalText:
            Box = MusicFont_GetCachedTextPath_AtPos(
                AFontUsage, E.NormalText, TGPPointF {x, Y}, rpLeftMiddle, Path, bOnlyCalc);
            break;
        case stetMultiLineRightAlignText: {
            const IGPFont Font = GetFontOfUsage(AFontUsage);
            Path = TRkGDIPlusPath::CreateTextPath_MultiLines(Graphics(), Font, E.MultiLineRightAlignText,
                TGPPointF {0.0f, 0.0f}, 0.0f, StringAlignmentFar, bOnlyCalc, Box);
            // The lines are built at the origin because their box is known only afterwards; the
            // shift then puts its left edge on the pen and its middle on Y.
            SymbolPath_Translate(Path, Box, x - Box.X, Y - (Box.Y + Box.Height / 2.0f));
            break;
        }
        case stetKeyAndMeters:
            SymbolKeyAndMeters_CreatePath(E.KeyAndMeters, TGPPointF {x, Y}, bOnlyCalc, Box, Path);
            break;
        case stetPureNote: {
            TrecNbx4PureNote Note;
            Note.Initialize(E.PureNote.Pitch, E.PureNote.Duration);
            Note.SetStyleIndex(TrecNbx4NoteStyleIndex {Doc.NoteMainStyle_Default, Doc.NoteSubStyle_Default});
            TPureNotePathArray Pathes;
            PureNote_CreatePathesAtPos(Graphics(), &Note, TGPPointF {x, Y}, bOnlyCalc, Box, Pathes);
            Path = PureNotePathes_Merge(Pathes);
            break;
        }
        case stetTempo: {
            float CenterY = 0.0f;
            SymbolTempo_CreatePath(E.Tempo, E.TempoIsType, TGPPointF {x, Y}, bOnlyCalc, Box, CenterY, Path);
            break;
        }
        case stetGrace:
            // Built with its outline also when measuring: the slur to the note lies outside the
            // grace notes' own box, and the box takes in its ink.
            CreatePath_Grace(Graphics(), TGPPointF {x, Y}, Box, Path, Doc.NoteMainStyle_Default, E.bGraceIsRight,
                E.bGraceIs8th, E.GracePitches);
            GPRectF_Merge(Box, Path.GetBounds(), false, false);
            break;
        case stetChord: {
            TNbx4NotePathArray Pathes;
            // This call takes no measuring flag, so the outlines are made in both modes and
            // dropped after the switch when only measuring.
            CreatePath_ChordAtPos(Graphics(), TGPPointF {x, Y}, Box, Pathes,
                TrecNbx4NoteStyleIndex {Doc.NoteMainStyle_Default, E.ChordSubStyle}, E.ChordPitches);
            Path = PureNotePathes_Merge(Pathes);
            break;
        }
        case stetBarNumber:
            CreatePath_BarNumber(E.BarNumber_Text, E.BarNumber_FrameType, x, Y, AFontUsage, bOnlyCalc, Box, Path);
            break;
        case stetWaveLine:
            CenteredOnLine(
                x, Y, bOnlyCalc, Box, Path, [&](const TGPPointF &P, bool bCalc, TGPRectF &B, TGPGraphicsPath &G) {
                    AttachFangZi_CreatePath_WaveLine(
                        Digit, P, E.WaveLine_Length, E.WaveLine_bVert, false, false, false, bCalc, B, G);
                });
            break;
        case stetSolidLine:
            CenteredOnLine(
                x, Y, bOnlyCalc, Box, Path, [&](const TGPPointF &P, bool bCalc, TGPRectF &B, TGPGraphicsPath &G) {
                    AttachFangZi_CreatePath_SolidLine(
                        Digit, P, E.SolidLine_Length, E.SolidLine_bVert, slaNone, bCalc, B, G);
                });
            break;
        case stetGeneralLine: {
            const TNbx4GeneralLineType T = E.GeneralLine_Type;
            const bool bText = !E.GeneralLine_Text.isEmpty();
            // The flags select which ends are passed on as marked. A full type has both, a left or
            // right type only its own, and that one is dropped when the text sits at the same end:
            // a left type with text at fztpStart gets neither. Other line types have none.
            bool bLeft = false, bRight = false;
            if (T == gltDashedFangZi_Full || T == gltSolidFangZi_Full) {
                bLeft = bRight = true;
            } else if (T == gltDashedFangZi_Left || T == gltSolidFangZi_Left) {
                bLeft = !bText || E.GeneralLine_TextPos != fztpStart;
            } else if (T == gltDashedFangZi_Right || T == gltSolidFangZi_Right) {
                bRight = !bText || E.GeneralLine_TextPos != fztpEnd;
            }
            CenteredOnLine(
                x, Y, bOnlyCalc, Box, Path, [&](const TGPPointF &P, bool bCalc, TGPRectF &B, TGPGraphicsPath &G) {
                    AttachFangZi_CreatePath_GeneralLine(T, Digit, P, E.GeneralLine_Length, E.GeneralLine_bVert, bLeft,
                        bRight, E.GeneralLine_Text, E.GeneralLine_TextPos, bCalc, B, G);
                });
            break;
        }
        case stetRectangle:
            CenteredOnLine(
                x, Y, bOnlyCalc, Box, Path, [&](const TGPPointF &P, bool bCalc, TGPRectF &B, TGPGraphicsPath &G) {
                    AttachFangZi_CreatePath_Rectangle(
                        P, E.Rectangle_Size, E.Rectangle_bDashed, E.Rectangle_bFilled, bCalc, B, G);
                });
            break;
        case stetEllipse:
            CenteredOnLine(
                x, Y, bOnlyCalc, Box, Path, [&](const TGPPointF &P, bool bCalc, TGPRectF &B, TGPGraphicsPath &G) {
                    AttachFangZi_CreatePath_Ellipse(
                        P, E.Ellipse_Size, E.Ellipse_bDashed, E.Ellipse_bFilled, bCalc, B, G);
                });
            break;
        case stetArc:
            CenteredOnLine(
                x, Y, bOnlyCalc, Box, Path, [&](const TGPPointF &P, bool bCalc, TGPRectF &B, TGPGraphicsPath &G) {
                    AttachFangZi_CreatePath_Arc(P, E.Arc_Style, E.Arc_Length, bCalc, B, G);
                });
            break;
        case stetInsideMeasure:
            CreatePath_InsideMeasure(
                E.InsideMeasure_type, E.InsideMeasure_Length, E.InsideMeasure_Text, x, Y, bOnlyCalc, Box, Path);
            break;
        case stetChordName:
            CreatePath_ChordName(E.ChordName_Text, x, Y, bOnlyCalc, Box, Path);
            break;
        case stetNoteWithCircle:
            CreatePath_NoteWithCircle(E.NoteWithCircle_Text, x, Y, bOnlyCalc, Box, Path);
            break;
        case stetScatterText: {
            float MinWidth = 0.0f;
            QStringList Lines;
            // A text that is no scatter text leaves Box empty, so the element is skipped below.
            if (!E.IsScatterText(MinWidth, Lines)) break;
            Box = TitleBlock_CreatePath_MultiLineText(
                AFontUsage, Lines, TGPPointF {0.0f, 0.0f}, MinWidth, bOnlyCalc, Path);
            SymbolPath_Translate(Path, Box, x - Box.X, Y - (Box.Y + Box.Height / 2.0f));
            break;
        }
        case stetInvalid:
            break;
        }
        // An element that failed or came out empty neither moves the pen nor touches the bounds.
        if (IsEmptyBox(Box)) continue;
        GPRectF_Merge(ABounds, Box, false, false);
        if (!bOnlyCalc) AddPath(APath, Path);
        // The pen takes the box's real right edge instead of adding a width, because a box may
        // start left of the pen: with x = 10, a box from 9 to 14 puts the next element at 14.
        x = Box.GetRight();
    }
}

TNbx4TextElementArray GetElementArray_FromABCText(const QString &AText)
{
    TrecNbx4ABCParseInfo_Text Info;
    int32_t Last = -1;
    // A text that does not parse gives an empty array, which is laid out as nothing.
    if (!ABC_SymbolText_Parse(AText, TRkRange::Create(0, int32_t(AText.size())), false, Last, Info)) return {};
    return Info.GetElementArray();
}

void CreatePath_Text_FromABCText(const QString &AText, const TGPPointF &APt, TGPGraphicsPath &APath, bool bOnlyCalc,
    TGPRectF &ABounds, TNbx4FontUsage AFontUsage)
{
    // Cleared before parsing, so the early return below hands back an empty path and box, not the
    // caller's old ones.
    APath = TGPGraphicsPath();
    ABounds = TGPRectF();
    const TNbx4TextElementArray Elements = GetElementArray_FromABCText(AText);
    if (Elements.empty()) return;
    CreatePath_Text_FromElementArray(Elements, APt, APath, bOnlyCalc, ABounds, AFontUsage);
}

// ---- Writing ------------------------------------------------------------------------------------------

QString GetABCText_BarNumber(const QString &AText, int32_t AFrameType)
{
    // "12" with frame type 3 gives "{bny:12,3}". The arguments go into one arg call, which
    // replaces all places in a single pass, so a "%3" inside AText is kept as text.
    return QStringLiteral("{%1%2,%3}").arg(u"bny:"_qs, AText, QString::number(AFrameType));
}

QString GetABCText_BarNumber(int32_t ANumber, int32_t AFrameType, int32_t AMinDigitCount)
{
    return GetABCText_BarNumber(ABC_IntToStrZeroPadded(ANumber, AMinDigitCount), AFrameType);
}

QString GetABCText_PureNote(const TrecNbx4MusicPureNote &ANote)
{
    return ANote.ToABCText(false);
}

// ---- The record and the symbol ------------------------------------------------------------------------

TGPPointF GetTextOrigin(const TrecNbx4SymbolText &ARec)
{
    // The middle line of the text lies half a digit height above the symbol's origin: digits 4
    // high give (0, -2). The size is that of the record's own note style.
    return TGPPointF {0.0f, -ARec.NoteStyleIndex.GetDigitSize().Height / 2.0f};
}

TGPRectF GetBounds(const TrecNbx4SymbolText &ARec)
{
    // Works from the record alone, so the text is parsed on each call; the symbol's own bounds use
    // its kept elements instead.
    TGPRectF Bounds;
    TGPGraphicsPath Unused;
    CreatePath_Text_FromABCText(ARec.Text_ABC, GetTextOrigin(ARec), Unused, true, Bounds, ARec.FontUsage);
    return Bounds;
}

void GetPathes(const TrecNbx4SymbolText &ARec, TNbx4SymbolPathItems &AItems)
{
    AItems.clear();
    TGPRectF Bounds;
    TGPGraphicsPath Path;
    CreatePath_Text_FromABCText(ARec.Text_ABC, GetTextOrigin(ARec), Path, false, Bounds, ARec.FontUsage);
    SymbolPathes_AddFillPath(AItems, Path);
}

TNbx4SymbolText::TNbx4SymbolText(const TrecNbx4SymbolText &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

const TNbx4TextElementArray &TNbx4SymbolText::Elements()
{
    // The kept elements hold as long as the record's text equals the one they were read from, so a
    // changed text is noticed here without any notice from whoever changed it. The flag tells "not
    // read yet" from "read from an empty text". The returned reference shows new content after the
    // next reading.
    if (!bElementsRead || FElementsText != SymbolRec.Text_ABC) {
        FElements = GetElementArray_FromABCText(SymbolRec.Text_ABC);
        FElementsText = SymbolRec.Text_ABC;
        bElementsRead = true;
    }
    return FElements;
}

void TNbx4SymbolText::SetElements(TNbx4TextElementArray AElements)
{
    FElements = std::move(AElements);
    // The elements are filed under the record's present text, so they must have been parsed from
    // it; others would be used until the text changes.
    FElementsText = SymbolRec.Text_ABC;
    bElementsRead = true;
}

void TNbx4SymbolText::CalcBounds(TGPRectF &ABounds)
{
    TGPGraphicsPath Unused;
    // Origin, elements and font usage are the same as in CreateElements; changing them in one
    // place alone would separate the box from the drawing.
    CreatePath_Text_FromElementArray(Elements(), GetTextOrigin(SymbolRec), Unused, true, ABounds, SymbolRec.FontUsage);
}

void TNbx4SymbolText::CreateElements()
{
    TGPRectF Bounds;
    TGPGraphicsPath Path;
    CreatePath_Text_FromElementArray(Elements(), GetTextOrigin(SymbolRec), Path, false, Bounds, SymbolRec.FontUsage);
    TNbx4SymbolPathItems Items;
    SymbolPathes_AddFillPath(Items, Path);
    AddElementsFromSymbolPathes(Items);
}

std::unique_ptr<TNbx4Symbol> ABC_SymbolText_CreateSymbol(const TrecNbx4ABCParseInfo_SymbolHeader *AInfo)
{
    // A null, invalid or different kind of parse result gives no symbol, and the caller has to
    // expect nullptr.
    if (!AInfo || !AInfo->IsValid() || AInfo->aType != pitText) return nullptr;
    const auto *Info = dynamic_cast<const TrecNbx4ABCParseInfo_Text *>(AInfo);
    if (!Info) return nullptr;
    auto Symbol = std::make_unique<TNbx4SymbolText>(Info->Value);
    // Hands over the elements already read, which saves a second parse. It has to follow the
    // construction, which sets the record's text that they are filed under.
    Symbol->SetElements(Info->GetElementArray());
    return Symbol;
}
