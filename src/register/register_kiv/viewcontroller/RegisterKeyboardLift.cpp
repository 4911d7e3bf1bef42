#include "register/register_kiv/viewcontroller/RegisterKeyboardLift.h"

#include "uikit/UITextField.h"
#include "uikit/UIView.h"
#include "uikit/UIWindow.h"

namespace {

constexpr double kSlideDuration = 0.25;

} // namespace

RegisterKeyboardLift::RegisterKeyboardLift(UIView* view, UIView* content)
    : m_view(view)
    , m_content(content)
    , m_rest(content->frame())
{
    std::weak_ptr<RegisterKeyboardLift*> handle = m_handle;
    m_observation = platform::NotificationCenter::defaultCenter().addObserver(
        UIKeyboardWillChangeFrameNotification, [handle](const platform::Notification& note) {
            if (const auto self = handle.lock())
                (*self)->keyboardWillChangeFrame(note.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF());
        });
}

void RegisterKeyboardLift::follow(UITextField* field, double editingHeight)
{
    std::weak_ptr<RegisterKeyboardLift*> handle = m_handle;
    field->addAction(UIControlEvent::EditingDidBegin, [handle, editingHeight](UIControl*, UIEvent*) {
        if (const auto self = handle.lock())
            (*self)->setEditingHeight(editingHeight);
    });
}

void RegisterKeyboardLift::setEditingHeight(double editingHeight)
{
    m_editingHeight = editingHeight;
    if (m_keyboardHeight > 0)
        replace();
}

void RegisterKeyboardLift::keyboardWillChangeFrame(const QRectF& end)
{
    if (!m_view)
        return;
    m_keyboardTop = end.top();
    m_keyboardHeight = m_keyboardTop >= m_view->bounds().height() ? 0 : end.height();
    replace();
}

void RegisterKeyboardLift::replace()
{
    if (!m_view || !m_content)
        return;
    const double overlap = m_keyboardHeight - (m_view->bounds().height() - m_editingHeight);
    const QRectF target = overlap > 0 ? m_rest.translated(0, -overlap) : m_rest;
    QPointer<UIView> content = m_content;
    UIView::animate(kSlideDuration, [content, target] {
        if (content)
            content->setFrame(target);
    });
}
