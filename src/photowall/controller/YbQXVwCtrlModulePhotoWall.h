#pragma once

#include "backpack/strip/RankingListPhotoView.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "foundation/event/NotificationObservers.h"

#include <QList>
#include <QPointer>
#include <QVariant>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

class HTTPRequestOperation;
class ImageLoadOperation;

namespace photowall_detail {
class PhotoWallPeopleWall;
}

// The photo wall: people's portraits under the title, a waterfall (style 0) or a grid (any
// other), of the login user's followed users (data type 0) or schoolmates (any other), loaded
// page by page off the main queue as the wall scrolls to its end. The followed users' wall
// starts again whenever the login user's follows change. A card opens the person's home page.
// Under the header, the rankings' photo strip shows the faces of the two flower rankings' and
// the secret-love ranking's first four (from the two entrance requests) and opens the ranking of
// a tapped page. Main thread.
class YbQXVwCtrlModulePhotoWall : public ZqBaseViewController, public RankingListPhotoViewDelegate {
public:
    static constexpr std::uint64_t kPageAmount = 20;

    YbQXVwCtrlModulePhotoWall(int styleType, int dataType);
    ~YbQXVwCtrlModulePhotoWall() override;

    int styleType() const { return m_styleType; }
    int dataType() const { return m_dataType; }
    bool showsFollowedUsers() const { return m_dataType == 0; }
    photowall_detail::PhotoWallPeopleWall* photoWall() const { return m_wall; }

    void initData() override;
    void initNavigationHeader() override;
    void initContentView() override;

    static constexpr qreal kRankingStripHeight = 100;
    RankingListPhotoView* rankingListView() const { return m_rankingListView; }
    // Makes the strip under the header and asks both entrances for their faces.
    void createRankingListView();
    // Fills the strip once both entrances have answered (see photowall_ranking::stripPhotos).
    void makeImageViewUrl();
    // Opens the ranking of the tapped page.
    void rankingListBtnHandle(UIButton* button) override;

private:
    // Fetches the page after the people shown so far and hands it to the completion.
    void fetchNextPage(std::function<void(const QList<std::any>& photos)> completion);
    void reloadFollowedUsers();
    void openHomePage(std::uint64_t uid, const QString& name);
    // Cancels both entrance requests and the strip's photo loads, and takes the strip apart.
    void releaseRankingListView();

    int m_styleType;
    int m_dataType;
    photowall_detail::PhotoWallPeopleWall* m_wall = nullptr; // owned by the view
    // Where the next page starts among the ids of the followed users or schoolmates.
    std::uint64_t m_nextOffset = 0;
    // Counts the reloads, so that a page asked for before one does not move the offset.
    quint64 m_generation = 0;
    // The wall's completion of the page being fetched.
    std::function<void(const QList<std::any>& photos)> m_pageCompletion;
    QPointer<RankingListPhotoView> m_rankingListView; // owned by the view
    std::shared_ptr<HTTPRequestOperation> m_flowerEntranceRequest;
    std::shared_ptr<HTTPRequestOperation> m_secretEntranceRequest;
    QVariant m_flowerEntrance;
    QVariant m_secretEntrance;
    QList<std::shared_ptr<ImageLoadOperation>> m_stripLoads;
    NotificationObservers m_observers;
};
