#include "sns/db/detail/SnsDatabase.h"

#include "foundation/db/UserDatabaseCalls.h"

namespace sns_db {

bool inDatabase(const std::function<void(DbConnection&)>& block)
{
    return user_db::inDatabase(user_db::currentUserQueue(), block);
}

bool inTransaction(const std::function<bool(DbConnection&)>& block)
{
    return user_db::inTransaction(user_db::currentUserQueue(), block);
}

} // namespace sns_db
