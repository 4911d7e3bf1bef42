#include "uikit/detail/Interpolation.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <cmath>

namespace detail {

namespace {

qreal lerp(qreal a, qreal b, double t)
{
    return a + (b - a) * t;
}

// An affine transform as translation, rotation, scale and shear, so that a turn of pi
// interpolates as a turn and not as a flip through zero scale.
struct Decomposed {
    qreal tx, ty, angle, sx, sy, shear;
};

Decomposed decompose(const QTransform& m)
{
    Decomposed d{};
    d.tx = m.dx();
    d.ty = m.dy();
    d.sx = std::hypot(m.m11(), m.m12());
    d.angle = std::atan2(m.m12(), m.m11());
    const qreal c = std::cos(d.angle), s = std::sin(d.angle);
    // Remove the rotation, then read shear and the second scale.
    const qreal m21 = m.m21() * c + m.m22() * s;
    const qreal m22 = -m.m21() * s + m.m22() * c;
    d.sy = m22;
    d.shear = d.sy != 0 ? m21 / d.sy : 0;
    return d;
}

QTransform compose(const Decomposed& d)
{
    QTransform t;
    t.translate(d.tx, d.ty);
    t.rotateRadians(d.angle);
    t.shear(d.shear, 0);
    t.scale(d.sx, d.sy);
    return t;
}

} // namespace

QVariant interpolate(const QVariant& from, const QVariant& to, double t)
{
    if (!from.isValid())
        return to;
    if (!to.isValid())
        return from;
    switch (to.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return lerp(from.toDouble(), to.toDouble(), t);
    case QMetaType::QPointF: {
        const QPointF a = from.toPointF(), b = to.toPointF();
        return QPointF(lerp(a.x(), b.x(), t), lerp(a.y(), b.y(), t));
    }
    case QMetaType::QSizeF: {
        const QSizeF a = from.toSizeF(), b = to.toSizeF();
        return QSizeF(lerp(a.width(), b.width(), t), lerp(a.height(), b.height(), t));
    }
    case QMetaType::QRectF: {
        const QRectF a = from.toRectF(), b = to.toRectF();
        return QRectF(lerp(a.x(), b.x(), t), lerp(a.y(), b.y(), t), lerp(a.width(), b.width(), t),
                      lerp(a.height(), b.height(), t));
    }
    case QMetaType::QColor: {
        const QColor a = from.value<QColor>(), b = to.value<QColor>();
        const double u = std::clamp(t, 0.0, 1.0);
        return QColor::fromRgbF(float(lerp(a.redF(), b.redF(), u)), float(lerp(a.greenF(), b.greenF(), u)),
                                float(lerp(a.blueF(), b.blueF(), u)), float(lerp(a.alphaF(), b.alphaF(), u)));
    }
    case QMetaType::QTransform: {
        const Decomposed a = decompose(from.value<QTransform>()), b = decompose(to.value<QTransform>());
        return compose({lerp(a.tx, b.tx, t), lerp(a.ty, b.ty, t), lerp(a.angle, b.angle, t), lerp(a.sx, b.sx, t),
                        lerp(a.sy, b.sy, t), lerp(a.shear, b.shear, t)});
    }
    case QMetaType::QVariantList: {
        const QVariantList a = from.toList(), b = to.toList();
        QVariantList out;
        for (qsizetype i = 0; i < b.size(); ++i)
            out << lerp(i < a.size() ? a[i].toDouble() : b[i].toDouble(), b[i].toDouble(), t);
        return out;
    }
    default:
        return t < 1 ? from : to;
    }
}

QVariant addValues(const QVariant& from, const QVariant& by)
{
    if (!from.isValid())
        return by;
    switch (by.typeId()) {
    case QMetaType::QTransform:
        return QVariant::fromValue(by.value<QTransform>() * from.value<QTransform>());
    case QMetaType::QPointF:
        return from.toPointF() + by.toPointF();
    case QMetaType::QSizeF:
        return from.toSizeF() + by.toSizeF();
    default:
        return from.toDouble() + by.toDouble();
    }
}

} // namespace detail
