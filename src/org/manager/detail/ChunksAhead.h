#pragma once

#include <QList>

#include <functional>
#include <future>
#include <optional>

namespace chunks_ahead {

// Asks for the records of `ids` in chunks of `chunk`, one chunk ahead: the next chunk's request
// runs on a thread of its own while `take` handles the last chunk's answer on the caller's
// thread, so the network and the decoding of a long list overlap. `take` gets the answers in
// the order of the ids. `fetch` answers nothing when its request failed: the walk then stops
// and answers false, having asked for nothing after the failed chunk (the next chunk is asked
// for once the last one has answered). `fetch` must be safe to run from any thread; the walk
// never returns while one of its requests runs.
template<typename Id, typename Answer>
bool forEachChunk(const QList<Id>& ids, qsizetype chunk,
                  const std::function<std::optional<Answer>(const QList<Id>&)>& fetch,
                  const std::function<void(const Answer&)>& take)
{
    const auto ask = [&](qsizetype from) { return std::async(std::launch::async, fetch, ids.mid(from, chunk)); };
    std::future<std::optional<Answer>> next; // waits for its request when destroyed
    if (!ids.isEmpty())
        next = ask(0);
    for (qsizetype from = 0; from < ids.size(); from += chunk) {
        const std::optional<Answer> answer = next.get();
        if (!answer)
            return false;
        if (from + chunk < ids.size())
            next = ask(from + chunk);
        take(*answer);
    }
    return true;
}

} // namespace chunks_ahead
