#pragma once

#include <QList>
#include <QString>

namespace foundation {

// A URL found in a text: where it starts and how long it is, in UTF-16 units.
struct UrlEntity {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Finds the web links in a text the way a microblog text does: "http://" and "https://"
// links, and bare links that start with "www.". A link runs to the next blank or to a
// character that cannot be part of a URL; trailing punctuation (full stop, comma, closing
// bracket without an opening one, quotes) is left out. In order of appearance.
QList<UrlEntity> extractUrlEntities(const QString& text);

} // namespace foundation
