#include "group/filedisk/UIFileDisk.h"

#include "group/filedisk/UIFileDiskCell.h"
#include "group/filedisk/UIFileRead.h"
#include "group/filedisk/UIManager.h"
#include "group/filedisk/detail/FileDiskText.h"
#include "group/share/BusiIntf.h"
#include "group/share/ShareFileDigest.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "foundation/category/CommonMethods.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/Sandbox.h"
#include "platform/StringTable.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kDiskCellIdentifier = QStringLiteral("Cell");
const QString kDiskCacheFolderName = QStringLiteral("gsfiles");
constexpr qreal kDiskProgressLeft = 20;
constexpr qreal kDiskProgressWidth = 280;

QString diskLocalized(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

UIFileDisk::~UIFileDisk()
{
    m_observers.removeAllObservers();
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

void UIFileDisk::loadView()
{
    auto* root = new UIView(gScreenFrame);
    root->setBackgroundColor(QColor(241, 239, 239));
    root->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setView(root);
}

void UIFileDisk::initNavigationHeader()
{
    UIBase::initNavigationHeader();
    navigationHeader()->setupTitle(diskLocalized("GroupChatManageViewController_lb_Title_GroupSharing"));
    setBackControl(navigationHeader()->setupLeftButtonWithDefaultImage());
    UIButton* upload = navigationHeader()->rightButton();
    upload->setTitle(diskLocalized("UIFileDisk_btn_Upload"), UIControlStateFlag::Normal);
    upload->setTitleColor(Qt::black, UIControlStateFlag::Normal);
    upload->setTitleColor(Qt::gray, UIControlStateFlag::Highlighted);
}

void UIFileDisk::initContentView()
{
    UIBase::initContentView();
    const QRectF bounds = view()->bounds();

    m_progress = new UIView(QRectF(kDiskProgressLeft, 80, kDiskProgressWidth, 4));
    m_progress->setBackgroundColor(QColor(205, 205, 205));
    m_progress->layer()->setCornerRadius(2);
    m_progressFill = new UIView(QRectF(0, 0, 0, 4));
    m_progressFill->setBackgroundColor(QColor(0, 122, 255));
    m_progressFill->layer()->setCornerRadius(2);
    m_progress->addSubview(m_progressFill);
    view()->addSubview(m_progress);

    m_lbProgress = new UILabel(QRectF(kDiskProgressLeft, 95, kDiskProgressWidth, 20));
    m_lbProgress->setTextColor(Qt::blue);
    m_lbProgress->setTextAlignment(NSTextAlignment::Right);
    m_lbProgress->setBackgroundColor(Qt::transparent);
    m_lbProgress->setFont(UIFont::systemFontOfSize(13));
    m_lbProgress->setText(QStringLiteral("0KB/1.00GB"));
    view()->addSubview(m_lbProgress);

    m_table = new UITableView(QRectF(0, kTableTop, bounds.width(), bounds.height() - kTableTop), UITableViewStyle::Plain);
    m_table->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_table->setTableFooterView(new UIView);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    view()->addSubview(m_table);

    m_lbTip = new UILabel(QRectF(40, 160, 220, 63));
    m_lbTip->setTextColor(Qt::white);
    m_lbTip->setBackgroundColor(Qt::black);
    m_lbTip->setTextAlignment(NSTextAlignment::Center);
    m_lbTip->setNumberOfLines(0);
    m_lbTip->setHidden(true);
    view()->addSubview(m_lbTip);
}

void UIFileDisk::viewDidLoad()
{
    UIBase::viewDidLoad();
    const QPointer<UIFileDisk> self(this);
    m_observers.addObserverExt(kRefreshNotification, [self](const platform::Notification& notification) {
        // Posted where the download ends, which is the main queue.
        if (self)
            self->doRefreshDisk(notification);
    });
    runAfterDelay(kFirstLoadDelaySeconds, [self] {
        if (self)
            self->showData();
    });
}

void UIFileDisk::showData()
{
    struct Loaded {
        int infoStatus = 0;
        ShareInfo info;
        int listStatus = 0;
        GroupShareList list;
    };
    const std::shared_ptr<GroupShareInfo>& context = BusiIntf::getInstance().gshareInfo();
    const QString gid = context->gid();
    const qint64 category = context->category();
    auto loaded = std::make_shared<Loaded>();
    const QPointer<UIFileDisk> self(this);
    runBehindWait(
        diskLocalized("UIFileDisk_lb_Text_Refreshing"),
        [loaded, gid, category] {
            QString msg;
            loaded->infoStatus = BusiIntf::getShareInfo(gid, category, loaded->info, &msg);
            loaded->listStatus = BusiIntf::getShareList(gid, category, loaded->list);
        },
        [self, loaded] {
            if (!self)
                return;
            if (loaded->infoStatus == 200) {
                const ShareInfo& info = loaded->info;
                self->m_progressValue =
                    info.capacity > 0 ? std::clamp(double(info.usedsize) / double(info.capacity), 0.0, 1.0) : 0.0;
                if (self->m_progressFill)
                    self->m_progressFill->setFrame(QRectF(0, 0, kDiskProgressWidth * self->m_progressValue, 4));
                if (self->m_lbProgress)
                    self->m_lbProgress->setText(filedisk_detail::quotaText(info.usedsize, info.capacity));
            }
            self->m_list = GroupShareList();
            if (loaded->listStatus == 200)
                self->m_list = loaded->list;
            for (const FileInfoPtr& file : std::as_const(self->m_list.data))
                file->filename = getPathName(file->md5, filedisk_detail::fileExtension(file->name));
            if (self->m_table)
                self->m_table->reloadData();
        });
}

void UIFileDisk::showProgress()
{
    showData();
}

void UIFileDisk::showShareList()
{
    showData();
}

int UIFileDisk::numberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_list.data.size());
}

