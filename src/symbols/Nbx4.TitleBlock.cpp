#include "Nbx4.TitleBlock.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.FontOfUsage.h"

#include <algorithm>

TGPRectF TitleBlock_CreatePath_ScatterAlignedText(const QString &AText, TNbx4FontUsage AUsage, const TGPPointF &APt,
    float AWidth, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    TGPGraphicsPath Unused;
    TGPRectF Rect = MusicFont_GetCachedTextPath_AtPos(AUsage, AText, APt, rpLeftTop, Unused, true);
    const float Natural = Rect.Width;
    Rect.Width = AWidth;
    if (bOnlyCalc || AText.isEmpty()) return Rect;

    const int32_t n = int32_t(AText.size());
    float g = n > 1 ? (AWidth - Natural) / float(n - 1) : 0.0f;
    if (g < 0.0f) g = 0.0f;
    if (g < 0.1f) {
        MusicFont_GetCachedTextPath_AtPos(
            AUsage, AText, TGPPointF {APt.X + AWidth / 2.0f, APt.Y}, rpMiddleTop, APath, false);
        return Rect;
    }
    // Each character at its own place: its natural advance plus the spread after each one.
    float x = APt.X;
    for (int32_t i = 0; i < n; ++i) {
        const QString Char = AText.mid(i, 1);
        TGPGraphicsPath Path;
        const TGPRectF Box = MusicFont_GetCachedTextPath_AtPos(AUsage, Char, TGPPointF {x, APt.Y}, rpLeftTop, Path);
        TRkGDIPlusPath::PathAdd(APath, Path, true, false);
        x += Box.Width + g;
    }
    return Rect;
}

TGPRectF TitleBlock_CreatePath_MultiLineText(TNbx4FontUsage AUsage, const QStringList &ANames, const TGPPointF &APt,
    float AMinWidth, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    const TrecNbx4CachedFontInfoItem *Info = GetFontInfoPtrOfUsage(AUsage);
    const float S = Info ? Info->LineSpacing : 0.0f;
    float W = AMinWidth;
    for (const QString &Name : ANames) {
        TGPGraphicsPath Unused;
        W = std::max(W, MusicFont_GetCachedTextPath_AtPos(AUsage, Name, APt, rpLeftTop, Unused, true).Width);
    }
    const TGPRectF Rect {APt.X, APt.Y, W, float(ANames.size()) * S};
    if (bOnlyCalc) return Rect;
    for (int32_t i = 0; i < int32_t(ANames.size()); ++i) {
        TGPGraphicsPath Line;
        TitleBlock_CreatePath_ScatterAlignedText(
            ANames[i], AUsage, TGPPointF {APt.X, APt.Y + float(i) * S}, W, false, Line);
        TRkGDIPlusPath::PathAdd(APath, Line, true, false);
    }
    return Rect;
}
