#include "devserver/core/detail/PointsService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <limits>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

const QString kSignInCode = QStringLiteral("SIGNIN");

// One way to earn points on the sign-in and more-points pages. `acts` > 0: its day's status
// and condition follow the acts of its code.
struct PointsItem {
    const char16_t* code;
    const char16_t* name;
    qint64 exp;
    int scoretype;
    qint64 acts;
    const char16_t* url;
    int isopen;
};

const PointsItem kItems[] = {
    {u"SIGNIN", u"每日签到", PointsService::kSignInExp, 0, 1, u"", 1},
    {u"FULLSIGN", u"月度勤签", 0, 0, 0, u"", 1},
    {u"SCORE", u"领取积分", 0, 1, 0, u"", 1},
    {u"PHOTO", u"上传照片墙", 20, 0, 1, u"", 1},
    {u"FLOWER", u"每天送出三朵鲜花", 15, 0, 3, u"", 1},
    {u"BIRTHBLESS", u"送上生日祝福", 10, 0, 1, u"", 1},
    {u"VOTE", u"参与校园投票", 10, 0, 1, u"/morePoint/vote", 1},
    {u"CAMPUSWEEK", u"校园活动周", 5, 0, 0, u"/morePoint/activity", 1},
    {u"WEIBO", u"分享到微博", 5, 0, 1, u"", 0},
};

HttpResponse result(QJsonObject object, int code = 200, const QString& msg = {})
{
    object.insert(QStringLiteral("code"), code);
    object.insert(QStringLiteral("msg"), msg);
    return jsonReply(object);
}

HttpResponse refusal(const QString& msg)
{
    return jsonReply(QJsonObject{{QStringLiteral("code"), 400}, {QStringLiteral("msg"), msg}}, 400);
}

QJsonObject levelInfo(qint64 exp)
{
    const int level = points::levelOf(exp);
    return {{QStringLiteral("level"), level},
            {QStringLiteral("minscore"), points::levelStart(level)},
            {QStringLiteral("maxscore"), points::levelEnd(exp)}};
}

} // namespace

void PointsService::addRoutes(ServiceRouter& router)
{
    const auto add = [&](QByteArray method, const QString& path, ServiceRouter::SessionHandler handler) {
        router.addWithSession(std::move(method), path, delayedHandler(m_latencyMs, std::move(handler)));
    };
    add("POST", QStringLiteral("/ajax/sign/usersign"), [this](const HttpRequest& request, Session& session) {
        if (!bodyIsEmptyOrObject(request))
            return refusal(QStringLiteral("请求体须为 JSON 对象"));
        return jsonReply(signIn(session.uid));
    });
    add("POST", kTodayStatusPath, [this](const HttpRequest& request, Session& session) { return todayStatus(request, session); });
    add("POST", QStringLiteral("/ajax/sign/getsignlist"),
        [this](const HttpRequest& request, Session& session) { return monthList(request, session); });
    add("GET", QStringLiteral("/ajax/score/info"), [this](const HttpRequest& request, Session& session) { return info(request, session); });
    add("GET", QStringLiteral("/ajax/score/getitemlist"), [this](const HttpRequest&, Session& session) { return itemList(session); });
    add("GET", QStringLiteral("/ajax/score/getactionlist"), [this](const HttpRequest&, Session& session) { return actionList(session); });
    add("POST", QStringLiteral("/ajax/score/receivescore"),
        [this](const HttpRequest& request, Session& session) { return receive(request, session); });
}

bool PointsService::grant(quint64 uid, qint64 exp, qint64 money)
{
    const bool levelUp = m_points.addPoints(uid, exp, money);
    if (levelUp)
        m_itemsRest.grant(BackpackEntry{0, uid, items::kTicket, 1, 0, false, items::kFromSystem, 0}, QStringLiteral("升级奖励"));
    return levelUp;
}

