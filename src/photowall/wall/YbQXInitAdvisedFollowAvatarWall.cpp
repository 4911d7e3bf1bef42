#include "photowall/wall/YbQXInitAdvisedFollowAvatarWall.h"

#include "photowall/AdvisedFollows.h"
#include "photowall/wall/YbQXAdvisedFollowAvatarCell.h"

#include "photowall/detail/PictureUrls.h"

#include "foundation/network/HTTPRequestOperation.h"

#include "uikit/UIActivityIndicatorView.h"

#include <QPointer>

YbQXInitAdvisedFollowAvatarWall::YbQXInitAdvisedFollowAvatarWall(const QRectF& frame)
    : YbQXViewPortraitWall(frame, kColumnAmount, true)
{
    m_loadingView = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    m_loadingView->setHidesWhenStopped(true);
    m_loadingView->setCenter(QPointF(frame.width() / 2, frame.height() / 2));
    addSubview(m_loadingView);
}

YbQXInitAdvisedFollowAvatarWall::~YbQXInitAdvisedFollowAvatarWall()
{
    if (m_request)
        m_request->cancel();
}

void YbQXInitAdvisedFollowAvatarWall::reloadPhotos()
{
    if (const auto running = std::exchange(m_request, {}))
        running->cancel();
    m_loadingView->startAnimating();
    QPointer<YbQXInitAdvisedFollowAvatarWall> self(this);
    m_request = AdvisedFollows::current()->requestInitAdvisedFollows(
        [self](const QString& /*errorText*/, bool success, const QList<YbQXPeopleAvatarPtr>& people) {
            if (self)
                self->advisedPeopleArrived(success, people);
        });
}

void YbQXInitAdvisedFollowAvatarWall::advisedPeopleArrived(bool success, const QList<YbQXPeopleAvatarPtr>& people)
{
    m_request.reset();
    m_loadingView->stopAnimating();
    QList<std::any> photos;
    m_selected.clear();
    for (const YbQXPeopleAvatarPtr& person : success ? people : QList<YbQXPeopleAvatarPtr>()) {
        if (!person)
            continue;
        auto entry = std::make_shared<YbQXPeoplePortrait>();
        entry->_id = person->_id;
        entry->name = person->name;
        entry->bIsAvatar = true;
        entry->portrait = photowall_detail::wallAvatarUrl(person->_id).toString();
        m_selected.insert(person->_id);
        photos << YbQXPeoplePortraitPtr(std::move(entry));
    }
    reloadPhotosWithArrayPhotoInfo(photos);
}

QList<std::uint64_t> YbQXInitAdvisedFollowAvatarWall::arrayUidSelected() const
{
    QList<std::uint64_t> uids;
    for (qsizetype index = 0; index < photoCount(); ++index) {
        const YbQXPeoplePortraitPtr portrait = portraitAtIndex(index);
        if (portrait && m_selected.contains(portrait->_id))
            uids << portrait->_id;
    }
    return uids;
}

bool YbQXInitAdvisedFollowAvatarWall::isLoading() const
{
    return m_loadingView->isAnimating();
}

YbQXViewPhotoWallCell* YbQXInitAdvisedFollowAvatarWall::createWallCellForIndex(YbQXViewPhotoWallBase* /*wall*/,
                                                                               qsizetype /*index*/)
{
    return new YbQXAdvisedFollowAvatarCell(kCellIdentifier, imgPortraitBack(), imgDefaultAvatar());
}

void YbQXInitAdvisedFollowAvatarWall::resetWallCell(YbQXViewPhotoWallBase* wall, YbQXViewPhotoWallCell* cell,
                                                    qsizetype index)
{
    YbQXViewPortraitWall::resetWallCell(wall, cell, index);
    const YbQXPeoplePortraitPtr portrait = portraitAtIndex(index);
    if (auto* card = dynamic_cast<YbQXAdvisedFollowAvatarCell*>(cell))
        card->setChecked(portrait && m_selected.contains(portrait->_id));
}

void YbQXInitAdvisedFollowAvatarWall::didSelectWallCellAtIndex(YbQXViewPhotoWallBase* /*wall*/, qsizetype index)
{
    const YbQXPeoplePortraitPtr portrait = portraitAtIndex(index);
    if (!portrait)
        return;
    const bool checked = !m_selected.contains(portrait->_id);
    if (checked)
        m_selected.insert(portrait->_id);
    else
        m_selected.remove(portrait->_id);
    for (YbQXViewPhotoWallCell* cell : arrayPhotoWallCell()) {
        if (cell->photoIndex() == index)
            if (auto* card = dynamic_cast<YbQXAdvisedFollowAvatarCell*>(cell))
                card->setChecked(checked);
    }
}
