#include "secondary/birthday_wishes/controller/ReceivedWishesViewController.h"

#include "secondary/birthday_wishes/helper/BirthdayWishesHelper.h"
#include "secondary/birthday_wishes/net/BirthdayWishesRequestManager.h"
#include "secondary/detail/SecondaryTexts.h"

#include "app_center/core/AppMsgAcknowledger.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "message/db/MsgDao.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/UserInterface.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Format.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kNamesWidth = 300;
constexpr qreal kNamesMeasureHeight = 10000;
constexpr qreal kShortLabelHeight = 57;
constexpr qreal kFullBoxMaxHeight = 190;
constexpr qreal kBoxPadding = 10;
constexpr qreal kLoadMoreRowHeight = 20;
constexpr qreal kLoadMoreContentGrowth = 15;
const QColor kNameColor(84, 137, 171);

QString wishesText(const QString& key)
{
    return platform::localizedString(key);
}

platform::DispatchQueuePtr wishesQueue()
{
    return platform::DispatchQueue::global(platform::QueuePriority::Low);
}

QString withNextName(const QString& shown, const QString& name)
{
    return shown.isEmpty() ? name : shown + u"、"_s + name;
}

} // namespace

ReceivedWishesViewController::TextMeasure ReceivedWishesViewController::labelTextMeasure()
{
    // The labels' own layout, so the box is as tall as the text the label draws.
    return [](const QString& text, const QFont& font, qreal width) {
        return NSStringSizeWithFont(text, font, QSizeF(width, kNamesMeasureHeight), NSLineBreakMode::ByWordWrapping).height();
    };
}

ReceivedWishesViewController::~ReceivedWishesViewController()
{
    if (m_scrollViewContent)
        m_scrollViewContent->setDelegate(nullptr);
}

void ReceivedWishesViewController::init()
{
    BrithdayWishBaseViewController::init();
    m_measure = labelTextMeasure();
}

void ReceivedWishesViewController::viewDidLoad()
{
    BrithdayWishBaseViewController::viewDidLoad();
    acknowledgeWishNotices();
    view()->setBackgroundColor(QColor(241, 239, 239));
    m_labTipMsg = new UILabel(QRectF(10, gNavigationHeaderHeight, 300, 30));
    m_labTipMsg->setBackgroundColor(Qt::transparent);
    m_labTipMsg->setTextColor(QColor(83, 68, 54));
    m_labTipMsg->setFont(UIFont::systemFontOfSize(15));
    view()->addSubview(m_labTipMsg);
    setTipMsgWithDate(platform::Clock::shared().now());
    loadMoreData();
}

void ReceivedWishesViewController::viewWillDisappear(bool animated)
{
    BrithdayWishBaseViewController::viewWillDisappear(animated);
    // Covered by another screen, the row's notices are still being read.
    if (isBeingDismissed() || isMovingFromParentViewController())
        modifyCurRecentList();
}

// MARK: notices

void ReceivedWishesViewController::acknowledgeWishNotices()
{
    const QPointer<ReceivedWishesViewController> self(this);
    dispatch_async_counted(wishesQueue(), [self] {
        if (const auto acknowledger = AppMsgAcknowledger::current())
            acknowledger->AckAppMsgWithAppId(kWishAppId, kWishAppCode);
        MsgDao::instance().setAllAppMsgRead(kWishAppId, kWishAppCode);
        QList<ChatMsgPtr> newest = MsgDao::instance().getLastAppMsgs(kWishAppId, kWishAppCode, 1);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, newest = std::move(newest)] {
            if (self)
                self->m_lastMsgArray = newest;
        });
    });
}

void ReceivedWishesViewController::modifyCurRecentList()
{
    if (m_lastMsgArray.isEmpty() || !m_lastMsgArray.last())
        return;
    UiNotification event = UiNotification::initWithCode(kAppMsgsSeenEvent, 200);
    event.setExData(QVariant::fromValue(m_lastMsgArray.last()));
    event.postNotification();
}

// MARK: tip

