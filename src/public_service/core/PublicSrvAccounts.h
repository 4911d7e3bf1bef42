#pragma once

#include "platform/Installable.h"

// What the IM module asks of the public-service accounts around a login: the REST client made
// at login and dropped at logout, the caches emptied at logout, and the followed list
// synchronised once the IM service is online. The public-service module installs its account
// manager here at start-up; until then (and in programs without that module) nothing happens.
class PublicSrvAccounts : public platform::Installable<PublicSrvAccounts> {
public:
    virtual ~PublicSrvAccounts() = default;

    virtual void createNetRequestmanager() {}
    virtual void deleteNetRequestmanager() {}
    virtual void removeAllObject() {}
    // Blocks the calling thread for all its requests: call it from a background queue.
    virtual void synchronizePublicListFromNetWorkAndLogin() {}
};
