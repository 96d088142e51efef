/*
 * Shows a popup window of owner-drawn items in columns and reports the one chosen. AddItem drops
 * the cached layout and picture; Layout then measures the items through the owner's handler, and
 * Render draws them once into an image that paintEvent copies to the screen with a tint over the
 * selected item. Keyboard and mouse both move the same selection and end in ChooseItem, which
 * hides the window and calls the owner. The measuring and drawing handlers must be set before the
 * first layout or drawing, because their results are kept.
 */
#include "MyUtils.PopupGrid.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int cBorder = 2; // the frame around the items
}

TRkPopupGrid::TRkPopupGrid(QWidget *AParent)
    : QWidget(AParent, Qt::Popup)
{
    setObjectName(QStringLiteral("PopupGrid"));
    // Without tracking, move events come only with a button held, and hovering would not select.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TRkPopupGrid::AddItem(const TrecRkPopupGridItem &AItem)
{
    FItems.push_back(AItem);
    FbLaidOut = false;
    FPicture = QImage();
}

void TRkPopupGrid::Layout()
{
    if (FbLaidOut) return;
    // Set before the handlers run, so a measuring handler that asks for an ItemRect does not start
    // the layout again; it gets an empty rectangle.
    FbLaidOut = true;
    FRects.assign(FItems.size(), QRect());
    // Columns: the items from one break to the next.
    int32_t AX = cBorder, AMaxBottom = cBorder;
    size_t AFirst = 0;
    while (AFirst < FItems.size()) {
        // The first item of a column is taken whatever its bBreak says, so a break on item 0 makes
        // no empty column. With breaks at 0 and 3, five items split into 0 to 2 and 3 to 4.
        size_t ALast = AFirst + 1;
        while (ALast < FItems.size() && !FItems[ALast].bBreak) ++ALast;
        int32_t AColumnWidth = 0, AY = cBorder;
        std::vector<int32_t> AHeights;
        for (size_t I = AFirst; I < ALast; ++I) {
            int32_t AWidth = 80, AHeight = 20;
            if (OnMeasureItem) OnMeasureItem(int32_t(I), AWidth, AHeight);
            AColumnWidth = std::max(AColumnWidth, AWidth);
            AHeights.push_back(std::max(AHeight, 1));
        }
        // Placed in a second pass because the column's width is known only now. Items of 80x20 and
        // 100x30 in the first column become 100 wide at y 2 and y 22; the next column starts at x
        // 102.
        for (size_t I = AFirst; I < ALast; ++I) {
            FRects[I] = QRect(AX, AY, AColumnWidth, AHeights[I - AFirst]);
            AY += AHeights[I - AFirst];
        }
        AMaxBottom = std::max(AMaxBottom, AY);
        AX += AColumnWidth;
        AFirst = ALast;
    }
    FSize = QSize(AX + cBorder, AMaxBottom + cBorder);
    setFixedSize(FSize);
}

QRect TRkPopupGrid::ItemRect(int32_t AIndex)
{
    Layout();
    return AIndex >= 0 && AIndex < Count() ? FRects[AIndex] : QRect();
}

int32_t TRkPopupGrid::IndexOfKeyName(const QString &AKeyName) const
{
    // Items without a key have an empty name and would match here.
    if (AKeyName.isEmpty()) return -1;
    for (int32_t I = 0; I < Count(); ++I)
        if (FItems[I].KeyName.compare(AKeyName, Qt::CaseInsensitive) == 0) return I;
    return -1;
}

void TRkPopupGrid::Popup(const QPoint &AScreenPos)
{
    // The size must be known before the position can be held inside the screen.
    Layout();
    QPoint APos = AScreenPos;
    QScreen *AScreen = QGuiApplication::screenAt(AScreenPos);
    if (!AScreen) AScreen = QGuiApplication::primaryScreen();
    if (AScreen) {
        const QRect AArea = AScreen->availableGeometry();
        // right() is the last pixel inside, hence the + 1: in an area 1920 wide from 0, a menu of
        // 104 starts at 1816 at most. The outer max wins for a menu wider than the area, which
        // keeps its left edge visible.
        APos.setX(std::max(AArea.left(), std::min(APos.x(), AArea.right() + 1 - FSize.width())));
        APos.setY(std::max(AArea.top(), std::min(APos.y(), AArea.bottom() + 1 - FSize.height())));
    }
    FSelected = -1;
    move(APos);
    show();
    raise();
    activateWindow();
    setFocus(Qt::PopupFocusReason);
}

const QImage &TRkPopupGrid::Render()
{
    Layout();
    if (!FPicture.isNull()) return FPicture;
    FPicture = QImage(FSize, QImage::Format_ARGB32_Premultiplied);
    FPicture.fill(palette().color(QPalette::Window));
    {
        // The block ends this painter before the handlers run, as an image takes only one active
        // painter and they may open their own.
        QPainter APainter(&FPicture);
        APainter.setPen(palette().color(QPalette::Mid));
        APainter.drawRect(QRect(QPoint(0, 0), FSize).adjusted(0, 0, -1, -1));
    }
    if (OnDrawItem)
        for (int32_t I = 0; I < Count(); ++I) OnDrawItem(I, FPicture, FRects[I]);
    return FPicture;
}

void TRkPopupGrid::ChooseItem(int32_t AIndex)
{
    hide();
    if (AIndex >= 0 && AIndex < Count() && OnItemClick) OnItemClick(AIndex);
}

void TRkPopupGrid::paintEvent(QPaintEvent *)
{
    const QImage &APicture = Render();
    QPainter APainter(this);
    APainter.drawImage(0, 0, APicture);
    // The tint goes on the window, not into FPicture, so a new selection needs just a repaint.
    if (FSelected >= 0 && FSelected < Count()) {
        QColor ATint = palette().color(QPalette::Highlight);
        ATint.setAlpha(60);
        APainter.fillRect(FRects[FSelected], ATint);
    }
}

int32_t TRkPopupGrid::IndexAt(const QPoint &APos)
{
    Layout();
    for (int32_t I = 0; I < Count(); ++I)
        if (FRects[I].contains(APos)) return I;
    return -1;
}

int32_t TRkPopupGrid::IndexBeside(int32_t AIndex, int32_t ADelta)
{
    // The nearest column on that side, and in it the item nearest in height.
    const QRect ARect = ItemRect(AIndex);
    const auto AColumnGap = [&](const QRect &R) { return std::abs(R.left() - ARect.left()); };
    const auto ARowGap = [&](const QRect &R) { return std::abs(R.center().y() - ARect.center().y()); };
    int32_t ABest = -1;
    for (int32_t I = 0; I < Count(); ++I) {
        const QRect R = FRects[I];
        // Items of one column share their left edge, so this skips the item's own column and
        // everything on the wrong side.
        if (ADelta > 0 ? R.left() <= ARect.left() : R.left() >= ARect.left()) continue;
        if (ABest < 0) {
            ABest = I;
            continue;
        }
        const QRect B = FRects[ABest];
        // Strict comparisons let the earlier item win a tie. With the start centred at 40 and
        // neighbours at 30 and 55, the gaps are 10 and 15 and the first is taken.
        if (AColumnGap(R) < AColumnGap(B) || (AColumnGap(R) == AColumnGap(B) && ARowGap(R) < ARowGap(B))) ABest = I;
    }
    return ABest;
}

void TRkPopupGrid::keyPressEvent(QKeyEvent *AEvent)
{
    const int32_t AKey = AEvent->key();
    int32_t ANewSelected = FSelected;
    switch (AKey) {
    case Qt::Key_Escape:
        hide();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (FSelected >= 0) ChooseItem(FSelected);
        return;
    case Qt::Key_Down:
        // Up and Down follow the item order, so they run on from the bottom of a column to the top
        // of the next, and stop at both ends without wrapping.
        ANewSelected = FSelected < 0 ? 0 : std::min(FSelected + 1, Count() - 1);
        break;
    case Qt::Key_Up:
        ANewSelected = FSelected < 0 ? Count() - 1 : std::max(FSelected - 1, 0);
        break;
    case Qt::Key_Right:
    case Qt::Key_Left: {
        const int32_t ABeside = FSelected < 0 ? 0 : IndexBeside(FSelected, AKey == Qt::Key_Right ? 1 : -1);
        // At the outermost column IndexBeside gives -1 and the selection stays.
        if (ABeside >= 0) ANewSelected = ABeside;
        break;
    }
    default: {
        // A key of an item chooses it; any other key does nothing while the menu is open.
        const QString AName = AKey == Qt::Key_Space ? QStringLiteral(" ") : AEvent->text();
        // A modifier pressed alone has no text, and IndexOfKeyName refuses the empty name.
        const int32_t AIndex = IndexOfKeyName(AName);
        if (AIndex >= 0) ChooseItem(AIndex);
        return;
    }
    }
    if (ANewSelected != FSelected) {
        FSelected = ANewSelected;
        update();
    }
}

void TRkPopupGrid::mouseMoveEvent(QMouseEvent *AEvent)
{
    const int32_t AIndex = IndexAt(AEvent->position().toPoint());
    if (AIndex == FSelected) return;
    // Off the items, as on the border, this is -1 and clears the selection.
    FSelected = AIndex;
    update();
}

void TRkPopupGrid::mouseReleaseEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton) return;
    // The release position alone decides, so a press on one item dragged to another chooses the
    // second; a release on the border leaves the menu open.
    const int32_t AIndex = IndexAt(AEvent->position().toPoint());
    if (AIndex >= 0) ChooseItem(AIndex);
}
