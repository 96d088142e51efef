#include "Nbx4.Symbol.Lyric.h"

#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.Text.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Reuse.h"

#include <algorithm>
#include <array>
#include <cmath>

bool LyricSymbol_bPathWithUnderlines = false;

namespace {

// The scale of the syllable when it differs from 1 by 0.01 or more, else 1.
float EffectiveScale(const TrecNbx4SymbolLyric &ARec)
{
    const float S = ARec.ExtraData.Scale;
    return std::fabs(S - 1.0f) >= 0.01f ? S : 1.0f;
}

TNbx4FontUsage PrefixFontUsage(const TrecNbx4SymbolLyric &ARec)
{
    return ARec.Data.PrefixIsLeftBiaoDian() ? ARec.ExtraData.FontUsage : fuLyricPrefix;
}

TGPGraphics *MeasuringGraphics()
{
    return GetCurrGraphics().get();
}

void AddToBounds(TGPRectF &ABounds, bool &bAny, const TGPRectF &ARect, bool bPresent)
{
    if (!bPresent) return;
    if (bAny)
        TGPRectF::Union(ABounds, ABounds, ARect);
    else
        ABounds = ARect;
    bAny = true;
}

// A rectangle scaled about a point.
TGPRectF ScaleAbout(const TGPRectF &ARect, const TGPPointF &ACenter, float AScaleX, float AScaleY)
{
    return TRkGDIPlusTransform::Rect_ScaleAt(ARect, ACenter, AScaleX, AScaleY);
}

} // namespace

TGPRectF LyricSymbol_MeasureCenteredText(
    const QString &AText, const IGPFont &AFont, const TRkRange &ARange, const TGPPointF &APt)
{
    TGPGraphics *G = MeasuringGraphics();
    if (ARange.IsInvalidOrEmpty() || ARange.GetEndIndex() >= AText.size())
        return TRkGDIPlusText::MeasureStringAtLT(G, AText, APt, AFont);
    return TRkGDIPlusText::MeasureStringRange(G, AText, AFont, ARange, APt);
}

