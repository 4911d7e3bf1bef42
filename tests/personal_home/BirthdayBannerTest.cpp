// The home page's birthday banner with a fake birthday module: a reply of code 200 with data
// making the banner once and keeping it, any other answer taking it away, the bless notice, the
// banner's three taps with the wish's success, missing reply and refusal, and the banner's
// pictures on one's own and another's page.
#include "HomeScreenEnvironment.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/PersonHomeDecorator.h"
#include "personal_home/controller/PersonHomeViewController.h"

#include "secondary/core/BirthBannerView.h"
#include "secondary/core/BirthdayWishesInterface.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "platform/NotificationCenter.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace birthday_banner_test {

// A banner with the parts the page's decorator drives.
class FakeBanner : public BirthBannerView {
public:
    explicit FakeBanner(const QRectF& frame)
        : BirthBannerView(frame)
    {
        setBackgroundColor(QColor(255, 236, 214));
        auto* title = new UILabel(QRectF(12, 8, 200, 22));
        title->setText(u"今天是TA的生日"_s);
        title->setBackgroundColor(Qt::transparent);
        addSubview(title);
        m_wishTimes = new UILabel(QRectF(12, 36, 200, 20));
        m_wishTimes->setBackgroundColor(Qt::transparent);
        addSubview(m_wishTimes);
        m_sendWish = new UIButton(UIButtonType::Custom, QRectF(230, 18, 80, 30));
        m_sendWish->setTitle(u"送祝福"_s, UIControlStateFlag::Normal);
        m_sendWish->setBackgroundColor(QColor(235, 97, 0));
        addSubview(m_sendWish);
        m_sendGift = new UIButton(UIButtonType::Custom, QRectF(230, 18, 80, 30));
        m_sendGift->setHidden(true);
        addSubview(m_sendGift);
        m_giftBackground = new UIImageView(QRectF(225, 14, 90, 38));
        m_giftBackground->setHidden(true);
        addSubview(m_giftBackground);
        m_add1 = new UIImageView(QRectF(200, 10, 20, 20));
        m_add1->setAnimationImages({UIImage(QImage(4, 4, QImage::Format_ARGB32)), UIImage(QImage(4, 4, QImage::Format_ARGB32))});
        m_add1->setAnimationDuration(1);
        addSubview(m_add1);
    }

    void setUserData(const QVariantMap& data) override
    {
        BirthBannerView::setUserData(data);
        m_wishTimes->setText(u"已收到%1个祝福"_s.arg(data.value(u"blessCount"_s).toInt()));
    }
    UIButton* mBtnSendWish() const override { return m_sendWish; }
    UIButton* mBtnSendGift() const override { return m_sendGift; }
    UIImageView* mImvSendGiftBg() const override { return m_giftBackground; }
    UILabel* mLabWishTimes() const override { return m_wishTimes; }
    UIImageView* mImvAdd1() const override { return m_add1; }
    void showLabWishTimes() override { ++wishTimesShown; }

    int wishTimesShown = 0;

private:
    UILabel* m_wishTimes;
    UIButton* m_sendWish;
    UIButton* m_sendGift;
    UIImageView* m_giftBackground;
    UIImageView* m_add1;
};

// Answers from scripted replies (taken in turn, the last one kept) and makes fake banners.
class FakeBirthday : public BirthdayWishesInterface {
public:
    std::optional<QVariantMap> getBirthUserInfo(const QVariantMap& parameters) override
    {
        std::lock_guard lock(m_mutex);
        asked << parameters;
        return birthdays.size() > 1 ? birthdays.takeFirst() : birthdays.value(0);
    }
    std::optional<QVariantMap> execBless(const QVariantMap& parameters) override
    {
        std::lock_guard lock(m_mutex);
        blessed << parameters;
        return bless;
    }
    BirthBannerView* createBirthBannerView(const QRectF& frame) override
    {
        ++bannersMade;
        return new FakeBanner(frame);
    }
    UIViewController* createReceivedWishesViewController() override
    {
        ++wishScreens;
        return new UIViewController;
    }

    QList<std::optional<QVariantMap>> birthdays{std::nullopt};
    std::optional<QVariantMap> bless;
    QList<QVariantMap> asked;
    QList<QVariantMap> blessed;
    int bannersMade = 0;
    int wishScreens = 0;

private:
    std::mutex m_mutex;
};

class RecordingToasts : public ProgressHUDExt {
public:
    void presentTextToast(bool, const QString& text) override { texts << text; }
    QStringList texts;
};

