#pragma once

#include "uikit/UIImage.h"

#include <QSizeF>
#include <QString>

// Bundle images read without the named-image cache, and plain redraws.

// The bundle image of a file name with extension. On the scale-2 screen the "@2x" file is
// preferred and gives an image of the plain file's point size at scale 2; a name with only an
// "@2x" file gives half its pixel size in points on any screen. Null when neither exists.
UIImage imageFileNamed(const QString& name);
// The bundle image for the screen's size: "-568h@2x" on a 320 x 568 screen, "@2x" on 320 x 480,
// else the plain name; the plain file when the variant is missing.
UIImage imageWithFile(const QString& name);
// The image redrawn at its size times the factor, at the screen's scale.
UIImage scaleImage(const UIImage& image, float factor);
// A context of the size at the screen's scale with the image drawn one point in from every
// edge, so a transparent one-point margin surrounds it.
UIImage reSizeImage(const UIImage& image, const QSizeF& size);
// reSizeImage() of the receiver.
UIImage imageWithSize(const UIImage& image, const QSizeF& size);
