#pragma once

#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/service/ForumNewsServiceProtocol.h"

#include <QString>

#include <memory>

namespace news_service_detail {

// The forum SDK's news service of the current configuration.
inline std::shared_ptr<ForumNewsServiceProtocol> forumNews()
{
    return ForumServiceManager::currentManager()->newsService();
}

// A news id travels to the forum as the unsigned 64-bit number its decimal text names.
inline quint64 forumId(const QString& decimal)
{
    return decimal.toULongLong();
}

} // namespace news_service_detail
