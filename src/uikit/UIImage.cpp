#include "uikit/UIImage.h"
#include "uikit/UIImageCache.h"

#include "uikit/UIScreen.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

struct ImageRegistry {
    QStringList searchPaths;
    QHash<QString, UIImage> cache;
    QHash<QString, UIImage> displayDensityCache; // keyed by name and display density
};

ImageRegistry& imageRegistry()
{
    static ImageRegistry registry;
    return registry;
}

// "name@2x.png" -> 2; everything else 1.
qreal scaleOfFileName(const QString& path)
{
    return QFileInfo(path).completeBaseName().endsWith(QStringLiteral("@2x")) ? 2.0 : 1.0;
}

// The candidate file names of `name`, best first for the main screen's scale.
QStringList candidateNames(const QString& name)
{
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    QString base = info.suffix().isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    if (base.endsWith(QStringLiteral("@2x")))
        base.chop(3);
    QStringList names;
    if (UIScreen::mainScreen()->scale() >= 2.0)
        names << base + QStringLiteral("@2x.") + suffix;
    names << base + QLatin1Char('.') + suffix;
    return names;
}

// The files of `name` in the search paths, best first (the folders in order, in each the file of
// the main screen's scale first).
QStringList namedFiles(const QString& name)
{
    const QStringList names = candidateNames(name);
    QStringList files;
    for (const QString& folder : std::as_const(imageRegistry().searchPaths)) {
        for (const QString& file : names) {
            const QString path = QDir(folder).filePath(file);
            if (QFileInfo::exists(path))
                files << path;
        }
    }
    return files;
}

} // namespace

UIImage::UIImage(QImage image, qreal scale) : m_image(std::move(image)), m_scale(scale > 0 ? scale : 1.0)
{
    m_image.setDevicePixelRatio(m_scale);
}

UIImage UIImage::imageNamed(const QString& name)
{
    if (name.isEmpty())
        return {};
    auto& registry = imageRegistry();
    if (auto it = registry.cache.constFind(name); it != registry.cache.constEnd())
        return *it;
    for (const QString& path : namedFiles(name)) {
        UIImage image = imageWithContentsOfFile(path);
        if (image.isNull())
            continue;
        registry.cache.insert(name, image);
        return image;
    }
    return {};
}

UIImage UIImage::imageNamedAtDisplayDensity(const QString& name)
{
    if (name.isEmpty())
        return {};
    auto& registry = imageRegistry();
    const QString key = name + QLatin1Char('@') + QString::number(displayDensity());
    if (auto it = registry.displayDensityCache.constFind(key); it != registry.displayDensityCache.constEnd())
        return *it;
    const QStringList files = namedFiles(name);
    std::optional<UIImage> image = files.isEmpty() ? std::nullopt : imageWithContentsOfFileAtDisplayDensity(files.first());
    if (!image)
        return imageNamed(name);
    registry.displayDensityCache.insert(key, *image);
    return *image;
}

qreal UIImage::displayDensity()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

std::optional<UIImage> UIImage::imageWithContentsOfFileAtDisplayDensity(const QString& path)
{
    const qreal density = displayDensity();
    const qreal fileScale = scaleOfFileName(path);
    if (density >= fileScale)
        return std::nullopt;
    QImageReader reader(path);
    // Only a whole number of pixels keeps the picture's size in points exactly.
    const QSizeF drawnPixels = QSizeF(reader.size()) * (density / fileScale);
    const QSize wholePixels = drawnPixels.toSize();
    if (wholePixels.isEmpty() || QSizeF(wholePixels) != drawnPixels)
        return std::nullopt;
    // The reader decodes the whole file and scales it down smoothly (the same filter the painter
    // uses for a picture drawn at half its pixels); only the small copy is kept.
    reader.setScaledSize(wholePixels);
    QImage pixels = reader.read();
    if (pixels.isNull())
        return std::nullopt;
    return UIImage(std::move(pixels), density);
}

void UIImage::setSearchPaths(const QStringList& folders)
{
    imageRegistry().searchPaths = folders;
    clearCache();
}

void UIImage::setResourceFolder(const QString& resources)
{
    setSearchPaths({resources, QDir(resources).filePath(QStringLiteral("images"))});
}

QStringList UIImage::searchPaths()
{
    return imageRegistry().searchPaths;
}

void UIImage::clearCache()
{
    imageRegistry().cache.clear();
    imageRegistry().displayDensityCache.clear();
}

UIImage UIImage::imageWithContentsOfFile(const QString& path)
{
    QImage image(path);
    if (image.isNull())
        return {};
    return UIImage(std::move(image), scaleOfFileName(path));
}

UIImage UIImage::imageWithData(const QByteArray& data, qreal scale)
{
    QImage image = QImage::fromData(data);
    if (image.isNull())
        return {};
    return UIImage(std::move(image), scale);
}

