#pragma once

#include "secondary/birthday_wishes/controller/BrithdayWishBaseViewController.h"
#include "secondary/birthday_wishes/model/BirthdayWishInfo.h"
#include "secondary/birthday_wishes/view/BirthdayWishesWall.h"

#include "platform/NotificationCenter.h"

#include <QDateTime>
#include <QPointer>

#include <functional>
#include <optional>

class UIImageView;
class UILabel;
class UIView;

// The birthday users of the window on a wall of cards, under the day's date and lunar date and
// the server's tip line. A card sends a wish (which may earn experience, announced by a
// drop-down with a way to the earn-points screen), a gift, or opens the user's home page. The
// list loads once, when the view loads. Wishes sent here and from a home page's banner keep
// each other in step through two notifications. Main thread.
class BirthdayWishesViewController : public BrithdayWishBaseViewController, public BirthdayWishesWallDelegate {
public:
    // Posted after each wish here; observed for the wishes sent from a home page's banner. Both
    // carry {"uid", "blessCount", "isBlessed"} as numbers.
    static inline const QString kBlessChangedInBirthdayWishesWall = QStringLiteral("BlessChangedInBirthdayWishesWall");
    static inline const QString kBlessChangedInBirthBannerView = QStringLiteral("BlessChangedInBirthBannerView");
    static constexpr int kExperienceTips = 3;

    // Picks the experience tip; the global random generator unless a test sets its own.
    using RandomSource = std::function<quint32()>;

    ~BirthdayWishesViewController() override;

    void init() override;
    void viewDidLoad() override;

    void setRandomSource(RandomSource source) { m_randomSource = std::move(source); }

    // The header's date and lunar date for the day.
    void setLabelTitleWithDate(const QDateTime& date);
    // Loads the birthday users into the header, the tip and the wall.
    void getUserListInBirth();
    // Drops one of the three experience tips below the header.
    void showGetExpTipView();
    // Pushes the earn-points screen.
    void goToMoreScoreViewController();
    // A wish sent from a home page's banner: the record takes a higher count.
    void blessChangedInBirthBannerView(const platform::Notification& notification);

    void didSelectWithUser(BirthdayWishesWall* wall, const BirthUserModelPtr& user) override;
    void didSendGift(BirthdayWishesWall* wall, BirthdayWishesWallCell* cell) override;
    void didSendWish(BirthdayWishesWall* wall, BirthdayWishesWallCell* cell) override;

    UILabel* dateLabel() const { return m_dateLabel; }
    UILabel* launchDateLabel() const { return m_launchDateLabel; }
    UIImageView* cakeIcon() const { return m_cakeIcon; }
    UILabel* tipMessageLabel() const { return m_tipMessageLabel; }
    BirthdayWishesWall* birthdayWishesWall() const { return m_birthdayWishesWall; }
    UIView* loadingView() const { return m_loadingView; }

private:
    void buildHeaderDates();
    void buildTipBar();
    void buildWall();
    void buildLoadingView();
    void wishAnswered(BirthdayWishesWallCell* cell, const BirthUserModelPtr& user,
                      const std::optional<BirthdayWishInfo>& reply);

    RandomSource m_randomSource;
    // All owned by the screen's view (the date labels by its navigation header).
    QPointer<UILabel> m_dateLabel;
    QPointer<UILabel> m_launchDateLabel;
    QPointer<UIImageView> m_cakeIcon;
    QPointer<UILabel> m_tipMessageLabel;
    QPointer<BirthdayWishesWall> m_birthdayWishesWall;
    QPointer<UIView> m_loadingView;
    platform::ObserverToken m_bannerObserver;
};
