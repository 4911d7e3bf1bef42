#pragma once

#include "foundation/multimedia/MediaBackend.h"

#include <QCamera>
#include <QHash>
#include <QImageCapture>
#include <QList>
#include <QMediaCaptureSession>
#include <QVideoSink>

// The default video input with a capture session; the camera runs only while a preview or a
// shot needs it.
class MediaCamera final : public media_backend::Camera {
public:
    explicit MediaCamera(std::function<void(const QString&)> warn);

    void startPreview(std::function<void(const QImage&)> onFrame) override;
    void stopPreview() override;
    void capturePhoto(Shot shot) override;

private:
    void failAll(const QString& error);
    void stopWhenIdle();

    std::function<void(const QString&)> m_warn;
    QCamera m_camera;
    QMediaCaptureSession m_capture;
    QImageCapture m_imageCapture;
    QVideoSink m_sink;
    std::function<void(const QImage&)> m_onFrame;
    // Shots asked for before the camera was ready, and shots under way by their capture id.
    QList<Shot> m_waiting;
    QHash<int, Shot> m_underWay;
};
