#pragma once

#include "uikit/UIImage.h"

#include <QColor>
#include <QString>

// The pictures and colours of the task views, by their names.
namespace task_art {

inline UIImage picture(const char* name)
{
    return UIImage::imageNamed(QString::fromLatin1(name));
}

inline QColor colour(const char* hex)
{
    return QColor(QString::fromLatin1(hex));
}

} // namespace task_art
