#include "news/view/NewsCellHandlers.h"

#include "news/NewsInterface.h"
#include "news/controller/NewsDecorator.h"
#include "news/controller/NewsViewController.h"
#include "news/service/NewsService.h"
#include "news/view/NewsBaseCell.h"
#include "news/view/NewsCellReuse.h"

#include "foundation/category/PubFunction.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

using namespace Qt::StringLiterals;

namespace {

const QString kEmptyRowText = u"加载数据失败"_s;
const QString kEmptyRowButton = u"重新加载"_s;
const QString kEmptyRowButtonImage = u"mygroup_find_community.png"_s;

NewsInfoPtr itemAt(const NewsInfoArrayPtr& list, const NSIndexPath& indexPath)
{
    if (!list || indexPath.row() < 0 || indexPath.row() >= list->count())
        return nullptr;
    return list->objectAtIndex(indexPath.row());
}

bool isEmpty(const NewsInfoArrayPtr& list)
{
    return !list || list->count() == 0;
}


} // namespace

double NewsCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    const NewsInfoArrayPtr list = listOf(data);
    if (isEmpty(list))
        return tableView->frame().height();
    const NewsInfoPtr item = itemAt(list, indexPath);
    if (item && servesItem(*item))
        return rowHeight();
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* NewsCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                        const QVariant& data)
{
    const NewsInfoArrayPtr list = listOf(data);
    if (isEmpty(list))
        return failureRow(tableView);
    const NewsInfoPtr item = itemAt(list, indexPath);
    if (item && servesItem(*item)) {
        tableView->setScrollEnabled(true);
        return makeCell(tableView, item);
    }
    if (nextHandler())
        return nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data);
    return ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
}

void NewsCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    const NewsInfoArrayPtr list = listOf(data);
    if (isEmpty(list))
        return; // the failure row itself does nothing
    const NewsInfoPtr item = itemAt(list, indexPath);
    if (item && servesTap(*item)) {
        openNewsItem(dynamic_cast<NewsViewController*>(controller()), tableView, indexPath, list);
        return;
    }
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

UITableViewCell* NewsCellHandler::failureRow(UITableView* tableView)
{
    m_table = tableView;
    tableView->setScrollEnabled(false);
    auto* cell = newsReusedCell<HotEmptyCell>(tableView, emptyCellIdentifier());
    QRectF frame = cell->frame();
    frame.setWidth(tableView->frame().width());
    cell->setFrame(frame);
    cell->contentView()->setFrame(QRectF(0, 0, frame.width(), tableView->frame().height()));
    cell->resetSubviewFrame();
    cell->setDelegate(this);
    cell->bottomLabel()->setText(kEmptyRowText);
    cell->createButton()->setTitle(kEmptyRowButton, UIControlStateFlag::Normal);
    cell->createButton()->setBackgroundImage(UIImage::imageNamed(kEmptyRowButtonImage), UIControlStateFlag::Normal);
    return cell;
}

void NewsCellHandler::createButtonClick()
{
    // A list without a pull-down control (a special topic's) loads its latest page directly.
    auto* screen = dynamic_cast<NewsViewController*>(controller());
    UITableView* table = screen ? screen->contentTableView() : nullptr;
    if (!table)
        return;
    if (zq_refreshControl(table))
        zq_beginRefreshing(table);
    else
        screen->loadData();
}

void NewsCellHandler::openNewsItem(NewsViewController* screen, UITableView* tableView, const NSIndexPath& indexPath,
                                   const NewsInfoArrayPtr& list)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const NewsInfoPtr item = itemAt(list, indexPath);
    const auto news = NewsInterface::newsInterface();
    if (!screen || !item || !news)
        return;
    if (!PubFunction::stringIsEmpty(item->topicId) && dynamic_cast<NewsDecorator*>(screen->decoratorController())) {
        if (UIViewController* topic = news->createSpecialTopicNewsViewControllerWithTopicId(item->topicId))
            zq_pushViewController(screen, topic, true);
        return;
    }
    UIViewController* page = nullptr;
    if (item->type == NewsInfo::TypeArticle)
        page = news->createNewsDetailViewControllerWithNewsInfoArray(list, indexPath.row());
    else if (item->type == NewsInfo::TypePictureSet)
        page = news->createAtlasViewControllerWithNewsId(item->newsId);
    if (page)
        zq_pushViewController(screen, page, true);
    if (!item->isRead) {
        if (const auto service = screen->getNewsServiceLogic())
            service->setNewsReadWithNewsId(item->newsId);
        item->isRead = true; // also when the item is not in a shared list
    }
}

