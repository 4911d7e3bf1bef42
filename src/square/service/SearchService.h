#pragma once

#include "square/cache/SquareCacheManager.h"
#include "square/model/SearchRecords.h"

#include "foundation/foundation_framework/ZqBaseService.h"

#include "platform/Error.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// The engine behind the square's search panels: teams and posts searched on the forum, and
// communities on the square's server, side by side; the found items kept in the square cache's
// six search lists and grouped into sections for the panels; each kind paged by 20.
//
// Not shared: every panel and more-results screen makes its own with
// ZqBaseService::create<SearchService>() and keeps it. The cache lists are process-wide, so only
// the current search of the panel on screen should write them.
//
// Every search carries a generation. A combined search and a one-kind update start a new one; a
// next page keeps the current one. An answer whose generation is no longer the service's current
// one is dropped before it touches a list or a counter, and none of its blocks is called: a late
// answer for an old keyword never replaces or mixes with the rows of the new one.
//
// Threads: the fields, the cache lists and every block belong to the main thread. The combined
// search, the next page and the one-kind update are called there and return at once; their
// requests run on the global queue. The one-page searches block on their request and must be
// called off the main thread; they store their page on the main queue, waiting for it. Work in
// flight holds the service weakly: once it is released, nothing is stored and no block runs.
class SearchService : public ZqBaseService {
public:
    // Category keys of the three kinds.
    static constexpr quint64 kSearchTeam = 501;
    static constexpr quint64 kSearchCommunity = 502;
    static constexpr quint64 kSearchPost = 503;
    // Keys of the grouped result.
    static inline const QString SearchTeamKey = QStringLiteral("SearchTeamKey");
    static inline const QString SearchCommunityKey = QStringLiteral("SearchCommunityKey");
    static inline const QString SearchPostKey = QStringLiteral("SearchPostKey");
    // The captions of the view-more rows.
    static inline const QString kMoreTeams = QStringLiteral("查看更多小组结果");
    static inline const QString kMoreCommunities = QStringLiteral("查看更多社团结果");
    static inline const QString kMorePosts = QStringLiteral("查看更多帖子结果");

    // Way types: the first page (counter and total reset, the kind's list replaced) or the next
    // page (appended).
    static constexpr qint64 kWayLatest = 1;
    static constexpr qint64 kWayMore = 2;
    static constexpr quint64 kSearchPageSize = 20;
    // Items a section shows when two or three kinds were found.
    static constexpr qsizetype kGroupedPosts = 10;
    static constexpr qsizetype kGroupedTeams = 3;
    static constexpr qsizetype kGroupedCommunities = 3;

    using SearchList = SquareCacheListPtr<ZqBaseModel>;
    // Section key to the cache list itself, so later changes to the list show through.
    using SearchDataDict = QMap<QString, SearchList>;
    using FailureTextBlock = std::function<void(const QString& message)>;
    // (the grouped result, posts total, communities total, teams total, has-more)
    using GroupedBlock = std::function<void(const SearchDataDict& result, quint64 postsTotal, quint64 communityTotal,
                                            quint64 teamTotal, bool hasMore)>;
    using MoreBlock = std::function<void(bool hasMore)>;
    using PageBlock = std::function<void(quint64 total, bool hasMore)>;
    using CommunityPageBlock = std::function<void(const QStringList& words, quint64 total, bool hasMore)>;

    ~SearchService() override;

    // Main thread only, like everything below that is not marked otherwise.
    bool isSearchCommunity = false;
    // The next page of each kind; 1 before the first page.
    quint64 postsPage = 1;
    quint64 teamPage = 1;
    quint64 communityPage = 1;
    SearchDataDict searchDataDict;
    // The number of matches the server reported for each kind.
    quint64 postsTotal = 0;
    quint64 teamTotal = 0;
    quint64 communityTotal = 0;
    // The category keys present in searchDataDict, ascending: one per section.
    QList<quint64> key;

