// Fuzzes the JSON models of server replies: the rest of the input parsed as a reply, as the
// JSON response serializer does, and handed to the decoder the first byte picks (the forum SDK's
// models and business-error record through the JSON adapter, the user record and avatar-change
// increment, the square's home record, the organisation's class and people records, the group
// service's groups, discussions and members, the school menu, the update check's reply).
// Records that are also written as request bodies must read back to the same body; the list
// decoders give no more records than the reply lists.
#include "FuzzSetUp.h"

#include "forum_sdk/model/ForumCoreRecords.h"
#include "forum_sdk/model/ForumListPages.h"
#include "forum_sdk/model/ForumMessageBoxModels.h"
#include "forum_sdk/model/ForumNewsModels.h"
#include "forum_sdk/model/ForumPCFModels.h"
#include "forum_sdk/model/ForumPostModels.h"
#include "forum_sdk/model/ForumSearchModels.h"
#include "forum_sdk/model/ForumTeamModels.h"

#include "group/core/GroupReplies.h"

#include "news/model/SchoolHomePageInfo.h"

#include "org/core/OrgRecordDecoding.h"

#include "shell/core/UpdateReply.h"

#include "square/model/SquareInfo.h"

#include "user/core/DetailUserInfo.h"
#include "user/core/UserFaceInc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <variant>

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

void check(bool holds)
{
    if (!holds)
        std::abort();
}

constexpr std::uint32_t kUnit = 1001;

void readUserFaceIncrement(const QVariant& json)
{
    const std::optional<UserFaceInc> increment = UserFaceInc::fromJSONDictionary(json);
    check(!increment || json.typeId() == QMetaType::QVariantMap);
}

void readClass(const QVariant& json)
{
    const ClassInfoPtr info = org_record_decoding::classInfo(json.toMap());
    check(!info || info->dwClassId != 0);
    check(ClassInfo::instanceFromJsonOfDict(json.toMap(), kUnit)->dwUnitId == kUnit);
}

// The people lists are also read straight from their JSON records, which must give the profiles
// of the records' variant maps.
void readPeople(const QVariant& json)
{
    for (const QVariant& entry : json.toList()) {
        check(org_record_decoding::studentProfile(entry.toMap(), kUnit)->dwType == 2);
        check(org_record_decoding::staffProfile(entry.toMap(), kUnit)->dwUnitID == kUnit);
    }
    for (const QJsonValue& entry : QJsonValue::fromVariant(json).toArray()) {
        const QJsonObject record = entry.toObject();
        const QVariantMap dict = record.toVariantMap();
        check(*org_record_decoding::studentProfileFromJson(record, kUnit) == *org_record_decoding::studentProfile(dict, kUnit));
        check(*org_record_decoding::staffProfileFromJson(record, kUnit) == *org_record_decoding::staffProfile(dict, kUnit));
    }
}

void readGroup(const QVariant& json)
{
    (void)group_replies::praseGroupInfo(json.toMap());
    (void)group_replies::praseSearchGroupInfo(json.toMap());
    check(group_replies::praseDiscussionInfo(json.toMap())->dwType == GroupInfo::kDiscussionCategory);
}

void readGroupLists(const QVariant& json)
{
    const QVariantList items = json.toMap().value(QStringLiteral("groups")).toList();
    for (const GroupInfoPtr& group : group_replies::prasePersonalGroup(items))
        check(group->dwVideoType == 0 && group->bIsAlreadyJoin);
    check(group_replies::prasePersonalGroup(items).size() <= items.size());
    check(group_replies::decodeSearchResultArr(items).size() == items.size());
    check(group_replies::praseDiscussionList(items).size() == items.size());
}

void readGroupMembers(const QVariant& json)
{
    const QVariantMap reply = json.toMap();
    const QVariantList updated = reply.value(QStringLiteral("updatemember")).toList();
    for (const GroupMemberInfoPtr& member : group_replies::praseGroupMemberListForGid(7, updated, {}))
        check(member->dwGid == 7);
    const QVariantList members = reply.value(QStringLiteral("members")).toList();
    check(group_replies::praseDiscussionMemberList(members, 8).size() == members.size());
}

void readSchoolMenu(const QVariant& json)
{
    const std::optional<SchoolHomePageInfoList> menu = SchoolHomePageInfoList::fromJson(json);
    if (menu)
        check(menu->infoList.size() == json.toMap().value(QStringLiteral("data")).toList().size());
}

// The reply with the status its number of keys picks: a release comes only from an object
// answered 200 or 404.
void readUpdateReply(const QVariant& json)
{
    const std::int64_t statuses[] = {200, 500, 404, 0};
    const std::int64_t status = statuses[json.toMap().size() % 4];
    const auto reply = update_reply::decode(json, status);
    const bool counts = json.typeId() == QMetaType::QVariantMap && (status == 200 || status == 404);
    check(std::holds_alternative<update_reply::Release>(reply) == counts);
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
        readUserFaceIncrement,
        readClass,
        readPeople,
        readGroup,
        readGroupLists,
        readGroupMembers,
        readSchoolMenu,
        readUpdateReply,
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