// The centred part is centred on x = 0 from the full width of the text; a final full-width comma
// or full stop, when punctuation is compressed, then takes half its width off the right edge only,
// so that a syllable that is nothing but that mark still has it centred.
void LyricSymbol_CalcLayout(const TrecNbx4SymbolLyric &ARec, TrecNbx4LyricSymbolLayout &ALayout)
{
    ALayout = TrecNbx4LyricSymbolLayout();
    if (!ARec.IsValid()) return;
    const TrecNbx4SymbolPureLyricData &D = ARec.Data;
    ALayout.LyricText = D.GetLyricText();
    ALayout.PrefixText = D.GetPrefixText();
    ALayout.VerseNumberText = ARec.VerseNumberText;
    ALayout.bPrefixIsLeftBiaoDian = D.PrefixIsLeftBiaoDian();
    const float S = EffectiveScale(ARec);
    const bool bScaled = S != 1.0f;

    TGPGraphics *G = MeasuringGraphics();
    const IGPFont TextFont = GetFontOfUsage(ARec.ExtraData.FontUsage);
    const QString &T = ALayout.LyricText;
    const TGPRectF Box = TRkGDIPlusText::MeasureStringAtLT(G, T, TGPPointF {}, TextFont);
    float W = Box.Width;
    const float H = Box.Height;
    const float FullW = W;
    const QChar Last = T.back();
    if (Nbx4Globals().DocOptions.Param_Lyric.bCompressBiaoDian && (Last == QChar(0xFF0C) || Last == QChar(0x3002))) {
        const TGPRectF LastBox
            = LyricSymbol_MeasureCenteredText(T, TextFont, TRkRange::Create(T.size() - 1, 1), TGPPointF {});
        W -= LastBox.Width / 2.0f;
    }
    float X = -FullW / 2.0f;
    const int32_t Centered = D.GetCenteredTextCharCount();
    if (Centered < T.size()) {
        const TGPRectF Part = LyricSymbol_MeasureCenteredText(T, TextFont, TRkRange::Create(0, Centered), TGPPointF {});
        X = -(Part.Width / 2.0f + Part.X);
    }
    ALayout.TextRect = bScaled ? TGPRectF {-S * W / 2.0f, 0.0f, S * W, S * H} : TGPRectF {X, 0.0f, W, H};

    const float AscentT = TRkGDIPlusFont::GetFontMetrics_WinAscent(TextFont);
    float PrefixWidth = 0.0f;
    if (!ALayout.PrefixText.isEmpty()) {
        const IGPFont PrefixFont = GetFontOfUsage(PrefixFontUsage(ARec));
        const TGPRectF P = TRkGDIPlusText::MeasureStringAtLT(G, ALayout.PrefixText, TGPPointF {}, PrefixFont);
        PrefixWidth = P.Width;
        ALayout.PrefixRect = TGPRectF {ALayout.TextRect.GetLeft() - P.Width,
            AscentT * S - TRkGDIPlusFont::GetFontMetrics_WinAscent(PrefixFont), P.Width, P.Height};
    }
    if (!ALayout.VerseNumberText.isEmpty()) {
        const IGPFont VerseFont = GetFontOfUsage(fuLyricVerseIndex);
        const TGPRectF V = TRkGDIPlusText::MeasureStringAtLT(G, ALayout.VerseNumberText, TGPPointF {}, VerseFont);
        ALayout.VerseNumberRect = TGPRectF {ALayout.TextRect.GetLeft() - PrefixWidth - V.Width,
            AscentT * S - TRkGDIPlusFont::GetFontMetrics_WinAscent(VerseFont), V.Width, V.Height};
    }
    bool bAny = false;
    AddToBounds(ALayout.Bounds, bAny, ALayout.TextRect, true);
    AddToBounds(ALayout.Bounds, bAny, ALayout.PrefixRect, !ALayout.PrefixText.isEmpty());
    AddToBounds(ALayout.Bounds, bAny, ALayout.VerseNumberRect, !ALayout.VerseNumberText.isEmpty());
}

// ---- Extension-line records ---------------------------------------------------------------------

bool TNbx4SymbolLyric::TrecNbx4LyricUnderlineBuffer::IsEmpty() const
{
    return std::all_of(Items.begin(), Items.end(), [](const TrecNbx4LyricUnderlineInfoItem &I) { return I.IsEmpty(); });
}

TNbx4SymbolLyric::TNbx4LyricUnderlineConnectRangeInfoArray
TNbx4SymbolLyric::TrecNbx4LyricUnderlineBuffer::ToUnderlineConnectRangeInfoArray() const
{
    TNbx4LyricUnderlineConnectRangeInfoArray Result;
    std::vector<TrecNbx4LyricUnderlineInfoItem> Left = Items;
    for (int32_t Level = 0; !std::all_of(Left.begin(), Left.end(), [](const auto &I) { return I.IsEmpty(); });
         ++Level) {
        const int32_t N = static_cast<int32_t>(Left.size());
        for (int32_t i = 0; i < N;) {
            if (Left[std::size_t(i)].IsEmpty()) {
                ++i;
                continue;
            }
            int32_t Last = i;
            while (Last + 1 < N && !Left[std::size_t(Last + 1)].IsEmpty()) ++Last;
            TrecNbx4LyricUnderlineConnectRangeInfoItem R;
            R.Initialize(Level, TRkRange::Create2(i, Last), Left[std::size_t(i)].CharRect.GetLeft(),
                Left[std::size_t(Last)].CharRect.GetRight());
            Result.push_back(R);
            for (int32_t k = i; k <= Last; ++k) Left[std::size_t(k)].DecCount();
            i = Last + 1;
        }
    }
    return Result;
}

