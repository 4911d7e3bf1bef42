// The home page's rows (the relation lists, another's relation controls, the album and the
// lottery's screens) and what the microblog module adds: the owner's summary and microblog list.
#include "personal_home/controller/PersonHomeViewController.h"

#include "personal_home/AlbumScreen.h"
#include "personal_home/LotteryScreens.h"
#include "personal_home/RelationScreens.h"
#include "personal_home/controller/PersonHomeOwnEntries.h"
#include "personal_home/controller/PersonHomeRelations.h"
#include "personal_home/view/PersonHomeRelationBar.h"
#include "personal_home/view/PersonHomeLook.h"

#include "im/IMInterface.h"

#include "user/core/UserInterface.h"
#include "user/view/AvatarWithUid.h"

#include "weibo/core/WeiboHomePage.h"
#include "weibo/core/YbQXPeopleHomePageInfo.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/network/HTTPRequestOperation.h"

#include "uikit/UIControl.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

namespace {

constexpr qreal kWeiboListGap = 10;

std::shared_ptr<WeiboHomePage> weiboHomePage()
{
    return InterfaceFactory::factory().interfaceFor<WeiboHomePage>(InterfaceFactory::kWeiboInterface);
}

} // namespace

QStringList PersonHomeViewController::rowTitles() const
{
    return home_look::titlesOf(m_rows);
}

void PersonHomeViewController::addRelationBar()
{
    if (isOwnPage())
        return;
    const qreal width = m_pageHeader->bounds().width();
    m_relationBar = new PersonHomeRelationBar(QRectF(0, m_rowsTop + home_look::kRowsGap, width, PersonHomeRelationBar::kHeight));
    m_relationBar->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_relationBar->onFollow([this] { m_relations->toggleFollow(); });
    m_relationBar->onChat([this] { openChat(); });
    m_pageHeader->addSubview(m_relationBar);
    m_rowsTop = m_relationBar->frame().bottom();
}

qreal PersonHomeViewController::rowsTop() const
{
    if (!m_rows.isEmpty())
        return m_rows.last()->frame().bottom();
    return m_rowsTop + home_look::kRowsGap;
}

void PersonHomeViewController::addRows()
{
    const std::uint64_t uid = m_uid;
    const auto relations = [] { return RelationScreens::current(); };
    m_followRow = addRow(QStringLiteral("PersonHomeViewController_row_Follow"), [relations, uid] { return relations()->createFollowList(uid); });
    m_fansRow = addRow(QStringLiteral("PersonHomeViewController_row_Fans"), [relations, uid] { return relations()->createFansList(uid); });
    if (!isOwnPage()) {
        addOthersRows();
        return;
    }
    m_blackListRow = addRow(QStringLiteral("PersonHomeViewController_row_BlackList"), [relations] { return relations()->createBlackList(); });
    addRow(QStringLiteral("PersonHomeViewController_row_SecretLove"), [relations] { return relations()->createSecretLoves(); });
    if (AlbumScreen::current()->hasAlbum())
        addRow(QStringLiteral("YbQXVwCtrlPeopleAlbum_lb_title"), [uid] {
            const auto user = UserInterface::singleton();
            return AlbumScreen::current()->createPeopleAlbum(uid, user ? user->userName() : QString());
        });
    const auto lottery = LotteryScreens::current();
    if (lottery->hasLottery())
        m_ownEntries->setLotteryRow(addRow(QStringLiteral("PersonHomeViewController_row_Lottery"),
                                           [] { return LotteryScreens::current()->createLotteryViewController(); }));
    if (lottery->hasLotteryHistory())
        addRow(QStringLiteral("PersonHomeViewController_row_LotteryHistory"),
               [uid] { return LotteryScreens::current()->createLotteryHistoryViewController(uid); });
}

void PersonHomeViewController::addOthersRows()
{
    // Shown once the check has said whether the owner is on the black list.
    m_blackListRow = addActionRow(QStringLiteral("YbQXVwCtrlPeopleHome_lb_Title_AddToBackList"), [this] { m_relations->toggleBlackList(); });
    m_blackListRow->setHidden(true);
    // Shown once the service has said whether the login user secretly loves the owner.
    m_secretLoveRow = addActionRow(QStringLiteral("PersonHomeViewController_row_AddSecretLove"), [this] { m_relations->toggleSecretLove(); });
    m_secretLoveRow->setHidden(true);
    const std::uint64_t uid = m_uid;
    if (LotteryScreens::current()->hasLotteryHistory())
        addRow(QStringLiteral("PersonHomeViewController_row_LotteryHistory"),
               [uid] { return LotteryScreens::current()->createLotteryHistoryViewController(uid); });
}

