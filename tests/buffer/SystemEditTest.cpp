// The edits of multi-part systems on a four-part score: lines through all parts at a barline with
// repeat dots, the barlines under them hidden and shown again, part names, braces reset and given an
// extra line, selected lines made a system and restored, a melody split into two voices.

#include "Nbx4EditTestSupport.h"
#include "Nbx4RenderScore.h"
#include "Nbx4SystemScore.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.SimpleBuffer.System.h"
#include "Nbx4.Symbol.AttachBranch.h"

#include <QRegularExpression>
#include <QStringList>

namespace SystemEditTest_cpp {

namespace {

// Four parts: a repeat-end barline, a dashed one, then a measure that part 3 ends without a
// barline and part 4 lacks.
const QStringList FourParts = {u"1 2 3 4 :| 5 6 7 1 :: 1 2 3 4 | $"_qs, u"3 4 5 6 :| 7 1 2 3 :: 3 4 5 6 | $"_qs,
    u"5 6 7 1 :| 2 3 4 5 :: 5 6 7 1 $"_qs, u"1 1 1 1 :| 1 1 1 1 :: $"_qs};

class SystemEditTest : public Nbx4EditTest
{
protected:
    void LoadSystem(const QStringList &ALines, const std::vector<std::pair<int32_t, int32_t>> &ABraces)
    {
        Load(SystemScore(ALines));
        const QStringList Braces = BraceItems(*Buffer, ABraces);
        Load(SystemScore(ALines, Braces));
    }
    // The attach indexes of one kind on a basic symbol.
    std::vector<int32_t> SolidLines(int32_t ABasicIndex) const
    {
        std::vector<int32_t> Found;
        for (const int32_t A : Buffer->GetAttachIndexArray(ABasicIndex)) {
            bool bVert = false;
            float Length = 0.0f;
            if (Buffer->Attach_IsAttachText_SolidLine(A, bVert, Length) && bVert) Found.push_back(A);
        }
        return Found;
    }
    int32_t Dots(int32_t ABasicIndex) const
    {
        int32_t N = 0;
        for (const int32_t A : Buffer->GetAttachIndexArray(ABasicIndex)) N += Buffer->Attach_IsAttachExtend(A, 0xF02C);
        return N;
    }
    // The barline that ends measure slot ASlot in part APart; -1 when there is none.
    int32_t Barline(int32_t APart, int32_t ASlot) const
    {
        const int32_t M = Buffer->System_GetMeasureIndexFromSystemInfo(0, APart, ASlot);
        const int32_t B = M >= 0 ? Buffer->Measure_GetLastBasicIndex(M) : -1;
        return Buffer->Basic_IsBarline(B) ? B : -1;
    }
    bool Hidden(int32_t ABasicIndex) const { return Buffer->Basic_GetSymbol(ABasicIndex)->HideLevel() == shlAll; }
    int32_t Brace() const { return Buffer->SystemLineInfoArray[0].AttachIndex_Brace; }
    static TrecNbx4Highlight AttachHighlight(int32_t AAttachIndex)
    {
        TrecNbx4Highlight H;
        H.InitializeToAttach(AAttachIndex);
        return H;
    }
};

// The through-line edge cases as one table over the four-part system.
TEST_F(SystemEditTest, ThroughLinesAtBarlinesOfAFourPartSystem)
{
    LoadSystem(FourParts, {{0, 3}});
    ASSERT_EQ(Buffer->System_GetPartsCount(0), 4);
    const int32_t B0 = Barline(0, 0);
    TNbx4ABCTextReplaceItems Items;

    // A repeat-end barline: a thin line at 0 and a thick one at 0.35, four dots, four hidden barlines.
    ASSERT_TRUE(Buffer->System_CanAddSolidLineToBarline_FromMeasureIndex(0, Items));
    ASSERT_TRUE(Apply(Items));
    for (int32_t Run = 0; Run < 2; ++Run) {
        const std::vector<int32_t> Lines = SolidLines(B0);
        ASSERT_EQ(Lines.size(), 2u) << Run;
        std::vector<std::pair<float, float>> XAndSx;
        for (const int32_t A : Lines) {
            const TrecNbx4SectionItem_Attachments *Item = Buffer->Attachments_GetPtr_FromAttachIndex(A);
            XAndSx.emplace_back(Item->Header.OffsetCoef.X, Item->Text.Transform.Sx);
            EXPECT_TRUE(Item->Text.Ocupy.IsEmpty());
            // From the first part's barline top to the last part's barline bottom.
            const TGPRectF Box = Buffer->Attach_GetSymbol(A)->BoundsWithPos();
            EXPECT_NEAR(Box.Y, Buffer->Line_GetBarlineTop(0), 0.1f);
            EXPECT_NEAR(Box.GetBottom(), Buffer->Line_GetBarlineBottom(3), 0.1f);
        }
        std::sort(XAndSx.begin(), XAndSx.end());
        EXPECT_NEAR(XAndSx[0].first, 0.0f, 1e-3);
        EXPECT_NEAR(XAndSx[0].second, 1.0f, 1e-3);
        EXPECT_NEAR(XAndSx[1].first, 0.35f, 1e-3);
        EXPECT_NEAR(XAndSx[1].second, 3.0f, 1e-3);
        EXPECT_EQ(Dots(B0), 4) << Run;
        for (int32_t P = 0; P < 4; ++P) EXPECT_TRUE(Hidden(Barline(P, 0))) << P;
        // Running it again replaces the set rather than doubling it.
        if (Run == 0) {
            ASSERT_TRUE(Buffer->System_CanAddSolidLineToBarline_FromMeasureIndex(0, Items));
            ASSERT_TRUE(Apply(Items));
        }
    }

    // The whole system: the dashed barline is skipped; slot 2 gets lines where its parts end with
    // a barline, and the part ending without one (or lacking the measure) keeps its notes visible.
    ASSERT_TRUE(Buffer->System_CanAddSolidLineToBarline_FromBrace(Brace(), Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(SolidLines(B0).size(), 2u);
    EXPECT_EQ(Dots(B0), 4);
    EXPECT_TRUE(SolidLines(Barline(0, 1)).empty());
    for (int32_t P = 0; P < 4; ++P) EXPECT_FALSE(Hidden(Barline(P, 1))) << P;
    EXPECT_EQ(SolidLines(Barline(0, 2)).size(), 1u);
    EXPECT_EQ(Dots(Barline(0, 2)), 0);
    EXPECT_TRUE(Hidden(Barline(0, 2)));
    EXPECT_TRUE(Hidden(Barline(1, 2)));
    EXPECT_EQ(Barline(2, 2), -1);
    const int32_t M2 = Buffer->System_GetMeasureIndexFromSystemInfo(0, 2, 2);
    ASSERT_GE(M2, 0);
    for (int32_t I = Buffer->Measure_GetFirstBasicIndex(M2); I <= Buffer->Measure_GetLastBasicIndex(M2); ++I)
        EXPECT_FALSE(Hidden(I)) << I;

    // Refusals: a dashed barline, a single-part system, a measure without a barline, an empty name.
    EXPECT_FALSE(Buffer->System_CanAddSolidLineToBarline_FromMeasureIndex(1, Items));
    EXPECT_TRUE(Items.empty());
    EXPECT_FALSE(Buffer->System_CanAddSolidLineToBarline_FromBrace(-1, Items));
    EXPECT_FALSE(Buffer->System_CanAddSolidLineToBarline_FromMeasure(
        Buffer->System_GetMeasureIndexFromSystemInfo(0, 2, 2), Items));

    // Removing them shows the parts' barlines again.
    SetHighlight(AttachHighlight(Brace()));
    ASSERT_TRUE(Buffer->System_CanRemoveSolidLineAndRepeatDotsOfBrace_FromBrace_Highlight(Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_TRUE(SolidLines(B0).empty());
    EXPECT_EQ(Dots(B0), 0);
    for (int32_t P = 0; P < 4; ++P) EXPECT_FALSE(Hidden(Barline(P, 0))) << P;
    EXPECT_FALSE(Hidden(Barline(1, 2)));

    // Repeat dots alone, at every repeat barline.
    SetHighlight(AttachHighlight(Brace()));
    ASSERT_TRUE(Buffer->System_CanAddRepeatDotsToBrace_FromBrace_Highlight(Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Dots(B0), 4);
    EXPECT_TRUE(SolidLines(B0).empty());
    EXPECT_FALSE(Hidden(B0));
}

TEST_F(SystemEditTest, LineLengthsAndFormsOfEachBarlineStyle)
{
    struct TRow
    {
        const char16_t *Sign;
        std::vector<std::pair<float, float>> Lines; // X offset, Sx
        int32_t Dots;
    };
    const TRow Rows[] = {
        {u"|", {{0.0f, 1.0f}}, 0},
        {u"|:", {{0.0f, 3.0f}, {0.35f, 1.0f}}, 2},
        {u"|]", {{0.0f, 1.0f}, {0.35f, 3.0f}}, 0},
        {u"||", {{0.0f, 1.0f}, {0.25f, 1.0f}}, 0},
    };
    for (const TRow &Row : Rows) {
        const QString S = QString::fromUtf16(Row.Sign);
        LoadSystem({u"1 2 3 4 "_qs + S + u" 5 6 7 1 | $"_qs, u"3 4 5 6 "_qs + S + u" 7 1 2 3 | $"_qs}, {{0, 1}});
        TNbx4ABCTextReplaceItems Items;
        ASSERT_TRUE(Buffer->System_CanAddSolidLineToBarline_FromMeasureIndex(0, Items)) << S.toStdString();
        const float Length = Buffer->Line_GetBarlineBottom(1) - Buffer->Line_GetBarlineTop(0);
        ASSERT_TRUE(Apply(Items));
        std::vector<std::pair<float, float>> Got;
        for (const int32_t A : SolidLines(Barline(0, 0))) {
            const TrecNbx4SectionItem_Attachments *Item = Buffer->Attachments_GetPtr_FromAttachIndex(A);
            Got.emplace_back(Item->Header.OffsetCoef.X, Item->Text.Transform.Sx);
            bool bVert = false;
            float Got_Length = 0.0f;
            Buffer->Attach_IsAttachText_SolidLine(A, bVert, Got_Length);
            EXPECT_NEAR(Got_Length, Length, 0.06f) << S.toStdString();
        }
        std::sort(Got.begin(), Got.end());
        EXPECT_EQ(Got, Row.Lines) << S.toStdString();
        EXPECT_EQ(Dots(Barline(0, 0)), Row.Dots) << S.toStdString();
    }
}

TEST_F(SystemEditTest, PartNamesAndBraces)
{
    LoadSystem(FourParts, {{0, 3}});
    TrecNbx4ABCTextReplaceItem Item;
    // A part name renamed; an empty name and a brace are refused.
    TrecNbx4SectionItem_Attachments NameItem;
    NameItem.InitializeToText(u"女高"_qs, fuPartName, -4.0f, -0.5f, 1.0f, 1.0f, TNbx4AttachmentsOcupyTypes());
    NameItem.Header.HorzLocation = Buffer->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(0);
    Load(Text().replace(u".Attachments\r"_qs, u".Attachments\r"_qs + NameItem.ToABCText() + u'\r'));
    int32_t Name = -1;
    QString Old;
    for (const int32_t A : Buffer->GetAttachIndexArray(0))
        if (Buffer->Attach_IsAttachText_PartName(A, Old)) Name = A;
    ASSERT_GE(Name, 0);
    EXPECT_FALSE(Buffer->System_CanChangePartName(Name, QString(), Item));
    EXPECT_FALSE(Buffer->System_CanChangePartName(Brace(), u"男高"_qs, Item));
    ASSERT_TRUE(Buffer->System_CanChangePartName(Name, u"男高"_qs, Item));
    ASSERT_TRUE(Apply(Item));
    QString New;
    ASSERT_TRUE(Buffer->Attach_IsAttachText_PartName(Name, New));
    EXPECT_EQ(New, u"男高"_qs);

    // A brace made longer is reset to the automatic length; the highlight is cleared.
    const float Length = Buffer->Attachments_GetPtr_FromAttachIndex(Brace())->Brace.Length;
    Load(Text().replace(QRegularExpression(u"ZhiKuoHao, Right, [0-9.]+"_qs),
        u"ZhiKuoHao, Right, "_qs + QString::number(double(Length) + 3.0, 'f', 1)));
    ASSERT_EQ(Buffer->System_GetPartsCount(0), 4);
    int32_t BraceIndex = -1;
    for (int32_t A = 0; A < Buffer->Attach_GetCount(); ++A)
        if (Buffer->Attach_IsAttachBrace(A)) BraceIndex = A;
    ASSERT_GE(BraceIndex, 0);
    SetHighlight(AttachHighlight(BraceIndex));
    TrecNbx4Highlight NewHighlight;
    ASSERT_TRUE(Buffer->System_CanUpdateBrace_Highlight(Item, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Buffer->System_GetPartsCount(0), 4);
    TrecNbx4BracePosInfo Current, Auto;
    ASSERT_TRUE(Buffer->GetBracePosInfo_FromBrace(Brace(), Current, Auto));
    EXPECT_NEAR(Current.GetLength(), Auto.GetLength(), 0.06f);
    EXPECT_GT(std::abs(Current.GetLength() - Length - 3.0f), 0.5f);
}

// An extra line through one part above a two-part brace, then taken away again.
TEST_F(SystemEditTest, ExtraLineReachesPartsAboveTheBrace)
{
    LoadSystem({u"1 2 3 4 | $"_qs, u"3 4 5 6 | $"_qs, u"5 6 7 1 | $"_qs}, {{1, 2}});
    ASSERT_EQ(Buffer->System_GetPartsCount(1), 2);
    const int32_t BraceIndex = Buffer->SystemLineInfoArray[1].AttachIndex_Brace;
    SetHighlight(AttachHighlight(BraceIndex));
    TrecNbx4ABCTextReplaceItem Item;
    EXPECT_FALSE(Buffer->System_CanAddExtraLineToBrace_FromBrace_Highlight(2, Item)); // one line above only
    ASSERT_TRUE(Buffer->System_CanAddExtraLineToBrace_FromBrace_Highlight(1, Item));
    ASSERT_TRUE(Apply(Item));
    ASSERT_EQ(Buffer->System_GetCount(), 1);
    EXPECT_EQ(Buffer->System_GetPartsCount(0), 3);
    const int32_t Moved = Buffer->SystemLineInfoArray[0].AttachIndex_Brace;
    TrecNbx4BracePosInfo Current, Auto;
    ASSERT_TRUE(Buffer->GetBracePosInfo_FromBrace(Moved, Current, Auto));
    EXPECT_GT(Current.ExtraLineLength, 1.0f);
    EXPECT_NEAR(Current.GetExtraLineBottom(), Auto.GetExtraLineBottom(), 0.1f);
    EXPECT_NEAR(Current.GetLength(), Auto.GetLength(), 0.1f);
    EXPECT_NEAR(Current.Top, Buffer->Line_GetBarlineTop(0), 0.1f);

    SetHighlight(AttachHighlight(Moved));
    ASSERT_TRUE(Buffer->System_CanAddExtraLineToBrace_FromBrace_Highlight(0, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Buffer->System_GetPartsCount(Buffer->System_GetSystemLineIndexFromLineIndex(1)), 2);
    EXPECT_EQ(Buffer->System_GetPartsCount(Buffer->System_GetSystemLineIndexFromLineIndex(0)), 1);
}

// Two lines made a system with everything, then restored.
TEST_F(SystemEditTest, SelectedLinesBecomeASystemAndBackAgain)
{
    const QStringList Song = {u"1 2 3 4 | 5- 3 2 | 1--- |] $"_qs, u"3 4 5 6 | 7- 5 4 | 3--- |] $"_qs};
    Load(SystemScore(Song));
    SetSelection(TRkRange::Create(0, Buffer->Basic_GetCount()));
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection Selection;
    TNbx4AlignLinesError Errors;
    const QStringList Names = {u"女高"_qs, u"女低"_qs};
    ASSERT_TRUE(Buffer->System_CanSetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
        15.0f, Names, 12.0f, Items, Selection, Errors, true, true, true, true, false, false));
    ASSERT_TRUE(Apply(Items));
    ASSERT_EQ(Buffer->System_GetCount(), 1);
    EXPECT_EQ(Buffer->System_GetPartsCount(0), 2);
    EXPECT_NEAR(Buffer->Line_GetIndent(0), 15.0f, 0.01f);
    EXPECT_NEAR(Buffer->Line_GetIndent(1), 15.0f, 0.01f);
    QStringList Found;
    for (int32_t A = 0; A < Buffer->Attach_GetCount(); ++A) {
        QString Name;
        if (Buffer->Attach_IsAttachText_PartName(A, Name)) Found << Name;
    }
    EXPECT_EQ(Found, Names);
    const int32_t End0 = Buffer->Line_GetLastBasicIndexExcludeReturn(0);
    const int32_t End1 = Buffer->Line_GetLastBasicIndexExcludeReturn(1);
    EXPECT_NEAR(Buffer->Basic_GetSymbol(End0)->Pos().X, Buffer->Basic_GetSymbol(End1)->Pos().X, 0.05f);

    // Running it again replaces brace and names.
    SetSelection(TRkRange::Create(0, Buffer->Basic_GetCount()));
    ASSERT_TRUE(Buffer->System_CanSetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
        15.0f, Names, 12.0f, Items, Selection, Errors, true, true, true, true, false, false));
    ASSERT_TRUE(Apply(Items));
    int32_t Braces = 0, PartNames = 0;
    for (int32_t A = 0; A < Buffer->Attach_GetCount(); ++A) {
        QString Name;
        Braces += Buffer->Attach_IsAttachBrace(A);
        PartNames += Buffer->Attach_IsAttachText_PartName(A, Name);
    }
    EXPECT_EQ(Braces, 1);
    EXPECT_EQ(PartNames, 2);

    // Through lines, then the restore: single parts, no indents, barlines visible, nothing locked.
    ASSERT_TRUE(Buffer->System_CanAddSolidLineToBarline_FromSystemLineIndex(0, Items));
    ASSERT_TRUE(Apply(Items));
    ASSERT_TRUE(Hidden(End1));
    SetSelection(TRkRange::Create(0, Buffer->Basic_GetCount()));
    ASSERT_TRUE(Buffer->System_CanRestoreToSinglePart_SelectedLines(Items, Selection));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Buffer->GetMaxPartCount(), 1);
    EXPECT_EQ(Buffer->Attach_GetCount(), 0);
    EXPECT_NEAR(Buffer->Line_GetIndent(0), 0.0f, 0.01f);
    for (int32_t I = 0; I < Buffer->Basic_GetCount(); ++I) {
        EXPECT_FALSE(Hidden(I)) << I;
        EXPECT_FALSE(Buffer->Basic_GetSymbol(I)->AWCoefIsLocked()) << I;
    }
    EXPECT_FALSE(Buffer->System_CanRestoreToSinglePart_SelectedLines(Items, Selection));

    // One line is not a system; a brace alone keeps the lines' names when there are any.
    SetSelection(TRkRange::Create(0, 3));
    EXPECT_FALSE(Buffer->System_CanSetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
        15.0f, Names, 12.0f, Items, Selection, Errors, false, true, false, false, false, false));
    EXPECT_TRUE(Errors.Contains(alrNoEnoughLines));
    EXPECT_TRUE(Items.empty());
}

// The hidden brace of the Shift form, added beside an existing brace without removing it.
TEST_F(SystemEditTest, HiddenBraceIsAddedWithoutRemoving)
{
    LoadSystem({u"1 2 3 4 | $"_qs, u"3 4 5 6 | $"_qs}, {{0, 1}});
    SetSelection(TRkRange::Create(0, Buffer->Basic_GetCount()));
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection Selection;
    TNbx4AlignLinesError Errors;
    ASSERT_TRUE(Buffer->System_CanSetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
        0.0f, {}, 0.0f, Items, Selection, Errors, false, true, false, false, true, true));
    ASSERT_TRUE(Apply(Items));
    std::vector<TNbx4AttachBraceStyle> Styles;
    for (int32_t A = 0; A < Buffer->Attach_GetCount(); ++A)
        if (Buffer->Attach_IsAttachBrace(A)) Styles.push_back(Buffer->Attachments_GetPtr_FromAttachIndex(A)->Brace.Style);
    EXPECT_EQ(Styles, (std::vector<TNbx4AttachBraceStyle> {absZhiKuoHao, absZhiKuoHao_Hide}));
}

TEST_F(SystemEditTest, ChordsSplitIntoTwoVoices)
{
    LoadMelody(u"[135] 2 [46]/ 0 | 5 $"_qs);
    SetSelection(TRkRange::Create(0, 4));
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection Selection;
    ASSERT_TRUE(Buffer->System_CanConvertSelectionToTwoBranches(Items, Selection));
    ASSERT_TRUE(Apply(Items));
    std::vector<QString> Voices;
    std::vector<float> OffsetsY;
    for (int32_t A = 0; A < Buffer->Attach_GetCount(); ++A)
        if (Buffer->Attach_IsAttachBranch(A)) {
            const TrecNbx4SectionItem_Attachments *Item = Buffer->Attachments_GetPtr_FromAttachIndex(A);
            Voices.push_back(Item->Branch.GetABCText_Voice().simplified());
            OffsetsY.push_back(Item->Header.OffsetCoef.Y);
            EXPECT_TRUE(Item->Branch.bAutoAlign);
        }
    ASSERT_EQ(Voices.size(), 2u);
    const int32_t Upper = OffsetsY[0] < OffsetsY[1] ? 0 : 1;
    EXPECT_EQ(Voices[size_t(Upper)], u"5 2 6/ 0"_qs);
    EXPECT_EQ(Voices[size_t(1 - Upper)], u"1 2 4/ 0"_qs);
    EXPECT_GT(OffsetsY[size_t(1 - Upper)], 0.0f);
    for (int32_t I = 0; I < 4; ++I) EXPECT_TRUE(Hidden(I)) << I;
    EXPECT_FALSE(Hidden(5));

    // Over two lines, or without a note, it is refused.
    SetSelection(TRkRange::Create(3, 1));
    EXPECT_FALSE(Buffer->System_CanConvertSelectionToTwoBranches(Items, Selection));
}

// The four-part system with through lines and repeat dots, drawn: the thick line runs from the first
// part's barline top to the last part's barline bottom, with dots beside every part's barline.
TEST_F(SystemEditTest, PictureOfThroughLinesAndRepeatDots)
{
    LoadSystem(FourParts, {{0, 3}});
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->System_CanAddSolidLineToBarline_FromBrace(Brace(), Items));
    ASSERT_TRUE(Apply(Items));
    const float Dpi = 300.0f;
    const QImage Page = Nbx4RenderPage(*Buffer, 0, Dpi);
    Page.save(u"SystemThroughLines.png"_qs);
    const int32_t B0 = Barline(0, 0);
    const float X = Buffer->Basic_GetSymbol(B0)->Pos().X + DocOptions_CoefXToLength(0.35f);
    const float Top = Buffer->Line_GetBarlineTop(0), Bottom = Buffer->Line_GetBarlineBottom(3);
    for (float Y = Top + 0.3f; Y < Bottom - 0.3f; Y += 0.5f)
        EXPECT_TRUE(Nbx4HasInk(Page, TGPRectF {X - 0.3f, Y - 0.1f, 0.6f, 0.2f}, Dpi)) << Y;
    EXPECT_FALSE(Nbx4HasInk(Page, TGPRectF {X - 0.3f, Top - 1.5f, 0.6f, 1.0f}, Dpi));
    EXPECT_FALSE(Nbx4HasInk(Page, TGPRectF {X - 0.3f, Bottom + 0.5f, 0.6f, 1.0f}, Dpi));
    // Dots left of the repeat-end barline in every part, at the middle of its line.
    const float DotX = Buffer->Basic_GetSymbol(B0)->Pos().X + DocOptions_CoefXToLength(-0.5f);
    for (int32_t P = 0; P < 4; ++P) {
        const float Base = Buffer->Line_GetLineBaseY(P);
        EXPECT_TRUE(Nbx4HasInk(Page, TGPRectF {DotX - 0.8f, Base - MainDigitHeight(), 1.6f, MainDigitHeight()}, Dpi)) << P;
    }
}

} // namespace

} // namespace SystemEditTest_cpp
