// Attachments added, changed and removed with dialog values, and the quick value steps, on a small
// song: what each base refuses, where an added attachment is hung, the special texts stepped (bar
// numbers, chord markers, notes, circled notes, first characters, glyphs, tuplet numbers, colours),
// the highlight forms, the shortcuts with default values, an item cut on reading that must not be
// rewritten, and a song carrying one attachment of every kind, each added, changed and removed.

#include "EditFollowTestSupport.h"

#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Symbol.AttachText.h"

#include <cmath>

namespace EditAttachValuesTest_cpp {

namespace {

// Basic indexes as in the follow song: notes 0-3, barline 4, notes 5-8, barline 9, line end 10,
// notes 11-14, barline 15, notes 16-19, barline 20.
QString StepsSong(const QString &AAttachments)
{
    return QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 3 5 | 6 5 3 2 | $\r1 2 3 3 | 5 3 2 1 |\r.Words\r"
                          ".Attachments\r")
        + AAttachments;
}

const QString cSteps = QStringLiteral(
    "Text@@1(0.00,-2.50) = Default, {bny:09,1}\r"
    "Text@@2(0.00,-2.50) = Default, {bny:123,0}\r"
    "Text@@3(0.00,-2.50) = Default, {bny:1,0}\r"
    "Text@@6(0.00,-2.50) = Default, {cnn:C[o1][o2]}\r"
    "Text@@7(0.00,-2.50) = Default, {5_}\r"
    "Text@@8(0.00,-2.50) = Default, {nwc:5}\r"
    "Text@@9(0.00,-2.50) = Default, Hi\r"
    "Extend@@12(0.00,-2.50) = {{\\xF0D4}}\r"
    "Arc@@13(0.00,-1.60) = Full, 0, 20.00, 0.00, 0, False, 0, True\r"
    "Arc@@14(0.00,-1.60) = Left, 0, 20.00, 10.00, 0, False, 0, True\r");

class EditAttachValuesTest : public Nbx4FollowTest
{
protected:
    static constexpr int32_t cBar09 = 0, cBar123 = 1, cBar1 = 2, cChord = 3, cPure = 4, cCircle = 5, cHi = 6,
                             cExtend = 7, cArcFull = 8, cArcLeft = 9;

