#include "square/service/SearchService.h"

#include "square/core/SquareNetRequest.h"
#include "square/net/CommunityRequests.h"

#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/service/ForumComplexSearchServiceProtocol.h"
#include "forum_sdk/service/ForumPostServiceProtocol.h"
#include "forum_sdk/service/ForumTeamServiceProtocol.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"

#include "platform/DispatchGroup.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/SoftAssert.h"

#include <algorithm>
#include <mutex>
#include <utility>

using namespace Qt::StringLiterals;
using platform::DispatchQueue;

struct SearchService::PageRequest {
    Kind kind = Kind::Post;
    QString keyword;
    qint64 wayType = kWayLatest;
    quint64 generation = 0;
    // Whether the reply's total becomes the kind's total.
    bool storeTotal = false;
};

struct SearchService::PageOutcome {
    enum Status { Stored, Blank, Dropped, Failed };
    Status status = Dropped;
    quint64 total = 0;
    bool hasMore = false;
    QStringList words;
    std::optional<platform::Error> error;
};

namespace {

// What one request brought back, before it is stored.
struct FoundPage {
    QList<std::shared_ptr<ZqBaseModel>> items;
    quint64 total = 0;
    QStringList words;
};

std::optional<platform::Error> errorOrParseError(const platform::Error& error)
{
    if (!error.domain.isEmpty() || error.code != 0)
        return error;
    return ZqHTTPErrorManager::httpResponseDataPraseError();
}

platform::Result<FoundPage> searchPosts(const QString& keyword, quint64 page)
{
    platform::Error error;
    const auto found = ForumServiceManager::currentManager()->postService()->syncSearchPostWithKeyWord(
        keyword, page, SearchService::kSearchPageSize, &error);
    if (!found) {
        const platform::Error failure = *errorOrParseError(error);
        LOG_ERROR("get posts failed, the errorCode = %ld", failure.code);
        return failure;
    }
    FoundPage result;
    result.total = found->total;
    for (const auto& item : found->posts) {
        if (item)
            result.items << SearchPost::initWithForumPost(*item);
    }
    return result;
}

platform::Result<FoundPage> searchTeams(const QString& keyword, quint64 page)
{
    platform::Error error;
    const auto found = ForumServiceManager::currentManager()->teamService()->syncGetSearchTeamByKeyWord(
        keyword, page, SearchService::kSearchPageSize, &error);
    if (!found) {
        const platform::Error failure = *errorOrParseError(error);
        LOG_ERROR("get teams failed, the errorCode = %ld", failure.code);
        return failure;
    }
    FoundPage result;
    result.total = found->total;
    for (const auto& item : found->list) {
        if (item)
            result.items << TeamInfo::initWithForumTeam(*item);
    }
    return result;
}

platform::Result<FoundPage> searchCommunities(const QString& keyword, quint64 page)
{
    std::optional<platform::Result<FoundPage>> outcome;
    square_net::netReqSyncSearchCommunityListByFilter(
        u"hotword"_s, keyword, page, SearchService::kSearchPageSize,
        [&](const std::shared_ptr<SearchCommunityList>& list) {
            FoundPage result;
            result.total = list->total;
            result.words = list->words.value_or(QStringList());
            for (const std::shared_ptr<CommunityDetailInfo>& community : list->communities()) {
                // Fresh records no one else holds yet: made ready for the lists here.
                if (!community->avatar.isEmpty())
                    community->avatar = SquareNetRequest::getCommunityAvatarWithFkey(community->avatar, community->communityId);
                community->intro.remove(u'\n');
                result.items << community;
            }
            outcome = std::move(result);
        },
        [&](const platform::Error& error) { outcome = error; });
    if (!outcome)
        return ZqHTTPErrorManager::httpResponseDataPraseError();
    return std::move(*outcome);
}

} // namespace

SearchService::~SearchService()
{
    searchDataDict.clear();
    LOG_INFO("search service released");
}

std::weak_ptr<SearchService> SearchService::weakSelf()
{
    return std::static_pointer_cast<SearchService>(shared_from_this());
}

