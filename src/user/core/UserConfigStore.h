#pragma once

#include "platform/Installable.h"

#include <memory>

class UserConfig;
class JobNumberConfig;

// Where the remembered accounts go when a record saves itself: the pass-account store and the
// job-number store of the user module, which registers them at start-up. Before that (and in
// programs without the user module) a save is logged and dropped.
class UserConfigStore : public platform::Installable<UserConfigStore> {
public:
    virtual ~UserConfigStore();

    // Updates the row of the record's account name, or adds one.
    virtual void saveUserConfig(const UserConfig& config) = 0;
    // Updates the row of the record's job number, or adds one.
    virtual void saveJobNumberConfig(const JobNumberConfig& config) = 0;

};
