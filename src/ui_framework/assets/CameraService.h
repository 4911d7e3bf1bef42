#pragma once

#include "uikit/UIImage.h"

#include "platform/Error.h"
#include "platform/Installable.h"

#include <QImage>

#include <functional>

// The device's camera as the pickers see it: whether there is one, whether it may be used, a
// viewfinder and one shot at a time. The application installs the device-backed service at
// start (MultimediaCameraService); until then, and on a machine without a camera, the default
// answers "no camera". Main thread only; every callback runs on the main thread.
class CameraService : public platform::Installable<CameraService> {
public:
    enum class Authorization { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
    static inline const QString kErrorDomain = QStringLiteral("CameraServiceErrorDomain");
    static constexpr qint64 kErrorNoCamera = -1;

    virtual ~CameraService() = default;
    virtual bool hasCamera() const { return false; }
    virtual Authorization authorizationStatus() const { return Authorization::NotDetermined; }

    // Frames for a viewfinder until stopPreview(); a new call replaces the receiver.
    virtual void startPreview(std::function<void(const QImage& frame)> onFrame) { Q_UNUSED(onFrame); }
    virtual void stopPreview() {}
    // Takes one photo, upright; the completion gets the image, or a null image and the error.
    virtual void capturePhoto(std::function<void(const UIImage& photo, const platform::Error& error)> completion)
    {
        completion(UIImage(), platform::Error::make(kErrorDomain, kErrorNoCamera, QStringLiteral("No camera")));
    }
};
