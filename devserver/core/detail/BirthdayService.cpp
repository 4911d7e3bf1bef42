#include "devserver/core/detail/BirthdayService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr int kWishPageSize = 100;

HttpResponse unreadable(const QString& message)
{
    return jsonReply(QJsonObject{{QStringLiteral("code"), 400}, {QStringLiteral("msg"), message}}, 400);
}

qint64 workIdOf(const Identity& identity)
{
    return identity.jobNumber().toLongLong();
}

} // namespace

void BirthdayService::addRoutes(ServiceRouter& router)
{
    const auto add = [&](QByteArray method, const QString& path, ServiceRouter::SessionHandler handler) {
        router.addWithSession(std::move(method), QStringLiteral("/ajax/birthday/") + path,
                              delayedHandler(m_latencyMs, [this, handler = std::move(handler)](const HttpRequest& request, Session& session) {
                                  placeBirthdays();
                                  return handler(request, session);
                              }));
    };
    add("GET", QStringLiteral("birthuserlist"), [this](const HttpRequest&, Session& session) { return birthUsers(session); });
    add("GET", QStringLiteral("birthuser"), [this](const HttpRequest& request, Session& session) { return birthUser(request, session); });
    add("POST", QStringLiteral("bless"), [this](const HttpRequest& request, Session& session) {
        const auto body = jsonObjectBody(request);
        if (!body)
            return unreadable(QStringLiteral("请求须为 JSON 对象"));
        JsonReader reader(*body);
        const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
        if (!reader.ok())
            return unreadable(reader.problem());
        return jsonReply(wish(session.uid, uid));
    });
    add("POST", QStringLiteral("myblesslist"), [this](const HttpRequest& request, Session& session) { return receivedWishes(request, session); });
    add("POST", QStringLiteral("birthremindlist"), [this](const HttpRequest& request, Session& session) { return remindList(request, session); });
}

void BirthdayService::placeBirthdays()
{
    const QDate today = m_clock.now().date();
    for (auto it = m_model.daysAway().begin(); it != m_model.daysAway().end(); ++it) {
        const Directory::Member member = m_directory.findUid(it.key());
        if (!member)
            continue;
        const QDate day = today.addDays(it.value());
        const auto born = BirthdayModel::parse(member.person->birthday);
        int year = born ? born->year() : 2000;
        // 29 February moves the year to the next leap year.
        while (!QDate(year, day.month(), day.day()).isValid())
            ++year;
        member.person->birthday = QDate(year, day.month(), day.day()).toString(QStringLiteral("yyyy-MM-dd"));
    }
}

QJsonObject BirthdayService::answer(int code, const QString& message, QJsonObject fields) const
{
    fields.insert(QStringLiteral("code"), code);
    fields.insert(QStringLiteral("msg"), message);
    fields.insert(QStringLiteral("updatetime"), m_clock.seconds());
    return fields;
}

const Identity* BirthdayService::unitIdentityOf(const Person& person) const
{
    for (const Identity& identity : person.identities) {
        if (identity.type == Identity::Staff || identity.type == Identity::Student)
            return &identity;
    }
    return nullptr;
}

QString BirthdayService::departmentName(quint32 id) const
{
    for (const Department& department : m_directory.departments()) {
        if (department.id == id)
            return department.name;
    }
    return {};
}

HttpResponse BirthdayService::birthUsers(const Session& session)
{
    const QDate today = m_clock.now().date();
    QJsonArray users;
    for (const Person& person : m_directory.people()) {
        const Identity* identity = unitIdentityOf(person);
        const auto birthday = BirthdayModel::parse(person.birthday);
        if (!identity || !birthday || !BirthdayModel::inWindow(*birthday, today))
            continue;
        users.append(QJsonObject{{QStringLiteral("uid"), qint64(identity->uid)},
                                 {QStringLiteral("username"), person.name},
                                 {QStringLiteral("unit_id"), qint64(m_directory.unit().id)},
                                 {QStringLiteral("deptid"), qint64(identity->department)},
                                 {QStringLiteral("deptname"), departmentName(identity->department)},
                                 {QStringLiteral("blesscount"), m_model.receivedCount(identity->uid)},
                                 {QStringLiteral("isblessed"), m_model.wishedOn(session.uid, identity->uid, today) ? 1 : 0}});
    }
    const QString tip = users.isEmpty() ? QStringLiteral("近几天没有人过生日")
                                        : QStringLiteral("近几天有 %1 位校友过生日，送上你的祝福吧").arg(users.size());
    return jsonReply(answer(200, QString(), {{QStringLiteral("tip"), tip}, {QStringLiteral("birth_users"), users}}));
}

HttpResponse BirthdayService::birthUser(const HttpRequest& request, const Session& session)
{
    QueryReader query(request);
    const quint64 uid = query.requiredNumber(QStringLiteral("uid"));
    if (!query.ok())
        return unreadable(QStringLiteral("uid 须为数字"));
    const Directory::Member member = m_directory.findUid(uid);
    if (!member)
        return jsonReply(answer(404, QStringLiteral("没有这个用户"), {{QStringLiteral("uid"), qint64(uid)}}));
    const bool blessed = m_model.wishedOn(session.uid, uid, m_clock.now().date());
    const QJsonObject data{{QStringLiteral("birthday"), member.person->birthday.isEmpty() ? QStringLiteral("0000-00-00") : member.person->birthday},
                           {QStringLiteral("blesscount"), m_model.receivedCount(uid)},
                           {QStringLiteral("isblessed"), blessed ? 1 : 0}};
    return jsonReply(answer(200, QString(), {{QStringLiteral("uid"), qint64(uid)}, {QStringLiteral("data"), data}}));
}

