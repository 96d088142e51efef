/*
 * Turns a glyph list between three forms: the escaped text in the attachment's record, the parsed
 * items, and an outline with its boxes. The record keeps only the text, so queries, edits and path
 * requests parse it afresh, and an edit writes the list back as text. Outlines are built from the
 * inside out: an item applies its own transform and position, the list unites and centres the
 * items, and the record then transforms the whole. Reading keeps what came before the first part
 * that fails, and a list without items counts as a failure.
 */
#include "Nbx4.ABC.AttachExtend.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.GraphicsHelpers.h"
#include "Nbx4.Basic.MusicFont.h"
#include "MyUtils.Format.h"
#include "MyUtils.GDIPlus.Path.h"

#include <cmath>

namespace {

constexpr char32_t cZhiKuoHao = 0xF0D4; // the square bracket before a system's staves
constexpr char32_t cLinePiece = 0xF00C;

// The digit cell of the core font at its current size (0.4 by 0.5 of an em).
TGPSizeF CoreDigitCell()
{
    const float Size = GetFontSizeOfUsage(fuCore);
    return TGPSizeF {0.4f * Size, 0.5f * Size};
}

// The box of ARect's four corners under AMatrix.
TGPRectF TransformRect(const TGPRectF &ARect, const TGPMatrix &AMatrix)
{
    // All four corners are needed, since a rotation can make any of them the outermost one. A 10
    // by 4 box turned by 90 degrees comes out 4 wide and 10 high.
    std::vector<TGPPointF> Pts = {{ARect.X, ARect.Y}, {ARect.GetRight(), ARect.Y}, {ARect.X, ARect.GetBottom()},
        {ARect.GetRight(), ARect.GetBottom()}};
    AMatrix.TransformPoints(Pts);
    float L = Pts[0].X, R = Pts[0].X, T = Pts[0].Y, B = Pts[0].Y;
    for (const TGPPointF &P : Pts) {
        L = std::min(L, P.X);
        R = std::max(R, P.X);
        T = std::min(T, P.Y);
        B = std::max(B, P.Y);
    }
    return TGPRectF::FromLTRB(L, T, R, B);
}

bool FirstCodePoint(const QString &AText, char32_t &ACode)
{
    if (AText.isEmpty()) return false;
    const QList<uint> Codes = AText.toUcs4();
    if (Codes.isEmpty()) return false;
    ACode = Codes.first();
    return true;
}

// The first character of the first item replaced by the core font's character ADelta away.
bool StepFirstChar(TrecNbx4AttachExtendData &AData, int32_t ADelta)
{
    if (AData.IsEmtpy()) return false;
    TrecNbx4AttachExtendDataItem &Item = AData.Items.front();
    const QString Plain = ABC_Text_Unescape(Item.Text_ABC);
    char32_t C = 0;
    if (!FirstCodePoint(Plain, C)) return false;
    if (ADelta > 0 && C >= 0xFFFF) return false;
    // U+F000 is never stepped to: the lowest character reached backwards is U+F001.
    if (ADelta < 0 && C < 0xF002) return false;
    const char32_t New = char32_t(int64_t(C) + ADelta);
    // A gap in the font ends the stepping: the missing character is not skipped, and the item
    // stays as it was.
    if (!Nbx4MusicFont().CodePointExsitsForCoreFont(New)) return false;
    // QString counts UTF-16 units, so a character above U+FFFF takes two. Cutting one would leave
    // half a pair at the head of the remaining text.
    const int32_t OldLength = C > 0xFFFF ? 2 : 1;
    const QString NewPlain = QString::fromUcs4(&New, 1) + Plain.mid(OldLength);
    Item.Text_ABC = ABC_Text_Escape(NewPlain, true, false, false);
    return true;
}

// One item's inside (without its braces).
bool ReadItem(const QString &AText, const TRkRange &ARange, TrecNbx4AttachExtendDataItem &AItem)
{
    const std::vector<TRkRange> Parts = ABC_Scan_SplitRange(AText, ARange, u',', true, true);
    if (Parts.empty()) return false;
    int32_t Last = -1;
    std::size_t Next = 0;
    TGPPointF Pos {0.0f, 0.0f};
    // A first part that reads as a number is taken as x and commits the item: y must read too and
    // a text must follow, or the item fails. This also keeps Parts[Next] within the list.
    if (Parts[0].IsValid() && ABC_Scan_ReadFloat(AText, Parts[0], Pos.X, Last, true)) {
        if (Parts.size() < 3 || !Parts[1].IsValid() || !ABC_Scan_ReadFloat(AText, Parts[1], Pos.Y, Last, true))
            return false;
        Next = 2;
    }
    if (!Parts[Next].IsValid()) return false;
    const QString Text = ABC_Scan_GetRangeText(AText, Parts[Next]);
    if (Text.isEmpty()) return false;
    TrecNbx4SymbolTransform2 Transform;
    Transform.SetToDefault();
    bool bStop = false;
    // Transform values are positional, counted from the one after the text. The first missing or
    // unreadable one ends the loop; the item is still accepted and the values after it keep their
    // defaults.
    for (std::size_t i = Next + 1; i < Parts.size() && !bStop; ++i) {
        const TRkRange &Part = Parts[i];
        bool B = false;
        float F = 0.0f;
        switch (i - Next - 1) {
        case 0:
        case 1:
            bStop = !Part.IsValid() || !ABC_Scan_ReadFloat(AText, Part, F, Last, true);
            if (!bStop) (i - Next - 1 == 0 ? Transform.Sx : Transform.Sy) = F;
            break;
        case 2:
        case 3:
            bStop = !Part.IsValid() || !ABC_Scan_ReadBool(AText, Part, true, B, Last);
            if (!bStop) (i - Next - 1 == 2 ? Transform.bMirror : Transform.bItalic) = B;
            break;
        case 4:
            bStop = !Part.IsValid() || !ABC_SymbolCommon_ParseRotate(AText, Part, Transform.Rotate, Last);
            break;
        default:
            bStop = true;
            break;
        }
    }
    AItem.Initialize(Text, Pos, Transform);
    return true;
}

} // namespace

