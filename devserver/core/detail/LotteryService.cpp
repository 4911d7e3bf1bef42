#include "devserver/core/detail/LotteryService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/PictureMaker.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;
using namespace lottery;

constexpr int kMarqueeSize = 12;
constexpr int kLogPage = 20;
constexpr int kLargestLogPage = 100;
constexpr int kGroupEntries = 10;
constexpr qint64 kDaySeconds = 24 * 3600;
constexpr quint64 kSmallestImage = 16;
constexpr quint64 kLargestImage = 1024;

QJsonObject winJson(const LotteryWin& win)
{
    return {{QStringLiteral("id"), win.id},
            {QStringLiteral("uid"), qint64(win.uid)},
            {QStringLiteral("user_name"), win.userName},
            {QStringLiteral("prize_id"), win.prizeId},
            {QStringLiteral("prize_name"), win.prizeName},
            {QStringLiteral("type"), win.flag},
            {QStringLiteral("rank"), win.rank},
            {QStringLiteral("create_dt"), win.time},
            {QStringLiteral("flag"), win.flag},
            {QStringLiteral("status"), win.status},
            {QStringLiteral("sale"), win.sale},
            {QStringLiteral("comment"), win.comment}};
}

QJsonArray page(const std::vector<const LotteryWin*>& wins, quint64 start, int size)
{
    QJsonArray prize;
    for (quint64 i = start; i < wins.size() && prize.size() < size; ++i)
        prize.append(winJson(*wins.at(i)));
    return prize;
}

// An object keyed by grade whose members come in grade order, which a JSON object of Qt's
// would sort as texts ("10" before "2").
HttpResponse byGrade(const std::map<int, QJsonObject>& groups)
{
    QByteArray body = "{";
    for (const auto& [rank, group] : groups) {
        if (body.size() > 1)
            body += ',';
        body += '"' + QByteArray::number(rank) + "\":" + QJsonDocument(group).toJson(QJsonDocument::Compact);
    }
    body += '}';
    return HttpResponse::bytes(body, "application/json");
}

} // namespace

void LotteryService::addRoutes(ServiceRouter& router)
{
    const auto add = [&](QByteArray method, const QString& path, ServiceRouter::SessionHandler handler) {
        router.addWithSession(std::move(method), path, delayedHandler(m_latencyMs, std::move(handler)));
    };
    const auto addOpen = [&](const QString& path, ServiceRouter::Handler handler) {
        router.add("GET", path, delayedHandler(m_latencyMs, std::move(handler)));
    };
    add("GET", QStringLiteral("/api/jackpot/list"), [this](const HttpRequest&, Session&) { return jackpot(); });
    add("POST", QStringLiteral("/api/lottery"), [this](const HttpRequest& request, Session& session) { return draw(request, session); });
    add("GET", QStringLiteral("/api/log/user"), [this](const HttpRequest& request, Session& session) { return userLog(request, session); });
    add("GET", QStringLiteral("/api/log/marquee"), [this](const HttpRequest&, Session&) {
        const auto wins = m_model.wins();
        return jsonReply(QJsonObject{{QStringLiteral("total"), qint64(std::min<size_t>(wins.size(), kMarqueeSize))},
                                     {QStringLiteral("prize"), page(wins, 0, kMarqueeSize)}});
    });
    add("GET", QStringLiteral("/api/log/rank"), [this](const HttpRequest& request, Session&) { return rankLog(request); });
    add("GET", QStringLiteral("/api/log/list"), [this](const HttpRequest&, Session&) { return gradeLists(); });
    add("GET", QStringLiteral("/api/prize/list"), [this](const HttpRequest&, Session&) { return prizeLists(); });
    add("POST", QStringLiteral("/api/log/del"), [this](const HttpRequest& request, Session& session) { return removeLog(request, session); });
    add("GET", QStringLiteral("/api/mission/count"), [this](const HttpRequest& request, Session& session) { return ticketCount(request, session); });
    add("POST", QStringLiteral("/lottery/verify"), [this](const HttpRequest& request, Session& session) { return verify(request, session); });
    add("GET", QStringLiteral("/lottery/list"), [this](const HttpRequest&, Session&) {
        QJsonArray prizes;
        for (const auto& [id, prize] : m_model.prizes()) {
            if (prize.listed)
                prizes.append(prizeJson(prize));
        }
        return jsonReply(QJsonObject{{QStringLiteral("prize"), prizes}});
    });
    addOpen(QStringLiteral("/api/jackpot/img"), [this](const HttpRequest& request) { return image(request, QStringLiteral("cid"), true); });
    addOpen(QStringLiteral("/api/prize/img"), [this](const HttpRequest& request) { return image(request, QStringLiteral("pid"), false); });
    addOpen(QStringLiteral("/lottery/img"), [this](const HttpRequest& request) { return image(request, QStringLiteral("pid"), false); });
}

