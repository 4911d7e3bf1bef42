#pragma once

#include <QtGlobal>

#include <memory>

// The newest follower of the login user, as the address book's fans row shows it.
struct AddrBookFansInfo {
    // The follower's user id; 0: no new follower to show.
    quint64 uid = 0;
};

using AddrBookFansInfoPtr = std::shared_ptr<AddrBookFansInfo>;
