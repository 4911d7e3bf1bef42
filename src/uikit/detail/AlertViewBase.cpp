#include "uikit/detail/AlertViewBase.h"

#include "uikit/UIButton.h"
#include "uikit/UIScreen.h"
#include "uikit/detail/AlertPresenter.h"

#include <QPointer>

namespace detail {

AlertViewBase::AlertViewBase() : UIView(UIScreen::mainScreen()->bounds()) {}

int AlertViewBase::addButtonWithTitle(const QString& title)
{
    const int index = m_buttons.add(title);
    rebuild();
    return index;
}

void AlertViewBase::setCancelButtonIndex(int index)
{
    m_buttons.setCancelIndex(index);
    rebuild();
}

bool AlertViewBase::present()
{
    if (m_visible)
        return false;
    m_visible = true;
    notifyWillPresent();
    AlertPresenter::instance().present(this);
    return true;
}

void AlertViewBase::buttonPressed(int index)
{
    if (!m_visible || m_dismissing)
        return;
    QPointer<AlertViewBase> self(this);
    notifyClicked(index);
    if (self)
        dismissWithClickedButtonIndex(index, true);
}

bool AlertViewBase::pressCancelForBackKey()
{
    const int index = cancelButtonIndex() >= 0 ? cancelButtonIndex() : (numberOfButtons() == 1 ? 0 : -1);
    if (!m_visible || m_dismissing || index < 0)
        return false;
    buttonPressed(index);
    return true;
}

bool AlertViewBase::pressDefaultForEnterKey()
{
    const int index = defaultButtonIndex();
    const UIButton* button = m_buttons.views().value(index);
    if (!m_visible || m_dismissing || !button || !button->isEnabled())
        return false;
    buttonPressed(index);
    return true;
}

void AlertViewBase::dismissWithClickedButtonIndex(int index, bool animated)
{
    if (!m_visible || m_dismissing)
        return;
    m_dismissing = true;
    notifyWillDismiss(index);
    QPointer<AlertViewBase> self(this);
    auto finish = [self, index] {
        if (!self)
            return;
        self->m_visible = false;
        // The alert window deletes the view only on the next turn of the main queue, so the
        // delegate still gets it whole.
        AlertPresenter::instance().dismiss(self);
        self->notifyDidDismiss(index);
    };
    if (animated)
        animateAway(finish);
    else
        finish();
}

} // namespace detail
