#include "square/model/SearchRecords.h"

#include "square/model/SquarePostCommentProcessor.h"

#include "shell/image/ImageSaveNetRequest.h"

using namespace Qt::StringLiterals;

namespace {

// The image service's size type of the thumbnails a search result shows.
constexpr qint64 kSearchThumbSize = 160;

QString thumbOf(quint64 fileId)
{
    return ImageSaveNetRequest::thumbImageFullURLWithFileId(QString::number(fileId), kSearchThumbSize);
}

// The items of a mapped page that are records of T, in order.
template<typename T>
QList<std::shared_ptr<T>> itemsOf(const CommonList& page)
{
    QList<std::shared_ptr<T>> items;
    if (!page.list)
        return items;
    for (const QVariant& item : *page.list) {
        if (std::shared_ptr<T> record = zeb_modelCast<T>(item))
            items << std::move(record);
    }
    return items;
}

} // namespace

QList<std::shared_ptr<HotWordInfo>> HotWordList::hotWords() const
{
    return itemsOf<HotWordInfo>(*this);
}

QList<std::shared_ptr<CommunityDetailInfo>> SearchCommunityList::communities() const
{
    return itemsOf<CommunityDetailInfo>(*this);
}

QString SearchPost::cutScopeName(const QString& name)
{
    const QString cut = SquarePostCommentProcessor::cutOutContent(name, 20);
    return cut.size() < name.size() ? cut + u"..."_s : cut;
}

std::shared_ptr<SearchPost> SearchPost::initWithForumPost(const ForumSearchPost& found)
{
    auto record = std::make_shared<SearchPost>();
    record->postId = found.postId;
    record->matchText = found.matchText;
    if (!found.post) {
        record->post = std::make_shared<PostInfo>();
        record->post->postId = found.postId;
        record->post->user = std::make_shared<SquareUserInfo>();
        record->post->scope = std::make_shared<ScopeInfo>();
        return record;
    }
    const ForumPostInfo& forumPost = *found.post;
    record->heat = forumPost.heat;
    // The post as every square list builds it, then what a search result shows differently:
    // thumbnails instead of full pictures, only the pictures among the files, a short scope name.
    record->post = PostInfo::initWithForumPost(forumPost);
    if (forumPost.scope) {
        record->post->scope->name = cutScopeName(forumPost.scope->name);
        record->post->scope->avatar = thumbOf(forumPost.scope->avatarId);
    }
    QStringList pictures;
    if (forumPost.files) {
        for (const auto& file : *forumPost.files) {
            if (file && file->type == ForumFileTypeImage)
                pictures << thumbOf(file->fileId);
        }
    }
    record->post->imageURLs = pictures;
    return record;
}

std::shared_ptr<ComplexSearchResult> ComplexSearchResult::initWithForumComplexSearchResult(const ForumComplexSearchResult& result)
{
    auto record = std::make_shared<ComplexSearchResult>();
    record->teamTotal = result.teamTotal;
    record->communityTotal = result.communityTotal;
    record->postTotal = result.postTotal;
    if (result.teamArr) {
        for (const auto& forumTeam : *result.teamArr) {
            if (!forumTeam)
                continue;
            auto team = std::make_shared<TeamInfo>();
            team->teamId = forumTeam->teamId;
            team->name = forumTeam->name;
            team->intro = forumTeam->intro;
            team->avatar = ImageSaveNetRequest::originalImageFullURLWithFileId(QString::number(forumTeam->avatar));
            team->avatarId = forumTeam->avatar;
            team->followTotal = forumTeam->membernum;
            team->role = forumTeam->role;
            record->teamArr << team;
        }
    }
    if (result.postArr) {
        for (const auto& forumPost : *result.postArr) {
            if (forumPost)
                record->postArr << PostInfo::initWithForumPost(*forumPost);
        }
    }
    if (result.communityArr) {
        for (const auto& forumCommunity : *result.communityArr) {
            if (!forumCommunity)
                continue;
            auto community = std::make_shared<CommunityInfo>();
            community->communityId = forumCommunity->communityId;
            community->name = forumCommunity->name;
            community->intro = forumCommunity->intro;
            community->avatar = forumCommunity->avatar;
            community->membersTotal = forumCommunity->membersTotal;
            community->imGroupId = forumCommunity->imGroupId;
            community->role = forumCommunity->role;
            record->communityArr << community;
        }
    }
    return record;
}

std::vector<ZEBJSONProperty<SearchScope>> SearchScope::makeJSONKeyPaths()
{
    using T = SearchScope;
    using P = ZEBJSONProperty<T>;
    static const forum::ValueTable types{{qint64(TypeTeam), TypeTeam}, {qint64(TypeCommunity), TypeCommunity}};
    return {P::member<quint64>(u"scopeId"_s, u"id"_s, &T::scopeId),
            forum::valueTable<T>(u"type"_s, u"type"_s, &T::type, types),
            P::member<QString>(u"name"_s, u"name"_s, &T::name),
            P::member<QString>(u"avatar"_s, u"avatar"_s, &T::avatar),
            P::member<quint64>(u"role"_s, u"role"_s, &T::role),
            P::member<QString>(u"intro"_s, u"intro"_s, &T::intro),
            P::member<quint64>(u"total"_s, u"total"_s, &T::total)};
}

std::vector<ZEBJSONProperty<SearchScopeList>> SearchScopeList::makeJSONKeyPaths()
{
    using T = SearchScopeList;
    return {forum::key(u"total"_s, u"search_total"_s, &T::total),
            forum::nestedArray<SearchScope>(u"scopes"_s, u"scopes"_s, &T::scopes)};
}

std::shared_ptr<SearchViewMoreItem> SearchViewMoreItem::withText(const QString& text)
{
    auto item = std::make_shared<SearchViewMoreItem>();
    item->text = text;
    return item;
}
