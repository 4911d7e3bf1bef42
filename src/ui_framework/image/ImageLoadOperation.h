#pragma once

#include <functional>
#include <utility>

// One caller's load of a remote image, as ImageLoader hands it out. Cancelling it guarantees
// that none of its blocks runs afterwards; the download itself stops once no caller waits for
// it. Main thread only.
class ImageLoadOperation {
public:
    explicit ImageLoadOperation(std::function<void(ImageLoadOperation*)> onCancel) : m_onCancel(std::move(onCancel)) {}
    ImageLoadOperation(const ImageLoadOperation&) = delete;
    ImageLoadOperation& operator=(const ImageLoadOperation&) = delete;

    void cancel()
    {
        if (m_cancelled || m_finished)
            return;
        m_cancelled = true;
        if (auto onCancel = std::exchange(m_onCancel, {}))
            onCancel(this);
    }
    bool isCancelled() const { return m_cancelled; }
    bool isFinished() const { return m_finished; }

    // The loader marks the operation finished before its last call of the completion block.
    void markFinished()
    {
        m_finished = true;
        m_onCancel = {};
    }

private:
    std::function<void(ImageLoadOperation*)> m_onCancel;
    bool m_cancelled = false;
    bool m_finished = false;
};
