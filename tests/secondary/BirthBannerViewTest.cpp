// The home page's birthday banner: its three states by whose page it is and the wished flag,
// the wishes sent elsewhere that raise its count, its taps, and the "+1" frames; then the home
// page's decorator driving it at the stand-in backend: a wish that succeeds, one refused, one
// without a reply, the gift area's toast and the own page's way to the wishes received. A
// gallery picture of the three states.
#include "BirthdayScreenStage.h"
#include "MarketStage.h"

#include "secondary/birthday_wishes/BirthdayWishesInterfaceInstance.h"
#include "secondary/birthday_wishes/controller/BirthdayWishesViewController.h"
#include "secondary/birthday_wishes/controller/ReceivedWishesViewController.h"
#include "secondary/birthday_wishes/net/BirthdayWishesRequestManager.h"
#include "secondary/birthday_wishes/view/BirthBannerViewInstance.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/PersonHomeDecorator.h"
#include "personal_home/controller/PersonHomeViewController.h"

#include "foundation/event/NotificationObservers.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"
#include "uikittest/UIKitTestSupport.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "platform/NotificationCenter.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace birth_banner_test {

constexpr quint64 kMe = 100001;       // 张磊, the current user
constexpr quint64 kBirthday = 100003; // 李晓彤, birthday tomorrow: wishes are open

QVariantMap record(quint64 blessCount, int isBlessed)
{
    return {{u"blessCount"_s, QVariant::fromValue(blessCount)}, {u"isBlessed"_s, isBlessed}};
}

struct Shown {
    bool receivedWishes;
    bool sendGift;
    bool sendWish;

    bool operator==(const Shown&) const = default;
};

Shown shownOf(BirthBannerViewInstance* banner)
{
    return {!banner->mBtnReceivedWishes()->isHidden(), !banner->mBtnSendGift()->isHidden(),
            !banner->mBtnSendWish()->isHidden()};
}

struct RecordingOwner : BirthBannerViewDelegate {
    QList<int> codes;
    void clicked(BirthBannerView*, int code) override { codes << code; }
};

// The banner alone, in the window, for 张磊.
class BirthBannerViewTest : public MarketStage {
protected:
    void SetUp() override
    {
        MarketStage::SetUp();
        UserInterface::registerInterface(InterfaceFactory::factory());
        CurUserInfo::instance().setQwUid(kMe);
        host = new UIViewController;
        window->setRootViewController(host);
    }
    void TearDown() override
    {
        CurUserInfo::instance().setQwUid(0);
        MarketStage::TearDown();
    }
    BirthBannerViewInstance* banner(quint64 owner, const QVariantMap& data, qreal top = gNavigationHeaderHeight)
    {
        const auto face = std::make_shared<BirthdayWishesInterfaceInstance>();
        auto* made = dynamic_cast<BirthBannerViewInstance*>(face->createBirthBannerView(QRectF(0, top, 320, 67)));
        EXPECT_TRUE(made);
        made->setCurUserID(owner);
        made->setUserData(data);
        host->view()->addSubview(made);
        return made;
    }

    UIViewController* host = nullptr; // owned by the window
};