QJsonObject BirthdayService::wish(quint64 giver, quint64 receiver)
{
    placeBirthdays();
    const QJsonObject uid{{QStringLiteral("uid"), qint64(receiver)}};
    if (receiver == giver)
        return answer(400, QStringLiteral("不能给自己送祝福"), uid);
    const Directory::Member member = m_directory.findUid(receiver);
    if (!member)
        return answer(404, QStringLiteral("没有这个用户"), uid);
    const QDate today = m_clock.now().date();
    const auto birthday = BirthdayModel::parse(member.person->birthday);
    if (!birthday || !BirthdayModel::inWindow(*birthday, today))
        return answer(403, QStringLiteral("%1 这几天不过生日").arg(member.person->name), uid);
    if (m_model.wishedOn(giver, receiver, today))
        return answer(409, QStringLiteral("今天已经祝福过 %1 了").arg(member.person->name), uid);
    const qint64 exp = m_model.anyWishOn(giver, today) ? 0 : kFirstWishExp;
    m_model.addWish(BirthdayWish{giver, receiver, m_clock.seconds()});
    if (m_onWished)
        m_onWished(giver, exp);
    const Directory::Member from = m_directory.findUid(giver);
    const QString name = from ? from.person->name : QString();
    const QJsonObject body{{QStringLiteral("content"), QStringLiteral("%1 祝你生日快乐！").arg(name)},
                           {QStringLiteral("uid"), QString::number(giver)},
                           {QStringLiteral("name"), name}};
    m_messenger.send(receiver, AppMessage{AppMessage::kJson, 0,
                                          AppMessageBody::json(kBirthdayApp, kWishCode, QString::number(giver),
                                                               QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)))});
    return answer(200, QStringLiteral("祝福已送达"),
                  {{QStringLiteral("uid"), qint64(receiver)},
                   {QStringLiteral("blesscount"), m_model.receivedCount(receiver)},
                   {QStringLiteral("exp"), exp},
                   {QStringLiteral("money"), 0}});
}

HttpResponse BirthdayService::receivedWishes(const HttpRequest& request, const Session& session)
{
    if (!bodyIsEmptyOrObject(request))
        return unreadable(QStringLiteral("请求体须为 JSON 对象"));
    QueryReader query(request);
    const quint64 page = query.number(QStringLiteral("page"), 1);
    const int size = query.pageSize(QStringLiteral("size"), kWishPageSize, kWishPageSize);
    if (!query.ok() || page < 1)
        return unreadable(QStringLiteral("page 或 size 有误"));
    const auto wishes = m_model.received(session.uid);
    QJsonArray users;
    for (quint64 i = (page - 1) * quint64(size); i < wishes.size() && users.size() < size; ++i) {
        const BirthdayWish& wish = *wishes.at(i);
        const Directory::Member giver = m_directory.findUid(wish.giver);
        users.append(QJsonObject{{QStringLiteral("uid"), qint64(wish.giver)},
                                 {QStringLiteral("username"), giver ? giver.person->name : QString()},
                                 {QStringLiteral("workid"), giver ? workIdOf(*giver.identity) : 0},
                                 {QStringLiteral("addtime"), wish.time}});
    }
    return jsonReply(answer(200, QString(), {{QStringLiteral("total"), qint64(wishes.size())}, {QStringLiteral("bless_users"), users}}));
}

HttpResponse BirthdayService::remindList(const HttpRequest& request, const Session& session)
{
    if (!bodyIsEmptyOrObject(request))
        return unreadable(QStringLiteral("请求体须为 JSON 对象"));
    QDate day = m_clock.now().date();
    if (request.query().hasQueryItem(QStringLiteral("startdate"))) {
        const QString text = request.query().queryItemValue(QStringLiteral("startdate"), QUrl::FullyDecoded);
        day = QDate::fromString(text, text.contains(u'-') ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyyMMdd"));
        if (!day.isValid())
            return unreadable(QStringLiteral("startdate 须为 yyyyMMdd"));
    }
    const Directory::Member asker = m_directory.findUid(session.uid);
    const quint32 classId = asker ? asker.identity->classId : 0;
    const quint32 department = asker ? asker.identity->department : 0;
    QJsonArray users;
    for (const Person& person : m_directory.people()) {
        const Identity* identity = unitIdentityOf(person);
        const auto birthday = BirthdayModel::parse(person.birthday);
        if (!identity || !birthday || identity->uid == session.uid
            || !((classId != 0 && identity->classId == classId) || (department != 0 && identity->department == department)))
            continue;
        int type = -1;
        if (BirthdayModel::fallsOn(*birthday, day, 0))
            type = 0;
        else if (BirthdayModel::fallsOn(*birthday, day, kRemindAheadDays))
            type = 1;
        if (type < 0)
            continue;
        users.append(QJsonObject{{QStringLiteral("uid"), qint64(identity->uid)},
                                 {QStringLiteral("type"), type},
                                 {QStringLiteral("username"), person.name},
                                 {QStringLiteral("workid"), workIdOf(*identity)},
                                 {QStringLiteral("birthday"), birthday->toString(QStringLiteral("yyyyMMdd"))}});
    }
    return jsonReply(answer(200, QString(), {{QStringLiteral("remind_users"), users}}));
}

} // namespace devserver::detail
