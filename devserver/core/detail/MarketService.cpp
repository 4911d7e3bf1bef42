#include "devserver/core/detail/MarketService.h"

#include "devserver/core/detail/ClientIdentity.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QUrlQuery>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr int kDealPageSize = 10;
constexpr int kLargestDealPage = 100;
// The list's "status" that asks for the asker's own deals in every status.
constexpr quint64 kEveryStatus = 255;
const QString kItemPrefix = QStringLiteral("/deal/item/");
const QString kUpdatePrefix = QStringLiteral("/deal/update/");
const QString kDonePrefix = QStringLiteral("/deal/done/");

HttpResponse dealRefusal(const ModelFailure& failure)
{
    return errorReply(failure.status, failure.message);
}

// A time in seconds with a fraction, as "uptime" carries a deal's "created_at" back, in
// milliseconds; absent or 0 reads as 0. Nothing for anything else.
std::optional<qint64> uptimeMsOf(const QUrlQuery& query, const QString& name)
{
    if (!query.hasQueryItem(name))
        return 0;
    bool ok = false;
    const double seconds = query.queryItemValue(name).toDouble(&ok);
    if (!ok || seconds < 0 || seconds > 1e11)
        return std::nullopt;
    return qRound64(seconds * 1000);
}

// The deal's id at the end of its path, as decimal digits.
std::optional<quint64> dealIdOf(const HttpRequest& request, const QString& prefix)
{
    bool ok = false;
    const quint64 id = request.path().mid(prefix.size()).toULongLong(&ok);
    if (!ok || request.path().mid(prefix.size()).startsWith(QLatin1Char('+')))
        return std::nullopt;
    return id;
}

// The deal a change names at the end of its path, with the change's JSON body; else the 400
// that refuses it.
struct DealChange {
    quint64 id = 0;
    QJsonObject body;
};
std::variant<DealChange, HttpResponse> dealChangeOf(const HttpRequest& request, const QString& prefix)
{
    const auto id = dealIdOf(request, prefix);
    if (!id)
        return errorReply(400, QStringLiteral("商品编号有误"));
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    return DealChange{*id, *body};
}

// A price as the seller typed it: a number, or a text of one, not below 0; kept as it came.
std::optional<QJsonValue> dealPriceOf(const QJsonValue& value)
{
    bool ok = value.isDouble();
    double price = value.toDouble();
    if (value.isString())
        price = value.toString().toDouble(&ok);
    if (!ok || price < 0 || price > 1e9)
        return std::nullopt;
    return value;
}

double dealCoordinateOf(const QJsonValue& value)
{
    return value.isString() ? value.toString().toDouble() : value.toDouble();
}

bool isJpegPhoto(const QByteArray& bytes)
{
    return bytes.startsWith("\xff\xd8\xff");
}

} // namespace

void MarketService::addRoutes(ServiceRouter& router)
{
    const auto withSid = ClientIdentity::marketQuery(m_sessions, false);
    const auto withCookie = ClientIdentity::marketQuery(m_sessions, true);
    router.addWithIdentity("GET", QStringLiteral("/deal/lists"), withCookie,
                           delayedHandler(m_latencyMs, [this](const HttpRequest& request, Session& session) { return list(request, session); }));
    router.addWithIdentity("GET", QStringLiteral("/deal/personal"), withCookie,
                           delayedHandler(m_latencyMs, [this](const HttpRequest& request, Session& session) { return personal(request, session); }));
    router.addPrefixWithIdentity("GET", kItemPrefix, withSid,
                                 delayedHandler(m_latencyMs, [this](const HttpRequest& request, Session&) { return item(request); }));
    router.addWithIdentity("POST", QStringLiteral("/deal/create"), withSid,
                           delayedHandler(m_latencyMs, [this](const HttpRequest& request, Session& session) {
                               const auto body = jsonObjectBody(request);
                               return body ? create(session.uid, *body) : notAnObjectReply();
                           }));
    router.addPrefixWithIdentity("POST", kUpdatePrefix, withSid,
                                 delayedHandler(m_latencyMs, [this](const HttpRequest& request, Session& session) { return update(request, session); }));
    router.addPrefixWithIdentity("POST", kDonePrefix, withSid,
                                 delayedHandler(m_latencyMs, [this](const HttpRequest& request, Session& session) { return done(request, session); }));
    router.addWithIdentity("POST", QStringLiteral("/photo/upload/"), withSid,
                           delayedHandler(m_latencyMs, [this](const HttpRequest& request, Session& session) { return upload(request, session); }));
    router.add("GET", kPhotoPath, delayedHandler(m_latencyMs, [this](const HttpRequest& request) { return photo(request); }));
}

