// The draw history's building, rows and row actions.
#include "lottery/controller/LotteryHistoryViewController.h"

#include "lottery/controller/LotteryMarketOffer.h"
#include "lottery/net/LotteryRequestNet.h"

#include "experience/core/ExperienceInterfaceInstance.h"
#include "experience/core/ExperienceNotifications.h"
#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"

#include "uikit/CALayer.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

#include <QDateTime>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QColor kGrey(241, 239, 239);
const QColor kNameColor(102, 102, 102);
const QColor kStateColor(144, 127, 111);
constexpr qreal kNarrowNameWidth = 170;
constexpr qreal kWideNameWidth = 225;

QString historyText(const QString& key)
{
    return platform::localizedString(key, u"Lottery"_s);
}

UILabel* rowLabel(const QRectF& frame, int tag, const QColor& color, qreal fontSize)
{
    auto* label = new UILabel(frame);
    label->setTag(tag);
    label->setTextColor(color);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setBackgroundColor(Qt::transparent);
    return label;
}

UIButton* rowButton(const QRectF& frame, int tag, const QString& title)
{
    auto* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTag(tag);
    button->setTitle(title, UIControlStateFlag::Normal);
    button->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    button->setBackgroundImage(UIImage::imageNamed(u"lottery_getbtn1.png"_s), UIControlStateFlag::Normal);
    return button;
}

// A row keeps its running picture load, so that a reused row can drop it.
class HistoryCell final : public UITableViewCell {
public:
    HistoryCell() : UITableViewCell(UITableViewCellStyle::Default, LotteryHistoryViewController::kCellIdentifier) {}
    std::shared_ptr<ImageLoadOperation> pictureLoad;
};

template <typename T>
T* rowElement(UITableViewCell* cell, int tag)
{
    return dynamic_cast<T*>(cell->contentView()->viewWithTag(tag));
}

} // namespace

LotteryHistoryViewController* LotteryHistoryViewController::initWithUserID(std::uint64_t userId)
{
    auto* screen = ZqBaseViewController::create<LotteryHistoryViewController>();
    screen->m_cur_userID = userId;
    screen->m_openSelf = CurUserInfo::instance().isCurUserUid(userId);
    screen->m_delIndex = -1;
    return screen;
}

LotteryHistoryViewController::~LotteryHistoryViewController()
{
    m_observers.removeAllObservers();
    if (m_refreshHeaderView)
        m_refreshHeaderView->setDelegate(nullptr);
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
    cancelRequest();
}

void LotteryHistoryViewController::viewDidLoad()
{
    UserModuleViewController::viewDidLoad();
    view()->setBackgroundColor(kGrey);
    const QPointer<LotteryHistoryViewController> self(this);
    m_observers.addObserverExt(Notification_Experience_Changed, [self](const platform::Notification&) {
        if (self)
            self->handleFirstReFresh();
    });
    const QRectF bounds = view()->bounds();
    m_tableView = new UITableView(QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight));
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setBackgroundColor(kGrey);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
    navigationHeader()->setupTitle(historyText(u"LotteryHistoryViewController_lb_Title"_s));
    if (!m_refreshHeaderView)
        createHeaderRefreshTool();
    createNoHistoryLabel();
    m_start = 0;
    m_total = 0;
    handleFirstReFresh();
}

void LotteryHistoryViewController::createHeaderRefreshTool()
{
    const qreal height = m_tableView->bounds().height();
    m_refreshHeaderView =
        YbQXRefreshTableHeaderView::greyArrowHeader(QRectF(0, 10 - height, view()->bounds().width(), height));
    m_refreshHeaderView->setDelegate(this);
    m_tableView->addSubview(m_refreshHeaderView);
}

void LotteryHistoryViewController::createNoHistoryLabel()
{
    m_noLotteryHistoryLabel = new UILabel(QRectF(0, 100, gScreenWidth, 100));
    m_noLotteryHistoryLabel->setBackgroundColor(Qt::transparent);
    m_noLotteryHistoryLabel->setTextAlignment(NSTextAlignment::Center);
    m_noLotteryHistoryLabel->setText(historyText(u"LotteryHistoryViewController_lb_Text_NoHistory"_s));
    m_noLotteryHistoryLabel->setHidden(true);
    view()->addSubview(m_noLotteryHistoryLabel);
}

