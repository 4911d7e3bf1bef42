#pragma once

#include "uikit/UIImage.h"

#include <QString>

// Resource pictures for the screen. A null image when there is no such file. Any thread.

// "<name>.<ext>" among the main bundle's resources, the "@2x" file on a retina screen when it
// is there; a retina file is drawn at half its size in points (so it shows at its pixels).
UIImage zeb_imageFileNamed(const QString& fileName);
// The resource of the name with the screen's suffix ("-568h@2x" for 320 × 568, "@2x" for
// 320 × 480) before its extension when there is one, else the name as given; a name that
// already carries the suffix is read as a file path.
UIImage zeb_imageWithFile(const QString& nameOrPath);
