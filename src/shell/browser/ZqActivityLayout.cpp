#include "shell/browser/ZqActivityLayout.h"

#include <QSizeF>

namespace zq_activity_layout {

int sheetHeight(int givenCount, bool landscape, bool tall)
{
    if (landscape)
        return givenCount < 5 ? 214 : 310;
    if (givenCount < 4)
        return 214;
    if (givenCount < 7)
        return 317;
    if (givenCount > 9 && tall)
        return 517;
    return 417;
}

int cellsPerPage(bool landscape, bool tall)
{
    if (landscape)
        return 8;
    return tall ? 12 : 9;
}

int pageCount(int availableCount, bool landscape, bool tall)
{
    const int perPage = cellsPerPage(landscape, tall);
    return (availableCount + perPage - 1) / perPage;
}

QPointF cellOrigin(int index, bool landscape, bool tall, qreal gridWidth)
{
    const int columns = landscape ? 4 : 3;
    const int perPage = cellsPerPage(landscape, tall);
    const int page = index / perPage;
    const int row = (index % perPage) / columns;
    const int column = index % columns;
    qreal x = 0;
    if (!landscape)
        x = column * 100 + 20;
    else
        x = tall ? column * 130 + 48 : column * 120 + 20;
    return QPointF(x + page * gridWidth, row * kCellPitch);
}

qreal shownY(bool landscape, int givenCount, bool containerIsNavigation, const QSizeF& container, int height)
{
    if (!landscape)
        return container.height() - height;
    if (givenCount > 4)
        return containerIsNavigation ? 20 : -10;
    return container.width() - height;
}

} // namespace zq_activity_layout
