#pragma once

#include "user/core/DetailUserInfo.h"
#include "user/core/detail/DetailUserInfoFields.h"

#include "foundation/db/DbResultSet.h"

#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

// The columns of table `info` and the profile fields they hold.
namespace user_detail {

// The profile fields of a list of columns, looked up once.
using ColumnMembers = std::vector<user_core_detail::DetailUserInfoField::Member>;

// Columns of one merge mode's batch save: those its update sets (the uid comes last as the
// WHERE value) and those its insert fills (the uid first), with their fields.
struct BatchColumns {
    QStringList update;
    QStringList insert;
    ColumnMembers updateMembers;
    ColumnMembers insertMembers;
};

// All forty columns in the order of the full insert.
const QStringList& fullColumns();
// The mode's columns; null for a mode outside 0-5.
const BatchColumns* batchColumns(int mode);
// The profile's values of the columns, in that order; a null text binds SQL NULL.
QVariantList columnValues(const DetailUserInfo& info, const QStringList& columns);
QVariantList columnValues(const DetailUserInfo& info, const ColumnMembers& members);
QVariant textValue(const QString& text);
// A profile from a row: 64-bit ids, 32-bit numbers, texts (NULL stays null), the active flag.
std::shared_ptr<DetailUserInfo> readProfile(const DbResultSet& row);

} // namespace user_detail
