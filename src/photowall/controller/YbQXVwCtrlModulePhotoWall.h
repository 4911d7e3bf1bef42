#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include "foundation/event/NotificationObservers.h"

#include <QList>

#include <any>
#include <cstdint>
#include <functional>

namespace photowall_detail {
class PhotoWallPeopleWall;
}

// The photo wall: people's portraits under the title, a waterfall (style 0) or a grid (any
// other), of the login user's followed users (data type 0) or schoolmates (any other), loaded
// page by page off the main queue as the wall scrolls to its end. The followed users' wall
// starts again whenever the login user's follows change. A card opens the person's home page.
// Main thread.
class YbQXVwCtrlModulePhotoWall : public ZqBaseViewController {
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

private:
    // Fetches the page after the people shown so far and hands it to the completion.
    void fetchNextPage(std::function<void(const QList<std::any>& photos)> completion);
    void reloadFollowedUsers();
    void openHomePage(std::uint64_t uid, const QString& name);

    int m_styleType;
    int m_dataType;
    photowall_detail::PhotoWallPeopleWall* m_wall = nullptr; // owned by the view
    // Where the next page starts among the ids of the followed users or schoolmates.
    std::uint64_t m_nextOffset = 0;
    // Counts the reloads, so that a page asked for before one does not move the offset.
    quint64 m_generation = 0;
    // The wall's completion of the page being fetched.
    std::function<void(const QList<std::any>& photos)> m_pageCompletion;
    NotificationObservers m_observers;
};
