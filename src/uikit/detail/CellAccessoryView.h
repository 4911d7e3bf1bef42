#pragma once

#include "uikit/UITableViewCell.h"
#include "uikit/UIView.h"

namespace detail {

// The mark at the right of a table row: a grey chevron (disclosure) or a tinted checkmark.
class CellAccessoryView final : public UIView {
public:
    CellAccessoryView();

    UITableViewCellAccessoryType type() const { return m_type; }
    void setType(UITableViewCellAccessoryType type);
    // The points the mark takes, without margins.
    QSizeF markSize() const;

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    UITableViewCellAccessoryType m_type = UITableViewCellAccessoryType::None;
};

} // namespace detail
