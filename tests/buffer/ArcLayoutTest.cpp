// Arcs and voltas on the page: the arc and volta symbols the layout hangs in the attach buffer,
// how they are lifted and split at line ends, what they add to their anchors' bounds, the lookups
// of voltas and attached symbols, the text each one maps to, and a picture of them all.

#include "BufferTestSupport.h"
#include "Nbx4RenderScore.h"

#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Arc.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4.Symbol.FangZi.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <utility>
#include <vector>

namespace ArcLayoutTest_cpp {

namespace {

class ArcLayoutTest : public BufferTest
{
protected:
    static float dw() { return DocOptions_GetDigitSize().Width; }
    static float dh() { return DocOptions_GetDigitSize().Height; }
    static TNbx4SymbolArc *ArcAt(const TNbx4SimpleBuffer &B, int32_t AAttachIndex)
    {
        return B.Attach_IsArc(AAttachIndex) ? static_cast<TNbx4SymbolArc *>(B.Attach_GetSymbol(AAttachIndex)) : nullptr;
    }
    static TNbx4SymbolFangZi *VoltaAt(const TNbx4SimpleBuffer &B, int32_t AAttachIndex)
    {
        TNbx4Symbol *S = B.Attach_GetSymbol(AAttachIndex);
        return S && S->IsFangZi() ? static_cast<TNbx4SymbolFangZi *>(S) : nullptr;
    }
    static QString TextOf(const TNbx4SimpleBuffer &B, const TRkRange &ARange)
    {
        return ARange.IsValid() ? B.ABCBuffer().GetABCText().mid(ARange.StartIndex, ARange.Length) : u"<invalid>"_qs;
    }
    // The arc item over exactly these basic indexes.
    static const TrecNbx4ArcInfoItem &Arc(const TNbx4SimpleBuffer &B, int32_t AFirst, int32_t ALast)
    {
        const int32_t i = B.ArcInfoArray_BasicIndexOf(AFirst, ALast);
        EXPECT_GE(i, 0) << AFirst << ".." << ALast;
        return B.ArcInfoArray[std::max(i, 0)];
    }
    // Each arc by its first and last basic index: its parts (F whole, L left, R right) at their
    // attach offsets, with the ink's left, top, right and bottom on the page.
    static QString ArcPlaces(const TNbx4SimpleBuffer &B)
    {
        QString Places;
        const auto Part = [&](char16_t AName, int32_t AIndex) {
            if (AIndex < 0) return;
            const TGPPointF &At = B.AttachBuffer[AIndex].AttachOffset;
            const TGPRectF Ink = B.Attach_GetSymbol(AIndex)->BlackBoxWithPos();
            Places += QStringLiteral(" %1(%2,%3|%4,%5,%6,%7)")
                          .arg(QChar(AName))
                          .arg(double(At.X), 0, 'f', 3)
                          .arg(double(At.Y), 0, 'f', 3)
                          .arg(double(Ink.GetLeft()), 0, 'f', 3)
                          .arg(double(Ink.GetTop()), 0, 'f', 3)
                          .arg(double(Ink.GetRight()), 0, 'f', 3)
                          .arg(double(Ink.GetBottom()), 0, 'f', 3);
        };
        for (const TrecNbx4ArcInfoItem &Item : B.ArcInfoArray) {
            Places += QStringLiteral("\n%1-%2").arg(Item.BasicIndexRange.StartIndex).arg(Item.BasicIndexRange.GetEndIndex());
            Part(u'F', Item.AttachIndex_Full);
            Part(u'L', Item.AttachIndex_Left);
            Part(u'R', Item.AttachIndex_Right);
        }
        return Places;
    }
};

// Two lines of melody and the final one, broken by Returns.
QString ThreeLines(const QString &A, const QString &B, const QString &C)
{
    return VoiceDoc(A + u" $\r"_qs + B + u" $\r"_qs + C);
}

TEST_F(ArcLayoutTest, EveryPairedArcHangsAsOneSymbolAtItsFirstNoteAndUnmatchedMarksGiveNone)
{
    const auto B = BuildMelody(u"(1 2) 3 (4 5 6) | (1 1)"_qs);
    ASSERT_EQ(B->ArcInfoArray.size(), 3u);
    EXPECT_EQ(B->Attach_GetCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        const TrecNbx4ArcInfoItem &Item = B->ArcInfoArray[i];
        SCOPED_TRACE(i);
        EXPECT_FALSE(Item.bWrap);
        const TNbx4SymbolArc *A = ArcAt(*B, Item.AttachIndex_Full);
        ASSERT_TRUE(A);
        EXPECT_TRUE(A->IsFull());
        EXPECT_EQ(B->Attach_GetBasicIndex(Item.AttachIndex_Full), Item.BasicIndexRange.StartIndex);
        EXPECT_EQ(A->CalcInfo.SymbolBufferIndex.BufferInex, Item.AttachIndex_Full);
        EXPECT_EQ(B->ArcInfoArray_GetAttachIndexFromItemIndex(i), Item.AttachIndex_Full);
        // Placed at its first note, above the digits, and as long as the notes are apart plus 0.2 dw.
        const TNbx4Symbol *S = B->Basic_GetSymbol(Item.BasicIndexRange.StartIndex);
        const TNbx4Symbol *E = B->Basic_GetSymbol(Item.BasicIndexRange.GetEndIndex());
        EXPECT_NEAR(A->Pos().X, S->Pos().X - 0.1f * dw(), 1.0e-3f);
        EXPECT_LT(A->Pos().Y, S->Pos().Y - dh());
        EXPECT_NEAR(A->SymbolRec.ArcLength_Full, E->Pos().X - S->Pos().X + 0.2f * dw(), 1.0e-3f);
    }
    EXPECT_EQ(B->ArcInfoArray_GetAttachIndexFromItemIndex(3), -1);
    EXPECT_EQ(B->ArcInfoArray_GetAttachIndexFromItemIndex(-1), -1);

    for (const QString &Melody : {u"1) 2 (3 4"_qs, u"1 2)) (3"_qs}) {
        const auto U = BuildMelody(Melody);
        EXPECT_EQ(U->Attach_GetCount(), 0) << Melody.toStdString();
        EXPECT_GT(U->Line_GetCount(), 0) << Melody.toStdString();
    }
}

// The anchor takes an arc's full ink into its black bounds but only a strip 0.1 mm wide at the
// arc's start into its layout bounds, so that arcs do not widen the spacing.
TEST_F(ArcLayoutTest, AnArcWidensItsAnchorOnlyByAStripAtItsStart)
{
    const auto B = BuildMelody(u"(1 2 3 4)"_qs);
    const int32_t Index = B->ArcInfoArray[0].AttachIndex_Full;
    TNbx4Symbol *A = B->Attach_GetSymbol(Index);
    const TrecNbx4CalcInfo_AttachmentsInfoItem &Arcs = B->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo.Arcs;
    EXPECT_EQ(Arcs.AttachIndexArray, TNbx4AttachIndexArray {Index});
    const TGPPointF Offset = B->AttachBuffer[Index].AttachOffset;
    EXPECT_NEAR(Arcs.Bounds.Layout.Width, 0.1f, 1.0e-4f);
    EXPECT_NEAR(Arcs.Bounds.Layout.X, Offset.X, 1.0e-4f);
    EXPECT_NEAR(Arcs.Bounds.Layout.Y, Offset.Y + A->Bounds().Y, 1.0e-4f);
    EXPECT_NEAR(Arcs.Bounds.Black.Width, A->BlackBox().Width, 1.0e-4f);
    // A part hung back from a later symbol keeps the strip at its right end.
    TrecNbx4AttachBufferItem Item;
    Item.Initialize2_Right(0, 3);
    Item.Symbol = TNbx4SymbolArc::Create_Right(assFlatFill, 0.0f, 10.0f, 20.0f);
    Item.Symbol->Update(false);
    const int32_t Right = B->Attach_AddItem(Item);
    ASSERT_GE(Right, 0);
    const TrecNbx4CalcInfo_BoundsInfo &End = B->Basic_GetSymbol(3)->CalcInfo.AttachmentsInfo.Arcs.Bounds;
    EXPECT_NEAR(End.Layout.X, -0.1f, 1.0e-4f);
    EXPECT_NEAR(End.Layout.Width, 0.1f, 1.0e-4f);
    // No symbol or no anchor: nothing is added.
    TrecNbx4AttachBufferItem Empty;
    Empty.Initialize(0);
    EXPECT_EQ(B->Attach_AddItem(Empty), -1);
    TrecNbx4AttachBufferItem Stray;
    Stray.Initialize(99);
    Stray.Symbol = TNbx4SymbolArc::Create_Full(TrecNbx4ArcABCInfo(), assFlatFill, 5.0f);
    EXPECT_EQ(B->Attach_AddItem(Stray), -1);
}

// Two arcs opened on one note: the inner one is depth 0, the outer one is raised above it at the
// shared start by at least one GapCoefY_Arcs; an arc over notes close together is still 3 mm long.
TEST_F(ArcLayoutTest, NestedArcsStackAndShortArcsKeepTheirMinimumLength)
{
    const auto B = BuildMelody(u"((1 2 3) 4)"_qs);
    const TrecNbx4ArcInfoItem &Inner = Arc(*B, 0, 2);
    const TrecNbx4ArcInfoItem &Outer = Arc(*B, 0, 3);
    EXPECT_EQ(Outer.Depth_Start, 1);
    const float Gap = Nbx4Globals().DocOptions.Param_Arc.GapCoefY_Arcs * dh();
    const float InnerY = B->AttachBuffer[Inner.AttachIndex_Full].AttachOffset.Y;
    const float OuterY = B->AttachBuffer[Outer.AttachIndex_Full].AttachOffset.Y;
    EXPECT_LE(OuterY, InnerY - Gap + 1.0e-4f);
    // The outer arc's ink clears the inner one's.
    EXPECT_LT(B->Attach_GetSymbol(Outer.AttachIndex_Full)->BlackBoxWithPos().GetTop(),
        B->Attach_GetSymbol(Inner.AttachIndex_Full)->BlackBoxWithPos().GetTop());

    const auto Close = BuildMelody(u"(1{C:0.05} 2)"_qs);
    ASSERT_EQ(Close->ArcInfoArray.size(), 1u);
    const TNbx4SymbolArc *Short = ArcAt(*Close, Close->ArcInfoArray[0].AttachIndex_Full);
    ASSERT_TRUE(Short);
    EXPECT_NEAR(Short->SymbolRec.ArcLength_Full, 3.0f, 1.0e-4f);
}

// Two slurs over the same two notes under a slur that covers them: the covering slur clears the
// higher of the two (its ends at that slur's top less a quarter digit, plus its own height and half
// its thickness), and is neither dropped onto the lower one nor lifted further.
TEST_F(ArcLayoutTest, ASlurOverTwoSlursOnTheSameNotesClearsTheHigherOne)
{
    const auto B = BuildMelody(u"(1 ((2 3)) 4)"_qs);
    ASSERT_EQ(B->ArcInfoArray.size(), 3u);
    std::vector<int32_t> Inner;
    for (const TrecNbx4ArcInfoItem &Item : B->ArcInfoArray)
        if (Item.BasicIndexRange.StartIndex == 1) Inner.push_back(Item.AttachIndex_Full);
    ASSERT_EQ(Inner.size(), 2u);
    const int32_t Cover = Arc(*B, 0, 3).AttachIndex_Full;
    const TNbx4SymbolArc *C = ArcAt(*B, Cover);
    ASSERT_TRUE(C && ArcAt(*B, Inner[0]) && ArcAt(*B, Inner[1]));
    // The tops of the two inner slurs (their ends' y less their height); the second one stands higher.
    const auto Top = [&](int32_t AIndex) {
        return B->AttachBuffer[AIndex].AttachOffset.Y - B->Attach_GetSymbol(AIndex)->Bounds().Height;
    };
    ASSERT_LT(Top(Inner[1]), Top(Inner[0]));
    const float Expected = Top(Inner[1]) - 0.25f * dh() + C->SymbolRec.FArcHeight + C->SymbolRec.FArcThickness / 2.0f;
    EXPECT_NEAR(B->AttachBuffer[Cover].AttachOffset.Y, Expected, 1.0e-4f);
    // On the page its ink lies above both.
    for (const int32_t I : Inner)
        EXPECT_LT(C->BlackBoxWithPos().GetTop(), B->Attach_GetSymbol(I)->BlackBoxWithPos().GetTop() - 0.1f * dh());
}

// A slur over a line end is a left part to the first line's last symbol (its Return left out) and
// a right part from the next line's first symbol; over three lines the middle line gets nothing.
TEST_F(ArcLayoutTest, WrappedArcsHaveALeftAndARightPartOnlyOnTheirFirstAndLastLines)
{
    const auto B = BuildScore(ThreeLines(u"1 2 (3 4"_qs, u"5 6 7 1"_qs, u"2 3) 4 5"_qs));
    ASSERT_EQ(B->Line_GetCount(), 3);
    ASSERT_EQ(B->ArcInfoArray.size(), 1u);
    const TrecNbx4ArcInfoItem &Item = B->ArcInfoArray[0];
    EXPECT_TRUE(Item.bWrap);
    EXPECT_EQ(Item.LineIndex_Start, 0);
    EXPECT_EQ(Item.LineIndex_End, 2);
    EXPECT_EQ(Item.AttachIndex_Full, -1);
    TNbx4SymbolArc *Left = ArcAt(*B, Item.AttachIndex_Left);
    TNbx4SymbolArc *Right = ArcAt(*B, Item.AttachIndex_Right);
    ASSERT_TRUE(Left && Right);
    EXPECT_TRUE(Left->IsLeft());
    EXPECT_TRUE(Right->IsRight());
    EXPECT_EQ(B->GetLineIndexFromAttachIndex(Item.AttachIndex_Left), 0);
    EXPECT_EQ(B->GetLineIndexFromAttachIndex(Item.AttachIndex_Right), 2);
    EXPECT_EQ(B->Attach_GetCount(), 2);
    // The right part hangs at the end note with the start note as its second index.
    const int32_t First = Item.BasicIndexRange.StartIndex, Last = Item.BasicIndexRange.GetEndIndex();
    EXPECT_EQ(B->AttachBuffer[Item.AttachIndex_Right].SourceIndex, Last);
    EXPECT_EQ(B->AttachBuffer[Item.AttachIndex_Right].SourceIndex2, First);

    // The left part ends at the right edge of the line's last note, the right part starts at the
    // left edge of the line's first note.
    TNbx4Symbol *LineLast = B->Basic_GetSymbol(B->Line_GetLastBasicIndexExcludeReturn(0));
    TNbx4Symbol *LineFirst = B->Basic_GetSymbol(B->Line_GetFirstBasicIndex(2));
    EXPECT_NEAR(Left->Pos().X + Left->SymbolRec.ArcLength_LeftOrRight, LineLast->Pos().X + LineLast->RightWidth(), 1.0e-3f);
    EXPECT_NEAR(Right->Pos().X - Right->SymbolRec.ArcLength_LeftOrRight, LineFirst->Pos().X - LineFirst->LeftWidth(), 1.0e-3f);
    // Each part lies above its own line.
    EXPECT_LT(Left->BoundsWithPos().GetBottom(), B->LineInfoArray[0].BaselineY);
    EXPECT_LT(Right->BoundsWithPos().GetBottom(), B->LineInfoArray[2].BaselineY);
    EXPECT_GT(Right->Pos().Y, B->LineInfoArray[1].BaselineY);
}

// Slurs sharing their first note over three lines, some ending on the same line, some wrapping over
// one or two line ends, and short slurs under and beside them: every note's arc passage (s start,
// e end, p passed) and every arc part's place and ink stay as this layout has always given them.
TEST_F(ArcLayoutTest, SlursSharingAStartNoteKeepTheirPassagesPlacesAndInk)
{
    const auto B = BuildScore(ThreeLines(
        u"((((((1 2) 3g) 4 5 (6 7g)"_qs, u"1) 2 ((3g 4) 5) 6) 7d"_qs, u"1 2 (3 4g 5) 6) 7)"_qs));
    ASSERT_EQ(B->Line_GetCount(), 3);
    QString Passages;
    for (int32_t i = 0; i < B->Basic_GetCount(); ++i) {
        const TNbx4ArcPassTypes &T = B->Basic_GetSymbol(i)->CalcInfo.Arc.PassTypes;
        Passages += QString(T.Include(aptStart) ? u"s"_qs : u""_qs) + (T.Include(aptEnd) ? u"e"_qs : u""_qs)
            + (T.Include(aptPass) ? u"p"_qs : u""_qs) + u' ';
    }
    EXPECT_EQ(Passages, u"s ep ep p p sp ep p ep p sp ep ep ep p p p p sp p ep ep e "_qs);
    EXPECT_EQ(ArcPlaces(*B),
        u"\n0-1 F(-0.240,-4.200|20.959,33.543,28.608,35.109)"
        u"\n0-2 F(-0.240,-5.475|20.958,31.743,35.777,33.834)"
        u"\n5-6 F(-0.240,-5.475|56.799,32.268,64.448,33.834)"
        u"\n0-8 L(-0.240,-7.874|20.960,29.574,65.407,31.413) R(0.240,-4.200|18.440,48.869,21.440,50.227)"
        u"\n10-11 F(-0.240,-5.475|35.295,47.409,42.944,48.975)"
        u"\n10-12 F(-0.240,-6.299|35.294,46.059,50.113,48.150)"
        u"\n0-13 L(-0.240,-10.534|20.960,26.913,65.407,28.752) R(0.240,-7.390|20.000,45.234,57.280,47.038)"
        u"\n18-20 F(-0.240,-4.200|35.294,63.036,50.113,65.128)"
        u"\n0-21 L(-0.240,-13.697|20.960,23.751,65.407,25.590) R(0.240,-5.192|20.000,62.311,57.280,64.114)"
        u"\n0-22 L(-0.240,-17.447|20.960,20.000,65.407,21.840) R(0.240,-5.906|20.000,61.560,64.448,63.400)"_qs);
}

// Slurs over several lines that meet: one ends on the note where the next one starts, the one made
// first passing lines whole or the one made after it: the later one's left part clears the earlier
// one's as on any line they share. Every arc part's place and ink stay as this layout has always
// given them.
TEST_F(ArcLayoutTest, SlursMeetingOverSeveralLinesKeepTheirPlacesAndInk)
{
    const struct
    {
        const char *Name;
        QString Text;
        const char16_t *Places;
    } Cases[] = {
        {"the first passes a line whole, the second starts where it ends",
            VoiceDoc(u"1 (2 3 4 $\r5 6 7 1 $\r2 3 (4) 5 $\r6 7 1 2 $\r3 4) 5 6"_qs),
            u"\n1-12 L(-0.240,-4.200|28.128,20.000,43.904,21.635) R(-0.240,-4.200|20.000,41.438,35.296,43.068)"
            u"\n12-21 L(0.240,-4.967|35.775,40.783,43.904,42.301) R(0.240,-4.200|20.000,62.215,28.608,63.743)"},
        {"the second passes lines whole and starts where the first ends",
            VoiceDoc(u"1 2 (3 4 $\r5 (6) 7 1 $\r2 3 4 5 $\r6 7 1 2 $\r3) 4 5 6"_qs),
            u"\n2-6 L(-0.240,-4.200|35.295,20.000,43.904,21.528) R(-0.240,-4.200|20.000,32.355,28.128,33.873)"
            u"\n6-20 L(0.240,-4.768|28.608,31.675,43.904,33.305) R(0.240,-4.200|18.440,62.020,21.440,63.379)"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto B = BuildScore(C.Text);
        EXPECT_EQ(ArcPlaces(*B), QString::fromUtf16(C.Places));
    }
}

// One measure of sixty quarter notes (1 2 3 5 over and over), twenty to a line, with a slur from
// each first to each last note given.
QString MeasureWithSlurs(const std::vector<std::pair<int32_t, int32_t>> &ASlurs)
{
    constexpr int32_t Count = 60;
    std::vector<int32_t> Opens(Count, 0), Closes(Count, 0);
    for (const auto &[First, Last] : ASlurs) {
        ++Opens[size_t(First)];
        ++Closes[size_t(Last)];
    }
    static const char16_t Digits[] = u"1235";
    QStringList Notes;
    for (int32_t i = 0; i < Count; ++i)
        Notes << QString(Opens[size_t(i)], u'(') + QChar(Digits[i % 4]) + QString(Closes[size_t(i)], u')');
    return VoiceDoc(Notes.join(u' '));
}

// A measure too wide for a line is cut inside, so a line there ends on a note, and a slur can start
// or end on that last note. A slur made after another that starts there, that ends there where the
// later one starts, or that ends there with it, clears the earlier one's part on that line as it
// did before the covered-arc lookups: every arc part's place and ink stay as that layout gave them.
TEST_F(ArcLayoutTest, SlursOnTheLastNoteOfALineCutInsideAMeasureKeepTheirPlacesAndInk)
{
    const auto Plain = BuildScore(MeasureWithSlurs({}));
    ASSERT_EQ(Plain->Line_GetCount(), 3);
    for (int32_t Line = 0; Line < 3; ++Line) {
        ASSERT_EQ(Plain->Line_GetFirstBasicIndex(Line), 20 * Line);
        ASSERT_EQ(Plain->Line_GetLastBasicIndex(Line), 20 * Line + 19);
        ASSERT_TRUE(Plain->Basic_IsNote(20 * Line + 19));
    }
    const struct
    {
        const char *Name;
        std::vector<std::pair<int32_t, int32_t>> Slurs;
        const char16_t *Places;
    } Cases[] = {
        {"the earlier one starts on the last note, inside the later one", {{19, 25}, {10, 45}},
            u"\n19-25 L(-0.240,-4.200|157.149,20.707,160.150,22.065) R(0.240,-4.200|20.000,32.213,57.280,34.016)"
            u"\n10-45 L(-0.240,-4.340|92.638,20.000,158.590,21.925) R(0.240,-4.200|20.000,44.163,57.280,45.966)"},
        {"both start on the last note", {{19, 25}, {19, 45}},
            u"\n19-25 L(-0.240,-4.200|157.149,20.810,160.150,22.169) R(0.240,-4.200|20.000,32.316,57.280,34.119)"
            u"\n19-45 L(-0.240,-5.010|157.149,20.000,160.150,21.358) R(0.240,-4.200|20.000,44.267,57.280,46.070)"},
        {"the later one starts on the last note, where the earlier one ends", {{5, 39}, {39, 50}},
            u"\n5-39 L(-0.240,-4.200|56.799,20.000,158.590,22.023) R(-0.240,-4.200|20.000,32.499,157.150,34.593)"
            u"\n39-50 L(0.240,-5.264|157.629,32.171,160.630,33.529) R(0.240,-4.200|20.000,44.740,93.119,46.688)"},
        {"both end on the last note", {{15, 39}, {5, 39}},
            u"\n15-39 L(-0.240,-4.200|128.478,20.812,158.590,22.572) R(0.240,-4.200|20.000,34.203,157.630,36.298)"
            u"\n5-39 L(-0.240,-4.749|56.799,20.000,158.590,22.023) R(0.240,-5.684|20.000,32.719,157.630,34.814)"},
        {"all of these around one last note", {{15, 39}, {5, 39}, {39, 50}, {30, 50}},
            u"\n30-39 F(-0.240,-4.200|92.632,34.216,157.154,38.336)"
            u"\n15-39 L(-0.240,-4.200|128.478,20.744,158.590,22.504) R(-0.240,-7.768|20.000,32.651,157.150,34.746)"
            u"\n39-50 L(0.240,-5.000|157.629,36.155,160.630,37.514) R(0.240,-4.200|20.000,49.730,93.119,51.678)"
            u"\n5-50 L(-0.240,-4.681|56.799,20.000,158.590,22.023) R(0.240,-5.469|20.000,48.461,93.119,50.409)"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto B = BuildScore(MeasureWithSlurs(C.Slurs));
        EXPECT_EQ(ArcPlaces(*B), QString::fromUtf16(C.Places));
    }
}

TEST_F(ArcLayoutTest, AVoltaClosedOnTheNextLineHasALeftAndARightPartAndAnUnclosedOneNothing)
{
    const auto B = BuildScore(ThreeLines(u"1 2 |[1. 3 4 | 5 6"_qs, u"7 1 | 2 3 :| 4 5 |]"_qs, u"1"_qs));
    ASSERT_EQ(B->FangZiInfoArray.size(), 1u);
    const TrecNbx4FangZiInfoItem &F = B->FangZiInfoArray[0];
    EXPECT_TRUE(F.bWrap);
    EXPECT_EQ(F.Text_ABC, u"1."_qs);
    const int32_t Opening = 2; // the barline "|[1."
    ASSERT_TRUE(B->Basic_IsBarline(Opening));
    EXPECT_EQ(F.BasicIndexRange_Full.StartIndex, Opening);
    const TNbx4SymbolFangZi *Left = VoltaAt(*B, F.AttachIndex_Left);
    const TNbx4SymbolFangZi *Right = VoltaAt(*B, F.AttachIndex_Right);
    ASSERT_TRUE(Left && Right);
    EXPECT_EQ(F.AttachIndex_Full, -1);
    EXPECT_EQ(F.GetAttachIndex(), F.AttachIndex_Left);
    EXPECT_TRUE(Left->IsLeft());
    EXPECT_TRUE(Right->IsRight());
    EXPECT_EQ(Left->Text(), u"1."_qs);
    EXPECT_TRUE(Right->Text().isEmpty());
    EXPECT_EQ(Left->HeaderBasicIndex(), Opening);
    EXPECT_EQ(Right->HeaderBasicIndex(), Opening);
    // The left part runs to the right edge of the first line's last note; the right part from the
    // left edge of the next line's first symbol to the ":|".
    TNbx4Symbol *LineLast = B->Basic_GetSymbol(B->Line_GetLastBasicIndexExcludeReturn(0));
    TNbx4Symbol *LineFirst = B->Basic_GetSymbol(B->Line_GetFirstBasicIndex(1));
    EXPECT_NEAR(Left->Pos().X + Left->SymbolRec.FangZiLength, LineLast->BoundsWithPos().GetRight(), 1.0e-3f);
    EXPECT_NEAR(Right->Pos().X - Right->SymbolRec.FangZiLength, LineFirst->BoundsWithPos().GetLeft(), 1.0e-3f);
    const TNbx4Symbol *Closing = B->Basic_GetSymbol(F.BasicIndexRange_Full.GetEndIndex());
    ASSERT_TRUE(Closing->IsBarline());
    EXPECT_NEAR(Right->Pos().X, Closing->Pos().X + 0.2f * dw(), 1.0e-3f); // X0 of ":|"
    // Lookups
    EXPECT_EQ(B->FangZiInfoArray_Find(F.MeasureIndexRange), F.AttachIndex_Left);
    EXPECT_EQ(B->FangZiInfoArray_Find(TRkRange::Create(0, 1)), -1);
    EXPECT_EQ(B->FangZiInfoArray_Find(TRkRange::Create(0, 999)), -1);
    EXPECT_EQ(B->GetAttachIndexOfFangZiLeftHeader(F.AttachIndex_Right), F.AttachIndex_Left);
    EXPECT_EQ(B->GetAttachIndexOfFangZiLeftHeader(F.AttachIndex_Left), F.AttachIndex_Left);
    EXPECT_EQ(B->GetFangZiText(F.AttachIndex_Right), u"1."_qs);
    EXPECT_EQ(B->GetAttachIndexOfFangZiLeftHeader(-1), -1);

    for (const QString &Melody : {u"1 |[1. 2 | 3 | 4"_qs, u"1 |[2. 2 | 3 $ 4"_qs}) {
        const auto Open = BuildMelody(Melody);
        EXPECT_TRUE(Open->FangZiInfoArray.empty()) << Melody.toStdString();
        EXPECT_EQ(Open->Attach_GetCount(), 0) << Melody.toStdString();
    }
}

// Two voltas meeting at one ":|": the first ends 0.05 dw left of it, the second starts 0.35 dw right.
TEST_F(ArcLayoutTest, TwoVoltasMeetingAtARepeatEndLeaveAGapThere)
{
    const auto B = BuildMelody(u"1 2 |[1. 3 4 :|[2. 5 6 |]"_qs);
    ASSERT_EQ(B->FangZiInfoArray.size(), 2u);
    const TrecNbx4FangZiInfoItem &First = B->FangZiInfoArray[0];
    const TrecNbx4FangZiInfoItem &Second = B->FangZiInfoArray[1];
    EXPECT_TRUE(First.bFangZiEndWithOtherFangZiStartAtThisLine);
    EXPECT_TRUE(Second.bFangZiStartWithOtherFangZiEndAtThisLine);
    EXPECT_FALSE(First.bFangZiStartWithOtherFangZiEndAtThisLine);
    const int32_t Meet = First.BasicIndexRange_Full.GetEndIndex();
    EXPECT_EQ(Second.BasicIndexRange_Full.StartIndex, Meet);
    const float MeetX = B->Basic_GetSymbol(Meet)->Pos().X;
    TNbx4SymbolFangZi *V1 = VoltaAt(*B, First.AttachIndex_Full);
    const TNbx4SymbolFangZi *V2 = VoltaAt(*B, Second.AttachIndex_Full);
    ASSERT_TRUE(V1 && V2);
    EXPECT_NEAR(V1->Pos().X + V1->SymbolRec.FangZiLength, MeetX - 0.05f * dw(), 1.0e-3f);
    EXPECT_NEAR(V2->Pos().X, MeetX + 0.35f * dw(), 1.0e-3f);
    EXPECT_EQ(V2->Text(), u"2."_qs);
    // The voltas hang above the barlines and the arcs, both at one height on their line.
    const float BarlineTop = B->Basic_GetSymbol(Meet)->BoundsWithPos().GetTop();
    EXPECT_LT(V1->BoundsWithPos().GetBottom(), BarlineTop);
    EXPECT_NEAR(V1->Pos().Y, V2->Pos().Y, 1.0e-4f);
    // Voltas take no room in their anchors' bounds unless the option says so.
    EXPECT_TRUE(B->Basic_GetSymbol(First.BasicIndexRange_Full.StartIndex)
                    ->CalcInfo.AttachmentsInfo.FangZis.Bounds.Layout.IsEmptyArea());
    Nbx4Globals().AppOptions.General.bFangZiAlwaysOcupy = true;
    const auto Ocupy = BuildMelody(u"1 2 |[1. 3 4 :|"_qs);
    Nbx4Globals().AppOptions.General.bFangZiAlwaysOcupy = false;
    const TrecNbx4CalcInfo_BoundsInfo &Room = Ocupy->Basic_GetSymbol(2)->CalcInfo.AttachmentsInfo.FangZis.Bounds;
    EXPECT_NEAR(Room.Layout.Width, 0.1f, 1.0e-4f);
}

TEST_F(ArcLayoutTest, AttachedSymbolLookups)
{
    const auto B = BuildMelody(u"(1 2) |[1. (3 4) :|[2. 5 |]"_qs);
    const int32_t Count = B->Attach_GetCount();
    ASSERT_EQ(Count, 4);
    std::vector<int32_t> All(static_cast<std::size_t>(Count), 0);
    for (int32_t i = 0; i < Count; ++i) All[std::size_t(i)] = i;
    EXPECT_EQ(B->GetAttachIndexArray(TNbx4SimpleBuffer::cAllBasicSymbols), All);
    EXPECT_EQ(B->GetAttachIndexArray(0), std::vector<int32_t> {B->ArcInfoArray[0].AttachIndex_Full});
    EXPECT_TRUE(B->GetAttachIndexArray(1).empty());
    EXPECT_TRUE(B->GetAttachIndexArray(-5).empty());
    EXPECT_TRUE(B->GetAttachFangZiArray_StartsWith(2).empty());
    EXPECT_TRUE(B->GetAttachFangZiArray_EndsWith(-1).empty());

    // A new attached volta hangs at the barlines around a note, or at the line's ends.
    EXPECT_EQ(B->GetAttachToFromBasicIndex_ForAddAttachFangZi(3, true), 5);
    EXPECT_EQ(B->GetAttachToFromBasicIndex_ForAddAttachFangZi(3, false), 2);
    EXPECT_EQ(B->GetAttachToFromBasicIndex_ForAddAttachFangZi(0, false), 0);
    const int32_t LastNote = B->Basic_GetLast() - 1;
    EXPECT_EQ(B->GetAttachToFromBasicIndex_ForAddAttachFangZi(LastNote, true), B->Basic_GetLast());
    EXPECT_EQ(B->GetAttachToFromBasicIndex_ForAddAttachFangZi(-1, true), -1);
}

// Attached voltas meeting a volta of the melody: a right part ending at the barline where the
// melody's volta opens, a whole one starting at the ":|" where it closes. Each is found at its end
// by the lookups, and the melody's volta keeps the gaps of two voltas meeting at both barlines.
TEST_F(ArcLayoutTest, AttachedVoltasEndingOrStartingAtAVoltasBarlinesAreFoundAndKeepTheirGaps)
{
    const auto B = BuildScore(VoiceDoc(u"1 2 |[2. 3 4 :| 5 6"_qs)
        + u".Attachments\rFangZi@@3(0.00,-2.89) = Right, 5.00, 1., False, False\r"
          u"FangZi@@6(0.00,-2.89) = Full, 5.00, 1., False, False\r"_qs);
    std::vector<int32_t> Attached;
    for (int32_t i = 0; i < B->Attach_GetCount(); ++i)
        if (B->Attach_IsAttachFangZi(i)) Attached.push_back(i);
    ASSERT_EQ(Attached.size(), 2u);
    ASSERT_EQ(B->Attach_GetBasicIndex(Attached[0]), 2);
    ASSERT_EQ(B->Attach_GetBasicIndex(Attached[1]), 5);
    EXPECT_EQ(B->GetAttachFangZiArray_EndsWith(2), std::vector<int32_t> {Attached[0]});
    EXPECT_TRUE(B->GetAttachFangZiArray_StartsWith(2).empty());
    EXPECT_EQ(B->GetAttachFangZiArray_StartsWith(5), std::vector<int32_t> {Attached[1]});
    EXPECT_TRUE(B->GetAttachFangZiArray_EndsWith(5).empty());

    ASSERT_EQ(B->FangZiInfoArray.size(), 1u);
    const TrecNbx4FangZiInfoItem &F = B->FangZiInfoArray[0];
    EXPECT_TRUE(F.bFangZiStartWithOtherFangZiEndAtThisLine);
    EXPECT_TRUE(F.bFangZiEndWithOtherFangZiStartAtThisLine);
    const TNbx4SymbolFangZi *V = VoltaAt(*B, F.AttachIndex_Full);
    ASSERT_TRUE(V);
    // After "|" 0.2 dw instead of 0; before ":|" 0.05 dw instead of 0.2 dw past it.
    EXPECT_NEAR(V->Pos().X, B->Basic_GetSymbol(2)->Pos().X + 0.2f * dw(), 1.0e-3f);
    EXPECT_NEAR(V->Pos().X + V->SymbolRec.FangZiLength, B->Basic_GetSymbol(5)->Pos().X - 0.05f * dw(), 1.0e-3f);
}

// The text of an arc: the start mark left of a whole arc's middle, the end mark right of it; a
// right part's end mark. A volta: its barline's volta text, also from its right part.
TEST_F(ArcLayoutTest, ArcsAndVoltasMapToTheirMarksInTheText)
{
    const auto B = BuildScore(ThreeLines(u"(1 2) 3 |[1. (4 |"_qs, u"5) 6 :|"_qs, u"1"_qs));
    ASSERT_EQ(B->ArcInfoArray.size(), 2u);
    const TrecNbx4ArcInfoItem &Whole = Arc(*B, 0, 1);
    const TrecNbx4ArcInfoItem &Wrapped = B->ArcInfoArray[1];
    ASSERT_TRUE(Wrapped.bWrap);
    const TGPRectF R = B->Attach_GetSymbol(Whole.AttachIndex_Full)->BoundsWithPos();
    EXPECT_EQ(TextOf(*B, B->GetABCTextRangeFromAttachIndex(Whole.AttachIndex_Full, TGPPointF {R.X + 0.2f * R.Width, 0.0f})), u"("_qs);
    EXPECT_EQ(TextOf(*B, B->GetABCTextRangeFromAttachIndex(Whole.AttachIndex_Full, TGPPointF {R.X + 0.8f * R.Width, 0.0f})), u")"_qs);
    EXPECT_EQ(TextOf(*B, B->GetABCTextRangeFromAttachIndex(Wrapped.AttachIndex_Left, TGPPointF {})), u"("_qs);
    EXPECT_EQ(TextOf(*B, B->GetABCTextRangeFromAttachIndex(Wrapped.AttachIndex_Right, TGPPointF {})), u")"_qs);

    ASSERT_EQ(B->FangZiInfoArray.size(), 1u);
    const TrecNbx4FangZiInfoItem &F = B->FangZiInfoArray[0];
    ASSERT_TRUE(F.bWrap);
    EXPECT_EQ(TextOf(*B, B->GetABCTextRangeFromAttachIndex(F.AttachIndex_Left, TGPPointF {})), u"[1."_qs);
    EXPECT_EQ(TextOf(*B, B->GetABCTextRangeFromAttachIndex(F.AttachIndex_Right, TGPPointF {})), u"[1."_qs);

    // The highlighted attached symbol answers as clicked at the page origin.
    B->Highlight_SetToAttach(F.AttachIndex_Right);
    EXPECT_EQ(TextOf(*B, B->Highlight_GetABCTextRange()), u"[1."_qs);
    B->Highlight_SetToAttach(Whole.AttachIndex_Full);
    EXPECT_EQ(TextOf(*B, B->Highlight_GetABCTextRange()), u"("_qs);
}

TEST_F(ArcLayoutTest, ArcsOfAHiddenNoteHideAndTheColouredModeColoursArcs)
{
    const auto B = BuildMelody(u"(1{C:0,None} 2) (3 4)"_qs);
    ASSERT_EQ(B->ArcInfoArray.size(), 2u);
    EXPECT_TRUE(B->Attach_GetSymbol(Arc(*B, 0, 1).AttachIndex_Full)->Hided());
    EXPECT_FALSE(B->Attach_GetSymbol(Arc(*B, 2, 3).AttachIndex_Full)->Hided());

    // The coloured mode's single-part colouring of a line takes the arcs and voltas hanging there
    // (systems, which choose that colouring, come with a later stage).
    const auto C = BuildScore(ThreeLines(u"(1 2) |[1. 3 :|"_qs, u"4"_qs, u"5"_qs));
    ASSERT_EQ(C->Attach_GetCount(), 2);
    C->HighlightedMode_SetColor_BasicIndexRange_MainMelody(C->Line_GetBasicIndexRange(0));
    const TGPColor Often = Nbx4Globals().AppOptions.Page.Color.HighlightedMode_GetColor_SinglePart_OftenSymbol();
    for (int32_t i = 0; i < C->Attach_GetCount(); ++i) EXPECT_EQ(C->Attach_GetSymbol(i)->Color(), Often) << i;
}

// A picture of nested slurs, ties, a triplet, an arrowed arc, a slur over a line break, endings
// meeting at ":|" and a hidden note, written as ArcsAndVoltas-1.png beside the test program. Each
// arc's ink lies in its bounds and above the digits it spans, the volta text right of its hook, and
// the arc of the hidden note leaves no ink.
TEST_F(ArcLayoutTest, ThePictureOfArcsAndVoltasPutsTheirInkWhereTheirBoundsAre)
{
    const QString Text = ThreeLines(u"((1 2 3) 4) | (5 5) {(3}6_ 7_ 1'_) | {(,0.00,1}2 3 4 5) |[1. (6 |"_qs,
        u"5 4 3) :|[2. 1 5 (6{C:0,None} 2) |]"_qs, u"1 - - -"_qs);
    const auto B = BuildScore(Text);
    ASSERT_EQ(B->GetPagesCount(), 1);
    constexpr float Dpi = 300.0f;
    const QImage Page = Nbx4RenderPage(*B, 0, Dpi);
    EXPECT_TRUE(Page.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"ArcsAndVoltas-1.png"_qs)));
    const float k = Dpi / 25.4f;
    auto InkIn = [&](const TGPRectF &AMM) {
        int N = 0;
        for (int y = std::max(0, int(AMM.Y * k)); y <= std::min(Page.height() - 1, int(AMM.GetBottom() * k)); ++y)
            for (int x = std::max(0, int(AMM.X * k)); x <= std::min(Page.width() - 1, int(AMM.GetRight() * k)); ++x)
                N += qGray(Page.pixel(x, y)) < 160 ? 1 : 0;
        return N;
    };

    int32_t Arcs = 0, Voltas = 0;
    for (int32_t i = 0; i < B->Attach_GetCount(); ++i) {
        TNbx4Symbol *S = B->Attach_GetSymbol(i);
        SCOPED_TRACE(i);
        const TGPRectF Ink = S->BlackBoxWithPos();
        if (S->IsArc()) {
            ++Arcs;
            const auto *A = static_cast<TNbx4SymbolArc *>(S);
            if (S->Hided()) {
                EXPECT_EQ(InkIn(TGPRectF {Ink.X + 0.5f, Ink.Y, Ink.Width - 1.0f, Ink.Height * 0.5f}), 0);
                continue;
            }
            // Ink inside the arc's bounds (grown by half a line and a pixel) and some of it there.
            TGPRectF Around = GPRectF_GetUnion(S->BoundsWithPos(), Ink);
            EXPECT_GT(InkIn(Around), 20);
            // Above the digits the arc spans: its whole ink above the end symbols' digit tops.
            const TrecNbx4CalcInfo_WhenAsAttachSymbol &Info = S->CalcInfo.InfoWhenAsAttachSymbol;
            const TNbx4Symbol *Anchor = B->Basic_GetSymbol(Info.SourceIndex);
            EXPECT_LT(Ink.GetBottom(), Anchor->Pos().Y - 0.9f * dh()) << A->SymbolRec.Style.Continue;
        } else if (S->IsFangZi()) {
            ++Voltas;
            const auto *V = static_cast<TNbx4SymbolFangZi *>(S);
            EXPECT_GT(InkIn(Ink), 20);
            if (V->IsRight()) continue;
            // The text's ink starts right of the start hook.
            const TGPRectF TextInk = V->ReadElement(0).GetBlackBox();
            EXPECT_GT(TextInk.X, 0.5f * dw());
            EXPECT_GT(InkIn(TGPRectF {V->Pos().X + TextInk.X, V->Pos().Y + TextInk.Y, TextInk.Width, TextInk.Height}), 5);
        }
    }
    EXPECT_EQ(Arcs, 8); // the wrapped slur counts twice
    EXPECT_EQ(Voltas, 3); // the first ending wraps
}

} // namespace

} // namespace ArcLayoutTest_cpp
