#pragma once

#include "org/store/OrgVersion.h"

#include <cstdint>

// The stored server versions of the local trees (table `orgversion`, one row per kind).
// Synchronous, on the user database's queue; any thread.
class OrgVersionDao {
public:
    static OrgVersionDao& instance();

    // The table belongs to the organisation store's upgrade: nothing to do here.
    bool databaseUpdateDao(std::int64_t /*oldVersion*/) const { return true; }
    // The versions of the kind; nothing when none were saved.
    OrgVersionPtr getOrgVersionByType(std::int64_t type) const;
    // Replaces the kind's row with all six values; whether it was written.
    bool saveOrgVersion(const OrgVersion& version) const;

private:
    OrgVersionDao() = default;
};
