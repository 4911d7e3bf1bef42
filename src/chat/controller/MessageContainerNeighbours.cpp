#include "chat/controller/MessageContainerNeighbours.h"

#include <utility>

namespace {

// Installed at start-up, before any container exists, and read on the main queue and (the
// junior query) on a global queue afterwards.
MessageContainerNeighbours& storage()
{
    static MessageContainerNeighbours neighbours;
    return neighbours;
}

} // namespace

const MessageContainerNeighbours& MessageContainerNeighbours::installed()
{
    return storage();
}

void MessageContainerNeighbours::install(MessageContainerNeighbours neighbours)
{
    storage() = std::move(neighbours);
}
