#pragma once
// The glyphs of the core font's extension set that a document can name through the program, in
// twelve groups (the tabs of the symbol palette). Data only: the palette, the extension-glyph
// attachment and the font's tests share it.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

enum TNbx4ExtendSymbolGroupID : uint8_t
{
    esgiGeneral1,
    esgiGeneral2,
    esgiGeneral3,
    esgiNote1,
    esgiNote2,
    esgiNumber,
    esgiASCII,
    esgiFigure,
    esgiFolkSong1,
    esgiFolkSong2,
    esgiStaff,
    esgiOther
};
constexpr int32_t ExtendSymbolGroupCount = 12;

struct TrecNbx4ExtendSymbolGroupItem
{
    char16_t Unicode = 0;
    QString Hint;
};

using TNbx4ExtendSymbolGroup = std::vector<TrecNbx4ExtendSymbolGroupItem>;

// One run of consecutive code points, both ends included.
struct TrecNbx4ExtendSymbolRun
{
    TNbx4ExtendSymbolGroupID Group;
    char16_t First;
    char16_t Last;
};

// The 27 runs in the order the groups take their items (a group's runs in insertion order).
const std::vector<TrecNbx4ExtendSymbolRun> &ExtendSymbolRuns();
// The tab caption of a group ("通用1" ... "其他").
QString ExtendSymbolGroupCaption(TNbx4ExtendSymbolGroupID AGroup);
// Every group's items, built once from the runs; each hint reads " Unicode = xF000(61440)".
const std::array<TNbx4ExtendSymbolGroup, ExtendSymbolGroupCount> &ExtendSymbolGroups();
// The hint of a code point with a name in front.
QString ExtendSymbolGroup_Hint(const QString &AName, char16_t AUnicode);