void LotteryService::send(quint64 uid, const QJsonObject& body)
{
    m_messenger.send(uid, AppMessage{AppMessage::kJson, 0,
                                     AppMessageBody::json(kLotteryApp, kLotteryCode, QString(),
                                                          QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)))});
}

void LotteryService::ticketsGranted(quint64 uid, qint64 count)
{
    send(uid, {{QStringLiteral("type"), 1},
               {QStringLiteral("count"), count},
               {QStringLiteral("content"), QStringLiteral("你获得了 %1 次抽奖机会，快去试试手气吧！").arg(count)}});
}

HttpResponse LotteryService::jackpot() const
{
    QJsonArray categories;
    for (const LotteryCategory& category : m_model.categories())
        categories.append(QJsonObject{{QStringLiteral("cate_id"), category.id},
                                      {QStringLiteral("rank"), category.rank},
                                      {QStringLiteral("cate_name"), category.name}});
    return jsonReply(QJsonObject{{QStringLiteral("turnid"), m_model.turn()},
                                 {QStringLiteral("total"), qint64(categories.size())},
                                 {QStringLiteral("section"), 1},
                                 {QStringLiteral("categories"), categories}});
}

HttpResponse LotteryService::draw(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const qint64 turn = reader.integer(QStringLiteral("turnid"));
    const qint64 itemtype = reader.integer(QStringLiteral("itemtype"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (itemtype < kFirstTicket || itemtype > kLastTicket)
        return errorReply(400, QStringLiteral("itemtype 须为抽奖券 10000 到 19999"));
    if (turn != m_model.turn())
        return errorReply(409, QStringLiteral("奖池已更新，请刷新"));
    if (m_items.held(session.uid, itemtype, m_clock.micros()) < 1)
        return errorReply(403, QStringLiteral("没有抽奖券了"));
    const LotteryCategory* category = m_model.category(m_model.drawCategory());
    if (!category)
        return errorReply(403, QStringLiteral("奖池是空的"));
    if (const auto refused = m_items.spend(session.uid, itemtype, 1, m_clock.micros()))
        return errorReply(refused->status, refused->message);
    const LotteryPrize* prize = category->flag == kNothing ? nullptr : m_model.prizeOf(category->id);
    if (!prize)
        return jsonReply(QJsonObject{{QStringLiteral("id"), 0}, {QStringLiteral("prize_id"), 0}, {QStringLiteral("cate_id"), category->id},
                                     {QStringLiteral("rank"), category->rank}, {QStringLiteral("prize_name"), category->name},
                                     {QStringLiteral("flag"), kNothing}});
    LotteryWin win;
    win.uid = session.uid;
    win.userName = session.person ? session.person->name : QString();
    win.prizeId = prize->id;
    win.prizeName = prize->name;
    win.rank = prize->rank;
    win.flag = prize->flag;
    win.time = m_clock.seconds();
    const qint64 id = m_model.addWin(win);
    if (prize->flag == kPoints && m_grant)
        m_grant(session.uid, prize->points);
    // The client words a win only for the winner it names.
    send(session.uid, {{QStringLiteral("type"), 2},
                       {QStringLiteral("uid"), qint64(session.uid)},
                       {QStringLiteral("rank"), prize->rank},
                       {QStringLiteral("prize_name"), prize->name},
                       {QStringLiteral("content"), QStringLiteral("恭喜你抽中了%1！").arg(prize->name)}});
    return jsonReply(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("prize_id"), prize->id}, {QStringLiteral("cate_id"), category->id},
                                 {QStringLiteral("rank"), prize->rank}, {QStringLiteral("prize_name"), prize->name},
                                 {QStringLiteral("flag"), prize->flag}});
}

