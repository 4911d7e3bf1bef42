#include "lottery/LotteryViewController.h"

#include "lottery/LotteryRandom.h"
#include "lottery/view/LotteryCell.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UITabBarController.h"
#include "weibo/core/WeiboGuide.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Log.h"
#include "platform/Reachability.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kScreenWidth = 320;
constexpr qreal kTopHeight = 65; // the marquee's strip below the status bar
constexpr int kColumns = 5;
constexpr int kRows = 7;

// One row of the draws left on the begin button: the first image's frame and the offset of
// each further image.
struct CountRow {
    QRectF first;
    int digits;
    qreal suffixOffset;
};

std::optional<CountRow> countRowFor(std::int64_t count)
{
    if (count < 0 || count >= 10000)
        return std::nullopt;
    if (count < 10)
        return CountRow{QRectF(22, 48, 29, 31), 1, 25};
    if (count < 100)
        return CountRow{QRectF(22, 48, 26, 28), 2, 35};
    if (count < 1000)
        return CountRow{QRectF(18, 51, 23, 25), 3, 45};
    return CountRow{QRectF(16, 55, 20, 21), 4, 60};
}

} // namespace

LotteryViewController* LotteryViewController::initWithItemType(std::int64_t itemType)
{
    auto* screen = ZqBaseViewController::create<LotteryViewController>();
    screen->m_itemType = itemType;
    return screen;
}

LotteryViewController::LotteryViewController()
    : m_random([] { return lottery::random(); }),
      m_spin({[this](int position, bool on) { highlight(position, on); },
              [this] { setButtonsTakeTouches(true); }, [this] { showPrizeResult(); }})
{
}

LotteryViewController::~LotteryViewController()
{
    cancelRequest();
}

void LotteryViewController::initData()
{
    ZqBaseViewController::initData();
    m_arrPrize.reserve(kRimSize);
    m_arrPrizeView.reserve(kRimSize);
}

QPoint LotteryViewController::getPoint(int index)
{
    if (index < 4)
        return {index, 0};
    if (index < 10)
        return {4, index - 4};
    if (index < 14)
        return {14 - index, 6};
    return {0, 20 - index};
}

int LotteryViewController::getScreenSizeType()
{
    const int height = qRound(UIScreen::mainScreen()->bounds().height());
    switch (height) {
    case 736:
        return 3;
    case 667:
        return 2;
    case 568:
        return 1;
    default:
        return 0;
    }
}

void LotteryViewController::initNavigationHeader()
{
    // The screen draws its own back button over the marquee: no header.
}

void LotteryViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    layoutBackground();
    layoutButtons();
    addItemTypeImage();
    layoutRim();
}

void LotteryViewController::initServiceData()
{
    ZqBaseViewController::initServiceData();
    requestLotteryList();
}

void LotteryViewController::layoutBackground()
{
    const qreal s = gStatusBarOffset;
    const qreal height = UIScreen::mainScreen()->bounds().height();
    view()->setClipsToBounds(true);
    auto* background = new UIImageView(QRectF(0, s, kScreenWidth, height));
    background->setImage(UIImage::imageNamed(u"lottery_bg.png"_s));
    view()->addSubview(background);

    m_reachabilityToken = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Reachability::kReachabilityChangedNotification,
        [this](const platform::Notification& note) { reachabilityChanged(note); });

    auto* top = LotteryTopViewController::initTwoLottery();
    m_topViewController = top;
    top->setFartherDelegate(this);
    top->setLotteryTopType(m_lotteryViewType);
    top->view()->setFrame(QRectF(0, 0, kScreenWidth, s + kTopHeight));
    addChildViewController(top);
    view()->addSubview(top->view());
    top->didMoveToParentViewController(this);
}

void LotteryViewController::layoutButtons()
{
    const qreal s = gStatusBarOffset;
    m_btnBack = new UIButton(UIButtonType::Custom, QRectF(0, s, 44, kTopHeight));
    m_btnBack->setImage(UIImage::imageNamed(u"lottery_back1.png"_s), UIControlStateFlag::Normal);
    m_btnBack->setImage(UIImage::imageNamed(u"lottery_back2.png"_s), UIControlStateFlag::Highlighted);
    m_btnBack->setImage(UIImage::imageNamed(u"lottery_back3.png"_s), UIControlStateFlag::Disabled);
    m_btnBack->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { doBack(); });
    view()->addSubview(m_btnBack);

    m_cellWidth = static_cast<float>(kScreenWidth / kColumns);
    m_cellHeight = static_cast<float>((UIScreen::mainScreen()->bounds().height() - 70) / kRows - 2);

    const qreal beginY = s + (getScreenSizeType() != 0 ? 320 : 250);
    m_btnBegin = new UIButton(UIButtonType::Custom, QRectF(110, beginY, 107, 95));
    m_btnBegin->setImage(UIImage::imageNamed(u"lottery_begin1.png"_s), UIControlStateFlag::Normal);
    m_btnBegin->setImage(UIImage::imageNamed(u"lottery_begin2.png"_s), UIControlStateFlag::Highlighted);
    m_btnBegin->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { doBegin(); });
    m_btnBegin->setEnabled(false); // until a jackpot has loaded
    view()->addSubview(m_btnBegin);
}

