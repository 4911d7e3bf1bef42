#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include "foundation/event/NotificationObservers.h"

class CircleAvatarView;
class UIButton;
class UILabel;
class UIView;

// The me screen, the me tab's root; so far its header with the title and the settings button,
// the login user's header (showing a new avatar at once), the task area when the points
// module makes one, and the application-centre entry.
class MineViewController : public ZqBaseViewController {
public:
    static constexpr qreal kHeaderHeight = 307;

    void initNavigationHeader() override;
    // The login user's header (avatar and name; a tap opens the own home page) and below it the
    // application-centre entry, while there is an application list.
    void initContentView() override;
    UIButton* userHeader() const { return m_userHeader; }
    CircleAvatarView* avatarView() const { return m_avatarView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UIButton* appCenterEntry() const { return m_appCenterEntry; }
    UIView* taskArea() const { return m_taskArea; }
    // The settings button: pushes the settings screen.
    void rightHeaderButtonClick(UIButton* button) override;
    // Tell the tab bar (the floating button shows only over tab roots).
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void initUserHeader();
    void openAppList();
    void openOwnHome();

    UIButton* m_userHeader = nullptr;         // owned by the view
    CircleAvatarView* m_avatarView = nullptr; // owned by the header
    UILabel* m_nameLabel = nullptr;           // owned by the header
    UIButton* m_appCenterEntry = nullptr;     // owned by the view
    UIView* m_taskArea = nullptr;             // owned by the view
    NotificationObservers m_observers;
};
