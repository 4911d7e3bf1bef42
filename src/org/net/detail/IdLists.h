#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Ids joined by "," as one query parameter.
template<typename Id>
QString joinedIds(const QList<Id>& ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const Id id : ids)
        texts.append(QString::number(id));
    return texts.join(u',');
}
