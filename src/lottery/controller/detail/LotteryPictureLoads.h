#pragma once

#include <QHash>
#include <QString>

#include <memory>

class ImageLoadOperation;
class UIImageView;

namespace lottery_detail {

// The running picture and avatar loads of a prize list screen, one per image view: a new load
// for a view replaces (cancels) its running one, and the holder's release cancels them all, so
// no picture arrives after the screen has gone. Main thread.
class LotteryPictureLoads {
public:
    LotteryPictureLoads() = default;
    ~LotteryPictureLoads();
    LotteryPictureLoads(const LotteryPictureLoads&) = delete;
    LotteryPictureLoads& operator=(const LotteryPictureLoads&) = delete;

    // Loads the picture into the image view through the shared cache, retrying failed URLs;
    // an empty URL only cancels the view's running load. A view deleted meanwhile gets nothing.
    void loadPicture(UIImageView* imageView, const QString& url);

private:
    QHash<const UIImageView*, std::shared_ptr<ImageLoadOperation>> m_loads;
};

} // namespace lottery_detail
