#pragma once

#include "uikit/UIImage.h"

#include <QString>

#include <memory>

class ImageLoadOperation;
class UIImageView;

namespace square_images {

// Shows `placeholder` in the view, then the picture at `address` once it has loaded (an address
// that failed before is tried again). `load` keeps the running load: the previous one is
// cancelled first, so a reused row never shows a late picture of its previous record. An empty
// address leaves the placeholder. Main thread.
void setImageWithURL(UIImageView* view, const QString& address, const UIImage& placeholder,
                     std::shared_ptr<ImageLoadOperation>& load);

// Cancels the running load and empties the view.
void clearImage(UIImageView* view, std::shared_ptr<ImageLoadOperation>& load);

} // namespace square_images
