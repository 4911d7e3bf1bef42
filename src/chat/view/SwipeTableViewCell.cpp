#include "chat/view/SwipeTableViewCell.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

namespace {
constexpr qreal kUtilityButtonWidth = 80;
}

SwipeTableViewCell::SwipeTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
}

void SwipeTableViewCell::setRightUtilityButtons(const QList<UtilityButton>& buttons)
{
    qDeleteAll(m_rightButtons);
    m_rightButtons.clear();
    for (const UtilityButton& spec : buttons) {
        auto* button = new UIButton(UIButtonType::Custom);
        button->setBackgroundColor(spec.color);
        button->setTitle(spec.title, UIControlStateFlag::Normal);
        button->setTitleColor(Qt::white, UIControlStateFlag::Normal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        const int index = int(m_rightButtons.size());
        button->addAction(UIControlEvent::TouchUpInside, [this, index](UIControl*, UIEvent*) { buttonPressed(index); });
        addSubview(button);
        m_rightButtons.append(button);
    }
    setNeedsLayout();
}

void SwipeTableViewCell::hideUtilityButtonsAnimated(bool animated)
{
    if (m_tableView && !isUtilityButtonsHidden() && m_tableView->indexPathForCell(this) == m_tableView->swipedRow())
        m_tableView->hideDeleteConfirmation(animated);
}

void SwipeTableViewCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    // The buttons sit right of the content and come in as it slides left; closed, they lie
    // outside the cell, where nothing of them shows.
    qreal x = bounds().width() + swipeOffset();
    for (UIButton* button : m_rightButtons) {
        button->setFrame(QRectF(x, 0, kUtilityButtonWidth, bounds().height()));
        x += kUtilityButtonWidth;
    }
}

void SwipeTableViewCell::prepareDeleteButton(const QString&, std::function<void()>)
{
    // The table's delete button gives way to the cell's own buttons.
    setNeedsLayout();
    layoutIfNeeded();
}

qreal SwipeTableViewCell::deleteButtonWidth() const
{
    return kUtilityButtonWidth * qreal(m_rightButtons.size());
}

void SwipeTableViewCell::buttonPressed(int index)
{
    if (m_swipeDelegate)
        m_swipeDelegate->didTriggerRightUtilityButtonWithIndex(this, index);
}