quint64& SearchService::pageOf(Kind kind)
{
    switch (kind) {
    case Kind::Post:
        return postsPage;
    case Kind::Team:
        return teamPage;
    case Kind::Community:
        break;
    }
    return communityPage;
}

quint64& SearchService::totalOf(Kind kind)
{
    switch (kind) {
    case Kind::Post:
        return postsTotal;
    case Kind::Team:
        return teamTotal;
    case Kind::Community:
        break;
    }
    return communityTotal;
}

SearchService::SearchList SearchService::moreListOf(Kind kind)
{
    SquareCacheManager& cache = SquareCacheManager::instance();
    switch (kind) {
    case Kind::Post:
        return cache.morePostsArray();
    case Kind::Team:
        return cache.moreTeamsArray();
    case Kind::Community:
        break;
    }
    return cache.moreCommunityArray();
}

SearchService::SearchList SearchService::shownListOf(Kind kind)
{
    SquareCacheManager& cache = SquareCacheManager::instance();
    switch (kind) {
    case Kind::Post:
        return cache.searchPostsArray();
    case Kind::Team:
        return cache.searchTeamsArray();
    case Kind::Community:
        break;
    }
    return cache.searchCommunityArray();
}

SearchService::Kind SearchService::kindOf(quint64 type)
{
    if (type == kSearchPost)
        return Kind::Post;
    if (type == kSearchCommunity)
        return Kind::Community;
    return Kind::Team;
}

void SearchService::emptyShownResults()
{
    for (Kind kind : {Kind::Post, Kind::Team, Kind::Community})
        shownListOf(kind)->removeAllObjects();
    searchDataDict.clear();
}

void SearchService::emptyAllLists()
{
    for (Kind kind : {Kind::Post, Kind::Team, Kind::Community}) {
        shownListOf(kind)->removeAllObjects();
        moreListOf(kind)->removeAllObjects();
    }
}

bool SearchService::isBlankKeyword(const QString& keyword)
{
    // Blanks only (spaces of every width and tabs): a line break is a character of the keyword here.
    return std::all_of(keyword.cbegin(), keyword.cend(),
                       [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; });
}

bool SearchService::isKeywordAreEmpty(const QString& keyword)
{
    if (!isBlankKeyword(keyword))
        return false;
    std::weak_ptr<SearchService> weak = weakSelf();
    DispatchQueue::main()->sync([weak] {
        if (auto service = weak.lock())
            service->emptyShownResults();
    });
    return true;
}

SearchService::PageOutcome SearchService::runPage(const std::weak_ptr<SearchService>& weak, const PageRequest& request,
                                                  const StoredBlock& stored)
{
    PageOutcome outcome;
    if (!TV_ASSERT(!DispatchQueue::main()->isCurrent()))
        return outcome;
    const std::shared_ptr<DispatchQueue> main = DispatchQueue::main();
    if (request.kind != Kind::Community && isBlankKeyword(request.keyword)) {
        main->sync([&] {
            if (auto service = weak.lock())
                service->emptyShownResults();
        });
        outcome.status = PageOutcome::Blank;
        return outcome;
    }

    // The counters change on the main thread only, and a search already superseded asks nothing.
    std::optional<quint64> page;
    main->sync([&] {
        auto service = weak.lock();
        if (!service || service->generation() != request.generation)
            return;
        if (request.wayType == kWayLatest) {
            service->pageOf(request.kind) = 1;
            service->totalOf(request.kind) = 0;
        }
        page = service->pageOf(request.kind);
    });
    if (!page)
        return outcome;

    platform::Result<FoundPage> found = request.kind == Kind::Post   ? searchPosts(request.keyword, *page)
                                        : request.kind == Kind::Team ? searchTeams(request.keyword, *page)
                                                                     : searchCommunities(request.keyword, *page);
    if (!found) {
        outcome.status = PageOutcome::Failed;
        outcome.error = found.error();
        return outcome;
    }

    FoundPage result = std::move(found).value();
    main->sync([&] {
        auto service = weak.lock();
        if (!service || service->generation() != request.generation)
            return;
        const SearchList more = moreListOf(request.kind);
        if (request.wayType == kWayLatest)
            more->removeAllObjects();
        more->addObjectsFromArray(result.items);
        service->pageOf(request.kind) += 1;
        if (request.storeTotal)
            service->totalOf(request.kind) = result.total;
        outcome.status = PageOutcome::Stored;
        outcome.total = result.total;
        outcome.hasMore = quint64(result.items.size()) >= kSearchPageSize;
        outcome.words = result.words;
        if (stored)
            stored(*service, outcome);
    });
    return outcome;
}

