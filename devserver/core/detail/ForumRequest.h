#pragma once

#include "devserver/core/detail/SessionStore.h"

#include "loopback_http/HttpRequest.h"
#include "loopback_http/HttpResponse.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace devserver::detail {

// The forum's business codes: a refusal is HTTP 200 {"code", "msg"}. The first three are the
// ones clients know; the rest are this server's own.
namespace forum_code {
inline const QString kGhostVersionGone = QStringLiteral("105010011");
inline const QString kNewsGone = QStringLiteral("105010202");
inline const QString kPostGone = QStringLiteral("105010204");
inline const QString kNotAllowed = QStringLiteral("105010301");
inline const QString kAlreadyDone = QStringLiteral("105010302");
inline const QString kNothingToWithdraw = QStringLiteral("105010303");
inline const QString kEmptyContent = QStringLiteral("105010304");
inline const QString kScopeGone = QStringLiteral("105010401");
inline const QString kNameTaken = QStringLiteral("105010402");
inline const QString kNotAdministrator = QStringLiteral("105010403");
inline const QString kNotTeamManager = QStringLiteral("105010404");
inline const QString kNotPending = QStringLiteral("105010405");
inline const QString kUnknownCategoryOrTag = QStringLiteral("105010406");
inline const QString kEmptyName = QStringLiteral("105010407");
inline const QString kCreatorStays = QStringLiteral("105010408");
} // namespace forum_code

loopback_http::HttpResponse forumBusinessError(const QString& code, const QString& message);

// The forum's identity header fields: "SID" a live session, "CUID" its user, the others the
// constants of the client's configuration. No cookie is read and no value is logged.
class ForumIdentity {
public:
    static inline const QByteArray kClientType = "iphone";
    static inline const QByteArray kTagId = "1";
    static inline const QByteArray kAppId = "1";
    static inline const QByteArray kCloudId = "1";
    static inline const QByteArray kApiKey = "forum";

    // The session, or 401 {"msg"} (no or no live "SID") or 403 {"msg"} (another "CUID", a
    // wrong constant).
    static std::variant<Session*, loopback_http::HttpResponse> check(SessionStore& sessions,
                                                                     const loopback_http::HttpRequest& request);
};

// The values a forum route carries in its path after the route's prefix, as "name/value"
// pairs ("region_type/8/region_id/5/size/10"). The path is split before its segments are
// decoded, so an escaped "/" stays inside its value. Each read records the first problem and
// answers a neutral value; ok() and refusal() then say whether the path held together, which
// includes that every name was read (unknown names are refused).
class ForumPath {
public:
    ForumPath(const loopback_http::HttpRequest& request, const QString& prefix);

    bool has(const QString& name) const { return m_values.contains(name); }
    // A decimal number without sign.
    quint64 number(const QString& name);
    std::optional<quint64> optionalNumber(const QString& name);
    // One of `allowed`.
    quint64 oneOf(const QString& name, std::initializer_list<quint64> allowed);
    QString text(const QString& name);
    // Page numbers from 1, sizes from 1 (larger ones read as `most`).
    quint64 page(const QString& name = QStringLiteral("page"));
    quint64 size(quint64 most = 100);
    void fail(const QString& problem);

    bool ok();
    loopback_http::HttpResponse refusal() const;

private:
    QHash<QString, QString> m_values;
    QSet<QString> m_read;
    QString m_problem;
};

// The query's values decoded fully, once (QUrlQuery keeps some escapes as they are).
class ForumQuery {
public:
    explicit ForumQuery(const loopback_http::HttpRequest& request);

    bool has(const QString& name) const { return m_values.contains(name); }
    std::optional<QString> value(const QString& name) const;
    quint64 number(const QString& name);
    std::optional<quint64> optionalNumber(const QString& name);
    qint64 signedNumber(const QString& name);
    quint64 page();
    quint64 size(quint64 most = 100);
    void fail(const QString& problem);
    bool ok() const { return m_problem.isEmpty(); }
    loopback_http::HttpResponse refusal() const;

private:
    QHash<QString, QString> m_values;
    QString m_problem;
};

// A keyword as the client escapes it, decoded once more; nothing when it does not decode.
std::optional<QString> unescapeKeyword(const QString& escaped);

// Items [start, start + size) of a list, by page from 1.
template <typename List>
List pageOf(const List& all, quint64 page, quint64 size)
{
    List slice;
    const quint64 start = (page - 1) * size;
    for (quint64 i = start; i < quint64(all.size()) && i < start + size; ++i)
        slice.push_back(all[i]);
    return slice;
}

// Page `page` of `all`, each item written by `toJson`.
template <typename List, typename ToJson>
QJsonArray forumPageJson(const List& all, quint64 page, quint64 size, ToJson toJson)
{
    QJsonArray json;
    for (const auto& item : pageOf(all, page, size))
        json.append(toJson(item));
    return json;
}

// The two shapes of a forum list reply: {"total", "list"} (teams and their kinds), and
// {"total", "count", key} with the count of the page's items (posts and message boxes).
QJsonObject forumListPage(const QJsonArray& list, quint64 total);
QJsonObject forumCountedPage(const QString& key, const QJsonArray& items, quint64 total);
// A hot list's page with the version it was cut from and the newest one.
QJsonObject forumHotPage(QJsonObject page, quint64 version, quint64 latest);
// The refusal of a hot list asked at a version no longer kept.
loopback_http::HttpResponse forumGhostVersionGone();

} // namespace devserver::detail
