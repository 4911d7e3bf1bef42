#include "uikit/CAAnimation.h"

#include <cmath>

CAMediaTimingFunction::CAMediaTimingFunction(Name name)
{
    switch (name) {
    case Linear:
        *this = CAMediaTimingFunction(0, 0, 1, 1);
        break;
    case EaseIn:
        *this = CAMediaTimingFunction(0.42, 0, 1, 1);
        break;
    case EaseOut:
        *this = CAMediaTimingFunction(0, 0, 0.58, 1);
        break;
    case EaseInEaseOut:
        *this = CAMediaTimingFunction(0.42, 0, 0.58, 1);
        break;
    case Default:
        *this = CAMediaTimingFunction(0.25, 0.1, 0.25, 1);
        break;
    }
}

CAMediaTimingFunction::CAMediaTimingFunction(qreal c1x, qreal c1y, qreal c2x, qreal c2y)
    : m_c1x(c1x), m_c1y(c1y), m_c2x(c2x), m_c2y(c2y)
{
}

qreal CAMediaTimingFunction::valueAt(qreal t) const
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    auto bezier = [](qreal a, qreal b, qreal s) {
        const qreal u = 1 - s;
        return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
    };
    // Find s with x(s) = t by bisection (x is monotonic for curves inside the unit square).
    qreal lo = 0, hi = 1, s = t;
    for (int i = 0; i < 40; ++i) {
        s = (lo + hi) / 2;
        if (bezier(m_c1x, m_c2x, s) < t)
            lo = s;
        else
            hi = s;
    }
    return bezier(m_c1y, m_c2y, s);
}
