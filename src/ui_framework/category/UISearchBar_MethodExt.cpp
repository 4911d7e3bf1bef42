#include "ui_framework/category/UISearchBar_MethodExt.h"

#include "uikit/UISearchBar.h"

#include <QImage>

void changeSearchBarBackground(UISearchBar* searchBar, const UIImage& image)
{
    if (!searchBar)
        return;
    if (!image.isNull()) {
        searchBar->setBackgroundImage(image);
        return;
    }
    // The bar paints its background itself: a clear picture leaves nothing behind the field.
    QImage clear(1, 1, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    searchBar->setBackgroundImage(UIImage(clear, 1));
}
