// Renders each SVG drawing given on the command line into <out>/<name>@2x.png at twice its
// size, for the "@2x" skin pictures of the resources. A drawing named "<name>.jpg.svg" becomes
// <out>/<name>@2x.jpg, on white, for the full-screen pictures the screens load as JPEG.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: render_artwork OUT_DIR FILE.svg...\n");
        return 2;
    }
    const QDir out(args[1]);
    for (qsizetype i = 2; i < args.size(); ++i) {
        QImageReader reader(args[i]);
        reader.setScaledSize(reader.size() * 2);
        QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args[i]), qPrintable(reader.errorString()));
            return 1;
        }
        QString base = QFileInfo(args[i]).completeBaseName();
        QString suffix = QStringLiteral("png");
        if (base.endsWith(QStringLiteral(".jpg"))) {
            base.chop(4);
            suffix = QStringLiteral("jpg");
            QImage opaque(image.size(), QImage::Format_RGB32);
            opaque.fill(Qt::white);
            QPainter(&opaque).drawImage(0, 0, image);
            image = opaque;
        }
        const QString name = base + QStringLiteral("@2x.") + suffix;
        if (!image.save(out.filePath(name), nullptr, suffix == QStringLiteral("jpg") ? 90 : -1))
            return 1;
    }
    return 0;
}
