/*
 * Fills a popup grid with 21 durations and draws each as a real note beside its key and name. The
 * item's tag is the common thread: it leads to the duration both when an item is drawn and when
 * one is clicked. Measuring, drawing and clicking are handed to the base grid as callbacks set in
 * the constructor.
 */
#include "Nbx4.Component.PopupMenu_SetDuration.h"

#include "Nbx4.HMI.Preview.h"

#include <QPainter>

QString GetDurationKeyName(int32_t AIndex, int32_t ASpaceIndex)
{
    // Tested first, so the space item takes precedence over its regular key: with ASpaceIndex 10,
    // item 10 gives " " instead of "B", and its neighbours keep "A" and "C".
    if (AIndex == ASpaceIndex) return QStringLiteral(" ");
    if (AIndex >= 0 && AIndex <= 8) return QString(QChar(u'1' + AIndex));
    // 56 + 9 is 65, "A", and 56 + 34 is 90, "Z".
    if (AIndex >= 9 && AIndex <= 34) return QString(QChar(56 + AIndex));
    return QString();
}

QString DurationKeyNameForDisplay(const QString &AKeyName)
{
    return AKeyName == QStringLiteral(" ") ? QStringLiteral("空格") : AKeyName;
}

namespace {
constexpr int32_t cItemCount = sd1thPlus4 - sd64th + 1; // 21
constexpr int32_t cFirstLongItem = 14; // the half note: wider items, names further right

// A text at X, vertically centred on the rectangle (its height halved).
void DrawTextVCenter(QPainter &APainter, int32_t X, const QRect &ARect, const QString &AText)
{
    const QFontMetrics AMetrics(APainter.font());
    const int32_t ATop = ARect.top() + (ARect.height() - AMetrics.height()) / 2;
    // drawText takes the baseline, hence the added ascent. In a rectangle 50 high, text 20 high
    // starts 15 below the top.
    APainter.drawText(X, ATop + AMetrics.ascent(), AText);
}
} // namespace

TNbxPopmenu_SetDuration::TNbxPopmenu_SetDuration(
    const TNbx4PitchArray &APitches, TOnItemClick Aproc_OnItemClick, QWidget *AParent)
    : TRkPopupGrid(AParent)
    , FPitches(APitches)
    , Fproc_OnItemClick(std::move(Aproc_OnItemClick))
{
    setObjectName(QStringLiteral("TNbxPopmenu_SetDuration"));
    // The flag set at items 6, 10 and 14 marks where the second, third and fourth columns begin,
    // giving columns of 6, 4, 4 and 7 items.
    for (int32_t I = 0; I < cItemCount; ++I)
        AddItem({I, GetDurationKeyName(I, Nbx4DurationMenu_SpaceIndex), I == 6 || I == 10 || I == 14});
    OnMeasureItem = [](int32_t AIndex, int32_t &AWidth, int32_t &AHeight) {
        AWidth = AIndex < cFirstLongItem ? 150 : 210;
        AHeight = 50;
    };
    OnDrawItem = [this](int32_t AIndex, QImage &ACanvas, const QRect &ARect) { DrawItem(AIndex, ACanvas, ARect); };
    OnItemClick = [this](int32_t AIndex) {
        const TNbx4Duration ADuration = DurationOfTag(Item(AIndex).Tag);
        // The callback's bool result is not used here.
        if (ADuration != sdNone && Fproc_OnItemClick) Fproc_OnItemClick(ADuration);
    };
}

TNbx4Duration TNbxPopmenu_SetDuration::DurationOfTag(int32_t ATag)
{
    // Ordinal 0 is not a menu item, hence the shift by one: tag 0 gives ordinal 1 and tag 20 gives
    // ordinal 21.
    return ATag >= 0 && ATag < cItemCount ? TNbx4Duration(ATag + 1) : sdNone;
}

void TNbxPopmenu_SetDuration::DrawItem(int32_t AIndex, QImage &ACanvas, const QRect &ARect)
{
    const int32_t ATag = Item(AIndex).Tag;
    const TNbx4Duration ADuration = DurationOfTag(ATag);
    // front() below needs at least one pitch; without one the item is left undrawn.
    if (FPitches.empty() || ADuration == sdNone) return;
    TrecNbx4PreviewMelody AMelody;
    // Just the first pitch of the array is drawn, with this item's duration appended to its text.
    AMelody.VoiceABCText = FPitches.front().ToABCText() + DurationToABCText(ADuration);
    AMelody.Scale = 1.0f;
    AMelody.Color = 0xFF000000u;
    QRect ADrawn;
    DrawABCTextToCanvas_LeftVCenter(
        ACanvas, AMelody, QPoint(ARect.left() + 35, ARect.top() + ARect.height() / 2), false, ADrawn);

    // Opened after the note has been drawn, so that two painters are not active on the same image.
    QPainter APainter(&ACanvas);
    const int32_t ABottom = ARect.top() + ARect.height(); // exclusive, as the menu measures it
    APainter.setPen(QColor(0xE0, 0xE0, 0xE0));
    // A two-pixel separator: for an item 50 high, grey on row 48 and white on row 49.
    APainter.drawLine(ARect.left(), ABottom - 2, ARect.right(), ABottom - 2);
    APainter.setPen(Qt::white);
    APainter.drawLine(ARect.left(), ABottom - 1, ARect.right(), ABottom - 1);
    APainter.setPen(palette().color(QPalette::WindowText));
    DrawTextVCenter(APainter, ARect.left(), ARect,
        QStringLiteral("(%1)").arg(DurationKeyNameForDisplay(Item(AIndex).KeyName)));
    DrawTextVCenter(APainter, ARect.left() + (ATag < cFirstLongItem ? 80 : 140), ARect, DurationNames[ADuration]);
    // Tied to the last item so that the note is drawn once per full painting; its place is fixed
    // on the canvas and does not follow ARect.
    if (ATag == cItemCount - 1) {
        // The note in the free area under the third and fourth columns.
        QFont AFont = APainter.font();
        AFont.setPixelSize(20);
        APainter.setFont(AFont);
        APainter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        APainter.drawText(QRect(QPoint(200, 220), QPoint(449, 449)), Qt::AlignLeft | Qt::AlignTop,
            QStringLiteral("括号内是快捷键。比如：\n空格键对应4分音符\n7键对应8分音符，\nH键对应全音符(3条增时线).\n……"));
    }
}
