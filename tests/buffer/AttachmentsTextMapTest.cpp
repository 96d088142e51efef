// The symbol-to-text map on .Attachments items read by their section reader: an attachment's whole
// item and the pieces of its header and values, found through the reader's tokens.

#include "BufferTestSupport.h"

namespace AttachmentsTextMapTest_cpp {

namespace {

// The first item lacks its equals sign but still takes index 0 in the item list, so the chord name
// is item 1 and the hairpin item 2. A map that counted only usable items would answer with the
// wrong line.
TEST_F(BufferTest, AnAttachmentFindsItsItemAndTheTokensOfItsLine)
{
    const QString Hairpin = u"Dynamic|/(0.50,-2.50) = 12.00, True, False, True"_qs;
    const QString Chord = u"Text@1,2(0.00,-2.50) = AttachText1, {cnn:Am}, {1.20, 1.00}, [U], $FF000000, True"_qs;
    const QString Text = Doc({u"// score", u".Voice", u"1 2 3", u".Attachments", u"Text@1,1(0.00,-2.50) Default, x"})
        + Chord + u'\r' + Hairpin + u'\r';
    auto B = BuildScore(Text);
    const auto &Items = B->ABCBuffer().Section_Attachments.Buffer;
    ASSERT_EQ(Items.size(), 3u);
    // Gives the first place of a piece within its line, as a range in the whole text. Searching
    // for the line first matters, since "Text" also begins the faulty item above.
    auto RangeOf = [&](const QString &APiece, const QString &ALine) {
        return TRkRange::Create(int32_t(Text.indexOf(ALine) + ALine.indexOf(APiece)), int32_t(APiece.size()));
    };

    const int32_t ChordAttach = AddFakeAttach(*B, sbstAttachText, 1);
    // The symbols are put in by hand, so the link to the item must be set here as well; it carries
    // the item's index, not the attachment's.
    B->Attach_GetSymbol(ChordAttach)->CalcInfo.SymbolABCTextInfo.InitializeForAttachments(1);
    const int32_t HairpinAttach = AddFakeAttach(*B, sbstAttachDynamic, 2);
    B->Attach_GetSymbol(HairpinAttach)->CalcInfo.SymbolABCTextInfo.InitializeForAttachments(2);
    const TNbx4Symbol *ChordSymbol = B->Attach_GetSymbol(ChordAttach);
    const TNbx4Symbol *HairpinSymbol = B->Attach_GetSymbol(HairpinAttach);

    // The whole item is the attachment's text.
    EXPECT_EQ(B->GetABCTextRangeFromAttachIndex(ChordAttach, TGPPointF()), RangeOf(Chord, Chord));
    EXPECT_EQ(B->GetABCTextRangeFromAttachIndex(HairpinAttach, TGPPointF()), RangeOf(Hairpin, Hairpin));

    struct Case
    {
        const TNbx4Symbol *Symbol;
        TNbx4ABCTokenType Token;
        QString Piece;
        QString Line;
    };
    // The header token spans name, location and offset together, while the others give its parts.
    // Where a type occurs more than once the first wins: the hairpin has three booleans, and the
    // expected range is the first "True". The location "|/" is found as one token.
    const Case Cases[] = {
        {ChordSymbol, ttSectionItemName, u"Text"_qs, Chord},
        {ChordSymbol, ttHorzLocation, u"@1,2"_qs, Chord},
        {ChordSymbol, ttOffset, u"(0.00,-2.50)"_qs, Chord},
        {ChordSymbol, ttSectionAttachmentsItemHeader, u"Text@1,2(0.00,-2.50)"_qs, Chord},
        {ChordSymbol, ttFontUsage, u"AttachText1"_qs, Chord},
        {ChordSymbol, ttString, u"{cnn:Am}"_qs, Chord},
        {ChordSymbol, ttOcupy, u"[U]"_qs, Chord},
        {HairpinSymbol, ttHorzLocation, u"|/"_qs, Hairpin},
        {HairpinSymbol, ttNumber, u"12.00"_qs, Hairpin},
        {HairpinSymbol, ttBool, u"True"_qs, Hairpin},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(B->GetABCTextRangeFromAttachmentsSymbolAndTokenType(C.Symbol, C.Token), RangeOf(C.Piece, C.Line))
            << C.Piece.toStdString();
    // No such token, no token type, or a symbol not from the section: no range.
    EXPECT_FALSE(B->GetABCTextRangeFromAttachmentsSymbolAndTokenType(HairpinSymbol, ttFontUsage).IsValid());
    EXPECT_FALSE(B->GetABCTextRangeFromAttachmentsSymbolAndTokenType(HairpinSymbol, ttUnknown).IsValid());
    // This articulation gets no link to an item, so even a token type that every header has must
    // yield no range.
    const int32_t Other = AddFakeAttach(*B, sbstArticulation, 0);
    EXPECT_FALSE(
        B->GetABCTextRangeFromAttachmentsSymbolAndTokenType(B->Attach_GetSymbol(Other), ttHorzLocation).IsValid());
}

} // namespace

} // namespace AttachmentsTextMapTest_cpp