// ---- One glyph --------------------------------------------------------------------------------

void TrecNbx4AttachExtendDataItem::SetToDefault()
{
    Text_ABC.clear();
    Pos = TGPPointF {0.0f, 0.0f};
    Transform.SetToDefault();
}

void TrecNbx4AttachExtendDataItem::Initialize(
    const QString &AText_ABC, const TGPPointF &APos, const TrecNbx4SymbolTransform2 &ATransform)
{
    Text_ABC = AText_ABC;
    Pos = APos;
    Transform = ATransform;
}

bool TrecNbx4AttachExtendDataItem::IsSingleChar(char32_t &ACode) const
{
    // Code points are counted after decoding, so neither an escape nor a surrogate pair makes one
    // character look like several.
    const QList<uint> Codes = ABC_Text_Unescape(Text_ABC).toUcs4();
    if (Codes.size() != 1) return false;
    ACode = Codes.first();
    return true;
}

QString TrecNbx4AttachExtendDataItem::ToABCText() const
{
    QString Result = QStringLiteral("{");
    // One nonzero coordinate is enough to write both, because ReadItem accepts x only with y
    // behind it.
    if (Pos.X != 0.0f || Pos.Y != 0.0f)
        Result += Format_Fixed(Pos.X, 2) + QStringLiteral(", ") + Format_Fixed(Pos.Y, 2) + QStringLiteral(", ");
    Result += Text_ABC;
    if (!Transform.IsDefault()) Result += QStringLiteral(", ") + Transform.ToABCText(false);
    return Result + u'}';
}

TGPRectF TrecNbx4AttachExtendDataItem::ToPath(TGPGraphicsPath &APath, bool bOnlyCalc) const
{
    APath = TGPGraphicsPath();
    const QString Plain = ABC_Text_Unescape(Text_ABC);
    TGPRectF Box
        = MusicFont_GetCachedTextPath_AtPos(fuCore, Plain, TGPPointF {0.0f, 0.0f}, rpLeftTop, APath, bOnlyCalc);
    const TGPMatrix Matrix = SymbolTransform2_GetMatrix(Transform);
    const TGPRectF Moved = TransformRect(Box, Matrix);
    // The layout box takes its top and size from the transformed box but keeps the untransformed
    // left edge. A transform that shifts the outline sideways therefore does not shift the edge
    // from which the list is measured and centred.
    Box = TGPRectF {Box.X, Moved.Y, Moved.Width, Moved.Height};
    if (!bOnlyCalc) APath.Transform(Matrix);
    const TGPSizeF Cell = CoreDigitCell();
    // The position comes after the transform, so the item's own scale does not enlarge its offset.
    // At font size 20 a position of (1.5, 1) moves the glyph by 12 and 10.
    TRkGDIPlusPath::PathTranslate_WithBounds(APath, Box, Pos.X * Cell.Width, Pos.Y * Cell.Height);
    return Box;
}

