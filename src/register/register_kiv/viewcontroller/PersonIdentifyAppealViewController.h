#pragma once

#include "register/register_kiv/viewcontroller/RegisterKeyboardLift.h"
#include "register/register_kiv/viewcontroller/RegisterScreenParts.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "ui_framework/controller/UserModuleViewController.h"

#include <QStringList>

#include <array>
#include <memory>

class InputTextField;
class PersonIdentifyFlowViewController;
class UIButton;
class UIScrollView;

// The form both identity appeals share: name and ID-card number (filled from the identity
// check), a mobile number and an optional speciality, checked in order (name, number and mobile
// present, then the number's and the mobile's form; the first failure is an error toast and
// nothing is sent), then sent as an appeal of the screen's type under the waiting overlay.
// An accepted appeal pushes the screen's confirmation page, whose "关闭" leaves both.
class PersonIdentifyAppealViewController : public UserModuleViewController {
public:
    ~PersonIdentifyAppealViewController() override;

    void viewDidLoad() override;
    void initNavigationHeader() override;
    void initContentView() override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;

    // The header's right button.
    void onSubmit();

    InputTextField* nameField() const { return m_fields[0]; }
    InputTextField* idCardField() const { return m_fields[1]; }
    InputTextField* mobileField() const { return m_fields[2]; }
    InputTextField* specialtyField() const { return m_fields[3]; }
    UIButton* submitButton() const { return m_submitButton; }
    const RegisterLoadingOverlay& loadingView() const { return m_loadingView; }

protected:
    struct Profile {
        QString title;
        int appealType;
        // The toasts of: name empty, number empty, mobile empty, number malformed, mobile malformed.
        std::array<QString, 5> refusals;
        // Whether an empty message of a refused appeal shows the network-error text instead.
        bool replaceEmptyMessage;
    };
    PersonIdentifyAppealViewController(const QString& userName, const QString& personId, Profile profile);

    // The lines above the fields on `content`; answers where the first field goes.
    virtual double addIntroduction(UIView* content) = 0;
    // The fields' tops, from the content's top.
    virtual std::array<double, 4> fieldTops() const = 0;
    virtual double fieldsLeft() const = 0;
    // Per field, down to which line of the view the form stays visible while it is edited.
    virtual std::array<double, 4> editingHeights() const = 0;
    // The lower edge of a field at rest, in the view's coordinates.
    double fieldBottomInView(std::size_t field) const;
    // The page that confirms an accepted appeal, not yet shown.
    virtual PersonIdentifyFlowViewController* makeConfirmationPage() = 0;
    // Leaves the page and this screen once the page's "关闭" was tapped.
    virtual void leaveAfterConfirmation(PersonIdentifyFlowViewController* page) = 0;

    HTTPRequestOperation::Ptr m_runningAppeal;

private:
    void appealAnswered(bool success, const QString& message);
    void endEditing();

    const QString m_userName;
    const QString m_personId;
    const Profile m_profile;
    std::array<InputTextField*, 4> m_fields{}; // owned by the content view
    UIScrollView* m_content = nullptr;         // owned by the view
    UIButton* m_submitButton = nullptr;        // owned by the header
    RegisterLoadingOverlay m_loadingView;
    std::unique_ptr<RegisterKeyboardLift> m_keyboardLift;
};

// The owner of an identity that another pass account has bound appeals against the binding
// (appeal type 2). A screen that is closed cancels its running appeal.
class ComplainPersonIdentifyViewController : public PersonIdentifyAppealViewController {
public:
    ComplainPersonIdentifyViewController(const QString& userName, const QString& personId);

    void viewWillDisappear(bool animated) override;

protected:
    double addIntroduction(UIView* content) override;
    std::array<double, 4> fieldTops() const override;
    double fieldsLeft() const override { return 11; }
    std::array<double, 4> editingHeights() const override;
    PersonIdentifyFlowViewController* makeConfirmationPage() override;
    void leaveAfterConfirmation(PersonIdentifyFlowViewController* page) override;
};

// A person whose identity the automatic check did not find asks for a manual review (appeal
// type 1). The request is not cancelled when the screen goes.
class ManualVerifyPersonIdentifyViewController : public PersonIdentifyAppealViewController {
public:
    ManualVerifyPersonIdentifyViewController(const QString& userName, const QString& personId);

protected:
    double addIntroduction(UIView* content) override;
    std::array<double, 4> fieldTops() const override;
    double fieldsLeft() const override { return 10; }
    std::array<double, 4> editingHeights() const override;
    PersonIdentifyFlowViewController* makeConfirmationPage() override;
    void leaveAfterConfirmation(PersonIdentifyFlowViewController* page) override;
};
