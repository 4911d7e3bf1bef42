#pragma once

#include "photowall/wall/YbQXViewPortraitWall.h"

#include <QList>
#include <QSet>

#include <cstdint>
#include <memory>

class HTTPRequestOperation;
class UIActivityIndicatorView;

// The first run's advised follows as a grid of square avatars in three columns, with a loading
// view while they are asked for (AdvisedFollows). Everyone advised is chosen at first; a tap on
// a card unticks or ticks that person. Main thread.
class YbQXInitAdvisedFollowAvatarWall : public YbQXViewPortraitWall {
public:
    explicit YbQXInitAdvisedFollowAvatarWall(const QRectF& frame);
    ~YbQXInitAdvisedFollowAvatarWall() override;

    // Asks for the advised people again (a running request is cancelled) and shows them.
    void reloadPhotos();
    using YbQXViewPhotoWallBase::reloadPhotos;
    // The chosen people's ids, in the wall's order.
    QList<std::uint64_t> arrayUidSelected() const;
    bool isLoading() const;
    UIActivityIndicatorView* loadingView() const { return m_loadingView; }

    YbQXViewPhotoWallCell* createWallCellForIndex(YbQXViewPhotoWallBase* wall, qsizetype index) override;
    void resetWallCell(YbQXViewPhotoWallBase* wall, YbQXViewPhotoWallCell* cell, qsizetype index) override;
    void didSelectWallCellAtIndex(YbQXViewPhotoWallBase* wall, qsizetype index) override;

private:
    void advisedPeopleArrived(bool success, const QList<YbQXPeopleAvatarPtr>& people);

    UIActivityIndicatorView* m_loadingView = nullptr; // owned by the view
    std::shared_ptr<HTTPRequestOperation> m_request;
    QSet<std::uint64_t> m_selected;
};
