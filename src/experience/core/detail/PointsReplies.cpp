#include "experience/core/detail/PointsReplies.h"

#include "experience/core/ExperienceRequestOperationManager.h"
#include "experience/core/IntegralItem2.h"
#include "experience/core/RecevieScoreInfo.h"
#include "experience/core/SignInInfo.h"
#include "experience/core/UserLevelInfo.h"
#include "experience/core/detail/ReplyFields.h"

#include "platform/Analytics.h"
#include "platform/Services.h"

#include <optional>

using namespace experience_detail;

namespace points_replies {

namespace {

// The analytics service knows the faults of these replies by the request manager's file.
const QString kReportingFile = QStringLiteral("ExperienceRequestOperationManager.cpp");

std::int16_t signedCode(const QVariantMap& reply)
{
    return static_cast<std::int16_t>(numberField(reply, QStringLiteral("code")).value_or(0));
}

template <typename Record>
void recordReply(RequestResult& result, const QVariantMap& reply)
{
    const Record record = Record::initFromDictionary(reply);
    result.setExtendObject(QVariant::fromValue(record));
    result.setHintMessage(record.strMsg);
    result.setDwRetCode(record.swResultCode);
}

// The entries of a reply's list as dictionaries; nothing, with the fault told to the analytics
// service and shown as the unreadable-reply hint, when it is no list of objects.
std::optional<QVariantList> listOf(RequestResult& result, const QVariant& list, const char* operation)
{
    QString fault;
    if (list.typeId() != QMetaType::QVariantList) {
        fault = QStringLiteral("the list is a %1").arg(QString::fromLatin1(list.typeName()));
    } else {
        const QVariantList entries = list.toList();
        for (qsizetype i = 0; i < entries.size() && fault.isEmpty(); ++i) {
            if (entries.at(i).typeId() != QMetaType::QVariantMap)
                fault = QStringLiteral("entry %1 is no object").arg(i);
        }
        if (fault.isEmpty())
            return entries;
    }
    const QString name = QString::fromLatin1(operation);
    platform::Services::analytics()->reportError(QStringLiteral("%1_%2_%3").arg(kReportingFile, name, fault), name, fault);
    result.setHintMessage(ExperienceRequestOperationManager::kUnreadableReplyHint);
    return std::nullopt;
}

template <typename Record>
void itemListReply(RequestResult& result, const QVariantMap& reply, const QString& key, const char* operation)
{
    if (reply.contains(key)) {
        const auto entries = listOf(result, reply.value(key), operation);
        if (!entries)
            return;
        if (!entries->isEmpty()) {
            QList<Record> records;
            for (const QVariant& entry : *entries)
                records.append(Record::initFromDictionary(entry));
            result.setExtendObject(QVariant::fromValue(records));
        }
    }
    result.setHintMessage(reply.value(QStringLiteral("msg")).toString());
    result.setDwRetCode(signedCode(reply));
}

} // namespace

void signIn(RequestResult& result, const QVariantMap& reply)
{
    recordReply<SignInInfo>(result, reply);
}

void userLevel(RequestResult& result, const QVariantMap& reply)
{
    recordReply<UserLevelInfo>(result, reply);
}

void receiveScore(RequestResult& result, const QVariantMap& reply)
{
    recordReply<RecevieScoreInfo>(result, reply);
}

void plain(RequestResult& result, const QVariantMap& reply)
{
    result.setExtendObject(reply);
    result.setHintMessage(reply.value(QStringLiteral("msg")).toString());
    result.setDwRetCode(signedCode(reply));
}

void monthList(RequestResult& result, const QVariantMap& reply)
{
    const QString key = QStringLiteral("signdata");
    if (!reply.contains(key))
        return;
    const auto entries = listOf(result, reply.value(key), "getSignInList");
    if (!entries)
        return;
    const std::uint64_t unitId = uint64Field(reply, QStringLiteral("unitid")).value_or(0);
    const std::uint64_t uid = uint64Field(reply, QStringLiteral("uid")).value_or(0);
    QList<SignInInfo> days;
    for (const QVariant& entry : *entries) {
        SignInInfo day = SignInInfo::initFromDictionary(entry);
        day.qwUnitId = unitId;
        day.qwUid = uid;
        days.append(day);
    }
    result.setExtendObject(QVariant::fromValue(days));
    result.setHintMessage(reply.value(QStringLiteral("msg")).toString());
    result.setDwRetCode(signedCode(reply));
}

void itemList(RequestResult& result, const QVariantMap& reply)
{
    itemListReply<ActionItemExt>(result, reply, QStringLiteral("items"), "getItemList");
}

void actionList(RequestResult& result, const QVariantMap& reply)
{
    itemListReply<ActionItem>(result, reply, QStringLiteral("action"), "getActionList");
}

} // namespace points_replies
