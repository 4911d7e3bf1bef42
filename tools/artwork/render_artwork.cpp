// Renders each SVG drawing given on the command line into <out>/<name>@2x.png at twice its
// size, for the "@2x" skin pictures of the resources.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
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
        const QString name = QFileInfo(args[i]).completeBaseName() + QStringLiteral("@2x.png");
        if (!image.save(out.filePath(name)))
            return 1;
    }
    return 0;
}