    // The text of an attachment's item, as read from the score.
    QString TextOfItem(int32_t AAttachmentsIndex) const
    {
        const TrecNbx4SectionItem_Attachments *P = Buffer->Attachments_GetPtr_FromAttachmentsIndex(AAttachmentsIndex);
        return P ? P->Text.GetABCText() : QString();
    }
    // The attach index of the last .Attachments item (the one just added).
    int32_t LastAttachments() const { return AttachOfItem(Buffer->Attachments_GetCount() - 1); }
};

TEST_F(EditAttachValuesTest, DialogBasesRefuseWhatCannotBeWrittenAndHangAddsOnTheirSymbol)
{
    Load(StepsSong(QStringLiteral("Text@@1(0.00,-2.50) = Default, Hi\r")));
    const int32_t Hi = AttachOfItem(0);
    TrecNbx4ABCTextReplaceItem Item;

    // A text that draws nothing is not added.
    TrecNbx4SectionItem_Attachments Empty;
    Empty.SetToDefaultForText();
    EXPECT_FALSE(Buffer->CanEditAttachText(setAdd, 1, -1, Empty, Item));
    EXPECT_TRUE(Item.IsInvalid());

    // An arc and a temporary voice start at a note; a hairpin takes a barline's own location.
    TrecNbx4SectionItem_Attachments Arc, Branch, Dynamic;
    Arc.SetToDefaultForArc(lscsFull, true);
    Branch.SetToDefaultForBranch();
    Branch.Branch.SetABCText_Voice(QStringLiteral("1 2"));
    Dynamic.SetToDefaultForDynamic();
    EXPECT_FALSE(Buffer->CanEditAttachArc(setAdd, 4, -1, Arc, Item));
    EXPECT_FALSE(Buffer->CanEditAttachBranch(setAdd, 4, -1, Branch, Item));
    ASSERT_TRUE(Buffer->CanEditAttachDynamic(setAdd, 4, -1, Dynamic, Item));
    // The location reached the caller's record.
    EXPECT_EQ(Dynamic.Header.HorzLocation.ToABCText(), Buffer->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(4).ToABCText());
    ASSERT_TRUE(Apply(Item));
    EXPECT_TRUE(Buffer->Attach_IsAttachDynamic(LastAttachments()));
    EXPECT_EQ(Buffer->Attach_GetBasicIndex(LastAttachments()), 4);
    EXPECT_EQ(SectionLines(u".Attachments"_qs).back(), Dynamic.ToABCText());

    // A removal still needs a value of the attachment's kind, and the kind of the base.
    Load(StepsSong(QStringLiteral("Text@@1(0.00,-2.50) = Default, Hi\r")));
    TrecNbx4SectionItem_Attachments Value = *Buffer->Attachments_GetPtr_FromAttachIndex(Hi);
    EXPECT_FALSE(Buffer->CanEditAttachText(setRemove, -1, Hi, Arc, Item));
    EXPECT_FALSE(Buffer->CanEditAttachArc(setRemove, -1, Hi, Value, Item));
    EXPECT_FALSE(Buffer->CanEditAttachText(setRemove, -1, Buffer->Attach_GetCount(), Value, Item));
    ASSERT_TRUE(Buffer->CanEditAttachText(setRemove, -1, Hi, Value, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Buffer->Attachments_GetCount(), 0);
}

TEST_F(EditAttachValuesTest, ValueStepsChangeOneValueAndRewriteTheLine)
{
    struct Case
    {
        const char *What;
        int32_t Item;
        std::function<bool(TNbx4SimpleBuffer &, int32_t, TrecNbx4ABCTextReplaceItem &)> Step;
        QString Expected; // the text read back; empty: refused
    };
    const Case Cases[] = {
        {"09 lowered", cBar09, [](auto &B, int32_t A, auto &I) { return B.CanChangeAttachText_BarNumber(A, true, I); },
            u"{bny:08,1}"_qs},
        {"123 raised", cBar123, [](auto &B, int32_t A, auto &I) { return B.CanChangeAttachText_BarNumber(A, false, I); },
            u"{bny:124,0}"_qs},
        {"1 lowered", cBar1, [](auto &B, int32_t A, auto &I) { return B.CanChangeAttachText_BarNumber(A, true, I); },
            u"{bny:00,0}"_qs},
        {"not a bar number", cHi, [](auto &B, int32_t A, auto &I) { return B.CanChangeAttachText_BarNumber(A, true, I); },
            QString()},
        {"markers meet", cChord, [](auto &B, int32_t A, auto &I) { return B.CanChangeAttachText_ChordName(A, true, I); },
            u"{cnn:C[o1][o1]}"_qs},
        {"markers raised", cChord,
            [](auto &B, int32_t A, auto &I) { return B.CanChangeAttachText_ChordName(A, false, I); },
            u"{cnn:C[o2][o3]}"_qs},
        {"note lowered", cPure, [](auto &B, int32_t A, auto &I) { return B.CanChangeAttachText_PureNote(A, true, I); },
            u"{4_}"_qs},
        {"circled note without number", cCircle,
            [](auto &B, int32_t A, auto &I) { return B.CanChangeAttachText_NoteWithCircle(A, false, I); },
            u"{nwc:6,0}"_qs},
        {"first character raised", cHi,
            [](auto &B, int32_t A, auto &I) { return B.CanChangeAttachText_NormalText_ChangeFirstChar(A, false, I); },
            u"Ii"_qs},
        {"first character lowered", cHi,
            [](auto &B, int32_t A, auto &I) { return B.CanChangeAttachText_NormalText_ChangeFirstChar(A, true, I); },
            u"Gi"_qs},
        {"a bar number is no plain text", cBar09,
            [](auto &B, int32_t A, auto &I) { return B.CanChangeAttachText_NormalText_ChangeFirstChar(A, true, I); },
            QString()},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        Load(StepsSong(cSteps));
        TrecNbx4ABCTextReplaceItem Item;
        const int32_t Anchor = Buffer->Attach_GetBasicIndex(AttachOfItem(C.Item));
        const bool bDone = C.Step(*Buffer, AttachOfItem(C.Item), Item);
        ASSERT_EQ(bDone, !C.Expected.isEmpty());
        if (!bDone) {
            EXPECT_TRUE(Item.IsInvalid());
            continue;
        }
        ASSERT_TRUE(Apply(Item));
        EXPECT_EQ(TextOfItem(C.Item), C.Expected);
        // The rest of the line and every other item stay.
        EXPECT_EQ(Buffer->Attachments_GetCount(), 10);
        EXPECT_EQ(Buffer->Attach_GetBasicIndex(AttachOfItem(C.Item)), Anchor);
    }
}

TEST_F(EditAttachValuesTest, GlyphTupletAndColourSteps)
{
    Load(StepsSong(cSteps));
    TrecNbx4ABCTextReplaceItem Item;

    // The next glyph of the music font replaces the first one.
    ASSERT_TRUE(Buffer->CanEditAttachExtend_ChangeFirstChar(AttachOfItem(cExtend), false, Item));
    ASSERT_TRUE(Apply(Item));
    char32_t Code = 0;
    ASSERT_TRUE(Buffer->Attachments_GetPtr_FromAttachmentsIndex(cExtend)->Extend.IsSingleChar(Code));
    EXPECT_GT(Code, char32_t(0xF0D4));
    ASSERT_TRUE(Buffer->CanEditAttachExtend_ChangeFirstChar(AttachOfItem(cExtend), true, Item));
    ASSERT_TRUE(Apply(Item));
    ASSERT_TRUE(Buffer->Attachments_GetPtr_FromAttachmentsIndex(cExtend)->Extend.IsSingleChar(Code));
    EXPECT_EQ(Code, char32_t(0xF0D4));
    EXPECT_FALSE(Buffer->CanEditAttachExtend_ChangeFirstChar(AttachOfItem(cHi), false, Item));

    // The tuplet number of a whole arc; the part of a wrapped arc has none.
    ASSERT_TRUE(Buffer->CanChangeAttachArc_TupletNumber(AttachOfItem(cArcFull), 3, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Buffer->Attachments_GetPtr_FromAttachmentsIndex(cArcFull)->Arc.TupletNumber, 3);
    EXPECT_FALSE(Buffer->CanChangeAttachArc_TupletNumber(AttachOfItem(cArcLeft), 3, Item));

    // Colour 0 is the page foreground, used automatically; any other colour is the text's own.
    Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_SetColor_ForeGnd(0xFF123456u);
    ASSERT_TRUE(Buffer->CanChangeColor_AttachText(AttachOfItem(cHi), 0, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_TRUE(SectionLines(u".Attachments"_qs)[cHi].endsWith(u"$FF123456, True"_qs))
        << SectionLines(u".Attachments"_qs)[cHi].toStdString();
    ASSERT_TRUE(Buffer->CanChangeColor_AttachText(AttachOfItem(cHi), 0xFF00FF00u, Item));
    ASSERT_TRUE(Apply(Item));
    const TrecNbx4SymbolAttachText &Text = Buffer->Attachments_GetPtr_FromAttachmentsIndex(cHi)->Text;
    EXPECT_EQ(Text.Color, 0xFF00FF00u);
    EXPECT_FALSE(Text.bAutoColor);
    EXPECT_FALSE(Buffer->CanChangeColor_AttachText(AttachOfItem(cArcFull), 0, Item));
}

TEST_F(EditAttachValuesTest, AnEmptyNormalTextHasNoFirstCharacterToStep)
{
    Load(StepsSong(QStringLiteral("Text@@1(0.00,-2.50) = Default, \\x200B\r")));
    const int32_t A = AttachOfItem(0);
    TrecNbx4ABCTextReplaceItem Item;
    QString Plain;
    ASSERT_TRUE(Buffer->Attach_IsAttachText_NormalText(A, Plain));
    // A one-character text steps; the same text made empty (a score never reads one, a dialog may
    // leave one) has no first character.
    EXPECT_TRUE(Buffer->CanChangeAttachText_NormalText_ChangeFirstChar(A, false, Item));
    auto *Symbol = static_cast<TNbx4SymbolAttachText *>(Buffer->Attach_GetSymbol(A));
    TrecNbx4SymbolAttachText Rec = Symbol->SymbolRec;
    Rec.SetABCTextFromEscapedText(QString());
    Symbol->AssignSymbolRec(Rec);
    EXPECT_FALSE(Buffer->CanChangeAttachText_NormalText_ChangeFirstChar(A, false, Item));
    EXPECT_FALSE(Buffer->CanChangeAttachText_NormalText_ChangeFirstChar(A, true, Item));
    EXPECT_TRUE(Item.IsInvalid());
}

TEST_F(EditAttachValuesTest, HighlightFormsHighlightTheAddedAttachmentAndClearAfterARemoval)
{
    Load(StepsSong(cSteps));
    TrecNbx4ABCTextReplaceItem Item;
    TrecNbx4Highlight NewHighlight;
    TrecNbx4SectionItem_Attachments Text;
    Text.SetToDefaultForText();
    Text.Text.SetABCTextFromRealText(QStringLiteral("rit."));

    // Nothing highlighted: nothing to hang it on.
    EXPECT_FALSE(Buffer->CanEditAttachText_Highlight(setAdd, Text, Item, NewHighlight));

    // On a highlighted attachment, the new one hangs on its symbol and is highlighted after.
    TrecNbx4Highlight H;
    H.InitializeToAttach(AttachOfItem(cHi));
    SetHighlight(H);
    ASSERT_TRUE(Buffer->CanEditAttachText_Highlight(setAdd, Text, Item, NewHighlight));
    // The glyph symbol wants a highlighted basic symbol.
    TrecNbx4SectionItem_Attachments Glyph = *Buffer->Attachments_GetPtr_FromAttachmentsIndex(cExtend);
    TrecNbx4ABCTextReplaceItem GlyphItem;
    TrecNbx4Highlight GlyphHighlight;
    EXPECT_FALSE(Buffer->CanEditAttachExtend_Highlight(setAdd, Glyph, GlyphItem, GlyphHighlight));
    ASSERT_TRUE(Apply(Item));
    SetHighlight(NewHighlight);
    ASSERT_TRUE(Buffer->Highlight_IsAttachText());
    EXPECT_EQ(TextOfItem(Buffer->Attachments_GetCount() - 1), u"rit."_qs);
    EXPECT_EQ(Buffer->Attach_GetBasicIndex(NewHighlight.AttachIndex), 8);

    // Changed: the highlight stays; removed: it is cleared. A highlighted text is no arc.
    TrecNbx4SectionItem_Attachments Value = *Buffer->Attachments_GetPtr_FromAttachIndex(NewHighlight.AttachIndex);
    EXPECT_FALSE(Buffer->CanEditAttachArc_Highlight(setRemove, Value, Item, NewHighlight));
    Value.Text.SetABCTextFromRealText(QStringLiteral("a tempo"));
    TrecNbx4Highlight After;
    ASSERT_TRUE(Buffer->CanEditAttachText_Highlight(setChange, Value, Item, After));
    EXPECT_EQ(After.AttachIndex, Buffer->Highlight_GetAttachIndex());
    ASSERT_TRUE(Buffer->CanEditAttachText_Highlight(setRemove, Value, Item, After));
    EXPECT_TRUE(After.IsEmpty());

    // A glyph added to a highlighted note.
    H.InitializeToBasic(1);
    SetHighlight(H);
    ASSERT_TRUE(Buffer->CanEditAttachExtend_Highlight(setAdd, Glyph, GlyphItem, GlyphHighlight));
    ASSERT_TRUE(Apply(GlyphItem));
    EXPECT_TRUE(Buffer->Attach_IsAttachExtend(GlyphHighlight.AttachIndex));
    EXPECT_EQ(Buffer->Attach_GetBasicIndex(GlyphHighlight.AttachIndex), 1);

    // The tuplet step keeps the highlight and needs an empty selection.
    H.InitializeToAttach(AttachOfItem(cArcFull));
    SetHighlight(H);
    ASSERT_TRUE(Buffer->CanChangeAttachArc_TupletNumber_Highlight(5, Item, After));
    EXPECT_EQ(After.AttachIndex, H.AttachIndex);
    SetSelection(TRkRange::Create(0, 2));
    EXPECT_FALSE(Buffer->CanChangeAttachArc_TupletNumber_Highlight(5, Item, After));
}

TEST_F(EditAttachValuesTest, ShortcutsAddDefaultAttachments)
{
    Load(StepsSong(QString()));
    TrecNbx4ABCTextReplaceItem Item;

    EXPECT_FALSE(Buffer->CanAddAttachArc(4, lscsFull, Item));
    ASSERT_TRUE(Buffer->CanAddAttachArc(1, lscsFull, Item));
    ASSERT_TRUE(Apply(Item));
    const TrecNbx4SectionItem_Attachments *Arc = Buffer->Attachments_GetPtr_FromAttachmentsIndex(0);
    ASSERT_TRUE(Arc && Arc->IsArc());
    EXPECT_FLOAT_EQ(Arc->Arc.Length_Full, 10.0f);
    EXPECT_TRUE(Arc->Arc.bAutoAlign);
    EXPECT_EQ(Buffer->Attach_GetBasicIndex(AttachOfItem(0)), 1);

    // A volta line starts at the note's left edge, a right part at its right edge; in digit widths.
    const auto EdgeCoef = [&](int32_t ANote, bool bRight) {
        const TGPRectF B = Buffer->Basic_GetSymbol(ANote)->Bounds();
        return DocOptions_LengthToCoefX(bRight ? B.GetRight() : B.X);
    };
    for (const TNbx4LineSymbolContinueStyle Style : {lscsFull, lscsRight}) {
        SCOPED_TRACE(int(Style));
        Load(StepsSong(QString()));
        const float Expected = EdgeCoef(6, Style == lscsRight);
        ASSERT_TRUE(Buffer->CanAddAttachFangZi(6, Style, Item));
        ASSERT_TRUE(Apply(Item));
        const TrecNbx4SectionItem_Attachments *V = Buffer->Attachments_GetPtr_FromAttachmentsIndex(0);
        ASSERT_TRUE(V && V->IsFangZi());
        EXPECT_NEAR(V->Header.OffsetCoef.X, Expected, 0.006f);
        EXPECT_EQ(V->FangZi.bAutoAlign, Style == lscsRight);
        EXPECT_EQ(V->FangZi.Text_ABC, u"1."_qs);
        EXPECT_EQ(Buffer->Attach_GetBasicIndex(AttachOfItem(0)), 6);
    }
    EXPECT_GT(EdgeCoef(6, true), EdgeCoef(6, false));

    // A curly brace opening to the left.
    Load(StepsSong(QString()));
    ASSERT_TRUE(Buffer->CanAddAttachBrace_HuaKuoHao(11, true, Item));
    ASSERT_TRUE(Apply(Item));
    const TrecNbx4SectionItem_Attachments *Brace = Buffer->Attachments_GetPtr_FromAttachmentsIndex(0);
    ASSERT_TRUE(Brace && Brace->IsBrace());
    EXPECT_EQ(Brace->Brace.Style, absHuaKuoHao);
    EXPECT_EQ(Brace->Brace.Direction, abdLeft);
    EXPECT_FLOAT_EQ(Brace->Brace.Length, 7.0f);
    EXPECT_NEAR(Brace->Header.OffsetCoef.X, 0.9f, 1e-4f);
    EXPECT_NEAR(Brace->Header.OffsetCoef.Y, 1.25f, 1e-4f);
}

using TEditBase = bool (TNbx4SimpleBuffer::*)(
    TNbx4SymbolEditType, int32_t, int32_t, TrecNbx4SectionItem_Attachments &, TrecNbx4ABCTextReplaceItem &) const;

// A text longer than what an item keeps: rewriting its line from the item would lose the tail.
TEST_F(EditAttachValuesTest, AnItemCutOnReadingIsNotRewritten)
{
    const QString Long(1200, u'a');
    Load(StepsSong(u"Text@@1(0.00,-2.50) = Default, "_qs + Long + u"\r"_qs));
    const int32_t A = AttachOfItem(0);
    ASSERT_TRUE(Buffer->Attachments_IsCutOnReading(A));
    TrecNbx4SectionItem_Attachments Value = *Buffer->Attachments_GetPtr_FromAttachIndex(A);
    TrecNbx4ABCTextReplaceItem Item;
    EXPECT_FALSE(Buffer->CanEditAttachText(setChange, -1, A, Value, Item));
    EXPECT_FALSE(Buffer->CanChangeColor_AttachText(A, 0xFF00FF00u, Item));
    EXPECT_FALSE(Buffer->CanChangeAttachText_NormalText_ChangeFirstChar(A, false, Item));
    EXPECT_TRUE(Item.IsInvalid());
    // Removing it loses nothing.
    EXPECT_TRUE(Buffer->CanEditAttachText(setRemove, -1, A, Value, Item));

    // The same for a volta text (200 characters kept) and a temporary voice's melody (1000).
    const QString LongMelody = QStringLiteral("1 2 ").repeated(300).trimmed();
    Load(StepsSong(u"FangZi@@5(0.00,-2.89) = Full, 30.00, "_qs + QString(250, u'x')
        + u", False, True\rBranch@@1(0.00,-2.70) = False, 4, 4, 0, {"_qs + LongMelody + u"}\r"_qs));
    for (const int32_t i : {0, 1}) {
        SCOPED_TRACE(i);
        const int32_t Cut = AttachOfItem(i);
        ASSERT_TRUE(Buffer->Attachments_IsCutOnReading(Cut));
        TrecNbx4SectionItem_Attachments CutValue = *Buffer->Attachments_GetPtr_FromAttachIndex(Cut);
        const TEditBase Base = i == 0 ? &TNbx4SimpleBuffer::CanEditAttachFangZi : &TNbx4SimpleBuffer::CanEditAttachBranch;
        EXPECT_FALSE((Buffer.get()->*Base)(setChange, -1, Cut, CutValue, Item));
        EXPECT_TRUE((Buffer.get()->*Base)(setRemove, -1, Cut, CutValue, Item));
    }

    // Exactly as long as what is kept: nothing was cut.
    Load(StepsSong(u"Text@@1(0.00,-2.50) = Default, "_qs + QString(1000, u'a') + u"\r"_qs));
    EXPECT_FALSE(Buffer->Attachments_IsCutOnReading(AttachOfItem(0)));
    EXPECT_TRUE(Buffer->CanChangeColor_AttachText(AttachOfItem(0), 0xFF00FF00u, Item));
}

// ---- One attachment of every kind ------------------------------------------------------------------


TEST_F(EditAttachValuesTest, EveryKindIsAddedChangedAndRemovedThroughItsBase)
{
    const QString Song = QStringLiteral("// song\r.Options\r.Title\r.Voice\r")
        + Nbx4LockedMelody(QStringLiteral("1 2 3 5 | 6 5 3 2 | $")) + u'\r'
        + Nbx4LockedMelody(QStringLiteral("1 2 3 3 | 5 3 2 1 |"))
        + QStringLiteral("\r.Words\rW1@1,1: 天 地 人 和\r.Attachments\r"
                         "Text@2,1(0.00,-2.50) = Default, Hi\r"
                         "FangZi@@10(0.00,-2.89) = Full, 30.00, 1., False, True\r"
                         "Arc@@12(0.00,-1.60) = Full, 0, 20.00, 0.00, 0, False, 0, True\r"
                         "Dynamic@@7(0.50,2.00) = 15.00, False, False, False\r"
                         "Often@@5(0.00,-1.70) = Force-mf, {}, []\r"
                         "Extend@@4(0.00,-2.50) = {{\\xF0D4}}\r"
                         "Branch@@13(0.00,-2.70) = False, 4, 4, 0, {1 2 3}\r"
                         "Brace@@17(-1.50,-0.50) = ZhiKuoHao, Right, 15, []\r");
    struct Kind
    {
        const char *Name;
        TEditBase Base;
    };
    const Kind Kinds[] = {{"text", &TNbx4SimpleBuffer::CanEditAttachText},
        {"volta", &TNbx4SimpleBuffer::CanEditAttachFangZi}, {"arc", &TNbx4SimpleBuffer::CanEditAttachArc},
        {"hairpin", &TNbx4SimpleBuffer::CanEditAttachDynamic}, {"often", &TNbx4SimpleBuffer::CanEditAttachOften},
        {"glyph", &TNbx4SimpleBuffer::CanEditAttachExtend}, {"voice", &TNbx4SimpleBuffer::CanEditAttachBranch},
        {"brace", &TNbx4SimpleBuffer::CanEditAttachBrace}};
    constexpr int32_t Count = 8;
    Load(Song);
    ASSERT_EQ(Buffer->Attachments_GetCount(), Count);
    std::vector<int32_t> Anchors;
    for (int32_t i = 0; i < Count; ++i) {
        ASSERT_GE(AttachOfItem(i), 0) << i;
        Anchors.push_back(Buffer->Attach_GetBasicIndex(AttachOfItem(i)));
    }
    // Every item but ASkip is still hung where it was; a rewritten line reads back as written.
    const auto OthersStay = [&](int32_t ASkip) {
        for (int32_t i = 0; i < Count; ++i) {
            if (i == ASkip) continue;
            const int32_t A = AttachOfItem(i);
            EXPECT_GE(A, 0) << "item " << i;
            EXPECT_EQ(Buffer->Attach_GetBasicIndex(A), Anchors[i]) << "item " << i;
        }
    };
    const auto ReadsBack = [&](int32_t AItem) {
        const TrecNbx4SectionItem_Attachments *P = Buffer->Attachments_GetPtr_FromAttachmentsIndex(AItem);
        ASSERT_TRUE(P);
        EXPECT_EQ(P->ToABCText(), SectionLines(u".Attachments"_qs).value(AItem));
    };

    for (int32_t k = 0; k < Count; ++k) {
        const Kind &K = Kinds[k];
        SCOPED_TRACE(K.Name);
        TrecNbx4ABCTextReplaceItem Item;

        // Changed: the offset moves, the rest is written back from the item.
        Load(Song);
        TrecNbx4SectionItem_Attachments Value = *Buffer->Attachments_GetPtr_FromAttachmentsIndex(k);
        Value.Header.OffsetCoef.Y += 0.5f;
        // Another kind's base refuses this one.
        EXPECT_FALSE((Buffer.get()->*Kinds[(k + 1) % Count].Base)(setChange, -1, AttachOfItem(k), Value, Item));
        ASSERT_TRUE((Buffer.get()->*K.Base)(setChange, -1, AttachOfItem(k), Value, Item));
        ASSERT_TRUE(Apply(Item));
        ASSERT_EQ(Buffer->Attachments_GetCount(), Count);
        EXPECT_EQ(SectionLines(u".Attachments"_qs).value(k), Value.ToABCText());
        ReadsBack(k);
        EXPECT_EQ(Buffer->Attach_GetBasicIndex(AttachOfItem(k)), Anchors[k]);
        OthersStay(k);

        // Removed: its line is emptied.
        ASSERT_TRUE((Buffer.get()->*K.Base)(setRemove, -1, AttachOfItem(k), Value, Item));
        ASSERT_TRUE(Apply(Item));
        EXPECT_TRUE(SectionLines(u".Attachments"_qs).value(k).isEmpty());
        EXPECT_EQ(Buffer->Attachments_GetCount(), Count - 1);

        // Added again at its symbol: a new last line, hung on the same symbol.
        Load(Song);
        TrecNbx4SectionItem_Attachments Added = *Buffer->Attachments_GetPtr_FromAttachmentsIndex(k);
        Added.Header.HorzLocation.SetToInvalid();
        ASSERT_TRUE((Buffer.get()->*K.Base)(setAdd, Anchors[k], -1, Added, Item));
        EXPECT_TRUE(Added.Header.HorzLocation.IsValid());
        ASSERT_TRUE(Apply(Item));
        ASSERT_EQ(Buffer->Attachments_GetCount(), Count + 1);
        ReadsBack(Count);
        EXPECT_EQ(Buffer->Attach_GetBasicIndex(AttachOfItem(Count)), Anchors[k]);
        OthersStay(-1);
    }
}

} // namespace

} // namespace EditAttachValuesTest_cpp
