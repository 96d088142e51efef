#pragma once
// Small enumerations shared by the text scanner, the symbols and the options: the font usages
// (the text roles that each get their own font) with their keywords in the score text, and the
// shapes of line symbols attached to notes. Kept apart so that any unit can include them without
// pulling in the scanner or the font machinery.

#include <array>
#include <cstdint>

// The text roles of a score, each with its own font. fuCore is the music font itself; fuDefault is
// the fallback of every other usage. Stored as one byte.
enum TNbx4FontUsage : uint8_t
{
    fuCore,
    fuDefault,
    fuIntro,
    fuTitle,
    fuSubTitle,
    fuSubTitle2,
    fuWordsByAndMusicBy,
    fuKeyAndMeters,
    fuExpression,
    fuLyric,
    fuLyricPrefix,
    fuLyricVerseIndex,
    fuLyricExtra1,
    fuLyricExtra2,
    fuDrumPitch,
    fuAuxInfo,
    fuText,
    fuFangZiText,
    fuAttachText1,
    fuAttachText2,
    fuAttachText3,
    fuAttachText4,
    fuPartName,
    fuMemo1,
    fuMemo2,
    fuMemo3,
    fuMemo4,
    fuWaterMark,
};

inline constexpr int32_t Nbx4FontUsageCount = 28;

// The keyword of each usage in the score text, indexed by TNbx4FontUsage.
inline constexpr std::array<const char16_t *, Nbx4FontUsageCount> Nbx4FontUsageKeywords = {
    u"Core",
    u"Default",
    u"Intro",
    u"Title",
    u"SubTitle",
    u"SubTitle2",
    u"WordsByAndMusicBy",
    u"KeyAndMeters",
    u"Expression",
    u"Lyric",
    u"LyricPrefix",
    u"LyricVerseIndex",
    u"LyricExtra1",
    u"LyricExtra2",
    u"DrumPitch",
    u"AuxInfo",
    u"Text",
    u"FangZi",
    u"AttachText1",
    u"AttachText2",
    u"AttachText3",
    u"AttachText4",
    u"PartName",
    u"Memo1",
    u"Memo2",
    u"Memo3",
    u"Memo4",
    u"WaterMark",
};

// A line symbol drawn whole, or as the left or right part of one broken at a line end.
enum TNbx4LineSymbolContinueStyle : uint8_t
{
    lscsFull,
    lscsLeft,
    lscsRight
};

// The shapes of an attached volta-like line symbol.
enum TNbx4AttachFangZiType : uint8_t
{
    afztFangZi,
    afztRepeatNoCount,
    afztDashedLine,
    afztLine,
    afztWaveLine
};
