#include "devserver/core/detail/QueryReader.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include <algorithm>

namespace devserver::detail {

quint64 QueryReader::number(const QString& name, quint64 fallback)
{
    if (!has(name))
        return fallback;
    return requiredNumber(name);
}

quint64 QueryReader::requiredNumber(const QString& name)
{
    const auto value = JsonReader::toUnsigned(m_query.queryItemValue(name, QUrl::FullyDecoded));
    if (!value) {
        fail(name);
        return 0;
    }
    return *value;
}

int QueryReader::pageSize(const QString& name, int fallback, int most)
{
    const quint64 size = number(name, static_cast<quint64>(fallback));
    if (size == 0) {
        fail(name);
        return fallback;
    }
    return static_cast<int>(std::min<quint64>(size, static_cast<quint64>(most)));
}

bool QueryReader::flag(const QString& name, bool fallback)
{
    const quint64 value = number(name, fallback ? 1 : 0);
    if (value > 1)
        fail(name);
    return value == 1;
}

QList<quint64> QueryReader::idList(const QString& name, int most)
{
    QList<quint64> ids;
    const QStringList texts = m_query.queryItemValue(name, QUrl::FullyDecoded).split(QLatin1Char(','));
    if (texts.size() > most) {
        fail(name, QStringLiteral("参数 %1 最多 %2 个").arg(name).arg(most));
        return {};
    }
    for (const QString& text : texts) {
        const auto id = JsonReader::toUnsigned(text);
        if (!id) {
            fail(name);
            return {};
        }
        ids.append(*id);
    }
    return ids;
}

QStringList QueryReader::columns(const QString& name, const QStringList& known)
{
    if (!has(name))
        return {};
    const QStringList asked = m_query.queryItemValue(name, QUrl::FullyDecoded).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& column : asked) {
        if (!known.contains(column)) {
            fail(name, QStringLiteral("参数 %1 含未知的列 %2").arg(name, column));
            return {};
        }
    }
    return asked;
}

loopback_http::HttpResponse QueryReader::refusal() const
{
    return errorReply(400, m_problem);
}

void QueryReader::fail(const QString& name, const QString& problem)
{
    if (m_problem.isEmpty())
        m_problem = problem.isEmpty() ? QStringLiteral("参数 %1 不正确").arg(name) : problem;
}

} // namespace devserver::detail