QJsonObject PointsService::signInJson(quint64 uid, const SignInRecord& record) const
{
    const QJsonArray items{QJsonObject{{QStringLiteral("exp"), record.exp},
                                       {QStringLiteral("money"), record.money},
                                       {QStringLiteral("flower"), record.flowers},
                                       {QStringLiteral("itemcode"), kSignInCode},
                                       {QStringLiteral("itemname"), QStringLiteral("每日签到")},
                                       {QStringLiteral("signtip"), QStringLiteral("每天签到可得经验和鲜花")}}};
    return {{QStringLiteral("unitid"), qint64(m_directory.unit().id)},
            {QStringLiteral("uid"), qint64(uid)},
            {QStringLiteral("signstatus"), 1},
            {QStringLiteral("totalexp"), record.exp},
            {QStringLiteral("totalmoney"), record.money},
            {QStringLiteral("totalflower"), record.flowers},
            {QStringLiteral("updatetime"), record.time},
            {QStringLiteral("signday"), record.day.toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("signitems"), items}};
}

QJsonObject PointsService::signIn(quint64 uid)
{
    const QDate today = m_clock.now().date();
    const qint64 now = m_clock.seconds();
    int code = 201;
    bool levelUp = false;
    const SignInRecord* record = m_points.signInOn(uid, today);
    if (!record) {
        code = 200;
        m_points.addSignIn(uid, {today, now, kSignInExp, kSignInMoney, kSignInFlowers});
        record = m_points.signInOn(uid, today);
        levelUp = grant(uid, kSignInExp, kSignInMoney);
        // The sign-in page adds these flowers to the count it shows: no arrival notice.
        m_items.addEntry(BackpackEntry{0, uid, items::kFlower, kSignInFlowers, 0, false, items::kFromSystem, 0});
        m_points.act(uid, kSignInCode, 1, now);
        m_points.rewardAttendance(uid, today);
    }
    const Attendance month = m_points.attendance(uid, today);
    QJsonObject answer = signInJson(uid, *record);
    answer.insert(QStringLiteral("code"), code);
    answer.insert(QStringLiteral("msg"), code == 200 ? QStringLiteral("签到成功") : QStringLiteral("今天已经签到过了"));
    answer.insert(QStringLiteral("levelup"), levelUp ? 1 : 0);
    answer.insert(QStringLiteral("fullsignstatus"), int(month.status));
    answer.insert(QStringLiteral("fullsignpercent"), month.fraction());
    return answer;
}

HttpResponse PointsService::todayStatus(const HttpRequest& request, const Session& session) const
{
    if (!bodyIsEmptyOrObject(request))
        return refusal(QStringLiteral("请求体须为 JSON 对象"));
    const bool signedIn = m_points.signInOn(session.uid, m_clock.now().date()) != nullptr;
    return result({{QStringLiteral("status"), signedIn ? 1 : 0}});
}

HttpResponse PointsService::monthList(const HttpRequest& request, const Session& session) const
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return refusal(QStringLiteral("请求体须为 JSON 对象"));
    JsonReader reader(*body);
    const QString month = reader.text(QStringLiteral("signmonth"));
    static const QRegularExpression kMonth(QStringLiteral("^\\d{4}-\\d{2}$"));
    const QDate first = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!reader.ok() || !kMonth.match(month).hasMatch() || !first.isValid())
        return refusal(QStringLiteral("signmonth 须为 yyyy-MM"));
    QJsonArray days;
    for (const SignInRecord& record : m_points.signInsIn(session.uid, first.year(), first.month()))
        days.append(signInJson(session.uid, record));
    return result({{QStringLiteral("unitid"), qint64(m_directory.unit().id)},
                   {QStringLiteral("uid"), qint64(session.uid)},
                   {QStringLiteral("signdata"), days}});
}

HttpResponse PointsService::info(const HttpRequest& request, const Session& session) const
{
    QueryReader query(request);
    const quint64 uid = query.number(QStringLiteral("uid"), session.uid);
    if (!query.ok())
        return refusal(QStringLiteral("uid 须为数字"));
    if (!m_directory.findUid(uid))
        return result({}, 404, QStringLiteral("没有这个用户"));
    const PointsModel::Account* account = m_points.findAccount(uid);
    const qint64 exp = account ? account->exp : 0;
    const QJsonObject score{{QStringLiteral("uid"), qint64(uid)},
                            {QStringLiteral("signstatus"), m_points.signInOn(uid, m_clock.now().date()) ? 1 : 0},
                            {QStringLiteral("lotterychance"), m_items.held(uid, items::kTicket, m_clock.micros())},
                            {QStringLiteral("totalexp"), exp},
                            {QStringLiteral("totalmoney"), account ? account->money : 0},
                            {QStringLiteral("updatetime"), m_clock.seconds()},
                            {QStringLiteral("levelinfo"), levelInfo(exp)}};
    return result({{QStringLiteral("score"), score}});
}

