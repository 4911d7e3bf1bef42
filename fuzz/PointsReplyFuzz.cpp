// Fuzzes the points, sign-in and task replies: the reply handed to the reader the first byte
// picks (the points service's sign-in, level, claim and plain replies, the month's sign-ins, the
// points items and the ways to earn points, the older score and level records, and the task
// service's task list, show-off, my-task and reward records as its requests map them). The month
// gives one sign-in per entry of a readable list; an unreadable list leaves no records.
#include "JsonReply.h"

#include "experience/core/IntegralILevel.h"
#include "experience/core/IntegralItem2.h"
#include "experience/core/IntegralScore.h"
#include "experience/core/SignInInfo.h"
#include "experience/core/detail/PointsReplies.h"
#include "experience/model/FlauntInfo.h"
#include "experience/model/MyRewardInfo.h"
#include "experience/model/MyTaskInfo.h"
#include "experience/model/TasksListInfo.h"

#include "foundation_sdk/model/ZEBJSONAdapter.h"

#include <algorithm>

using fuzz::check;

namespace {

using Reader = void (*)(RequestResult&, const QVariantMap&);

fuzz::ReplyDecoder points(Reader read)
{
    return [read](const QVariant& reply) {
        RequestResult result;
        read(result, reply.toMap());
    };
}

void readMonth(const QVariant& reply)
{
    RequestResult result;
    points_replies::monthList(result, reply.toMap());
    const QVariant list = reply.toMap().value(QStringLiteral("signdata"));
    const bool readable = list.typeId() == QMetaType::QVariantList
        && std::all_of(list.toList().cbegin(), list.toList().cend(),
                       [](const QVariant& entry) { return entry.typeId() == QMetaType::QVariantMap; });
    const QVariant days = result.extendObject();
    check(days.isValid() == readable);
    if (readable)
        check(days.value<QList<SignInInfo>>().size() == list.toList().size());
}

void readOlderRecords(const QVariant& reply)
{
    (void)IntegralItem::initFromDictionary(reply);
    (void)IntegralScore::initFromDictionary(reply);
    (void)IntegralUserScore::initFromDictionary(reply);
    (void)IntegralILevel::levelFromDictionary(reply);
    (void)ActionItemExt::initFromDictionary(reply);
}

// As the task service's requests map a reply: an object to a record or the mapper's error
// (anything else they refuse before mapping).
template<typename Record>
void readTask(const QVariant& reply)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return;
    platform::Error error;
    const QVariant record = ZEBJSONAdapter::modelOfClass(ZEBModelClass::of<Record>(), reply.toMap(), &error);
    check(!record.isValid() || zeb_modelCast<Record>(record) != nullptr);
}


} // namespace

const fuzz::ReplySetUp fuzz::kReplySetUp = fuzz::ReplySetUp::Plain;

const std::vector<fuzz::ReplyDecoder>& fuzz::replyDecoders()
{
    static const std::vector<ReplyDecoder> table = {
        points(points_replies::signIn),
        points(points_replies::userLevel),
        points(points_replies::receiveScore),
        points(points_replies::plain),
        readMonth,
        points(points_replies::itemList),
        points(points_replies::actionList),
        readOlderRecords,
        readTask<TasksListInfo>,
        readTask<FlauntInfo>,
        readTask<MyTaskInfo>,
        readTask<MyRewardInfo>,
    };
    return table;
}
