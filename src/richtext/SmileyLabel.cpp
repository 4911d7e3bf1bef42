#include "richtext/SmileyLabel.h"

#include "richtext/ImageManager.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

QList<SmileyLabel::Piece> SmileyLabel::piecesOf(const QString& text)
{
    // The shortest bracket run, as the chat's markup reads smiley codes.
    static const QRegularExpression code(QStringLiteral("\\[[^\\[\\]<]*?\\]"));
    const ImageManager& smileys = ImageManager::instance();
    QList<Piece> pieces;
    qsizetype plainFrom = 0;
    auto matches = code.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const std::optional<int> id = smileys.smileyIdForName(match.captured().mid(1, match.capturedLength() - 2));
        const QImage picture = id ? smileys.smileyForId(*id).firstFrame() : QImage();
        if (picture.isNull())
            continue; // not a smiley: it stays in the plain run around it
        if (match.capturedStart() > plainFrom)
            pieces.append({text.mid(plainFrom, match.capturedStart() - plainFrom), {}});
        pieces.append({match.captured(), picture});
        plainFrom = match.capturedEnd();
    }
    if (plainFrom < text.size())
        pieces.append({text.mid(plainFrom), {}});
    return pieces;
}

const QList<SmileyLabel::Piece>& SmileyLabel::pieces()
{
    if (m_pieces.isEmpty() || m_piecesText != text()) {
        m_piecesText = text();
        m_pieces = piecesOf(m_piecesText);
        m_hasSmiley = std::any_of(m_pieces.begin(), m_pieces.end(), [](const Piece& piece) { return !piece.picture.isNull(); });
    }
    return m_pieces;
}

void SmileyLabel::drawTextInRect(QPainter& painter, const QRectF& rect)
{
    const QList<Piece>& pieces = this->pieces();
    if (!m_hasSmiley || numberOfLines() != 1 || textAlignment() != NSTextAlignment::Left) {
        UILabel::drawTextInRect(painter, rect);
        return;
    }
    // The whole line, whatever part of it is being repainted.
    const QRectF line = bounds();
    const QFontMetricsF metrics(font());
    const qreal side = metrics.height();
    const qreal top = line.top() + std::max<qreal>(0, (line.height() - side) / 2);
    const qreal baseline = top + metrics.ascent();
    QColor color = isHighlighted() && highlightedTextColor().isValid() ? highlightedTextColor() : textColor();
    if (!isEnabled())
        color = QColor(Qt::gray);
    painter.save();
    painter.setFont(font());
    painter.setPen(color);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QString ellipsis = QStringLiteral("…");
    const qreal right = line.right();
    qreal x = line.left();
    for (const Piece& piece : pieces) {
        const qreal width = piece.picture.isNull() ? metrics.horizontalAdvance(piece.text) : side;
        if (x + width > right) {
            // What does not fit: as much of a plain run as leaves room for the ellipsis, then it.
            const QString cut = piece.picture.isNull() ? metrics.elidedText(piece.text, Qt::ElideRight, right - x) : ellipsis;
            if (metrics.horizontalAdvance(cut) <= right - x)
                painter.drawText(QPointF(x, baseline), cut);
            break;
        }
        if (piece.picture.isNull())
            painter.drawText(QPointF(x, baseline), piece.text);
        else
            painter.drawImage(QRectF(x, top, side, side), piece.picture);
        x += width;
    }
    painter.restore();
}
