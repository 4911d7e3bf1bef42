// The decoders of the draw's replies: the jackpot, a draw, the winning records, the grade lists
// and the prize lists.
#include "lottery/net/LotteryRequestNet.h"

#include "lottery/model/detail/LotteryFieldReader.h"

#include "foundation/category/SafeDictionary.h"

#include <memory>

using namespace Qt::StringLiterals;
using lottery_model::LotteryFieldReader;

namespace {

std::int64_t number(LotteryFieldReader& reader, const QString& key)
{
    return reader.integer(key).value_or(0);
}

QString text(LotteryFieldReader& reader, const QString& key)
{
    return reader.text(key).value_or(QString());
}

platform::Result<TLotteryInfoLog> winner(const QVariant& entry)
{
    LotteryFieldReader reader(entry);
    TLotteryInfoLog log;
    log.log_id = number(reader, u"id"_s);
    log.uid = number(reader, u"uid"_s);
    log.user_name = text(reader, u"user_name"_s);
    log.prize_id = number(reader, u"prize_id"_s);
    log.prize_name = text(reader, u"prize_name"_s);
    log.type = number(reader, u"type"_s);
    log.rank = number(reader, u"rank"_s);
    log.create_dt = number(reader, u"create_dt"_s);
    log.flag = number(reader, u"flag"_s);
    log.category = number(reader, u"category"_s);
    log.status = number(reader, u"status"_s);
    if (!reader.ok())
        return reader.faultError();
    return log;
}

// A prize of the grade lists (with its category) or of the main host's list (without).
platform::Result<TPrize> prize(const QVariant& entry, bool withCategory)
{
    LotteryFieldReader reader(entry);
    TPrize prize;
    prize.prize_id = number(reader, u"prize_id"_s);
    prize.prize_name = text(reader, u"prize_name"_s);
    prize.short_name = text(reader, u"short_name"_s);
    prize.type = number(reader, u"type"_s);
    prize.rank = number(reader, u"rank"_s);
    if (withCategory) {
        prize.cate_id = number(reader, u"cate_id"_s);
        prize.cate_name = text(reader, u"cate_name"_s);
    }
    prize.flag = number(reader, u"flag"_s);
    prize.category = number(reader, u"category"_s);
    prize.status = number(reader, u"status"_s);
    if (!reader.ok())
        return reader.faultError();
    return prize;
}

platform::Error fault(const QString& reason)
{
    return LotteryFieldReader::errorFor(reason);
}

// The entries of a list value (none reads as empty), each an object made into a record.
template <typename Record, typename Make>
platform::Result<QList<Record>> entries(const QString& name, const QVariant& list, Make make)
{
    if (list.isValid() && list.typeId() != QMetaType::QVariantList)
        return fault(u"\"%1\" is %2, not a list"_s.arg(name, LotteryFieldReader::kindName(list)));
    QList<Record> records;
    for (const QVariant& entry : list.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            return fault(u"a \"%1\" entry is %2, not an object"_s.arg(name, LotteryFieldReader::kindName(entry)));
        platform::Result<Record> record = make(entry);
        if (!record)
            return record.error();
        records.append(std::move(record).value());
    }
    return records;
}

// The reply's values in the order of `memberOrder`, then the members it leaves out.
platform::Result<QVariantList> valuesInOrder(const QVariant& reply, const QStringList& memberOrder)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return fault(u"the reply is %1, not an object"_s.arg(LotteryFieldReader::kindName(reply)));
    const QVariantMap members = reply.toMap();
    QVariantList values;
    QStringList seen;
    for (const QString& name : memberOrder) {
        if (members.contains(name) && !seen.contains(name)) {
            values.append(members.value(name));
            seen.append(name);
        }
    }
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        if (!seen.contains(it.key()))
            values.append(it.value());
    }
    return values;
}

// The grade groups of a reply: each with its fields and its "prize" entries made by `make`.
template <typename Entry, typename Make>
platform::Result<QList<TLotteryLogList>> gradeGroups(const QVariant& reply, const QStringList& memberOrder,
                                                      bool withAllTotal, Make make)
{
    const auto values = valuesInOrder(reply, memberOrder);
    if (!values)
        return values.error();
    QList<TLotteryLogList> groups;
    for (const QVariant& value : values.value()) {
        LotteryFieldReader reader(value);
        if (value.typeId() != QMetaType::QVariantMap)
            reader.fail(u"a grade group is %1, not an object"_s.arg(LotteryFieldReader::kindName(value)));
        TLotteryLogList group;
        if (withAllTotal)
            group.allTotal = number(reader, u"alltotal"_s);
        group.total = number(reader, u"total"_s);
        group.rank = number(reader, u"rank"_s);
        const QVariant prizes = reader.value(u"prize"_s);
        if (!reader.ok())
            return reader.faultError();
        const auto records = entries<Entry>(u"prize"_s, prizes, make);
        if (!records)
            return records.error();
        for (const Entry& record : records.value())
            group.appendPrize(std::make_shared<const Entry>(record));
        groups.append(std::move(group));
    }
    return groups;
}

