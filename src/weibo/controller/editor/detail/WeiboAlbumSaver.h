#pragma once

#include "ui_framework/assets/ZqAssetsLibrary.h"

#include "uikit/UIImage.h"

#include "platform/Error.h"

#include <QString>

#include <functional>
#include <optional>

namespace weibo_editor_detail {

// Saves a picture into a named album of the folder photo library (a subfolder of it) and
// reports twice, both later on the main queue: the stored asset (only when the file was
// written), then the completion (with an error when it was not). Main thread.
class WeiboAlbumSaver {
public:
    using StoredBlock = std::function<void(const ZqAsset& asset)>;
    // None when the photo was stored.
    using CompletionBlock = std::function<void(const std::optional<platform::Error>& error)>;

    void saveImage(const UIImage& image, const QString& albumName, StoredBlock stored, CompletionBlock completion);
};

} // namespace weibo_editor_detail
