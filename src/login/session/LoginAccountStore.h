#pragma once

#include "platform/Installable.h"

#include <QList>
#include <QString>

#include <memory>

class JobNumberConfig;
class UserConfig;

// The remembered accounts as the login screen lists, restores, saves and forgets them: the
// pass-account store and the job-number store, newest first. They belong to the user module;
// the application installs access to them at start-up. Until then the default remembers
// nothing (every read answers empty, every write is logged and refused). Main thread.
class LoginAccountStore : public platform::Installable<LoginAccountStore> {
public:
    virtual ~LoginAccountStore() = default;

    virtual std::shared_ptr<UserConfig> getLastUserConfig();
    virtual QList<std::shared_ptr<UserConfig>> getAllUserConfig();
    virtual bool saveUserConfig(const UserConfig& account);
    virtual bool removeUserConfig(const UserConfig& account);

    virtual std::shared_ptr<JobNumberConfig> getLatestJobNumberConfig();
    virtual QList<std::shared_ptr<JobNumberConfig>> getAllJobNumberConfig();
    virtual bool saveJobNumberConfig(const JobNumberConfig& jobNumber);
    virtual bool removeJobNumberConfig(const JobNumberConfig& jobNumber);
};
