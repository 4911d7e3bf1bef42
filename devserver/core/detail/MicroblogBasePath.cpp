#include "devserver/core/detail/MicroblogBasePath.h"

#include <QRegularExpression>

namespace devserver::detail {

bool MicroblogBasePath::isValid(const QString& basePath)
{
    static const QRegularExpression kSegments(QStringLiteral("^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*$"));
    if (basePath.size() > 64 || !kSegments.match(basePath).hasMatch())
        return false;
    const QStringList segments = basePath.split(QLatin1Char('/'));
    return !segments.contains(QStringLiteral(".")) && !segments.contains(QStringLiteral(".."));
}

bool MicroblogBasePath::isRelativeRoute(const QString& path)
{
    static const QStringList kExact{QStringLiteral("/report_api/report"), QStringLiteral("/upload_api/image"),
                                    QStringLiteral("/topic_api/topic"), QStringLiteral("/topic_api/repost"),
                                    QStringLiteral("/api.php")};
    return kExact.contains(path) || path.startsWith(QLatin1String("/user_api/")) || path.startsWith(QLatin1String("/relation_api/"));
}

MicroblogBasePath::Placement MicroblogBasePath::place(const loopback_http::HttpRequest& request) const
{
    if (m_basePath.isEmpty())
        return {};
    const QString base = QLatin1Char('/') + m_basePath;
    const QString& path = request.path();
    if (path.startsWith(base + QLatin1Char('/'))) {
        const QString inside = path.mid(base.size());
        if (!isRelativeRoute(inside))
            return {};
        loopback_http::HttpRequest rebased = request;
        // The base path is plain ASCII, so it starts the raw target as it starts the path.
        rebased.setTarget(request.target().mid(base.toLatin1().size()));
        return {std::move(rebased), false};
    }
    return {std::nullopt, isRelativeRoute(path)};
}

} // namespace devserver::detail