void LotteryViewController::addItemTypeImage()
{
    const qreal s = gStatusBarOffset;
    const bool tallRetina = UIScreen::mainScreen()->currentModeSize() == QSizeF(640, 1136);
    QString image;
    QRectF frame;
    switch (m_itemType) {
    case 10001:
    case 10002:
        image = m_itemType == 10001 ? u"lottery_newYear.png"_s : u"lottery_chineseNewYear.png"_s;
        frame = QRectF(70, s + (tallRetina ? 421 : 346), 179, 60.5);
        break;
    case 10003:
        image = u"lottery_zfeleven.png"_s;
        frame = QRectF(63, s + (tallRetina ? 125 : 118), 195, 78.5);
        break;
    default:
        return;
    }
    m_itemTypeImage = new UIImageView(frame);
    m_itemTypeImage->setImage(UIImage::imageNamed(image));
    view()->addSubview(m_itemTypeImage);
}

void LotteryViewController::layoutRim()
{
    const qreal s = gStatusBarOffset;
    for (int i = 0; i < kRimSize; ++i) {
        const QPoint place = getPoint(i);
        auto* cell = new LotteryCell(
            QRectF(place.x() * m_cellWidth, s + place.y() * m_cellHeight + kTopHeight, m_cellWidth, m_cellHeight));
        m_arrPrizeView.append(cell);
        view()->addSubview(cell);
    }
}

void LotteryViewController::addLotteryCount()
{
    const QList<UIView*> shown = m_btnBegin->subviews();
    for (UIView* old : shown) {
        if (old->tag() >= kTimeImageTag && old->tag() <= kThousandsImageTag)
            delete old; // leaves the button as it goes
    }
    const std::optional<CountRow> row = countRowFor(m_lotteryCount);
    if (!row)
        return;
    const auto place = [&](const QString& image, int tag, int slot) {
        auto* digit = new UIImageView(row->first.translated(slot * 15.0, 0));
        digit->setImage(UIImage::imageNamed(image));
        digit->setTag(tag);
        m_btnBegin->addSubview(digit);
    };
    std::int64_t rest = m_lotteryCount;
    for (int digit = 0; digit < row->digits; ++digit) { // units first, at the last slot
        place(platform::format(u"lottery_%zd.png"_s, rest % 10), kUnitsImageTag + digit, row->digits - 1 - digit);
        rest /= 10;
    }
    auto* suffix = new UIImageView(row->first.translated(row->suffixOffset, 0));
    suffix->setImage(UIImage::imageNamed(u"lottery_time.png"_s));
    suffix->setTag(kTimeImageTag);
    m_btnBegin->addSubview(suffix);
}

void LotteryViewController::viewWillAppear(bool animated)
{
    ZqBaseViewController::viewWillAppear(animated);
    m_statusBar.screenWillAppear();
    requestLotteryCountIsSendMessage();
}

void LotteryViewController::viewWillDisappear(bool animated)
{
    ZqBaseViewController::viewWillDisappear(animated);
    m_statusBar.screenWillDisappear();
}

void LotteryViewController::didReceiveMemoryWarning()
{
    ZqBaseViewController::didReceiveMemoryWarning();
    LOG_WARN(u"【%@类】出现类存警告！", u"LotteryViewController"_s);
}

void LotteryViewController::leftHeaderButtonClick(UIButton*)
{
    doBack();
}

void LotteryViewController::doBack()
{
    leave(true);
}

void LotteryViewController::tapLotteryListResult()
{
    leave(false);
}

void LotteryViewController::leave(bool postCount)
{
    if (m_topViewController)
        m_topViewController->closeView();
    m_spin.cancel();
    if (postCount && m_doLotteryOver)
        platform::NotificationCenter::defaultCenter().post(kLeaveFlashCountNotification,
                                                           std::any(m_lotteryCount));
    if (!m_bFirstGuideLottery) {
        zq_popViewControllerAnimated(this, true);
        return;
    }
    platform::NotificationCenter::defaultCenter().post(kLeaveShowCoverNotification);
    if (const auto weibo = InterfaceFactory::factory().interfaceFor<WeiboGuide>(InterfaceFactory::kWeiboInterface))
        weibo->markPersonalInfoInputGuideComplete();
    dismissWholeGuild();
}

void LotteryViewController::dismissWholeGuild()
{
    // The guide's screens, top first: this one's container, then each presenting one, up to the
    // tab bar, which stays.
    QList<QPointer<UIViewController>> closing;
    UIViewController* top = navigationController();
    for (UIViewController* screen = top ? top : this; screen; screen = screen->presentingViewController()) {
        if (dynamic_cast<UITabBarController*>(screen))
            break;
        closing << screen;
    }
    for (const QPointer<UIViewController>& screen : closing) {
        if (screen && screen->presentingViewController())
            screen->presentingViewController()->dismissViewControllerAnimated(false);
    }
}
