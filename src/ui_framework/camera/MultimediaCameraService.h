#pragma once

#include "ui_framework/assets/CameraService.h"

// The device's camera through Qt Multimedia, in the media backend's plugin (loaded on first
// use): present when the system lists a video input (asked each time, so a camera plugged in
// later counts), used as the default input. The desktop asks no permission, so a present camera
// is authorised. The camera runs only while a viewfinder or a shot needs it. Main thread only.
class MultimediaCameraService : public CameraService {
public:
    bool hasCamera() const override;
    Authorization authorizationStatus() const override;
    void startPreview(std::function<void(const QImage& frame)> onFrame) override;
    void stopPreview() override;
    void capturePhoto(std::function<void(const UIImage& photo, const platform::Error& error)> completion) override;

private:
    bool m_cameraUsed = false; // whether the backend's camera was made
};