void SearchService::deliverFailure(const std::weak_ptr<SearchService>& weak, quint64 generation,
                                   const std::optional<platform::Error>& error, FailureTextBlock failure)
{
    if (!failure)
        return;
    DispatchQueue::main()->async([weak, generation, text = ZqHTTPErrorManager::parseHttpError(error), failure] {
        auto service = weak.lock();
        if (service && service->generation() == generation)
            failure(text);
    });
}

void SearchService::getPostsListWithKeyWord(const QString& keyword, qint64 wayType, PageBlock success, FailureTextBlock failure)
{
    const PageRequest request{Kind::Post, keyword, wayType, generation(), false};
    const PageOutcome outcome = runPage(weakSelf(), request, [&success](SearchService&, const PageOutcome& stored) {
        if (success)
            success(stored.total, stored.hasMore);
    });
    if (outcome.status == PageOutcome::Failed)
        deliverFailure(weakSelf(), request.generation, outcome.error, std::move(failure));
}

void SearchService::getSearchTeamByKeyWord(const QString& keyword, qint64 wayType, PageBlock success, FailureTextBlock failure)
{
    const PageRequest request{Kind::Team, keyword, wayType, generation(), false};
    const PageOutcome outcome = runPage(weakSelf(), request, [&success](SearchService&, const PageOutcome& stored) {
        if (success)
            success(stored.total, stored.hasMore);
    });
    if (outcome.status == PageOutcome::Failed)
        deliverFailure(weakSelf(), request.generation, outcome.error, std::move(failure));
}

void SearchService::getSearchCommunityWithHotWord(const QString& keyword, qint64 wayType, CommunityPageBlock success,
                                                  FailureTextBlock failure)
{
    const PageRequest request{Kind::Community, keyword, wayType, generation(), false};
    const PageOutcome outcome = runPage(weakSelf(), request, [&success](SearchService&, const PageOutcome& stored) {
        if (success)
            success(stored.words, stored.total, stored.hasMore);
    });
    if (outcome.status == PageOutcome::Failed)
        deliverFailure(weakSelf(), request.generation, outcome.error, std::move(failure));
}

void SearchService::getPostsAndScopesListWithKeyWord(const QString& keyword, qint64 wayType, GroupedBlock success,
                                                     FailureTextBlock failure)
{
    if (wayType == kWayLatest) {
        getLastedScopesAndPostsWithKeyWord(keyword, std::move(success), std::move(failure));
        return;
    }
    std::weak_ptr<SearchService> weak = weakSelf();
    getMoreScopesOrPostsWithKeyWord(
        keyword,
        [weak, success = std::move(success)](bool hasMore) {
            auto service = weak.lock();
            if (service && success)
                success(service->searchDataDict, 0, 0, 0, hasMore);
        },
        std::move(failure));
}