// ---- The list ---------------------------------------------------------------------------------

void TrecNbx4AttachExtendData::AddItem(const TrecNbx4AttachExtendDataItem &AItem)
{
    if (!AItem.IsInvalid()) Items.push_back(AItem);
}

bool TrecNbx4AttachExtendData::IsSingleChar(char32_t &ACode) const
{
    return Items.size() == 1 && Items.front().IsSingleChar(ACode);
}

bool TrecNbx4AttachExtendData::IsBrace_ZhiKuoHao() const
{
    char32_t C = 0;
    return IsSingleChar(C) && C == cZhiKuoHao;
}

bool TrecNbx4AttachExtendData::EditFirstChar_Next()
{
    return StepFirstChar(*this, 1);
}

bool TrecNbx4AttachExtendData::EditFirstChar_Prev()
{
    return StepFirstChar(*this, -1);
}

QString TrecNbx4AttachExtendData::ToABCText(bool bWithBraces) const
{
    QStringList Parts;
    for (const TrecNbx4AttachExtendDataItem &Item : Items) Parts << Item.ToABCText();
    const QString Joined = Parts.join(QStringLiteral(", "));
    return bWithBraces ? u'{' + Joined + u'}' : Joined;
}

// Centring depends only on the united width. Items spanning 0 to 24 end at -12 to 12, while a lone
// box spanning 8 to 24 moves by 8 and ends at 0 to 16.
TGPRectF TrecNbx4AttachExtendData::ToPath(TGPGraphicsPath &APath, bool bOnlyCalc) const
{
    APath = TGPGraphicsPath();
    TGPRectF Bounds;
    bool bFirst = true;
    for (const TrecNbx4AttachExtendDataItem &Item : Items) {
        TGPGraphicsPath ItemPath;
        const TGPRectF Box = Item.ToPath(ItemPath, bOnlyCalc);
        if (!bOnlyCalc) APath.AddPath(ItemPath, false);
        if (bFirst)
            Bounds = Box;
        else
            TGPRectF::Union(Bounds, Bounds, Box);
        bFirst = false;
    }
    // Moved left by half the united width: a list whose items start at 0 is centred on the anchor,
    // and an item's written position moves it from there.
    TRkGDIPlusPath::PathTranslate_WithBounds(APath, Bounds, -Bounds.Width / 2.0f, 0.0f);
    return Bounds;
}

bool ABC_AttachExtend_ReadData(
    const QString &AText, const TRkRange &ARange, TrecNbx4AttachExtendData &AData, int32_t &ALast)
{
    // Cleared before the first test: on False, AData is empty and ALast is -1, whatever they held
    // before.
    AData.SetToDefault();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ABC_Scan_CharAt(AText, ARange.StartIndex) != u'{') return false;
    int32_t Last = -1;
    const TRkRange Inside = ABC_Scan_GetEnclosedRange(AText, ARange, QStringLiteral("{"), QStringLiteral("}"), Last);
    if (!Inside.IsValid() || Inside.Length <= 0) return false;
    for (const TRkRange &ItemRange : ABC_Scan_SplitRange(AText, Inside, u',', true, true)) {
        if (!ItemRange.IsValid() || ItemRange.Length <= 0) break;
        const TRkRange Body
            = ABC_Scan_IsInBraces(AText, ItemRange) ? ABC_Scan_GetRangeInsideBraces(AText, ItemRange) : ItemRange;
        TrecNbx4AttachExtendDataItem Item;
        if (!ABC_Scan_RangeIsValid(AText, Body) || !ReadItem(AText, Body, Item)) break;
        AData.AddItem(Item);
    }
    if (AData.IsEmtpy()) return false;
    ALast = Last;
    return true;
}

bool ABC_AttachExtend_ReadData(const QString &AText, TrecNbx4AttachExtendData &AData)
{
    const TRkRange All = ABC_Scan_TrimRange(AText, TRkRange::Create(0, int32_t(AText.size())));
    int32_t Last = -1;
    return ABC_AttachExtend_ReadData(AText, All, AData, Last);
}

// ---- The attachment's record ------------------------------------------------------------------

void TrecNbx4SymbolAttachExtend::SetToDefault()
{
    NoteStyleIndex = TrecNbx4NoteStyleIndex();
    Text_ABC.fill(0);
    Transform.SetToDefault();
    Ocupy = TNbx4AttachmentsOcupyTypes();
    Color = Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    bAutoColor = true;
    bABCText_Cut = false;
}

