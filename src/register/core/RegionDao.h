#pragma once

#include "register/core/QNSectionDataModel.h"
#include "register/core/SchoolModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <optional>

class DbQueue;

// The reference data that ships with the application, in the region database
// "administrative_regions.db": the administrative regions (level 1 provinces, 2 cities, 3
// districts; a city's code starts with its province's two digits, a district's with its
// city's four), the high schools (`school_items`) and the university's colleges
// (`university_college`); and the enrolment years of "CurrentYear.plist".
//
// The database lives in Documents; it is copied there from the resources when the stored copy
// is missing or not larger than kMinimumStoredSize (an older, smaller edition is replaced), and
// again by doUpdateDb() for a user database of an older schema. Every look-up runs its bound
// statement on the database's serial queue and the caller waits for it; none may be called
// from inside that queue. Lists come back in the tables' stored order; a failed statement gives
// the empty answer.
//
// Look-ups that take a QVariant answer without touching the database when it holds no text:
// their codes come from server replies, where a number or a null may stand.
class RegionDao {
public:
    static inline const QString kDatabaseName = QStringLiteral("administrative_regions.db");
    static inline const QString kSchoolSourceName = QStringLiteral("school_info.db");
    static inline const QString kCurrentYearName = QStringLiteral("CurrentYear.plist");
    static constexpr qint64 kMinimumStoredSize = 409'600;
    // A user database of this schema version or older replaces the stored copy.
    static constexpr int kLastVersionToReplace = 25;

    // The shared object, made on the first call (the stored copy prepared and opened).
    static std::shared_ptr<RegionDao> shareRegionDao();

    // Replaces the stored copy with the resource's when the user database's old schema version
    // is kLastVersionToReplace or lower and a copy exists; the shared object then reads the new
    // file. False only when the old copy could not be removed or the new one not copied.
    static bool doUpdateDb(int oldVersion);

    // Over a database file already in place (tests, and the shared object once copied).
    explicit RegionDao(const QString& databasePath);
    ~RegionDao();
    RegionDao(const RegionDao&) = delete;
    RegionDao& operator=(const RegionDao&) = delete;

    // Every province.
    QList<QNSectionDataModel> getProvinceData() const;
    // The cities whose codes share the first two characters of the code; none for a code
    // shorter than 2 characters.
    QList<QNSectionDataModel> getCityDataWithCode(const QString& provinceCode) const;
    // The districts whose codes share the first four characters of the code; none for a code
    // shorter than 4 characters.
    QList<QNSectionDataModel> getRegionDataWithCode(const QString& cityCode) const;

    // The full place name of a region code: province, city and district names run together
    // (a code of 2 or 3 characters names its province only; a shorter code of 4 or 5 is padded
    // with "00" to a city's). Empty for no text or a code shorter than 2 characters.
    QString getFullSectionNameWithCode(const QVariant& code) const;
    // The display name of the region of that exact code and level; empty when there is none.
    QString getCorrespondingOneResultWithCode(const QString& code, qint32 level) const;

    // Every college of the university.
    QList<SchoolModel> getAllAcademyDatas() const;
    // The college's name (the last of several rows); nothing when no college has the code,
    // empty text when the code is no text.
    std::optional<QString> getAcademyNameWithCode(const QVariant& code) const;

    // The high schools whose names contain the typed text literally (its "%", "_", "/" and
    // quotes match only themselves), spaces and tabs at its ends ignored; none for a text that
    // is empty once trimmed.
    QList<SchoolModel> getHighSchoolResultWithInputString(const QString& text) const;
    // The school's name (the last of several rows); empty when none has the code or the code is
    // no text.
    QString getHighSchoolNameWithCode(const QVariant& code) const;
    // The code of the first school of exactly that name; empty when there is none.
    QString getHighSchoolCodeWithName(const QVariant& name) const;

    // The current enrolment year ("current_year" of CurrentYear.plist, or the clock's calendar
    // year when that is missing or not above 0) and the three before it, newest first.
    QStringList getSchoolStudentAllGrade() const;

    // Appends the schools of the resources' "school_info.db" to the school table, in one
    // transaction. The shipped database holds them already: this builds that database.
    void insertDatas() const;

    // Copies the resource database into Documents when the stored copy needs it; answers the
    // stored copy's path (empty when there is neither).
    static QString installDatabase();

private:
    QList<QNSectionDataModel> regions(const QString& sql, const QVariantList& values) const;
    // The display names of the regions of those codes and levels run together (nothing for one
    // that is not there), read in one block on the queue.
    QString displayNames(const QList<std::pair<QString, qint32>>& regions) const;
    QList<SchoolModel> schools(const QString& sql, const QVariantList& values) const;
    // The first column of every row, as text.
    QStringList texts(const QString& sql, const QVariantList& values) const;

    std::shared_ptr<DbQueue> m_queue; // null when the file could not be opened
};
