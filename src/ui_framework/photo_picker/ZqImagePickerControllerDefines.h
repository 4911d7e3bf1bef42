#pragma once

#include "uikit/UIImage.h"

#include <QColor>

// The defaults the multiple-photo picker, its strips and its album rows share. One object per
// process; nothing changes it after it is made. Main thread.
class ZqImagePickerControllerDefines {
public:
    static ZqImagePickerControllerDefines& shareDefines();

    QColor defaultBackgroundColor() const { return m_defaultBackgroundColor; }
    QColor defaultComfirmBackgroundColor() const { return m_defaultComfirmBackgroundColor; }
    // How many of the newest photos the quick-select strip shows.
    quint64 maximumRecentPhots() const { return m_maximumRecentPhots; }
    // The camera cell's picture: a 77.5-point square of the confirm colour with rounded corners.
    const UIImage& imageIconForCamera() const { return m_imageIconForCamera; }

private:
    ZqImagePickerControllerDefines();

    QColor m_defaultBackgroundColor;
    QColor m_defaultComfirmBackgroundColor;
    quint64 m_maximumRecentPhots;
    UIImage m_imageIconForCamera;
};
