#pragma once

#include <QDateTime>
#include <QString>

namespace devserver::im {

// A point's answer to the server's alive check of a group (65281): the check's group key sent
// back, as the test controls list it.
struct ImAliveCheckEcho {
    quint64 uid = 0;
    quint64 point = 0;
    QString gid;
    quint16 groupType = 0;
    QDateTime at; // when it arrived, UTC
};

} // namespace devserver::im