// The "prize" member of a reply that is an object.
platform::Result<QVariant> prizeMember(const QVariant& reply)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return fault(u"the reply is %1, not an object"_s.arg(LotteryFieldReader::kindName(reply)));
    LotteryFieldReader reader(reply);
    return reader.value(u"prize"_s);
}

// The reply as an object; none for no reply at all; the fault for a reply of another kind.
platform::Result<std::optional<QVariantMap>> replyObject(const QVariant& reply)
{
    if (!reply.isValid() || isNullObject(reply))
        return std::optional<QVariantMap>();
    if (reply.typeId() != QMetaType::QVariantMap)
        return fault(u"the reply is %1, not an object"_s.arg(LotteryFieldReader::kindName(reply)));
    return std::optional<QVariantMap>(reply.toMap());
}

// The record of a reply that is an object.
template <typename Record>
platform::Result<std::optional<Record>> recordOf(const QVariant& reply)
{
    auto record = Record::initFromDictionary(reply);
    if (!record)
        return record.error();
    return std::optional<Record>(std::move(record).value());
}

} // namespace

platform::Result<std::optional<Jackpot>> LotteryRequestNet::decodeJackpot(const QVariant& reply)
{
    auto object = replyObject(reply);
    if (!object)
        return object.error();
    if (!object.value() || !object.value()->contains(u"total"_s))
        return std::optional<Jackpot>();
    const QVariant total = object.value()->value(u"total"_s);
    const auto size = LotteryFieldReader::integerOf(total);
    if (!size)
        return fault(u"\"total\" is %1, not a number"_s.arg(LotteryFieldReader::kindName(total)));
    if (*size < 1)
        return std::optional<Jackpot>();
    return recordOf<Jackpot>(reply);
}

platform::Result<std::optional<Winning>> LotteryRequestNet::decodeWinning(const QVariant& reply)
{
    auto object = replyObject(reply);
    if (!object)
        return object.error();
    if (!object.value())
        return std::optional<Winning>();
    return recordOf<Winning>(reply);
}

platform::Result<std::optional<LotteryWinningLogs>> LotteryRequestNet::decodeWinningLogs(const QVariant& reply)
{
    auto object = replyObject(reply);
    if (!object)
        return object.error();
    LotteryFieldReader reader(reply);
    const QVariant total = reader.value(u"total"_s);
    const QVariant prize = reader.value(u"prize"_s);
    if (!total.isValid() || !prize.isValid())
        return std::optional<LotteryWinningLogs>();
    const auto count = LotteryFieldReader::integerOf(total);
    if (!count)
        return fault(u"\"total\" is %1, not a number"_s.arg(LotteryFieldReader::kindName(total)));
    if (prize.typeId() != QMetaType::QVariantList)
        return fault(u"\"prize\" is %1, not a list"_s.arg(LotteryFieldReader::kindName(prize)));
    const QVariantList entries = prize.toList();
    if (*count <= 0 || entries.isEmpty())
        return std::optional<LotteryWinningLogs>();
    LotteryWinningLogs logs{total, {}};
    for (const QVariant& entry : entries) {
        if (entry.typeId() != QMetaType::QVariantMap)
            return fault(u"a \"prize\" entry is %1, not an object"_s.arg(LotteryFieldReader::kindName(entry)));
        auto log = LotteryLog::initFromDictionary(entry);
        if (!log)
            return log.error();
        logs.prize.append(std::move(log).value());
    }
    return std::optional<LotteryWinningLogs>(std::move(logs));
}

platform::Result<QList<TLotteryLogList>> LotteryRequestNet::decodeGetLotteryLogList(const QVariant& reply,
                                                                                    const QStringList& memberOrder)
{
    return gradeGroups<TLotteryInfoLog>(reply, memberOrder, true, winner);
}

platform::Result<QList<TLotteryLogList>> LotteryRequestNet::decodeGetPrizeList(const QVariant& reply,
                                                                               const QStringList& memberOrder)
{
    return gradeGroups<TPrize>(reply, memberOrder, false, [](const QVariant& entry) { return prize(entry, true); });
}

platform::Result<QList<TLotteryInfoLog>> LotteryRequestNet::decodeGetLotteryLogByRank(const QVariant& reply)
{
    const auto list = prizeMember(reply);
    if (!list)
        return list.error();
    return entries<TLotteryInfoLog>(u"prize"_s, list.value(), winner);
}

platform::Result<QList<TPrize>> LotteryRequestNet::decodeGetLotteryList(const QVariant& reply)
{
    const auto list = prizeMember(reply);
    if (!list)
        return list.error();
    return entries<TPrize>(u"prize"_s, list.value(), [](const QVariant& entry) { return prize(entry, false); });
}
