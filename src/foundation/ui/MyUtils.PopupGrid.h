#pragma once
// A popup menu whose items stand in columns and are drawn by their owner: the duration and
// rhythm-pattern menus show each choice as a small score. A menu of the desktop cannot put its
// items in columns, so this is a popup window of our own: items measured and drawn by handlers,
// a new column where an item says so, a key that chooses an item while the menu is open, the
// arrow keys, Enter and Escape, the mouse, and a place kept on the screen.

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

struct TrecRkPopupGridItem
{
    int32_t Tag = 0;
    // The key that chooses the item while the menu is open: a letter (either case), a digit, " "
    // for the Space key; empty for none.
    QString KeyName;
    bool bBreak = false; // the item begins a new column
};

class TRkPopupGrid : public QWidget
{
    Q_OBJECT

public:
    explicit TRkPopupGrid(QWidget *AParent = nullptr);

    // The item's size in pixels (set the two references); every item of a column gets the width
    // of its widest item.
    std::function<void(int32_t AIndex, int32_t &AWidth, int32_t &AHeight)> OnMeasureItem;
    // Draws the item into the menu's picture; its rectangle is already filled with the menu's
    // ground. The picture is the whole menu, so an item may draw elsewhere too. The items are drawn
    // once; the selected item is shown by a tint over its picture.
    std::function<void(int32_t AIndex, QImage &ACanvas, const QRect &ARect)> OnDrawItem;
    // An item was chosen; the menu is closed already.
    std::function<void(int32_t AIndex)> OnItemClick;

    void AddItem(const TrecRkPopupGridItem &AItem);
    int32_t Count() const { return int32_t(FItems.size()); }
    const TrecRkPopupGridItem &Item(int32_t AIndex) const { return FItems[AIndex]; }
    // The item's rectangle in the menu (after the items were measured).
    QRect ItemRect(int32_t AIndex);
    // The item under the keyboard or the mouse; -1 for none.
    int32_t SelectedIndex() const { return FSelected; }
    // The item of a key name (see TrecRkPopupGridItem); -1 for none.
    int32_t IndexOfKeyName(const QString &AKeyName) const;

    // Measures the items and shows the menu with its top-left at the screen point, moved so that
    // it stays on the screen.
    void Popup(const QPoint &AScreenPos);
    // The whole menu drawn into a picture, as it shows on the screen without a selection.
    const QImage &Render();
    // Closes the menu, then reports the item (an index outside the items only closes).
    void ChooseItem(int32_t AIndex);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    void Layout();
    int32_t IndexAt(const QPoint &APos);
    // The item in the same row of the next (ADelta 1) or previous column.
    int32_t IndexBeside(int32_t AIndex, int32_t ADelta);

    std::vector<TrecRkPopupGridItem> FItems;
    std::vector<QRect> FRects;
    bool FbLaidOut = false;
    QImage FPicture; // the items drawn; null until first needed
    int32_t FSelected = -1;
    QSize FSize;
};
