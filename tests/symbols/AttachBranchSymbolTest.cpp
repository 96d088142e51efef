// The temporary voice on the page: the one-line layout of its score (widths, positions, the lyric
// row under it, the line's bounds, the main voice's spacing copied in), its symbol (bounds, paths
// under the record's transform, the forced sub-style, the in-place cursor), and a picture of a
// voice over two bars of a melody, written as AttachBranchOverMelody.png into the working folder.

#include "Nbx4.Symbol.AttachBranch.Data.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.GraphicsHelpers.h"
#include "Nbx4.Symbol.AttachBranch.h"
#include "Nbx4.Symbol.Note.h"
#include "SymbolKindTestSupport.h"
#include "SymbolTestSupport.h"

#include <QDir>

namespace AttachBranchSymbolTest_cpp {

namespace {

class AttachBranchSymbol : public SymbolKindTest
{
protected:
    TrecNbx4SymbolAttachBranch Rec;

    PNbx4AttachBranchData Build(const QString &AVoice, const QString &ALyrics = QString())
    {
        Rec.SetABCText_Voice(AVoice);
        Rec.SetABCText_Lyrics(ALyrics);
        return Rec.GetDataPtr(true);
    }
};

} // namespace

// ---- The one-line layout -------------------------------------------------------------------------------

TEST_F(AttachBranchSymbol, SymbolsFollowEachOtherFromTheOriginAtTheirAdvanceWidths)
{
    const PNbx4AttachBranchData D = Build(u"1 2_ 3_ 4 5 | 6- 7 |"_qs);
    ASSERT_EQ(D->Basic_GetCount(), 9);
    EXPECT_FLOAT_EQ(D->Buf_Basic[0]->Pos().X, 0.0f);
    for (int32_t i = 0; i + 1 < D->Basic_GetCount(); ++i) {
        const TNbx4Symbol &S = *D->Buf_Basic[i];
        EXPECT_FLOAT_EQ(S.Pos().Y, 0.0f) << i;
        EXPECT_GT(S.AW(), 0.0f) << i;
        EXPECT_NEAR(D->Buf_Basic[i + 1]->Pos().X, S.Pos().X + S.AW(), cTol) << i;
        // No two neighbours overlap.
        EXPECT_LE(S.Pos().X + S.CalcInfo.Bounds_Self.Layout.GetRight(),
            D->Buf_Basic[i + 1]->Pos().X + D->Buf_Basic[i + 1]->CalcInfo.Bounds_Self.Layout.GetLeft() + cTol)
            << i;
    }
    // A quarter takes more room than an eighth; the layout's coefficient is what the query reads back.
    EXPECT_GT(D->Buf_Basic[0]->AWCoef(), D->Buf_Basic[1]->AWCoef());
    EXPECT_NEAR(D->Basic_GetAWCoef_2(0), D->Buf_Basic[0]->AWCoef(), 1.0e-3f);
    // The line's bounds hold every symbol, from the origin side to the last barline.
    const TGPRectF L = D->LineInfo.Bounds.Layout;
    EXPECT_LE(L.GetLeft(), D->Buf_Basic[0]->CalcInfo.Bounds_Self.Layout.GetLeft() + cTol);
    EXPECT_GE(L.GetRight(), D->Buf_Basic[8]->Pos().X + D->Buf_Basic[8]->CalcInfo.Bounds_Self.Layout.GetRight() - cTol);
    EXPECT_LT(D->LineInfo.VertOffset_BasicSymbol_Top, 0.0f);
    EXPECT_EQ(D->LineInfo.BasicIndexRange, TRkRange::Create(0, 9));
}

TEST_F(AttachBranchSymbol, LyricsStandUnderTheLineAndClaimTheirRoom)
{
    const PNbx4AttachBranchData Tight = Build(u"1_ 2_ 3_ 4_"_qs);
    const float TightWidth = Tight->Buf_Basic[3]->Pos().X;
    const PNbx4AttachBranchData D = Build(u"1_ 2_ 3_ 4_"_qs, u"somewhere overtheir rainbows way"_qs);
    ASSERT_EQ(D->Attach_GetCount(), 4);
    // Long syllables push the notes apart.
    EXPECT_GT(D->Buf_Basic[3]->Pos().X, TightWidth + 1.0f);
    const float Bottom = D->LineInfo.VertOffset_BasicSymbol_Bottom;
    for (int32_t i = 0; i < D->Attach_GetCount(); ++i) {
        TNbx4Symbol *Lyric = D->Attach_GetSymbol(i);
        const TNbx4Symbol *Note = D->Attach_GetBasicSymbol(i);
        // Each syllable sits at its note (its position follows the attach offset) below the digits.
        EXPECT_NEAR(Lyric->Pos().X, Note->Pos().X + D->Buf_Attach[i].AttachOffset.X, cTol) << i;
        EXPECT_GT(Lyric->BoundsWithPos().GetTop(), Bottom) << i;
        if (i > 0) {
            EXPECT_GT(Lyric->BoundsWithPos().GetLeft(), D->Attach_GetSymbol(i - 1)->BoundsWithPos().GetRight()) << i;
        }
    }
    // The line reaches down over its lyrics.
    EXPECT_GE(D->LineInfo.Bounds.Layout.GetBottom(), D->Attach_GetSymbol(0)->BoundsWithPos().GetBottom() - cTol);
}

TEST_F(AttachBranchSymbol, AnAlignedVoiceTakesTheCoefficientsItWasGiven)
{
    TrecNbx4AttachBranchAutoAlignInfo Info;
    std::vector<TrecNbx4SymbolControlOptions_AWCoef> Items(3);
    Items[0].AWCoef = 5.0f;
    Items[1].AWCoef = 1.5f;
    Items[2].AWCoef = 2.0f;
    Info.Assign(Items);
    Rec.bAutoAlign = true;
    Rec.UpdateAutoAlignInfo(&Info);
    const PNbx4AttachBranchData D = Build(u"1 2 3 4"_qs);
    ASSERT_EQ(D->Basic_GetCount(), 4);
    EXPECT_FLOAT_EQ(D->Buf_Basic[0]->AWCoef(), 5.0f);
    EXPECT_FLOAT_EQ(D->Buf_Basic[1]->Pos().X, 5.0f * W);
    EXPECT_FLOAT_EQ(D->Buf_Basic[3]->Pos().X, (5.0f + 1.5f + 2.0f) * W);
    // Without auto-align the same info is not used.
    Rec.bAutoAlign = false;
    const PNbx4AttachBranchData Own = Rec.GetDataPtr(true);
    EXPECT_NE(Own->Buf_Basic[0]->AWCoef(), 5.0f);
}

// ---- Arcs, joined underlines and extension lines -------------------------------------------------------

TEST_F(AttachBranchSymbol, ArcsStandWholeOverTheirNotesTheOuterOneOverTheInner)
{
    const PNbx4AttachBranchData D = Build(u"((1 2) 3) 4"_qs);
    ASSERT_EQ(D->ArcInfoArray.size(), 2u);
    float InnerTop = 0.0f, OuterTop = 0.0f;
    for (const TrecNbx4ArcInfoItem &Arc : D->ArcInfoArray) {
        SCOPED_TRACE(Arc.BasicIndexRange.GetEndIndex());
        ASSERT_TRUE(D->Attach_CheckIndex(Arc.AttachIndex_Full));
        EXPECT_FALSE(Arc.bWrap);
        TNbx4Symbol *Symbol = D->Attach_GetSymbol(Arc.AttachIndex_Full);
        ASSERT_TRUE(Symbol->IsArc());
        EXPECT_EQ(D->Attach_GetBasicIndex(Arc.AttachIndex_Full), Arc.BasicIndexRange.StartIndex);
        const TGPRectF Box = Symbol->BoundsWithPos();
        const TNbx4Symbol *First = D->Basic_GetSymbol(Arc.BasicIndexRange.StartIndex);
        const TNbx4Symbol *Last = D->Basic_GetSymbol(Arc.BasicIndexRange.GetEndIndex());
        // From about the first note to about the last, above both.
        EXPECT_NEAR(Box.GetLeft(), First->Pos().X, 0.5f * W);
        EXPECT_NEAR(Box.GetRight(), Last->Pos().X, 0.5f * W);
        EXPECT_LT(Box.GetBottom(), First->Pos().Y + static_cast<const TNbx4SymbolNote *>(First)->BasicBounds().GetTop());
        if (Arc.BasicIndexRange.Length == 2)
            InnerTop = Box.GetTop();
        else
            OuterTop = Box.GetTop();
        // The written marks of the arc are found through its attach item.
        TRkRange Start, End;
        EXPECT_TRUE(D->GetABCTextRangeForArc(Arc.AttachIndex_Full, Start, End));
    }
    // The outer arc bows over the inner one.
    EXPECT_LT(OuterTop, InnerTop - 0.1f);
    // The line's bounds reach over the arcs.
    EXPECT_LE(D->LineInfo.Bounds.Layout.GetTop(), D->Attach_GetSymbol(D->ArcInfoArray[1].AttachIndex_Full)->BoundsWithPos().GetTop() + 0.2f);
}

TEST_F(AttachBranchSymbol, UnderlinesJoinAndExtensionLinesJoinWithinABeat)
{
    Options().bAutoBeam = true;
    const PNbx4AttachBranchData D = Build(u"1_ 2_ 3 4"_qs, u"{天_} {地_} 玄 黄"_qs);
    const std::vector<TGPRectF> Underlines = D->_UnderlineConnect_GetRectArray();
    ASSERT_EQ(Underlines.size(), 1u);
    EXPECT_LE(Underlines[0].GetLeft(), D->Buf_Basic[0]->Pos().X + cTol);
    EXPECT_GE(Underlines[0].GetRight(), D->Buf_Basic[1]->Pos().X);
    EXPECT_LT(Underlines[0].GetRight(), D->Buf_Basic[2]->Pos().X);
    const std::vector<TGPRectF> Lines = D->_UnderlineConnect_GetRectArray_Lyrics();
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_LT(Lines[0].GetLeft(), D->Attach_GetSymbol(0)->Pos().X);
    EXPECT_GT(Lines[0].GetRight(), D->Attach_GetSymbol(1)->Pos().X);
    // Both come out as fill items of the paths: one more each than the symbols give.
    TNbx4SymbolPathItems With, Without;
    TGPRectF Bounds;
    D->GetPathes(With, Bounds, false);
    const PNbx4AttachBranchData Plain = Build(u"1_ 2_ 3 4"_qs, u"天 地 玄 黄"_qs);
    Options().bAutoBeam = false;
    Plain->GetPathes(Without, Bounds, false);
    EXPECT_EQ(With.size(), Without.size() + 2);
    // Across a full beat the extension lines stay apart.
    EXPECT_EQ(Build(u"1 2"_qs, u"{天_} {地_}"_qs)->_UnderlineConnect_GetRectArray_Lyrics().size(), 2u);
}

// The data is built again only when what it is built from changes, and then gives what a fresh
// build gives.
TEST_F(AttachBranchSymbol, TheDataIsBuiltAgainOnlyWhenItsRecordChanges)
{
    Rec.SetABCText_Voice(u"1 2 (3 4)"_qs);
    Rec.SetABCText_Lyrics(u"a b c d"_qs);
    const TGPRectF First = AttachBranch_GetBounds(Rec);
    const PNbx4AttachBranchData Built = Rec.GetDataPtrIfBuilt();
    EXPECT_TRUE(AttachBranch_GetBounds(Rec).Equals(First));
    EXPECT_EQ(Rec.GetDataPtrIfBuilt(), Built);
    Rec.UpdateAutoAlignInfo(nullptr); // the same (empty) info
    EXPECT_EQ(Rec.GetDataPtrIfBuilt(), Built);
    // A changed text, setting, align info or digit size is seen.
    Rec.SetABCText_Voice(u"1 2 (3 4) 5"_qs);
    EXPECT_GT(AttachBranch_GetBounds(Rec).Width, First.Width);
    Rec.bForceUseSubStyle = true;
    Rec.SubStyleToForceUse = nssZip;
    const TGPRectF Zip = AttachBranch_GetBounds(Rec);
    EXPECT_LT(Zip.Height, First.Height);
    TrecNbx4AttachBranchAutoAlignInfo Info;
    std::vector<TrecNbx4SymbolControlOptions_AWCoef> Coefs(5);
    for (auto &C : Coefs) C.AWCoef = 9.0f;
    Info.Assign(Coefs);
    Rec.bAutoAlign = true;
    Rec.UpdateAutoAlignInfo(&Info);
    EXPECT_FLOAT_EQ(Rec.GetDataPtrIfBuilt()->Buf_Basic[1]->Pos().X, 9.0f * W);
    Options().Param_MainDigit.Height = 2.0f * H;
    UpdatePureNoteStyles();
    EXPECT_GT(AttachBranch_GetBounds(Rec).Height, Zip.Height * 1.5f);
}

// ---- The symbol ------------------------------------------------------------------------------------------

TEST_F(AttachBranchSymbol, TheSymbolsBoundsAreTheLinesAndAMirrorTurnsPathsAndBounds)
{
    TNbx4SymbolAttachBranch Plain(u"1 2 3\n4 |"_qs, u"a b c d"_qs);
    EXPECT_EQ(Plain.ABCText(), u"1 2 3 4 |"_qs);
    EXPECT_TRUE(Plain.bWithinAttachBranch);
    Plain.Update(false);
    const PNbx4AttachBranchData D = Plain.GetDataPtr(false);
    ASSERT_TRUE(D);
    const TGPRectF B = Plain.Bounds();
    EXPECT_NEAR(B.X, D->LineInfo.Bounds.Layout.X, cTol);
    EXPECT_NEAR(B.Width, D->LineInfo.Bounds.Layout.Width, cTol);
    ASSERT_GT(Plain.ElementsCount(), 0);
    // The ink lies inside the layout bounds.
    const TGPRectF Ink = Plain.BlackBox();
    EXPECT_GE(Ink.GetLeft(), B.GetLeft() - cGlyphTol);
    EXPECT_LE(Ink.GetRight(), B.GetRight() + cGlyphTol);
    EXPECT_GE(Ink.GetTop(), B.GetTop() - cGlyphTol);
    EXPECT_LE(Ink.GetBottom(), B.GetBottom() + cGlyphTol);

    TrecNbx4SymbolAttachBranch MirrorRec = Plain.SymbolRec;
    MirrorRec.Transform.bMirror = true;
    TNbx4SymbolAttachBranch Mirrored(MirrorRec);
    Mirrored.Update(false);
    const TGPRectF M = Mirrored.Bounds(), MInk = Mirrored.BlackBox();
    EXPECT_NEAR(M.Width, B.Width, 1.0e-3f);
    EXPECT_NEAR(M.GetTop(), B.GetTop(), 1.0e-3f);
    EXPECT_NEAR(M.GetLeft(), -B.GetRight(), 1.0e-3f);
    EXPECT_NEAR(MInk.GetLeft(), -Ink.GetRight(), 0.05f);
    EXPECT_NEAR(MInk.GetRight(), -Ink.GetLeft(), 0.05f);
}

TEST_F(AttachBranchSymbol, AForcedSubStyleHoldsOnlyDuringTheBuild)
{
    Options().Param_Chord.NoteSubStyle = nssNormal;
    Rec.SetABCText_Voice(u"1 2 3 4"_qs);
    const float Normal = AttachBranch_GetBounds(Rec).Height;
    EXPECT_EQ(Options().Param_Chord.NoteSubStyle, nssNormal);
    const float Zip = AttachBranch_GetBoundsOfAfterZip(Rec).Height;
    // The zip change stays on the record, the options are put back.
    EXPECT_TRUE(Rec.bForceUseSubStyle);
    EXPECT_EQ(Rec.SubStyleToForceUse, nssZip);
    EXPECT_EQ(Options().Param_Chord.NoteSubStyle, nssNormal);
    EXPECT_LT(Zip, Normal);
    // An empty melody has no bounds and no paths.
    TrecNbx4SymbolAttachBranch Empty;
    TNbx4SymbolPathItems Items;
    TGPRectF Bounds {1, 2, 3, 4};
    AttachBranch_GetPathes(Empty, Items, Bounds, false);
    EXPECT_TRUE(Items.empty());
    EXPECT_FLOAT_EQ(Bounds.Width, 0.0f);
}

TEST_F(AttachBranchSymbol, TheInPlaceCursorStandsAtHomeOrRightOfTheSymbolOrDash)
{
    TNbx4SymbolAttachBranch V(u"1 3-- |"_qs, QString());
    V.Update(false);
    V.SetPos(TGPPointF {20.0f, 30.0f});
    ASSERT_EQ(V.GetBasicSymbolCount_WithRightline(), 5);
    EXPECT_FLOAT_EQ(V.GetCursorX_FromEditPos(-1), V.BoundsWithPos().GetLeft());
    const PNbx4AttachBranchData D = V.GetDataPtr(false);
    auto *Note = static_cast<TNbx4SymbolNote *>(D->Buf_Basic[1].get());
    const float NoteX = 20.0f + Note->Pos().X;
    EXPECT_NEAR(V.GetCursorX_FromEditPos(0), 20.0f + D->Buf_Basic[0]->BoundsWithPos().GetRight(), cTol);
    EXPECT_NEAR(V.GetCursorX_FromEditPos(1), NoteX + Note->BasicBounds().GetRight(), cTol);
    EXPECT_NEAR(V.GetCursorX_FromEditPos(3), NoteX + Note->GetRightlineRect(1).GetRight(), cTol);
    EXPECT_GT(V.GetCursorX_FromEditPos(3), V.GetCursorX_FromEditPos(2));
    EXPECT_NEAR(V.GetCursorX_FromEditPos(4), 20.0f + D->Buf_Basic[2]->BoundsWithPos().GetRight(), cTol);
}

// A voice drawn scaled or mirrored has its cursor where its symbols are drawn: after a note, between
// that note and the next as the transform places them (right to left when mirrored); at home on the
// side of the first note.
TEST_F(AttachBranchSymbol, TheInPlaceCursorFollowsTheVoicesTransform)
{
    const struct
    {
        const char *Name;
        float Sx;
        bool bMirror;
    } Rows[] = {{"scaled 1.5", 1.5f, false}, {"mirrored", 1.0f, true}, {"scaled 1.5 and mirrored", 1.5f, true}};
    for (const auto &R : Rows) {
        SCOPED_TRACE(R.Name);
        TrecNbx4SymbolAttachBranch ARec = TNbx4SymbolAttachBranch(u"1 2 3 4"_qs, QString()).SymbolRec;
        ARec.Transform.Sx = R.Sx;
        ARec.Transform.bMirror = R.bMirror;
        TNbx4SymbolAttachBranch V(ARec);
        V.Update(false);
        V.SetPos(TGPPointF {100.0f, 30.0f});
        EXPECT_EQ(V.IsDrawnMirrored(), R.bMirror);
        const PNbx4AttachBranchData D = V.GetDataPtr(false);
        ASSERT_EQ(D->Basic_GetCount(), 4);
        const TGPMatrix M = SymbolTransform2_GetMatrix(ARec.Transform);
        // Where note i is drawn on the page, read in the voice's order: its near and far edges.
        std::vector<float> Near, Far;
        for (int32_t i = 0; i < 4; ++i) {
            const TGPRectF Drawn = TRkGDIPlusPath::GetNewBoundsAfterTransform(D->Buf_Basic[i]->BoundsWithPos(), &M);
            Near.push_back(100.0f + (R.bMirror ? Drawn.GetRight() : Drawn.GetLeft()));
            Far.push_back(100.0f + (R.bMirror ? Drawn.GetLeft() : Drawn.GetRight()));
        }
        const float Dir = R.bMirror ? -1.0f : 1.0f;
        EXPECT_LE(Dir * (V.GetCursorX_FromEditPos(-1) - Near[0]), cTol);
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const float X = V.GetCursorX_FromEditPos(i);
            EXPECT_GE(Dir * (X - Far[std::size_t(i)]), -cTol);
            EXPECT_LT(Dir * (X - Near[std::size_t(i + 1)]), 0.0f);
        }
    }
}

