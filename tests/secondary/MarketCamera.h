#pragma once

#include "ui_framework/assets/CameraService.h"

#include "platform/DispatchQueue.h"

#include <QImage>

// A camera for the editor's tests: present with any authorisation, whose shots are a
// 560 x 746 picture, answered on the main queue as a device answers later.
class MarketCamera final : public CameraService {
public:
    explicit MarketCamera(Authorization status) : m_status(status) {}
    bool hasCamera() const override { return true; }
    Authorization authorizationStatus() const override { return m_status; }
    void startPreview(std::function<void(const QImage&)> onFrame) override { onFrame(shot()); }
    void capturePhoto(std::function<void(const UIImage&, const platform::Error&)> completion) override
    {
        platform::DispatchQueue::main()->async(
            [completion = std::move(completion)] { completion(UIImage(shot()), platform::Error()); });
    }

    static QImage shot()
    {
        QImage image(560, 746, QImage::Format_RGB32);
        image.fill(QColor(70, 130, 180));
        for (int y = 200; y < 400; ++y)
            for (int x = 100; x < 460; ++x)
                image.setPixel(x, y, qRgb(240, 200, 40));
        return image;
    }

private:
    Authorization m_status;
};
