// Temporary voice edits on a small song: the in-voice edits moved into the document and the cursor
// after them, the whole-line fields, the refusals (auto-align against spacing, ranges that cannot
// become a voice, a single note that is no chord), a voice whose melody was cut on reading (whose
// line must not be rewritten from the cut copy), and a voice made the melody of the second verse,
// lying between the rows of verses 1 and 2 after the rebuild.

#include "EditFollowTestSupport.h"

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Symbol.AttachBranch.Data.h"
#include "Nbx4.Symbol.AttachBranch.h"
#include "Nbx4.Symbol.Note.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace EditAttachBranchTest_cpp {

namespace {

// Basic indexes: notes 0-3, barline 4, notes 5-8, barline 9, line end 10; the chord 11, note 12,
// rests 13-14, barline 15, rests 16-19, barline 20. The voice hangs on note 0; its positions:
// 1 (0), 2_ (1), 3_ (2), 4-- (3, dashes 4 and 5), | (6).
QString Song(const QString &AVoice, bool bAutoAlign = false)
{
    return QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 3 5 | 6 5 3 2 | $\r[135] 2 0 0 | 0 0 0 0 |\r"
                          ".Words\r.Attachments\rBranch@@1(0.00,-3.50) = %1, 4, 4, 0, {%2}, {}, {}, [UD], False, "
                          "SubStyleNormal, Lyric, $FF000000, True\r")
        .arg(bAutoAlign ? QStringLiteral("True") : QStringLiteral("False"), AVoice);
}

const QString cVoice = QStringLiteral("1 2_3_ 4-- |");

class EditAttachBranchTest : public Nbx4FollowTest
{
protected:
    // The attach index of the n-th temporary voice.
    int32_t Voice(int32_t n = 0) const
    {
        for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i)
            if (Buffer->Attach_IsAttachBranch(i) && n-- == 0) return i;
        return -1;
    }
    PNbx4AttachBranchData Data(int32_t n = 0) const { return Buffer->AttachBranch_GetData(Voice(n)); }
    QString Melody_(int32_t n = 0) const
    {
        const PNbx4AttachBranchData D = Data(n);
        return D ? D->ABCText_Voice : QString();
    }
};

} // namespace