qreal UIFileDisk::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return UIFileDiskCell::kHeight;
}

UITableViewCell* UIFileDisk::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<UIFileDiskCell*>(tableView->dequeueReusableCellWithIdentifier(kDiskCellIdentifier));
    if (!cell)
        cell = new UIFileDiskCell(kDiskCellIdentifier);
    if (const FileInfoPtr file = m_list.data.value(indexPath.row()))
        configureCell(cell, file);
    return cell;
}

void UIFileDisk::configureCell(UIFileDiskCell* cell, const FileInfoPtr& file) const
{
    cell->setIconName(filedisk_detail::fileIconName(file->name));
    cell->nameLabel()->setText(file->name);
    QString uploader;
    for (const GroupShareMemberInfo& member : m_groupMembers) {
        if (member.uid == file->uid) {
            uploader = member.nick;
            break;
        }
    }
    const QString date = QDateTime::fromSecsSinceEpoch(file->ctime).toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
    cell->descLabel()->setText(filedisk_detail::sizeText(file->size) + QStringLiteral("  ") + uploader
                               + QStringLiteral("  ") + date);
    if (isDownloaded(*file)) {
        cell->stateLabel()->setText(diskLocalized("UIFileDisk_lb_Text_AlreadyDownload"));
        cell->setStateImage(QStringLiteral("state_downloaded.png"));
    } else {
        cell->stateLabel()->setText(diskLocalized("UIFileDisk_lb_Text_NotDownload"));
        cell->setStateImage(QStringLiteral("file_list_down_normal.png"), QStringLiteral("file_list_down_over.png"));
    }
}

bool UIFileDisk::isDownloaded(const FileInfo& file)
{
    return !file.filename.isEmpty() && QFileInfo::exists(file.filename);
}

void UIFileDisk::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const FileInfoPtr file = m_list.data.value(indexPath.row());
    if (!file)
        return;
    if (isDownloaded(*file)) {
        openFile(file);
        return;
    }
    if (CommonMethods::isNetworkAvaible(true))
        doDownClick(dynamic_cast<UIFileDiskCell*>(tableView->cellForRowAtIndexPath(indexPath)), indexPath.row());
}