void TrecNbx4SymbolAttachExtend::Initialize(const QString &AListText_ABC, float ASx, float ASy,
    TNbx4AttachmentsOcupyTypes AOcupy, bool AMirror, bool AItalic, const TrecNbx4Rotate &ARotate)
{
    // Has to come first: it would wipe the text, the cut flag and the transform set below.
    SetToDefault();
    SetABCTextFromEscapedText(AListText_ABC);
    Ocupy = AOcupy;
    Transform.Initialize(AMirror, AItalic, ARotate.aType, ARotate.Angle, ASx, ASy);
}

void TrecNbx4SymbolAttachExtend::Initialize(char32_t ACode, float ASx, float ASy, TNbx4AttachmentsOcupyTypes AOcupy)
{
    const QString Glyph = ABC_Text_Escape(QString::fromUcs4(&ACode, 1), true, false, false);
    TrecNbx4Rotate NoRotate;
    NoRotate.SetToDefault();
    Initialize(QStringLiteral("{{") + Glyph + QStringLiteral("}}"), ASx, ASy, AOcupy, false, false, NoRotate);
}

bool TrecNbx4SymbolAttachExtend::GetData(TrecNbx4AttachExtendData &AData) const
{
    return ABC_AttachExtend_ReadData(GetABCText(), AData);
}

TGPColor TrecNbx4SymbolAttachExtend::GetColor() const
{
    // While the colour is automatic it is looked up at each call, so a changed page colour takes
    // effect without touching the record.
    return bAutoColor ? Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd() : Color;
}

bool TrecNbx4SymbolAttachExtend::GetPath(TGPGraphicsPath &APath, TGPRectF &ALayoutBounds, TGPRectF &AOutlineBounds) const
{
    APath = TGPGraphicsPath();
    ALayoutBounds = TGPRectF {};
    AOutlineBounds = TGPRectF {};
    TrecNbx4AttachExtendData Data;
    if (!GetData(Data)) return false;
    const TGPRectF Layout = Data.ToPath(APath, false);
    // The record's transform acts on the list after centring, so a horizontal scale of 2 widens a
    // box from -12 to 12 into -24 to 24 and keeps it centred on the anchor.
    const TGPMatrix Matrix = SymbolTransform2_GetMatrix(Transform);
    ALayoutBounds = TransformRect(Layout, Matrix);
    APath.Transform(Matrix);
    AOutlineBounds = APath.GetBounds();
    return true;
}

bool TrecNbx4SymbolAttachExtend::EditFirstChar_Next()
{
    TrecNbx4AttachExtendData Data;
    // A failed read or step returns before the text is stored, so the record is unchanged. On
    // success the whole list is rewritten in the writer's form, and the cut flag is worked out
    // again.
    if (!GetData(Data) || !Data.EditFirstChar_Next()) return false;
    SetABCTextFromEscapedText(Data.ToABCText());
    return true;
}

bool TrecNbx4SymbolAttachExtend::EditFirstChar_Prev()
{
    TrecNbx4AttachExtendData Data;
    if (!GetData(Data) || !Data.EditFirstChar_Prev()) return false;
    SetABCTextFromEscapedText(Data.ToABCText());
    return true;
}

bool TrecNbx4SymbolAttachExtend::IsBrace_ZhiKuoHao() const
{
    TrecNbx4AttachExtendData Data;
    return GetData(Data) && Data.IsBrace_ZhiKuoHao();
}

bool TrecNbx4SymbolAttachExtend::IsSingleChar(char32_t &ACode) const
{
    TrecNbx4AttachExtendData Data;
    return GetData(Data) && Data.IsSingleChar(ACode);
}

bool TrecNbx4SymbolAttachExtend::IsLineSymbol(bool &AVertical) const
{
    AVertical = false;
    char32_t C = 0;
    return IsSingleChar(C) && C == cLinePiece;
}

QString TrecNbx4SymbolAttachExtend::ToABCText() const
{
    const QString Text = GetABCText();
    const QString TransformText = u'{' + Transform.ToABCText(false) + u'}';
    // Values are positional, so once the ocupy set or the colour has to be written, the transform
    // is written before them even if it is the identity. The note style is not part of the text.
    if (Ocupy.IsEmpty() && bAutoColor)
        return Transform.IsDefault() ? Text : Text + QStringLiteral(", ") + TransformText;
    return Text + QStringLiteral(", ") + TransformText + QStringLiteral(", ") + ABC_DataToText_Directions(Ocupy.Bits)
        + QStringLiteral(", ") + ABC_DataToText_Color(Color) + QStringLiteral(", ") + Format_Bool(bAutoColor);
}
