#pragma once

#include "loopback_http/HttpRequest.h"
#include "loopback_http/HttpResponse.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <optional>

namespace devserver::detail {

// Reads the query parameters of one directory request. Each read of a malformed parameter
// records the first problem and answers a neutral value, so a handler reads everything it
// needs and then asks ok() once; refusal() is the 400 {"msg"} reply naming the parameter.
class QueryReader {
public:
    explicit QueryReader(const loopback_http::HttpRequest& request) : m_query(request.query()) {}

    bool has(const QString& name) const { return m_query.hasQueryItem(name); }
    // A decimal number; absent reads as `fallback`.
    quint64 number(const QString& name, quint64 fallback = 0);
    // A decimal number that must be there.
    quint64 requiredNumber(const QString& name);
    // A page size: absent reads as `fallback`, 0 is refused, more than `most` reads as `most`.
    int pageSize(const QString& name, int fallback, int most);
    // 0 or 1; absent reads as `fallback`.
    bool flag(const QString& name, bool fallback = false);
    // Decimal ids joined by ",": at least one and at most `most`.
    QList<quint64> idList(const QString& name, int most);
    // Column names joined by ","; each must be one of `known`. Absent reads as none.
    QStringList columns(const QString& name, const QStringList& known);

    bool ok() const { return m_problem.isEmpty(); }
    loopback_http::HttpResponse refusal() const;

private:
    void fail(const QString& name, const QString& problem = {});

    QUrlQuery m_query;
    QString m_problem;
};

} // namespace devserver::detail
