// A picture of a one-line score with extension glyphs hung over its notes, written as
// AttachExtendLine.png into the test's working folder for looking at; the glyphs' ink lies inside
// each attachment's bounds, centred over its note.

#include "SymbolKindTestSupport.h"
#include "SymbolTestSupport.h"

#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Symbol.AttachExtend.h"

#include <QDir>

namespace AttachExtendPictureTest_cpp {

namespace {

class AttachExtendPictureTest : public SymbolKindTest
{
};

TEST_F(AttachExtendPictureTest, GlyphsOverTheNotesDrawInsideTheirBounds)
{
    const QStringList Notes = {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"|"_qs, u"5"_qs, u"6"_qs, u"7"_qs, u"1g"_qs, u"|]"_qs};
    const QStringList Lists = {u"{{\\xF150}}"_qs, u"{{\\xF200}, {1.5, 0, \\xF201}}"_qs, u"{{\\xF1B0}}"_qs,
        u"{{\\xF164}}"_qs, QString(), u"{{\\xF212}}"_qs, u"{{\\xF008}}"_qs, u"{{-0.5, 0, \\xF00D}, {0.5, 0, \\xF00E}}"_qs,
        u"{{\\xF223}}"_qs, QString()};
    constexpr float PageWidth = 120.0f, PageHeight = 24.0f, BaseLine = 18.0f, Gap = 5.0f;
    std::vector<std::unique_ptr<TNbx4Symbol>> Placed;
    std::vector<std::unique_ptr<TNbx4SymbolAttachExtend>> Attached;
    float X = 4.0f;
    for (int i = 0; i < Notes.size(); ++i) {
        auto Note = Create(Notes[i]);
        ASSERT_TRUE(Note) << Notes[i].toStdString();
        const TGPRectF Bounds = Note->Bounds();
        Note->SetPos(TGPPointF {X - Bounds.GetLeft(), BaseLine});
        if (!Lists[i].isEmpty()) {
            TrecNbx4SymbolAttachExtend Rec;
            Rec.SetABCTextFromEscapedText(Lists[i]);
            auto Glyphs = std::make_unique<TNbx4SymbolAttachExtend>(Rec);
            Glyphs->Update(false);
            // The default offset of an extension attachment: 2.5 digit heights above the note.
            const TGPRectF NoteBox = Note->BoundsWithPos();
            Glyphs->SetPos(TGPPointF {NoteBox.X + NoteBox.Width / 2.0f, BaseLine - 2.5f * H});
            Attached.push_back(std::move(Glyphs));
        }
        X += Bounds.Width + Gap;
        Placed.push_back(std::move(Note));
    }
    ASSERT_LT(X, PageWidth);

    TTestPicture Picture(PageWidth, PageHeight, 20.0f);
    Picture.Image.fill(0xFFFFFFFF);
    for (const auto &S : Placed) S->Draw(Picture.Graphics.get(), 1.0f, 1.0f);
    for (const auto &S : Attached) S->Draw(Picture.Graphics.get(), 1.0f, 1.0f);
    Picture.Graphics.reset();
    Picture.Painter->end();
    Picture.Painter.reset();
    EXPECT_TRUE(Picture.Image.save(QDir::current().absoluteFilePath(u"AttachExtendLine.png"_qs)));

    auto IsInk = [&](float AX, float AY) { return qRed(Picture.PixelAt(AX, AY)) < 128; };
    // Every glyph has ink inside its bounds and stands centred over its note, moved by the written
    // position of its leftmost item (half a digit cell left for the list that starts at -0.5).
    const float Cell = 0.4f * GetFontSizeOfUsage(fuCore);
    for (const auto &S : Attached) {
        SCOPED_TRACE(S->GetABCText().toStdString());
        const float AWrittenLeft = S->GetABCText().startsWith(u"{{-0.5"_qs) ? -0.5f * Cell : 0.0f;
        const TGPRectF Box = S->BoundsWithPos();
        int Inked = 0;
        for (float Y = Box.Y; Y < Box.GetBottom(); Y += 0.05f)
            for (float PX = Box.X; PX < Box.GetRight(); PX += 0.05f) Inked += IsInk(PX, Y) ? 1 : 0;
        EXPECT_GT(Inked, 10);
        EXPECT_NEAR(Box.X + Box.Width / 2.0f, S->Pos().X + AWrittenLeft, 0.01f);
    }
    // Above the notes and barlines (which reach 6.4 mm above the baseline), no ink falls outside
    // the attachments' bounds (a pixel's margin allowed).
    const float NotesTop = BaseLine - 6.5f;
    for (float Y = 0.1f; Y < NotesTop; Y += 0.05f)
        for (float PX = 0.1f; PX < PageWidth - 0.1f; PX += 0.05f) {
            if (!IsInk(PX, Y)) continue;
            bool bInside = false;
            for (const auto &S : Attached) {
                TGPRectF Box = S->BoundsWithPos();
                if (PX >= Box.X - 0.1f && PX <= Box.GetRight() + 0.1f && Y >= Box.Y - 0.1f && Y <= Box.GetBottom() + 0.1f)
                    bInside = true;
            }
            ASSERT_TRUE(bInside) << PX << ", " << Y;
        }
}

} // namespace

} // namespace AttachExtendPictureTest_cpp
