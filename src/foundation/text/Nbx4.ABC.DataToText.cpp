/*
 * Turns single values of the score model into the pieces of score text that stand for them. Each
 * function depends only on its arguments and returns a new string, so calls need no order. Bit
 * sets share one helper, enum names come from tables indexed by the enum value, and pitches and
 * notes format themselves through ToABCText.
 */
#include "Nbx4.ABC.DataToText.h"

#include "MyUtils.Format.h"

#include <QStringList>

namespace {

// Letters of a bit set, in bit order 1, 2, 4, 8, in square brackets.
QString BitLetters(int32_t ABits, const char *ALetters)
{
    // ALetters must hold at least four characters. Bits 5 with "UDLR" give "[UL]", 0 gives "[]",
    // and bits above 8 are dropped.
    QString Result(u'[');
    for (int32_t i = 0; i < 4; ++i)
        if (ABits & (1 << i)) Result += QChar(ALetters[i]);
    return Result + u']';
}

// Indexed by TNbx4Articulation.
const char *const ArticulationNames[]
    = {"DunYin", "ZhongYin", "BaoChiYin", "YanYin", "BoYin", "DunYin2", "BoYin2", "ChanYin"};

} // namespace

QString ABC_DataToText_ArticulationName(TNbx4Articulation AValue)
{
    // The bound keeps the index inside the table, so a new last enumerator needs both a new name
    // and a new limit here.
    return AValue <= mfsaChanYin ? QString::fromLatin1(ArticulationNames[AValue]) : QString();
}

QString ABC_DataToText_Bool(bool AValue)
{
    return Format_Bool(AValue);
}

QString ABC_DataToText_NoteSubStyle(TNbx4NoteSubStyle AValue)
{
    static const char *const Names[] = {"SubStyleNormal", "SubStyleZip", "SubStyleSmallSize", "SubStyleGrace",
        "SubStyleItalicNormal", "SubStyleItalicZip", "SubStyleItalicSmallSize", "SubStyleItalicGrace"};
    return AValue <= nssItalicGrace ? QString::fromLatin1(Names[AValue]) : QString();
}

QString ABC_DataToText_LineSymbolContinueStyle(TNbx4LineSymbolContinueStyle AValue)
{
    switch (AValue) {
    case lscsLeft:
        return QStringLiteral("Left");
    case lscsRight:
        return QStringLiteral("Right");
    // Any value other than left or right is written as "Full".
    default:
        return QStringLiteral("Full");
    }
}

QString ABC_DataToText_PointF(const TGPPointF &APoint)
{
    return u'(' + Format_Fixed(APoint.X, 2) + u',' + Format_Fixed(APoint.Y, 2) + u')';
}

QString ABC_DataToText_Directions(int32_t ADirections)
{
    return BitLetters(ADirections, "UDLR");
}
QString ABC_DataToText_FontStyle(int32_t AStyle)
{
    return BitLetters(AStyle, "BIUS");
}
QString ABC_DataToText_Color(uint32_t AColor)
{
    // ABC_Scan_ReadColor needs exactly eight digits after the "$", hence the width.
    return u'$' + Format_Hex(AColor, 8);
}

QString ABC_DataToText_FontUsage(TNbx4FontUsage AValue)
{
    return AValue < Nbx4FontUsageCount ? QString::fromUtf16(Nbx4FontUsageKeywords[AValue]) : QString();
}

QString ABC_DataToText_Pitch(const TrecNbx4Pitch &APitch)
{
    return APitch.ToABCText();
}

QString ABC_DataToText_Pitches(const TNbx4PitchArray &APitches)
{
    // A lone pitch stands without brackets; two or more are joined inside "[...]", and none gives
    // an empty string.
    if (APitches.size() == 1) return APitches.front().ToABCText();
    QString Result;
    for (const TrecNbx4Pitch &P : APitches) Result += P.ToABCText();
    return APitches.empty() ? Result : u'[' + Result + u']';
}

QString ABC_DataToText_GracePitches(const TNbx4PitchArray &APitches)
{
    // Unlike ABC_DataToText_Pitches, even a single pitch is enclosed here.
    if (APitches.empty()) return QString();
    QString Result(u'{');
    for (const TrecNbx4Pitch &P : APitches) Result += P.ToABCText();
    return Result + u'}';
}

QString ABC_DataToText_MusicPureNote(const TrecNbx4MusicPureNote &ANote)
{
    return ANote.ToABCText(false);
}

QString ABC_DataToText_Articulation(TNbx4Articulation AValue)
{
    return u'{' + ABC_DataToText_ArticulationName(AValue) + u'}';
}

QString ABC_DataToText_Articulations(const std::vector<TNbx4Articulation> &AValues)
{
    // Without this exit an empty list would come out as "{}".
    if (AValues.empty()) return QString();
    QStringList Names;
    for (TNbx4Articulation A : AValues) Names.append(ABC_DataToText_ArticulationName(A));
    return u'{' + Names.join(u',') + u'}';
}
