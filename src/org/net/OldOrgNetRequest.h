#pragma once

#include "platform/Error.h"

#include <QList>
#include <QVariantList>

#include <cstdint>
#include <optional>

// The older unit, department, member and class requests on the office platform's "main" host
// (domain "OldOrgRequestOperationManagerErrorDomain": 0 transport, 1 an unreadable reply, 2 a
// status other than 200, 4 status 415 of the four update and delete lists, which asks for the
// full list instead). Each blocks its caller (a background queue) until its replies are in and
// answers the list, or nothing with the error filled when the caller asked for one. A list of
// several pages or batches fails as a whole when one of them fails.
class OldOrgNetRequest {
public:
    using ErrorOut = std::optional<platform::Error>*;

    static constexpr int kPageSize = 100;
    static constexpr int kUpdatePageSize = 200;
    static constexpr int kUnitInfoBatch = 10;

    // The "main" host with the scheme "https", read once and kept.
    static QString oldOrgSecureBaseURL();

    static std::optional<QVariantList> requestSubUnit(std::uint32_t unitId, int issub, int isedu, ErrorOut error = nullptr);
    static std::optional<QVariantList> getDeptsByUnitId(std::uint32_t unitId, int issub, ErrorOut error = nullptr);
    // Changes and removals since the time, 200 a page; "subid" names a unit other than the
    // current user's own.
    static std::optional<QVariantList> getDeptIncrement(std::uint32_t unitId, std::uint32_t updateTime,
                                                        ErrorOut error = nullptr);
    static std::optional<QVariantList> getDeptDecrement(std::uint32_t unitId, std::uint32_t updateTime,
                                                        ErrorOut error = nullptr);
    static std::optional<QVariantList> getDeptUsersOfUnit(std::uint32_t unitId, ErrorOut error = nullptr);
    static std::optional<QVariantList> getDeptUserIncrement(std::uint32_t unitId, std::uint32_t updateTime,
                                                            ErrorOut error = nullptr);
    static std::optional<QVariantList> getDeptUserDecrement(std::uint32_t unitId, std::uint32_t updateTime,
                                                            ErrorOut error = nullptr);
    static std::optional<QVariantList> getClassList2(std::uint32_t unitId, ErrorOut error = nullptr);
    static std::optional<QVariantList> getClassUser_Student(std::uint32_t classId, ErrorOut error = nullptr);
    static std::optional<QVariantList> getClassUser_Guardian(std::uint32_t classId, ErrorOut error = nullptr);
    static std::optional<QVariantList> getClassUser_Master(std::uint32_t classId, ErrorOut error = nullptr);
    // The units' records, 10 ids a request; nothing for an empty list.
    static std::optional<QVariantList> getUnitInfo(const QList<std::uint32_t>& unitIds, ErrorOut error = nullptr);
    static std::optional<QVariantList> requestUnitInfo(std::uint32_t unitId, ErrorOut error = nullptr);
};
