#pragma once

#include "group/core/FileDiskInterface.h"

#include <memory>

class InterfaceFactory;

// The disk's interface object: opens a group's files screen in a presented stack driven by the
// disk's screen manager. It keeps no state.
class FileDiskInterfaceInstance : public FileDiskInterface {
public:
    // Registers the creator of this object, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // A shared instance, made on the first call.
    static std::shared_ptr<FileDiskInterfaceInstance> defaultInterface();

    void openFileShare(quint32 gid, qint64 gtype, UIViewController* controller) override;
};
