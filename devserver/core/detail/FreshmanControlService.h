#pragma once

#include "devserver/core/detail/RegistrationModel.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/WelcomeService.h"

namespace devserver::detail {

// The test controls of identity binding and the freshman welcome (plain HTTP on the control
// port):
//
// - GET /control/registration: {"smsCodes": {phone: code}, "appeals": [...], "signUps": [...]};
// - POST /control/welcome {"enrolDate": "yyyy-MM-dd"} (optional): sets the enrolment date that
//   decides the current intake; answers {"enrolDate"};
// - POST /control/welcome/apply {"juniors": [uids], "senior"}: each junior applies to the tutor
//   as the app would, 62/"6202" included; answers {"statuses": [the HTTP status each got]}.
//
// Not thread-safe: it lives on the backend's state queue.
class FreshmanControlService {
public:
    FreshmanControlService(RegistrationModel& registration, WelcomeModel& welcome, WelcomeService& welcomeRest)
        : m_registration(registration), m_welcome(welcome), m_welcomeRest(welcomeRest)
    {
    }

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse welcome(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse applyAs(const loopback_http::HttpRequest& request);

    RegistrationModel& m_registration; // not owned, outlives this
    WelcomeModel& m_welcome;           // not owned
    WelcomeService& m_welcomeRest;     // not owned
};

} // namespace devserver::detail
