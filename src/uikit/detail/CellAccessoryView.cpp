#include "uikit/detail/CellAccessoryView.h"

#include <QPainter>
#include <QPainterPath>

namespace detail {

CellAccessoryView::CellAccessoryView()
{
    setBackgroundColor(Qt::transparent);
    setOpaque(false);
    setUserInteractionEnabled(false);
}

void CellAccessoryView::setType(UITableViewCellAccessoryType type)
{
    m_type = type;
    setHidden(type == UITableViewCellAccessoryType::None);
    update();
}

QSizeF CellAccessoryView::markSize() const
{
    switch (m_type) {
    case UITableViewCellAccessoryType::DisclosureIndicator:
        return QSizeF(8, 13);
    case UITableViewCellAccessoryType::Checkmark:
        return QSizeF(14, 11);
    case UITableViewCellAccessoryType::None:
        break;
    }
    return QSizeF();
}

void CellAccessoryView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF b = bounds();
    const QSizeF size = markSize();
    const QRectF mark(b.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (m_type == UITableViewCellAccessoryType::DisclosureIndicator) {
        painter.setPen(QPen(QColor(199, 199, 204), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        path.moveTo(mark.left() + 1, mark.top() + 1);
        path.lineTo(mark.right() - 1.5, mark.center().y());
        path.lineTo(mark.left() + 1, mark.bottom() - 1);
    } else if (m_type == UITableViewCellAccessoryType::Checkmark) {
        painter.setPen(QPen(tintColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        path.moveTo(mark.left() + 1, mark.center().y());
        path.lineTo(mark.left() + 5, mark.bottom() - 1);
        path.lineTo(mark.right() - 1, mark.top() + 1);
    }
    painter.drawPath(path);
}

} // namespace detail
