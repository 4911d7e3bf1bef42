#pragma once

// A camera for the pickers' tests: present or not, with any authorisation, whose viewfinder
// and shots show a fixture photo (answered on the main queue, as a device answers later).
#include "PhotoFixtures.h"

#include "ui_framework/assets/CameraService.h"

#include "platform/DispatchQueue.h"

namespace uiframeworktest {

class FakeCameraService : public CameraService {
public:
    FakeCameraService(bool present, Authorization status, QString fixture = QStringLiteral("photo_exif_right.jpg"))
        : m_present(present), m_status(status), m_fixture(std::move(fixture))
    {
    }
    bool hasCamera() const override { return m_present; }
    Authorization authorizationStatus() const override { return m_status; }
    void startPreview(std::function<void(const QImage&)> onFrame) override
    {
        ++previews;
        onFrame(fixtureImage(m_fixture).image());
    }
    void stopPreview() override { ++stops; }
    void capturePhoto(std::function<void(const UIImage&, const platform::Error&)> completion) override
    {
        ++shots;
        platform::DispatchQueue::main()->async(
            [completion = std::move(completion), photo = fixtureImage(m_fixture)] { completion(photo, platform::Error()); });
    }

    int previews = 0;
    int stops = 0;
    int shots = 0;

private:
    bool m_present;
    Authorization m_status;
    QString m_fixture;
};

} // namespace uiframeworktest
