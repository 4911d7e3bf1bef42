#pragma once

#include "find_friend/junior_and_senior/controller/detail/WelcomePagedListViewController.h"
#include "find_friend/junior_and_senior/db/JuniorInfo.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "foundation/event/NotificationObservers.h"

#include <QPointer>

#include <memory>

class MyJuniorListService;

// "我的学弟学妹": the tutor's home in the freshman welcome. The juniors the tutor agreed to
// tutor, the stored ones first, then the server's pages, below the entry row "新生请求" (row 0
// in every state) with its red point while requests wait unread; a junior's row opens a chat
// with the junior. The tutor's avatar in the header opens the sign-up form, and back skips the
// form when it lies right below. Main thread.
class MyJuniorBrotherAndSisterViewController : public WelcomePagedListViewController<JuniorInfo> {
public:
    static inline const QString kFailureText = QStringLiteral("获取我的学弟学妹失败");
    // The event raised when the juniors' application messages may have changed.
    static constexpr std::uint32_t kApplyMessagesEvent = 1906;
    MyJuniorBrotherAndSisterViewController();
    ~MyJuniorBrotherAndSisterViewController() override;

    void initData() override;
    void initContentView() override;
    void initNavigationHeader() override;
    void loadMoreData() override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    void addObservers();
    void removeobservers();
    // Event 1906 (from any thread): asks again whether an application waits unread and shows
    // the answer on row 0.
    void handleNotify(const platform::Notification& notification);
    void handleAddNewJunior();
    void handleNotify_LoginUserAvatarDidChanged();
    void avatarDidClick();
    // Pops to the screen below the sign-up form when the form lies right below, else this screen.
    void leftHeaderButtonClick(UIButton* button) override;

    const JuniorInfoList& myJuniorsArray() const { return records(); }
    qint64 applyCount() const { return m_applyCount; }
    CircleAvatarView* avatarView() const { return m_avatarView; }
    MyJuniorListService& myService();

protected:
    int rowCount() const override { return int(records().size()) + 1; }
    QVariant rowData(int row) const override { return row == 0 ? QVariant(m_applyCount) : recordData(row - 1); }
    std::unique_ptr<ZqBaseCellHandler> makeCellHandler() override;
    void readStoredRecords(std::function<void(const Page& records)> done) override;
    void storeRecords(const Page& page) override;
    void requestFirstPage(PageSuccess success, PageFailure failure) override;
    void requestNextPage(PageSuccess success, PageFailure failure) override;
    QString failureText() const override { return kFailureText; }
    QString loadingText() const override { return QStringLiteral("加载中...."); }

private:
    // Asks the store on a global queue; sets the count on the main queue while the screen lives,
    // reloading row 0 when asked. Any thread.
    static void checkUnreadApplications(const QPointer<MyJuniorBrotherAndSisterViewController>& self, bool reloadEntryRow);
    static bool isSignUpForm(const UIViewController* screen);

    std::unique_ptr<MyJuniorListService> m_myService;
    qint64 m_applyCount = 0;
    QPointer<CircleAvatarView> m_avatarView; // owned by the header
    // Made on the main thread for the event's handler, which may run on another.
    QPointer<MyJuniorBrotherAndSisterViewController> m_self;
    NotificationObservers m_observers;       // last: its registrations go first
};
