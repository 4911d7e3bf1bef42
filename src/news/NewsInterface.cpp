#include "news/NewsInterface.h"

#include "news/controller/NewsAtlasViewController.h"
#include "news/controller/NewsCommentViewController.h"
#include "news/controller/NewsDecorator.h"
#include "news/controller/NewsDetailViewController.h"
#include "news/controller/NewsPraiseViewController.h"
#include "news/controller/NewsSpecialTopicDecorator.h"
#include "news/controller/NewsViewController.h"
#include "news/view/NewsCellHandlers.h"
#include "news/view/NewsCommentCellHandlers.h"
#include "news/view/NewsDetailCellHandlers.h"
#include "news/db/NewsDao.h"

#include "shell/core/InterfaceFactory.h"


namespace {

// The three looks of a news row, in the order they are asked.
void setNewsRows(NewsViewController* screen)
{
    screen->setCellHandler(std::make_unique<NewsPlainTextCellHandler>(
        screen, std::make_unique<NewsPictureTextCellHandler>(screen, std::make_unique<NewsPictureCollectionCellHandler>(screen, nullptr))));
}

} // namespace

void NewsInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kNewsInterface, [] { return std::make_shared<NewsInterface>(); });
}

std::shared_ptr<NewsInterface> NewsInterface::newsInterface()
{
    return InterfaceFactory::factory().interfaceFor<NewsInterface>(InterfaceFactory::kNewsInterface);
}

UIViewController* NewsInterface::createNewsViewController()
{
    auto* screen = ZqBaseViewController::create<NewsViewController>();
    screen->setDecoratorController(std::make_unique<NewsDecorator>(screen, nullptr));
    setNewsRows(screen);
    return screen;
}

UIViewController* NewsInterface::createSpecialTopicNewsViewControllerWithTopicId(const QString& topicId)
{
    auto* screen = ZqBaseViewController::create<NewsViewController>();
    screen->setDecoratorController(std::make_unique<NewsSpecialTopicDecorator>(screen, nullptr, topicId));
    setNewsRows(screen);
    return screen;
}

UIViewController* NewsInterface::createNewsDetailViewControllerWithNewsInfoArray(const NewsInfoArrayPtr& newsInfoArray,
                                                                                 qint64 index)
{
    if (!newsInfoArray || index < 0 || index >= newsInfoArray->count() || !newsInfoArray->objectAtIndex(index))
        return nullptr;
    auto* page = NewsDetailViewController::initWithNewsInfo(newsInfoArray->objectAtIndex(index));
    page->setNextNewsInfoWithArray(newsInfoArray, index);
    page->setCellHandler(std::make_unique<NewsDetailPraiseCellHandler>(page, std::make_unique<NewsDetailCommentCellHandler>(page, nullptr)));
    return page;
}

UIViewController* NewsInterface::createNewsCommentViewController(const QString& newsId, const NewsPraiseArrayPtr& praiseArray,
                                                                 const NewsCommentArrayPtr& commentArray,
                                                                 qint64 newsPraiseTotal, qint64 newsType)
{
    auto* page = ZqBaseViewController::create<NewsCommentViewController>();
    page->newsID = newsId;
    page->newsPraiseTotal = newsPraiseTotal;
    // The page shows the shared lists once it loads; these stand until then.
    page->newsPraiseArray = praiseArray;
    page->newsCommentArray = commentArray;
    page->newsType = newsType;
    page->setCellHandler(std::make_unique<NewsCommentCellHandler>(page, std::make_unique<NewsPraiseCellHandler>(page, nullptr, newsId)));
    return page;
}

UIViewController* NewsInterface::createNewsPraiseViewController(const QString& newsId, const NewsPraiseArrayPtr& praiseArray,
                                                                qint64 newsPraiseTotal)
{
    auto* page = ZqBaseViewController::create<NewsPraiseViewController>();
    page->newsID = newsId;
    page->newsPraiseTotal = newsPraiseTotal;
    if (praiseArray)
        page->newsPraiseArray = praiseArray->getAllObjects();
    return page;
}

UIViewController* NewsInterface::createAtlasViewControllerWithNewsId(const QString& newsId)
{
    return NewsAtlasViewController::initWithNewsInfo(newsId, false);
}

UIViewController* NewsInterface::createAtlasViewControllerWithAlbumID(const QString& albumId)
{
    return NewsAtlasViewController::initWithNewsInfo(albumId, true);
}

bool NewsInterface::databaseUpdate(std::int64_t localVersion)
{
    return NewsDao::databaseUpdateDao(localVersion);
}

void NewsInterface::handleNotifyDidLogout()
{
    NewsCacheManager::instance().clearAllObjects();
}
