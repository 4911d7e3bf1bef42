#include "uikit/detail/TableSectionTitleView.h"

#include "uikit/UIFont.h"

#include <QPainter>

namespace detail {

namespace {

constexpr qreal kTitleMargin = 15;
// How far a grouped title sits above its group (or below it, for a footer).
constexpr qreal kGroupedTitleGap = 6;

} // namespace

TableSectionTitleView::TableSectionTitleView(Kind kind, const QString& title) : m_kind(kind), m_title(title)
{
    const bool plain = kind == Kind::PlainHeader || kind == Kind::PlainFooter;
    setBackgroundColor(plain ? QColor(247, 247, 247, 240) : QColor(Qt::transparent));
    setOpaque(plain);
    setUserInteractionEnabled(false);
}

void TableSectionTitleView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF text = bounds().adjusted(kTitleMargin, 0, -kTitleMargin, 0);
    switch (m_kind) {
    case Kind::PlainHeader:
    case Kind::PlainFooter:
        painter.setFont(UIFont::boldSystemFontOfSize(14));
        painter.setPen(QColor(51, 51, 51));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_title);
        break;
    case Kind::GroupedHeader:
        painter.setFont(UIFont::systemFontOfSize(14));
        painter.setPen(QColor(109, 109, 114));
        painter.drawText(text.adjusted(0, 0, 0, -kGroupedTitleGap), Qt::AlignLeft | Qt::AlignBottom, m_title);
        break;
    case Kind::GroupedFooter:
        painter.setFont(UIFont::systemFontOfSize(13));
        painter.setPen(QColor(109, 109, 114));
        painter.drawText(text.adjusted(0, kGroupedTitleGap, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_title);
        break;
    }
}

} // namespace detail
