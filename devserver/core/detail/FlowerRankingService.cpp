#include "devserver/core/detail/FlowerRankingService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr qint64 kMostRankRows = 100;
constexpr int kAdvertisedPerGender = 4;
constexpr int kMen = 1;
constexpr int kWomen = 2;

// Monday 00:00 of the week `micros` falls in, in microseconds.
qint64 weekStartOf(qint64 micros)
{
    const QDate day = QDateTime::fromMSecsSinceEpoch(micros / 1000).date();
    return QDateTime(day.addDays(1 - day.dayOfWeek()), QTime(0, 0)).toMSecsSinceEpoch() * 1000;
}

} // namespace

void FlowerRankingService::addRoutes(ItemsRoutes& routes)
{
    routes.add("POST", QStringLiteral("/flowerc/userflowersrank"), [this](const HttpRequest& request, Session&) { return rank(request); });
    routes.add("GET", QStringLiteral("/flowerc/rankad"), [this](const HttpRequest&, Session&) { return advertised(); });
}

AppMessage FlowerRankingService::notice(quint32 appid, const QString& title, const QString& content)
{
    const QJsonObject body{{QStringLiteral("type"), 1}, {QStringLiteral("title"), title}, {QStringLiteral("content"), content}};
    return AppMessage{AppMessage::kJson, 0,
                      AppMessageBody::json(appid, kRankingCode, QString(), QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)))};
}

bool FlowerRankingService::inDepartment(const Directory::Member& member, quint32 deptid) const
{
    if (deptid == 0)
        return true;
    quint32 department = member.identity->department;
    if (member.identity->classId != 0) {
        if (member.identity->classId == deptid)
            return true;
        for (const SchoolClass& schoolClass : m_directory.classes()) {
            if (schoolClass.id == member.identity->classId)
                department = schoolClass.department;
        }
    }
    // Up the tree from the member's department; a broken parent chain ends the walk.
    for (int depth = 0; department != 0 && depth < 32; ++depth) {
        if (department == deptid)
            return true;
        const auto& departments = m_directory.departments();
        const auto found = std::find_if(departments.begin(), departments.end(), [&](const Department& d) { return d.id == department; });
        department = found == departments.end() ? 0 : found->parent;
    }
    return false;
}

std::vector<FlowerRankingService::Ranked> FlowerRankingService::ranking(const Filter& filter) const
{
    const qint64 thisWeek = weekStartOf(m_clock.micros());
    const qint64 week = 7LL * 24 * 3600 * 1000000;
    const qint64 from = filter.lastWeek ? thisWeek - week : thisWeek;
    std::vector<Ranked> ranked;
    for (const auto& [uid, total] : m_flowers.receivedBetween(from, from + week)) {
        const Directory::Member member = m_directory.findUid(uid);
        if (!member || total <= 0)
            continue;
        if ((filter.gender != 0 && member.person->gender != filter.gender) || !inDepartment(member, filter.deptid))
            continue;
        ranked.push_back({uid, total});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.total != b.total ? a.total > b.total : a.uid < b.uid;
    });
    return ranked;
}

HttpResponse FlowerRankingService::rank(const HttpRequest& request) const
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const qint64 history = reader.integer(QStringLiteral("history"));
    const qint64 deptid = reader.integer(QStringLiteral("deptid"));
    const qint64 gender = reader.integer(QStringLiteral("gender"));
    const qint64 count = reader.integer(QStringLiteral("count"));
    const qint64 rankMin = reader.integer(QStringLiteral("rank_min"));
    const qint64 rankMax = reader.has(QStringLiteral("rank_max")) ? reader.integer(QStringLiteral("rank_max")) : 0;
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (history < 0 || history > 1 || gender < 0 || gender > kWomen || deptid < 0 || deptid > 0xFFFFFFFFLL || count < 1
        || count > kMostRankRows || rankMin < 1 || rankMax < 0)
        return errorReply(400, QStringLiteral("排行参数超出范围"));
    const auto ranked = ranking({history == 1, quint32(deptid), int(gender)});
    QJsonArray data;
    for (qint64 rank = rankMin; rank <= qint64(ranked.size()) && data.size() < count && (rankMax == 0 || rank <= rankMax); ++rank) {
        const Ranked& row = ranked.at(rank - 1);
        const Person* person = m_directory.findUid(row.uid).person;
        data.append(QJsonObject{{QStringLiteral("uid"), qint64(row.uid)},
                                {QStringLiteral("rank"), rank},
                                {QStringLiteral("total"), row.total},
                                {QStringLiteral("nickname"), person->nickname.isEmpty() ? person->name : person->nickname}});
    }
    return jsonReply(QJsonObject{{QStringLiteral("data"), data}});
}

HttpResponse FlowerRankingService::advertised() const
{
    QJsonArray data;
    for (int gender : {kWomen, kMen}) {
        QJsonArray uids;
        for (const Ranked& row : ranking({false, 0, gender})) {
            if (uids.size() == kAdvertisedPerGender)
                break;
            uids.append(qint64(row.uid));
        }
        data.append(uids);
    }
    return jsonReply(QJsonObject{{QStringLiteral("data"), data}});
}

} // namespace devserver::detail