void ReceivedWishesViewController::setTipMsgWithDate(const QDateTime& date)
{
    const auto users = UserInterface::singleton();
    if (!users)
        return;
    const QPointer<ReceivedWishesViewController> self(this);
    users->userInfoWithUid(users->curUserUid(), [self, date](const DetailUserInfoPtr& info, UserInfoCacheType,
                                                             const std::optional<platform::Error>&) {
        if (!self || !info || !self->m_labTipMsg)
            return;
        const int year = BirthdayWishesHelper::birthdayLastYear(info->strBirthDay, date);
        self->m_labTipMsg->setText(platform::format(wishesText(u"ReceivedWishesViewController_lab_text_wishedYou"_s), year));
    });
}

// MARK: pages

void ReceivedWishesViewController::loadMoreData()
{
    if (!m_hasMoreData || m_loading)
        return;
    m_loading = true;
    const QPointer<ReceivedWishesViewController> self(this);
    const QVariantMap parameters{{u"page"_s, QVariant::fromValue(m_loadPage)}, {u"size"_s, kPageSize}};
    dispatch_async_counted(wishesQueue(), [self, parameters] {
        std::optional<MyBlessListModel> reply = BirthdayWishesRequestManager::sharedManager()->getMyBlessList(parameters);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, reply = std::move(reply)] {
            if (self)
                self->pageArrived(reply);
        });
    });
}

void ReceivedWishesViewController::pageArrived(const std::optional<MyBlessListModel>& reply)
{
    m_loading = false;
    if (!reply) {
        NotifyHUD::presentErrorNotify(wishesText(u"ReceivedWishesViewController_hub_msg_getMyBlessList_failed"_s));
        return;
    }
    if (reply->swResultCode != 200) {
        NotifyHUD::presentErrorNotify(reply->strMsg);
        return;
    }
    ++m_loadPage;
    const QList<BlessUserModel> entries = reply->blessUsers.value_or(QList<BlessUserModel>());
    m_dataArray << entries;
    if (entries.size() < kPageSize)
        m_hasMoreData = false;
    if (!m_firstLoad) {
        addMoreData();
        return;
    }
    m_firstLoad = false;
    m_totalData = static_cast<quint64>(reply->qwTotal);
    creatContentModelShort();
    setTipMsgWithDate(QDateTime::fromSecsSinceEpoch(reply->qwUpdateTime));
}

// MARK: name box

qreal ReceivedWishesViewController::measure(const QString& names) const
{
    return m_measure ? m_measure(names, m_labUserList->font(), kNamesWidth) : 0;
}

QString ReceivedWishesViewController::joinedNames() const
{
    QStringList names;
    names.reserve(m_dataArray.size());
    for (const BlessUserModel& record : m_dataArray)
        names << record.strUserName;
    return names.join(u"、"_s);
}

void ReceivedWishesViewController::creatContentModelShort()
{
    const QRectF boxFrame(0, gNavigationHeaderHeight + 30, gScreenWidth, 67);
    m_imvListBg = new UIImageView(boxFrame);
    m_imvListBg->setImage(UIImage::imageNamed(u"wishesListBg.png"_s).stretchableImageWithLeftCapWidth(2, 2));
    view()->addSubview(m_imvListBg);
    m_scrollViewContent = new UIScrollView(boxFrame);
    m_scrollViewContent->setDelegate(this);
    view()->addSubview(m_scrollViewContent);
    m_labUserList = new UILabel(QRectF(10, 5, kNamesWidth, kShortLabelHeight));
    m_labUserList->setBackgroundColor(Qt::transparent);
    m_labUserList->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    m_labUserList->setFont(UIFont::systemFontOfSize(15));
    m_labUserList->setTextColor(kNameColor);
    m_labUserList->setNumberOfLines(3);
    m_scrollViewContent->addSubview(m_labUserList);

    const QString total = platform::format(u"等%llu人", m_totalData);
    const QString tail = platform::format(wishesText(u"ReceivedWishesViewController_tailed_more"_s), total);
    QString shown;
    bool overflowed = false;
    for (const BlessUserModel& record : m_dataArray) {
        const QString candidate = withNextName(shown, record.strUserName);
        if (measure(candidate + tail) > kShortLabelHeight) {
            shown += total;
            overflowed = true;
            addLookMoreButton();
            break;
        }
        shown = candidate;
    }
    if (m_dataArray.isEmpty())
        shown = wishesText(u"ReceivedWishesViewController_lab_text_noWishTip"_s);
    if (!overflowed) {
        const qreal height = measure(shown);
        QRectF fitted = m_imvListBg->frame();
        fitted.setHeight(height + kBoxPadding);
        m_imvListBg->setFrame(fitted);
        m_scrollViewContent->setFrame(fitted);
        m_scrollViewContent->setContentSize(fitted.size());
        QRectF label = m_labUserList->frame();
        label.setHeight(height);
        m_labUserList->setFrame(label);
    }
    m_labUserList->setText(shown);
}

