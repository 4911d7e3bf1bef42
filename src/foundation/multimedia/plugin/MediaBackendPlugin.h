#pragma once

#include "foundation/multimedia/MediaBackend.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class MediaCamera;
class QSoundEffect;

// The sound and camera devices on Qt Multimedia: capture with QAudioSource, files with
// QMediaPlayer, short sounds with QSoundEffect, the camera with QCamera. Made once, by the plugin
// loader, on the main thread.
class MediaBackendPlugin final : public QObject, public media_backend::Backend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TovaneMediaBackend_iid)
    Q_INTERFACES(media_backend::Backend)

public:
    MediaBackendPlugin();
    ~MediaBackendPlugin() override;

    void setWarningHandler(std::function<void(const QString&)> warn) override;
    bool hasDefaultAudioInput() const override;
    std::optional<QString> defaultAudioOutput() const override;
    bool canPlayWav() const override;
    std::unique_ptr<media_backend::Capture> startCapture(int sampleRate, int channels,
                                                         std::function<void(const QByteArray&)> bytes,
                                                         std::function<void(const QString&)> stopped, QString& error) override;
    std::unique_ptr<media_backend::Player> makePlayer(std::function<void(bool, const QString&)> finished) override;
    bool hasCamera() const override;
    media_backend::Camera& camera() override;
    void playSound(const QString& path, std::function<void()> finished) override;

private:
    std::function<void(const QString&)> m_warn;
    std::unique_ptr<MediaCamera> m_camera; // made on first use
    QHash<QString, QPointer<QSoundEffect>> m_effects; // children of the application object
};
