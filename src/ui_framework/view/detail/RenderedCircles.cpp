#include "ui_framework/view/detail/RenderedCircles.h"

#include "uikit/UIImage.h"

#include <QCache>
#include <QHashFunctions>
#include <QPainter>

#include <cmath>
#include <memory>

namespace rendered_circles {

namespace {

size_t hashPicture(size_t seed, const Picture& picture)
{
    const UIEdgeInsets& caps = picture.capInsets;
    return qHashMulti(seed, picture.pixels, picture.size.width(), picture.size.height(), caps.top, caps.left, caps.bottom,
                      caps.right, picture.resizingMode);
}

} // namespace

size_t qHash(const Look& look, size_t seed)
{
    const UIEdgeInsets& c = look.contentEdge;
    seed = hashPicture(hashPicture(seed, look.picture), look.edge);
    return qHashMulti(seed, look.edgeStyle, c.top, c.left, c.bottom, c.right, look.borderWidth, look.borderColor,
                      look.innerColor, look.contentMode, look.size.width(), look.size.height(), look.scale,
                      look.phase.x(), look.phase.y());
}

Picture Picture::of(const UIImage& image)
{
    if (image.isNull())
        return {};
    return {image.image().cacheKey(), image.size(), image.capInsets(), int(image.resizingMode())};
}

namespace {

QCache<Look, QImage>& kept()
{
    static auto* renderings = new QCache<Look, QImage>(kKeptBytes); // the process's; never freed
    return *renderings;
}

} // namespace

const QImage* rendering(const Look& look, const std::function<void(QPainter&)>& paint)
{
    if (const QImage* known = kept().object(look))
        return known;
    const QSize pixels(int(std::ceil(look.size.width() * look.scale + look.phase.x() / 4.0)),
                       int(std::ceil(look.size.height() * look.scale + look.phase.y() / 4.0)));
    auto made = std::make_unique<QImage>(pixels, QImage::Format_ARGB32_Premultiplied);
    const qsizetype bytes = made->sizeInBytes();
    if (made->isNull() || bytes > kKeptBytes)
        return nullptr;
    made->fill(Qt::transparent);
    {
        QPainter painter(made.get());
        painter.translate(look.phase.x() / 4.0, look.phase.y() / 4.0);
        painter.scale(look.scale, look.scale);
        paint(painter);
    }
    made->setDevicePixelRatio(look.scale);
    const QImage* image = made.get();
    kept().insert(look, made.release(), bytes);
    return image;
}

void releaseAll()
{
    kept().clear();
}

} // namespace rendered_circles