QJsonObject MarketService::deal(const MarketDeal& deal) const
{
    QJsonArray image;
    if (deal.imgid != 0)
        image.append(QJsonObject{{QStringLiteral("url"), QString(m_baseUrl + kPhotoPath + QStringLiteral("?imgid=%1").arg(deal.imgid))},
                                 {QStringLiteral("id"), qint64(deal.imgid)}});
    const QJsonObject location{{QStringLiteral("longitude"), deal.longitude}, {QStringLiteral("latitude"), deal.latitude}};
    return QJsonObject{{QStringLiteral("deal_id"), QString::number(deal.id)},
                       {QStringLiteral("uid"), qint64(deal.uid)},
                       {QStringLiteral("wem_uid"), qint64(deal.wemUid)},
                       {QStringLiteral("unitid"), qint64(deal.unitId)},
                       {QStringLiteral("title"), deal.title},
                       {QStringLiteral("price"), deal.price},
                       {QStringLiteral("description"), deal.description},
                       {QStringLiteral("status"), deal.status},
                       {QStringLiteral("location"), location},
                       {QStringLiteral("created_at"), double(deal.createdMs) / 1000},
                       {QStringLiteral("image"), image}};
}

QJsonArray MarketService::page(const std::vector<const MarketDeal*>& deals) const
{
    QJsonArray data;
    for (const MarketDeal* found : deals)
        data.append(deal(*found));
    return data;
}

HttpResponse MarketService::list(const HttpRequest& request, const Session& session) const
{
    QueryReader query(request);
    query.number(QStringLiteral("unitid"));
    MarketModel::Filter filter;
    filter.unitId = m_directory.unit().id;
    filter.pageSize = query.pageSize(QStringLiteral("pagesize"), kDealPageSize, kLargestDealPage);
    filter.seller = query.number(QStringLiteral("uid"));
    const quint64 status = query.number(QStringLiteral("status"));
    if (!query.ok())
        return query.refusal();
    const auto olderThan = uptimeMsOf(request.query(), QStringLiteral("uptime"));
    if (!olderThan)
        return errorReply(400, QStringLiteral("uptime 不是时间"));
    filter.olderThanMs = *olderThan;
    if (status == kEveryStatus) {
        if (filter.seller != session.uid)
            return errorReply(403, QStringLiteral("只能查看自己全部的商品"));
    } else if (status == quint64(MarketDeal::kOnSale)) {
        filter.status = MarketDeal::kOnSale;
    } else {
        return errorReply(400, QStringLiteral("status 须为 0 或 255"));
    }
    return jsonReply(QJsonObject{{QStringLiteral("data"), page(m_model.deals(filter))}});
}

HttpResponse MarketService::personal(const HttpRequest& request, const Session& session) const
{
    QueryReader query(request);
    MarketModel::Filter filter;
    filter.unitId = m_directory.unit().id;
    filter.seller = session.uid;
    filter.pageSize = query.pageSize(QStringLiteral("pagesize"), kDealPageSize, kLargestDealPage);
    if (!query.ok())
        return query.refusal();
    const auto olderThan = uptimeMsOf(request.query(), QStringLiteral("uptime"));
    if (!olderThan)
        return errorReply(400, QStringLiteral("uptime 不是时间"));
    filter.olderThanMs = *olderThan;
    const auto [total, done] = m_model.countsOf(session.uid);
    return jsonReply(QJsonObject{{QStringLiteral("total"), total},
                                 {QStringLiteral("success"), done},
                                 {QStringLiteral("data"), page(m_model.deals(filter))}});
}

