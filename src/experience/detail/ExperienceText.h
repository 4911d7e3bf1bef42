#pragma once

#include "uikit/UIImage.h"

#include "platform/Bundle.h"

#include <QColor>
#include <QString>

namespace experience_detail {

// A text of the points module's string table.
inline QString text(const QString& key)
{
    return platform::localizedString(key, QStringLiteral("Experience"));
}

// The colour of a pattern picture, drawn flat: its middle pixel.
inline QColor patternColor(const QString& imageName)
{
    const QImage image = UIImage::imageNamed(imageName).image();
    return image.isNull() ? QColor(Qt::darkGray) : image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace experience_detail