QSizeF UIImage::size() const
{
    return isNull() ? QSizeF() : QSizeF(m_image.width() / m_scale, m_image.height() / m_scale);
}

UIImage UIImage::resizableImageWithCapInsets(const UIEdgeInsets& capInsets, UIImageResizingMode mode) const
{
    UIImage copy = *this;
    copy.m_capInsets = capInsets;
    copy.m_resizingMode = mode;
    return copy;
}

UIImage UIImage::stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const
{
    const QSizeF s = size();
    UIEdgeInsets caps;
    if (leftCapWidth > 0) {
        caps.left = leftCapWidth;
        caps.right = std::max<qreal>(0, s.width() - leftCapWidth - 1);
    }
    if (topCapHeight > 0) {
        caps.top = topCapHeight;
        caps.bottom = std::max<qreal>(0, s.height() - topCapHeight - 1);
    }
    return resizableImageWithCapInsets(caps, UIImageResizingMode::Stretch);
}

UIImage UIImage::scaledToSize(const QSizeF& size) const
{
    if (isNull() || size.isEmpty())
        return {};
    const QSize pixels = (size * m_scale).toSize();
    return UIImage(m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), m_scale);
}

void UIImage::drawAtPoint(QPainter& painter, const QPointF& point) const
{
    drawInRect(painter, QRectF(point, size()));
}

namespace {

struct Span {
    qreal from;
    qreal to;
};

// The source pixels of the first cap, the middle and the last cap along one axis of `extent`
// pixels. Caps that leave no middle between them stretch the line of pixels where they meet, as
// the platform does; otherwise that part of the target would stay undrawn and show through.
std::array<Span, 3> sourceSpans(qreal firstCap, qreal lastCap, int extent)
{
    const qreal first = std::clamp<qreal>(firstCap, 0, extent);
    const qreal last = std::clamp<qreal>(extent - lastCap, 0, extent);
    const qreal meeting = std::clamp<qreal>(first, 0, extent - 1);
    const Span middle = last > first ? Span{first, last} : Span{meeting, meeting + 1};
    return {Span{0, first}, middle, Span{last, qreal(extent)}};
}

} // namespace

void UIImage::drawInRect(QPainter& painter, const QRectF& rect, qreal opacity) const
{
    if (isNull() || rect.isEmpty())
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isResizable()) {
        painter.drawImage(rect, m_image, QRectF(QPointF(0, 0), QSizeF(m_image.size())));
        painter.restore();
        return;
    }
    // Nine parts: source rectangles in pixels, targets in points. Caps larger than the target
    // shrink proportionally, as the platform does.
    const UIEdgeInsets& c = m_capInsets;
    const qreal shrinkX = (c.left + c.right > rect.width()) ? rect.width() / (c.left + c.right) : 1.0;
    const qreal shrinkY = (c.top + c.bottom > rect.height()) ? rect.height() / (c.top + c.bottom) : 1.0;
    const std::array<Span, 3> sx = sourceSpans(c.left * m_scale, c.right * m_scale, m_image.width());
    const std::array<Span, 3> sy = sourceSpans(c.top * m_scale, c.bottom * m_scale, m_image.height());
    const qreal tx[4] = {rect.left(), rect.left() + c.left * shrinkX, rect.right() - c.right * shrinkX, rect.right()};
    const qreal ty[4] = {rect.top(), rect.top() + c.top * shrinkY, rect.bottom() - c.bottom * shrinkY, rect.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF source(sx[col].from, sy[row].from, sx[col].to - sx[col].from, sy[row].to - sy[row].from);
            const QRectF target(tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]);
            if (source.width() <= 0 || source.height() <= 0 || target.width() <= 0 || target.height() <= 0)
                continue;
            const bool middle = (row == 1 || col == 1);
            if (middle && m_resizingMode == UIImageResizingMode::Tile) {
                // Tile the part at its own size in points.
                const QImage tile = m_image.copy(source.toAlignedRect());
                QImage scaledTile = tile;
                scaledTile.setDevicePixelRatio(m_scale);
                painter.save();
                painter.setClipRect(target, Qt::IntersectClip);
                painter.drawTiledPixmap(target, QPixmap::fromImage(scaledTile), QPointF(0, 0));
                painter.restore();
            } else {
                painter.drawImage(target, m_image, source);
            }
        }
    }
    painter.restore();
}

void uikit::releaseUnusedNamedImages()
{
    // A cached picture's pixels are shared with every copy handed out; held by its cache entry
    // alone, nobody draws them.
    const auto unused = [](const auto& entry) { return entry.value().image().isDetached(); };
    imageRegistry().cache.removeIf(unused);
    imageRegistry().displayDensityCache.removeIf(unused);
}
