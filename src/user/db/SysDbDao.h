#pragma once

#include "user/db/detail/AccountDatabase.h"

#include <QList>
#include <QString>

#include <memory>

class UserConfig;

// The remembered pass accounts (logins through the security centre): table `config` of the
// system database ("sys103.db" in the Documents folder), one row per account name. The login
// screen lists, pre-fills and forgets them; the current user's record saves itself here.
//
// Each operation opens its own connection, so the store holds no lock and caches no rows.
// Writes answer whether they reached the file; reads answer nothing (or an empty list) when the
// file cannot be opened.
class SysDbDao : public user_detail::AccountDatabase {
public:
    // The shared store over the configured path, made on first use; null when the file could
    // not be made from its template (for the rest of the process).
    static std::shared_ptr<SysDbDao> instance();
    // A store over the file at the path, made from the template when missing; null on failure.
    static std::shared_ptr<SysDbDao> storeWithPath(const QString& path);

    bool saveUserConfig(const UserConfig& config) const;
    bool addUserConfig(const UserConfig& config) const;
    bool updateUserConfig(const UserConfig& config) const;
    bool isUserConfigExist(const UserConfig& config) const;
    bool isExistForUserName(const QString& userName) const;
    bool removeUserConfig(const UserConfig& config) const;
    bool removeUserConfigByName(const QString& userName) const;
    // Most recently written first.
    QList<std::shared_ptr<UserConfig>> getAllUserConfig() const;
    std::shared_ptr<UserConfig> getLastUserConfig() const;
    std::shared_ptr<UserConfig> getUserConfigWithUsername(const QString& userName) const;
    std::shared_ptr<UserConfig> UserConfigFromResultSet(const DbResultSet& row) const;

private:
    explicit SysDbDao(const QString& path);

    QList<std::shared_ptr<UserConfig>> query(const QString& sql, const QVariantList& values) const;
};
