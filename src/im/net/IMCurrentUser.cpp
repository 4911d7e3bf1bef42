#include "im/net/IMCurrentUser.h"

#include <mutex>

namespace im {

namespace {

struct UidSource {
    std::mutex mutex;
    std::function<quint64()> source;
};

UidSource& uidSource()
{
    static UidSource instance;
    return instance;
}

} // namespace

void IMCurrentUser::setUidSource(std::function<quint64()> source)
{
    UidSource& state = uidSource();
    std::lock_guard lock(state.mutex);
    state.source = std::move(source);
}

quint64 IMCurrentUser::uid()
{
    UidSource& state = uidSource();
    std::lock_guard lock(state.mutex);
    return state.source ? state.source() : 0;
}

} // namespace im
