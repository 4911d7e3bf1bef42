#include "foundation/db/SqlLike.h"

namespace sqllike {

QString escaped(QStringView text, QChar escape)
{
    QString pattern;
    pattern.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c == escape || c == u'%' || c == u'_')
            pattern += escape;
        pattern += c;
    }
    return pattern;
}

QString containing(QStringView text, QChar escape)
{
    return u'%' + escaped(text, escape) + u'%';
}

} // namespace sqllike
