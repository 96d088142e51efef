#include "Nbx4.ABC.TaoDi.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace {

enum THoleKind : uint8_t
{
    hkFinger,
    hkSub,
    hkThumb
};

struct THole
{
    THoleKind Kind;
    bool bGroupStart; // a wider gap before it
};

// Sizes in millimetres: along the row (the column once turned) and across it.
constexpr TGPSizeF cFingerHole {0.9f, 0.9f};
constexpr TGPSizeF cSubHole {0.6f, 0.6f};
constexpr TGPSizeF cThumbHole {0.7f, 1.3f};
constexpr float cHoleGap = 0.2f;
constexpr float cGroupGap = 0.7f;
constexpr float cBodyPadding = 0.4f; // from the body's end to the first and last hole
constexpr float cBodyAcross = 2.0f;
// Written numbers have one decimal; read numbers match within this.
constexpr float cEpsilon = 0.01f;

const std::vector<THole> &HolesOf(TNbx4TaoDiStyle AStyle)
{
    static const std::vector<THole> c12 {{hkFinger, false}, {hkFinger, false}, {hkFinger, false},
        {hkFinger, false}, {hkSub, false}, {hkFinger, true}, {hkFinger, false}, {hkFinger, false},
        {hkFinger, false}, {hkSub, false}, {hkThumb, true}, {hkThumb, false}};
    static const std::vector<THole> c6 {
        {hkFinger, false}, {hkFinger, false}, {hkFinger, true}, {hkFinger, false}, {hkThumb, true}, {hkThumb, false}};
    return AStyle == tds6Holes ? c6 : c12;
}

TGPSizeF SizeOf(THoleKind AKind)
{
    switch (AKind) {
    case hkSub:
        return cSubHole;
    case hkThumb:
        return cThumbHole;
    default:
        return cFingerHole;
    }
}

// The charts, one string per semitone from the lowest note of the chart: a character per hole in
// the written order, "x" covered, "o" open; an empty string is a note the chart has no fingering
// for.
struct TChart
{
    int32_t Lowest;
    std::vector<const char *> Rows;
};

// 12 holes: L1 L2 L3 L4 LS R1 R2 R3 R4 RS LT RT. Going up from C the holes open one by one from
// the right little finger to the left index finger, then the left and the right thumb; the
// sub-holes close for the notes below C; the sharps are cross fingerings.
const TChart c12Chart {-3,
    {
        "xxxxxxxxxxxx", // A
        "xxxxoxxxxxxx", // A#
        "xxxxxxxxxoxx", // B
        "xxxxoxxxxoxx", // C
        "xxxxoxxoxoxx", // C#
        "xxxxoxxxooxx", // D
        "xxxxoxoxooxx", // D#
        "xxxxoxxoooxx", // E
        "xxxxoxooooxx", // F
        "xxxxooxoooxx", // F#
        "xxxxooooooxx", // G
        "xxoxooooooxx", // G#
        "xxxoooooooxx", // A
        "xoxoooooooxx", // A#
        "xxooooooooxx", // B
        "xoooooooooxx", // C
        "oxooooooooxx", // C#
        "ooooooooooxx", // D
        "ooooooooooxo", // D#
        "ooooooooooox", // E
        "oooooooooooo", // F
    }};

// 6 holes: L1 L2 R1 R2 LT RT, from C to the C above.
const TChart c6Chart {0,
    {
        "xxxxxx", // C
        "", // C#
        "xxxoxx", // D
        "", // D#
        "xxoxxx", // E
        "xxooxx", // F
        "xoxoxx", // F#
        "xoooxx", // G
        "", // G#
        "ooooxx", // A
        "ooxoxx", // A#
        "ooooox", // B
        "oooooo", // C
    }};

QString Number(float AValue)
{
    return QString::number(double(AValue), 'f', 1);
}

QString Bool(bool AValue)
{
    return AValue ? QStringLiteral("True") : QStringLiteral("False");
}

QString Ellipse(const TGPSizeF &ASize, bool bFilled)
{
    return QStringLiteral("{els:") + Number(ASize.Width) + u',' + Number(ASize.Height) + u',' + Bool(false) + u','
        + Bool(bFilled) + u'}';
}

QString Gap(float AValue)
{
    return QStringLiteral("{GAP:") + Number(AValue) + u'}';
}

bool Near(float A, float B)
{
    return std::fabs(A - B) <= cEpsilon;
}

bool NearSize(const TGPSizeF &A, const TGPSizeF &B)
{
    return Near(A.Width, B.Width) && Near(A.Height, B.Height);
}

