#pragma once

#include "org/core/ClassInfo.h"

#include "user/core/DetailUserInfo.h"

#include <QJsonObject>
#include <QVariantMap>

#include <cstdint>

// The organisation services' records of classes and people as the stores' records: plain
// values in, records out. Missing keys and values of another kind read as 0 or "". A record
// read from its reply's JSON object gives the profile its variant map gives.
namespace org_record_decoding {

// A class of the organisation's class list; nothing when it has no class id.
ClassInfoPtr classInfo(const QVariantMap& dict);
// A student's profile from the class service's student list, of the unit given.
DetailUserInfoPtr studentProfile(const QVariantMap& dict, std::uint32_t unitId);
DetailUserInfoPtr studentProfileFromJson(const QJsonObject& record, std::uint32_t unitId);
// A staff member's profile from the department service's member list, of the unit given.
DetailUserInfoPtr staffProfile(const QVariantMap& dict, std::uint32_t unitId);
DetailUserInfoPtr staffProfileFromJson(const QJsonObject& record, std::uint32_t unitId);

} // namespace org_record_decoding