// ---- A picture ---------------------------------------------------------------------------------------------

TEST_F(AttachBranchSymbol, AVoiceOverTwoBarsDrawsItsNotesAboveTheMelodysAtTheSameBeats)
{
    // The main melody, laid out by hand at 4 digit widths a beat.
    constexpr float PageWidth = 90.0f, PageHeight = 40.0f, BaseLine = 26.0f, Left = 6.0f, Beat = 4.0f * W;
    const QStringList Main = {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"|"_qs, u"5"_qs, u"6"_qs, u"5"_qs, u"3"_qs, u"|]"_qs};
    std::vector<std::unique_ptr<TNbx4Symbol>> Placed;
    std::vector<float> BeatX;
    float X = Left;
    for (const QString &T : Main) {
        auto S = Create(T);
        ASSERT_TRUE(S) << T.toStdString();
        S->SetPos(TGPPointF {X, BaseLine});
        if (S->IsNote()) BeatX.push_back(X);
        X += T == u"|"_qs ? 2.0f * W : Beat;
        Placed.push_back(std::move(S));
    }
    // The voice over the second bar, given the main voice's spacing: one coefficient a symbol.
    TrecNbx4SymbolAttachBranch VoiceRec;
    VoiceRec.SetABCText_Voice(u"3 4 3 2 |"_qs);
    VoiceRec.SetABCText_Lyrics(u"啊 哦 咿 呀"_qs);
    VoiceRec.bAutoAlign = true;
    TrecNbx4AttachBranchAutoAlignInfo Info;
    std::vector<TrecNbx4SymbolControlOptions_AWCoef> Coefs(5);
    for (int i = 0; i < 4; ++i) Coefs[i].AWCoef = Beat / W;
    Info.Assign(Coefs);
    VoiceRec.UpdateAutoAlignInfo(&Info);
    TNbx4SymbolAttachBranch Voice(VoiceRec);
    Voice.Update(false);
    Voice.SetPos(TGPPointF {BeatX[4], BaseLine - 3.5f * H});

    TTestPicture Picture(PageWidth, PageHeight, 20.0f);
    Picture.Image.fill(0xFFFFFFFF);
    for (const auto &S : Placed) S->Draw(Picture.Graphics.get(), 1.0f, 1.0f);
    Voice.Draw(Picture.Graphics.get(), 1.0f, 1.0f);
    Picture.Graphics.reset();
    Picture.Painter->end();
    Picture.Painter.reset();
    EXPECT_TRUE(Picture.Image.save(QDir::current().absoluteFilePath(u"AttachBranchOverMelody.png"_qs)));

    auto IsInk = [&](float AX, float AY) { return qRed(Picture.PixelAt(AX, AY)) < 128; };
    auto InkIn = [&](const TGPRectF &R) {
        for (float y = R.GetTop(); y < R.GetBottom(); y += 0.05f)
            for (float x = R.GetLeft(); x < R.GetRight(); x += 0.05f)
                if (IsInk(x, y)) return true;
        return false;
    };
    const TGPRectF VoiceBox = Voice.BoundsWithPos();
    // The voice lies above the main digits and inside its own bounds: no ink right of it or over it.
    EXPECT_LT(VoiceBox.GetBottom(), BaseLine - H);
    // (The main line's closing barline reaches up to just under it.)
    EXPECT_FALSE(InkIn(
        TGPRectF {VoiceBox.GetRight() + 0.2f, 0.0f, PageWidth - VoiceBox.GetRight() - 0.4f, VoiceBox.GetBottom() - 1.0f}));
    EXPECT_FALSE(InkIn(TGPRectF {0.0f, 0.0f, PageWidth, VoiceBox.GetTop() - 0.2f}));
    // Each of its notes stands over the main note of the same beat; its lyrics under its notes.
    const PNbx4AttachBranchData D = Voice.GetDataPtr(false);
    ASSERT_TRUE(D);
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const float NoteX = Voice.Pos().X + D->Buf_Basic[i]->Pos().X;
        EXPECT_NEAR(NoteX, BeatX[4 + i], 1.0e-3f);
        TGPRectF Digit = D->Buf_Basic[i]->CalcInfo.Bounds_Self.Layout;
        EXPECT_TRUE(InkIn(TGPRectF {NoteX + Digit.X, Voice.Pos().Y + Digit.Y, Digit.Width, Digit.Height}));
        const TGPRectF Lyric = D->Attach_GetSymbol(i)->BoundsWithPos();
        EXPECT_TRUE(InkIn(TGPRectF {Voice.Pos().X + Lyric.X, Voice.Pos().Y + Lyric.Y, Lyric.Width, Lyric.Height}));
        EXPECT_GT(Voice.Pos().Y + Lyric.GetTop(), Voice.Pos().Y + Digit.GetBottom());
    }
}

} // namespace AttachBranchSymbolTest_cpp