HttpResponse LotteryService::userLog(const HttpRequest& request, const Session& session) const
{
    QueryReader query(request);
    const quint64 uid = query.number(QStringLiteral("uid"), session.uid);
    const quint64 start = query.number(QStringLiteral("start"));
    const int size = query.pageSize(QStringLiteral("size"), kLogPage, kLargestLogPage);
    const quint64 days = query.number(QStringLiteral("time"));
    if (!query.ok())
        return query.refusal();
    // Another user's winnings show only the last days asked for.
    const qint64 since = uid != session.uid && days > 0 ? m_clock.seconds() - qint64(days) * kDaySeconds : 0;
    std::vector<const LotteryWin*> wins;
    for (const LotteryWin* win : m_model.wins()) {
        if (win->uid == uid && win->time >= since)
            wins.push_back(win);
    }
    return jsonReply(QJsonObject{{QStringLiteral("total"), qint64(wins.size())}, {QStringLiteral("prize"), page(wins, start, size)}});
}

HttpResponse LotteryService::rankLog(const HttpRequest& request) const
{
    QueryReader query(request);
    const quint64 rank = query.requiredNumber(QStringLiteral("rank"));
    const quint64 start = query.number(QStringLiteral("start"));
    const int size = query.pageSize(QStringLiteral("size"), kLargestLogPage, kLargestLogPage);
    if (!query.ok())
        return query.refusal();
    std::vector<const LotteryWin*> wins;
    for (const LotteryWin* win : m_model.wins()) {
        if (quint64(win->rank) == rank)
            wins.push_back(win);
    }
    return jsonReply(QJsonObject{{QStringLiteral("total"), qint64(wins.size())}, {QStringLiteral("prize"), page(wins, start, size)}});
}

HttpResponse LotteryService::gradeLists() const
{
    std::map<int, std::vector<const LotteryWin*>> byRank;
    for (const LotteryCategory& category : m_model.categories()) {
        if (category.flag != kNothing)
            byRank[category.rank];
    }
    for (const LotteryWin* win : m_model.wins())
        byRank[win->rank].push_back(win);
    std::map<int, QJsonObject> groups;
    for (const auto& [rank, wins] : byRank) {
        const QJsonArray prize = page(wins, 0, kGroupEntries);
        groups[rank] = QJsonObject{{QStringLiteral("alltotal"), qint64(wins.size())},
                                   {QStringLiteral("total"), qint64(prize.size())},
                                   {QStringLiteral("rank"), rank},
                                   {QStringLiteral("prize"), prize}};
    }
    return byGrade(groups);
}

QJsonObject LotteryService::prizeJson(const LotteryPrize& prize) const
{
    const LotteryCategory* category = m_model.category(prize.category);
    return {{QStringLiteral("prize_id"), prize.id},
            {QStringLiteral("prize_name"), prize.name},
            {QStringLiteral("short_name"), prize.shortName},
            {QStringLiteral("type"), prize.flag},
            {QStringLiteral("rank"), prize.rank},
            {QStringLiteral("category"), prize.category},
            {QStringLiteral("cate_id"), prize.category},
            {QStringLiteral("cate_name"), category ? category->name : QString()},
            {QStringLiteral("flag"), prize.flag},
            {QStringLiteral("status"), prize.listed ? 1 : 0}};
}

