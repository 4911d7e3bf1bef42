#pragma once

#include "uikit/UIImage.h"

#include <QString>

// The login screens' pictures, looked up in the application's image folders ("@2x" first).
namespace login_images {

// A picture by file name; a null image when the resources lack it.
UIImage named(const QString& name);
// `named` made stretchable with the cap insets (top, left, bottom, right).
UIImage stretchable(const QString& name, const UIEdgeInsets& capInsets);
// The built-in avatar of the number (1 for 0 and below).
UIImage sysAvatar(qint64 number);

} // namespace login_images
