#include "register/register_kiv/viewcontroller/RegisterKeyboardLift.h"

#include "uikit/UITextField.h"
#include "uikit/UIView.h"
#include "uikit/UIWindow.h"

namespace {

constexpr double kSlideDuration = 0.25;

} // namespace

RegisterKeyboardLift::RegisterKeyboardLift(UIView* view, UIView* content, Keyboard keyboard)
    : m_view(view)
    , m_content(content)
    , m_rest(content->frame())
{
    if (keyboard == Keyboard::ToldByScreen)
        return;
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
    slideTo(overlap > 0 ? m_rest.translated(0, -overlap) : m_rest, kSlideDuration, {});
}

void RegisterKeyboardLift::slideBy(double overlap, double duration, UIViewAnimationOptions curve)
{
    if (m_content)
        slideTo(m_content->frame().translated(0, -overlap), duration, curve);
}

void RegisterKeyboardLift::slideToRest(double duration, UIViewAnimationOptions curve)
{
    slideTo(m_rest, duration, curve);
}

void RegisterKeyboardLift::slideTo(const QRectF& target, double duration, UIViewAnimationOptions curve)
{
    QPointer<UIView> content = m_content;
    UIView::animate(duration, 0, curve, [content, target] {
        if (content)
            content->setFrame(target);
    });
}
