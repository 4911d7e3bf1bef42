#pragma once

// The empty base of the configurations of the SDK's packages.
class ZEBPackageConfigure {
public:
    virtual ~ZEBPackageConfigure() = default;
};
