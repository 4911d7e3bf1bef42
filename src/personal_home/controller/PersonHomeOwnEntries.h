#pragma once

#include "experience/core/UserLevelInfo.h"

#include "foundation/event/NotificationObservers.h"
#include "foundation/network/HTTPRequestOperation.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class PersonHomeViewController;
class UIControl;
class UILabel;
class UIView;
class UIViewController;
class ZqMeterView;

// The home page's entries of the owner's points and flowers and of one's own things. On every
// page: the owner's flower message, the owner's level (number, meter, points within the level)
// with the owner's gold coins, and the owner's received flowers. A tap on the level opens the
// more-points screen on one's own page only; a tap on the flowers opens one's own flower
// management, or the ranking of another's givers, and another's page offers to give flowers.
// One's own page adds the sign-in, the new-microblog editor, the topic tags and the backpack,
// and the draw row shows the draws left. Each entry follows the points, flower and draw
// notices while the page lives. Owned by the page; main thread.
class PersonHomeOwnEntries {
public:
    explicit PersonHomeOwnEntries(PersonHomeViewController& page);
    ~PersonHomeOwnEntries();
    PersonHomeOwnEntries(const PersonHomeOwnEntries&) = delete;
    PersonHomeOwnEntries& operator=(const PersonHomeOwnEntries&) = delete;

    // Lays the entries into the page's top part from `top` down; answers their foot.
    qreal addEntries(UIView* header, qreal top);
    // The draw row of one's own page, which shows the draws left at its right.
    void setLotteryRow(UIControl* row);
    // Each time the page is about to show: the owner's level and flowers, the profile's
    // birthday, and its signature when the page has none yet.
    void pageWillAppear();

    void showLevelInfo(const UserLevelInfo& info);
    void showFlowerCount(std::int64_t count);
    void showLotteryCount(std::int64_t count);
    // The signature notice came: the profile's text no longer replaces what the page shows.
    void signatureNoticed() { m_hasSignature = true; }
    bool hasSignature() const { return m_hasSignature; }

    // The strip's buttons, from the left (the flowers first), and their titles; a tap on each
    // opens its screen.
    const QList<UIControl*>& entries() const { return m_entries; }
    QStringList entryTitles() const;
    UIControl* levelEntry() const { return m_levelEntry; }
    UILabel* levelLabel() const { return m_levelLabel; }
    UILabel* gradeLabel() const { return m_gradeLabel; }
    UILabel* coinsLabel() const { return m_coinsLabel; }
    ZqMeterView* levelMeter() const { return m_levelMeter; }
    UIControl* flowersEntry() const { return m_flowersEntry; }
    UILabel* flowersLabel() const { return m_flowersLabel; }
    // Another's page: the give-flowers button; none on one's own.
    UIControl* sendFlowerEntry() const { return m_sendFlowerEntry; }
    // The backpack's view of the owner's flower message, when installed.
    UIView* flowerMessageView() const { return m_flowerMessageView; }
    UILabel* lotteryCountLabel() const { return m_lotteryCount; }

private:
    UIControl* addEntry(const QString& title, std::function<UIViewController*()> make);
    UILabel* addDetail(UIControl* row);
    void layoutStrip();
    void openMoreScore();
    void requestLevelInfo();
    void requestFlowerInfo();
    // The owner's profile: its birthday, and its signature while the page has none.
    void requestProfile();
    void observeNotices();

    PersonHomeViewController& m_page; // owns this
    UIView* m_header = nullptr;       // not owned: the page's top part
    UIView* m_strip = nullptr; // owned by the header
    QList<UIControl*> m_entries;      // owned by the header
    UIControl* m_levelEntry = nullptr;
    UILabel* m_levelLabel = nullptr;
    UILabel* m_gradeLabel = nullptr;
    UILabel* m_coinsLabel = nullptr;
    ZqMeterView* m_levelMeter = nullptr;
    UIControl* m_flowersEntry = nullptr;
    UILabel* m_flowersLabel = nullptr;
    UIControl* m_sendFlowerEntry = nullptr;
    UIView* m_flowerMessageView = nullptr; // owned by the header
    UILabel* m_lotteryCount = nullptr; // owned by the draw row
    UserLevelInfo m_levelInfo;
    bool m_hasSignature = false;
    HTTPRequestOperation::Ptr m_flowerRequest;
    NotificationObservers m_observers;
};
