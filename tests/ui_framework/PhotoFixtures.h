#pragma once

// The photo fixtures of data/ (made by data/make-fixtures.sh) and a loopback server that
// serves them, for the picture grid, the photo browser and the pickers.
#include "loopback_http/LoopbackHttpServer.h"

#include "weibo/core/WeiboImage.h"

#include "uikit/UIImage.h"

#include <QFile>
#include <QImageReader>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

namespace uiframeworktest {

inline QString fixturePath(const QString& name)
{
    return QStringLiteral(TOVANE_TEST_DATA_DIR "/") + name;
}

inline QByteArray fixtureBytes(const QString& name)
{
    QFile file(fixturePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fixture decoded upright (its EXIF orientation applied), at scale 1.
inline UIImage fixtureImage(const QString& name)
{
    QImageReader reader(fixturePath(name));
    reader.setAutoTransform(true);
    return UIImage(reader.read());
}

inline UIImage plainImage(int width, int height, QColor color = QColor(70, 110, 160))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return UIImage(image);
}

inline ZEBModelPtr weiboImage(double width, double height, const QUrl& small = {}, const QString& ext = QStringLiteral("jpg"),
                              qint64 type = 0, const QUrl& big = {})
{
    auto record = std::make_shared<WeiboImage>();
    record->image_width = width;
    record->image_height = height;
    record->image_small = small.toString();
    record->image_big = big.isEmpty() ? small.toString() : big.toString();
    record->image_ext = ext;
    record->image_type = type;
    return record;
}

// Serves every fixture at /data/<name>; /missing/<anything> answers 404 and counts the asks.
class FixtureServer {
public:
    FixtureServer()
    {
        using loopback_http::HttpRequest;
        using loopback_http::HttpResponse;
        server.routePrefix("GET", QStringLiteral("/data/"), [](const HttpRequest& request) {
            const QString name = request.path().section(QLatin1Char('/'), -1);
            const QByteArray bytes = fixtureBytes(name);
            return bytes.isEmpty() ? HttpResponse::text(QStringLiteral("no such fixture"), 404)
                                    : HttpResponse::bytes(bytes, "image/jpeg");
        });
        server.routePrefix("GET", QStringLiteral("/missing/"), [this](const HttpRequest&) {
            ++missingAsks;
            return HttpResponse::text(QStringLiteral("gone"), 404);
        });
    }
    bool listen() { return server.listen(); }
    QUrl url(const QString& fixture) { return server.url(QStringLiteral("/data/") + fixture); }
    QUrl missing(const QString& name) { return server.url(QStringLiteral("/missing/") + name); }

    loopback_http::LoopbackHttpServer server;
    std::atomic<int> missingAsks{0};
};

} // namespace uiframeworktest
