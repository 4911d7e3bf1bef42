#pragma once

#include "uikit/UIImage.h"

#include <chrono>
#include <memory>

class PhotoRecord;
class UIScrollView;

// What a zoom page asks of the photo browser that shows it. MultiPhotoViewController is the
// one browser; the interface keeps the page testable on its own.
class PhotoBrowserPage {
public:
    // The browser's actions that a page schedules a little later (a single tap waits for a
    // possible second one) and cancels with a double tap, a long press or a rotation.
    enum class DelayedAction { Close, ToggleBars };

    virtual ~PhotoBrowserPage() = default;

    // The record's loaded image; otherwise starts its load and answers a null image.
    virtual UIImage imageForPhoto(const std::shared_ptr<PhotoRecord>& photo) = 0;
    virtual bool tapExit() const = 0;
    virtual bool toolbarVisible() const = 0;
    virtual qint64 style() const = 0;
    virtual UIScrollView* pagingScrollView() const = 0;
    // Toggles the bars.
    virtual void hideToolBar() = 0;
    // Shows the save sheet.
    virtual void longPressAction(bool fromButton) = 0;

    virtual void performAfterDelay(DelayedAction action, std::chrono::milliseconds delay) = 0;
    // Cancels every pending delayed action, the bars' scheduled toggles included.
    virtual void cancelPreviousPerformRequests() = 0;
};
