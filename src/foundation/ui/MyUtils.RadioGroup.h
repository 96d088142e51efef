#pragma once
// A radio group: a titled frame holding one radio button per item, laid out in columns, of which
// at most one is selected. The dialogs keep their choices in such groups and read or set them by
// the item's index.

#include <QGroupBox>
#include <QStringList>

#include <cstdint>

class QButtonGroup;
class QGridLayout;

class TRkRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit TRkRadioGroup(const QString &ACaption = QString(), QWidget *AParent = nullptr);

    // Replaces the items (the selection is cleared).
    void SetItems(const QStringList &AItems);
    QStringList GetItems() const { return FItems; }
    int32_t GetCount() const { return static_cast<int32_t>(FItems.size()); }

    // Items fill the columns top to bottom, then left to right; at least one column.
    void SetColumns(int32_t AColumns);
    int32_t GetColumns() const { return FColumns; }

    // The selected item, -1 for none.
    int32_t GetItemIndex() const;
    // Selects the item (an index outside the items clears the selection); Click follows when the
    // selection changed.
    void SetItemIndex(int32_t AIndex);

signals:
    // The selection changed, by the user or by SetItemIndex.
    void Click();

private:
    void Relayout();

    QStringList FItems;
    int32_t FColumns = 1;
    QButtonGroup *FButtons = nullptr;
    QGridLayout *FLayout = nullptr;
};
