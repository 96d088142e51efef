/*
 * Expands a fixed table of code point runs into per-group symbol lists with hint texts. The run
 * table is the single source: the group lists are filled by walking it from top to bottom, so the
 * order of its rows decides the order of symbols inside a group. Both tables are local statics,
 * built on first call and then handed out by constant reference.
 */
#include "Nbx4.ExtendSymbols.h"

const std::vector<TrecNbx4ExtendSymbolRun> &ExtendSymbolRuns()
{
    static const std::vector<TrecNbx4ExtendSymbolRun> Runs = {
        {esgiGeneral1, 0xF000, 0xF010},
        {esgiGeneral1, 0xF020, 0xF02C},
        {esgiGeneral1, 0xF030, 0xF03E},
        {esgiGeneral1, 0xF040, 0xF04B},
        {esgiGeneral2, 0xF050, 0xF05E},
        {esgiGeneral2, 0xF060, 0xF06F},
        {esgiGeneral2, 0xF080, 0xF096},
        {esgiGeneral3, 0xF0B0, 0xF0BD},
        {esgiGeneral3, 0xF0C0, 0xF0CF},
        {esgiGeneral3, 0xF0D0, 0xF0E6},
        {esgiNote1, 0xF0F0, 0xF0FE},
        {esgiNote1, 0xF100, 0xF11F},
        {esgiNote1, 0xF120, 0xF12D},
        {esgiNote1, 0xF130, 0xF13D},
        {esgiNote1, 0xF148, 0xF14E}, // before the F140 run, as the palette shows them
        {esgiNote1, 0xF140, 0xF146},
        {esgiNote2, 0xF580, 0xF5A2},
        {esgiNumber, 0xF150, 0xF181},
        {esgiNumber, 0xF182, 0xF187},
        {esgiASCII, 0xF190, 0xF1EB},
        {esgiFigure, 0xF200, 0xF22A},
        {esgiFolkSong1, 0xF300, 0xF31B},
        {esgiFolkSong1, 0xF341, 0xF347},
        {esgiFolkSong1, 0xF500, 0xF53E},
        {esgiFolkSong2, 0xF480, 0xF4D2},
        {esgiStaff, 0xF600, 0xF6DB},
        {esgiOther, 0xF5C0, 0xF5DB},
    };
    return Runs;
}

QString ExtendSymbolGroupCaption(TNbx4ExtendSymbolGroupID AGroup)
{
    // The captions stand in the order of the enum, because the group's value is used directly as
    // an unchecked index.
    static const std::array<QString, ExtendSymbolGroupCount> Captions = {QStringLiteral(u"通用1"),
        QStringLiteral(u"通用2"), QStringLiteral(u"通用3"), QStringLiteral(u"音符1"), QStringLiteral(u"音符2"),
        QStringLiteral(u"序号"), QStringLiteral(u"字母"), QStringLiteral(u"图形"), QStringLiteral(u"民乐1"),
        QStringLiteral(u"民乐2"), QStringLiteral(u"线谱"), QStringLiteral(u"其他")};
    return Captions[AGroup];
}

QString ExtendSymbolGroup_Hint(const QString &AName, char16_t AUnicode)
{
    // Zero padding keeps the width constant: 0x41 reads "x0041(00065)".
    const QString Hex = QString::number(uint32_t(AUnicode), 16).toUpper().rightJustified(4, u'0');
    const QString Dec = QString::number(uint32_t(AUnicode)).rightJustified(5, u'0');
    return AName + QStringLiteral(" Unicode = x") + Hex + u'(' + Dec + u')';
}

const std::array<TNbx4ExtendSymbolGroup, ExtendSymbolGroupCount> &ExtendSymbolGroups()
{
    // The lambda runs once, when the static is first initialised; later calls get the finished
    // array.
    static const std::array<TNbx4ExtendSymbolGroup, ExtendSymbolGroupCount> Groups = [] {
        std::array<TNbx4ExtendSymbolGroup, ExtendSymbolGroupCount> Result;
        // A group with several runs gets them appended one after another: esgiGeneral1 starts with
        // 17 items from F000 to F010, then 13 from F020. The counter is wider than char16_t, so it
        // can step past a Last of 0xFFFF and end the loop.
        for (const TrecNbx4ExtendSymbolRun &Run : ExtendSymbolRuns())
            for (char32_t C = Run.First; C <= Run.Last; ++C)
                Result[Run.Group].push_back({char16_t(C), ExtendSymbolGroup_Hint(QString(), char16_t(C))});
        return Result;
    }();
    return Groups;
}