// Plain text: an article without a cover; its taps when it has no pictures.

bool NewsPlainTextCellHandler::servesItem(const NewsInfo& item) const
{
    return item.type == NewsInfo::TypeArticle && item.coverImage.isEmpty();
}

bool NewsPlainTextCellHandler::servesTap(const NewsInfo& item) const
{
    return item.type == NewsInfo::TypeArticle && item.imageUrlArray.isEmpty();
}

double NewsPlainTextCellHandler::rowHeight() const
{
    return NewsPlainTextCell::kHeight;
}

UITableViewCell* NewsPlainTextCellHandler::makeCell(UITableView* tableView, const NewsInfoPtr& item)
{
    auto* cell = newsReusedCell<NewsPlainTextCell>(tableView, QStringLiteral("NewsPlainTextCell"));
    cell->setNewsInfo(item);
    return cell;
}

// Picture text: an article with a cover; its taps when it has pictures.

bool NewsPictureTextCellHandler::servesItem(const NewsInfo& item) const
{
    return item.type == NewsInfo::TypeArticle && !item.coverImage.isEmpty();
}

bool NewsPictureTextCellHandler::servesTap(const NewsInfo& item) const
{
    return item.type == NewsInfo::TypeArticle && !item.imageUrlArray.isEmpty();
}

double NewsPictureTextCellHandler::rowHeight() const
{
    return NewsPictureTextCell::kHeight;
}

UITableViewCell* NewsPictureTextCellHandler::makeCell(UITableView* tableView, const NewsInfoPtr& item)
{
    auto* cell = newsReusedCell<NewsPictureTextCell>(tableView, QStringLiteral("NewsPictureTextCell"));
    cell->setNewsInfo(item);
    return cell;
}

// Picture collection: a picture set; the end of the chain.

bool NewsPictureCollectionCellHandler::servesItem(const NewsInfo& item) const
{
    return item.type == NewsInfo::TypePictureSet;
}

bool NewsPictureCollectionCellHandler::servesTap(const NewsInfo& item) const
{
    return item.type == NewsInfo::TypePictureSet;
}

double NewsPictureCollectionCellHandler::rowHeight() const
{
    return NewsPictureCollectionCell::kHeight;
}

double NewsPictureCollectionCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                 const QVariant& data)
{
    const NewsInfoArrayPtr list = listOf(data);
    const NewsInfoPtr item = itemAt(list, indexPath);
    if (!isEmpty(list) && !(item && servesItem(*item)) && !nextHandler())
        return 0;
    return NewsCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

UITableViewCell* NewsPictureCollectionCellHandler::cellForRowAtIndexPath(UITableView* tableView,
                                                                         const NSIndexPath& indexPath, const QVariant& data)
{
    const NewsInfoArrayPtr list = listOf(data);
    const NewsInfoPtr item = itemAt(list, indexPath);
    if (!isEmpty(list) && !(item && servesItem(*item)) && !nextHandler()) {
        auto* cell = newsReusedCell<ZqBaseTableViewCell>(tableView, QStringLiteral("NewsOtherTypeCell"));
        cell->setBackgroundColor(Qt::transparent);
        return cell;
    }
    return NewsCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
}

UITableViewCell* NewsPictureCollectionCellHandler::makeCell(UITableView* tableView, const NewsInfoPtr& item)
{
    auto* cell = newsReusedCell<NewsPictureCollectionCell>(tableView, QStringLiteral("NewsPictureCollectionCell"));
    cell->setNewsInfo(item);
    return cell;
}
