// Fuzzes the freshman welcome's replies: the junior and senior lists as the welcome-new service
// sends them, and the people a search by conditions found. A list keeps its entries with a
// non-zero id, in order, each with a sex code of 0, 1 or 2.
#include "JsonReply.h"

#include "find_friend/core/FindFriendResultModel.h"
#include "find_friend/junior_and_senior/db/JuniorInfo.h"
#include "find_friend/junior_and_senior/db/SeniorInfo.h"

using fuzz::check;

namespace {

QVariant listOf(const QVariant& reply)
{
    return reply.toMap().value(QStringLiteral("list"));
}

template<typename Record>
void checkPeople(const QList<std::shared_ptr<Record>>& people, const QVariant& list)
{
    check(people.size() <= list.toList().size());
    for (const auto& person : people)
        check(person && person->uid != 0 && person->sex >= 0 && person->sex <= 2);
}

void readFound(const QVariant& reply)
{
    for (const QVariant& entry : reply.toMap().value(QStringLiteral("data")).toList())
        (void)FindFriendResultModel::initWithDictionary(entry.toMap());
}


} // namespace

const fuzz::ReplySetUp fuzz::kReplySetUp = fuzz::ReplySetUp::Plain;

const std::vector<fuzz::ReplyDecoder>& fuzz::replyDecoders()
{
    static const std::vector<ReplyDecoder> table = {
        [](const QVariant& reply) { checkPeople(JuniorInfo::deCodeJsonOfDict(listOf(reply)), listOf(reply)); },
        [](const QVariant& reply) { checkPeople(SeniorInfo::deCodeJsonOfDict(listOf(reply)), listOf(reply)); },
        readFound,
    };
    return table;
}