void UIFileDisk::doDownClick(UIFileDiskCell* cell, int row)
{
    const FileInfoPtr file = m_list.data.value(row);
    if (!file || isDownloaded(*file))
        return;
    const QString path = file->filename;
    if (path.isEmpty()) {
        // A file whose MD5 or extension cannot name a cached copy has nowhere to go.
        ProgressHUDEx::instance().showMsg(kDownloadFailedText, kDownloadFailedSeconds);
        return;
    }
    if (cell)
        cell->setStateImage(QStringLiteral("state_downloading.png"));

    const std::shared_ptr<GroupShareInfo>& context = BusiIntf::getInstance().gshareInfo();
    const QString gid = context->gid();
    const qint64 category = context->category();
    const QString fid = file->fid;
    const QPointer<UIFileDisk> self(this);
    platform::DispatchQueuePtr queue = platform::DispatchQueue::createSerial(QStringLiteral("gshare.download"));
    // The block holds its queue, which goes with the block once the download is over.
    dispatch_async_counted(queue, [queue, gid, fid, category, path, self]() mutable {
        const int status = BusiIntf::getShareDown(gid, fid, category, path);
        dispatch_async_counted(platform::DispatchQueue::main(), [status, path, self] {
            if (status != 200) {
                ProgressHUDEx::instance().showMsg(kDownloadFailedText, kDownloadFailedSeconds);
                // A refusal's body (or a part of a broken reply) is no copy of the file.
                QFile::remove(path);
            }
            platform::NotificationCenter::defaultCenter().post(kRefreshNotification, {},
                                                               {{QStringLiteral("filename"), path}},
                                                               self.data());
        });
        queue.reset();
    });
}

void UIFileDisk::doRefreshDisk(const platform::Notification& notification)
{
    const QString path = notification.userInfo.value(QStringLiteral("filename")).toString();
    if (path.isEmpty() || !m_table)
        return;
    QList<NSIndexPath> rows;
    for (qsizetype row = 0; row < m_list.data.size(); ++row) {
        if (m_list.data.at(row)->filename == path)
            rows.append(NSIndexPath::indexPathForRow(static_cast<int>(row), 0));
    }
    if (!rows.isEmpty())
        m_table->reloadRowsAtIndexPaths(rows, UITableViewRowAnimation::None);
}

void UIFileDisk::openFile(const FileInfoPtr& file)
{
    auto param = WndCallParam::init();
    param->setWndType(kWndFileRead);
    param->setTag(111);
    param->setData(QVariant::fromValue(file));
    openDiskScreen(param);
}

void UIFileDisk::openDiskScreen(const WndCallParam::Ptr& param)
{
    if (inManagedStack()) {
        UIManager::doNavWnd(param);
        return;
    }
    UINavigationController* nav = navigationController();
    const UIManager::WndClass make = UIManager::getWndClass(param->wndType());
    if (!nav || !make)
        return;
    UIBase* screen = make();
    screen->setCallParam(param);
    nav->pushViewController(screen, true);
}

void UIFileDisk::commitEditingStyle(UITableView*, UITableViewCellEditingStyle style, const NSIndexPath& indexPath)
{
    if (style != UITableViewCellEditingStyle::Delete)
        return;
    if (const FileInfoPtr file = m_list.data.value(indexPath.row()))
        removeFile(file);
}

void UIFileDisk::removeFile(const FileInfoPtr& file)
{
    const qint64 category = BusiIntf::getInstance().gshareInfo()->category();
    const QString fid = file->fid;
    const QPointer<UIFileDisk> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(), [self, file, fid, category] {
        QString msg;
        const int status = BusiIntf::getShareRemove(fid, category, &msg);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, file, status, msg] {
            if (status != 200) {
                ProgressHUDExt::instance().show(true, msg);
                return;
            }
            if (!self)
                return;
            // The list may have been loaded again meanwhile: the row is wherever the file is now.
            const qsizetype row = self->m_list.data.indexOf(file);
            if (row < 0)
                return;
            self->m_list.data.removeAt(row);
            if (self->m_table)
                self->m_table->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int>(row), 0)},
                                                      UITableViewRowAnimation::Fade);
        });
    });
}

void UIFileDisk::btnUploadClick(UIButton*)
{
    auto param = WndCallParam::init();
    param->setWndType(kWndFileSelect);
    param->setDelegate(this);
    param->setTag(111);
    param->setSuccfunc([](QObject* delegate, const WndCallParam::Ptr& result) {
        if (auto* disk = dynamic_cast<UIFileDisk*>(delegate))
            disk->doUploadFile(result);
    });
    param->setData(platform::Sandbox::documentsDirectory());
    openDiskScreen(param);
}

