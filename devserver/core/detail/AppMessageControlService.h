#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The application messages' test control and seed.
//
// POST /control/appmsg {"uid" or "gid" (with "groupType", 0 by default), "appid", "code",
// "type" (100, 101 or 200; 100 by default), "body" (the whole text) or "msgbody" (with
// "bussid": the JSON form is built), "sender" (0: the platform; to a group, the platform's
// sender), "count" (1 to 1,000), "command"}: pushes the messages at once, in order; a count
// above 1 numbers the message bodies. The command is 31 to a user (the default with "uid";
// "live": true pushes without keeping), 36868 a copy to the user's points but "point" (0:
// all), naming "receiver" (the user by default), 65344 into a group's history (the default
// with "gid"), 65348 a group's private message of type 100 to the member "uid". Answers
// {"sent"}; 404 an unknown user.
//
// The seed (for 张磊 and 张子涵): plain messages with "<br/>" and a "bussid", an "APP_CARD"
// card, 9123/"9191", 9112/"2102" and 9301/"9301", a type 200, one sent by a user, a
// new-follower message (45/"5060") followed and withdrawn, and type 100 in 张磊's community's
// group and in the unit-wide group from the platform's sender.
//
// Not thread-safe: it lives on the backend's state queue.
class AppMessageControlService {
public:
    static constexpr quint64 kMostAtOnce = 1000;
    static constexpr quint64 kServerMessage = 31;
    static constexpr quint64 kOwnMessageCopy = 36868;
    static constexpr quint64 kGroupMessage = 65344;
    static constexpr quint64 kPrivateGroupMessage = 65348;

    AppMessageControlService(const Directory& directory, AppMessenger& messenger)
        : m_directory(directory), m_messenger(messenger)
    {
    }

    void addRoutes(ServiceRouter& router);
    // `communityGroup`: the chat group of 张磊's community (0: none).
    void seed(quint64 communityGroup);

private:
    loopback_http::HttpResponse push(const loopback_http::HttpRequest& request);

    const Directory& m_directory; // not owned, outlives this
    AppMessenger& m_messenger;    // not owned
};

} // namespace devserver::detail
