#include "devserver/core/detail/TasksService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include <QDateTime>
#include <QJsonArray>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr int kMostClassmates = 6;

HttpResponse result(QJsonObject object)
{
    object.insert(QStringLiteral("code"), 200);
    object.insert(QStringLiteral("msg"), QString());
    return jsonReply(object);
}

HttpResponse refusal(const QString& message, const QJsonValue& data = QJsonObject())
{
    return jsonReply(QJsonObject{{QStringLiteral("err_msg"), message}, {QStringLiteral("err_data"), data}}, 400);
}

} // namespace

void TasksService::addRoutes(ServiceRouter& router)
{
    const auto add = [&](QByteArray method, const QString& path, ServiceRouter::SessionHandler handler) {
        router.addWithSession(std::move(method), path, delayedHandler(m_latencyMs, std::move(handler)));
    };
    add("GET", QStringLiteral("/ajax/tasks"), [this](const HttpRequest&, Session& session) { return list(session); });
    add("GET", QStringLiteral("/ajax/tasks/finish"), [this](const HttpRequest&, Session& session) { return flaunt(session); });
    add("GET", QStringLiteral("/ajax/tasks/personal"), [this](const HttpRequest&, Session& session) { return personal(session); });
    add("GET", QStringLiteral("/ajax/tasks/reward"), [this](const HttpRequest&, Session& session) { return reward(session); });
    add("POST", QStringLiteral("/ajax/tasks/edit"), [this](const HttpRequest& request, Session& session) { return edit(request, session); });
}

TasksService::Day TasksService::today(quint64 uid)
{
    Day day;
    const QDate date = m_clock.now().date();
    day.tasks = m_points.tasks(uid, m_clock.seconds());
    for (const PointsTask* task : day.tasks) {
        if (m_points.progress(uid, task->itemcode, date) >= task->conditionM)
            ++day.done;
    }
    return day;
}

int TasksService::exceeded(quint64 uid) const
{
    const PointsModel::Account* mine = m_points.findAccount(uid);
    const qint64 exp = mine ? mine->exp : 0;
    int people = 0;
    int behind = 0;
    for (const Person& person : m_directory.people()) {
        for (const Identity& identity : person.identities) {
            if (identity.uid == uid)
                continue;
            const PointsModel::Account* theirs = m_points.findAccount(identity.uid);
            ++people;
            if ((theirs ? theirs->exp : 0) < exp)
                ++behind;
        }
    }
    return people == 0 ? 0 : behind * 100 / people;
}

HttpResponse TasksService::list(const Session& session)
{
    const QDate date = m_clock.now().date();
    const Day day = today(session.uid);
    QJsonArray tasks;
    for (const PointsTask* task : day.tasks) {
        const qint64 done = std::min(m_points.progress(session.uid, task->itemcode, date), task->conditionM);
        const bool finished = done >= task->conditionM;
        tasks.append(QJsonObject{{QStringLiteral("itemcode"), task->itemcode},
                                 {QStringLiteral("itemname"), task->itemname},
                                 {QStringLiteral("itemdesc"), task->itemdesc},
                                 {QStringLiteral("scoretype"), task->scoretype},
                                 {QStringLiteral("exp"), task->exp},
                                 {QStringLiteral("money"), task->money},
                                 {QStringLiteral("flower"), task->flower},
                                 {QStringLiteral("itemtype"), task->itemtype},
                                 {QStringLiteral("condition_n"), done},
                                 {QStringLiteral("condition_m"), task->conditionM},
                                 {QStringLiteral("isopen"), 1},
                                 {QStringLiteral("expiredate"),
                                  task->expiresAt == 0 ? QString()
                                                       : QDateTime::fromSecsSinceEpoch(task->expiresAt)
                                                             .toString(QStringLiteral("yyyy-MM-dd HH:mm 截止"))},
                                 {QStringLiteral("partakers"), task->partakers},
                                 {QStringLiteral("status"), finished ? 1 : 0},
                                 {QStringLiteral("statusimg"), finished ? 1 : 0},
                                 {QStringLiteral("awardratio"), task->awardratio},
                                 {QStringLiteral("url"), task->url.isEmpty() ? QString() : m_baseUrl + task->url},
                                 {QStringLiteral("isnew"), task->isnew ? 1 : 0},
                                 {QStringLiteral("itemid"), qint64(task->itemid)}});
    }
    const PointsModel::Account& mine = m_points.account(session.uid);
    qint64 unclaimedExp = 0;
    qint64 unclaimedMoney = 0;
    for (const PointsAction* action : m_points.actions(session.uid, date)) {
        if (action->claimedAt == 0) {
            unclaimedExp += action->exp;
            unclaimedMoney += action->money;
        }
    }
    const auto [claimedExp, claimedMoney] = m_points.claimedOn(session.uid, date);
    return result({{QStringLiteral("process"), double(day.done) * 100.0 / double(std::max<size_t>(day.tasks.size(), 1))},
                   {QStringLiteral("level"), points::levelOf(mine.exp)},
                   {QStringLiteral("exp"), mine.exp},
                   {QStringLiteral("exp_up"), points::levelEnd(mine.exp)},
                   {QStringLiteral("range"), QStringLiteral("你的经验超过了全校 %1% 的同学").arg(exceeded(session.uid))},
                   {QStringLiteral("reward"), QStringLiteral("今天已领取 %1 经验、%2 金币").arg(claimedExp).arg(claimedMoney)},
                   {QStringLiteral("exp_rec"), unclaimedExp},
                   {QStringLiteral("money_rec"), unclaimedMoney},
                   {QStringLiteral("tasks"), tasks}});
}

