#pragma once

#include "weibo/service/MsgBoxInterface.h"

#include "shell/core/BaseInterface.h"
#include "weibo/core/WeiboGuide.h"
#include "weibo/core/WeiboHomePage.h"
#include "weibo/core/WeiboShareEditor.h"

#include <QDateTime>
#include <QRectF>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class InterfaceFactory;
class UIScrollView;
class UIView;
class UIViewController;

// The microblog module's interface object: how the rest of the application reaches the
// microblog. At login it makes the message box's unread counter, the reading statistics and
// the session's caches, and at logout it takes them down again; it makes the microblog screens
// other modules show, hands out the unread counts, keeps the user's small files in the
// environment folder Documents/tovane/env (last-update times, recent mentions and tags, the
// guide and test-description markers) and words read counts and refresh times. Main thread.
class WeiboInterfaceInstance : public BaseInterface, public WeiboShareEditor, public WeiboHomePage, public WeiboGuide {
public:
    static constexpr qsizetype kRecentlyAtPeople = 5;
    // The last-update time's text in its file.
    static inline const QString kLastUpdateTimeFormat = QStringLiteral("yyyy/MM/dd   hh:mm:a");

    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's instance; none before the module is registered.
    static std::shared_ptr<WeiboInterfaceInstance> singleton();

    // Logged in: the counter (its first check at once), the statistics, the caches, in that order.
    void handleNotifyDidLogin() override;
    // The counter and the statistics stopped, the session's caches and the drafts list dropped.
    void handleNotifyWillLogout() override;
    void handleNotifyDidLogout() override;
    bool databaseUpdate(std::int64_t localVersion) override;

    // The message box's unread counts; 0 while logged out.
    quint64 newReceivedCommentCount() const;
    quint64 newReceivedAtWeiboCount() const;
    quint64 newReceivedAtReplyCount() const;
    quint64 newReceivedPraiseCount() const;
    // An unread check now, the 60-second rhythm restarted; nothing while logged out.
    void triggerMessageBoxPollingCheck();
    // One read of the topic, for the reading statistics; nothing while logged out.
    void addWeiboReadingCountByWeiboId(quint64 weiboId);

    // The heights of card-style microblog rows, for the session; none while logged out.
    std::optional<float> getCacheHeightOfCardWeibo(quint64 tid) const;
    void updateCacheHeight(float height, quint64 tid);

    // Screens; each belongs to the caller, none while the screen's maker is not installed.
    virtual UIViewController* createWeiBoFriendCircle();
    // Refreshes `screen` when it is a friend-circle screen; nothing otherwise.
    virtual void weiboFriendCircleRefreshView(UIViewController* screen);
    UIViewController* createWeiBoEditorWithShareImage(const UIImage& image, const UIImage& bigImg) override;
    UIViewController* createWeiBoEditorInPersonalHome() override;
    UIViewController* createWeiBoThemeSelectController() override;
    // One user's microblog list for a home page, which adds it as a child screen: `tableHeaderView`
    // above its rows, `refreshBlock` run on each pull, `scrollViewDidScrollBlock` on each scroll of
    // its table. `callBackBlock` (when given) receives what the page calls after its header's
    // height changed: it shows the header again while the list lives, and does nothing after; it
    // is empty when no list is made.
    UIViewController* personalWeiboViewControllerWithFrame(const QRectF& frame, quint64 uid,
                                                          UIViewController* parentViewController,
                                                          UIView* tableHeaderView, std::function<void()> refreshBlock,
                                                          std::function<void(UIScrollView*)> scrollViewDidScrollBlock,
                                                          std::function<void()>* callBackBlock);
    // The home page's face of the same list: no header of the page's and no blocks.
    UIViewController* createWeiboListOfUser(std::uint64_t uid, const QRectF& frame, UIViewController* parent,
                                            UIView* header) override;
    // The report screen for the account, not yet shown.
    UIViewController* createWeiboReportWithUserName(const QString& userName, quint64 userId);

    // The environment folder (not created here) and its files for the current user.
    static QString getEnvInfoSaveDirPath();
    static QString pathOfFileLastUpdateTime();
    static QString pathOfFileUserPersonalInfoInputGuideComplete();
    static QString pathOfFileTestDescriptionRead();
    static QString pathOfFileRecentlyAtPeople();
    static QString pathOfFileRecentWeiboTag();

    // When the list under the key was last refreshed: from the cache, else the file (an entry
    // that does not read is dropped from it); none when never.
    std::optional<QDateTime> getLastUpdateTimeForKey(const QString& key);
    // Records now for the key (the file keeps the minute).
    void updateLastUpdateTimeForKey(const QString& key);
    // "刚刚", "N分钟前", "今天a hh:mm" or "yyyy/MM/dd   a hh:mm"; "" for none.
    static QString descriptionOfUpdateTime(const std::optional<QDateTime>& date);

    // The guide marker: written (true) or deleted (false); complete when written or while the
    // process-wide ignore flag is set.
    static void markUserPersonalInfoInputGuideAsComplete(bool complete);
    // The guide's face: the marker written.
    void markPersonalInfoInputGuideComplete() override { markUserPersonalInfoInputGuideAsComplete(true); }
    static bool isUserPersonalInfoInputGuideComplete();
    static void markUserPersonalInfoInputGuideAsIgnore(bool ignore);
    static bool isUserPersonalInfoInputGuideIgnore();
    // The test-description marker, one for every user.
    static void markTestDescriptionAsRead(bool read);
    static bool isTestDescriptionRead();

    // The people mentioned last, newest first, at most 5.
    static QList<quint64> getUidOfRecentlyAtPeople();
    static void markRecentlyAtPeopleWithUid(quint64 uid);
    // The tags of "localRecommendWbTag.plist"; none without them.
    static QStringList getRecommendedWeiobTag();
    // The tags used last, newest first; the recommended ones until a list was written.
    static QStringList getRecentlyUsedWeiobTag();
    static void updateRecentlyUsedWeiobTag(const QStringList& tags);
    static void markRecentlyUsedWeiobTag(const QString& tag);
    static void unMarkRecentlyUnedWeiboTag(const QString& tag);

    // The personal home page's requests (YbNetReqWeibo).
    OperationPtr netReqEntpWbHomepageInfoWithUserID(quint64 uid, OperationBlock block) override;
    OperationPtr netReqEntpWbStatusWithUserID(quint64 uid, OperationBlock block) override;
    OperationPtr netReqEntpWbMarkVisitHomepageWithUserID(quint64 uid, OperationBlock block) override;
    OperationPtr netReqEntpWbSignWithOperationBlock(OperationBlock block) override;
    void deleteHomePersonalV2Manager() override;

    // "阅读 N": "" for 0, "阅读 1000", "阅读 1,001", "阅读 1.5万".
    static QString getGlancesStringNumber(quint64 count);

private:
    MsgBoxInterfacePtr msgBox;
    std::optional<QHash<QString, QDateTime>> dictLastUpdateTime;
    std::optional<QHash<quint64, float>> dictTVCellHeightOfCardWeibo;
    static std::atomic<bool> s_guideIgnored;
};
