#pragma once

#include "news/db/NewsCacheManager.h"
#include "news/model/NewsInfo.h"

#include "shell/core/BaseInterface.h"

#include <QString>

class InterfaceFactory;
class UIViewController;

// The school-news module's face: every news screen is made here (each a new screen, ready to be
// pushed, that the caller owns), the database layer upgrades the news tables through it, and
// logout empties the news lists. Main thread, but databaseUpdate (the database set-up's).
class NewsInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registered interface, or none.
    static std::shared_ptr<NewsInterface> newsInterface();

    // The news list, the news tab's root.
    virtual UIViewController* createNewsViewController();
    // The items of one special topic.
    virtual UIViewController* createSpecialTopicNewsViewControllerWithTopicId(const QString& topicId);
    // An article of the list (the live list, so the page can move on to items loaded later).
    virtual UIViewController* createNewsDetailViewControllerWithNewsInfoArray(const NewsInfoArrayPtr& newsInfoArray,
                                                                              qint64 index);
    // The comments of an item; the praise and comment lists may be absent. News type 1 an
    // article, 2 a picture set.
    virtual UIViewController* createNewsCommentViewController(const QString& newsId, const NewsPraiseArrayPtr& praiseArray,
                                                              const NewsCommentArrayPtr& commentArray,
                                                              qint64 newsPraiseTotal, qint64 newsType);
    virtual UIViewController* createNewsPraiseViewController(const QString& newsId, const NewsPraiseArrayPtr& praiseArray,
                                                             qint64 newsPraiseTotal);
    // The picture set of a news item, with its bottom bar.
    virtual UIViewController* createAtlasViewControllerWithNewsId(const QString& newsId);
    // A picture album of the school home page, without the bottom bar.
    virtual UIViewController* createAtlasViewControllerWithAlbumID(const QString& albumId);

    // The news tables of the social database brought to the current schema.
    bool databaseUpdate(std::int64_t localVersion) override;
    // Drops the four news lists; the stored news stay for the next login.
    void handleNotifyDidLogout() override;
};
