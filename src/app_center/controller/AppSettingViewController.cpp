#include "app_center/controller/AppSettingViewController.h"

#include "app_center/AppRequestNet.h"
#include "app_center/AppUnitHelper.h"
#include "app_center/controller/AppMsgClearing.h"
#include "app_center/view/AppUnit.h"

#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/image/UIImage_MethodExt.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"

#include <QPointer>

namespace {

const QString kSettingCellIdentifier = QStringLiteral("SettingCell");
const QColor kTableColour(241, 239, 239);

QString settingText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

AppSettingViewController::AppSettingViewController() = default;

AppSettingViewController::~AppSettingViewController()
{
    for (const auto& load : std::as_const(m_iconLoads))
        if (load)
            load->cancel();
}

bool AppSettingViewController::setAppInfo(std::uint32_t appId, const QString& code)
{
    const QPointer<AppSettingViewController> self(this);
    const AppInfoPtr known = m_appInfo;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [self, known, appId, code] {
        const AppInfoPtr found = known ? known : AppUnitHelper::getAppInfoByID(appId, code);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, found] {
            if (!self)
                return;
            if (!self->m_appInfo)
                self->m_appInfo = found;
            if (self->m_appInfo) {
                self->initRowItem(self->m_appInfo->type());
                if (self->m_settingTableView)
                    self->m_settingTableView->reloadData();
            } else {
                ProgressHUDExt::instance().show(true, settingText("AppSettingViewController_hub_Msg_IfAppIDRight"));
            }
        });
    });
    return true;
}

void AppSettingViewController::initRowItem(int /*type*/)
{
    m_arrRowItem.clear();
}

void AppSettingViewController::loadView()
{
    auto* root = new UIView(gScreenFrame);
    root->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    root->setBackgroundColor(kTableColour);
    setView(root);
}

void AppSettingViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(app_msg_clearing::appDisplayName(m_appInfo));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void AppSettingViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    const QSizeF size = view()->frame().size();
    m_settingTableView = new UITableView(QRectF(0, gNavigationHeaderHeight, size.width(), size.height() - gNavigationHeaderHeight),
                                         UITableViewStyle::Grouped);
    m_settingTableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_settingTableView->setBackgroundColor(kTableColour);
    m_settingTableView->setDataSource(this);
    m_settingTableView->setDelegate(this);
    view()->addSubview(m_settingTableView);
    // The header stays above the table.
    if (UIView* header = navigationHeader()->headerView())
        view()->bringSubviewToFront(header);
}

int AppSettingViewController::numberOfSectionsInTableView(UITableView* /*tableView*/)
{
    return 1;
}

int AppSettingViewController::numberOfRowsInSection(UITableView* /*tableView*/, int /*section*/)
{
    // No clear row without a record: there would be nothing to delete.
    return int(m_arrRowItem.size()) + (m_appInfo ? 1 : 0);
}

qreal AppSettingViewController::heightForRowAtIndexPath(UITableView* /*tableView*/, const NSIndexPath& /*indexPath*/)
{
    return kRowHeight;
}

UITableViewCell* AppSettingViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<SettingCell*>(tableView->dequeueReusableCellWithIdentifier(kSettingCellIdentifier));
    if (!cell) {
        cell = new SettingCell(UITableViewCellStyle::Subtitle, kSettingCellIdentifier);
        cell->setDelegate(this);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    const int row = indexPath.row();
    if (row >= m_arrRowItem.size()) {
        cell->setTag(kClearRowTag);
        cell->lbCellTitle()->setText(settingText("AppSettingViewController_lb_Title_ClearMsg"));
        cell->ivCellImage()->setImage(reSizeImage(UIImage::imageNamed(QStringLiteral("delete2.png")), QSizeF(20, 20)));
        cell->setCellStyle(SettingCellStyleImageAndTitle);
        cell->setCellAccessoryType(SettingCellAccessoryNone);
        cell->lbCellRight()->setText(QString());
        cell->setNeedsLayout();
        return cell;
    }

    const AppInfoPtr& record = m_arrRowItem.at(row);
    cell->setTag(row);
    cell->lbCellTitle()->setText(record->name);
    UIImageView* icon = cell->ivCellImage();
    icon->setImage(UIImage::imageNamed(QStringLiteral("app_default.png")));
    if (const auto previous = m_iconLoads.take(row))
        previous->cancel();
    const QUrl url(AppRequestNet::instance()->getAppIcon(record->dwAppId, record->code, 1));
    if (!url.isEmpty()) {
        const QPointer<UIImageView> target(icon);
        m_iconLoads.insert(row, ImageLoader::sharedManager().loadImageWithURL(
                                    url, ImageLoaderOption::RetryFailed, {},
                                    [target](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
                                        if (target && finished && !image.isNull())
                                            target->setImage(image);
                                    }));
    }
    if (record->type() == AppInfo::TypeSeparate && !record->appIsInstalled()) {
        cell->setCellStyle(SettingCellStyleImageTitleAndRightText);
        cell->setCellAccessoryType(SettingCellAccessoryNone);
        cell->lbCellRight()->setText(settingText("AppSettingViewController_lb_Title_UnInstall"));
    } else {
        cell->setCellStyle(SettingCellStyleImageAndTitle);
        cell->setCellAccessoryType(SettingCellAccessoryFoldArrow);
        cell->lbCellRight()->setText(QString());
    }
    cell->setNeedsLayout();
    return cell;
}

void AppSettingViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = tableView->cellForRowAtIndexPath(indexPath);
    if (!cell)
        return;
    if (cell->tag() == kClearRowTag) {
        app_msg_clearing::confirmAndClear(m_appInfo, this);
        return;
    }
    const AppInfoPtr record = m_arrRowItem.value(indexPath.row());
    if (!record)
        return;
    m_appUnit.reset(AppUnitHelper::createAppUnit(record, this));
    if (m_appUnit)
        m_appUnit->openApp();
}

void AppSettingViewController::onClose()
{
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
