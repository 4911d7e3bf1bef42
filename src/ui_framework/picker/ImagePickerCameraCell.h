#pragma once

#include "uikit/UICollectionViewCell.h"

#include <QColor>

#include <functional>

class UIButton;

// The first item of the picker's grid: an orange button with the camera picture that starts
// the camera.
class ImagePickerCameraCell : public UICollectionViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("CameraCell");
    // The cell's orange, also the colour of the selection numbers.
    static QColor cameraOrange() { return QColor::fromRgbF(0.98f, 0.569f, 0.047f, 1.0f); }

    explicit ImagePickerCameraCell(const QRectF& frame = QRectF());

    UIButton* button() const { return m_button; }
    // Run when the button is tapped, if set.
    void setOpenCameraAction(std::function<void()> action) { m_openCameraAction = std::move(action); }

private:
    UIButton* m_button; // owned by the content view
    std::function<void()> m_openCameraAction;
};