TEST_F(EditAttachBranchTest, InVoiceEditsLandInsideTheBracesAndPutTheCursorWhereTheEditLeavesIt)
{
    struct TRow
    {
        const char *Name;
        std::function<bool(const TNbx4SimpleBuffer &, int32_t, TNbx4ABCTextReplaceItems &, int32_t &)> Edit;
        int32_t NewEditPos; // -2: not checked
        QString Melody; // after the rebuild; empty: not checked
    };
    const auto Note = [](TNbx4Duration ADuration) {
        TrecNbx4MusicPureNote N;
        N.SetToDefault();
        TrecNbx4Pitch P;
        P.Initialize_ToNormalPitch(Digit5, 0, 0);
        N.Initialize(P, ADuration);
        return N;
    };
    const std::vector<TRow> Rows {
        {"two dashes at home", [&](const TNbx4SimpleBuffer &B, int32_t V, TNbx4ABCTextReplaceItems &L, int32_t &P) {
             const TrecNbx4MusicPureNote N = Note(sd2thDot);
             TrecNbx4ABCTextReplaceItem I;
             const bool b = B.CanEditAttachBranch_InsertSymbol_PureNote(V, -1, &N, I, P);
             L = {I};
             return b;
         },
            2, QString()},
        {"dotted quarter at home", [&](const TNbx4SimpleBuffer &B, int32_t V, TNbx4ABCTextReplaceItems &L, int32_t &P) {
             const TrecNbx4MusicPureNote N = Note(sd4thDot);
             TrecNbx4ABCTextReplaceItem I;
             const bool b = B.CanEditAttachBranch_InsertSymbol_PureNote(V, -1, &N, I, P);
             L = {I};
             return b;
         },
            0, QString()},
        {"dash toggled on the second dash", [](const TNbx4SimpleBuffer &B, int32_t V, TNbx4ABCTextReplaceItems &L, int32_t &P) {
             TrecNbx4ABCTextReplaceItem I;
             const bool b = B.CanEditAttachBranch_ToggleRightline(V, 5, false, I, P);
             L = {I};
             return b;
         },
            3, QString()},
        {"whole voice up one degree", [](const TNbx4SimpleBuffer &B, int32_t V, TNbx4ABCTextReplaceItems &L, int32_t &P) {
             P = -2;
             const bool b = B.CanEditAttachBranch_Transpose(V, -1, 1, false, false, L);
             return b && L.size() == 4u;
         },
            -2, QStringLiteral("2 3_4_ 5-- |")},
        {"octave up of note 2", [](const TNbx4SimpleBuffer &B, int32_t V, TNbx4ABCTextReplaceItems &L, int32_t &P) {
             P = -2;
             TrecNbx4ABCTextReplaceItem I;
             const bool b = B.CanEditAttachBranch_ChangeOctave(V, 1, false, I);
             L = {I};
             return b;
         },
            -2, QStringLiteral("1 2g_3_ 4-- |")},
    };
    for (const TRow &Row : Rows) {
        Load(Song(cVoice));
        const int32_t V = Voice();
        ASSERT_GE(V, 0);
        TNbx4ABCTextReplaceItems Items;
        int32_t NewPos = -99;
        ASSERT_TRUE(Row.Edit(*Buffer, V, Items, NewPos)) << Row.Name;
        const int32_t Brace = Text().indexOf(u'{' + cVoice);
        for (const TrecNbx4ABCTextReplaceItem &I : Items) EXPECT_GT(I.TextRange.StartIndex, Brace) << Row.Name;
        if (Row.NewEditPos != -2) EXPECT_EQ(NewPos, Row.NewEditPos) << Row.Name;
        ASSERT_TRUE(Apply(Items)) << Row.Name;
        ASSERT_TRUE(Data()) << Row.Name;
        if (!Row.Melody.isEmpty()) EXPECT_EQ(Melody_(), Row.Melody) << Row.Name;
        // The cursor names a position of the rebuilt voice.
        if (Row.NewEditPos >= 0) EXPECT_LT(NewPos, Data()->Basic_GetSymbolCount_WithRightline()) << Row.Name;
    }
    // The inserted notes are the voice's first symbol, with their length.
    Load(Song(cVoice));
    const TrecNbx4MusicPureNote Two = Note(sd2thDot);
    TrecNbx4ABCTextReplaceItem Item;
    int32_t Pos = 0;
    ASSERT_TRUE(Buffer->CanEditAttachBranch_InsertSymbol_PureNote(Voice(), -1, &Two, Item, Pos));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Data()->Basic_GetSymbol(0)->GetDuration(), sd2thDot);
    EXPECT_EQ(Data()->Basic_GetCount(), 6);
}