QVariantMap birthday(quint64 uid, int blessCount, int isBlessed)
{
    return {{u"code"_s, 200}, {u"uid"_s, QVariant::fromValue(uid)},
            {u"data"_s, QVariantMap{{u"blessCount"_s, blessCount}, {u"isBlessed"_s, isBlessed}}}};
}

class BirthdayBannerTest : public HomeScreenEnvironment {
protected:
    void SetUp() override
    {
        HomeScreenEnvironment::SetUp();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kBirthdayWishesInterface, [this] { return birthdays; });
        ProgressHUDExt::registerInstance(toasts);
        observers.addObserverExt(PersonHomeDecorator::kBlessChangedNotification, [this](const platform::Notification& notice) {
            if (const auto* map = std::any_cast<QVariantMap>(&notice.object))
                blessNotices << *map;
        });
    }
    void TearDown() override
    {
        ProgressHUDExt::registerInstance(nullptr);
        HomeScreenEnvironment::TearDown();
    }

    PersonHomeViewController* pushHome(quint64 uid)
    {
        auto* page = dynamic_cast<PersonHomeViewController*>(
            PersonalHomeInterfaceInstance().createYbQXVwCtrlPeopleHome(uid, QString()));
        EXPECT_TRUE(page);
        push(page);
        return page;
    }
    static PersonHomeDecorator* decoratorOf(PersonHomeViewController* page)
    {
        return dynamic_cast<PersonHomeDecorator*>(page->decoratorController());
    }
    static FakeBanner* bannerOf(PersonHomeViewController* page)
    {
        return dynamic_cast<FakeBanner*>(decoratorOf(page)->birthBannerView());
    }
    void askAgain(PersonHomeViewController* page)
    {
        decoratorOf(page)->updateBirthdayBanner();
        settle();
    }

    std::shared_ptr<FakeBirthday> birthdays = std::make_shared<FakeBirthday>();
    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    NotificationObservers observers;
    QList<QVariantMap> blessNotices;
};

TEST_F(BirthdayBannerTest, ABirthdayShowsTheBannerOnceAndAnyOtherAnswerTakesItAway)
{
    birthdays->birthdays = {birthday(kAnotherUser, 3, 0), birthday(kAnotherUser, 4, 1), std::nullopt,
                            birthday(kAnotherUser, 5, 0), QVariantMap{{u"code"_s, 500}, {u"message"_s, u"忙"_s}}};
    PersonHomeViewController* page = pushHome(kAnotherUser);
    ASSERT_EQ(birthdays->asked.size(), 1);
    EXPECT_EQ(birthdays->asked[0], (QVariantMap{{u"uid"_s, QVariant::fromValue<quint64>(kAnotherUser)}}));
    FakeBanner* banner = bannerOf(page);
    ASSERT_TRUE(banner);
    EXPECT_TRUE(page->isShowingBirthBanner());
    EXPECT_EQ(banner->frame(), QRectF(0, gNavigationHeaderHeight, 320, BirthBannerView::kHeight));
    EXPECT_EQ(banner->curUserID(), kAnotherUser);
    EXPECT_EQ(banner->userData().value(u"blessCount"_s).toInt(), 3);
    EXPECT_EQ(banner->delegate(), decoratorOf(page));
    const qreal avatarTop = page->pageHeader()->frame().top();

    // Kept and refreshed.
    askAgain(page);
    EXPECT_EQ(bannerOf(page), banner);
    EXPECT_EQ(birthdays->bannersMade, 1);
    EXPECT_EQ(banner->userData().value(u"isBlessed"_s).toInt(), 1);
    EXPECT_EQ(page->pageHeader()->frame().top(), avatarTop);
    ASSERT_EQ(blessNotices.size(), 2);
    EXPECT_EQ(blessNotices[1], (QVariantMap{{u"uid"_s, QVariant::fromValue(kAnotherUser)}, {u"blessCount"_s, 4},
                                            {u"isBlessed"_s, 1}}));

    // No reply: gone, and the page takes its room back.
    askAgain(page);
    EXPECT_FALSE(bannerOf(page));
    EXPECT_FALSE(page->isShowingBirthBanner());
    EXPECT_DOUBLE_EQ(page->pageHeader()->frame().top(), avatarTop - BirthBannerView::kHeight);

    askAgain(page);
    ASSERT_TRUE(bannerOf(page));
    EXPECT_EQ(birthdays->bannersMade, 2);
    askAgain(page); // code 500
    EXPECT_FALSE(bannerOf(page));
    EXPECT_EQ(blessNotices.size(), 3);
}

