#pragma once

#include <QtGlobal>

namespace devserver::im::detail {

// Ids the server hands out (message ids, offline store ids, point ids). They start from the
// wall-clock time in microseconds at start-up, so ids of a restarted server stay above those
// a client stored from the previous run and are never taken for repeats of old messages.
class IdSequence {
public:
    explicit IdSequence(quint64 first) : m_next(first) {}

    quint64 next() { return m_next++; }

private:
    quint64 m_next;
};

} // namespace devserver::im::detail