TEST_F(EditAttachBranchTest, LineFieldsAndTheRefusalsOfTheEdgeCases)
{
    Load(Song(cVoice));
    TrecNbx4ABCTextReplaceItem Item;
    TNbx4ABCTextReplaceItems Items;
    // Auto-align set to the value it has.
    EXPECT_FALSE(Buffer->CanEditAttachBranch_SetAutoAlign(Voice(), false, Item));
    // Home refuses what needs a note.
    EXPECT_FALSE(Buffer->CanEditAttachBranch_ToggleAccidental(Voice(), -1, Item));
    // Spacing while not aligned: a dash's spacing.
    EXPECT_TRUE(Buffer->CanEditAttachBranch_AdjustSymbolSpacing(Voice(), 4, nicaAWCoef_Increase_Large, 0.0f, Item));

    ASSERT_TRUE(Buffer->CanEditAttachBranch_ToggleAutoAlign(Voice(), Item));
    EXPECT_EQ(Item.NewText, QStringLiteral("True"));
    ASSERT_TRUE(Apply(Item));
    ASSERT_TRUE(Buffer->CanEditAttachBranch_GetAutoAlign(Voice()));
    EXPECT_FALSE(Buffer->CanEditAttachBranch_SetAutoAlign(Voice(), true, Item));
    EXPECT_FALSE(Buffer->CanEditAttachBranch_AdjustSymbolSpacing(Voice(), 4, nicaAWCoef_Increase_Large, 0.0f, Item));
    // Making the whole voice wider locks its spacing, so alignment goes off.
    ASSERT_TRUE(Buffer->CanEditAttachBranch_AdjustAWCoef_All(Voice(), 5.0f, Items));
    ASSERT_GE(Items.size(), 2u);
    EXPECT_EQ(Items.back().NewText, QStringLiteral("False"));
    ASSERT_TRUE(Apply(Items));
    EXPECT_FALSE(Buffer->CanEditAttachBranch_GetAutoAlign(Voice()));

    // The forced sub-style toggles between automatic and zipped; the melody stays as it is.
    const QString Kept = Melody_();
    ASSERT_TRUE(Buffer->CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(Voice(), Item));
    ASSERT_TRUE(Apply(Item));
    bool bForce = false;
    TNbx4NoteSubStyle Style = nssNormal;
    ASSERT_TRUE(Buffer->CanEditAttachBranch_GetSubStyleToForceUse(Voice(), bForce, Style));
    EXPECT_TRUE(bForce);
    EXPECT_EQ(Style, nssZip);
    EXPECT_EQ(Melody_(), Kept);

    // Ranges that give no voice: over two lines, rests only; a single note is no chord.
    TNbx4AttachmentsOcupyTypes UD;
    UD.Add(atotUp);
    UD.Add(atotDown);
    EXPECT_FALSE(Buffer->CanConvertSelection_ToAttachBranch_Range(TRkRange::Create2(7, 12), -3.5f, UD, true, Item));
    EXPECT_FALSE(Buffer->CanConvertSelection_ToAttachBranch_Range(TRkRange::Create2(16, 19), -3.5f, UD, true, Item));
    EXPECT_FALSE(Buffer->CanHideAndAddAttachBranch(1, Items));
    EXPECT_TRUE(Items.empty());
    // One line, hung on its first note that is no rest.
    ASSERT_TRUE(Buffer->CanConvertSelection_ToAttachBranch_Range(TRkRange::Create2(11, 15), -3.5f, UD, true, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Buffer->Attach_GetBasicIndex(Voice(1)), 11);
    EXPECT_TRUE(Buffer->CanEditAttachBranch_GetAutoAlign(Voice(1)));
    EXPECT_EQ(Melody_(1).simplified(), QStringLiteral("[135] 2 0 0 |"));
}

TEST_F(EditAttachBranchTest, AChordNoteHiddenAndAVoiceOfItHungOnIt)
{
    Load(Song(cVoice));
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanHideAndAddAttachBranch(11, Items));
    ASSERT_EQ(Items.size(), 2u);
    ASSERT_TRUE(Apply(Items));
    EXPECT_TRUE(Buffer->Basic_IsHided(11));
    ASSERT_GE(Voice(1), 0);
    EXPECT_EQ(Buffer->Attach_GetBasicIndex(Voice(1)), 11);
    EXPECT_EQ(Melody_(1).trimmed(), QStringLiteral("[135]"));
    EXPECT_FALSE(Buffer->CanEditAttachBranch_GetAutoAlign(Voice(1)));
}

