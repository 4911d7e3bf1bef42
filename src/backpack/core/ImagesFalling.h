#pragma once

#include "platform/Timer.h"

#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <vector>

class UIView;
class UIImageView;

// A shower of small images falling from just above a view's top edge to below its bottom edge:
// one image every 0.1 s until `maxCount` have dropped, each picked at random from the names, at
// a random scale, start and end column (within a fixed 320-point width), falling in a straight
// line for 5.05 to 10 s. The ticks and the falls run on the shared clock, so a shower goes on
// while a list scrolls. Each image leaves the view as soon as it has landed. Main thread.
class ImagesFalling {
public:
    static constexpr std::int64_t kDefaultMaxCount = 50;
    static constexpr double kLayoutWidth = 320;

    ImagesFalling() = default;
    ~ImagesFalling();
    ImagesFalling(const ImagesFalling&) = delete;
    ImagesFalling& operator=(const ImagesFalling&) = delete;

    // Not owned; the images are added to it while they fall.
    void setSuperView(UIView* view) { m_superView = view; }
    void setImageNames(const QStringList& names) { m_imageNames = names; }
    const QStringList& imageNames() const { return m_imageNames; }
    void setMaxCount(std::int64_t count) { m_maxCount = count; }
    // Whether images are drawn smaller than their natural size (41 % to 100 %).
    void setCanReduceImage(bool reduce) { m_canReduceImage = reduce; }

    // Stops a running shower and starts a new one.
    void startFalling();
    // Ends the shower and takes away every image still falling.
    void stopFalling();
    // One tick: drops one image, or ends the shower after `maxCount` ticks.
    void imageFall();
    // While the shower ticks or images are in flight.
    bool isFalling() const;
    // The ticks of the running shower; 0 when idle.
    std::int64_t count() const { return m_count; }
    std::size_t imagesInFlight() const;

private:
    void timerEnd();

    QPointer<UIView> m_superView;
    QStringList m_imageNames;
    std::int64_t m_maxCount = kDefaultMaxCount;
    bool m_canReduceImage = true;
    std::int64_t m_count = 0;
    platform::Timer m_timer;
    std::vector<QPointer<UIImageView>> m_imageViewsArray; // owned by m_superView while they fall
};
