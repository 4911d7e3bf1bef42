// Fuzzes the guide's suggestions, the school album's pictures and a news item's comments and
// praises: the reply handed to the reader the first byte picks (the set-info reply, an album
// picture record and a picture page as the news atlas reads it, the comment page and the praise
// page as the news screens list them). The suggestions leave the current user out; an album page
// shows no more pictures than its total; a comment page gives one comment per record.
#include "JsonReply.h"

#include "news/controller/NewsAtlasItems.h"
#include "news/service/NewsService.h"

#include "photowall/core/YbQXAblumPicSingle.h"

#include "register/core/GuideSuggestions.h"

#include "forum_sdk/model/ForumCoreRecords.h"
#include "forum_sdk/model/ForumListPages.h"
#include "forum_sdk/model/ForumPostModels.h"

#include <algorithm>

using fuzz::check;

namespace {

constexpr quint64 kCurrentUid = 100001;

void readSuggestions(const QVariant& reply)
{
    for (const QNSchoolMatesModel& person : GuideSuggestions::parse(reply.toMap(), kCurrentUid).people)
        check(person.uid != kCurrentUid);
}

void readAlbum(const QVariant& reply)
{
    (void)YbQXAblumPicSingle::instanceFromJsonOfPicSingle(reply.toMap());
    const news_atlas::AlbumPictures pictures = news_atlas::albumPhotoItems(reply.toMap());
    check(pictures.items.isEmpty() || double(pictures.items.size()) <= reply.toMap().value(QStringLiteral("total")).toDouble());
}

void readComments(const QVariant& reply)
{
    const auto page = forum::initWithListModelClass<ForumList<ForumReplyInfo>>(reply);
    if (!page)
        return;
    const qsizetype records = std::count_if(page.value()->data.cbegin(), page.value()->data.cend(),
                                            [](const auto& record) { return record != nullptr; });
    check(NewsService::commentsOfPage(*page.value()).size() == records);
}

void readPraises(const QVariant& reply)
{
    const auto page = forum::mapObject<ForumPraiseList>(reply);
    if (page)
        check(NewsService::praisesOfPage(page.value()).size() <= page.value().praises.size());
}


} // namespace

const fuzz::ReplySetUp fuzz::kReplySetUp = fuzz::ReplySetUp::Plain;

const std::vector<fuzz::ReplyDecoder>& fuzz::replyDecoders()
{
    static const std::vector<ReplyDecoder> table = {readSuggestions, readAlbum, readComments, readPraises};
    return table;
}