bool IsGap(const TRecNbx4TextElement &AElement, float AValue)
{
    return AElement.aType == stetGap && Near(AElement.Gap, AValue);
}

} // namespace

int32_t TaoDi_GetHoleCount(TNbx4TaoDiStyle AStyle)
{
    return int32_t(HolesOf(AStyle).size());
}

bool TaoDi_GetFingering(TNbx4TaoDiStyle AStyle, int32_t ASemitones, TNbx4TaoDiHoles &AHoles)
{
    AHoles = 0;
    const TChart &Chart = AStyle == tds6Holes ? c6Chart : c12Chart;
    const int32_t Row = ASemitones - Chart.Lowest;
    if (Row < 0 || Row >= int32_t(Chart.Rows.size())) return false;
    const QString Holes = QString::fromLatin1(Chart.Rows[Row]);
    if (Holes.size() != TaoDi_GetHoleCount(AStyle)) return false;
    for (int32_t i = 0; i < Holes.size(); ++i)
        if (Holes[i] == u'x') AHoles = TNbx4TaoDiHoles(AHoles | (1u << i));
    return true;
}

int32_t TaoDi_GetKeyOfFinger(TNbx4TaoDiFinger AFinger)
{
    switch (AFinger) {
    case tdfC1:
        return 0;
    case tdfF5:
        return 5;
    case tdfG4:
        return 7;
    default:
        return -1;
    }
}

float TaoDi_GetMarkLength(TNbx4TaoDiStyle AStyle)
{
    const std::vector<THole> &Holes = HolesOf(AStyle);
    float Length = 2.0f * cBodyPadding;
    for (std::size_t i = 0; i < Holes.size(); ++i) {
        if (i > 0) Length += Holes[i].bGroupStart ? cGroupGap : cHoleGap;
        Length += SizeOf(Holes[i].Kind).Width;
    }
    return Length;
}

QString TaoDi_GetMarkText(TNbx4TaoDiStyle AStyle, TNbx4TaoDiHoles AHoles)
{
    const float Length = TaoDi_GetMarkLength(AStyle);
    QString Text = QStringLiteral("{rct:") + Number(Length) + u',' + Number(cBodyAcross) + u',' + Bool(false) + u','
        + Bool(false) + u'}' + Gap(-(Length - cBodyPadding));
    const std::vector<THole> &Holes = HolesOf(AStyle);
    for (std::size_t i = 0; i < Holes.size(); ++i) {
        if (i > 0) Text += Gap(Holes[i].bGroupStart ? cGroupGap : cHoleGap);
        Text += Ellipse(SizeOf(Holes[i].Kind), (AHoles & (1u << i)) != 0);
    }
    return Text;
}

bool TaoDi_MayBeMarkText(const QString &AText_ABC)
{
    return AText_ABC.startsWith(QStringLiteral("{rct:"), Qt::CaseInsensitive);
}

bool TaoDi_IsMark(const TNbx4TextElementArray &AElements, TNbx4TaoDiStyle &AStyle, TNbx4TaoDiHoles &AHoles)
{
    AStyle = tds12Holes;
    AHoles = 0;
    for (TNbx4TaoDiStyle Style : {tds12Holes, tds6Holes}) {
        const std::vector<THole> &Holes = HolesOf(Style);
        // The body, the gap back, the holes and a gap between each two of them.
        if (AElements.size() != 1 + 2 * Holes.size()) continue;
        const float Length = TaoDi_GetMarkLength(Style);
        TGPSizeF Size;
        bool bDashed = false, bFilled = false;
        if (!AElements[0].IsRectangle(Size, bDashed, bFilled) || bDashed || bFilled
            || !NearSize(Size, TGPSizeF {Length, cBodyAcross}) || !IsGap(AElements[1], -(Length - cBodyPadding)))
            continue;
        TNbx4TaoDiHoles Covered = 0;
        bool bMatch = true;
        for (std::size_t i = 0; i < Holes.size() && bMatch; ++i) {
            const std::size_t E = 2 + 2 * i;
            if (i > 0 && !IsGap(AElements[E - 1], Holes[i].bGroupStart ? cGroupGap : cHoleGap)) {
                bMatch = false;
                break;
            }
            bMatch = AElements[E].IsEllipse(Size, bDashed, bFilled) && !bDashed
                && NearSize(Size, SizeOf(Holes[i].Kind));
            if (bMatch && bFilled) Covered = TNbx4TaoDiHoles(Covered | (1u << i));
        }
        if (!bMatch) continue;
        AStyle = Style;
        AHoles = Covered;
        return true;
    }
    return false;
}
