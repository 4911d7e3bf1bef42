#pragma once

#include "foundation/multimedia/MediaBackend.h"

#include <QMetaObject>
#include <QPointer>

#include <functional>

class QIODevice;

namespace media_backend {

// Reads a running push-mode audio input, the device QAudioSource::start() answers, and hands
// each read to `bytes`. Such an input says it has samples (readyRead) once a period of the sound
// server's, and the server may choose a period of two seconds, the first only after a start-up
// delay of as much; and it is unbuffered, so bytesAvailable() answers 0 even while it holds
// seconds of samples. Only a read tells what it holds: draining reads it out rather than asking.
// Shared by the media plugin and the tests' inputs, so it depends on Qt alone.
class PushModeCapture final : public Capture {
public:
    // `input` is not owned and may go first (its source deletes it).
    PushModeCapture(QIODevice* input, std::function<void(const QByteArray&)> bytes);
    // No read runs after this, though the input lives on until its source is deleted.
    ~PushModeCapture() override;
    PushModeCapture(const PushModeCapture&) = delete;
    PushModeCapture& operator=(const PushModeCapture&) = delete;

    void drain() override { readAll(); }

private:
    void readAll();

    QPointer<QIODevice> m_input;
    std::function<void(const QByteArray&)> m_bytes;
    QMetaObject::Connection m_readyRead;
};

} // namespace media_backend
