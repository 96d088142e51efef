/*
 * Answers font family lookups from one constant table of Windows names and their substitutes. A
 * lookup scans the rows in order and splits the matching row's substitutes into a list. The name
 * listing walks the same rows, while the fallback list is separate and shares only the sans CJK
 * constant. Nothing is changed after start-up, so calls may come in any order.
 */
#include "Nbx4.GDIPlus.FontSubstitution.h"

#include <array>

namespace {

// The array's declared size must equal its number of rows: a spare row would hold null pointers.
struct TSubstitution
{
    const char16_t *WindowsName;
    // Split at each comma without trimming, so a space after a comma would become part of the next
    // family name.
    const char16_t *Substitutes; // comma-separated, best first
};

const char16_t *const SansCJK = u"Noto Sans CJK SC";
const char16_t *const SerifCJK = u"Noto Serif CJK SC";

// Song (Ming) faces become the serif CJK face; Hei and YaHei the sans one. Kai has its own free
// face; FangSong, an even-stroked brush style, is closest to it too.
const std::array<TSubstitution, 41> Table = {{
    {u"宋体", SerifCJK},
    {u"SimSun", SerifCJK},
    {u"新宋体", SerifCJK},
    {u"NSimSun", SerifCJK},
    {u"华文宋体", SerifCJK},
    {u"STSong", SerifCJK},
    {u"黑体", SansCJK},
    {u"SimHei", SansCJK},
    {u"微软雅黑", SansCJK},
    {u"Microsoft YaHei", SansCJK},
    {u"Microsoft YaHei UI", SansCJK},
    {u"等线", SansCJK},
    {u"DengXian", SansCJK},
    {u"幼圆", SansCJK},
    {u"YouYuan", SansCJK},
    {u"华文细黑", SansCJK},
    {u"STXihei", SansCJK},
    {u"楷体", u"LXGW WenKai,Noto Serif CJK SC"},
    {u"KaiTi", u"LXGW WenKai,Noto Serif CJK SC"},
    {u"楷体_GB2312", u"LXGW WenKai,Noto Serif CJK SC"},
    {u"KaiTi_GB2312", u"LXGW WenKai,Noto Serif CJK SC"},
    {u"华文楷体", u"LXGW WenKai,Noto Serif CJK SC"},
    {u"STKaiti", u"LXGW WenKai,Noto Serif CJK SC"},
    {u"仿宋", u"LXGW WenKai,Noto Serif CJK SC"},
    {u"FangSong", u"LXGW WenKai,Noto Serif CJK SC"},
    {u"仿宋_GB2312", u"LXGW WenKai,Noto Serif CJK SC"},
    {u"FangSong_GB2312", u"LXGW WenKai,Noto Serif CJK SC"},
    {u"华文仿宋", u"LXGW WenKai,Noto Serif CJK SC"},
    {u"STFangsong", u"LXGW WenKai,Noto Serif CJK SC"},
    {u"Arial", u"Liberation Sans,DejaVu Sans"},
    {u"Helvetica", u"Liberation Sans,DejaVu Sans"},
    {u"Arial Unicode MS", u"Liberation Sans,DejaVu Sans"},
    {u"Times New Roman", u"Liberation Serif,DejaVu Serif"},
    {u"Times", u"Liberation Serif,DejaVu Serif"},
    {u"Courier New", u"Liberation Mono,DejaVu Sans Mono"},
    {u"Courier", u"Liberation Mono,DejaVu Sans Mono"},
    {u"Tahoma", u"DejaVu Sans,Liberation Sans"},
    {u"Verdana", u"DejaVu Sans,Liberation Sans"},
    {u"Segoe UI", u"DejaVu Sans,Liberation Sans"},
    {u"MS Sans Serif", u"Liberation Sans,DejaVu Sans"},
    {u"Microsoft Sans Serif", u"Liberation Sans,DejaVu Sans"},
}};

} // namespace

QStringList GPFontSubstitutes(const QString &AWindowsName)
{
    // Only outer spaces go: " simsun " finds SimSun, "Sim Sun" finds nothing.
    const QString Name = AWindowsName.trimmed();
    // The first match wins, so a later row with the same name is never reached. Chinese and
    // English names need a row each.
    for (const TSubstitution &Item : Table)
        if (Name.compare(QString::fromUtf16(Item.WindowsName), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(Item.Substitutes).split(u',');
    return {};
}

QStringList GPFontSubstitutionNames()
{
    QStringList Names;
    for (const TSubstitution &Item : Table) Names << QString::fromUtf16(Item.WindowsName);
    return Names;
}

QStringList GPFontFallbackFamilies()
{
    // The order is the same for serif and sans families, as the caller's family is not passed in.
    return {QString::fromUtf16(SansCJK), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
}