HttpResponse PointsService::itemList(const Session& session)
{
    const QDate today = m_clock.now().date();
    const Attendance month = m_points.attendance(session.uid, today);
    QJsonArray list;
    for (const PointsItem& item : kItems) {
        const QString code = QString::fromUtf16(item.code);
        const QString url = QString::fromUtf16(item.url);
        qint64 exp = item.exp;
        int status = 0;
        int statusImg = 0;
        QString condition;
        if (code == QStringLiteral("FULLSIGN")) {
            exp = month.rewardExp;
            status = int(month.status);
            statusImg = month.tier;
            condition = QStringLiteral("本月已签 %1/%2 天").arg(month.signedDays).arg(month.daysInMonth);
        } else if (item.acts > 0) {
            const qint64 done = std::min(m_points.progress(session.uid, code, today), item.acts);
            status = done >= item.acts ? 1 : 0;
            condition = QStringLiteral("%1/%2").arg(done).arg(item.acts);
        }
        list.append(QJsonObject{{QStringLiteral("exp"), exp},
                                {QStringLiteral("money"), 0},
                                {QStringLiteral("scoretype"), item.scoretype},
                                {QStringLiteral("status"), status},
                                {QStringLiteral("statusimg"), statusImg},
                                {QStringLiteral("isopen"), item.isopen},
                                {QStringLiteral("itemcode"), code},
                                {QStringLiteral("itemname"), QString::fromUtf16(item.name)},
                                {QStringLiteral("condition"), condition},
                                {QStringLiteral("url"), url.isEmpty() ? url : m_baseUrl + url}});
    }
    return result({{QStringLiteral("items"), list}});
}

HttpResponse PointsService::actionList(const Session& session) const
{
    QJsonArray list;
    for (const PointsAction* action : m_points.actions(session.uid, m_clock.now().date()))
        list.append(QJsonObject{{QStringLiteral("exp"), action->exp},
                                {QStringLiteral("money"), action->money},
                                {QStringLiteral("actionid"), qint64(action->actionid)},
                                {QStringLiteral("status"), action->claimedAt == 0 ? 0 : 1},
                                {QStringLiteral("itemcode"), action->itemcode},
                                {QStringLiteral("itemname"), action->itemname}});
    return result({{QStringLiteral("action"), list}});
}

HttpResponse PointsService::receive(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return refusal(QStringLiteral("请求体须为 JSON 对象"));
    JsonReader reader(*body);
    const QString itemcode = reader.optionalText(QStringLiteral("itemcode"));
    const std::optional<quint64> actionid = reader.optionalUnsigned(QStringLiteral("actionid"));
    if (reader.ok() && itemcode.isEmpty() && !actionid)
        reader.fail(QStringLiteral("须有 itemcode 或 actionid"));
    if (reader.ok() && actionid && *actionid > std::numeric_limits<quint32>::max())
        reader.fail(QStringLiteral("actionid 超出范围"));
    if (!reader.ok())
        return refusal(reader.problem());
    const qint64 now = m_clock.seconds();
    const auto claimed = m_points.claim(session.uid, itemcode, actionid ? std::optional<quint32>(quint32(*actionid)) : std::nullopt, now);
    if (!claimed)
        return result({}, claimed.failure.status, claimed.failure.message);
    const bool levelUp = grant(session.uid, claimed.value->exp, claimed.value->money);
    return result({{QStringLiteral("unitid"), qint64(m_directory.unit().id)},
                   {QStringLiteral("uid"), qint64(session.uid)},
                   {QStringLiteral("exp"), claimed.value->exp},
                   {QStringLiteral("money"), claimed.value->money},
                   {QStringLiteral("levelup"), levelUp ? 1 : 0},
                   {QStringLiteral("receivetime"), now}},
                  200, QStringLiteral("领取成功，获得 %1 经验").arg(claimed.value->exp));
}

} // namespace devserver::detail
