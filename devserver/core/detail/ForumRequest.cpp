#include "devserver/core/detail/ForumRequest.h"

#include "devserver/core/detail/Replies.h"

#include <QRegularExpression>
#include <QUrl>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

std::optional<quint64> forumDecimal(const QString& text)
{
    static const QRegularExpression kDigits(QStringLiteral("^\\d{1,19}$"));
    if (!kDigits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

// Percent-decodes a segment or query value; nothing when the bytes are no UTF-8 text.
std::optional<QString> forumDecoded(QByteArrayView raw)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(raw.toByteArray());
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter) || text.contains(QChar(0)))
        return std::nullopt;
    return text;
}

QByteArray forumRawPath(const HttpRequest& request)
{
    QByteArray target = request.target();
    const qsizetype query = target.indexOf('?');
    if (query >= 0)
        target.truncate(query);
    if (target.startsWith("http://") || target.startsWith("https://")) {
        const qsizetype slash = target.indexOf('/', target.indexOf("//") + 2);
        target = slash < 0 ? QByteArray("/") : target.mid(slash);
    }
    return target;
}

} // namespace

HttpResponse forumBusinessError(const QString& code, const QString& message)
{
    return jsonReply(QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("msg"), message}});
}

QJsonObject forumListPage(const QJsonArray& list, quint64 total)
{
    return QJsonObject{{QStringLiteral("total"), qint64(total)}, {QStringLiteral("list"), list}};
}

QJsonObject forumCountedPage(const QString& key, const QJsonArray& items, quint64 total)
{
    return QJsonObject{{QStringLiteral("total"), qint64(total)}, {QStringLiteral("count"), items.size()}, {key, items}};
}

QJsonObject forumHotPage(QJsonObject page, quint64 version, quint64 latest)
{
    page.insert(QStringLiteral("ghost_v"), qint64(version));
    page.insert(QStringLiteral("latest_v"), qint64(latest));
    return page;
}

HttpResponse forumGhostVersionGone()
{
    return forumBusinessError(forum_code::kGhostVersionGone, QStringLiteral("热门列表已更新，请刷新"));
}

std::variant<Session*, HttpResponse> ForumIdentity::check(SessionStore& sessions, const HttpRequest& request)
{
    const QByteArray sid = request.header("SID");
    Session* session = sid.isEmpty() ? nullptr : sessions.find(QString::fromLatin1(sid));
    if (!session || session->expired)
        return errorReply(401, QStringLiteral("未登录或登录已过期"));
    const auto cuid = forumDecimal(QString::fromLatin1(request.header("CUID")));
    if (!cuid || *cuid != session->uid)
        return errorReply(403, QStringLiteral("CUID 与会话的用户不符"));
    const std::pair<const char*, QByteArray> constants[] = {
        {"CLIENTTYPE", kClientType}, {"TAGID", kTagId}, {"APPID", kAppId}, {"CLOUDID", kCloudId}, {"APIKEY", kApiKey}};
    for (const auto& [name, expected] : constants) {
        if (request.header(name) != expected)
            return errorReply(403, QStringLiteral("身份字段 %1 不正确").arg(QLatin1String(name)));
    }
    return session;
}

ForumPath::ForumPath(const HttpRequest& request, const QString& prefix)
{
    const QByteArray path = forumRawPath(request);
    const QByteArray rawPrefix = prefix.toUtf8();
    if (!path.startsWith(rawPrefix)) {
        fail(QStringLiteral("地址不属于 %1").arg(prefix));
        return;
    }
    const QList<QByteArray> segments = path.mid(rawPrefix.size()).split('/');
    if (segments.size() % 2 != 0) {
        fail(QStringLiteral("地址的名称和值不成对"));
        return;
    }
    for (qsizetype i = 0; i < segments.size(); i += 2) {
        const auto name = forumDecoded(segments.at(i));
        const auto value = forumDecoded(segments.at(i + 1));
        if (!name || !value || name->isEmpty() || value->isEmpty() || m_values.contains(*name)) {
            fail(QStringLiteral("地址的第 %1 段不正确").arg(i + 1));
            return;
        }
        m_values.insert(*name, *value);
    }
}

void ForumPath::fail(const QString& problem)
{
    if (m_problem.isEmpty())
        m_problem = problem;
}

std::optional<quint64> ForumPath::optionalNumber(const QString& name)
{
    if (!has(name))
        return std::nullopt;
    m_read.insert(name);
    const auto value = forumDecimal(m_values.value(name));
    if (!value)
        fail(QStringLiteral("%1 应为十进制数").arg(name));
    return value.value_or(0);
}

