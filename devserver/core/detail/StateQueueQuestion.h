#pragma once

#include "platform/DispatchQueue.h"

#include <memory>

namespace devserver::detail {

class Backend;

// Runs `question` with the backend on its state queue, waiting for it, and answers what it
// answers; `fallback` once the backend is gone. For the IM server's questions, asked on its own
// queue, which may wait for the state queue (never the other way round).
template<typename T, typename Question>
T askOnStateQueue(const platform::DispatchQueuePtr& stateQueue, const std::weak_ptr<Backend>& backend,
                  const T& fallback, Question question)
{
    T answer = fallback;
    stateQueue->sync([&] {
        if (const auto alive = backend.lock())
            answer = question(*alive);
    });
    return answer;
}

} // namespace devserver::detail
