// Fuzzes the JSON models of server replies: the rest of the input parsed as a reply, as the
// JSON response serializer does, and handed to the decoder the first byte picks (the forum SDK's
// models and business-error record through the JSON adapter, the user record, the square's
// home record). Records that are also written as request bodies must read back to the same body.
#include "FuzzSetUp.h"

#include "forum_sdk/model/ForumCoreRecords.h"
#include "forum_sdk/model/ForumListPages.h"
#include "forum_sdk/model/ForumMessageBoxModels.h"
#include "forum_sdk/model/ForumNewsModels.h"
#include "forum_sdk/model/ForumPCFModels.h"
#include "forum_sdk/model/ForumPostModels.h"
#include "forum_sdk/model/ForumSearchModels.h"
#include "forum_sdk/model/ForumTeamModels.h"

#include "square/model/SquareInfo.h"

#include "user/core/DetailUserInfo.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace {

template<typename T>
void mapOne(const QVariant& json)
{
    (void)forum::mapObject<T>(json);
    (void)forum::mapArray<T>(json);
}

// A body read, written and read again writes the same body.
template<typename T>
void roundTrip(const QVariant& json)
{
    const platform::Result<std::shared_ptr<T>> first = forum::mapObject<T>(json);
    if (!first)
        return;
    const QVariantMap written = first.value()->JSONDictionary();
    const platform::Result<std::shared_ptr<T>> second = forum::mapObject<T>(QVariant(written));
    if (!second || second.value()->JSONDictionary() != written)
        std::abort();
}

void readSquareInfo(const QVariant& json)
{
    const std::shared_ptr<SquareInfo> first = SquareInfo::fromJSON(json);
    if (!first)
        return;
    const QVariantMap written = first->JSONDictionary();
    const std::shared_ptr<SquareInfo> second = SquareInfo::fromJSON(written);
    if (!second || second->JSONDictionary() != written)
        std::abort();
}

using Decoder = std::function<void(const QVariant&)>;

const std::vector<Decoder>& decoders()
{
    static const std::vector<Decoder> table = {
        mapOne<ForumPostInfo>,
        mapOne<ForumPostList>,
        mapOne<ForumHotPostList>,
        mapOne<ForumReplyInfo>,
        mapOne<ForumStarPostInfo>,
        mapOne<ForumTeamCompleteInfo>,
        mapOne<ForumTeamDetailInfoList>,
        mapOne<ForumHotTeamList>,
        mapOne<ForumCommunityInfo>,
        mapOne<ForumCreateTeamResult>,
        mapOne<ForumFollowTeamResult>,
        mapOne<ForumUnreadCounter>,
        mapOne<ForumMsgBoxCommonList<ForumMyReceiveReply>>,
        mapOne<ForumMsgBoxCommonList<ForumMyReceiveMention>>,
        mapOne<ForumMyReceivePraiseList>,
        mapOne<ForumMySubscibePostList>,
        mapOne<ForumMyReplyPostInfo>,
        mapOne<ForumNewsInfo>,
        mapOne<ForumNewsTopicInfo>,
        mapOne<ForumPCFCountInfo>,
        mapOne<ForumMyFavoriteList>,
        mapOne<ForumComplexSearchResult>,
        mapOne<ForumSearchPost>,
        mapOne<ForumUserInfo>,
        mapOne<ForumPraiseList>,
        mapOne<ForumBussinesErrorInfo>,
        roundTrip<ForumFileInfo>,
        roundTrip<ForumCategoryInfo>,
        roundTrip<ForumTagInfo>,
        [](const QVariant& json) { (void)DetailUserInfo::fromJSONDictionary(json.toMap()); },
        readSquareInfo,
    };
    return table;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_set_up::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray reply(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    const QVariant json = QJsonDocument::fromJson(reply).toVariant();
    if (!json.isValid())
        return 0;
    decoders()[data[0] % decoders().size()](json);
    return 0;
}