void LotteryHistoryViewController::initLoadMoreView()
{
    if (m_loadMoreView)
        return;
    m_loadMoreView = new UIView(QRectF(0, 0, 320, kFooterHeight));
    m_loadMoreView->addSubview(new UIImageView(QRectF(0, 0, m_loadMoreView->bounds().width(), kFooterHeight)));
    m_loadMoreLabel = new UILabel(QRectF(40, 16, 120, 13));
    m_loadMoreLabel->setTextAlignment(NSTextAlignment::Right);
    m_loadMoreLabel->setFont(UIFont::systemFontOfSize(13));
    m_loadMoreLabel->setTextColor(Qt::black);
    m_loadMoreLabel->setBackgroundColor(Qt::transparent);
    m_loadMoreLabel->setText(platform::localizedString(u"AppListViewController_lb_Loading"_s));
    m_loadMoreView->addSubview(m_loadMoreLabel);
    m_loadMoreIndicator = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    m_loadMoreIndicator->setFrame(QRectF(180, 0, 45, 45));
    m_loadMoreIndicator->startAnimating();
    m_loadMoreView->addSubview(m_loadMoreIndicator);
    m_tableView->setTableFooterView(m_loadMoreView);
    m_loadMoreView->setHidden(true);
}

void LotteryHistoryViewController::loadMoreViewStateHandle(int state)
{
    if (!m_loadMoreView)
        return; // before the first page there is no footer
    m_loadMoreView->setHidden(false);
    struct Look {
        qreal labelX;
        const char16_t* textKey;
        bool animating;
    };
    static constexpr Look kLooks[] = {
        {40, u"AppListViewController_lb_Loading", true},
        {70, u"RankingListPhotoView_msg_no_data", false},
        {90, u"RankingListPhotoView_msg_no_more_data", false},
    };
    if (state < kLoading || state > kNoMoreData)
        return;
    const Look& look = kLooks[state];
    QRectF frame = m_loadMoreLabel->frame();
    frame.moveLeft(look.labelX);
    m_loadMoreLabel->setFrame(frame);
    m_loadMoreLabel->setText(platform::localizedString(QString::fromUtf16(look.textKey)));
    if (look.animating)
        m_loadMoreIndicator->startAnimating();
    else
        m_loadMoreIndicator->stopAnimating();
}

int LotteryHistoryViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_arrDataSource.size());
}

qreal LotteryHistoryViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

UITableViewCell* LotteryHistoryViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = makeCell();
    if (indexPath.row() < m_arrDataSource.size())
        getLotteryMessage(cell, m_arrDataSource.at(indexPath.row()));
    return cell;
}

UITableViewCell* LotteryHistoryViewController::makeCell()
{
    auto* cell = new HistoryCell;
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Qt::transparent);
    UIView* content = cell->contentView();
    auto* picture = new UIImageView(QRectF(20, 10, 60, 60));
    picture->setTag(kPrizeImageTag);
    picture->layer()->setCornerRadius(5);
    picture->layer()->setBorderWidth(1);
    picture->layer()->setBorderColor(Qt::gray);
    content->addSubview(picture);
    content->addSubview(rowLabel(QRectF(90, 10, kNarrowNameWidth, 20), kNameTag, kNameColor, 17));
    QColor timeColor = kNameColor;
    timeColor.setAlphaF(0.8f);
    content->addSubview(rowLabel(QRectF(210, 51, 160, 15), kTimeTag, timeColor, 12));
    content->addSubview(rowLabel(QRectF(90, 36, 210, 12), kStateTag, kStateColor, 12));
    UILabel* contact = rowLabel(QRectF(90, 44, 80, 30), kContactTag, kStateColor, 12);
    contact->setText(u"请联系："_s);
    content->addSubview(contact);

    auto* service = UIButton::buttonWithType(UIButtonType::Custom);
    service->setFrame(QRectF(115, 44, 80, 30));
    service->setTag(kServiceTag);
    service->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    service->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    service->setTitleColor(Qt::blue, UIControlStateFlag::Normal);
    service->setTitle(historyText(u"LotteryHistoryViewController_btn_Title_Server"_s), UIControlStateFlag::Normal);
    content->addSubview(service);

    UIButton* get = rowButton(QRectF(255, 10, 50, 30), kGetTag,
                              historyText(u"LotteryHistoryViewController_btn_Title_Get"_s));
    get->setBackgroundImage(UIImage::imageNamed(u"lottery_getbtn2.png"_s), UIControlStateFlag::Highlighted);
    content->addSubview(get);
    UIButton* sale = rowButton(QRectF(255, 10, 50, 30), kSaleTag, u"挂售"_s);
    sale->setBackgroundImage(UIImage::imageNamed(u"lottery_getbtn2.png"_s), UIControlStateFlag::Selected);
    content->addSubview(sale);

    // The cell goes with the table, which goes before this screen: `this` outlives the actions.
    service->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { link(); });
    get->addAction(UIControlEvent::TouchUpInside, [this, get](UIControl*, UIEvent*) { doCheck(get); });
    sale->addAction(UIControlEvent::TouchUpInside, [this, sale](UIControl*, UIEvent*) { doSale(sale); });
    return cell;
}

