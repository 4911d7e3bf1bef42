#pragma once

#include <QString>

#include <memory>

class ImageLoadOperation;
class UIImageView;

namespace backpack_gift {

// Shows the loading placeholder, then the item's picture from `url` once it has come, retrying
// an address that failed before. Only a web address (http or https) is fetched: a message or a
// reply names the picture, and must not make the client read a local file. The caller keeps
// the load and cancels it before it reuses the view. Main thread.
std::shared_ptr<ImageLoadOperation> loadItemIcon(UIImageView* view, const QString& url);

} // namespace backpack_gift
