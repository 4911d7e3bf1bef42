#pragma once

#include <QString>

#include <memory>

class ImageLoadOperation;
class UIImageView;

namespace backpack_gift {

// Shows the loading placeholder in `view`, then fetches the item type's picture into it through
// the shared image loader, retrying addresses that failed before. The address comes from the
// service or a message, so only an http or https one is fetched (never a local file); any other
// keeps the placeholder and answers no operation. The view may go first. Main thread.
std::shared_ptr<ImageLoadOperation> loadItemIcon(UIImageView* view, const QString& url);

} // namespace backpack_gift
