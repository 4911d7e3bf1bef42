#pragma once

#include "uikit/UIGeometry.h"

#include <QImage>
#include <QStringList>

#include <optional>

class QPainter;

enum class UIImageResizingMode { Tile, Stretch };

// A bitmap with a scale (1 or 2: an "@2x" file has two pixels per point) and optional cap
// insets that make it stretchable. A value type: copies share the pixels.
class UIImage {
public:
    UIImage() = default;
    // `scale` pixels per point; the image's device-pixel ratio is set to match.
    explicit UIImage(QImage image, qreal scale = 1.0);

    // Looks `name` up in the search paths (first the "@2x" file, then the plain one; ".png"
    // when the name has no extension) and caches it; a null image when nothing is found.
    static UIImage imageNamed(const QString& name);
    // The same picture decoded with no more pixels than the display draws it with: a "@2x"
    // file shown on a display of one pixel per point holds a quarter of its pixels, at the same
    // size in points. For large pictures drawn at their own size (an empty list's picture);
    // where the display has the file's density, or the file's pixels do not halve evenly, this
    // is imageNamed()'s picture. Cached apart from imageNamed()'s, per display density.
    static UIImage imageNamedAtDisplayDensity(const QString& name);
    // Pixels per point of the densest screen the windows may be shown on (1 on an ordinary
    // desktop display), whatever scale UIScreen reports.
    static qreal displayDensity();
    // The folders imageNamed() searches, in order; the application sets them at start.
    static void setSearchPaths(const QStringList& folders);
    static QStringList searchPaths();
    // Searches a resources folder the way the application does: its top, then the pictures
    // drawn from the artwork sources in its images/ folder.
    static void setResourceFolder(const QString& resources);
    // Empties the cache of imageNamed() (a memory warning, or a test changing folders).
    static void clearCache();

    // A file's image; a name ending in "@2x" before its extension gives scale 2.
    static UIImage imageWithContentsOfFile(const QString& path);
    // The file's picture decoded at displayDensity(), at the same size in points; nothing when
    // the file has no pixels to spare there (a display of the file's density, pixels that do not
    // halve evenly, an unreadable file), and then its whole picture is the one to draw.
    static std::optional<UIImage> imageWithContentsOfFileAtDisplayDensity(const QString& path);
    static UIImage imageWithData(const QByteArray& data, qreal scale = 1.0);

    bool isNull() const { return m_image.isNull(); }
    // Size in points.
    QSizeF size() const;
    qreal scale() const { return m_scale; }
    const QImage& image() const { return m_image; }

    // A copy whose caps stay put while the middle tiles or stretches when drawn larger.
    UIImage resizableImageWithCapInsets(const UIEdgeInsets& capInsets,
                                        UIImageResizingMode mode = UIImageResizingMode::Tile) const;
    // The older form: the right cap is width - left - 1 and the bottom height - top - 1, so a
    // one-point middle stretches; 0 leaves that axis unstretched.
    UIImage stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const;
    const UIEdgeInsets& capInsets() const { return m_capInsets; }
    UIImageResizingMode resizingMode() const { return m_resizingMode; }
    bool isResizable() const { return !m_capInsets.isZero(); }

    // A copy scaled to `size` points at this image's scale.
    UIImage scaledToSize(const QSizeF& size) const;

    // Draws into `rect` (points): stretched, or by its caps when it is resizable.
    void drawInRect(QPainter& painter, const QRectF& rect, qreal opacity = 1.0) const;
    void drawAtPoint(QPainter& painter, const QPointF& point) const;

    // Identity of the pixels, for "same image" checks.
    bool isSameImage(const UIImage& other) const { return m_image.cacheKey() == other.m_image.cacheKey(); }

private:
    QImage m_image;
    qreal m_scale = 1.0;
    UIEdgeInsets m_capInsets;
    UIImageResizingMode m_resizingMode = UIImageResizingMode::Tile;
};
