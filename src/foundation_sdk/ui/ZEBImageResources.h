#pragma once

#include "uikit/UIImage.h"

#include <QString>

// Resource pictures for the screen, read from the main bundle without the named-image cache.
// A null image when there is no such file. Any thread.

// The bundle image of a file name with extension. On the scale-2 screen the "@2x" file is
// preferred and gives an image of the plain file's point size at scale 2; a name with only an
// "@2x" file gives half its pixel size in points on any screen.
UIImage zeb_imageFileNamed(const QString& fileName);
// The bundle image for the screen's size: "-568h@2x" on a 320 x 568 screen, "@2x" on 320 x 480,
// else the plain name; the plain file when the variant is missing.
UIImage zeb_imageWithFile(const QString& name);
