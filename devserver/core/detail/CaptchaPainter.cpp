#include "devserver/core/detail/CaptchaPainter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPen>

namespace devserver::detail {

namespace {

constexpr int kDigitWidth = 18;
constexpr int kDigitHeight = 30;
constexpr int kMargin = 6;

// Segments a to g of each digit, as bits 0 to 6.
constexpr quint8 kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void drawDigit(QPainter& painter, int digit, QPointF origin)
{
    const double w = kDigitWidth - 6;
    const double h = (kDigitHeight - 6) / 2.0;
    const QPointF topLeft = origin + QPointF(3, 3);
    const QPointF topRight = topLeft + QPointF(w, 0);
    const QPointF middleLeft = topLeft + QPointF(0, h);
    const QPointF middleRight = middleLeft + QPointF(w, 0);
    const QPointF bottomLeft = middleLeft + QPointF(0, h);
    const QPointF bottomRight = bottomLeft + QPointF(w, 0);
    const QLineF segments[7] = {{topLeft, topRight},       {topRight, middleRight},  {middleRight, bottomRight},
                                {bottomLeft, bottomRight}, {middleLeft, bottomLeft}, {topLeft, middleLeft},
                                {middleLeft, middleRight}};
    for (int segment = 0; segment < 7; ++segment)
        if (kSegments[digit] & (1 << segment))
            painter.drawLine(segments[segment]);
}

} // namespace

QByteArray CaptchaPainter::png(const QString& digits)
{
    QImage image(2 * kMargin + kDigitWidth * static_cast<int>(digits.size()), 2 * kMargin + kDigitHeight,
                 QImage::Format_RGB32);
    image.fill(QColor(250, 246, 232));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 60, 140), 3, Qt::SolidLine, Qt::RoundCap));
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int digit = digits.at(i).digitValue();
        if (digit >= 0 && digit <= 9)
            drawDigit(painter, digit, QPointF(kMargin + kDigitWidth * i, kMargin));
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace devserver::detail
