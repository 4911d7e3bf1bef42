#pragma once

#include "uikit/UIImage.h"

#include <QString>

// The login screens' pictures, looked up in the application's image folders ("@2x" first).
namespace login_images {

// A picture by file name; a null image when the resources lack it.
UIImage named(const QString& name);
// `named` decoded with no more pixels than the display draws (UIImage::imageNamedAtDisplayDensity):
// for the large pictures drawn at their own size in points (the login button, the wait view's
// animation), which stay cached after the login.
UIImage namedAtDisplayDensity(const QString& name);
// `named` made stretchable with the cap insets (top, left, bottom, right).
UIImage stretchable(const QString& name, const UIEdgeInsets& capInsets);
// The login screens' full-screen background (640 x 1136 decoded: some 3 MB), shared by the
// login screen and its wait view.
UIImage background();
// Forgets the decoded background, so that it is freed once no view shows it.
void releaseBackground();
// The built-in avatar of the number (1 for 0 and below).
UIImage sysAvatar(qint64 number);

} // namespace login_images