TEST_F(BirthdayBannerTest, TheBannersTapsOpenNothingYetSendTheWishOrShowTheWishes)
{
    birthdays->birthdays = {birthday(kAnotherUser, 3, 0)};
    PersonHomeViewController* page = pushHome(kAnotherUser);
    FakeBanner* banner = bannerOf(page);
    ASSERT_TRUE(banner);
    PersonHomeDecorator* decorator = decoratorOf(page);

    decorator->clicked(banner, 0);
    settle();
    EXPECT_EQ(toasts->texts, QStringList{u"暂未开放此功能"_s});

    decorator->clicked(banner, 2);
    settle();
    EXPECT_EQ(birthdays->wishScreens, 1);
    EXPECT_NE(topScreen(), page);
    navigation->popViewControllerAnimated(false);
    settle();

    struct Case {
        const char* name;
        std::optional<QVariantMap> reply;
        QString toast; // empty: none
    };
    const QList<Case> refusals{
        {"no reply", std::nullopt, u"送祝福失败！"_s},
        {"refused", QVariantMap{{u"code"_s, 500}, {u"message"_s, u"今天已经送过祝福了"_s}}, u"今天已经送过祝福了"_s},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        toasts->texts.clear();
        birthdays->bless = c.reply;
        banner->mBtnSendWish()->setEnabled(false); // as the banner does on the tap
        decorator->clicked(banner, 1);
        settle();
        EXPECT_TRUE(banner->mBtnSendWish()->isEnabled());
        EXPECT_FALSE(banner->mBtnSendWish()->isHidden());
        EXPECT_EQ(toasts->texts, QStringList{c.toast});
        EXPECT_EQ(banner->userData().value(u"isBlessed"_s).toInt(), 0);
    }
    EXPECT_EQ(birthdays->blessed.last(), (QVariantMap{{u"uid"_s, QVariant::fromValue<quint64>(kAnotherUser)}}));

    toasts->texts.clear();
    const qsizetype noticesBefore = blessNotices.size();
    birthdays->bless = QVariantMap{{u"code"_s, 200}, {u"uid"_s, QVariant::fromValue(kAnotherUser)}, {u"blessCount"_s, 4}};
    banner->mBtnSendWish()->setEnabled(false);
    decorator->clicked(banner, 1);
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(toasts->texts.isEmpty());
    EXPECT_TRUE(banner->mBtnSendWish()->isHidden());
    EXPECT_FALSE(banner->mBtnSendGift()->isHidden());
    EXPECT_FALSE(banner->mImvSendGiftBg()->isHidden());
    EXPECT_EQ(banner->userData().value(u"blessCount"_s).toInt(), 4);
    EXPECT_EQ(banner->userData().value(u"isBlessed"_s).toInt(), 1);
    ASSERT_EQ(blessNotices.size(), noticesBefore + 1);
    EXPECT_EQ(blessNotices.last(), (QVariantMap{{u"uid"_s, QVariant::fromValue(kAnotherUser)}, {u"blessCount"_s, 4},
                                                {u"isBlessed"_s, 1}}));
    // The count fades over half a second, the "+1" runs, and the count comes back 2.5 s later.
    EXPECT_FALSE(banner->mImvAdd1()->isAnimating());
    advance(std::chrono::milliseconds(520));
    EXPECT_DOUBLE_EQ(banner->mLabWishTimes()->alpha(), 0);
    EXPECT_TRUE(banner->mImvAdd1()->isAnimating());
    advance(std::chrono::milliseconds(2400));
    QCoreApplication::processEvents();
    EXPECT_EQ(banner->wishTimesShown, 0);
    advance(std::chrono::milliseconds(200));
    QCoreApplication::processEvents();
    EXPECT_EQ(banner->wishTimesShown, 1);
}

TEST_F(BirthdayBannerTest, PicturesOfTheBannerOnOnesOwnAndAnothersPage)
{
    birthdays->birthdays = {birthday(kZhangLei, 12, 0)};
    pushHome(kZhangLei);
    uikittest::saveGalleryImage(u"home_own_birthday_banner.png"_s);
    birthdays->birthdays = {birthday(kAnotherUser, 3, 1)};
    pushHome(kAnotherUser);
    uikittest::saveGalleryImage(u"home_another_birthday_banner.png"_s);
}

} // namespace birthday_banner_test