HttpResponse TasksService::flaunt(const Session& session)
{
    const Day day = today(session.uid);
    const Directory::Member me = m_directory.findUid(session.uid);
    QJsonArray classmates;
    const quint32 classId = me.identity ? me.identity->classId : 0;
    for (const Person& person : m_directory.people()) {
        for (const Identity& identity : person.identities) {
            if (classId != 0 && identity.classId == classId && identity.uid != session.uid && classmates.size() < kMostClassmates)
                classmates.append(QJsonObject{{QStringLiteral("id"), qint64(identity.uid)}, {QStringLiteral("name"), person.name}});
        }
    }
    const PointsModel::Account& mine = m_points.account(session.uid);
    const qint64 claimedExp = m_points.claimedOn(session.uid, m_clock.now().date()).first;
    return result({{QStringLiteral("level"), points::levelOf(mine.exp)},
                   {QStringLiteral("summary"), QStringLiteral("今天完成了 %1 个任务，领取了 %2 经验").arg(day.done).arg(claimedExp)},
                   {QStringLiteral("range"), exceeded(session.uid)},
                   {QStringLiteral("ranges"), classmates}});
}

HttpResponse TasksService::personal(const Session& session)
{
    const Day day = today(session.uid);
    return result({{QStringLiteral("process"), day.percent()},
                   {QStringLiteral("summary"), QStringLiteral("今日任务已完成 %1/%2").arg(day.done).arg(day.tasks.size())}});
}

HttpResponse TasksService::reward(const Session& session) const
{
    const auto [exp, money] = m_points.claimedOn(session.uid, m_clock.now().date());
    return result({{QStringLiteral("exp"), exp}, {QStringLiteral("money"), money}});
}

HttpResponse TasksService::edit(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return refusal(QStringLiteral("请求体须为 JSON 对象"));
    JsonReader reader(*body);
    const quint64 itemid = reader.unsignedNumber(QStringLiteral("itemid"));
    const qint64 isnew = reader.integer(QStringLiteral("isnew"));
    if (!reader.ok())
        return refusal(reader.problem());
    if (isnew != 0)
        return refusal(QStringLiteral("isnew 只能改为 0"), QJsonObject{{QStringLiteral("isnew"), isnew}});
    PointsTask* task = m_points.findTask(session.uid, itemid);
    if (!task)
        return refusal(QStringLiteral("没有这个任务"), QJsonObject{{QStringLiteral("itemid"), qint64(itemid)}});
    task->isnew = false;
    return result({{QStringLiteral("exp"), 0}, {QStringLiteral("money"), 0}});
}

} // namespace devserver::detail
