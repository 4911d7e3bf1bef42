#pragma once

#include "platform/Error.h"
#include "platform/Installable.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// Interleaved integer PCM.
struct PcmFormat {
    int sampleRate = 8000;
    int channels = 1;
    int bitsPerSample = 16;

    int bytesPerFrame() const { return bitsPerSample / 8 * channels; }
    int bytesPerSecond() const { return bytesPerFrame() * sampleRate; }
};

// A running capture from the default input; destroying it stops the input, and no callback of
// it runs after that.
class AudioCapture {
public:
    virtual ~AudioCapture() = default;
    // Hands what the input has captured and not yet delivered (a sound card holds up to a
    // period or more) to the samples callback before it returns. A recording that ends calls it
    // before letting the capture go, so its last moments reach the file.
    virtual void drain() {}
};

// One file being played. Its events run from the main thread's event loop, never from inside a
// call to it, and the handler may destroy it; none runs after it is destroyed.
class AudioPlayback {
public:
    struct Events {
        // The file played to its end (true) or playing failed (false).
        std::function<void(bool successfully)> finished;
        // An interruption of the output is over.
        std::function<void()> interruptionEnded;
    };

    virtual ~AudioPlayback() = default;
    virtual bool prepareToPlay() = 0;
    // Plays from the current position: the start, or where pause() or setCurrentTime left it.
    virtual bool play() = 0;
    // Holds the sound at its position.
    virtual void pause() = 0;
    // Ends the playing and goes back to the start.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Seconds into the file, playing or not.
    virtual double currentTime() const = 0;
    // Moves to `seconds` into the file (a negative time is the start); a sound that plays goes
    // on from there.
    virtual void setCurrentTime(double seconds) = 0;
};

// The device's audio input and output as the voice recorder and player use them. The
// application installs the devices of Qt Multimedia at start-up (a library of its own that only
// the application links); tests install a fake input fed from WAV files and a recording output.
// Main thread only.
//
// This default is a machine without sound: no input, and nothing plays.
class AudioDevices : public platform::Installable<AudioDevices> {
public:
    using Samples = std::function<void(const QByteArray& pcm)>;
    using Failure = std::function<void(const platform::Error& error)>;

    virtual ~AudioDevices() = default;

    virtual bool hasDefaultInput() const { return false; }
    // Whether a voice can play: an output exists and the system can play WAV files on it.
    virtual bool hasDefaultOutput() const { return false; }
    // Starts the default input in `format`: whole frames of samples reach `samples`, and a
    // failure of the running input `failed`, both on the main thread after startCapture returned.
    virtual platform::Result<std::unique_ptr<AudioCapture>> startCapture(const PcmFormat& format, Samples samples,
                                                                         Failure failed);
    // A player of the file, not yet prepared; null when nothing can play it (without an output,
    // always).
    virtual std::unique_ptr<AudioPlayback> makePlayback(const QString& path, AudioPlayback::Events events);
};
