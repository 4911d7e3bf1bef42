#include "weibo/handler/BaseWeiboCellHandler.h"

#include "weibo/detail/WeiboScreens.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewControllerFactory.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"

#include "platform/Log.h"

#include "uikit/UITableView.h"

namespace {

const QString kBaseReuseIdentifier = BaseWeiboCell::kReuseIdentifier;

UIViewController* homePage(quint64 uid, const QString& name)
{
    const auto homes = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    return homes ? homes->createYbQXVwCtrlPeopleHome(uid, name) : nullptr;
}

} // namespace

double BaseWeiboCellHandler::cellHeightForWeiboCell(const QVariant&)
{
    return 0;
}

UITableViewCell* BaseWeiboCellHandler::cellRowForWeiboCell(const QVariant&, UITableView* tableView, const NSIndexPath&)
{
    if (UITableViewCell* cell = dequeueCell(tableView, kBaseReuseIdentifier))
        return cell;
    return ZqBaseTableViewCell::create<BaseWeiboCell>(UITableViewCellStyle::Default, kBaseReuseIdentifier);
}

UITableViewCell* BaseWeiboCellHandler::dequeueCell(UITableView* tableView, const QString& identifier)
{
    return tableView ? tableView->dequeueReusableCellWithIdentifier(identifier) : nullptr;
}

void BaseWeiboCellHandler::wireAvatarAndTopic(BaseWeiboCell* cell)
{
    const std::weak_ptr<BaseWeiboCellHandler> weak = weakSelf(this);
    cell->onAvatarClick = [weak](const YbQXEntpWeiboV2UserPtr& user) {
        if (const auto self = weak.lock())
            self->onAvatarClick(user);
    };
    cell->onTopicClick = [weak](const YbQXEntpWeiboV2TopicPtr& topic) {
        if (const auto self = weak.lock())
            self->onTopicClick(topic);
    };
}

void BaseWeiboCellHandler::push(UIViewController* screen, bool animated) const
{
    if (!screen)
        return;
    if (!m_parentVC) {
        delete screen;
        return;
    }
    zq_pushViewController(m_parentVC, screen, animated);
}

void BaseWeiboCellHandler::onAvatarClick(const YbQXEntpWeiboV2UserPtr& user)
{
    if (user)
        push(homePage(user->uid, user->nickname));
}

void BaseWeiboCellHandler::onTopicClick(const YbQXEntpWeiboV2TopicPtr& topic)
{
    if (topic && topic->tid != 0)
        push(WeiboScreens::shared().detailPage(topic, false));
}

void BaseWeiboCellHandler::topicButtonDidClick(BaseWeiboCell*, const std::shared_ptr<STTopicElement>& element)
{
    push(WeiboScreens::shared().topicPage(element->topic, true));
}

void BaseWeiboCellHandler::atFriendButtonDidClick(BaseWeiboCell*, const std::shared_ptr<STAtFriendElement>& element)
{
    push(homePage(quint64(element->friendId.toLongLong()), QString()));
}

void BaseWeiboCellHandler::linkButtonDidClick(BaseWeiboCell*, const std::shared_ptr<STLinkElement>& element)
{
    openBrowser(element->linkText);
}

std::optional<QUrl> BaseWeiboCellHandler::webAddressOfLink(const QString& linkText)
{
    const QString text = linkText.trimmed();
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty())
        return url;
    // A bare address ("www.example.com/a") names no scheme; anything before a ":" does.
    if (!text.isEmpty() && !text.contains(QLatin1Char(':')) && !text.startsWith(QLatin1Char('/'))) {
        const QUrl bare(QStringLiteral("http://") + text, QUrl::StrictMode);
        if (bare.isValid() && !bare.host().isEmpty())
            return bare;
    }
    return std::nullopt;
}

void BaseWeiboCellHandler::openBrowser(const QString& linkText) const
{
    const std::optional<QUrl> url = webAddressOfLink(linkText);
    if (!url) {
        LOG_WARN(u"microblog: a link that is no web address is not opened: %@", linkText);
        return;
    }
    push(ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(*url));
}
