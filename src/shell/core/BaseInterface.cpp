#include "shell/core/BaseInterface.h"

BaseInterface::~BaseInterface() = default;

bool BaseInterface::databaseUpdate(std::int64_t /*localVersion*/)
{
    return true;
}