TEST_F(BirthBannerViewTest, WhosePageItIsAndTheWishedFlagChooseTheButtons)
{
    const struct {
        const char* what;
        quint64 owner;
        int isBlessed;
        Shown shown;
    } cases[] = {
        {"own page", kMe, 0, {true, false, false}},
        {"own page, flag set", kMe, 1, {true, false, false}},
        {"another's, wished", kBirthday, 1, {false, true, false}},
        {"another's, not wished", kBirthday, 0, {false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BirthBannerViewInstance* shown = banner(c.owner, record(12, c.isBlessed));
        EXPECT_EQ(shownOf(shown), c.shown);
        EXPECT_EQ(shown->mImvSendGiftBg()->isHidden(), !c.shown.sendGift);
        EXPECT_EQ(shown->mLabWishTimes()->text(), u"12"_s);
        EXPECT_EQ(shown->frame().size(), QSizeF(320, 67));
        delete shown;
    }
}

TEST_F(BirthBannerViewTest, OnlyAHigherCountForItsUserMovesTheBannerAndTheFlagOnlyWithIt)
{
    struct Case {
        const char* what;
        QString name;
        quint64 uid;
        quint64 blessCount;
        int isBlessed;
        QString count;
        Shown shown;
    };
    const QString wall = BirthdayWishesViewController::kBlessChangedInBirthdayWishesWall;
    const QString banners = BirthdayWishesViewController::kBlessChangedInBirthBannerView;
    const QList<Case> cases{
        {"another user", wall, kMe, 50, 1, u"5"_s, {false, false, true}},
        {"an equal count", banners, kBirthday, 5, 1, u"5"_s, {false, false, true}},
        {"a lower count", wall, kBirthday, 4, 1, u"5"_s, {false, false, true}},
        {"higher, not wished", banners, kBirthday, 6, 0, u"6"_s, {false, false, true}},
        {"higher, wished", wall, kBirthday, 7, 1, u"7"_s, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BirthBannerViewInstance* shown = banner(kBirthday, record(5, 0));
        const QVariantMap values{{u"uid"_s, QVariant::fromValue(c.uid)},
                                 {u"blessCount"_s, QVariant::fromValue(c.blessCount)},
                                 {u"isBlessed"_s, c.isBlessed}};
        // The wall posts its values in the information dictionary, a home page as the payload.
        if (c.name == wall)
            platform::NotificationCenter::defaultCenter().post(c.name, {}, values);
        else
            platform::NotificationCenter::defaultCenter().post(c.name, std::any(values));
        EXPECT_EQ(shown->mLabWishTimes()->text(), c.count);
        EXPECT_EQ(shownOf(shown), c.shown);
        EXPECT_EQ(shown->userData().value(u"isBlessed"_s).toInt(), c.shown.sendGift ? 1 : 0);
        delete shown;
    }
}

TEST_F(BirthBannerViewTest, TheTapsReportTheirCodesAndAWishTapHoldsItsButton)
{
    RecordingOwner owner;
    BirthBannerViewInstance* theirs = banner(kBirthday, record(1, 0));
    theirs->setDelegate(&owner);
    uikittest::tapView(theirs->mBtnSendWish());
    EXPECT_FALSE(theirs->mBtnSendWish()->isEnabled());
    uikittest::tapView(theirs->mBtnSendWish()); // held: nothing more
    theirs->setUserData(record(2, 1));
    uikittest::tapView(theirs->mBtnSendGift());
    BirthBannerViewInstance* mine = banner(kMe, record(3, 0), gNavigationHeaderHeight + 80);
    mine->setDelegate(&owner);
    uikittest::tapView(mine->mBtnReceivedWishes());
    EXPECT_EQ(owner.codes, (QList<int>{1, 0, 2}));

    BirthBannerViewInstance* unowned = banner(kBirthday, record(1, 0), gNavigationHeaderHeight + 160);
    uikittest::tapView(unowned->mBtnSendWish());
    EXPECT_FALSE(unowned->mBtnSendWish()->isEnabled()); // and it stays so
}

TEST_F(BirthBannerViewTest, TheAddOneFramesPlayOnceOverTwoAndAHalfSecondsAndTheCountFadesBack)
{
    BirthBannerViewInstance* shown = banner(kBirthday, record(1, 0));
    EXPECT_EQ(shown->mImvAdd1()->animationImages().size(), 8);
    shown->mImvAdd1()->startAnimating();
    advance(std::chrono::milliseconds(2400));
    EXPECT_TRUE(shown->mImvAdd1()->isAnimating());
    advance(std::chrono::milliseconds(200));
    EXPECT_FALSE(shown->mImvAdd1()->isAnimating());
    EXPECT_TRUE(shown->mImvAdd1()->image().isNull()); // no still picture is left

    shown->mLabWishTimes()->setAlpha(0);
    QVariantMap raised = shown->userData();
    raised.insert(u"blessCount"_s, 2);
    shown->BirthBannerView::setUserData(raised); // as the owner changes the record
    shown->showLabWishTimes();
    EXPECT_EQ(shown->mLabWishTimes()->text(), u"2"_s);
    advance(std::chrono::milliseconds(520));
    EXPECT_DOUBLE_EQ(shown->mLabWishTimes()->alpha(), 1);
}

TEST_F(BirthBannerViewTest, PictureOfTheThreeStates)
{
    banner(kMe, record(150, 0), 64);
    banner(kBirthday, record(8, 0), 64 + 80);
    banner(kBirthday, record(9, 1), 64 + 160);
    advance(std::chrono::milliseconds(100));
    uikittest::saveGalleryImage(u"birth_banner_states.png"_s);
}

// The banner on a home page whose decorator drives it, at the stand-in backend through the
// registered birthday face.
class BirthBannerOwnerTest : public BirthdayScreenStage {
protected:
    void SetUp() override
    {
        BirthdayScreenStage::SetUp();
        InterfaceFactory& registry = InterfaceFactory::factory();
        PersonalHomeInterfaceInstance::registerInterface(registry);
        ProgressHUDExt::registerInstance(toasts);
        observers.addObserverExt(PersonHomeDecorator::kBlessChangedNotification, [this](const platform::Notification& notice) {
            if (const auto* values = std::any_cast<QVariantMap>(&notice.object))
                notices << *values;
        });
    }
    void TearDown() override
    {
        observers.removeAllObservers();
        ProgressHUDExt::registerInstance(nullptr);
        BirthdayScreenStage::TearDown();
    }
    // The home page of the user, pushed, its banner loaded.
    BirthBannerViewInstance* openHome(quint64 uid)
    {
        auto* page = dynamic_cast<PersonHomeViewController*>(PersonalHomeInterfaceInstance().createYbQXVwCtrlPeopleHome(uid, QString()));
        EXPECT_TRUE(page);
        if (!page)
            return nullptr;
        navigation->pushViewController(page, false);
        auto* decorator = dynamic_cast<PersonHomeDecorator*>(page->decoratorController());
        EXPECT_TRUE(decorator && eventually([decorator] { return decorator->birthBannerView() != nullptr; }));
        settle();
        return decorator ? dynamic_cast<BirthBannerViewInstance*>(decorator->birthBannerView()) : nullptr;
    }
    quint64 countOnServer(quint64 uid)
    {
        std::optional<BirthdayUserInfo> info;
        inBackground([&] { info = BirthdayWishesRequestManager::sharedManager()->getBirthUserInfo({{u"uid"_s, uid}}); });
        return info && info->data ? info->data->blessCount : 0;
    }

    std::shared_ptr<MarketToasts> toasts = std::make_shared<MarketToasts>();
    NotificationObservers observers;
    QList<QVariantMap> notices;
};

TEST_F(BirthBannerOwnerTest, AWishRaisesTheCountAtTheBackendAndPlaysTheAddOneBeforeTheNewCountFadesIn)
{
    const quint64 before = countOnServer(kBirthday);
    BirthBannerViewInstance* banner = openHome(kBirthday);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->mLabWishTimes()->text(), QString::number(before));
    ASSERT_EQ(notices.size(), 1); // the record's, on loading
    uikittest::tapView(banner->mBtnSendWish());
    EXPECT_FALSE(banner->mBtnSendWish()->isEnabled());
    ASSERT_TRUE(eventually([banner] { return banner->mBtnSendWish()->isEnabled(); }));

    EXPECT_EQ(shownOf(banner), (Shown{false, true, false}));
    EXPECT_FALSE(banner->mImvSendGiftBg()->isHidden());
    EXPECT_EQ(banner->userData().value(u"blessCount"_s).toULongLong(), before + 1);
    EXPECT_EQ(banner->userData().value(u"isBlessed"_s).toInt(), 1);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices.last().value(u"uid"_s).toULongLong(), kBirthday);
    EXPECT_EQ(notices.last().value(u"blessCount"_s).toULongLong(), before + 1);
    EXPECT_EQ(notices.last().value(u"isBlessed"_s).toInt(), 1);

    for (int i = 0; i < 33; ++i) // the fade-out
        clock->advance(std::chrono::milliseconds(16));
    EXPECT_DOUBLE_EQ(banner->mLabWishTimes()->alpha(), 0);
    EXPECT_EQ(banner->mLabWishTimes()->text(), QString::number(before)); // faded out unchanged
    EXPECT_TRUE(banner->mImvAdd1()->isAnimating());
    for (int i = 0; i < 190; ++i) // 2.5 s after the fade, and the fade-in
        clock->advance(std::chrono::milliseconds(16));
    EXPECT_FALSE(banner->mImvAdd1()->isAnimating());
    EXPECT_DOUBLE_EQ(banner->mLabWishTimes()->alpha(), 1);
    EXPECT_EQ(banner->mLabWishTimes()->text(), QString::number(before + 1));
    EXPECT_EQ(countOnServer(kBirthday), before + 1);
    EXPECT_TRUE(toasts->texts.isEmpty());

    uikittest::tapView(banner->mBtnSendGift());
    EXPECT_TRUE(eventually([this] { return toasts->texts == QStringList{u"暂未开放此功能"_s}; })) << toasts->texts.join(u"|"_s).toStdString();
}

TEST_F(BirthBannerOwnerTest, ARefusedOrUnansweredWishIsAToastAndOnlyFreesTheButton)
{
    BirthBannerViewInstance* banner = openHome(kBirthday);
    ASSERT_TRUE(banner);
    const QString count = banner->mLabWishTimes()->text();
    const struct {
        const char* what;
        int status;
        QJsonObject body;
        QString toast;
    } cases[] = {
        {"refused", 200, {{u"code"_s, 409}, {u"msg"_s, u"今天已经祝福过了"_s}}, u"今天已经祝福过了"_s},
        {"no reply", 404, {}, u"送祝福失败！"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        toasts->texts.clear();
        script(u"/ajax/birthday/bless"_s, c.status, c.body);
        uikittest::tapView(banner->mBtnSendWish());
        ASSERT_TRUE(eventually([banner] { return banner->mBtnSendWish()->isEnabled(); }));
        EXPECT_TRUE(eventually([this, &c] { return toasts->texts == QStringList{c.toast}; })) << toasts->texts.join(u"|"_s).toStdString();
        EXPECT_EQ(shownOf(banner), (Shown{false, false, true}));
        EXPECT_EQ(banner->mLabWishTimes()->text(), count);
        EXPECT_FALSE(banner->mImvAdd1()->isAnimating());
    }
    EXPECT_EQ(notices.size(), 1); // the record's only
}

TEST_F(BirthBannerOwnerTest, OnOnesOwnPageTheCountOpensTheWishesReceived)
{
    BirthBannerViewInstance* banner = openHome(kMe);
    ASSERT_TRUE(banner);
    EXPECT_EQ(shownOf(banner), (Shown{true, false, false}));
    EXPECT_EQ(banner->mLabWishTimes()->text(), u"150"_s);
    uikittest::tapView(banner->mBtnReceivedWishes());
    EXPECT_TRUE(eventually([this] { return dynamic_cast<ReceivedWishesViewController*>(navigation->topViewController()); }));
}

} // namespace birth_banner_test
