#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/FlowersService.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The flower controls (plain HTTP on the control port; refusals 400 {"msg"}):
// - POST /control/flowers/send {"uid", "tuid", "amount"}: that user sends flowers from their
//   backpack, as the route does.
// - POST /control/flowers/ranknotice {"uid", "title", "content", "appid"?: 1064 or 45}: a
//   ranking notice (code "4514") to the user.
class FlowersControlService {
public:
    FlowersControlService(const Directory& directory, FlowersService& flowers, FlowersModel& model, AppMessenger& messenger)
        : m_directory(directory), m_flowers(flowers), m_model(model), m_messenger(messenger)
    {
    }

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse send(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse rankNotice(const loopback_http::HttpRequest& request);
    // Sets a user's text message of a kind ({"uid", "mtype": 1 or 2, "text"}); an empty text
    // takes the message away, as its owner's delete does.
    loopback_http::HttpResponse message(const loopback_http::HttpRequest& request);

    const Directory& m_directory; // not owned, outlives this
    FlowersService& m_flowers;    // not owned
    FlowersModel& m_model;        // not owned
    AppMessenger& m_messenger;    // not owned
};

} // namespace devserver::detail
