#pragma once

#include "uikit/detail/AlertViewBase.h"

#include <QStringList>

class UIAlertView;
class UILabel;
class UITextField;

// Main thread only, as the alerts it answers.
class UIAlertViewDelegate {
public:
    UIAlertViewDelegate() = default;
    UIAlertViewDelegate(const UIAlertViewDelegate&) = delete;
    UIAlertViewDelegate& operator=(const UIAlertViewDelegate&) = delete;
    // The alerts that still name this delegate forget it: one that is sliding away when its
    // screen goes tells no one of its dismissal.
    virtual ~UIAlertViewDelegate();
    virtual void clickedButtonAtIndex(UIAlertView*, int /*buttonIndex*/) {}
    virtual void willPresentAlertView(UIAlertView*) {}
    virtual void didPresentAlertView(UIAlertView*) {}
    virtual void willDismissWithButtonIndex(UIAlertView*, int /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(UIAlertView*, int /*buttonIndex*/) {}
    virtual bool alertViewShouldEnableFirstOtherButton(UIAlertView*) { return true; }

private:
    friend class UIAlertView;
    QList<UIAlertView*> m_alerts; // not owned; each alert leaves the list when it goes or changes delegate
};

enum class UIAlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

// The system's alert, drawn inside the alert window over a dimmed screen: title, message,
// optional text inputs and buttons (two side by side, more stacked with cancel last). The
// cancel button has index 0 when given, the other buttons follow in order. Its default button,
// which the desktop's Enter key presses, is its only button, else the first other button
// (while the delegate lets it be enabled); the back key presses the cancel button. Shown, the alert
// belongs to the alert window and is deleted after it is dismissed; one never shown is the
// caller's to delete.
class UIAlertView : public detail::AlertViewBase {
public:
    UIAlertView(const QString& title, const QString& message, UIAlertViewDelegate* delegate,
                const QString& cancelButtonTitle, const QStringList& otherButtonTitles = {});
    ~UIAlertView() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QString message() const { return m_message; }
    void setMessage(const QString& message);
    UIAlertViewDelegate* delegate() const { return m_delegate; }
    // Not owned; the alert forgets a delegate that goes before it.
    void setDelegate(UIAlertViewDelegate* delegate);
    UIAlertViewStyle alertViewStyle() const { return m_style; }
    void setAlertViewStyle(UIAlertViewStyle style);
    // The text inputs of the input styles (0: the text or login, 1: the password).
    UITextField* textFieldAtIndex(int index) const;

    void show();

    void layoutSubviews() override;

private:
    void notifyWillPresent() override;
    void notifyClicked(int index) override;
    void notifyWillDismiss(int index) override;
    void notifyDidDismiss(int index) override;
    void animateAway(std::function<void()> done) override;
    void rebuild() override;
    int defaultButtonIndex() const override;
    void updateFirstOtherButton();

    QString m_title;
    QString m_message;
    friend class UIAlertViewDelegate;
    UIAlertViewDelegate* m_delegate = nullptr;
    UIAlertViewStyle m_style = UIAlertViewStyle::Default;
    UIView* m_card;                  // owned as a subview; owns the buttons' views
    UILabel* m_titleLabel;           // owned by the card
    UILabel* m_messageLabel;         // owned by the card
    QList<UITextField*> m_fields;    // owned by the card
};
