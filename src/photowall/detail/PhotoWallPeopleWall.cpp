#include "photowall/detail/PhotoWallPeopleWall.h"

namespace photowall_detail {

PhotoWallPeopleWall::PhotoWallPeopleWall(const QRectF& frame, bool grid, FetchMore fetchMore, Selected selected)
    : YbQXViewPortraitWall(frame, grid ? kGridColumnAmount : kColumnAmount, grid)
    , m_fetchMore(std::move(fetchMore))
    , m_selected(std::move(selected))
{
}

bool PhotoWallPeopleWall::viewPhotoWallBaseShouldTriggerRequestMorePhoto(YbQXViewPhotoWallBase* /*wall*/)
{
    return bool(m_fetchMore);
}

void PhotoWallPeopleWall::triggerRequestMorePhotoWithCompletion(YbQXViewPhotoWallBase* /*wall*/,
                                                                 MorePhotosCompletion completion)
{
    m_fetchMore(std::move(completion));
}

void PhotoWallPeopleWall::didSelectWallCellAtIndex(YbQXViewPhotoWallBase* /*wall*/, qsizetype index)
{
    if (const YbQXPeoplePortraitPtr portrait = portraitAtIndex(index); portrait && m_selected)
        m_selected(portrait);
}

} // namespace photowall_detail
