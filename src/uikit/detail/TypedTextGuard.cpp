#include "uikit/detail/TypedTextGuard.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIControl.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIViewController.h"

#include "platform/Bundle.h"

#include <QPointer>
#include <QVariant>

#include <optional>

namespace detail {

namespace {

// Where an input keeps its starting text: on the input itself, so that it goes with it.
constexpr const char* kStartingText = "uikit.typedTextStartingText";

// The text of an input a person can type into now; none for any other view.
std::optional<QString> editableText(const UIView* view)
{
    if (auto* field = dynamic_cast<const UITextField*>(view))
        return field->isEnabled() ? std::optional(field->text()) : std::nullopt;
    if (auto* textView = dynamic_cast<const UITextView*>(view))
        return textView->isEditable() ? std::optional(textView->text()) : std::nullopt;
    return std::nullopt;
}

bool insideSearchBar(const UIView* view)
{
    for (const UIView* up = view->superview(); up; up = up->superview())
        if (dynamic_cast<const UISearchBar*>(up))
            return true;
    return false;
}

// Whether a screen between the input and `screen` (both included) keeps its text itself.
bool keptByItsScreen(const UIView* input, const UIViewController* screen)
{
    for (const UIViewController* owner = input->viewController(); owner; owner = owner->parentViewController()) {
        if (owner->keepsTypedTextOnLeaving())
            return true;
        if (owner == screen)
            break;
    }
    return false;
}

bool typedIn(const UIView* view, const UIViewController* screen)
{
    const std::optional<QString> text = editableText(view);
    if (!text)
        return false;
    const QVariant starting = view->property(kStartingText);
    return starting.isValid() && starting.toString() != *text && !insideSearchBar(view) && !keptByItsScreen(view, screen);
}

bool anyTypedIn(const UIView* root, const UIViewController* screen)
{
    if (typedIn(root, screen))
        return true;
    for (const UIView* subview : root->subviews())
        if (anyTypedIn(subview, screen))
            return true;
    return false;
}

// The question asked while it is up, so that the way back taken again asks it only once.
QPointer<UIAlertView>& questionUp()
{
    static QPointer<UIAlertView> question;
    return question;
}

// Hears the answer to the question; it goes with the alert.
class LeaveQuestion final : public QObject, public UIAlertViewDelegate {
public:
    LeaveQuestion(UIAlertView* alert, UIViewController* screen, std::function<void()> leave)
        : QObject(alert), m_screen(screen), m_leave(std::move(leave))
    {
    }

    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override
    {
        if (buttonIndex == alert->cancelButtonIndex() || !m_screen)
            return;
        // Once: the answer may take the screen, and so this question, away.
        if (const std::function<void()> leave = std::exchange(m_leave, {}))
            leave();
    }
    // From here on the way back may ask again, while the alert still slides away.
    void willDismissWithButtonIndex(UIAlertView* alert, int) override
    {
        if (questionUp() == alert)
            questionUp() = nullptr;
    }

private:
    QPointer<UIViewController> m_screen;
    std::function<void()> m_leave;
};

} // namespace

void noteEditingBegan(UIView* input)
{
    if (input->property(kStartingText).isValid())
        return;
    if (const std::optional<QString> text = editableText(input))
        input->setProperty(kStartingText, *text);
}

bool holdsTypedText(UIViewController* screen)
{
    return screen && screen->isViewLoaded() && anyTypedIn(screen->view(), screen);
}

void leaveKeepingTypedText(UIViewController* screen, std::function<void()> leave)
{
    if (!leave || questionUp())
        return;
    if (!holdsTypedText(screen)) {
        leave();
        return;
    }
    auto* alert = new UIAlertView(platform::localizedString(QStringLiteral("Common_msg_Title")),
                                  platform::localizedString(QStringLiteral("TypedText_alert_Msg_DiscardTyped")), nullptr,
                                  platform::localizedString(QStringLiteral("Common_msg_Cancel")),
                                  {platform::localizedString(QStringLiteral("TypedText_alert_Btn_Discard"))});
    alert->setDelegate(new LeaveQuestion(alert, screen, std::move(leave)));
    questionUp() = alert;
    alert->show();
}

UIViewController* screenLeftBy(UIControl* control)
{
    UIViewController* left = nullptr;
    for (UIViewController* screen = control ? control->viewController() : nullptr; screen; screen = screen->parentViewController())
        if (screen->backControl() == control)
            left = screen;
    return left;
}

} // namespace detail
