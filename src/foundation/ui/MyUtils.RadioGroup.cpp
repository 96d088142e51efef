/*
 * Keeps one radio button per item in an exclusive button group whose ids are the item indices, so
 * the checked id is the selected index. SetItems and SetColumns both end in Relayout, which places
 * the buttons in the grid. User clicks and SetItemIndex meet in the group's toggle signal, which
 * raises Click.
 */
#include "MyUtils.RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

TRkRadioGroup::TRkRadioGroup(const QString &ACaption, QWidget *AParent)
    : QGroupBox(ACaption, AParent)
    , FButtons(new QButtonGroup(this))
    , FLayout(new QGridLayout(this))
{
    FButtons->setExclusive(true);
    connect(FButtons, &QButtonGroup::idToggled, this, [this](int, bool bChecked) {
        // Moving between items toggles two buttons, one off and one on; reacting to the checked
        // one gives a single Click.
        if (bChecked) emit Click();
    });
}

void TRkRadioGroup::SetItems(const QStringList &AItems)
{
    for (QAbstractButton *AButton : FButtons->buttons())
    {
        FButtons->removeButton(AButton);
        delete AButton;
    }
    FItems = AItems;
    for (int32_t I = 0; I < GetCount(); I++)
        FButtons->addButton(new QRadioButton(FItems[I], this), I);
    Relayout();
}

void TRkRadioGroup::SetColumns(int32_t AColumns)
{
    FColumns = std::max(AColumns, 1);
    Relayout();
}

int32_t TRkRadioGroup::GetItemIndex() const
{
    return FButtons->checkedId();
}

void TRkRadioGroup::SetItemIndex(int32_t AIndex)
{
    if (AIndex == GetItemIndex()) return;
    if (QAbstractButton *AButton = FButtons->button(AIndex))
    {
        AButton->setChecked(true); // Click comes from the button group
        return;
    }
    // An index outside the items clears the selection (nothing checked: nothing changes). An
    // exclusive group cannot uncheck its last checked button: let go of exclusivity meanwhile.
    QAbstractButton *AChecked = FButtons->checkedButton();
    if (!AChecked) return;
    FButtons->setExclusive(false);
    AChecked->setChecked(false);
    FButtons->setExclusive(true);
    // Unchecking raises no Click through the lambda, so it is sent here.
    emit Click();
}

void TRkRadioGroup::Relayout()
{
    for (QAbstractButton *AButton : FButtons->buttons())
        FLayout->removeWidget(AButton);
    // Rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and item 5 lands in row 2,
    // column 1.
    const int32_t ARows = (GetCount() + FColumns - 1) / FColumns;
    for (int32_t I = 0; I < GetCount(); I++)
        FLayout->addWidget(FButtons->button(I), I % std::max(ARows, 1), I / std::max(ARows, 1));
}
