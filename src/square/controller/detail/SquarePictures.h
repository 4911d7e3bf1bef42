#pragma once

#include "ui_framework/assets/ZqAssetsLibrary.h"

#include "uikit/UIImage.h"

namespace square_detail {

// A picture as a post or a comment carries it: reduced for the full-size chat and blog scene.
UIImage sceneSizedPicture(const UIImage& photo);

// An album photo upright, reduced as above; a null image when the file cannot be read.
UIImage albumPicture(const ZqAsset& asset);

} // namespace square_detail
