#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>
#include <optional>

// The machine's sound and camera devices as the program's adapters use them (the voice
// recorder's and player's devices, the new-message sounds, the pickers' camera). Qt Multimedia,
// with the sound server's and codecs' libraries it brings, maps and relocates megabytes when it
// loads, which most starts never need (the login screen plays nothing); so it sits in a plugin
// (plugin/) that `mediaBackend()` loads on first use. The plugin links only Qt: what it reports
// comes back through these types, and its warnings through the handler it is given. Every call
// and every callback is on the main thread; a callback never runs once its object is destroyed,
// and each object may be destroyed from inside one of its own callbacks.
namespace media_backend {

// A running capture of the default input; destroying it stops the capture.
class Capture {
public:
    virtual ~Capture() = default;
    // Hands what the input holds and has not yet delivered to `bytes` before it returns.
    virtual void drain() {}
};

// Plays one file on the default output.
class Player {
public:
    virtual ~Player() = default;

    // False when the file cannot be opened.
    virtual bool setSource(const QString& path) = 0;
    // From the current position.
    virtual bool play() = 0;
    virtual void pause() = 0;
    // Back to the start.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Milliseconds into the file; a move asked while the file still loads is made once it can be.
    virtual qint64 position() const = 0;
    virtual void setPosition(qint64 milliseconds) = 0;
};

// The default camera: runs only while a preview or a shot needs it.
class Camera {
public:
    using Shot = std::function<void(const QImage& photo, const QString& error)>;

    virtual ~Camera() = default;

    virtual void startPreview(std::function<void(const QImage& frame)> onFrame) = 0;
    virtual void stopPreview() = 0;
    // Every shot is answered, with the photo or an error text; a shot asked before the camera is
    // ready waits for it.
    virtual void capturePhoto(Shot shot) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Where the plugin's warnings go (the program's log).
    virtual void setWarningHandler(std::function<void(const QString& warning)> warn) = 0;

    virtual bool hasDefaultAudioInput() const = 0;
    // The description of the default output, none when there is no output.
    virtual std::optional<QString> defaultAudioOutput() const = 0;
    // Whether a player can be made: a default output exists and the media framework decodes WAV
    // files (without its plug-ins it builds no player, and crashes trying).
    virtual bool canPlayWav() const = 0;
    // Starts capturing 16-bit integer PCM at the rate and channels given; `bytes` receives what
    // the input delivers (not cut to frames), `stopped` an input that failed while running. Null,
    // with `error` set, when the input cannot start in that format.
    virtual std::unique_ptr<Capture> startCapture(int sampleRate, int channels, std::function<void(const QByteArray&)> bytes,
                                                  std::function<void(const QString& error)> stopped, QString& error) = 0;
    // `finished` runs when the playing reaches the end (true) or fails (false, with the reason).
    // Only when canPlayWav() holds.
    virtual std::unique_ptr<Player> makePlayer(std::function<void(bool played, const QString& error)> finished) = 0;

    // Whether the system lists a video input, asked each time (a camera plugged in later counts).
    virtual bool hasCamera() const = 0;
    // The default camera, made on first use and kept.
    virtual Camera& camera() = 0;

    // Plays a short sound file; `finished` runs when it has played or failed to.
    virtual void playSound(const QString& path, std::function<void()> finished) = 0;
};

} // namespace media_backend

// The backend, its plugin loaded on the first call. When the plugin cannot be loaded (the error
// is logged), a backend with no devices serves instead: no input or output, no camera, sounds
// that finish at once.
media_backend::Backend& mediaBackend();

// Serves `backend` (not owned) instead, until null puts the plugin's back: the tests' devices,
// for the tests never load Qt Multimedia. Main thread.
void installMediaBackend(media_backend::Backend* backend);

#define TovaneMediaBackend_iid "org.tovane.foundation.MediaBackend/3"
Q_DECLARE_INTERFACE(media_backend::Backend, TovaneMediaBackend_iid)
