#include "square/controller/handler/SearchCommunityPageCellHandlers.h"

#include "square/controller/SearchCommunityViewController.h"
#include "square/view/SearchCommunityByCategoryCell.h"
#include "square/view/SearchCommunityByHotWordCell.h"

#include "uikit/UITableView.h"

#include "platform/Log.h"

#include <QPointer>

namespace {

constexpr qint64 kHotWordSection = 0;
constexpr qint64 kCategorySection = 1;

SearchCommunityPageData pageDataOf(const QVariant& data)
{
    return data.value<SearchCommunityPageData>();
}

// The page the handler serves, for the rows' blocks; none once it is gone.
QPointer<SearchCommunityViewController> searchPageOf(UIViewController* controller)
{
    return QPointer<SearchCommunityViewController>(dynamic_cast<SearchCommunityViewController*>(controller));
}

template<typename Cell>
std::unique_ptr<Cell> measuringCell()
{
    return std::unique_ptr<Cell>(ZqBaseTableViewCell::create<Cell>(UITableViewCellStyle::Default, QString()));
}

} // namespace

SearchCommunityByHotWordCellHandler::SearchCommunityByHotWordCellHandler(UIViewController* controller,
                                                                         std::unique_ptr<ZqBaseCellHandler> next)
    : ZqBaseCellHandler(controller, std::move(next)), m_heightCell(measuringCell<SearchCommunityByHotWordCell>())
{
}

SearchCommunityByHotWordCellHandler::~SearchCommunityByHotWordCellHandler() = default;

qint64 SearchCommunityByHotWordCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section != kHotWordSection)
        return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
    return pageDataOf(data).hotWords.isEmpty() ? 0 : 1;
}

double SearchCommunityByHotWordCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                    const QVariant& data)
{
    if (indexPath.section() != kHotWordSection)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    return m_heightCell->calculateCellHeightWithHotLetters(pageDataOf(data).hotWords);
}

UITableViewCell* SearchCommunityByHotWordCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                            const QVariant& data)
{
    if (indexPath.section() != kHotWordSection)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell = dynamic_cast<SearchCommunityByHotWordCell*>(
        tableView->dequeueReusableCellWithIdentifier(SearchCommunityByHotWordCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<SearchCommunityByHotWordCell>(UITableViewCellStyle::Default,
                                                                         SearchCommunityByHotWordCell::kReuseIdentifier);
    cell->jumpToSearchResultPage = [page = searchPageOf(controller())](const QString& word) {
        LOG_INFO("----- 跳转搜索结果页面");
        if (page)
            page->openKeywordResult(word);
    };
    cell->drawHotLettersWithHotLettersArray(pageDataOf(data).hotWords);
    return cell;
}

void SearchCommunityByHotWordCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                  const QVariant& data)
{
    LOG_INFO("----- 热搜词区域点击");
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

SearchCommunityByCategoryCellHandler::SearchCommunityByCategoryCellHandler(UIViewController* controller,
                                                                           std::unique_ptr<ZqBaseCellHandler> next)
    : ZqBaseCellHandler(controller, std::move(next)), m_heightCell(measuringCell<SearchCommunityByCategoryCell>())
{
}

SearchCommunityByCategoryCellHandler::~SearchCommunityByCategoryCellHandler() = default;

qint64 SearchCommunityByCategoryCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section != kCategorySection)
        return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
    return pageDataOf(data).categories.isEmpty() ? 0 : 1;
}

double SearchCommunityByCategoryCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                     const QVariant& data)
{
    if (indexPath.section() != kCategorySection)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    return m_heightCell->calculateCellHeight(pageDataOf(data).categories);
}

UITableViewCell* SearchCommunityByCategoryCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                             const QVariant& data)
{
    const SearchCommunityPageData page = pageDataOf(data);
    if (indexPath.section() != kCategorySection || page.categories.isEmpty())
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell = dynamic_cast<SearchCommunityByCategoryCell*>(
        tableView->dequeueReusableCellWithIdentifier(SearchCommunityByCategoryCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<SearchCommunityByCategoryCell>(UITableViewCellStyle::Default,
                                                                          SearchCommunityByCategoryCell::kReuseIdentifier);
    cell->JumpToSearchResultPage = [searchPage = searchPageOf(controller())](const std::shared_ptr<CategoryInfo>& category) {
        LOG_INFO("---- 跳转到类别搜索结果页面");
        if (searchPage)
            searchPage->openCategoryResult(category);
    };
    cell->drawSearchCommunityCategoryCellWithCategoryList(page.categories);
    return cell;
}

void SearchCommunityByCategoryCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                   const QVariant& data)
{
    if (indexPath.section() == kCategorySection)
        LOG_INFO("----- 团体类别cell点击");
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}