void SearchService::getLastedScopesAndPostsWithKeyWord(const QString& keyword, GroupedBlock success, FailureTextBlock failure)
{
    emptyAllLists();
    // Even a blank keyword supersedes the searches before it: their answers must not refill the
    // lists just emptied.
    const quint64 current = ++m_generation;
    const QString trimmed = keyword.trimmed();
    if (trimmed.isEmpty())
        return;

    // The last failure of the kinds; written by the workers, read once they have all finished.
    struct Failures {
        std::mutex mutex;
        std::optional<platform::Error> last;
    };
    auto failures = std::make_shared<Failures>();
    auto group = platform::DispatchGroup::create();
    const std::weak_ptr<SearchService> weak = weakSelf();
    auto submit = [&](Kind kind) {
        group->async(DispatchQueue::global(), [weak, failures, request = PageRequest{kind, trimmed, kWayLatest, current, true}] {
            const PageOutcome outcome = runPage(weak, request, {});
            if (outcome.status == PageOutcome::Failed) {
                std::lock_guard lock(failures->mutex);
                failures->last = outcome.error;
            }
        });
    };
    submit(Kind::Post);
    if (isSearchCommunity)
        submit(Kind::Community);
    submit(Kind::Team);
    group->notify(DispatchQueue::main(), [weak, current, failures, success = std::move(success), failure = std::move(failure)] {
        auto service = weak.lock();
        if (!service || service->generation() != current)
            return;
        std::optional<platform::Error> failed;
        {
            std::lock_guard lock(failures->mutex);
            failed = failures->last;
        }
        if (failed) {
            // Nothing of the kinds that did answer is shown.
            if (failure)
                failure(ZqHTTPErrorManager::parseHttpError(failed));
            return;
        }
        const bool hasMore = service->hanleData();
        if (success)
            success(service->searchDataDict, service->postsTotal, service->communityTotal, service->teamTotal, hasMore);
    });
}

void SearchService::getMoreScopesOrPostsWithKeyWord(const QString& keyword, MoreBlock success, FailureTextBlock failure)
{
    const Kind kind = postsTotal != 0 ? Kind::Post : communityTotal != 0 ? Kind::Community : Kind::Team;
    const PageRequest request{kind, keyword, kWayMore, generation(), false};
    const std::weak_ptr<SearchService> weak = weakSelf();
    dispatch_async_counted(DispatchQueue::global(), [weak, request, success = std::move(success), failure = std::move(failure)] {
        const PageOutcome outcome = runPage(weak, request, [&success, kind = request.kind](SearchService&, const PageOutcome& stored) {
            // The section now shows everything loaded, without a view-more row.
            const SearchList shown = shownListOf(kind);
            shown->renewAllObjectsWithArray(moreListOf(kind)->getAllObjects());
            if (success)
                success(stored.hasMore);
        });
        if (outcome.status == PageOutcome::Failed)
            deliverFailure(weak, request.generation, outcome.error, failure);
    });
}

void SearchService::getUpdateWithKeyWord(const QString& keyword, quint64 type, GroupedBlock success, FailureTextBlock failure)
{
    const Kind kind = kindOf(type);
    shownListOf(kind)->removeAllObjects();
    if (kind != Kind::Post)
        moreListOf(kind)->removeAllObjects();
    const quint64 current = ++m_generation;
    const std::weak_ptr<SearchService> weak = weakSelf();
    auto group = platform::DispatchGroup::create();
    group->async(DispatchQueue::global(), [weak, request = PageRequest{kind, keyword, kWayLatest, current, true}, failure] {
        const PageOutcome outcome = runPage(weak, request, {});
        // Queued before the group ends, so the text arrives before the completion.
        if (outcome.status == PageOutcome::Failed)
            deliverFailure(weak, request.generation, outcome.error, failure);
    });
    group->notify(DispatchQueue::main(), [weak, current, success = std::move(success)] {
        auto service = weak.lock();
        if (!service || service->generation() != current)
            return;
        const bool hasMore = service->hanleData();
        if (success)
            success(service->searchDataDict, service->postsTotal, service->communityTotal, service->teamTotal, hasMore);
    });
}

