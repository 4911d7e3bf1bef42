#pragma once

#include <QList>
#include <QString>

namespace zeb {

struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The links in a text, in order and not overlapping: URLs with a scheme ("https://…",
// "mailto:…"), addresses starting with "www.", bare domains of the common top-level domains
// ("example.com/path") and e-mail addresses. A link's trailing punctuation (". , ; : ! ?" and an
// unmatched closing bracket) is not part of it.
QList<TextRange> findLinks(const QString& text);

} // namespace zeb
