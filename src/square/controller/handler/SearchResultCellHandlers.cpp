#include "square/controller/handler/SearchResultCellHandlers.h"

#include "square/controller/detail/SquareScreenPush.h"
#include "square/model/CommunityInfo.h"
#include "square/model/SearchRecords.h"
#include "square/controller/MoreSearchScopeResultViewController.h"
#include "square/model/CommunityRecords.h"
#include "square/view/SearchCommunityCell.h"
#include "square/view/SearchPostResultCell.h"
#include "square/view/SearchTeamResultCell.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

#include "ui_framework/category/UIViewController_Navigation.h"


#include <utility>

namespace {

template<typename Cell>
Cell* reusedOrNewSearchCell(UITableView* tableView, const QString& identifier, UITableViewCellStyle style)
{
    if (auto* cell = dynamic_cast<Cell*>(tableView->dequeueReusableCellWithIdentifier(identifier)))
        return cell;
    auto* cell = ZqBaseTableViewCell::create<Cell>(style, identifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}

// The centred blue caption that ends a cut section.
UITableViewCell* searchMoreCell(UITableView* tableView, const QString& caption)
{
    auto* cell = tableView->dequeueReusableCellWithIdentifier(SearchKindCellHandler::kMoreCellIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, SearchKindCellHandler::kMoreCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
        cell->textLabel()->setTextColor(QColor(0x11, 0x73, 0xd1));
        cell->textLabel()->setFont(UIFont::systemFontOfSize(12));
        cell->textLabel()->setTextAlignment(NSTextAlignment::Center);
    }
    cell->textLabel()->setText(caption);
    return cell;
}

} // namespace

SearchKindCellHandler::SearchKindCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> next,
                                             std::shared_ptr<SearchService> searchService, quint64 categoryKey, QString listKey)
    : ZqBaseCellHandler(controller, std::move(next)), m_searchService(std::move(searchService)), m_categoryKey(categoryKey),
      m_listKey(std::move(listKey))
{
}

bool SearchKindCellHandler::currentSectionisScopeSection(qint64 section) const
{
    return m_searchService && m_searchService->getGroupCateKeyWithSection(section) == m_categoryKey;
}

std::shared_ptr<ZqBaseModel> SearchKindCellHandler::itemAt(const NSIndexPath& indexPath, const QVariant& data) const
{
    const SearchService::SearchList list = data.value<SearchResultData>().result.value(m_listKey);
    if (!list || indexPath.row() < 0 || indexPath.row() >= list->count())
        return nullptr;
    return list->objectAtIndex(indexPath.row());
}

qint64 SearchKindCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (!currentSectionisScopeSection(section))
        return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data)
                             : ZqBaseCellHandler::numberOfRowsInSection(tableView, section, data);
    const SearchService::SearchList list = data.value<SearchResultData>().result.value(m_listKey);
    return list ? list->count() : 0;
}

double SearchKindCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (!currentSectionisScopeSection(indexPath.section()))
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
    return std::dynamic_pointer_cast<SearchViewMoreItem>(itemAt(indexPath, data)) ? kMoreHeight : kResultHeight;
}

UITableViewCell* SearchKindCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                              const QVariant& data)
{
    if (!currentSectionisScopeSection(indexPath.section()))
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    const std::shared_ptr<ZqBaseModel> item = itemAt(indexPath, data);
    if (const auto more = std::dynamic_pointer_cast<SearchViewMoreItem>(item))
        return searchMoreCell(tableView, more->text);
    if (UITableViewCell* cell = resultCell(tableView, item, data.value<SearchResultData>().keyword))
        return cell;
    return ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
}

void SearchKindCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (!currentSectionisScopeSection(indexPath.section())) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    const std::shared_ptr<ZqBaseModel> item = itemAt(indexPath, data);
    if (std::dynamic_pointer_cast<SearchViewMoreItem>(item)) {
        const SearchResultData asked = data.value<SearchResultData>();
        auto* more = MoreSearchScopeResultViewController::initWithSearchKey(asked.keyword, asked.total);
        more->setType(qint32(m_categoryKey));
        zq_pushViewController(controller(), more, true);
        return;
    }
    if (item)
        openResult(item);
}

