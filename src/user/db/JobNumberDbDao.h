#pragma once

#include "user/db/detail/AccountDatabase.h"

#include <QList>
#include <QString>

#include <memory>

class JobNumberConfig;

// The remembered job-number accounts: table `account` of "jobNumberLogin.db" in the Documents
// folder, one row per job number in its stored form, and the text forms of a job number.
//
// A job number is typed bare or followed by "@" and a unit code. The stored form of a bare
// number appends "@" and the configured unit code; the shown form drops that suffix again when
// the unit is the configured one. Every operation that takes a job number converts it to the
// stored form first, so "123" and "123@<configured code>" name the same row.
//
// Each operation opens its own connection; writes answer whether they reached the file.
class JobNumberDbDao : public user_detail::AccountDatabase {
public:
    static std::shared_ptr<JobNumberDbDao> instance();
    static std::shared_ptr<JobNumberDbDao> storeWithPath(const QString& path);

    // The file the store keeps its accounts in.
    const QString& strDbFilePath() const { return databasePath(); }

    bool saveUserConfig(const JobNumberConfig& config) const;
    bool addUserConfig(const JobNumberConfig& config) const;
    bool updateUserConfig(const JobNumberConfig& config) const;
    bool isUserConfigExist(const JobNumberConfig& config) const;
    bool isExistForJobNumber(const QString& jobNumber) const;
    bool removeUserConfig(const JobNumberConfig& config) const;
    bool removeUserConfigByJobNumber(const QString& jobNumber) const;
    // At most `count` records (all for a count of 0 or less), most recently written first.
    QList<std::shared_ptr<JobNumberConfig>> getUserConfigWithCount(int count) const;
    QList<std::shared_ptr<JobNumberConfig>> getAllUserConfig() const { return getUserConfigWithCount(-1); }
    std::shared_ptr<JobNumberConfig> getLatestUserConfig() const;
    std::shared_ptr<JobNumberConfig> getUserConfigWithJobNumber(const QString& jobNumber) const;
    std::shared_ptr<JobNumberConfig> UserConfigFromResultSet(const DbResultSet& row) const;

    // The job-number forms.
    static QString unitCode();
    static bool jobNumberContainsUnitCode(const QString& jobNumber);
    static QString dbSaveFormatOfJobNumber(const QString& jobNumber);
    static QString unitCodeOfJobNumber(const QString& jobNumber);
    static QString simpleFormatOfJobNumber(const QString& jobNumber);
    static QString displayFormatOfDBJobNumber(const QString& jobNumber);
    // The number itself when it names its unit, else its dbSaveFormatOfJobNumber() form.
    static QString storedFormOfJobNumber(const QString& jobNumber);

private:
    explicit JobNumberDbDao(const QString& path);

    QVariantList rowValues(const JobNumberConfig& config, const QStringList& columns, const StoredSecrets& stored = {}) const;
};