void LotteryHistoryViewController::getLotteryMessage(UITableViewCell* cell, const LotteryLog& record)
{
    auto* name = rowElement<UILabel>(cell, kNameTag);
    auto* time = rowElement<UILabel>(cell, kTimeTag);
    auto* state = rowElement<UILabel>(cell, kStateTag);
    auto* contact = rowElement<UILabel>(cell, kContactTag);
    auto* service = rowElement<UIButton>(cell, kServiceTag);
    auto* get = rowElement<UIButton>(cell, kGetTag);
    auto* sale = rowElement<UIButton>(cell, kSaleTag);
    auto* picture = rowElement<UIImageView>(cell, kPrizeImageTag);
    if (!name || !time || !state || !contact || !service || !get || !sale || !picture)
        return;
    if (m_openSelf) {
        sale->setHidden(record.swSale != 1);
        service->setHidden(record.swStatus == 1 || record.swFlag != 1);
        get->setHidden(record.swStatus == 1 || record.swFlag == 1);
        state->setHidden(false);
    } else {
        get->setHidden(true);
        service->setHidden(true);
        sale->setHidden(true);
        state->setHidden(true);
    }
    QRectF nameFrame = name->frame();
    nameFrame.setWidth(sale->isHidden() && get->isHidden() ? kWideNameWidth : kNarrowNameWidth);
    name->setFrame(nameFrame);
    contact->setHidden(service->isHidden());

    name->setText(record.prizeInfo.strPrizeName);
    time->setText(QDateTime::fromSecsSinceEpoch(qint64(record.qwLotteryTime)).toString(u"yyyy.MM.dd HH:mm"_s));
    if (record.swStatus == 1)
        state->setText(historyText(u"LotteryHistoryViewController_lb_Text_AlreadyGet"_s));
    else if (record.swFlag == 1)
        state->setText(historyText(u"LotteryHistoryViewController_lb_Text_WaitForSend"_s));
    else
        state->setText(historyText(u"LotteryHistoryViewController_lb_Text_SescripGet"_s));

    auto* historyCell = dynamic_cast<HistoryCell*>(cell);
    if (!historyCell)
        return;
    if (historyCell->pictureLoad)
        historyCell->pictureLoad->cancel(); // a reused row never shows its earlier record's picture
    historyCell->pictureLoad.reset();
    picture->setImage(UIImage::imageNamed(u"lottery_default.png"_s));
    const QString url = LotteryRequestNet::getOnePrizeImage(record.prizeInfo.dwPrizeId, CurUserInfo::instance().dwUnitId(),
                                                            kPictureSize);
    if (url.isEmpty())
        return;
    const QPointer<UIImageView> target(picture);
    historyCell->pictureLoad = ImageLoader::sharedManager().loadImageWithURL(
        QUrl(url), {}, {}, [target](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
            if (target && !image.isNull())
                target->setImage(image);
        });
}

const LotteryLog* LotteryHistoryViewController::recordOfButton(UIButton* button) const
{
    for (UIView* view = button; view; view = view->superview()) {
        if (auto* cell = dynamic_cast<UITableViewCell*>(view)) {
            const NSIndexPath path = m_tableView ? m_tableView->indexPathForCell(cell) : NSIndexPath();
            return path.isValid() && path.row() < m_arrDataSource.size() ? &m_arrDataSource.at(path.row()) : nullptr;
        }
    }
    return nullptr;
}

void LotteryHistoryViewController::link()
{
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    if (UIViewController* chat = im ? im->createChatController(kPrizeServiceUid) : nullptr)
        zq_pushViewController(this, chat, true);
}

void LotteryHistoryViewController::doCheck(UIButton*)
{
    const auto points = ExperienceInterfaceInstance::experienceInterface();
    if (UIViewController* screen = points ? points->getScoreViewController() : nullptr)
        zq_pushViewController(this, screen, true);
}

void LotteryHistoryViewController::doSale(UIButton* button)
{
    if (const LotteryLog* record = recordOfButton(button))
        lottery::offerPrizeOnMarket(this, record->prizeInfo.strPrizeName, std::int64_t(record->prizeInfo.dwPrizeId));
}
