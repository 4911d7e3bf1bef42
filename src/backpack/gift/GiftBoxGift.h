#pragma once

#include "backpack/core/BpGiveItem.h"

#include <QString>

#include <memory>

class STDocument;

namespace backpack_gift {

// A greeting as the gift box draws it: its text and "[name]" smileys as rich-text elements; none
// for an empty greeting.
std::shared_ptr<STDocument> greetingDocument(const QString& message);

// Makes a received gift ready to show: its greeting document and its type from the cache. The
// look-up may ask the item service synchronously, so call it on a global queue.
void prepareGiftForDisplay(BpGiveItem& gift);

} // namespace backpack_gift