std::vector<TGPRectF> TNbx4SymbolLyric::TrecNbx4LyricUnderlineBuffer::ToUnderlineRectArray() const
{
    return Underline_GetRectArray2(
        ToUnderlineConnectRangeInfoArray(), UnderlineGap, UnderlineHeight, Top_FirstUnderline);
}

// ---- The symbol ---------------------------------------------------------------------------------

TNbx4SymbolLyric::TNbx4SymbolLyric(const TrecNbx4SymbolLyric &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolLyric::AssignSymbolRec(const TrecNbx4SymbolLyric &ARec)
{
    SymbolRec = ARec;
    FBoundsFromElements.reset();
    AfterAssignSymbolRec();
    SetNeedUpdate(true);
}

void TNbx4SymbolLyric::CreatePath_Lyric(
    const TrecNbx4SymbolLyric &ARec, TGPRectF &ABounds, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    TrecNbx4LyricSymbolLayout L;
    LyricSymbol_CalcLayout(ARec, L);
    ABounds = L.Bounds;
    APath.Reset();
    if (bOnlyCalc || L.LyricText.isEmpty()) return;

    const float S = EffectiveScale(ARec);
    const TGPPointF TextLT = L.TextRect.GetLocation();
    TGPGraphicsPath Part;
    MusicFont_GetCachedTextPath_AtLT(ARec.ExtraData.FontUsage, L.LyricText, TextLT, Part);
    if (S != 1.0f) Part.Transform(TRkGDIPlusTransform::GetMatrix_ScaleAt(TextLT, S, S));
    APath.AddPath(Part, false);
    if (!L.PrefixText.isEmpty()) {
        TGPGraphicsPath Prefix;
        MusicFont_GetCachedTextPath_AtLT(PrefixFontUsage(ARec), L.PrefixText, L.PrefixRect.GetLocation(), Prefix);
        APath.AddPath(Prefix, false);
    }
    if (!L.VerseNumberText.isEmpty()) {
        TGPGraphicsPath Verse;
        MusicFont_GetCachedTextPath_AtLT(fuLyricVerseIndex, L.VerseNumberText, L.VerseNumberRect.GetLocation(), Verse);
        APath.AddPath(Verse, false);
    }
    if (LyricSymbol_bPathWithUnderlines)
        for (const TGPRectF &R : Underline_GetRectArray(ARec)) {
            APath.StartFigure();
            APath.AddRectangle(R);
        }
}

TGPRectF TNbx4SymbolLyric::CompressedBounds(const TGPRectF &ABounds) const
{
    if (!SymbolRec.IsCompress()) return ABounds;
    const TGPPointF F = SymbolRec.GetScaleForCompress();
    return ScaleAbout(ABounds, TGPPointF {}, F.X, F.Y);
}

void TNbx4SymbolLyric::CalcBounds(TGPRectF &ABounds)
{
    if (FBoundsFromElements) {
        ABounds = *FBoundsFromElements;
        FBoundsFromElements.reset();
        return;
    }
    TGPGraphicsPath Unused;
    CreatePath_Lyric(SymbolRec, ABounds, true, Unused);
    ABounds = CompressedBounds(ABounds);
}

namespace {

// A syllable's extension-line counts (one per code unit): held in place for the short syllables
// nearly all are, so that making a key to look one up allocates nothing. Two hold the same counts
// exactly when they are equal.
struct TLyricUnderlineCounts
{
    static constexpr std::size_t InPlaceCount = 8;
    int32_t Size = 0;
    std::array<int32_t, InPlaceCount> InPlace {}; // the counts of a short syllable, then zeros
    std::vector<int32_t> Longer; // all counts of a longer syllable (InPlace then stays zeros)

    explicit TLyricUnderlineCounts(const std::vector<int32_t> &ACounts)
        : Size(int32_t(ACounts.size()))
    {
        if (ACounts.size() <= InPlaceCount)
            std::copy(ACounts.begin(), ACounts.end(), InPlace.begin());
        else
            Longer = ACounts;
    }
    bool operator==(const TLyricUnderlineCounts &) const = default;
    // The same counts as ACounts.
    bool operator==(const std::vector<int32_t> &ACounts) const
    {
        if (std::size_t(Size) != ACounts.size()) return false;
        return ACounts.size() <= InPlaceCount ? std::equal(ACounts.begin(), ACounts.end(), InPlace.begin())
                                              : Longer == ACounts;
    }
};

// What a syllable's key is made of, read in place from its record: a lookup then copies nothing.
struct TLyricReuseProbe
{
    const TrecNbx4SymbolLyric &Rec;
    bool bPathWithUnderlines = false;
};

// Everything a syllable's path and bounds are made of, besides the program-wide inputs that the
// reuse compares once per build.
struct TLyricReuseKey
{
    TrecNbx4NoteStyleIndex Style;
    QString Text;
    int32_t CenteredStart = 0;
    int32_t CenteredLength = 0;
    TLyricUnderlineCounts Underlines;
    TrecNbx4LyricExtraData Extra;
    QString VerseNumberText;
    bool bPathWithUnderlines = false;

    explicit TLyricReuseKey(const TrecNbx4SymbolLyric &ARec)
        : Style(ARec.NoteStyleIndex)
        , Text(ARec.Data.Text)
        , CenteredStart(ARec.Data.TextCenteredRange.StartIndex)
        , CenteredLength(ARec.Data.TextCenteredRange.Length)
        , Underlines(ARec.Data.TextUnderlineCountArray)
        , Extra(ARec.ExtraData)
        , VerseNumberText(ARec.VerseNumberText)
        , bPathWithUnderlines(LyricSymbol_bPathWithUnderlines)
    {
    }
    // Every member equal; the cheap ones are compared first.
    bool operator==(const TLyricReuseKey &AOther) const
    {
        return CenteredStart == AOther.CenteredStart && CenteredLength == AOther.CenteredLength
            && bPathWithUnderlines == AOther.bPathWithUnderlines && Style == AOther.Style && Extra == AOther.Extra
            && Underlines == AOther.Underlines && Text == AOther.Text && VerseNumberText == AOther.VerseNumberText;
    }
    // Equal to the key the probe's record would make, member by member as above.
    bool operator==(const TLyricReuseProbe &AProbe) const
    {
        const TrecNbx4SymbolLyric &R = AProbe.Rec;
        return CenteredStart == R.Data.TextCenteredRange.StartIndex && CenteredLength == R.Data.TextCenteredRange.Length
            && bPathWithUnderlines == AProbe.bPathWithUnderlines && Style == R.NoteStyleIndex && Extra == R.ExtraData
            && Underlines == R.Data.TextUnderlineCountArray && Text == R.Data.Text
            && VerseNumberText == R.VerseNumberText;
    }
};

// The text's code units mixed with the centred range and the count of units: syllables of one text
// differ in little else, and equal keys hash alike. A syllable is a few units, which a plain
// multiply-and-add takes in fewer steps than the general string hash. A probe hashes as the key its
// record would make.
struct TLyricReuseKeyHash
{
    using is_transparent = void;

    static std::size_t Hash(const QString &AText, int32_t ACenteredStart, int32_t ACenteredLength, int32_t ACountSize)
    {
        std::size_t H = std::size_t(AText.size());
        for (const QChar C : AText) H = H * 31u + C.unicode();
        for (const int32_t V : {ACenteredStart, ACenteredLength, ACountSize})
            H = H * 1000003u ^ std::size_t(uint32_t(V));
        return H;
    }
    std::size_t operator()(const TLyricReuseKey &AKey) const
    {
        return Hash(AKey.Text, AKey.CenteredStart, AKey.CenteredLength, AKey.Underlines.Size);
    }
    std::size_t operator()(const TLyricReuseProbe &AProbe) const
    {
        const TrecNbx4SymbolPureLyricData &D = AProbe.Rec.Data;
        return Hash(D.Text, D.TextCenteredRange.StartIndex, D.TextCenteredRange.Length,
            int32_t(D.TextUnderlineCountArray.size()));
    }
};

// The bounds, and the elements made of the path (shared by every syllable that takes them) with their
// ink bounds.
struct TLyricReuseValue
{
    TGPRectF Bounds;
    std::shared_ptr<const TNbx4SymbolElements> Elements;
    TGPRectF BlackBox;
};

TNbx4SymbolReuseStore<TLyricReuseKey, TLyricReuseValue, TLyricReuseKeyHash> &LyricReuse()
{
    static TNbx4SymbolReuseStore<TLyricReuseKey, TLyricReuseValue, TLyricReuseKeyHash> Store;
    return Store;
}

} // namespace

// Measuring the syllable is most of its cost, and the bounds come out of the same layout as the
// path: they are handed to the bounds query that the update makes right after building elements.
// A syllable made in an earlier build from the same record takes that build's path and bounds.
void TNbx4SymbolLyric::CreateElements()
{
    FBoundsFromElements.reset();
    if (const TLyricReuseValue *Kept
        = LyricReuse().Find(TLyricReuseProbe {SymbolRec, LyricSymbol_bPathWithUnderlines})) {
        FBoundsFromElements = Kept->Bounds;
        if (Kept->Elements) TakeSharedElements(Kept->Elements, Kept->BlackBox);
        return;
    }
    TGPRectF Bounds;
    TGPGraphicsPath Path;
    CreatePath_Lyric(SymbolRec, Bounds, false, Path);
    FBoundsFromElements = CompressedBounds(Bounds);
    if (!Path.IsEmpty() && SymbolRec.IsCompress()) {
        const TGPPointF F = SymbolRec.GetScaleForCompress();
        Path.Transform(TRkGDIPlusTransform::GetMatrix_ScaleAt(TGPPointF {}, F.X, F.Y));
    }
    if (!Path.IsEmpty()) AddElement_FillPath(Path);
    if (!TNbx4SymbolReuse::IsActive()) return;
    // A syllable without a path keeps no elements.
    TLyricReuseValue Value {*FBoundsFromElements, nullptr, TGPRectF {}};
    if (!Path.IsEmpty()) {
        Value.BlackBox = BlackBox();
        Value.Elements = ShareElements();
    }
    LyricReuse().Add(TLyricReuseKey(SymbolRec), std::move(Value));
}

// ---- Extension lines ----------------------------------------------------------------------------

void TNbx4SymbolLyric::Underline_GetCommonParams(
    const TrecNbx4SymbolLyric &ARec, float &ATop_FirstUnderline, float &AUnderlineGap, float &AUnderlineHeight)
{
    ATop_FirstUnderline = AUnderlineGap = AUnderlineHeight = 0.0f;
    if (!ARec.IsValid() || !ARec.NoteStyleIndex.IsValid()) return;
    TrecNbx4LyricSymbolLayout L;
    LyricSymbol_CalcLayout(ARec, L);
    const TrecNbx4PureNoteStyle *Style = ARec.NoteStyleIndex.GetStylePtr();
    ATop_FirstUnderline = L.TextRect.GetBottom();
    AUnderlineHeight = Style->GetUnderLineHeight();
    AUnderlineGap = Style->GetUnderLinesGap() - AUnderlineHeight;
}

// Each character's rectangle is measured inside the lyric text at the text's left-top; a scaled
// syllable scales it about that point, as its path is scaled. Both units of a surrogate pair get
// the pair's rectangle, so that its line spans the whole character.
TNbx4SymbolLyric::TrecNbx4LyricUnderlineBuffer TNbx4SymbolLyric::Underline_GetBuffer(const TrecNbx4SymbolLyric &ARec)
{
    TrecNbx4LyricUnderlineBuffer B;
    TrecNbx4SymbolLyric Rec = ARec;
    if (!Rec.IsValid() || !Rec.IsWithUnderline()) return B;
    Underline_GetCommonParams(Rec, B.Top_FirstUnderline, B.UnderlineGap, B.UnderlineHeight);
    TrecNbx4LyricSymbolLayout L;
    LyricSymbol_CalcLayout(Rec, L);
    const float S = EffectiveScale(Rec);
    const IGPFont Font = GetFontOfUsage(Rec.ExtraData.FontUsage);
    const TGPPointF LT = L.TextRect.GetLocation();
    const QString &T = L.LyricText;
    const int32_t Start = Rec.Data.TextCenteredRange.StartIndex;
    const bool bPostfixMark = Rec.Data.PostfixIsRightBiaoDian();
    const int32_t N = static_cast<int32_t>(T.size());
    for (int32_t i = 0; i < N;) {
        const int32_t Units = LyricText_CharLength(T, i);
        int32_t Count = Rec.Data.GetUnderlineCount(Start + i);
        if (bPostfixMark && i + Units == N) Count = 0;
        TGPRectF Rect;
        if (Count > 0) {
            Rect = LyricSymbol_MeasureCenteredText(T, Font, TRkRange::Create(i, Units), LT);
            if (S != 1.0f) Rect = ScaleAbout(Rect, LT, S, S);
        }
        for (int32_t k = 0; k < Units; ++k) {
            TrecNbx4LyricUnderlineInfoItem Item;
            Item.Initialize(Count, Count > 0 ? Rect : TGPRectF {});
            B.AddItem(Item);
        }
        i += Units;
    }
    return B;
}

std::vector<TGPRectF> TNbx4SymbolLyric::Underline_GetRectArray(const TrecNbx4SymbolLyric &ARec)
{
    return Underline_GetBuffer(ARec).ToUnderlineRectArray();
}

TNbx4SymbolLyric::TNbx4LyricUnderlineConnectRangeInfoArray TNbx4SymbolLyric::Underline_GeConnectRangeInfoArray(
    const TrecNbx4SymbolLyric &ARec)
{
    return Underline_GetBuffer(ARec).ToUnderlineConnectRangeInfoArray();
}

std::vector<TGPRectF> TNbx4SymbolLyric::Underline_GetRectArray2(const TNbx4LyricUnderlineConnectRangeInfoArray &AItems,
    float AUnderlineGap, float AUnderlineHeight, float ATop_FirstUnderline)
{
    std::vector<TGPRectF> Result;
    for (const TrecNbx4LyricUnderlineConnectRangeInfoItem &I : AItems) {
        if (I.CharIndexRange.IsInvalidOrEmpty()) continue;
        Result.push_back(TGPRectF {I.X_Left, ATop_FirstUnderline + float(I.Deepth) * (AUnderlineGap + AUnderlineHeight),
            I.X_Right - I.X_Left, AUnderlineHeight});
    }
    return Result;
}

bool TNbx4SymbolLyric::Underline_FirstCharIsWithUnderline(const TrecNbx4SymbolLyric &ARec)
{
    TrecNbx4SymbolLyric Rec = ARec;
    return Rec.IsValid() && Rec.IsWithUnderline()
        && Rec.Data.GetUnderlineCount(Rec.Data.TextCenteredRange.StartIndex) > 0;
}

bool TNbx4SymbolLyric::Underline_LastCharIsWithUnderline(const TrecNbx4SymbolLyric &ARec)
{
    TrecNbx4SymbolLyric Rec = ARec;
    return Rec.IsValid() && Rec.IsWithUnderline() && Rec.Data.GetUnderlineCount(Rec.Data.Text.size() - 1) > 0
        && !Rec.Data.PostfixIsRightBiaoDian();
}
