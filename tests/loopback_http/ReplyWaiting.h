#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace loopback_http_test {

// Sends a request with the verb and body, turns the event loop until the reply has finished
// (10 s at most), and hands the reply to the caller.
std::unique_ptr<QNetworkReply> sendAndWait(QNetworkAccessManager& manager, const QNetworkRequest& request,
                                           const QByteArray& verb, const QByteArray& body = {});

// A manager that never goes through a proxy from the environment.
std::unique_ptr<QNetworkAccessManager> makeDirectManager();

} // namespace loopback_http_test
