#include "weibo/controller/DraftsViewController.h"

#include "weibo/detail/WeiboScreens.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/WeiboDraftManager.h"
#include "weibo/service/WeiboSendManager.h"
#include "weibo/service/WeiboSourceInterface.h"

#include "foundation/category/DateExt.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/CALayer.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include <QDateTime>
#include <QPointer>

namespace {

const QColor kRowBackground(241, 239, 239);
const QColor kTimeColor = [] {
    QColor color(102, 102, 102);
    color.setAlphaF(0.8);
    return color;
}();
const QColor kSeparatorColor(221, 221, 221);

double rowHeight(const DraftObject& draft)
{
    return draft.pic.isEmpty() ? DraftsViewController::kRowHeight : DraftsViewController::kRowHeightWithPictures;
}

UITableViewCell* newDraftCell()
{
    auto* cell = new UITableViewCell(UITableViewCellStyle::Default, DraftsViewController::kCellIdentifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(kRowBackground);

    auto* picture = new UIImageView;
    picture->setTag(DraftsViewController::kPictureTag);
    picture->layer()->setCornerRadius(5);
    picture->layer()->setMasksToBounds(true);
    picture->layer()->setBorderWidth(1);
    picture->layer()->setBorderColor(Qt::gray);
    cell->contentView()->addSubview(picture);

    auto* text = new UILabel;
    text->setTag(DraftsViewController::kTextTag);
    text->setTextColor(Qt::black);
    text->setBackgroundColor(Qt::transparent);
    text->setFont(UIFont::systemFontOfSize(17));
    cell->contentView()->addSubview(text);

    auto* time = new UILabel;
    time->setTag(DraftsViewController::kTimeTag);
    time->setTextAlignment(NSTextAlignment::Right);
    time->setTextColor(kTimeColor);
    time->setBackgroundColor(Qt::transparent);
    time->setFont(UIFont::systemFontOfSize(12));
    cell->contentView()->addSubview(time);

    auto* separator = new UIView;
    separator->setTag(DraftsViewController::kSeparatorTag);
    separator->setBackgroundColor(kSeparatorColor);
    cell->contentView()->addSubview(separator);
    return cell;
}

} // namespace

DraftsViewController::DraftsViewController()
{
    const QPointer<DraftsViewController> guard(this);
    m_reloadObservation = platform::NotificationCenter::defaultCenter().addObserver(
        WeiboSendManager::kReloadHeadNotification, [guard](const platform::Notification&) {
            if (guard)
                guard->handleNotify_RefreshHeaderView();
        });
}

DraftsViewController::~DraftsViewController() = default;

void DraftsViewController::initNavigationHeader()
{
    ZqBaseTableViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(QStringLiteral("草稿"));
}

void DraftsViewController::viewDidLoad()
{
    ZqBaseTableViewController::viewDidLoad();
    loadDataSource();
}

void DraftsViewController::loadDataSource()
{
    WeiboDraftManager::shareInstance().getAllWeiboDraft(
        [this](const QList<DraftObjectPtr>& drafts) { m_arrDataSource = drafts; });
    if (UITableView* table = contentTableView())
        table->reloadData();
}

void DraftsViewController::handleNotify_RefreshHeaderView()
{
    loadDataSource();
}

void DraftsViewController::clearWeiboCatheInFriendCirlcle(const QString& time)
{
    auto& timelines = CurWeiboInfo::instance().dicAllFriendCircle;
    if (!timelines)
        return;
    for (const QString& scope : {CurWeiboInfo::kPlaza, CurWeiboInfo::kAttention}) {
        const auto list = timelines->find(scope);
        if (list == timelines->end())
            continue;
        list->removeIf([&time](const YbQXEntpWeiboV2TopicPtr& topic) {
            return topic && QString::number(topic->post_time) == time;
        });
    }
}

int DraftsViewController::numberOfSectionsInTableView(UITableView*)
{
    return 1;
}

int DraftsViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_arrDataSource.size());
}

DraftObjectPtr DraftsViewController::draftAt(const NSIndexPath& indexPath) const
{
    return m_arrDataSource.value(indexPath.row());
}

qreal DraftsViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const DraftObjectPtr draft = draftAt(indexPath);
    return draft ? rowHeight(*draft) : kRowHeight;
}

UITableViewCell* DraftsViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = newDraftCell();
    const DraftObjectPtr draft = draftAt(indexPath);
    if (!draft)
        return cell;
    const double width = view()->frame().width();
    const double height = rowHeight(*draft);
    const QStringList paths = DraftObject::picPaths(draft->pic);

    auto* picture = static_cast<UIImageView*>(cell->contentView()->viewWithTag(kPictureTag));
    picture->setFrame(QRectF(width - 55, 30, 45, 45));
    picture->setHidden(paths.isEmpty());
    // A picture file that is gone shows an empty frame.
    picture->setImage(paths.isEmpty() ? UIImage() : UIImage::imageWithContentsOfFile(paths.first()));

    auto* text = static_cast<UILabel*>(cell->contentView()->viewWithTag(kTextTag));
    if (!paths.isEmpty())
        text->setFrame(QRectF(20, 40, width - 80, 30));
    else if (!draft->pic.isEmpty())
        text->setFrame(QRectF(20, 40, width - 40, 30));
    else
        text->setFrame(QRectF(20, 20, width - 40, 30));
    text->setText(draft->content.trimmed());

    auto* time = static_cast<UILabel*>(cell->contentView()->viewWithTag(kTimeTag));
    time->setFrame(QRectF(0, 5, width - 10, 15));
    time->setText(DateExt::datestring(QDateTime::fromSecsSinceEpoch(draft->time.toLongLong())));

    cell->contentView()->viewWithTag(kSeparatorTag)->setFrame(QRectF(0, height - 1, width, 1));
    return cell;
}

void DraftsViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const DraftObjectPtr draft = draftAt(indexPath);
    if (!draft)
        return;
    // The editor rebuilds the record from the draft it is given: text, pictures, time key, 3D
    // flag and the mention map.
    if (UIViewController* editor = WeiboScreens::shared().editor(0, nullptr, nullptr, draft))
        zq_pushViewController(this, editor, true);
}

bool DraftsViewController::canEditRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return true;
}

void DraftsViewController::commitEditingStyle(UITableView* tableView, UITableViewCellEditingStyle style,
                                              const NSIndexPath& indexPath)
{
    if (style != UITableViewCellEditingStyle::Delete)
        return;
    const DraftObjectPtr draft = draftAt(indexPath);
    if (!draft)
        return;
    WeiboDraftManager::shareInstance().deleteWeiboDraft(draft);
    clearWeiboCatheInFriendCirlcle(draft->time);
    m_arrDataSource.removeAt(indexPath.row());
    auto& notifications = platform::NotificationCenter::defaultCenter();
    notifications.post(WeiboSendManager::kReloadHeadNotification);
    notifications.post(WeiboSourceInterface::kReloadWeiboNotification);
    tableView->reloadData();
}
