#pragma once

#include "news/model/NewsInfo.h"

#include "square/core/PraiseInfo.h"
#include "square/model/PostInfo.h"

#include "foundation/foundation_framework/ZqBaseManager.h"

#include <QHash>

#include <memory>

using NewsPraiseArrayPtr = std::shared_ptr<ZqMainThreadArray<std::shared_ptr<PraiseInfo>>>;
using NewsCommentArrayPtr = std::shared_ptr<ZqMainThreadArray<std::shared_ptr<CommentWithRecentReply>>>;

// The four lists the news screens show: the main list, the special topic on screen, and the
// praises and comments of the item on screen. Services fill them and screens hold the same list
// objects, so a change shows at the screen's next reload. Each list is made empty on first read;
// logout drops all four (a memory warning keeps them). Main thread only; only the instance's
// creation is guarded.
class NewsCacheManager : public ZqBaseManager {
public:
    static NewsCacheManager& instance();

    void clearAllObjects() override;

    NewsInfoArrayPtr newsInfoCache() { return listOf(m_newsInfoCache); }
    void setNewsInfoCache(NewsInfoArrayPtr list) { m_newsInfoCache = std::move(list); }
    NewsInfoArrayPtr topicNewsCache() { return listOf(m_topicNewsCache); }
    void setTopicNewsCache(NewsInfoArrayPtr list) { m_topicNewsCache = std::move(list); }
    NewsPraiseArrayPtr newsPraiseArray() { return listOf(m_newsPraiseArray); }
    void setNewsPraiseArray(NewsPraiseArrayPtr list) { m_newsPraiseArray = std::move(list); }
    NewsCommentArrayPtr newsCommentArray() { return listOf(m_newsCommentArray); }
    void setNewsCommentArray(NewsCommentArrayPtr list) { m_newsCommentArray = std::move(list); }

    // The oldest time stamp of the pages the main list and each topic's list were filled with
    // from the server, 0 when unknown (nothing fetched since login, or only a stored copy). A
    // service that has fetched no page of its own asks for the list's next page from here, as
    // its next page is appended to the same shared list.
    quint64 newsListCursor() const { return m_newsListCursor; }
    void setNewsListCursor(quint64 cursor) { m_newsListCursor = cursor; }
    quint64 topicListCursor(const QString& topicId) const { return m_topicListCursors.value(topicId); }
    void setTopicListCursor(const QString& topicId, quint64 cursor) { m_topicListCursors.insert(topicId, cursor); }

private:
    NewsCacheManager() = default;

    template<typename List>
    static std::shared_ptr<List> listOf(std::shared_ptr<List>& field)
    {
        if (!field)
            field = std::make_shared<List>();
        return field;
    }

    NewsInfoArrayPtr m_newsInfoCache;
    NewsInfoArrayPtr m_topicNewsCache;
    NewsPraiseArrayPtr m_newsPraiseArray;
    NewsCommentArrayPtr m_newsCommentArray;
    quint64 m_newsListCursor = 0;
    QHash<QString, quint64> m_topicListCursors;
};
