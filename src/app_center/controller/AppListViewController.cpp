#include "app_center/controller/AppListViewController.h"

#include "app_center/AppUnitHelper.h"
#include "app_center/model/AppSection.h"
#include "app_center/view/NineBoxCell.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/image/UIImage_Tint.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UITableView.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"
#include "foundation/category/OtherUnit.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>

namespace {

constexpr qreal kSectionHeaderHeight = 22;

QString listText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

std::shared_ptr<ApplicationCenterService> AppListViewController::service()
{
    if (!m_service)
        m_service = std::make_shared<ApplicationCenterService>();
    return m_service;
}

void AppListViewController::initNavigationHeader()
{
    ZqBaseTableViewController::initNavigationHeader();
    navigationHeader()->setupTitle(listText("AppListViewController_lb_title"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
    // The refresh artwork is white, drawn for the old dark header; on the light header it takes
    // the grey of the header's other icons, or it all but vanishes.
    const QColor headerIconGrey(0x8a, 0x8a, 0x8a);
    navigationHeader()->setupRightButtonNormalStateImage(
        imageWithTintColor(UIImage::imageNamed(QStringLiteral("topnav_fresh.png")), headerIconGrey),
        UIImage::imageNamed(QStringLiteral("topnav_fresh_click.png")));
}

void AppListViewController::viewDidLoad()
{
    ZqBaseTableViewController::viewDidLoad();
    createEmptyView();
    updateUIByAppSection();
    m_isFirstLoad = true;
}

void AppListViewController::viewWillAppear(bool animated)
{
    ZqBaseTableViewController::viewWillAppear(animated);
    if (m_isFirstLoad) {
        m_isFirstLoad = false;
        return;
    }
    QPointer<AppListViewController> self(this);
    service()->getAppInfoListFromDBWithCompleteBlock(
        [self](const ApplicationCenterService::SectionList& sections) {
            if (!self)
                return;
            self->m_appInfoArray = sections;
            if (!sections.isEmpty())
                self->contentTableView()->reloadData();
        },
        true);
}

void AppListViewController::createEmptyView()
{
    const QSizeF size = view()->frame().size();
    const qreal header = gNavigationHeaderHeight;
    m_emptyView = new UIView(QRectF(0, header, size.width(), size.height() - header - 58 - 20));
    m_emptyView->setClipsToBounds(true);
    view()->addSubview(m_emptyView);

    m_loadingImageView = new UIImageView(QRectF((size.width() - 54) / 2, (size.height() - header - 55 - 90) / 2, 54, 55));
    QList<UIImage> frames;
    for (int i = 1; i <= 8; ++i)
        frames.append(UIImage::imageNamed(QStringLiteral("loading%1.png").arg(i)));
    m_loadingImageView->setAnimationImages(frames);
    m_loadingImageView->setAlpha(0.5);
    m_loadingImageView->setAnimationDuration(1.3);
    m_loadingImageView->setAnimationRepeatCount(0);
    m_emptyView->addSubview(m_loadingImageView);
    m_loadingImageView->startAnimating();

    const qreal labelY = m_emptyView->frame().height() - m_loadingImageView->frame().y() - 15;
    m_emptyLabel = new UILabel(QRectF(0, labelY, size.width(), 25));
    m_emptyLabel->setFont(UIFont::systemFontOfSize(16));
    m_emptyLabel->setTextColor(Qt::gray);
    m_emptyLabel->setBackgroundColor(Qt::transparent);
    m_emptyLabel->setTextAlignment(NSTextAlignment::Center);
    m_emptyLabel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleRightMargin |
                                      UIViewAutoresizingFlag::FlexibleTopMargin | UIViewAutoresizingFlag::FlexibleBottomMargin);
    m_emptyLabel->setText(listText("AppListViewController_lb_Loading"));
    m_emptyView->addSubview(m_emptyLabel);
}

HUDPanelView* AppListViewController::progressHUD()
{
    if (!m_progressHUD) {
        m_progressHUD = new HUDPanelView(view());
        m_progressHUD->setLabelText(listText("AppListViewController_showHUD_being_loaded"));
        view()->addSubview(m_progressHUD);
    }
    return m_progressHUD;
}

void AppListViewController::rightHeaderButtonClick(UIButton* /*button*/)
{
    if (!CommonMethods::isNetworkAvaible(true) || m_isUpdateUI)
        return;
    beginUpdateUI();
    clearIconImageCache();
    updateUIByAppSectionFromNet();
}

void AppListViewController::beginUpdateUI()
{
    m_isUpdateUI = true;
    progressHUD()->show(true);
}

void AppListViewController::finishedUpdateUI()
{
    m_isUpdateUI = false;
    if (m_progressHUD)
        m_progressHUD->hide(true);
}

void AppListViewController::checkIsEmpty()
{
    m_loadingImageView->stopAnimating();
    m_loadingImageView->setHidden(true);
    if (!m_appInfoArray.isEmpty()) {
        m_emptyView->setHidden(true);
        m_emptyLabel->setText(listText("AppListViewController_lb_Loading"));
    } else {
        m_emptyView->setHidden(false);
        m_emptyLabel->setText(listText("AppListViewController_lb_NoApplication"));
    }
}

void AppListViewController::updateUIByAppSection()
{
    QPointer<AppListViewController> self(this);
    service()->getAppInfoListFromDBWithCompleteBlock(
        [self](const ApplicationCenterService::SectionList& sections) {
            if (!self)
                return;
            self->m_appInfoArray = sections;
            if (!sections.isEmpty())
                self->showSections(sections);
            self->updateUIByAppSectionFromNet();
        },
        false);
}

void AppListViewController::updateUIByAppSectionFromNet()
{
    QPointer<AppListViewController> self(this);
    service()->getAppInfoListFromNetWithSuccess(
        [self](const ApplicationCenterService::SectionList& sections) {
            if (self)
                self->showSections(sections);
        },
        [self] {
            if (!self)
                return;
            self->checkIsEmpty();
            self->finishedUpdateUI();
        });
}

void AppListViewController::showSections(const ApplicationCenterService::SectionList& sections)
{
    m_appInfoArray = sections;
    contentTableView()->reloadData();
    checkIsEmpty();
    finishedUpdateUI();
}

void AppListViewController::clearIconImageCache()
{
    for (const auto& section : std::as_const(m_appInfoArray))
        for (const AppInfoPtr& app : std::as_const(section->appInfoArray))
            ImageLoader::sharedManager().removeImageForURL(app->iconUrl());
}

int AppListViewController::numberOfSectionsInTableView(UITableView* /*tableView*/)
{
    return int(m_appInfoArray.size());
}

int AppListViewController::numberOfRowsInSection(UITableView* /*tableView*/, int /*section*/)
{
    return 1;
}

qreal AppListViewController::heightForHeaderInSection(UITableView* /*tableView*/, int /*section*/)
{
    return kSectionHeaderHeight;
}

UIView* AppListViewController::viewForHeaderInSection(UITableView* tableView, int section)
{
    auto* header = new UIView(QRectF(0, 0, tableView->frame().width(), kSectionHeaderHeight));
    header->setBackgroundColor(QColor(234, 234, 234));
    auto* title = new UILabel(QRectF(10, 0, 90, kSectionHeaderHeight));
    title->setFont(UIFont::systemFontOfSize(12));
    title->setTextColor(Qt::gray);
    title->setBackgroundColor(Qt::transparent);
    const auto sectionInfo = m_appInfoArray.value(section);
    title->setText(sectionInfo ? sectionInfo->appTypeName : QString());
    header->addSubview(title);
    return header;
}

qreal AppListViewController::heightForRowAtIndexPath(UITableView* /*tableView*/, const NSIndexPath& indexPath)
{
    const auto sectionInfo = m_appInfoArray.value(indexPath.section());
    return NineBoxCell::heightForCount(sectionInfo ? sectionInfo->appInfoArray.size() : 0);
}

UITableViewCell* AppListViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = static_cast<NineBoxCell*>(tableView->dequeueReusableCellWithIdentifier(NineBoxCell::kIdentifier));
    if (!cell)
        cell = new NineBoxCell(UITableViewCellStyle::Default, NineBoxCell::kIdentifier);
    QList<AppUnit*> units;
    if (const auto sectionInfo = m_appInfoArray.value(indexPath.section())) {
        for (const AppInfoPtr& app : std::as_const(sectionInfo->appInfoArray)) {
            AppUnit* unit = AppUnitHelper::createAppUnit(app, this);
            if (auto* separate = dynamic_cast<SeparateApp*>(unit))
                separate->delegate = this;
            units.append(unit);
        }
    }
    cell->setupBox(units);
    return cell;
}

bool AppListViewController::downloadApp(const AppInfoPtr& appInfo, qint32 appDwonLoadStatus, const QString& packageName)
{
    m_curLoadAppInfo = appInfo;
    m_appDwonLoadStatus = appDwonLoadStatus;
    m_packageName = packageName;
    QPointer<AppListViewController> self(this);
    AppUnitHelper::downloadSeparateApp(appInfo, [self] {
        if (!self)
            return;
        self->m_timer.stop();
        self->m_timer.start(platform::DispatchQueue::main(), kInstallCheckInterval, true, [self] {
            if (self)
                self->onDetectionInstall();
        });
    });
    return true;
}

void AppListViewController::onDetectionInstall()
{
    if (!OtherUnit::isInstalledApplication(m_packageName)) {
        m_appDwonLoadStatus = SeparateApp::Downloading;
        return;
    }
    m_timer.stop();
    m_appDwonLoadStatus = SeparateApp::Installed;
    ProgressHUDExt::instance().show(true, platform::format(listText("AppListViewController_showHUD_installation_complete"),
                                                           m_curLoadAppInfo ? m_curLoadAppInfo->name : QString()));
}
