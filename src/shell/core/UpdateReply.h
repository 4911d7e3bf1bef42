#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <variant>

// The release service's reply to an update check, read without showing anything: a reply
// counts only as an object with status 200 or 404 (a 404 carries the release information of a
// product without releases); anything else is a failed check.
namespace update_reply {

struct Release {
    std::int64_t version = 0; // "ver", as sent (not yet widened)
    QString name;             // "vername"
    bool isForce = false;     // "isforce"
    QString releaseNotes;     // "notes"; empty when absent
};

struct Failure {
    // The server's "msg" when it is the reply's only key; a null text otherwise.
    QString serverMessage;
};

std::variant<Release, Failure> decode(const QVariant& reply, std::int64_t status);

} // namespace update_reply
