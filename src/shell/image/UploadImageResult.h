#pragma once

#include <QVariant>

#include <cstdint>
#include <optional>

// The image service's answer to one uploaded block. Status 2 completes the picture: its fileId
// is the picture's.
struct UploadImageResult {
    static constexpr std::int64_t kStatusComplete = 2;

    std::uint64_t uploadedSize = 0; // "size"
    std::uint64_t fileId = 0;       // "fid"
    std::int64_t status = 0;        // "status"

    // None when the answer is not a JSON object or its fields are not whole numbers of 64 bits.
    static std::optional<UploadImageResult> fromJSON(const QVariant& object);
};
