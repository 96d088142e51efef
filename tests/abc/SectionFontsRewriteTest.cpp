// Rewriting the whole .Fonts section from a set of font infos.

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4FakeServices.h"

#include <gtest/gtest.h>

namespace SectionFontsRewriteTest_cpp {

class SectionFontsRewrite : public Nbx4FakeServicesTest
{
};

TEST_F(SectionFontsRewrite, EveryTextUsageIsWrittenOverTheOldSectionOrAtTheEnd)
{
    TrecNbx4FontInfos Infos;
    // Each usage gets a default first, so the set has no gaps. The Lyric override differs from the
    // first text's old line (SimSun, 3), so finding it later proves the replacement.
    Infos.SetToDefault_Init();
    Infos[fuLyric] = TrecNbx4FontInfo::Create(QStringLiteral("Arial"), FontStyleBold, 4.0f);
    const QString Texts[] = {
        QStringLiteral(".Options\r.Fonts\rLyric = SimSun, 3\rTitle = SimSun, 6\r.Title\r"),
        QStringLiteral(".Options\r.Title"), // no .Fonts section, no final line break
    };
    for (const QString &Text : Texts) {
        const TNbx4ABCBuffer B(Text);
        TrecNbx4ABCTextReplaceItem Item;
        B.SectionFonts_UpdateAllFonts(Infos, Item);
        ASSERT_TRUE(Item.TextRange.IsValid());
        // Splices the edit in by hand: text before the range, the new text, then what follows the
        // range.
        const TNbx4ABCBuffer After(Text.left(Item.TextRange.StartIndex) + Item.NewText
            + Text.mid(Item.TextRange.StartIndex + Item.TextRange.Length));
        SCOPED_TRACE(QString(After.GetABCText()).replace(QLatin1Char(0x0D), QLatin1Char(0x7C)).toStdString());
        // One usage gets no line. Old Lyric or Title lines left outside the range would raise this
        // count.
        ASSERT_EQ(After.Section_Fonts.GetCount(), Nbx4FontUsageCount - 1);
        EXPECT_EQ(After.Section_Fonts.Buffer[0].FontUsage, fuDefault);
        bool bLyric = false;
        for (const auto &Line : After.Section_Fonts.Buffer)
            if (Line.FontUsage == fuLyric) {
                EXPECT_EQ(Line.FontInfo, Infos[fuLyric]);
                bLyric = true;
            }
        EXPECT_TRUE(bLyric);
        // In the first text .Title directly follows the replaced lines, so a range that ran too
        // far would swallow it.
        EXPECT_TRUE(After.GetABCText().contains(QStringLiteral(".Title")));
    }
}

} // namespace SectionFontsRewriteTest_cpp
