#pragma once

#include <cstdint>

namespace platform {
struct Notification;
}

// The base of every feature module's interface object. The registry (InterfaceFactory) creates
// one per module; the application fans its lifecycle events out to all of them in creation
// order. Every operation does nothing by default; a module overrides what it reacts to.
class BaseInterface {
public:
    BaseInterface() = default;
    virtual ~BaseInterface();
    BaseInterface(const BaseInterface&) = delete;
    BaseInterface& operator=(const BaseInterface&) = delete;

    virtual void handleNotifyDidEnterAppDelegate() {}
    virtual void handleNotifyIMServiceStatusOnline() {}
    virtual void handleNotifyDidLogin() {}
    virtual void handleNotifyWillLogout() {}
    virtual void handleNotifyDidLogout() {}
    virtual void handleNotifyMemoryWarningNotification(const platform::Notification& /*notification*/) {}
    virtual void handleNotifyWillEnterForegroundNotification(const platform::Notification& /*notification*/) {}
    virtual void handleNotifyEnterBackgroundNotification(const platform::Notification& /*notification*/) {}

    // Migrates the module's own tables of the current user's databases from the schema version
    // stored in the user database. Runs at login, before the database queues are opened, on
    // the thread that sets the databases up. Answers whether the migration committed; a module
    // with nothing to migrate answers true.
    virtual bool databaseUpdate(std::int64_t localVersion);
};