    // The panels' entry: way type 1 runs the combined search; any other the next page, whose
    // success gets the grouped result with three zero totals.
    void getPostsAndScopesListWithKeyWord(const QString& keyword, qint64 wayType, GroupedBlock success,
                                          FailureTextBlock failure);
    // Empties the six lists and searches the kinds side by side (communities only with
    // isSearchCommunity). A keyword that is blank once trimmed sends nothing and calls neither
    // block. When any kind fails only `failure` runs, with the text of the last failure handled.
    void getLastedScopesAndPostsWithKeyWord(const QString& keyword, GroupedBlock success, FailureTextBlock failure);
    // The next page of the kind being paged (posts when postsTotal is not 0, else communities when
    // communityTotal is not 0, else teams); its section then shows all it has loaded.
    void getMoreScopesOrPostsWithKeyWord(const QString& keyword, MoreBlock success, FailureTextBlock failure);
    // Searches one kind again from its first page and rebuilds the grouped result; the other
    // kinds keep theirs. A failure's text comes first, then the completion all the same.
    void getUpdateWithKeyWord(const QString& keyword, quint64 type, GroupedBlock success, FailureTextBlock failure);

    // One page of a kind, blocking: never on the main thread. Success gets the reply's total and
    // whether the page was full. A blank keyword (posts and teams) empties the shown results and
    // sends nothing.
    void getPostsListWithKeyWord(const QString& keyword, qint64 wayType, PageBlock success, FailureTextBlock failure);
    void getSearchTeamByKeyWord(const QString& keyword, qint64 wayType, PageBlock success, FailureTextBlock failure);
    void getSearchCommunityWithHotWord(const QString& keyword, qint64 wayType, CommunityPageBlock success,
                                       FailureTextBlock failure);

    // Rebuilds the grouped result from the three more lists; answers has-more (only when one kind
    // was found and fewer of it are loaded than the server has).
    bool hanleData();
    // The first `maxNum` items and, when the kind's total is also beyond `maxNum`, its view-more
    // row; a list of at most `maxNum` items whole.
    QList<std::shared_ptr<ZqBaseModel>> getArrayFromArray(const QList<std::shared_ptr<ZqBaseModel>>& array, qsizetype maxNum,
                                                          quint64 type) const;
    void sortAllKey();
    // The category key of a section; none beyond the sections shown.
    std::optional<quint64> getGroupCateKeyWithSection(qsizetype section) const;
    // Whether the keyword is empty once blanks (not line breaks) are trimmed; when it is, the
    // shown results are emptied on the main queue (waited for). Any thread.
    bool isKeywordAreEmpty(const QString& keyword);

    // The forum's complex search of the keyword, as a record.
    void getScopeAndPostListWithKeyWord(const QString& keyword, std::function<void(const std::shared_ptr<ComplexSearchResult>&)> success,
                                        FailureTextBlock failure);
    // The same search, keeping only its three totals; errors are ignored and no block runs.
    void getLastedSearchInfoWithKeyWord(const QString& keyword);

    // The current generation (any thread).
    quint64 generation() const { return m_generation.load(); }

protected:
    friend class ZqBaseService;
    SearchService() = default;

private:
    enum class Kind { Post, Team, Community };
    struct PageRequest;
    struct PageOutcome;
    using StoredBlock = std::function<void(SearchService& service, const PageOutcome& outcome)>;

    static PageOutcome runPage(const std::weak_ptr<SearchService>& weak, const PageRequest& request, const StoredBlock& stored);
    static bool isBlankKeyword(const QString& keyword);
    static Kind kindOf(quint64 type);
    static void deliverFailure(const std::weak_ptr<SearchService>& weak, quint64 generation, const std::optional<platform::Error>& error,
                               FailureTextBlock failure);

    std::weak_ptr<SearchService> weakSelf();
    quint64& pageOf(Kind kind);
    quint64& totalOf(Kind kind);
    static SearchList moreListOf(Kind kind);
    static SearchList shownListOf(Kind kind);
    void emptyShownResults();
    void emptyAllLists();

    std::atomic<quint64> m_generation{0}; // written on the main thread only
};
