#pragma once

#include "uikit/UITableViewCell.h"

#include <QColor>
#include <QList>
#include <QPointer>

class SwipeTableViewCell;
class UIButton;
class UITableView;

// Hears the right-hand buttons of a swipe cell.
class SwipeTableViewCellDelegate {
public:
    virtual ~SwipeTableViewCellDelegate() = default;
    // The button at `index` (0 = leftmost) was pressed while the row showed its buttons.
    virtual void didTriggerRightUtilityButtonWithIndex(SwipeTableViewCell* cell, int index) = 0;
};

// A table cell that a leftward swipe slides open over a row of buttons of its own, in place of
// the table's delete button. The table's swipe does the rest: one row shows its buttons at a
// time, a swipe of another row or any touch elsewhere closes them. Main thread.
class SwipeTableViewCell : public UITableViewCell {
public:
    struct UtilityButton {
        QColor color;
        QString title;
    };

    SwipeTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    // Replaces the buttons, leftmost first; every button is white text on its colour.
    void setRightUtilityButtons(const QList<UtilityButton>& buttons);
    const QList<UIButton*>& rightUtilityButtons() const { return m_rightButtons; }

    SwipeTableViewCellDelegate* delegate() const { return m_swipeDelegate; }
    void setDelegate(SwipeTableViewCellDelegate* delegate) { m_swipeDelegate = delegate; }
    // The table whose swipe opens this cell; not owned.
    UITableView* containingTableView() const { return m_tableView; }
    void setContainingTableView(UITableView* tableView) { m_tableView = tableView; }

    // Closes the buttons when this row shows them.
    void hideUtilityButtonsAnimated(bool animated);
    bool isUtilityButtonsHidden() const { return swipeOffset() == 0; }

    void layoutSubviews() override;

protected:
    void prepareDeleteButton(const QString& title, std::function<void()> onTap) override;
    qreal deleteButtonWidth() const override;

private:
    void buttonPressed(int index);

    QList<UIButton*> m_rightButtons;                 // owned as subviews
    SwipeTableViewCellDelegate* m_swipeDelegate = nullptr; // not owned: outlives its cells
    QPointer<UITableView> m_tableView;
};
