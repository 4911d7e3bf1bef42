#include "ui_framework/view/TableCellSelectColor.h"

namespace {

std::function<QColor()>& selectColorSource()
{
    static std::function<QColor()> source;
    return source;
}

} // namespace

QColor tableCellSelectColor()
{
    if (const auto& source = selectColorSource())
        return source();
    return QColor(111, 190, 135);
}

void setTableCellSelectColorSource(std::function<QColor()> source)
{
    selectColorSource() = std::move(source);
}
