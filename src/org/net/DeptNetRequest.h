#pragma once

#include "org/store/Unit.h"

#include "platform/Error.h"

#include <QJsonArray>
#include <QList>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <optional>

// The version-based department service on the "portal" host (domain
// "DeptRequestOperationManagerErrorDomain": 3 transport, 2 a status other than 200, 1 an
// unreadable reply). Each blocks its caller (a background queue) and answers the result, or
// nothing with the error filled when the caller asked for one.
class DeptNetRequest {
public:
    using ErrorOut = std::optional<platform::Error>*;

    // The unit of the session's user (the id is not sent); a reply that is no object answers
    // nothing with code 1.
    static UnitPtr requestUnitInfo(std::uint32_t unitId, ErrorOut error = nullptr);
    static std::optional<QVariant> requestOrgSnapshotver(bool skeleton, ErrorOut error = nullptr);
    static std::optional<QVariantList> requestDeptInfos(const QList<std::uint32_t>& deptIds, ErrorOut error = nullptr);
    // The staff's records as their reply's JSON, read straight into profiles.
    static std::optional<QJsonArray> requestDeptUserInfos(const QList<std::uint64_t>& uids, ErrorOut error = nullptr);
    static std::optional<QVariant> requestOrgIncrementWithOrgver(std::uint64_t orgver, ErrorOut error = nullptr);
    static std::optional<QVariant> requestDeptIncrementWithDeptver(std::uint64_t deptver, ErrorOut error = nullptr);
    static std::optional<QVariant> requestUserIncrementWithUserver(std::uint64_t userver, ErrorOut error = nullptr);
};
