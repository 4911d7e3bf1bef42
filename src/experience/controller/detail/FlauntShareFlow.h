#pragma once

#include "group/core/GroupInfo.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIImage.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class UINavigationController;
class UIViewController;

namespace experience_detail {

// Sends the show-off picture into a chat the user picks: the address book's receiver picker is
// pushed on the navigation controller, a chosen person or group is confirmed in an alert, and
// "发送" pops the picker, pushes that chat and sends the picture into it; cancelling leaves the
// picker up and sends nothing. The flow lives as long as the picker's blocks (the show-off card
// closes as soon as the picker is up). Main thread.
class FlauntShareFlow : public UIAlertViewDelegate, public std::enable_shared_from_this<FlauntShareFlow> {
public:
    // Pushes the picker over `screen` (the task home); false when the screen has no navigation
    // controller or there is no address book.
    static bool start(UIViewController* screen, const UIImage& picture);

    FlauntShareFlow(UINavigationController* navigation, UIImage picture);

    // The picker's answers: a person (named from their record, by the number when it cannot be
    // found) or a group is confirmed before anything is sent.
    void userChosen(quint64 uid);
    void groupChosen(const GroupInfoPtr& group);

    // UIAlertViewDelegate: "发送" (index 1) runs the confirmed send.
    void clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

private:
    // Asks whether to send to `name`; `send` runs on "发送".
    void confirm(const QString& name, std::function<void()> send);
    void sendToUser(quint64 uid);
    void sendToGroup(const QString& gid, qint32 imsType);
    void pushChatAndSend(UIViewController* chat, const std::function<void(const QImage&)>& sendPicture);

    QPointer<UINavigationController> m_navigation; // not owned: the task home's
    UIImage m_picture;
    std::function<void()> m_confirmedSend;
};

} // namespace experience_detail
