#pragma once

#include "shell/core/BaseInterface.h"

#include <QtGlobal>

class UIViewController;

// The face of a group's shared file disk that other modules call, found in the registry under
// "fileDiskInterface". This base opens nothing; the group module registers the disk's own.
class FileDiskInterface : public BaseInterface {
public:
    // Presents the disk of the group (its numeric id and server category) in a navigation
    // stack of its own over `controller`. Main thread.
    virtual void openFileShare(quint32 gid, qint64 gtype, UIViewController* controller);
};
