#pragma once

#include <QString>

#include <QtGlobal>

// A forum user as the forum's records refer to one.
struct ForumUserInfo {
    quint64 uid = 0;
    QString nickname;
    quint64 sysavatar = 0; // the number of the user's system avatar
};