void ReceivedWishesViewController::addLookMoreButton()
{
    m_btnLookMore = new UIButton(UIButtonType::Custom, QRectF(250, 43, 60, 24));
    m_btnLookMore->setBackgroundImage(UIImage::imageNamed(u"wishButton_normal.png"_s), UIControlStateFlag::Normal);
    m_btnLookMore->setBackgroundImage(UIImage::imageNamed(u"wishButton_click.png"_s), UIControlStateFlag::Highlighted);
    m_btnLookMore->setTitle(wishesText(u"ReceivedWishesViewController_btn_title_lookMore"_s), UIControlStateFlag::Normal);
    m_btnLookMore->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_btnLookMore->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) {
        moreClick(dynamic_cast<UIButton*>(sender));
    });
    m_scrollViewContent->addSubview(m_btnLookMore);
}

void ReceivedWishesViewController::moreClick(UIButton* button)
{
    if (button) {
        button->removeFromSuperview();
        button->deleteLater(); // its own tap is still being delivered
    }
    creatContentModelFull();
}

void ReceivedWishesViewController::creatContentModelFull()
{
    if (!m_scrollViewContent)
        return;
    const QString names = joinedNames();
    const qreal height = measure(names);
    QRectF box = m_imvListBg->frame();
    box.setHeight(height > kFullBoxMaxHeight ? kFullBoxMaxHeight : height + kBoxPadding);
    m_imvListBg->setFrame(box);
    m_scrollViewContent->setFrame(box);
    QSizeF content(m_scrollViewContent->contentSize().width(), height + kBoxPadding);
    QRectF label = m_labUserList->frame();
    label.setHeight(height);
    m_labUserList->setFrame(label);
    m_labUserList->setNumberOfLines(0);
    m_labUserList->setText(names);
    if (m_hasMoreData) {
        content.rheight() += kLoadMoreContentGrowth;
        addLoadMoreView();
    }
    m_scrollViewContent->setContentSize(content);
}

void ReceivedWishesViewController::addLoadMoreView()
{
    m_loadMoreView = new UIView(QRectF(0, m_labUserList->frame().bottom(), gScreenWidth, kLoadMoreRowHeight));
    auto* label = new UILabel(QRectF(40, 0, 120, kLoadMoreRowHeight));
    label->setTextAlignment(NSTextAlignment::Right);
    label->setFont(UIFont::systemFontOfSize(13));
    label->setBackgroundColor(Qt::transparent);
    label->setText(secondary_detail::secondaryText(u"Secondary_DealListTableView_load_more"_s));
    m_loadMoreView->addSubview(label);
    auto* spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    spinner->setFrame(QRectF(180, 0, 20, 20));
    spinner->startAnimating();
    m_loadMoreView->addSubview(spinner);
    m_scrollViewContent->addSubview(m_loadMoreView);
}

void ReceivedWishesViewController::addMoreData()
{
    if (!m_scrollViewContent)
        return;
    const QString names = joinedNames();
    const qreal height = measure(names);
    QSizeF content(m_scrollViewContent->contentSize().width(), height + kBoxPadding);
    QRectF label = m_labUserList->frame();
    label.setHeight(height);
    m_labUserList->setFrame(label);
    if (m_hasMoreData) {
        content.rheight() += kLoadMoreContentGrowth;
        if (m_loadMoreView) {
            QRectF row = m_loadMoreView->frame();
            row.moveTop(label.bottom());
            m_loadMoreView->setFrame(row);
        }
    } else if (m_loadMoreView) {
        m_loadMoreView->setHidden(true);
    }
    m_scrollViewContent->setContentSize(content);
    m_labUserList->setText(names);
}

void ReceivedWishesViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    const auto seen = static_cast<float>(scrollView->contentOffset().y() + scrollView->bounds().height() -
                                         scrollView->contentInset().bottom);
    if (seen > static_cast<float>(scrollView->contentSize().height()))
        loadMoreData();
}