quint64 ForumPath::number(const QString& name)
{
    if (!has(name)) {
        fail(QStringLiteral("地址缺少 %1").arg(name));
        return 0;
    }
    return optionalNumber(name).value_or(0);
}

quint64 ForumPath::oneOf(const QString& name, std::initializer_list<quint64> allowed)
{
    const quint64 value = number(name);
    if (m_problem.isEmpty() && std::find(allowed.begin(), allowed.end(), value) == allowed.end())
        fail(QStringLiteral("%1 的值 %2 不受支持").arg(name).arg(value));
    return value;
}

QString ForumPath::text(const QString& name)
{
    if (!has(name)) {
        fail(QStringLiteral("地址缺少 %1").arg(name));
        return {};
    }
    m_read.insert(name);
    return m_values.value(name);
}

quint64 ForumPath::page(const QString& name)
{
    const quint64 value = number(name);
    if (m_problem.isEmpty() && value == 0)
        fail(QStringLiteral("%1 从 1 开始").arg(name));
    return std::max<quint64>(value, 1);
}

quint64 ForumPath::size(quint64 most)
{
    const quint64 value = number(QStringLiteral("size"));
    if (m_problem.isEmpty() && value == 0)
        fail(QStringLiteral("size 不能为 0"));
    return std::clamp<quint64>(value, 1, most);
}

bool ForumPath::ok()
{
    if (m_problem.isEmpty()) {
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
            if (!m_read.contains(it.key())) {
                fail(QStringLiteral("地址中的 %1 不受支持").arg(it.key()));
                break;
            }
        }
    }
    return m_problem.isEmpty();
}

HttpResponse ForumPath::refusal() const
{
    return errorReply(400, m_problem);
}

ForumQuery::ForumQuery(const HttpRequest& request)
{
    const QByteArray target = request.target();
    const qsizetype start = target.indexOf('?');
    if (start < 0)
        return;
    for (const QByteArray& pair : target.mid(start + 1).split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const auto name = forumDecoded(pair.left(equals < 0 ? pair.size() : equals));
        const auto value = forumDecoded(equals < 0 ? QByteArray() : pair.mid(equals + 1));
        if (!name || !value) {
            fail(QStringLiteral("查询参数不是 UTF-8 文本"));
            continue;
        }
        if (!m_values.contains(*name))
            m_values.insert(*name, *value);
    }
}

void ForumQuery::fail(const QString& problem)
{
    if (m_problem.isEmpty())
        m_problem = problem;
}

std::optional<QString> ForumQuery::value(const QString& name) const
{
    const auto it = m_values.constFind(name);
    return it == m_values.cend() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<quint64> ForumQuery::optionalNumber(const QString& name)
{
    const auto text = value(name);
    if (!text)
        return std::nullopt;
    const auto number = forumDecimal(*text);
    if (!number)
        fail(QStringLiteral("%1 应为十进制数").arg(name));
    return number.value_or(0);
}

quint64 ForumQuery::number(const QString& name)
{
    if (!has(name)) {
        fail(QStringLiteral("缺少参数 %1").arg(name));
        return 0;
    }
    return optionalNumber(name).value_or(0);
}

qint64 ForumQuery::signedNumber(const QString& name)
{
    const auto text = value(name);
    static const QRegularExpression kSigned(QStringLiteral("^-?\\d{1,18}$"));
    if (!text || !kSigned.match(*text).hasMatch()) {
        fail(QStringLiteral("%1 应为整数").arg(name));
        return 0;
    }
    return text->toLongLong();
}

quint64 ForumQuery::page()
{
    const quint64 value = number(QStringLiteral("page"));
    if (ok() && value == 0)
        fail(QStringLiteral("page 从 1 开始"));
    return std::max<quint64>(value, 1);
}

quint64 ForumQuery::size(quint64 most)
{
    const quint64 value = number(QStringLiteral("size"));
    if (ok() && value == 0)
        fail(QStringLiteral("size 不能为 0"));
    return std::clamp<quint64>(value, 1, most);
}

HttpResponse ForumQuery::refusal() const
{
    return errorReply(400, m_problem);
}

std::optional<QString> unescapeKeyword(const QString& escaped)
{
    auto text = forumDecoded(escaped.toUtf8());
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text;
}

} // namespace devserver::detail
