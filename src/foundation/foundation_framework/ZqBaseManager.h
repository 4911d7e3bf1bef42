#pragma once

// The base of the cache managers: filled after a login, cleared at logout.
class ZqBaseManager {
public:
    virtual ~ZqBaseManager() = default;
    virtual void initAllObjects() {}
    virtual void clearAllObjects() {}
};
