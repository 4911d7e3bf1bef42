#pragma once

#include "photowall/wall/YbQXViewPortraitWall.h"

#include <cstdint>
#include <functional>

namespace photowall_detail {

// The photo-wall screen's wall of people: a waterfall of portraits in three columns or a grid
// of square pictures in four, whose further photos and taps go to its owner's blocks. Main
// thread.
class PhotoWallPeopleWall : public YbQXViewPortraitWall {
public:
    static constexpr int kGridColumnAmount = 4;

    using FetchMore = std::function<void(MorePhotosCompletion completion)>;
    using Selected = std::function<void(const YbQXPeoplePortraitPtr& portrait)>;

    PhotoWallPeopleWall(const QRectF& frame, bool grid, FetchMore fetchMore, Selected selected);

    bool viewPhotoWallBaseShouldTriggerRequestMorePhoto(YbQXViewPhotoWallBase* wall) override;
    void triggerRequestMorePhotoWithCompletion(YbQXViewPhotoWallBase* wall, MorePhotosCompletion completion) override;
    void didSelectWallCellAtIndex(YbQXViewPhotoWallBase* wall, qsizetype index) override;

private:
    FetchMore m_fetchMore;
    Selected m_selected;
};

} // namespace photowall_detail
