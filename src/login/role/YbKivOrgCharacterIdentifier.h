#pragma once

#include <cstdint>

// An identity to log straight into: a user id in a unit. The login screen makes one from a
// remembered pass account's last unit and user, and the account logins carry it.
struct YbKivOrgCharacterIdentifier {
    std::int64_t kivUnitID = 0;
    std::int64_t kivUID = 0;

    static YbKivOrgCharacterIdentifier initWithUnitID(std::int64_t unitId, std::int64_t userId)
    {
        return YbKivOrgCharacterIdentifier{unitId, userId};
    }
};