bool SearchService::hanleData()
{
    struct Section {
        Kind kind;
        const QString& key;
        quint64 category;
        qsizetype grouped;
    };
    // Filled in the order posts, teams, communities; sortAllKey orders the sections.
    const Section sections[] = {{Kind::Post, SearchPostKey, kSearchPost, kGroupedPosts},
                                {Kind::Team, SearchTeamKey, kSearchTeam, kGroupedTeams},
                                {Kind::Community, SearchCommunityKey, kSearchCommunity, kGroupedCommunities}};
    QList<const Section*> found;
    for (const Section& section : sections) {
        shownListOf(section.kind)->removeAllObjects();
        if (moreListOf(section.kind)->count() > 0)
            found << &section;
    }
    searchDataDict.clear();

    bool hasMore = false;
    if (found.size() == 1) {
        const Section& only = *found.first();
        const SearchList shown = shownListOf(only.kind);
        shown->addObjectsFromArray(moreListOf(only.kind)->getAllObjects().mid(0, qsizetype(kSearchPageSize)));
        searchDataDict.insert(only.key, shown);
        // The counter points past the pages loaded: are fewer loaded than the server has?
        hasMore = pageOf(only.kind) * kSearchPageSize - kSearchPageSize < totalOf(only.kind);
    } else {
        for (const Section* section : std::as_const(found)) {
            const SearchList shown = shownListOf(section->kind);
            shown->addObjectsFromArray(getArrayFromArray(moreListOf(section->kind)->getAllObjects(), section->grouped, section->category));
            searchDataDict.insert(section->key, shown);
        }
    }
    sortAllKey();
    return hasMore;
}

QList<std::shared_ptr<ZqBaseModel>> SearchService::getArrayFromArray(const QList<std::shared_ptr<ZqBaseModel>>& array,
                                                                     qsizetype maxNum, quint64 type) const
{
    if (array.size() <= maxNum)
        return array;
    QList<std::shared_ptr<ZqBaseModel>> cut = array.mid(0, maxNum);
    const QString* caption = nullptr;
    quint64 total = 0;
    if (type == kSearchTeam) {
        caption = &kMoreTeams;
        total = teamTotal;
    } else if (type == kSearchCommunity) {
        caption = &kMoreCommunities;
        total = communityTotal;
    } else if (type == kSearchPost) {
        caption = &kMorePosts;
        total = postsTotal;
    }
    if (caption && quint64(maxNum) < total)
        cut << SearchViewMoreItem::withText(*caption);
    return cut;
}

void SearchService::sortAllKey()
{
    key.clear();
    for (auto it = searchDataDict.cbegin(); it != searchDataDict.cend(); ++it) {
        if (it.key() == SearchTeamKey)
            key << kSearchTeam;
        else if (it.key() == SearchPostKey)
            key << kSearchPost;
        else if (it.key() == SearchCommunityKey)
            key << kSearchCommunity;
    }
    std::sort(key.begin(), key.end());
}

std::optional<quint64> SearchService::getGroupCateKeyWithSection(qsizetype section) const
{
    if (section < 0 || section >= key.size())
        return std::nullopt;
    return key.at(section);
}

void SearchService::getScopeAndPostListWithKeyWord(const QString& keyword,
                                                   std::function<void(const std::shared_ptr<ComplexSearchResult>&)> success,
                                                   FailureTextBlock failure)
{
    const std::weak_ptr<SearchService> weak = weakSelf();
    ForumServiceManager::currentManager()->searchService()->getComplexSearchInfoWithKeyWord(
        keyword,
        [weak, success = std::move(success)](const std::shared_ptr<ForumComplexSearchResult>& result) {
            if (weak.expired() || !success)
                return;
            success(result ? ComplexSearchResult::initWithForumComplexSearchResult(*result)
                           : std::make_shared<ComplexSearchResult>());
        },
        [weak, failure = std::move(failure)](const platform::Error& error) {
            if (!failure)
                return;
            ZqBaseService::handleErrorMessage(error, [weak, failure](const QString& text) {
                if (!weak.expired())
                    failure(text);
            });
        });
}

void SearchService::getLastedSearchInfoWithKeyWord(const QString& keyword)
{
    const std::weak_ptr<SearchService> weak = weakSelf();
    ForumServiceManager::currentManager()->searchService()->getComplexSearchInfoWithKeyWord(
        keyword,
        [weak](const std::shared_ptr<ForumComplexSearchResult>& result) {
            auto service = weak.lock();
            if (!service || !result)
                return;
            service->postsTotal = result->postTotal;
            service->teamTotal = result->teamTotal;
            service->communityTotal = result->communityTotal;
        },
        [](const platform::Error&) {});
}