void UIFileDisk::rightHeaderButtonClick(UIButton* button)
{
    btnUploadClick(button);
}

void UIFileDisk::doUploadFile(const WndCallParam::Ptr& param)
{
    const QString path = param ? param->data().toString() : QString();
    if (getFileSize(path) <= 0) {
        hideTip(kEmptyUploadText);
        return;
    }
    addWait(diskLocalized("UIFileDisk_lb_Text_Uploading"));
    const QPointer<UIFileDisk> self(this);
    share_digest::md5OfFileInBackground(path, [self, path](std::optional<QString> md5) {
        if (!self)
            return;
        if (!md5) {
            self->hideTip(QString());
            return;
        }
        self->uploadFile(path, *md5);
    });
}

void UIFileDisk::uploadFile(const QString& path, const QString& md5)
{
    const std::shared_ptr<GroupShareInfo>& context = BusiIntf::getInstance().gshareInfo();
    const QString gid = context->gid();
    const qint64 category = context->category();
    const qint64 size = getFileSize(path);
    const QPointer<UIFileDisk> self(this);
    platform::DispatchQueuePtr queue = platform::DispatchQueue::createSerial(QStringLiteral("gshare.upload"));
    dispatch_async_counted(queue, [queue, gid, category, path, md5, size, self]() mutable {
        QString msg;
        const int status = BusiIntf::getShareUpload(gid, category, path, md5, size, 0, &msg);
        if (status != 200) {
            dispatch_async_counted(platform::DispatchQueue::main(), [self, msg] {
                if (self)
                    self->hideTip(msg);
            });
        } else {
            dispatch_async_counted(platform::DispatchQueue::main(), [self, path, md5] {
                // The copy lets the new file show as downloaded once the list names its MD5.
                const QString cached = getPathName(md5, filedisk_detail::fileExtension(path));
                if (!cached.isEmpty())
                    saveLocalFile(path, cached);
                if (!self)
                    return;
                self->stopWait();
                self->showData();
            });
        }
        queue.reset();
    });
}

std::optional<QString> UIFileDisk::getFileMd5(const QString& path)
{
    return share_digest::md5OfFile(path);
}

qint64 UIFileDisk::getFileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

QString UIFileDisk::cacheDirectory()
{
    return QDir(platform::Sandbox::documentsDirectory()).filePath(kDiskCacheFolderName);
}

QString UIFileDisk::getPathName(const QString& md5, const QString& ext)
{
    const std::optional<QString> name = filedisk_detail::cacheFileName(md5, ext);
    if (!name)
        return {};
    const QString folder = cacheDirectory();
    if (!QDir().mkpath(folder)) {
        LOG_ERROR("Error creating data path: %@", QStringLiteral("cannot make the folder %1").arg(folder));
        return {};
    }
    return QDir(folder).filePath(*name);
}

void UIFileDisk::saveLocalFile(const QString& source, const QString& dest)
{
    if (QFileInfo::exists(dest))
        return;
    if (!QFile::copy(source, dest)) {
        LOG_WARN("gshare: cannot copy %@ to %@", source, dest);
        return;
    }
    // A copy takes its source's permissions, and the source is the person's file from anywhere:
    // in the cache it is the user's alone, as everything the cache holds.
    QFile::setPermissions(dest, QFile::ReadOwner | QFile::WriteOwner);
}

void UIFileDisk::hideTip(const QString& text)
{
    stopWait();
    if (!m_lbTip)
        return;
    m_lbTip->setText(text);
    m_lbTip->setHidden(false);
    view()->bringSubviewToFront(m_lbTip);
    const quint64 generation = ++m_tipGeneration;
    const QPointer<UIFileDisk> self(this);
    runAfterDelay(kTipSeconds, [self, generation] {
        if (self && self->m_tipGeneration == generation && self->m_lbTip)
            self->m_lbTip->setHidden(true);
    });
}

void UIFileDisk::doBackClick(UIButton*)
{
    UIManager::doClose();
}
