#pragma once

#include <QString>

#include <QtGlobal>

// A region of the region database: its code, its level (1 province, 2 city, 3 district) and the
// name shown.
struct QNSectionDataModel {
    QString code;
    qint32 level = 0;
    QString nameSetion;  // name and suffix, as shown
    QString sectionType; // not set by the region queries

    static QNSectionDataModel initWithCode(const QString& code, qint32 level, const QString& section)
    {
        return {code, level, section, {}};
    }

    friend bool operator==(const QNSectionDataModel&, const QNSectionDataModel&) = default;
};
