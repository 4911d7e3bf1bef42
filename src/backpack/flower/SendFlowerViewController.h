#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class SendFlowerViewControllerDelegate;
class UIViewController;

// The send-flower sheet's openers. The sheet itself comes with the flowers feature: until then
// they open nothing and only log the request.
class SendFlowerViewController {
public:
    // Over `parent`, with the default send-button title; the delegate (not owned) hears of the
    // close and the success.
    static void sendFlowerWithUid(std::uint64_t uid, const QString& name, UIViewController* parent,
                                  SendFlowerViewControllerDelegate* delegate);
    // Over `parent`, with the send button titled `titleForSendButton`; `sendFlowerSuccess` runs
    // after a success.
    static void sendFlowerWithUid(std::uint64_t uid, const QString& name, const QString& titleForSendButton,
                                  UIViewController* parent, std::function<void()> sendFlowerSuccess);
};
