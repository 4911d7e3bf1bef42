#pragma once

#include "ui_framework/view/ZqBaseView.h"

#include "foundation/event/NotificationObservers.h"

#include <cstdint>
#include <memory>

class BadgeView;
class CustomSegmentControl;
class UIButton;
class UIImageView;

// What the chat tab's title bar tells about its two buttons.
class MessageTitleBarButtonClickDelegate {
public:
    virtual ~MessageTitleBarButtonClickDelegate() = default;
    virtual void onPhotoWallClick() = 0;
    virtual void onAddFriendClick() = 0;
};

// The chat tab's title bar: the switch between the conversation list and the address book with
// its underline, the mark of an unread junior request, and the photo-wall and add-friend buttons
// centred at a quarter and three quarters of the room right of the switch.
class MessageNavgationbarView : public ZqBaseView {
public:
    static inline const QString kJuniorsRequestHadReadNotification = QStringLiteral("JuniorsRequestHadRead");
    // Posted when a junior request arrives.
    static constexpr std::uint32_t kJuniorRequestEvent = 1906;
    static constexpr double kSegmentWidth = 216;

    explicit MessageNavgationbarView(const QRectF& frame);
    ~MessageNavgationbarView() override;

    // Builds the bar, asks whether a junior request waits unread and starts observing.
    void initSubViews() override;

    CustomSegmentControl* segmentControl() const { return m_segmentControl; }
    UIImageView* thumbImageView() const { return m_thumbImageView; }
    BadgeView* badgeView() const { return m_badgeView; }
    UIButton* photoWallButton() const { return m_photoWallButton; }
    UIButton* addFriendButton() const { return m_addFriendButton; }
    MessageTitleBarButtonClickDelegate* delegate() const { return m_delegate; }
    void setDelegate(MessageTitleBarButtonClickDelegate* delegate) { m_delegate = delegate; } // not owned

    void photoWallBtnClick();
    void addFriendBtnClick();

    void registNotificationHandler();
    void unregistNotificationHandler();
    // Main thread.
    void handleNotify(std::uint32_t typeCode);
    void handleJuniorNotify();

private:
    void queryUnreadJuniorRequest();

    UIImageView* m_titleBarBgView = nullptr;      // owned as a subview
    CustomSegmentControl* m_segmentControl = nullptr; // owned as a subview
    UIImageView* m_thumbImageView = nullptr;      // owned by the segment control
    BadgeView* m_badgeView = nullptr;             // owned as a subview
    UIButton* m_photoWallButton = nullptr;        // owned as a subview
    UIButton* m_addFriendButton = nullptr;        // owned as a subview
    MessageTitleBarButtonClickDelegate* m_delegate = nullptr;
    // Lets the answers queued to the main thread see whether the bar is still there.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    NotificationObservers m_observers; // last: removed before the rest goes
};
