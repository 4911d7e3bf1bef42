#include "news/db/NewsCacheManager.h"

#include <mutex>

NewsCacheManager& NewsCacheManager::instance()
{
    static std::once_flag once;
    static NewsCacheManager* manager = nullptr;
    std::call_once(once, [] { manager = new NewsCacheManager(); }); // lives for the process
    return *manager;
}

void NewsCacheManager::clearAllObjects()
{
    m_newsInfoCache.reset();
    m_topicNewsCache.reset();
    m_newsPraiseArray.reset();
    m_newsCommentArray.reset();
    m_newsListCursor = 0;
    m_topicListCursors.clear();
}
