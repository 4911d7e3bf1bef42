#pragma once

#include <memory>

// A user's membership of a department in the local organisation tables, as far as the messages
// read it.
struct DeptUserInfo {
    quint64 qwUid = 0;
    quint32 dwDeptId = 0;
};

using DeptUserInfoPtr = std::shared_ptr<DeptUserInfo>;
