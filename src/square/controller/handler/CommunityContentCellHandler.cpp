#include "square/controller/handler/CommunityContentCellHandler.h"

#include "square/controller/detail/SquareScreenPush.h"
#include "square/controller/handler/CommunityEmptyPostRow.h"
#include "square/view/CommunityContentTableViewCell.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

namespace {

CommunityContentCellHandler::HotPosts hotPostsIn(const QVariant& data)
{
    return data.value<CommunityContentCellHandler::HotPosts>();
}

qsizetype hotPostCount(const QVariant& data)
{
    const auto list = hotPostsIn(data);
    return list ? list->count() : 0;
}

qreal contentScreenWidth(UIViewController* screen, UITableView* tableView)
{
    return screen ? screen->view()->frame().width() : tableView->frame().width();
}

} // namespace

qint64 CommunityContentCellHandler::numberOfRowsInSection(UITableView*, qint64, const QVariant& data)
{
    const qsizetype count = hotPostCount(data);
    return count == 0 ? 1 : std::min<qint64>(count, kShownPosts);
}

double CommunityContentCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                            const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    return hotPostCount(data) > 0 ? kRowHeight : community_empty_post_row::kHeight;
}

UITableViewCell* CommunityContentCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                    const QVariant& data)
{
    const HotPosts list = hotPostsIn(data);
    if (indexPath.section() != kSection || !list)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    if (list->count() == 0)
        return community_empty_post_row::emptyCell(tableView, controller());
    auto* cell = dynamic_cast<CommunityContentTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(CommunityContentTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<CommunityContentTableViewCell>(UITableViewCellStyle::Default,
                                                                          CommunityContentTableViewCell::kReuseIdentifier);
    const auto hotPost = indexPath.row() < list->count() ? list->objectAtIndex(indexPath.row()) : nullptr;
    const std::shared_ptr<PostInfo> post = hotPost ? hotPost->post : nullptr;
    cell->drawContentWithName(post ? post->article : QString(), platform::format("%tu", post ? post->commentNum : 0), post);
    return cell;
}

void CommunityContentCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                          const QVariant& data)
{
    const QVariantList items = data.toList();
    const HotPosts list = items.size() > 1 ? hotPostsIn(items.at(1)) : nullptr;
    if (indexPath.section() == kSection && list && indexPath.row() < list->count()) {
        const auto hotPost = list->objectAtIndex(indexPath.row());
        QList<std::shared_ptr<CommentWithRecentReply>> comments;
        for (const auto& comment : hotPost->comments) {
            auto wrapped = std::make_shared<CommentWithRecentReply>();
            wrapped->commentInfo = comment;
            comments << wrapped;
        }
        pushSquareScreen(controller(), [&](LifeSquareContract& square) {
            return square.createPostDetailViewControllerWithPostInfo(hotPost->post, comments);
        });
    }
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

double CommunityContentCellHandler::heightForHeaderInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section == kSection && hotPostCount(data) > 0)
        return kTitleHeight;
    return nextHandler() ? nextHandler()->heightForHeaderInSection(tableView, section, data) : 0;
}

UIView* CommunityContentCellHandler::viewForHeaderInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    const QVariantList items = data.toList();
    const auto detail = items.isEmpty() ? nullptr : items.at(0).value<std::shared_ptr<CommunityDetailInfo>>();
    const HotPosts list = items.size() > 1 ? hotPostsIn(items.at(1)) : nullptr;
    if (section != kSection || !list || list->count() == 0)
        return nextHandler() ? nextHandler()->viewForHeaderInSection(tableView, section, data) : nullptr;
    m_communityDetailInfo = detail;
    const qreal width = contentScreenWidth(controller(), tableView);
    auto* header = new UIView(QRectF(0, 0, width, 36));
    header->setBackgroundColor(Qt::transparent);
    auto* line = new UIImageView(QRectF(0, 19, width, 1));
    line->setImage(UIImage::imageNamed(QStringLiteral("createCommunity_break_line.png")));
    header->addSubview(line);
    auto* title = new UILabel(QRectF(0, 5, width, 26));
    title->setBackgroundColor(Qt::transparent);
    title->setTextAlignment(NSTextAlignment::Center);
    title->setTextColor(Qt::gray);
    title->setFont(UIFont::systemFontOfSize(14));
    title->setText(platform::localizedString(QStringLiteral("CommunityHomeViewController_Title_content")));
    header->addSubview(title);
    return header;
}

double CommunityContentCellHandler::heightForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section == kSection && hotPostCount(data) >= kShownPosts)
        return kMoreFooterHeight;
    return nextHandler() ? nextHandler()->heightForFooterInSection(tableView, section, data) : 0;
}

UIView* CommunityContentCellHandler::viewForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section != kSection || hotPostCount(data) < kShownPosts)
        return nextHandler() ? nextHandler()->viewForFooterInSection(tableView, section, data) : nullptr;
    const qreal width = contentScreenWidth(controller(), tableView);
    auto* footer = new UIView(QRectF(0, 1, width, kMoreFooterHeight));
    footer->setBackgroundColor(Qt::transparent);
    const qreal labelX = (tableView->frame().width() - 110) / 2;
    auto* label = new UILabel(QRectF(labelX, 10, 95, 20));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Right);
    label->setTextColor(Qt::black);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setText(platform::localizedString(QStringLiteral("CommunityHomeViewController_More_Contents")));
    footer->addSubview(label);
    auto* arrow = new UIImageView(QRectF(labelX + 95 + 5, 15, 10, 10));
    arrow->setImage(UIImage::imageNamed(QStringLiteral("post_more_comment.png")));
    footer->addSubview(arrow);
    auto* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(footer->bounds());
    button->setBackgroundColor(Qt::transparent);
    button->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickmoreContentButton(); });
    footer->addSubview(button);
    return footer;
}

void CommunityContentCellHandler::onclickmoreContentButton()
{
    const auto detail = m_communityDetailInfo;
    pushSquareScreen(controller(), [&](LifeSquareContract& square) {
        return square.CreateCommunityHomeMoreContentListViewControllerWithCommunityDetailInfo(detail);
    });
}
