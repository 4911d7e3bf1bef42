#include "square/controller/handler/CommunityHomeCellHandler.h"

#include "square/controller/detail/SquareScreenPush.h"
#include "square/view/CommunityInfoTableViewCell.h"

#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QColor>

namespace {

constexpr qint64 kCardSection = 0;

UIButton* barButton(UIView* bar, const QRectF& frame, const QString& image, const QString& titleKey)
{
    auto* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundImage(UIImage::imageNamed(image), UIControlStateFlag::Normal);
    button->setTitle(platform::localizedString(titleKey), UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    bar->addSubview(button);
    return button;
}

} // namespace

qint64 CommunityHomeCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section == kCardSection)
        return 1;
    return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
}

double CommunityHomeCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                         const QVariant& data)
{
    if (indexPath.section() == kCardSection)
        return kCardHeight;
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* CommunityHomeCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                 const QVariant& data)
{
    if (indexPath.section() != kCardSection)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell = dynamic_cast<CommunityInfoTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(CommunityInfoTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<CommunityInfoTableViewCell>(UITableViewCellStyle::Default,
                                                                       CommunityInfoTableViewCell::kReuseIdentifier);
    m_communityDetailInfo = data.value<std::shared_ptr<CommunityDetailInfo>>();
    if (m_communityDetailInfo)
        cell->drawCommunityTableViewCellWithAvatar(m_communityDetailInfo->avatar, m_communityDetailInfo->name,
                                                   m_communityDetailInfo->intro);
    return cell;
}

void CommunityHomeCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                       const QVariant& data)
{
    const QVariantList items = data.toList();
    // Before the posts have loaded the card opens nothing.
    if (indexPath.section() == kCardSection && items.size() >= 2) {
        const auto detail = items.at(0).value<std::shared_ptr<CommunityDetailInfo>>();
        pushSquareScreen(controller(), [&](LifeSquareContract& square) {
            return square.CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo(detail,
                                                                                         detail ? detail->communityId : 0);
        });
    }
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

UIView* CommunityHomeCellHandler::viewForHeaderInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section == kCardSection)
        return nullptr;
    return nextHandler() ? nextHandler()->viewForHeaderInSection(tableView, section, data) : nullptr;
}

double CommunityHomeCellHandler::heightForHeaderInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section == kCardSection)
        return 0;
    return nextHandler() ? nextHandler()->heightForHeaderInSection(tableView, section, data) : 0;
}

double CommunityHomeCellHandler::heightForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section == kCardSection)
        return kBarHeight;
    return nextHandler() ? nextHandler()->heightForFooterInSection(tableView, section, data) : 0;
}

UIView* CommunityHomeCellHandler::viewForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    const QString invited = data.typeId() == QMetaType::QString ? data.toString() : QString();
    if (section != kCardSection || invited.isEmpty())
        return nextHandler() ? nextHandler()->viewForFooterInSection(tableView, section, data) : nullptr;
    m_isInvited = invited;
    return footViewForSectionOne();
}

UIView* CommunityHomeCellHandler::footViewForSectionOne()
{
    const qreal width = controller() ? controller()->view()->frame().width() : 320;
    auto* bar = new UIView(QRectF(0, 0, width, kBarHeight));
    bar->setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    auto* line = new UIView(QRectF(15, 2, width - 30, 1));
    line->setBackgroundColor(QColor(QStringLiteral("#b1b1b1")));
    bar->addSubview(line);
    m_applyToJionOnHeaderButton = barButton(bar, QRectF(37, 7, width - 74, 32), QStringLiteral("uphand_apply.png"),
                                            QStringLiteral("CommunityJionApplicationViewController_lb_Titile_JionApplication"));
    m_applyToJionOnHeaderButton->setTitleColor(Qt::gray, UIControlStateFlag::Normal);
    m_applyToJionOnHeaderButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickapplyToJionButton(); });
    m_acceptOnHeaderButton = barButton(bar, QRectF(20, 7, 132, 32), QStringLiteral("accept_button.png"),
                                       QStringLiteral("CommunityHomeViewController_Accept_invitation"));
    m_acceptOnHeaderButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickacceptButton(); });
    m_refuseOnHeaderButton = barButton(bar, QRectF(176, 7, 132, 32), QStringLiteral("refuse_button.png"),
                                       QStringLiteral("CommunityHomeViewController_Refuse_invitation"));
    m_refuseOnHeaderButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickrefuseButton(); });
    isSomeButtonHidden();
    return bar;
}

void CommunityHomeCellHandler::isSomeButtonHidden()
{
    const bool invited = m_isInvited == QStringLiteral("YES");
    if (m_applyToJionOnHeaderButton)
        m_applyToJionOnHeaderButton->setHidden(invited);
    if (m_acceptOnHeaderButton)
        m_acceptOnHeaderButton->setHidden(!invited);
    if (m_refuseOnHeaderButton)
        m_refuseOnHeaderButton->setHidden(!invited);
}

void CommunityHomeCellHandler::onclickapplyToJionButton()
{
    openApplication(true);
}

void CommunityHomeCellHandler::onclickacceptButton()
{
    openApplication(true);
}

void CommunityHomeCellHandler::onclickrefuseButton()
{
    openApplication(false);
}

void CommunityHomeCellHandler::openApplication(bool isApplyToJion)
{
    const std::shared_ptr<CommunityInfo> community = m_communityDetailInfo;
    pushSquareScreen(controller(), [&](LifeSquareContract& square) {
        return square.CreateApplyToJionCommunityViewControllerWithCommunityInfo(community, isApplyToJion);
    });
}
