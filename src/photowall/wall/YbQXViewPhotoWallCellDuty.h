#pragma once

#include "platform/Error.h"

#include <functional>
#include <optional>

class YbQXViewPhotoWallCell;

// What a photo wall asks of each of its cards.
class YbQXViewPhotoWallCellDuty {
public:
    // The card and the load's error, or none when the picture came.
    using LoadCompletion = std::function<void(YbQXViewPhotoWallCell* cell, const std::optional<platform::Error>& error)>;

    virtual ~YbQXViewPhotoWallCellDuty() = default;

    // Lays the card out for its present data at its given x, y and width, setting its height.
    virtual void drawPhotoWallCell() = 0;
    // Shows the placeholder: the card's photo needs no loading.
    virtual void setImageOfPhotoWallCellToDefault() = 0;
    // Loads the card's picture and calls the completion once, on the main thread, unless the
    // load is stopped first.
    virtual void startLoadImageOfPhotoWallCellWithCompletion(LoadCompletion completion) = 0;
    virtual void stopLoadingImageOfPhotoWallCell() = 0;
    virtual bool isLoadedThatImageOfPhotoWallCell() const = 0;
    // Drops the picture (the card is about to show another photo or none).
    virtual void clearImageOfPhotoWallCell() = 0;
};
