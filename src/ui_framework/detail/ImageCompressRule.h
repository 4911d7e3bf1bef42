#pragma once

#include "foundation_sdk/ui/ZEBImageCompress.h"

#include <optional>

namespace uiframework::detail {

// The two halves of a compression scene: the picture after its size change and the JPEG
// quality (0 to 1) it is written with.
struct ImageCompressRule {
    UIImage scaled;
    double quality = 0;
};

// The rule of one of the five scenes (the SDK's plan); none for any other value.
inline std::optional<ImageCompressRule> imageCompressRuleForScene(const UIImage& image, qint64 scene)
{
    const std::optional<ZEBImageScenePlan> plan = zeb_scenePlan(image, scene);
    if (!plan)
        return std::nullopt;
    return ImageCompressRule{plan->picture, double(plan->quality)};
}

} // namespace uiframework::detail
