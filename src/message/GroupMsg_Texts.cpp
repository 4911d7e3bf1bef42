// The class operations of group records: the group, headline and approval texts.
#include "message/GroupMsg.h"

#include "org/core/OrgInterface.h"
#include "user/core/CurUserInfo.h"

#include "platform/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kMsg = QStringLiteral("msg");
const QString kUid = QStringLiteral("uid");
const QString kType = QStringLiteral("type");
const QString kResult = QStringLiteral("result");
const QString kUser = QStringLiteral("user");

QJsonObject parse(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString write(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The current user's department group key, "%zd-d%zd-u"; empty without a department record.
QString currentDepartmentKey()
{
    const CurUserInfo& user = CurUserInfo::instance();
    const auto org = OrgInterface::singleton();
    const DeptUserInfoPtr department = org ? org->getDeptUserByUid(user.qwUid()) : nullptr;
    if (!department)
        return {};
    return QStringLiteral("%1-d%2-u").arg(department->dwDeptId).arg(user.dwUnitId());
}

bool timeHolds(const QVariantList& value, qint64 operation)
{
    if (value.isEmpty())
        return false;
    const double now = static_cast<double>(platform::Clock::shared().nowMSecsSinceEpoch()) / 1000.0;
    const double limit = value.first().toDouble();
    switch (operation) {
    case 0:
    case 5:
        return now == limit;
    case 1:
        return now <= limit;
    case 2:
        return now < limit;
    case 3:
        return now >= limit;
    case 4:
        return now > limit;
    default:
        return false;
    }
}

} // namespace

QString GroupMsg::makeChatMsg(const QString& inner, quint64 uid)
{
    return write(QJsonObject{{kMsg, inner}, {kUid, static_cast<qint64>(uid)}});
}

quint64 GroupMsg::chatUid(const QString& groupText)
{
    return static_cast<quint64>(parse(groupText).value(kUid).toInteger());
}

std::optional<QString> GroupMsg::chatMsg(const QString& groupText)
{
    const QJsonValue message = parse(groupText).value(kMsg);
    if (message.isUndefined() || message.isNull())
        return std::nullopt;
    return message.toVariant().toString();
}

QVariantMap GroupMsg::makeHeadLineMsg(const QString& headLine)
{
    const QJsonObject object = parse(headLine);
    const QJsonArray conditions = object.value(QStringLiteral("condition")).toArray();
    QVariantMap result;
    if (conditions.isEmpty())
        return result;
    for (const QJsonValue& entry : conditions) {
        const QJsonObject condition = entry.toObject();
        if (!needDisplay(condition.value(QStringLiteral("name")).toString(),
                         condition.value(QStringLiteral("value")).toArray().toVariantList(),
                         condition.value(QStringLiteral("op")).toInteger()))
            continue;
        result.insert(QStringLiteral("needDisplay"), true);
        QString body = object.value(QStringLiteral("content")).toString();
        if (const qsizetype at = body.indexOf(kHeadLineSeparator); at >= 0) {
            result.insert(QStringLiteral("content"), body.left(at));
            body = body.mid(at + kHeadLineSeparator.size());
        }
        body.remove(QStringLiteral("<p>\r\n\t&nbsp;\r\n</p>"));
        result.insert(QStringLiteral("decodeMsg"), body);
    }
    return result;
}

bool GroupMsg::needDisplay(const QString& name, const QVariantList& value, qint64 operation)
{
    if (name == QStringLiteral("department")) {
        const QString key = currentDepartmentKey();
        return std::any_of(value.cbegin(), value.cend(), [&](const QVariant& item) { return item.toString() == key; });
    }
    if (name == QStringLiteral("time"))
        return timeHolds(value, operation);
    // "seat", "duty", "sex" and "birthday" hold whatever their value, as does any other name.
    return true;
}

QString GroupMsg::makeApproveMsg(const QString& message, qint16 type, const QVariantList& users)
{
    return write(QJsonObject{{kMsg, message}, {kType, type}, {kUser, QJsonArray::fromVariantList(users)}});
}

QString GroupMsg::makeApproveMsg(const QString& message, qint16 type, const QVariantList& users, qint16 result)
{
    return write(QJsonObject{
        {kMsg, message}, {kType, type}, {kResult, result}, {kUser, QJsonArray::fromVariantList(users)}});
}

quint16 GroupMsg::typeForApproveMsg(const QString& approval)
{
    return static_cast<quint16>(parse(approval).value(kType).toInteger());
}

std::optional<QVariantList> GroupMsg::userForApproveMsg(const QString& approval)
{
    const QJsonValue users = parse(approval).value(kUser);
    if (!users.isArray())
        return std::nullopt;
    return users.toArray().toVariantList();
}

quint16 GroupMsg::resultForApproveMsg(const QString& approval)
{
    return static_cast<quint16>(parse(approval).value(kResult).toInteger());
}

bool GroupMsg::setHeadLine(const QString& headLine, quint64 uid)
{
    const QVariantMap headline = makeHeadLineMsg(headLine);
    if (!headline.value(QStringLiteral("needDisplay")).toBool())
        return false;
    const auto summary = headline.constFind(QStringLiteral("content"));
    const auto body = headline.constFind(QStringLiteral("decodeMsg"));
    if (summary != headline.cend())
        setChatMsg(summary->toString(), uid);
    if (body != headline.cend())
        decodeText = body->toString();
    return summary != headline.cend() && body != headline.cend();
}

bool GroupMsg::isSystemAnnouncementMessage() const
{
    return strGid == QStringLiteral("%1-u").arg(CurUserInfo::instance().dwUnitId());
}
