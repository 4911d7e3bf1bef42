#pragma once

#include "uikit/UIViewController.h"

#include "platform/Result.h"

#include <optional>

class NewContactViewController;
class UITextField;

class NewContactViewControllerDelegate {
public:
    virtual ~NewContactViewControllerDelegate() = default;
    // The form ended: with the saved card's path, or nothing when it was cancelled or the card
    // could not be written.
    virtual void newPersonViewController(NewContactViewController* form, const std::optional<QString>& savedPath) = 0;
};

// The new-contact form a chat opens for a phone number: a name and the number (under the main
// phone label), saved as a vCard in the sandbox's "Contacts" folder. The desktop has no address
// book for it to join. Presented inside a navigation controller: "取消" on the left, "完成" on
// the right.
class NewContactViewController : public UIViewController {
public:
    explicit NewContactViewController(const QString& phoneNumber);

    void viewDidLoad() override;

    NewContactViewControllerDelegate* delegate() const { return m_delegate; }
    // Not owned: clear it before the delegate goes.
    void setDelegate(NewContactViewControllerDelegate* delegate) { m_delegate = delegate; }
    UITextField* nameField() const { return m_nameField; }
    UITextField* phoneField() const { return m_phoneField; }

    void save();
    void cancel();

    // The card of a name and a main phone number, its values escaped as vCard 3.0 asks.
    static QByteArray vCard(const QString& name, const QString& phoneNumber);
    // Writes the card into the sandbox's "Contacts" folder under a name of its own; its path.
    static platform::Result<QString> saveVCard(const QString& name, const QString& phoneNumber);

private:
    QString m_phoneNumber;
    NewContactViewControllerDelegate* m_delegate = nullptr; // not owned
    UITextField* m_nameField = nullptr;  // owned by the view
    UITextField* m_phoneField = nullptr; // owned by the view
};
