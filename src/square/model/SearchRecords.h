#pragma once

// The records of the square's searches: found posts with their matched passage, pages of found
// posts and communities, the forum's complex search result, hot words, found scopes, and the
// view-more row that ends a cut section of the grouped result.

#include "square/model/CommunityRecords.h"
#include "square/model/PostInfo.h"

#include "ui_framework/model/CommonList.h"

#include "forum_sdk/model/ForumSearchModels.h"

#include <QStringList>

// One hot search word of the community search. The community result cells also use it to
// remember a word they matched (`keyWord`) and where it matched in a text (`hit`).
struct HotWordInfo : ZqBaseModel {
    QString keyWord; // "keywords"
    double hit = 0;  // "hits"

    FORUM_KEY_TABLE(HotWordInfo)
};

// A list of hot words: {"total", "list" of HotWordInfo}.
class HotWordList : public CommonList {
public:
    QList<std::shared_ptr<HotWordInfo>> hotWords() const;

    static std::vector<ZEBJSONProperty<HotWordList>> JSONKeyPathsByPropertyKey() { return listPropertiesOf<HotWordList>(); }
};

// A page of a community search (items: CommunityDetailInfo) with the words the server matched.
class SearchCommunityList : public CommonList {
public:
    std::optional<QStringList> words;

    // The page's communities, in reply order.
    QList<std::shared_ptr<CommunityDetailInfo>> communities() const;

    static std::vector<ZEBJSONProperty<SearchCommunityList>> JSONKeyPathsByPropertyKey();
};

// One post found by a search, with the passage that matched. `document` (the rich text of the
// passage) is parsed on first read, so records built on a background queue never parse.
struct SearchPost : HotPost {
    quint64 postId = 0;
    QString matchText;

    // From a forum search hit: the post with thumbnail addresses (size type 160) for its scope
    // and its pictures (files of type 0 only, in file order), the scope name cut to a weight of
    // 20 with "..." when it was cut.
    static std::shared_ptr<SearchPost> initWithForumPost(const ForumSearchPost& found);

    const STDocumentPtr& document() const { return m_document.documentOf(matchText); }
    void setDocument(STDocumentPtr document) { m_document.set(std::move(document), matchText); }

    // The scope name as a search result shows it.
    static QString cutScopeName(const QString& name);

private:
    SquareTextDocument m_document;
};

// One page of found posts.
struct SearchPostList : ZqBaseModel {
    quint64 total = 0;
    QList<std::shared_ptr<SearchPost>> posts;
};

// The forum's complex search: the first matches of each kind with the totals of all matches.
struct ComplexSearchResult : ZqBaseModel {
    quint64 teamTotal = 0;
    QList<std::shared_ptr<TeamInfo>> teamArr;
    quint64 communityTotal = 0;
    QList<std::shared_ptr<CommunityInfo>> communityArr;
    quint64 postTotal = 0;
    QList<std::shared_ptr<PostInfo>> postArr;

    // Teams get the full-size picture of their file id, communities keep their avatar text.
    static std::shared_ptr<ComplexSearchResult> initWithForumComplexSearchResult(const ForumComplexSearchResult& result);
};

// One community or team found by a scope search.
struct SearchScope : ScopeInfo {
    QString intro;
    quint64 total = 0;

    FORUM_KEY_TABLE(SearchScope)
};

// A page of found scopes.
struct SearchScopeList : ZqBaseModel {
    quint64 total = 0; // "search_total"
    QList<std::shared_ptr<SearchScope>> scopes;

    FORUM_KEY_TABLE(SearchScopeList)
};

// The caption row that ends a section of the grouped search result when the kind has more
// matches than the section shows ("查看更多小组结果" and its kin).
struct SearchViewMoreItem : ZqBaseModel {
    QString text;

    static std::shared_ptr<SearchViewMoreItem> withText(const QString& text);
};