HttpResponse LotteryService::prizeLists() const
{
    std::map<int, QJsonArray> byRank;
    for (const auto& [id, prize] : m_model.prizes()) {
        if (prize.listed)
            byRank[prize.rank].append(prizeJson(prize));
    }
    std::map<int, QJsonObject> groups;
    for (const auto& [rank, prizes] : byRank)
        groups[rank] = QJsonObject{{QStringLiteral("total"), qint64(prizes.size())}, {QStringLiteral("rank"), rank}, {QStringLiteral("prize"), prizes}};
    return byGrade(groups);
}

HttpResponse LotteryService::removeLog(const HttpRequest& request, const Session& session)
{
    if (!bodyIsEmptyOrObject(request))
        return notAnObjectReply();
    QueryReader query(request);
    const quint64 id = query.requiredNumber(QStringLiteral("id"));
    if (!query.ok())
        return query.refusal();
    LotteryWin* win = m_model.win(qint64(id));
    if (!win)
        return errorReply(404, QStringLiteral("没有这条中奖记录"));
    if (win->uid != session.uid)
        return errorReply(403, QStringLiteral("只能删除自己的中奖记录"));
    m_model.removeWin(qint64(id));
    return jsonReply(QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("msg"), QStringLiteral("已删除")}});
}

HttpResponse LotteryService::ticketCount(const HttpRequest& request, const Session& session) const
{
    QueryReader query(request);
    const quint64 itemtype = query.number(QStringLiteral("itemtype"), quint64(kFirstTicket));
    if (!query.ok())
        return query.refusal();
    if (qint64(itemtype) < kFirstTicket || qint64(itemtype) > kLastTicket)
        return errorReply(400, QStringLiteral("itemtype 须为抽奖券 10000 到 19999"));
    return jsonReply(QJsonObject{{QStringLiteral("itemtype"), qint64(itemtype)},
                                 {QStringLiteral("count"), m_items.held(session.uid, qint64(itemtype), m_clock.micros())}});
}

HttpResponse LotteryService::image(const HttpRequest& request, const QString& idName, bool category) const
{
    QueryReader query(request);
    const quint64 id = query.requiredNumber(idName);
    const quint64 size = query.number(QStringLiteral("size"), 128);
    query.number(QStringLiteral("unitid"));
    if (!query.ok())
        return query.refusal();
    if (size < kSmallestImage || size > kLargestImage)
        return errorReply(400, QStringLiteral("size 须在 16 到 1024 之间"));
    if (category ? !m_model.category(qint64(id)) : !m_model.prize(qint64(id)))
        return errorReply(404, QStringLiteral("没有这张图片"));
    // Categories and prizes drawn apart, so category 1 and prize 1 look different.
    return HttpResponse::bytes(PictureMaker::avatarPng((category ? 7000 : 8000) + id, int(size)), "image/png");
}

HttpResponse LotteryService::verify(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QString text = reader.text(QStringLiteral("id"));
    reader.optionalText(QStringLiteral("username"));
    reader.optionalText(QStringLiteral("tel"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    bool numeric = false;
    const qint64 prizeId = text.toLongLong(&numeric);
    if (!numeric)
        return errorReply(400, QStringLiteral("id 须为数字"));
    for (const LotteryWin* found : m_model.wins()) {
        LotteryWin* win = m_model.win(found->id);
        if (win->uid == session.uid && win->prizeId == prizeId && win->flag == kGoods && win->status == 0 && !win->verified) {
            win->verified = true;
            return jsonReply(QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("msg"), QStringLiteral("领奖信息已提交")}});
        }
    }
    return jsonReply(QJsonObject{{QStringLiteral("code"), 404}, {QStringLiteral("msg"), QStringLiteral("没有待领取的这件奖品")}});
}

} // namespace devserver::detail
