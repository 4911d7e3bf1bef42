#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// One person found by the organisation keyword search, as the search rows show it.
struct OrgSearchResultInfo {
    std::uint64_t uid = 0;
    // The user type from the user table (2 student, 3 guardian, smaller values staff).
    std::int64_t dwType = 0;
    // The department, class or unit the person belongs to; empty from the search, filled by the
    // search row once known, or a label of the caller's.
    QString nodeName;
    // The work number, else the student number.
    QString accountID;
};

using OrgSearchResultInfoPtr = std::shared_ptr<OrgSearchResultInfo>;
