#pragma once

#include "group/filedisk/UIBase.h"
#include "group/share/GroupShareRecords.h"

#include "uikit/UITableView.h"

#include "foundation/event/NotificationObservers.h"

#include <QList>
#include <QPointer>

class UIFileDiskCell;
class UILabel;

// The group's files screen (window type 2): the disk's quota as a bar and a text, and its
// first 50 files with icon, size, uploader, date and whether a copy is on the device. Tapping
// a file with a copy previews it, tapping another downloads it into the cache; swiping a row
// removes the file from the disk, keeping the copy. It reads the disk to show from the share
// context (BusiIntf::gshareInfo()), which its opener fills. Main thread.
//
// Cached copies live in Documents/gsfiles, one per content: "<md5>.<extension>" (see
// getPathName()). After every download attempt "filediskRefresh" is posted with
// {"filename": the cache path}, and every files screen redraws the rows of that path.
class UIFileDisk : public UIBase, public UITableViewDataSource, public UITableViewDelegate {
public:
    static inline const QString kRefreshNotification = QStringLiteral("filediskRefresh");
    static inline const QString kDownloadFailedText = QStringLiteral("文件下载失败");
    static inline const QString kEmptyUploadText = QStringLiteral("选择的文档为空，上传失败");
    static constexpr double kDownloadFailedSeconds = 1.5;
    static constexpr double kTipSeconds = 2;
    static constexpr double kFirstLoadDelaySeconds = 0.15;
    static constexpr qreal kTableTop = 120;

    UIFileDisk() = default;
    ~UIFileDisk() override;

    const GroupShareList& list() const { return m_list; }
    const QList<GroupShareMemberInfo>& groupMembers() const { return m_groupMembers; }
    UITableView* table() const { return m_table; }
    // The quota bar's share in use, from 0 to 1.
    double progress() const { return m_progressValue; }
    UILabel* lbProgress() const { return m_lbProgress; }
    UILabel* lbTip() const { return m_lbTip; }

    void loadView() override;
    void initNavigationHeader() override;
    void initContentView() override;
    void viewDidLoad() override;

    // Loads quota and list behind the wait overlay; the requests run on a worker.
    void showData();
    void showProgress();
    void showShareList();

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    bool canEditRowAtIndexPath(UITableView*, const NSIndexPath&) override { return true; }
    void commitEditingStyle(UITableView* tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) override;

    // Downloads the row's file into its cache path on a queue of its own, unless it is there.
    void doDownClick(UIFileDiskCell* cell, int row);
    // Redraws the rows whose cache path is the notification's "filename".
    void doRefreshDisk(const platform::Notification& notification);
    // Previews the cached copy of the file in the disk's preview screen.
    void openFile(const FileInfoPtr& file);

    // Opens the file selection at the Documents folder; the chosen file goes to doUploadFile().
    // The header's right button ("上传") calls it.
    void btnUploadClick(UIButton* sender);
    void rightHeaderButtonClick(UIButton* button) override;
    // Uploads the file whose path is the parameter's `data`.
    void doUploadFile(const WndCallParam::Ptr& param);

    // The MD5 of a file's content as 32 lower-case hex digits; none when it cannot be read.
    static std::optional<QString> getFileMd5(const QString& path);
    static qint64 getFileSize(const QString& path);
    // The cache path of a content (Documents/gsfiles/<md5>.<extension>), making the folder when
    // missing. Empty when the MD5 or the extension is not fit for a file name, or the folder
    // cannot be made: such a file never counts as downloaded.
    static QString getPathName(const QString& md5, const QString& ext);
    // The cache folder, Documents/gsfiles.
    static QString cacheDirectory();
    // Copies a file; an existing destination stays.
    static void saveLocalFile(const QString& source, const QString& dest);
    // Removes the wait overlay and shows the tip with the text for kTipSeconds.
    void hideTip(const QString& text);

    void doBackClick(UIButton* sender) override;

private:
    void configureCell(UIFileDiskCell* cell, const FileInfoPtr& file) const;
    static bool isDownloaded(const FileInfo& file);
    void removeFile(const FileInfoPtr& file);
    void uploadFile(const QString& path, const QString& md5);
    // Opens the disk screen of the parameter's window type over this one: through the manager
    // when it drives this stack, else pushed on this screen's stack.
    void openDiskScreen(const WndCallParam::Ptr& param);

    GroupShareList m_list;
    QList<GroupShareMemberInfo> m_groupMembers; // never filled: uploaders stay unnamed
    QPointer<UITableView> m_table;
    QPointer<UIView> m_progress;
    QPointer<UIView> m_progressFill;
    double m_progressValue = 0;
    QPointer<UILabel> m_lbProgress;
    QPointer<UILabel> m_lbTip;
    quint64 m_tipGeneration = 0;
    NotificationObservers m_observers;
};
