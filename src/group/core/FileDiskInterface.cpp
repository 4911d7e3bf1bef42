#include "group/core/FileDiskInterface.h"

void FileDiskInterface::openFileShare(quint32 /*gid*/, qint64 /*gtype*/, UIViewController* /*controller*/) {}
