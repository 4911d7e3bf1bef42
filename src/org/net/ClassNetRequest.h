#pragma once

#include "platform/Error.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <optional>

// The class service on the "portal" host (domain "ClassRequestOperationManagerErrorDomain": 3
// transport, 2 a status other than 200, with the reply's "msg" for the class records and the
// recommendations, 1 an unreadable reply). Each blocks its caller (a background queue) and
// answers the result, or nothing with the error filled when the caller asked for one.
class ClassNetRequest {
public:
    using ErrorOut = std::optional<platform::Error>*;

    static constexpr int kIncrementSize = 100;

    static std::optional<QVariant> requestClassSnapshotver(bool skeleton, ErrorOut error = nullptr);
    static std::optional<QVariantList> requestClassInfos(const QList<std::uint32_t>& classIds, ErrorOut error = nullptr);
    // The students' records as their reply's JSON: some 500 a request, read straight into profiles.
    static std::optional<QJsonArray> requestStudentInfos(const QList<std::uint64_t>& uids, ErrorOut error = nullptr);
    static std::optional<QVariant> requestClassIncrementWithOrgver(std::uint64_t orgver, ErrorOut error = nullptr);
    static std::optional<QVariant> requestClassInfoIncrementWithClassver(std::uint64_t classver, ErrorOut error = nullptr);
    static std::optional<QVariant> requestStudentInfoIncrementWithUserver(std::uint64_t userver, ErrorOut error = nullptr);
    static std::optional<QVariant> requestStudentInfoByUid(std::uint64_t uid, ErrorOut error = nullptr);
    static std::optional<QVariantList> getStudnetFriendRecommendListWithCurPage(int page, int size, ErrorOut error = nullptr);
    // The address of the student's passport photo at the avatar size `imageSpec` names; no request.
    static QString getStudentPassportUrl(std::uint64_t uid, int imageSpec);
};
