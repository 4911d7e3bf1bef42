#pragma once

#include <QByteArray>

#include <optional>

namespace devserver::detail {

// The smaller copies the file and image servers hand out: the picture decoded, scaled so its
// longer side is at most `longestSide` (never enlarged) and written as JPEG; the first frame
// of an animation. Nothing when the bytes are no picture. Thread-safe.
std::optional<QByteArray> scaledJpeg(const QByteArray& picture, int longestSide);

} // namespace devserver::detail
