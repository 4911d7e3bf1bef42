#pragma once

#include "uikit/UIView.h"

#include <functional>

class UIButton;
class UILabel;

// A banner 85 points high that slides down from under a given line, shows an optional title
// and a message for 4 s and slides back up by itself. With an action it carries a button (a
// text button when a title for it is given, else an arrow) that runs the action; the button
// does not close the banner early. The banner belongs to the view it is shown in. Main thread
// only; the timings run on the shared clock.
class DropDownAlertView : public UIView {
public:
    static constexpr double kBannerHeight = 85;

    DropDownAlertView(const QString& title, const QString& message, double originY, const QString& buttonTitle,
                      std::function<void()> action);
    DropDownAlertView(const QString& title, const QString& message, double originY, std::function<void()> action = {})
        : DropDownAlertView(title, message, originY, QString(), std::move(action))
    {
    }

    // Adds the banner to `view` and runs the slide in, the 4-second stay and the slide out,
    // after which the banner leaves `view` and is deleted.
    void showInView(UIView* view);
    // The same in the application's key window.
    void show();

    UIView* contentView() const { return m_contentView; }
    const std::function<void()>& action() const { return m_action; }
    // The button, when there is one.
    UIButton* actionButton() const { return m_button; }
    UILabel* titleLabel() const { return m_titleLabel; }
    UILabel* messageLabel() const { return m_messageLabel; }

    void arrowClick();

private:
    void slideOut();

    UIView* m_contentView;            // owned as a subview
    UIButton* m_button = nullptr;     // owned by m_contentView
    UILabel* m_titleLabel = nullptr;  // owned by m_contentView
    UILabel* m_messageLabel;          // owned by m_contentView
    std::function<void()> m_action;
};
