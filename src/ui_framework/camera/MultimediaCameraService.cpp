#include "ui_framework/camera/MultimediaCameraService.h"

#include "foundation/multimedia/MediaBackend.h"

bool MultimediaCameraService::hasCamera() const
{
    return mediaBackend().hasCamera();
}

CameraService::Authorization MultimediaCameraService::authorizationStatus() const
{
    return hasCamera() ? Authorization::Authorized : Authorization::NotDetermined;
}

void MultimediaCameraService::startPreview(std::function<void(const QImage&)> onFrame)
{
    if (!hasCamera())
        return;
    m_cameraUsed = true;
    mediaBackend().camera().startPreview(std::move(onFrame));
}

void MultimediaCameraService::stopPreview()
{
    if (m_cameraUsed)
        mediaBackend().camera().stopPreview();
}

void MultimediaCameraService::capturePhoto(std::function<void(const UIImage&, const platform::Error&)> completion)
{
    if (!hasCamera()) {
        CameraService::capturePhoto(std::move(completion));
        return;
    }
    m_cameraUsed = true;
    mediaBackend().camera().capturePhoto([completion = std::move(completion)](const QImage& photo, const QString& error) {
        if (!photo.isNull())
            completion(UIImage(photo), platform::Error());
        else
            completion(UIImage(), platform::Error::make(kErrorDomain, kErrorNoCamera,
                                                        error.isEmpty() ? QStringLiteral("The camera took no photo") : error));
    });
}