// The voice's line keeps 1000 characters of melody: writing the line from that copy would delete
// the rest from the document, so a cut voice is never rewritten, and no longer melody becomes a voice.
TEST_F(EditAttachBranchTest, AVoiceCutOnReadingIsNotRewrittenAndNoLongerMelodyBecomesOne)
{
    QString Long;
    while (Long.size() <= 1100) Long += QStringLiteral("1_ 2_ 3_ 5_ | ");
    Load(Song(Long));
    ASSERT_GE(Voice(), 0);
    TrecNbx4ABCTextReplaceItem Item;
    TNbx4ABCTextReplaceItems Items;
    EXPECT_FALSE(Buffer->CanEditAttachBranch_ChangeSubStyleToForceUse(Voice(), true, nssZip, Item));
    EXPECT_FALSE(Buffer->CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(
        Voice(), TGPPointF {0.0f, 1.0f}, nssZip, Item));
    EXPECT_FALSE(Buffer->CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(Voice(), Item));
    EXPECT_FALSE(Buffer->CanEditAttachBranch_Transpose(Voice(), -1, 1, false, false, Items));
    // Its auto-align token is its own and can still be switched.
    EXPECT_TRUE(Buffer->CanEditAttachBranch_ToggleAutoAlign(Voice(), Item));

    LoadMelody(Long);
    const TRkRange All = TRkRange::Create(0, Buffer->Basic_GetCount());
    TNbx4AttachmentsOcupyTypes UD;
    UD.Add(atotUp);
    EXPECT_FALSE(Buffer->CanConvertRange_ToAttachBranch(All, 0, TGPPointF {0.0f, -3.5f}, TrecNbx4Meter::Create(4, 4), 0,
        UD, false, Item));
    EXPECT_TRUE(Buffer->CanConvertRange_ToAttachBranch(TRkRange::Create(0, 10), 0, TGPPointF {0.0f, -3.5f},
        TrecNbx4Meter::Create(4, 4), 0, UD, false, Item));
}

// Aligning a voice writes into it, symbol by symbol, the spacing automatic alignment gives it, the
// dashes of a long note as locked dash spacing, and its X offset: afterwards it stands where the
// automatically aligned voice stands, dashes included.
TEST_F(EditAttachBranchTest, AligningWritesTheSpacingAutomaticAlignmentGives)
{
    const QString AVoice = u"1 2_3_ 4- |"_qs;
    // The page x of each voice symbol, then of the dash of its fourth.
    const auto Places = [this] {
        std::vector<float> X;
        auto *S = dynamic_cast<TNbx4SymbolAttachBranch *>(Buffer->Attach_GetSymbol(Voice()));
        const PNbx4AttachBranchData D = Data();
        if (!S || !D) return X;
        for (int32_t i = 0; i < D->Basic_GetCount(); ++i) X.push_back(S->Pos().X + S->GetBasicSymbolRefPt(i).X);
        const auto *ALong = dynamic_cast<const TNbx4SymbolNote *>(D->Basic_GetSymbol(3));
        if (ALong && ALong->RightlineCount() == 1) X.push_back(X[3] + ALong->GetRightlineRect(0).GetLeft());
        return X;
    };
    // Written two digits right of its note, which aligning undoes.
    const auto Moved = [](QString ASong) { return ASong.replace(u"@@1(0.00,"_qs, u"@@1(2.00,"_qs); };
    Load(Moved(Song(AVoice, true)));
    const std::vector<float> AAuto = Places();
    ASSERT_EQ(AAuto.size(), 6u);
    Load(Moved(Song(AVoice)));
    const std::vector<float> AOwn = Places();
    ASSERT_EQ(AOwn.size(), AAuto.size());
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanAlignBranch(Voice(), Items));
    ASSERT_TRUE(Apply(Items));
    const std::vector<float> AAligned = Places();
    ASSERT_EQ(AAligned.size(), AAuto.size());
    float AMoved = 0.0f;
    for (std::size_t i = 0; i < AAuto.size(); ++i) {
        EXPECT_NEAR(AAligned[i], AAuto[i], 0.01f) << i;
        AMoved = std::max(AMoved, std::fabs(AOwn[i] - AAuto[i]));
    }
    EXPECT_GT(AMoved, 1.0f); // its own spacing stood elsewhere
    const auto *ALong = dynamic_cast<const TNbx4SymbolNote *>(Data()->Basic_GetSymbol(3));
    ASSERT_TRUE(ALong);
    EXPECT_TRUE(ALong->LockRightlineSpacingCoef());
}

