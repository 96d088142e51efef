/*
 * Supplies three results that need fonts, images or a screen: the screen metrics, the part names
 * with their largest width, and the page background bitmap. The functions do not call each other;
 * they work from the options passed in, the global options and the current graphics. The last two
 * reset their outputs before any early return, so a caller never sees values from an earlier call.
 */
#include "Nbx4.Basic.AppOptionsGfx.h"

#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.Image.h"
#include "MyUtils.GDIPlus.Text.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.Basic.Globals.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

TNbx4ScreenMetrics Nbx4GetPrimaryScreenMetrics()
{
    // Without a GUI application (none at all, or a console one) the cast gives null and the screen
    // is not asked for.
    const QScreen *Screen
        = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    if (!Screen) return TNbx4ScreenMetrics {};
    return TNbx4ScreenMetrics {Screen->geometry().width(), float(Screen->logicalDotsPerInchX())};
}

void GetPartNameInfo(const TrecNbx4ApplicationOptions &AOptions, QStringList &AList, float &AMaxWidth)
{
    AList = AOptions.GetPartNameList();
    AMaxWidth = 0.0f;
    if (AList.isEmpty()) return;
    const TrecNbx4FontInfo &Info = GetFontInfoOfUsage(fuPartName);
    // The font is made in millimetres, the same way as FontInfo_CreateFont does it.
    const IGPFont Font = TRkGDIPlusFont::CreateFont(Info.FamilyName, Info.Style, UnitMillimeter, Info.Size);
    TGPGraphics *Graphics = GetCurrGraphics().get();
    for (const QString &Line : AList)
        AMaxWidth = std::max(AMaxWidth, TRkGDIPlusText::GetStringWidth(Graphics, Line.trimmed(), Font));
}

void CreatePageBkGndImage(
    int32_t AWidth, int32_t AHeight, const TrecNbx4ApplicationOptions_Page &APage, TGPBitmap &ABitmap)
{
    ABitmap = TGPBitmap();
    const TrecNbx4ApplicationOptions_Page_BkImage &Bk = APage.BkImage;
    if (AWidth <= 0 || AHeight <= 0 || Nbx4Globals().RuntimeOptions.bHighlightedMode || !Bk.bEnableBkGndImage) return;
    const TGPBitmap Picture = TGPBitmap::FromFile(CharArray_GetText(Bk.BkGndImageFile));
    if (Picture.IsNull()) return;

    TGPBitmap Transparent = TRkGDIPlusImage::ConvertToBmp32(Picture.ToQImage());
    // An opacity of 1.0 stands in when transparency is switched off, so the colour key can still
    // work alone.
    TRkGDIPlusImage::SetGpBitmapTransparency(Transparent, Bk.bUseTransparency ? Bk.Transparency : 1.0f,
        Bk.bUseTransparentColor, ColorRefToGPColor(Bk.TransparentColor));
    const QImage &Image = Transparent.ToQImage();

    TGPBitmap Result(AWidth, AHeight);
    if (Result.IsNull()) return;
    {
        // The painter lives in its own block so that painting has ended before Result is handed
        // over.
        QPainter Painter(&Result.Image());
        const int32_t W = AWidth, H = AHeight, IW = Image.width(), IH = Image.height();
        auto DrawAt = [&](int32_t X, int32_t Y) { Painter.drawImage(QPoint(X, Y), Image); };
        switch (Bk.BkGndImageDrawPos) {
        case bbdtLefTop:
            DrawAt(0, 0);
            break;
        // A picture higher than the page gives a negative offset, so its lower part shows: H = 300
        // and IH = 500 start at -200.
        case bbdtLefBottom:
            DrawAt(0, H - IH);
            break;
        case bbdtRightTop:
            DrawAt(W - IW, 0);
            break;
        case bbdtRightBottom:
            DrawAt(W - IW, H - IH);
            break;
        case bbdtLeftMiddle:
            DrawAt(0, (H - IH) / 2);
            break;
        case bbdtRightMiddle:
            DrawAt(W - IW, (H - IH) / 2);
            break;
        case bbdtTopMiddle:
            DrawAt((W - IW) / 2, 0);
            break;
        case bbdtBottomMiddle:
            DrawAt((W - IW) / 2, H - IH);
            break;
        case bbdtCenter:
            DrawAt((W - IW) / 2, (H - IH) / 2);
            break;
        case bbdtStretch:
            Painter.drawImage(QRect(0, 0, W, H), Image);
            break;
        // The inclusive bound adds the partly visible last tile: H = 1000 and IH = 300 give rows
        // at 0, 300, 600 and 900. When the height divides evenly, the extra row falls outside the
        // page and draws nothing.
        case bbdtTitle:
            for (int32_t Row = 0; Row <= H / IH; ++Row)
                for (int32_t Col = 0; Col <= W / IW; ++Col) DrawAt(Col * IW, Row * IH);
            break;
        }
    }
    ABitmap = Result;
}
