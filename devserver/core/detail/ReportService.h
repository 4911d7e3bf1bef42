#pragma once

#include "devserver/core/detail/ServiceRouter.h"

#include <QJsonArray>
#include <QJsonObject>

namespace devserver::detail {

// The login-failure report servers, plain HTTP: POST "/report/api/submiterror" with one JSON
// record ("appid" and "productver" numbers, "product" and the other fourteen keys texts).
// A record that reads is kept and answered 200 {}; anything else 400 {"msg"}.
class ReportService {
public:
    static inline const QString kPath = QStringLiteral("/report/api/submiterror");

    // The routes of report server `server` (1 to 4).
    void addRoutes(ServiceRouter& router, int server);

    // [{"server": n, "report": {...}}] in the order they came.
    const QJsonArray& received() const { return m_received; }

private:
    loopback_http::HttpResponse submit(const loopback_http::HttpRequest& request, int server);

    QJsonArray m_received;
};

} // namespace devserver::detail