TEST_F(EditAttachBranchTest, TheMelodyOfTheSecondVerseLiesBetweenTheRowsOfVersesOneAndTwo)
{
    Load(QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 3 5 | 6 5 3 2 |\r.Words\r"
                        "W1: 一 二 三 四 五 六 七 八\rW2: 甲 乙 丙 丁 戊 己 庚 辛\r.Attachments\r"
                        "Branch@@1(0.00,-3.50) = False, 4, 4, 0, {3 4 5 6 | 1g 7 6 5 |}, {}, {}, [UD], False, "
                        "SubStyleNormal, Lyric, $FF000000, True\r"));
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanConvertAttachBranchToMelodyOfSecondVerse(Voice(), Items));
    ASSERT_TRUE(Apply(Items));
    TNbx4SymbolAttachBranch *V = Buffer->AttachBranch_GetSymbol(Voice());
    ASSERT_TRUE(V);
    EXPECT_TRUE(V->SymbolRec.bForceUseSubStyle);
    EXPECT_EQ(V->SymbolRec.SubStyleToForceUse, nssZip);
    // The voice starts below the first verse's syllables; the second verse's row starts where the voice
    // ends (its place is written to a tenth of the distance between rows).
    float Bottom1 = -1.0e9f, Row2 = 1.0e9f;
    for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i) {
        if (!Buffer->Attach_IsLyric(i)) continue;
        TNbx4Symbol *S = Buffer->Attach_GetSymbol(i);
        if (Buffer->Lyric_GetVerseNumberRangeFromAttachIndex(i).StartIndex == 0)
            Bottom1 = std::max(Bottom1, S->BoundsWithPos().GetBottom());
        else
            Row2 = std::min(Row2, S->Pos().Y);
    }
    const TGPRectF Box = V->BoundsWithPos();
    EXPECT_GT(Box.GetTop(), Bottom1);
    const float RowSpacing = Buffer->LineInfoArray_Get_VertOffset(0, 1) - Buffer->LineInfoArray_Get_VertOffset(0, 0);
    EXPECT_NEAR(Row2, Box.GetBottom(), 0.05f * RowSpacing + 0.01f);
    // Printed, the voice's ink and the second verse's ink nowhere meet (a pixel apart at least).
    constexpr float Dpi = 300.0f;
    Nbx4Globals().RuntimeOptions.AuxInfo.SetVisibleToNone();
    const auto Picture = [&](const std::function<bool(int32_t)> &AWhich) {
        QImage Image(int(210.0f / 25.4f * Dpi), int(120.0f / 25.4f * Dpi), QImage::Format_ARGB32);
        Image.fill(Qt::white);
        QPainter Painter(&Image);
        IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, Dpi, Dpi);
        TNbx4CurrGraphicsGuard Current(G, true);
        for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i)
            if (AWhich(i)) {
                Buffer->Attach_GetSymbol(i)->Update(false);
                Buffer->Attach_GetSymbol(i)->Draw(G.get(), 1.0f, 1.0f);
            }
        return Image;
    };
    const QImage VoiceInk = Picture([&](int32_t i) { return i == Voice(); });
    const QImage Verse2Ink = Picture([&](int32_t i) {
        return Buffer->Attach_IsLyric(i) && Buffer->Lyric_GetVerseNumberRangeFromAttachIndex(i).StartIndex == 1;
    });
    int32_t Lowest = -1, Highest = VoiceInk.height();
    for (int y = 0; y < VoiceInk.height(); ++y)
        for (int x = 0; x < VoiceInk.width(); ++x) {
            if (qGray(VoiceInk.pixel(x, y)) < 250) Lowest = std::max(Lowest, y);
            if (qGray(Verse2Ink.pixel(x, y)) < 250) Highest = std::min(Highest, y);
        }
    ASSERT_GE(Lowest, 0);
    EXPECT_GT(Highest, Lowest + 1) << "voice ink down to " << Lowest * 25.4f / Dpi << " mm, verse 2 from "
                                   << Highest * 25.4f / Dpi << " mm";
    // A line without a second verse gives no such voice.
    LoadMelody(QStringLiteral("1 2 3 5 |"));
    EXPECT_FALSE(Buffer->CanConvertAttachBranchToMelodyOfSecondVerse(0, Items));
}

} // namespace EditAttachBranchTest_cpp
