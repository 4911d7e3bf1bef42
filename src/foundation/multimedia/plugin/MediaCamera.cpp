#include "MediaCamera.h"

#include <QMediaDevices>
#include <QVideoFrame>

MediaCamera::MediaCamera(std::function<void(const QString&)> warn)
    : m_warn(std::move(warn)), m_camera(QMediaDevices::defaultVideoInput())
{
    m_capture.setCamera(&m_camera);
    m_capture.setImageCapture(&m_imageCapture);
    m_capture.setVideoSink(&m_sink);
    QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink, [this](const QVideoFrame& frame) {
        if (m_onFrame)
            m_onFrame(frame.toImage());
    });
    QObject::connect(&m_imageCapture, &QImageCapture::readyForCaptureChanged, &m_imageCapture, [this](bool ready) {
        if (!ready)
            return;
        const QList<Shot> waiting = std::exchange(m_waiting, {});
        for (const Shot& shot : waiting)
            capturePhoto(shot);
    });
    QObject::connect(&m_imageCapture, &QImageCapture::imageCaptured, &m_imageCapture, [this](int id, const QImage& image) {
        if (const Shot shot = m_underWay.take(id))
            shot(image, QString());
        stopWhenIdle();
    });
    QObject::connect(&m_imageCapture, &QImageCapture::errorOccurred, &m_imageCapture,
                     [this](int id, QImageCapture::Error, const QString& message) {
                         m_warn(QStringLiteral("the camera could not take a photo: %1").arg(message));
                         if (const Shot shot = m_underWay.take(id))
                             shot(QImage(), message);
                         stopWhenIdle();
                     });
    QObject::connect(&m_camera, &QCamera::errorOccurred, &m_camera, [this](QCamera::Error, const QString& message) {
        m_warn(QStringLiteral("the camera failed: %1").arg(message));
        failAll(message);
    });
}

void MediaCamera::startPreview(std::function<void(const QImage&)> onFrame)
{
    m_onFrame = std::move(onFrame);
    m_camera.start();
}

void MediaCamera::stopPreview()
{
    m_onFrame = nullptr;
    stopWhenIdle();
}

void MediaCamera::capturePhoto(Shot shot)
{
    if (!m_imageCapture.isReadyForCapture()) {
        m_waiting << std::move(shot);
        m_camera.start();
        return;
    }
    const int id = m_imageCapture.capture();
    if (id < 0) {
        shot(QImage(), m_imageCapture.errorString());
        return;
    }
    m_underWay.insert(id, std::move(shot));
}

// Every shot waiting or under way is answered: a picker never waits for good.
void MediaCamera::failAll(const QString& error)
{
    QList<Shot> all = std::exchange(m_waiting, {});
    all << m_underWay.values();
    m_underWay.clear();
    for (const Shot& shot : all)
        shot(QImage(), error);
    stopWhenIdle();
}

void MediaCamera::stopWhenIdle()
{
    if (!m_onFrame && m_waiting.isEmpty() && m_underWay.isEmpty())
        m_camera.stop();
}