HttpResponse MarketService::item(const HttpRequest& request) const
{
    const auto id = dealIdOf(request, kItemPrefix);
    if (!id)
        return errorReply(400, QStringLiteral("商品编号有误"));
    const MarketDeal* found = m_model.deal(*id);
    if (!found)
        return errorReply(404, QStringLiteral("没有这件商品"));
    return jsonReply(deal(*found));
}

std::variant<quint64, HttpResponse> MarketService::photoOf(quint64 seller, const QJsonValue& image) const
{
    const QJsonArray images = image.toArray();
    const auto imgid = images.isEmpty() ? std::nullopt : JsonReader::toUnsigned(images.first().toObject().value(QStringLiteral("imgid")));
    if (!imgid)
        return errorReply(400, QStringLiteral("image 须有一张上传过的照片"));
    const MarketPhoto* photo = m_model.photo(*imgid);
    if (!photo)
        return errorReply(400, QStringLiteral("没有这张照片"));
    if (photo->owner != seller)
        return errorReply(403, QStringLiteral("这张照片不是你上传的"));
    return *imgid;
}

HttpResponse MarketService::create(quint64 seller, const QJsonObject& body)
{
    JsonReader reader(body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    MarketDeal made;
    made.title = reader.text(QStringLiteral("title")).trimmed();
    made.description = reader.optionalText(QStringLiteral("description"));
    const auto price = dealPriceOf(body.value(QStringLiteral("price")));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (made.title.isEmpty())
        return errorReply(400, QStringLiteral("须有标题"));
    if (!price)
        return errorReply(400, QStringLiteral("price 须为不小于 0 的数"));
    if (uid != seller)
        return errorReply(403, QStringLiteral("只能以自己的身份发布"));
    const auto photo = photoOf(seller, body.value(QStringLiteral("image")));
    if (const auto* refused = std::get_if<HttpResponse>(&photo))
        return *refused;
    const Directory::Member member = m_directory.findUid(seller);
    made.uid = seller;
    made.wemUid = member ? member.person->wemUid : 0;
    made.unitId = m_directory.unit().id;
    made.price = *price;
    made.imgid = std::get<quint64>(photo);
    const QJsonObject location = body.value(QStringLiteral("location")).toObject();
    made.longitude = dealCoordinateOf(location.value(QStringLiteral("longitude")));
    made.latitude = dealCoordinateOf(location.value(QStringLiteral("latitude")));
    made.createdMs = m_clock.now().toMSecsSinceEpoch();
    const quint64 id = m_model.addDeal(std::move(made));
    return jsonReply(QJsonObject{{QStringLiteral("deal_id"), QString::number(id)}});
}

HttpResponse MarketService::update(const HttpRequest& request, const Session& session)
{
    const auto asked = dealChangeOf(request, kUpdatePrefix);
    if (const auto* refused = std::get_if<HttpResponse>(&asked))
        return *refused;
    const quint64 id = std::get<DealChange>(asked).id;
    const QJsonObject* body = &std::get<DealChange>(asked).body;
    JsonReader reader(*body);
    MarketModel::Change change;
    if (reader.has(QStringLiteral("title")))
        change.title = reader.text(QStringLiteral("title")).trimmed();
    if (reader.has(QStringLiteral("description")))
        change.description = reader.text(QStringLiteral("description"));
    const qint64 status = reader.has(QStringLiteral("status")) ? reader.integer(QStringLiteral("status")) : 0;
    if (reader.has(QStringLiteral("deal_id")) && reader.unsignedNumber(QStringLiteral("deal_id")) != id && reader.ok())
        reader.fail(QStringLiteral("deal_id 与路径不符"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (change.title && change.title->isEmpty())
        return errorReply(400, QStringLiteral("须有标题"));
    if (status != MarketDeal::kOnSale)
        return errorReply(400, QStringLiteral("修改时 status 须为 0"));
    if (body->contains(QStringLiteral("price"))) {
        const auto price = dealPriceOf(body->value(QStringLiteral("price")));
        if (!price)
            return errorReply(400, QStringLiteral("price 须为不小于 0 的数"));
        change.price = *price;
    }
    if (body->contains(QStringLiteral("image"))) {
        const auto photo = photoOf(session.uid, body->value(QStringLiteral("image")));
        if (const auto* refused = std::get_if<HttpResponse>(&photo))
            return *refused;
        change.imgid = std::get<quint64>(photo);
    }
    const auto updated = m_model.update(session.uid, id, change);
    if (!updated)
        return dealRefusal(updated.failure);
    return jsonReply(QJsonObject{{QStringLiteral("deal_id"), QString::number(id)}});
}

HttpResponse MarketService::done(const HttpRequest& request, const Session& session)
{
    const auto asked = dealChangeOf(request, kDonePrefix);
    if (const auto* refused = std::get_if<HttpResponse>(&asked))
        return *refused;
    const quint64 id = std::get<DealChange>(asked).id;
    JsonReader reader(std::get<DealChange>(asked).body);
    const qint64 status = reader.integer(QStringLiteral("status"));
    const QString remark = reader.optionalText(QStringLiteral("remark"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (status != MarketDeal::kDone && status != MarketDeal::kWithdrawn)
        return errorReply(400, QStringLiteral("status 须为 1 或 2"));
    const auto closed = m_model.close(session.uid, id, int(status), remark);
    if (!closed)
        return dealRefusal(closed.failure);
    return jsonReply(QJsonObject{{QStringLiteral("deal_id"), QString::number(id)}, {QStringLiteral("status"), status}});
}

HttpResponse MarketService::upload(const HttpRequest& request, const Session& session)
{
    QueryReader query(request);
    const quint64 filesize = query.requiredNumber(QStringLiteral("filesize"));
    MarketPhoto photo;
    photo.width = int(qMin<quint64>(query.number(QStringLiteral("w")), 100000));
    photo.height = int(qMin<quint64>(query.number(QStringLiteral("h")), 100000));
    if (!query.ok())
        return query.refusal();
    if (filesize != quint64(request.body().size()))
        return errorReply(400, QStringLiteral("filesize 与收到的大小不符"));
    if (request.body().size() > kLargestPhotoBytes)
        return errorReply(413, QStringLiteral("照片不能超过 2 MB"));
    if (!isJpegPhoto(request.body()))
        return errorReply(415, QStringLiteral("只收 JPEG 照片"));
    photo.owner = session.uid;
    photo.jpeg = request.body();
    photo.filename = request.query().queryItemValue(QStringLiteral("filename"), QUrl::FullyDecoded);
    return jsonReply(QJsonObject{{QStringLiteral("imgid"), qint64(m_model.addPhoto(std::move(photo)))}});
}

HttpResponse MarketService::photo(const HttpRequest& request)
{
    const QUrlQuery query = request.query();
    if (query.hasQueryItem(QStringLiteral("sid"))) {
        const Session* session = m_sessions.find(query.queryItemValue(QStringLiteral("sid"), QUrl::FullyDecoded));
        if (!session || session->expired)
            return errorReply(401, QStringLiteral("未登录或登录已过期"));
    }
    QueryReader reader(request);
    const quint64 imgid = reader.requiredNumber(QStringLiteral("imgid"));
    if (!reader.ok())
        return reader.refusal();
    const auto jpeg = m_model.photoBytes(imgid);
    if (!jpeg)
        return errorReply(404, QStringLiteral("没有这张照片"));
    return HttpResponse::bytes(*jpeg, "image/jpeg");
}

} // namespace devserver::detail
