#pragma once

#include "uikit/UIView.h"

namespace detail {

// The view a table shows for a section title when its delegate gives no view: a grey band
// with bold text in the plain style, grey text on the group background in the grouped style.
class TableSectionTitleView final : public UIView {
public:
    enum class Kind { PlainHeader, PlainFooter, GroupedHeader, GroupedFooter };

    TableSectionTitleView(Kind kind, const QString& title);

    const QString& title() const { return m_title; }
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Kind m_kind;
    QString m_title;
};

} // namespace detail