SearchPostResultCellHandler::SearchPostResultCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> next,
                                                         std::shared_ptr<SearchService> searchService)
    : SearchKindCellHandler(controller, std::move(next), std::move(searchService), SearchService::kSearchPost,
                            SearchService::SearchPostKey)
{
}

UITableViewCell* SearchPostResultCellHandler::resultCell(UITableView* tableView, const std::shared_ptr<ZqBaseModel>& item,
                                                         const QString& keyword)
{
    const auto post = std::dynamic_pointer_cast<SearchPost>(item);
    if (!post)
        return nullptr;
    auto* cell = reusedOrNewSearchCell<SearchPostResultCell>(tableView, SearchPostResultCell::kReuseIdentifier,
                                                             UITableViewCellStyle::Subtitle);
    cell->setController(controller());
    cell->drawCellWithSearchPost(post, keyword);
    return cell;
}

void SearchPostResultCellHandler::openResult(const std::shared_ptr<ZqBaseModel>& item)
{
    const auto post = std::dynamic_pointer_cast<SearchPost>(item);
    if (!post || !post->post)
        return;
    pushSquareScreen(controller(), [&](LifeSquareContract& square) {
        return square.createPostDetailViewControllerWithPostInfo(post->post, {});
    });
}

SearchTeamResultCellHandler::SearchTeamResultCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> next,
                                                         std::shared_ptr<SearchService> searchService)
    : SearchKindCellHandler(controller, std::move(next), std::move(searchService), SearchService::kSearchTeam,
                            SearchService::SearchTeamKey)
{
}

UITableViewCell* SearchTeamResultCellHandler::resultCell(UITableView* tableView, const std::shared_ptr<ZqBaseModel>& item,
                                                         const QString& keyword)
{
    const auto team = std::dynamic_pointer_cast<TeamInfo>(item);
    if (!team)
        return nullptr;
    auto* cell = reusedOrNewSearchCell<SearchTeamResultCell>(tableView, SearchTeamResultCell::kReuseIdentifier,
                                                             UITableViewCellStyle::Subtitle);
    cell->drawCellWithSearchScope(team, keyword);
    return cell;
}

void SearchTeamResultCellHandler::openResult(const std::shared_ptr<ZqBaseModel>& item)
{
    const auto team = std::dynamic_pointer_cast<TeamInfo>(item);
    if (!team)
        return;
    pushSquareScreen(controller(), [&](LifeSquareContract& square) {
        return square.CreateTeamSideMenuViewControllerTeamID(team->teamId, team->name);
    });
}

SearchCommunityResultCellHandler::SearchCommunityResultCellHandler(UIViewController* controller,
                                                                   std::unique_ptr<ZqBaseCellHandler> next,
                                                                   std::shared_ptr<SearchService> searchService)
    : SearchKindCellHandler(controller, std::move(next), std::move(searchService), SearchService::kSearchCommunity,
                            SearchService::SearchCommunityKey)
{
}

UITableViewCell* SearchCommunityResultCellHandler::resultCell(UITableView* tableView, const std::shared_ptr<ZqBaseModel>& item,
                                                              const QString& keyword)
{
    const auto community = std::dynamic_pointer_cast<CommunityDetailInfo>(item);
    if (!community)
        return nullptr;
    auto* cell = reusedOrNewSearchCell<SearchCommunityCell>(tableView, SearchCommunityCell::kReuseIdentifier,
                                                            UITableViewCellStyle::Subtitle);
    cell->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
    cell->drawCellWithCommunityInfo(community, {keyword});
    return cell;
}

void SearchCommunityResultCellHandler::openResult(const std::shared_ptr<ZqBaseModel>& item)
{
    const auto community = std::dynamic_pointer_cast<CommunityInfo>(item);
    if (!community)
        return;
    pushSquareScreen(controller(), [&](LifeSquareContract& square) {
        return square.CreateJumpToCommunityHomeViewControllerWithCommunityID(community->communityId, community->name);
    });
}
