#pragma once

#include "user/core/DetailUserInfo.h"

#include <variant>
#include <vector>

// The field table of DetailUserInfo: each field's name, its JSON key (empty: never read from
// JSON) and its member. One table serves the JSON reader, the key-value setter and the merges.
namespace user_core_detail {

struct DetailUserInfoField {
    using Member = std::variant<std::uint64_t DetailUserInfo::*, std::uint32_t DetailUserInfo::*,
                                std::int64_t DetailUserInfo::*, bool DetailUserInfo::*, QString DetailUserInfo::*,
                                std::optional<QVariantList> DetailUserInfo::*>;
    QString name;
    QString jsonKey;
    Member member;
    bool acceptsNumericText = false; // "blood" and "unitid"
};

const std::vector<DetailUserInfoField>& detailUserInfoFields();
const DetailUserInfoField* detailUserInfoField(const QString& name);

} // namespace user_core_detail
