#pragma once

#include "register/core/QNSectionDataModel.h"

#include <QList>
#include <QString>

#include <memory>

class DbQueue;

// The region database "administrative_regions.db": provinces (level 1) and cities (level 2,
// whose codes start with the first two characters of their province's code).
//
// The database lives in Documents; it is copied there from the resources when the stored copy
// is missing or not larger than kMinimumStoredSize (an older, smaller edition is replaced).
// Queries run on the database's serial queue and the caller waits for them.
class RegionDao {
public:
    static inline const QString kDatabaseName = QStringLiteral("administrative_regions.db");
    static constexpr qint64 kMinimumStoredSize = 409'600;

    // The shared object, made on the first call.
    static std::shared_ptr<RegionDao> shareRegionDao();

    // Over a database file already in place (tests, and the shared object once copied).
    explicit RegionDao(const QString& databasePath);
    ~RegionDao();
    RegionDao(const RegionDao&) = delete;
    RegionDao& operator=(const RegionDao&) = delete;

    // Every province, in the database's order; empty when the database cannot be read.
    QList<QNSectionDataModel> getProvinceData() const;
    // The cities of the province with that code (those whose codes share its first two
    // characters), in the database's order; none for an empty code.
    QList<QNSectionDataModel> getCityDataWithCode(const QString& provinceCode) const;

    // Copies the resource database into Documents when the stored copy needs it; answers the
    // stored copy's path (empty when there is neither).
    static QString installDatabase();

private:
    QList<QNSectionDataModel> query(const QString& sql, const QVariantList& values) const;

    std::shared_ptr<DbQueue> m_queue; // null when the file could not be opened
};
