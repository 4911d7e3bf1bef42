// The home page's rows (the relation lists, the album and the lottery's screens) and what the microblog
// module adds: the owner's summary and microblog list.
#include "personal_home/controller/PersonHomeViewController.h"

#include "personal_home/AlbumScreen.h"
#include "personal_home/LotteryScreens.h"
#include "personal_home/RelationScreens.h"

#include "user/core/UserInterface.h"

#include "weibo/core/WeiboHomePage.h"
#include "weibo/core/YbQXPeopleHomePageInfo.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/network/HTTPRequestOperation.h"

#include "uikit/UIControl.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

namespace {

constexpr qreal kRowHeight = 44;
constexpr qreal kRowsGap = 20;
constexpr qreal kRowInset = 15;
constexpr qreal kWeiboListGap = 10;

std::shared_ptr<WeiboHomePage> weiboHomePage()
{
    return InterfaceFactory::factory().interfaceFor<WeiboHomePage>(InterfaceFactory::kWeiboInterface);
}

} // namespace

QStringList PersonHomeViewController::rowTitles() const
{
    QStringList titles;
    for (UIControl* row : m_rows) {
        if (const auto labels = row->subviews(); !labels.isEmpty())
            if (const auto* title = dynamic_cast<UILabel*>(labels.first()))
                titles << title->text();
    }
    return titles;
}

void PersonHomeViewController::addRows()
{
    const std::uint64_t uid = m_uid;
    const auto relations = [] { return RelationScreens::current(); };
    addRow(QStringLiteral("PersonHomeViewController_row_Follow"), [relations, uid] { return relations()->createFollowList(uid); });
    addRow(QStringLiteral("PersonHomeViewController_row_Fans"), [relations, uid] { return relations()->createFansList(uid); });
    if (!isOwnPage())
        return;
    addRow(QStringLiteral("PersonHomeViewController_row_BlackList"), [relations] { return relations()->createBlackList(); });
    addRow(QStringLiteral("PersonHomeViewController_row_SecretLove"), [relations] { return relations()->createSecretLoves(); });
    if (AlbumScreen::current()->hasAlbum())
        addRow(QStringLiteral("YbQXVwCtrlPeopleAlbum_lb_title"), [uid] {
            const auto user = UserInterface::singleton();
            return AlbumScreen::current()->createPeopleAlbum(uid, user ? user->userName() : QString());
        });
    const auto lottery = LotteryScreens::current();
    if (lottery->hasLottery())
        addRow(QStringLiteral("PersonHomeViewController_row_Lottery"),
               [] { return LotteryScreens::current()->createLotteryViewController(); });
    if (lottery->hasLotteryHistory())
        addRow(QStringLiteral("PersonHomeViewController_row_LotteryHistory"),
               [] { return LotteryScreens::current()->createLotteryHistoryViewController(); });
}

void PersonHomeViewController::addRow(const QString& titleKey, std::function<UIViewController*()> make)
{
    const qreal width = m_pageHeader->bounds().width();
    const qreal top = m_rows.isEmpty() ? m_signatureLabel->frame().bottom() + kRowsGap : m_rows.last()->frame().bottom();
    auto* row = new UIControl(QRectF(0, top, width, kRowHeight));
    row->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    row->setBackgroundColor(Qt::white);
    auto* title = new UILabel(QRectF(kRowInset, 0, width - 2 * kRowInset, kRowHeight));
    title->setFont(UIFont::systemFontOfSize(16));
    title->setTextColor(QColor(51, 51, 51));
    title->setBackgroundColor(Qt::transparent);
    title->setText(platform::localizedString(titleKey));
    row->addSubview(title);
    auto* separator = new UIView(QRectF(kRowInset, kRowHeight - 0.5, width - kRowInset, 0.5));
    separator->setBackgroundColor(QColor(220, 220, 220));
    row->addSubview(separator);
    row->addAction(UIControlEvent::TouchUpInside, [this, make = std::move(make)](UIControl*, UIEvent*) {
        if (UIViewController* screen = make())
            zq_pushViewController(this, screen, true);
    });
    m_pageHeader->addSubview(row);
    m_rows << row;
}

void PersonHomeViewController::requestWeiboSummary()
{
    const auto weibo = weiboHomePage();
    if (!weibo)
        return;
    if (const auto running = std::exchange(m_summaryRequest, {}))
        running->cancel();
    // The request is this page's and is cancelled with it, so its block finds the page alive.
    m_summaryRequest = weibo->netReqEntpWbHomepageInfoWithUserID(
        m_uid, [this](const WeiboHomePage::OperationPtr&, const QString& /*message*/, bool success, const QVariant& result) {
            m_summaryRequest.reset();
            const auto summary = result.value<YbQXPeopleHomePageInfoPtr>();
            if (success && summary && !summary->nickName.isEmpty() && m_nameLabel)
                m_nameLabel->setText(summary->nickName);
        });
}

void PersonHomeViewController::addWeiboList()
{
    const qreal bottom = (m_rows.isEmpty() ? m_signatureLabel->frame().bottom() : m_rows.last()->frame().bottom()) + kWeiboListGap;
    m_pageHeader->setFrame(QRectF(0, 0, m_pageHeader->frame().width(), bottom));
    const auto weibo = weiboHomePage();
    const QRectF bounds = view()->bounds();
    const QRectF frame(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight);
    UIViewController* list = weibo ? weibo->createWeiboListOfUser(m_uid, frame, this, m_pageHeader) : nullptr;
    if (!list) {
        placePageHeader();
        return;
    }
    addChildViewController(list);
    // The list sizes its table from the frame; where its view lies is the page's to say.
    m_weiboList = list->view();
    m_weiboList->setFrame(frame);
    view()->addSubview(m_weiboList);
    list->didMoveToParentViewController(this);
}

void PersonHomeViewController::placePageHeader()
{
    m_pageHeader->setFrame(m_pageHeader->frame().translated(0, gNavigationHeaderHeight));
    view()->addSubview(m_pageHeader);
}
