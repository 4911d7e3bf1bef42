#pragma once

#include "square/model/SquareScopeRecords.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/UIScrollView.h"

#include "platform/NotificationCenter.h"
#include "platform/Timer.h"

#include <QList>

#include <chrono>
#include <memory>

class BannerPageControl;
class ImageLoadOperation;
class UIImageView;
class UILabel;

// Told which banner the user tapped.
class LifeSquareBannerViewDelegate {
public:
    virtual ~LifeSquareBannerViewDelegate() = default;
    virtual void onLifeSquareBannerClick(qint64 /*index*/) {}
};

// The square home's banner strip, 143 points high: each banner a picture with its name on a dark
// band. One banner is a single picture on the cell; N >= 2 banners are N + 2 pictures on a paging
// strip (picture i shows banner i mod N), so that paging past either end lands on a page showing
// the same banner and the strip jumps back without a visible change. A repeating 2-s timer on the
// shared clock pages it; a drag stops the timer and the settling restarts it, and the home page's
// "LifeSquareViewBannerStart" and "LifeSquareViewBannerStop" start and stop it. A tick that finds
// the strip unseen leaves it on its page. Main thread.
class LifeSquareBannerCell : public ZqBaseTableViewCell, private UIScrollViewDelegate {
public:
    static inline const QString kBannerStartNotification = QStringLiteral("LifeSquareViewBannerStart");
    static inline const QString kBannerStopNotification = QStringLiteral("LifeSquareViewBannerStop");
    static constexpr qreal kBannerHeight = 143;
    static constexpr std::chrono::milliseconds kPagingInterval{2000};

    LifeSquareBannerCell(UITableViewCellStyle style, const QString& reuseIdentifier, qint64 numberOfBanner);
    ~LifeSquareBannerCell() override;

    void initSubViews() override;
    void clearSubViewsContents() override;
    // Rebuilds the views when the number of banners no longer fits them, then fills them.
    void setLifeSquareBannerInfo(const QList<std::shared_ptr<BannerInfo>>& banners);

    void setBannerScrollStop();
    // Restarts the 2-s timer; at most one is ever live.
    void setBannerScrollStart();
    // The tap on the picture view of tag `tag`.
    void bannerClickHandle(int tag);
    // The dots were tapped: shows the strip's page after the current dot, without animation.
    void pageTurn();
    // A timer tick: pages on, animated, unless the finger is on the strip.
    void scrollToNextPage();

    LifeSquareBannerViewDelegate* bannerDelegate() const { return m_bannerDelegate; }
    void setBannerDelegate(LifeSquareBannerViewDelegate* delegate) { m_bannerDelegate = delegate; }
    qint64 bannerCount() const { return m_bannerCount; }
    const QList<UIImageView*>& imageArray() const { return m_imageArray; }
    const QList<UILabel*>& titleArray() const { return m_titleArray; }
    UIScrollView* scrollView() const { return m_scrollView; }
    BannerPageControl* specialPageControl() const { return m_specialPageControl; }
    bool isTimerRunning() const { return m_myTimer.isActive(); }

private:
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

    void buildViews();
    void removeViews();
    void createScrollView();
    UIImageView* makeBannerView(int index, qreal width);

    LifeSquareBannerViewDelegate* m_bannerDelegate = nullptr; // not owned: the handler
    qint64 m_bannerCount = 0;
    QList<UIImageView*> m_imageArray;  // owned by the cell or the strip
    QList<UILabel*> m_titleArray;      // owned by their picture views
    QList<std::shared_ptr<ImageLoadOperation>> m_loads; // one per picture view
    UIScrollView* m_scrollView = nullptr; // owned by the cell; none for one banner
    BannerPageControl* m_specialPageControl = nullptr; // owned by the cell; none for one banner
    platform::Timer m_myTimer;
    // Declared last so they go first.
    platform::ObserverToken m_startObserver;
    platform::ObserverToken m_stopObserver;
};
