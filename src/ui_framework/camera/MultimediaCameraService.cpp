#include "ui_framework/camera/MultimediaCameraService.h"

#include "platform/Log.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <QHash>

namespace {

platform::Error captureError(const QString& description)
{
    return platform::Error::make(CameraService::kErrorDomain, CameraService::kErrorNoCamera, description);
}

} // namespace

struct MultimediaCameraService::Session {
    using Completion = std::function<void(const UIImage&, const platform::Error&)>;

    QCamera camera{QMediaDevices::defaultVideoInput()};
    QMediaCaptureSession capture;
    QImageCapture imageCapture;
    QVideoSink sink;
    std::function<void(const QImage&)> onFrame;
    // Shots asked for before the camera was ready, and shots under way by their capture id.
    QList<Completion> waiting;
    QHash<int, Completion> underWay;
};

MultimediaCameraService::MultimediaCameraService() = default;

MultimediaCameraService::~MultimediaCameraService() = default;

bool MultimediaCameraService::hasCamera() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

CameraService::Authorization MultimediaCameraService::authorizationStatus() const
{
    return hasCamera() ? Authorization::Authorized : Authorization::NotDetermined;
}

MultimediaCameraService::Session& MultimediaCameraService::session()
{
    if (m_session)
        return *m_session;
    m_session = std::make_unique<Session>();
    Session& s = *m_session;
    s.capture.setCamera(&s.camera);
    s.capture.setImageCapture(&s.imageCapture);
    s.capture.setVideoSink(&s.sink);
    QObject::connect(&s.sink, &QVideoSink::videoFrameChanged, &s.sink, [&s](const QVideoFrame& frame) {
        if (s.onFrame)
            s.onFrame(frame.toImage());
    });
    QObject::connect(&s.imageCapture, &QImageCapture::readyForCaptureChanged, &s.imageCapture, [this, &s](bool ready) {
        if (!ready)
            return;
        const QList<Session::Completion> waiting = std::exchange(s.waiting, {});
        for (const Session::Completion& completion : waiting)
            capturePhoto(completion);
    });
    QObject::connect(&s.imageCapture, &QImageCapture::imageCaptured, &s.imageCapture, [this, &s](int id, const QImage& image) {
        if (const Session::Completion completion = s.underWay.take(id))
            completion(UIImage(image), platform::Error());
        stopWhenIdle();
    });
    QObject::connect(&s.imageCapture, &QImageCapture::errorOccurred, &s.imageCapture,
                     [this, &s](int id, QImageCapture::Error, const QString& message) {
                         LOG_WARN("the camera could not take a photo: %@", message);
                         if (const Session::Completion completion = s.underWay.take(id))
                             completion(UIImage(), captureError(message));
                         stopWhenIdle();
                     });
    QObject::connect(&s.camera, &QCamera::errorOccurred, &s.camera, [this, &s](QCamera::Error, const QString& message) {
        LOG_WARN("the camera failed: %@", message);
        // Every shot waiting or under way is answered: a picker never waits for good.
        QList<Session::Completion> all = std::exchange(s.waiting, {});
        all << s.underWay.values();
        s.underWay.clear();
        for (const Session::Completion& completion : all)
            completion(UIImage(), captureError(message));
        stopWhenIdle();
    });
    return s;
}

void MultimediaCameraService::startPreview(std::function<void(const QImage&)> onFrame)
{
    if (!hasCamera())
        return;
    Session& s = session();
    s.onFrame = std::move(onFrame);
    s.camera.start();
}

void MultimediaCameraService::stopPreview()
{
    if (!m_session)
        return;
    m_session->onFrame = nullptr;
    stopWhenIdle();
}

void MultimediaCameraService::capturePhoto(std::function<void(const UIImage&, const platform::Error&)> completion)
{
    if (!hasCamera()) {
        CameraService::capturePhoto(std::move(completion));
        return;
    }
    Session& s = session();
    if (!s.imageCapture.isReadyForCapture()) {
        s.waiting << std::move(completion);
        s.camera.start();
        return;
    }
    const int id = s.imageCapture.capture();
    if (id < 0) {
        completion(UIImage(), captureError(s.imageCapture.errorString()));
        return;
    }
    s.underWay.insert(id, std::move(completion));
}

void MultimediaCameraService::stopWhenIdle()
{
    if (m_session && !m_session->onFrame && m_session->waiting.isEmpty() && m_session->underWay.isEmpty())
        m_session->camera.stop();
}
