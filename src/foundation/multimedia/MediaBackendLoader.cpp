#include "foundation/multimedia/MediaBackend.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/ProgramPlugin.h"

namespace {

const QString kPluginName = QStringLiteral("tovane_multimedia");

// Stands in when the plugin cannot be loaded: a machine without sound or camera devices.
class NoPlayer final : public media_backend::Player {
public:
    bool setSource(const QString&) override { return false; }
    bool play() override { return false; }
    void pause() override {}
    void stop() override {}
    bool isPlaying() const override { return false; }
    qint64 position() const override { return 0; }
    void setPosition(qint64) override {}
};

class NoCamera final : public media_backend::Camera {
public:
    void startPreview(std::function<void(const QImage&)>) override {}
    void stopPreview() override {}
    void capturePhoto(Shot shot) override { shot(QImage(), QStringLiteral("No camera")); }
};

class NoDevices final : public media_backend::Backend {
public:
    void setWarningHandler(std::function<void(const QString&)>) override {}
    bool hasDefaultAudioInput() const override { return false; }
    std::optional<QString> defaultAudioOutput() const override { return std::nullopt; }
    bool canPlayWav() const override { return false; }
    std::unique_ptr<media_backend::Capture> startCapture(int, int, std::function<void(const QByteArray&)>, std::function<void(const QString&)>,
                                          QString& error) override
    {
        error = QStringLiteral("No microphone");
        return nullptr;
    }
    std::unique_ptr<media_backend::Player> makePlayer(std::function<void(bool, const QString&)>) override
    {
        return std::make_unique<NoPlayer>();
    }
    bool hasCamera() const override { return false; }
    media_backend::Camera& camera() override { return m_camera; }
    void playSound(const QString&, std::function<void()> finished) override
    {
        platform::DispatchQueue::main()->async(std::move(finished));
    }

private:
    NoCamera m_camera;
};

media_backend::Backend* loadBackend()
{
    const platform::Result<QObject*> plugin = platform::loadProgramPlugin(kPluginName);
    // The plugin's root object is the backend.
    if (auto* backend = plugin ? qobject_cast<media_backend::Backend*>(plugin.value()) : nullptr) {
        backend->setWarningHandler([](const QString& warning) { LOG_WARN("%@", warning); });
        LOG_INFO("the sound and camera devices are loaded");
        return backend;
    }
    LOG_ERROR("the sound and camera devices cannot be loaded: %@",
              plugin ? QStringLiteral("%1 is not a media backend").arg(kPluginName) : plugin.error().localizedDescription());
    static NoDevices none;
    return &none;
}

media_backend::Backend* installedBackend = nullptr;

} // namespace

media_backend::Backend& mediaBackend()
{
    if (installedBackend)
        return *installedBackend;
    static media_backend::Backend* const loaded = loadBackend();
    return *loaded;
}

void installMediaBackend(media_backend::Backend* backend)
{
    installedBackend = backend;
}
