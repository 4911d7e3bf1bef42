// The deal page without a backend: the right button and the state text for owner and visitor
// in each state, the title's width beside the state, the photo shown at most 280 wide, the
// visitor's chat with the seller, and the owner's sheet, which a tap outside closes.
#include "MarketStage.h"

#include "secondary/controller/DealDetailViewController.h"
#include "secondary/controller/MarketViewController.h"
#include "secondary/view/DealActionView.h"
#include "secondary/view/SecondaryHeaderView.h"

#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "user/core/CurUserInfo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kOwner = 100001;
constexpr quint64 kSeller = 100005;

class SellerChat final : public ZqBaseViewController {
public:
    explicit SellerChat(std::uint64_t uid) : seller(uid) {}
    std::uint64_t seller;
};

class RecordingChats final : public ChatScreenFactory {
public:
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t) override
    {
        return ZqBaseViewController::create<SellerChat>(uid);
    }
};

class DealDetailViewControllerTest : public MarketStage {
protected:
    void SetUp() override
    {
        MarketStage::SetUp();
        CurUserInfo::instance().setQwUid(kOwner);
    }
    void TearDown() override
    {
        ChatScreenFactory::install(nullptr);
        MarketStage::TearDown();
    }

    DealDetailViewController* open(std::uint64_t seller, std::int32_t status)
    {
        DealItem deal;
        deal.dealId = u"7"_s;
        deal.uid = seller;
        deal.status = status;
        deal.title = u"九成新的山地自行车，带锁"_s;
        auto* detail = ZqBaseViewController::create<DealDetailViewController>();
        detail->setBShowRightBtn(true);
        detail->viewInitialize();
        detail->preRefreshView(deal);
        return detail;
    }
};

} // namespace

TEST_F(DealDetailViewControllerTest, TheRightButtonAndTheStateTextFollowTheViewerAndTheState)
{
    struct Case {
        const char* name;
        quint64 seller;
        std::int32_t status;
        bool button;
        QString state;
    } const cases[] = {
        {"owner, on sale", kOwner, DealItem::kStatusOnSale, true, u""_s},
        {"owner, done", kOwner, DealItem::kStatusDone, false, u"已成交"_s},
        {"owner, withdrawn", kOwner, DealItem::kStatusCancel, false, u"已撤销"_s},
        {"visitor, on sale", kSeller, DealItem::kStatusOnSale, true, u""_s},
        {"visitor, done", kSeller, DealItem::kStatusDone, false, u""_s},
        {"visitor, withdrawn", kSeller, DealItem::kStatusCancel, false, u""_s},
    };
    for (const Case& c : cases) {
        std::unique_ptr<DealDetailViewController> detail(open(c.seller, c.status));
        SecondaryHeaderView* header = detail->header();
        ASSERT_TRUE(header->btnRight()) << c.name;
        EXPECT_EQ(!header->btnRight()->isHidden(), c.button) << c.name;
        EXPECT_EQ(header->btnRight()->isEnabled(), c.button) << c.name;
        EXPECT_EQ(header->ctlRight()->isEnabled(), c.button) << c.name;
        EXPECT_EQ(detail->lbStatus()->text(), c.state) << c.name;
        const qreal stateWidth = detail->lbStatus()->frame().width();
        EXPECT_EQ(stateWidth > 0, !c.state.isEmpty()) << c.name;
        EXPECT_EQ(detail->lbTitle()->frame().width(), 320 - 40 - stateWidth) << c.name;
        EXPECT_EQ(header->lbTitle()->text(), u"宝贝详情"_s);
    }
}

TEST_F(DealDetailViewControllerTest, APhotoWiderThan280IsScaledDownAndCentred)
{
    struct Case {
        QSize pixels;
        QRectF shown;
    } const cases[] = {
        {QSize(560, 400), QRectF(20, 141, 280, 200)},
        {QSize(200, 300), QRectF(60, 141, 200, 300)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<DealDetailViewController> detail(open(kSeller, DealItem::kStatusOnSale));
        QImage photo(c.pixels, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        detail->imagePhoto()->setImage(UIImage(photo));
        detail->layoutSubviews();
        QRectF shown = detail->imagePhoto()->frame();
        shown.moveTop(shown.top() - detail->lbTitle()->frame().height() - detail->lbDescrip()->frame().height());
        EXPECT_EQ(shown, c.shown) << c.pixels.width();
        EXPECT_EQ(detail->imgPreControl()->frame(), detail->imagePhoto()->frame());
        EXPECT_EQ(detail->contentScroll()->contentSize().height(), detail->imagePhoto()->frame().bottom() + 30);
    }
}

TEST_F(DealDetailViewControllerTest, AVisitorsButtonOpensTheSellersChat)
{
    IMInterface::registerInterface(InterfaceFactory::factory());
    ChatScreenFactory::install(std::make_shared<RecordingChats>());
    auto* market = ZqBaseViewController::create<MarketViewController>();
    UINavigationController* navigation = show(market);
    DealDetailViewController* detail = open(kSeller, DealItem::kStatusOnSale);
    navigation->pushViewController(detail, false);
    settle();
    uikittest::tapView(detail->header()->btnRight());
    settle();
    auto* chat = dynamic_cast<SellerChat*>(navigation->topViewController());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->seller, kSeller);
}

TEST_F(DealDetailViewControllerTest, TheOwnersSheetClosesOnATapOutsideAndSendsNothing)
{
    auto* market = ZqBaseViewController::create<MarketViewController>();
    UINavigationController* navigation = show(market);
    DealDetailViewController* detail = open(kOwner, DealItem::kStatusOnSale);
    navigation->pushViewController(detail, false);
    settle();
    uikittest::tapView(detail->header()->btnRight());
    settle();
    QPointer<DealActionView> sheet = detail->actionView();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->frame(), QRectF(20, 150, 280, 240));
    QPointer<UIView> mask = sheet->viewMask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(uikittest::subviewsOfType<UIButton>(sheet).size(), 3);
    uikittest::tap(QPointF(160, 520));
    settle();
    EXPECT_TRUE(!sheet || !sheet->superview()) << "the sheet is gone";
    EXPECT_TRUE(!mask || !mask->superview()) << "the dimming layer is gone";
    EXPECT_FALSE(detail->actionView() && detail->actionView()->superview());
    EXPECT_FALSE(detail->netOperation());
    EXPECT_EQ(navigation->topViewController(), detail);
}
