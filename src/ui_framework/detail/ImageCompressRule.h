#pragma once

#include "uikit/UIImage.h"

#include <optional>

namespace uiframework::detail {

// The two halves of a compression scene: the picture after its size change and the JPEG
// quality (0 to 1) it is written with.
struct ImageCompressRule {
    UIImage scaled;
    double quality = 0;
};

// The rule of one of the five scenes; none for any other value.
std::optional<ImageCompressRule> imageCompressRuleForScene(const UIImage& image, qint64 scene);

} // namespace uiframework::detail
