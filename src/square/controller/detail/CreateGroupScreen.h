#pragma once

#include "square/view/form/CreateCommunityScrollView.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UIImage.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class AvatarPickHelper;
class CreateCommunityAndTeamTipView;
class GroupService;
class HUDPanelView;
class UIButton;

// What the community and team creation screens share: the form under the header, the two tip
// bars (under the name and under the introduction) that block submission while shown, the
// bottom bar with the submit button, the submitting overlay, the avatar pick, the checks in
// order (tips, network, empty name, empty or blank introduction), and the answer: the submitted
// page over the form, the taken name as the name tip, any other failure as a toast. The two
// screens give the wording, the form and the request. Main thread.
class CreateGroupScreen : public ZqBaseViewController, public CreateCommunityScrollViewDelegate {
public:
    static inline const QString kSubmittingText = QStringLiteral("正在提交...");
    static constexpr double kScrollSeconds = 0.3;
    static constexpr double kTopSeconds = 0.2;

    ~CreateGroupScreen() override;

    void initData() override;
    void initNavigationHeader() override;
    void initContentView() override;
    void viewDidLoad() override;

    void createHeaderBar();
    void createScrollView();
    void initFootHeader();

    void onclickcommitButton();
    void showOrHideTipTextFiledView(bool show);
    void showOrHideTipTextViewView(bool show);

    // The form's requests.
    void onclickAvatar(UIScrollView* scrollView) override;
    void showLimitMessage(const std::optional<QString>& message) override;
    void showIntrosLimitMessage(const std::optional<QString>& message) override;
    void resetTipTextViewFrame() override;

    CreateCommunityScrollView* scrollView() const { return m_scrollView; }
    CreateCommunityAndTeamTipView* tipTextFiledView() const { return m_tipTextFiledView; }
    CreateCommunityAndTeamTipView* tipTextViewView() const { return m_tipTextViewView; }
    UIButton* commitButton() const { return m_commitButton; }
    HUDPanelView* hub() const { return m_hub; }
    GroupService* groupService() const { return m_groupService.get(); }
    AvatarPickHelper* avatarPicker() const { return m_avatarPicker.get(); }

protected:
    struct Wording {
        bool isCommunity = true;
        QString titleKey;
        QString emptyNameText;
        QString takenNameText; // the server's text for a name already used
        double tipSeconds = 0.5;
        bool networkFirst = false; // the team screen asks for the network before looking at tips
    };
    explicit CreateGroupScreen(Wording wording);

    virtual CreateCommunityScrollView* makeForm(const QRectF& frame) = 0;
    // Fills the request record from the form and sends it with the avatar.
    using Done = std::function<void()>;
    using Failed = std::function<void(const QString& message)>;
    virtual void sendRequest(const QString& name, const QString& intro, const UIImage& avatar, Done success,
                             Failed failure) = 0;

    std::shared_ptr<GroupService> m_groupService;

private:
    void showNameTip(const QString& text);
    void scrollFormTo(double top, double seconds);
    void submitSucceeded();
    void submitFailed(const QString& message);
    // The views under the name field that a name tip pushes down.
    QList<UIView*> viewsBelowName() const;

    Wording m_wording;
    CreateCommunityScrollView* m_scrollView = nullptr;            // owned by the view
    CreateCommunityAndTeamTipView* m_tipTextFiledView = nullptr;  // owned by the form's scroll view
    CreateCommunityAndTeamTipView* m_tipTextViewView = nullptr;   // owned by the form's scroll view
    UIButton* m_commitButton = nullptr;                           // owned by the bottom bar
    HUDPanelView* m_hub = nullptr;                                // owned by the view
    std::unique_ptr<AvatarPickHelper> m_avatarPicker;
};