UIControl* PersonHomeViewController::addRow(const QString& titleKey, std::function<UIViewController*()> make)
{
    return addActionRow(titleKey, [this, make = std::move(make)] {
        if (UIViewController* screen = make())
            zq_pushViewController(this, screen, true);
    });
}

UIControl* PersonHomeViewController::addActionRow(const QString& titleKey, std::function<void()> action)
{
    const qreal width = m_pageHeader->bounds().width();
    auto* row = new UIControl(QRectF(0, rowsTop(), width, home_look::kRowHeight));
    row->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    row->setBackgroundColor(Qt::white);
    auto* title = new UILabel(QRectF(home_look::kRowInset, 0, width - 2 * home_look::kRowInset, home_look::kRowHeight));
    title->setFont(UIFont::systemFontOfSize(16));
    title->setTextColor(home_look::kTitleColor);
    title->setBackgroundColor(Qt::transparent);
    title->setText(platform::localizedString(titleKey));
    row->addSubview(title);
    auto* separator = new UIView(QRectF(home_look::kRowInset, home_look::kRowHeight - 0.5, width - home_look::kRowInset, 0.5));
    separator->setBackgroundColor(home_look::kSeparatorColor);
    row->addSubview(separator);
    row->addAction(UIControlEvent::TouchUpInside, [action = std::move(action)](UIControl*, UIEvent*) { action(); });
    m_pageHeader->addSubview(row);
    m_rows << row;
    return row;
}

namespace {

constexpr qreal kPreviewAvatarSize = 28;
constexpr qreal kPreviewAvatarGap = 4;

void setRowTitle(UIControl* row, const QString& text)
{
    if (UILabel* title = home_look::titleLabelOf(row))
        title->setText(text);
}

// The avatars of the first black-listed people at the row's right, the first rightmost.
void showFirstBlackListed(UIControl* row, const QList<std::uint64_t>& uids)
{
    for (UIView* shown : QList<UIView*>(row->subviews())) {
        if (dynamic_cast<CircleAvatarView*>(shown)) {
            shown->removeFromSuperview();
            shown->deleteLater();
        }
    }
    qreal right = row->bounds().width() - home_look::kRowInset;
    for (const std::uint64_t uid : uids) {
        right -= kPreviewAvatarSize;
        auto* avatar = new CircleAvatarView(
            QRectF(right, (home_look::kRowHeight - kPreviewAvatarSize) / 2, kPreviewAvatarSize, kPreviewAvatarSize));
        avatar->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin);
        // Taps reach the row, which opens the whole list.
        avatar->setUserInteractionEnabled(false);
        row->addSubview(avatar);
        setAvatarWithUid(avatar, uid);
        right -= kPreviewAvatarGap;
    }
}

} // namespace

void PersonHomeViewController::relationsChanged()
{
    const PersonHomeRelations::State& state = m_relations->state();
    if (state.hasSummary) {
        setRowTitle(m_followRow, platform::format(platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleHome_lb_Title_Focus_Number")),
                                                  static_cast<qulonglong>(state.followCount)));
        setRowTitle(m_fansRow, platform::format(platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleHome_lb_Title_Fans_Number")),
                                                static_cast<qulonglong>(state.fansCount)));
    }
    if (m_relationBar)
        m_relationBar->setFollowing(state.following);
    if (isOwnPage()) {
        if (m_blackListRow)
            showFirstBlackListed(m_blackListRow, state.firstBlackListed);
        return;
    }
    if (m_blackListRow && state.blocked) {
        setRowTitle(m_blackListRow, platform::localizedString(*state.blocked ? QStringLiteral("YbQXVwCtrlPeopleHome_lb_Title_RemoveForBackList")
                                                                             : QStringLiteral("YbQXVwCtrlPeopleHome_lb_Title_AddToBackList")));
        m_blackListRow->setHidden(false);
    }
    if (m_secretLoveRow && state.secretlyLoved) {
        setRowTitle(m_secretLoveRow, platform::localizedString(*state.secretlyLoved ? QStringLiteral("PersonHomeViewController_row_CancelSecretLove")
                                                                                    : QStringLiteral("PersonHomeViewController_row_AddSecretLove")));
        m_secretLoveRow->setHidden(false);
    }
}

void PersonHomeViewController::openChat()
{
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    if (UIViewController* chat = im ? im->createChatController(m_uid) : nullptr)
        zq_pushViewController(this, chat, true);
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
            if (!success || !summary)
                return;
            if (!summary->nickName.isEmpty())
                showName(summary->nickName);
            m_relations->takeSummary(*summary);
        });
}

void PersonHomeViewController::addWeiboList()
{
    const qreal bottom = (m_rows.isEmpty() ? m_rowsTop : m_rows.last()->frame().bottom()) + kWeiboListGap;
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
