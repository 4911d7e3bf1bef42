#pragma once

#include "weibo/controller/messagebox/MessageBoxListViewController.h"

// The message box's microblogs that mention the user. It shows the session's mention list
// (`arrMessageBoxWeibo`) itself, which the data source empties for a newest page and fills page
// by page, and which a praise or deletion elsewhere changes before "ReloadWeibo", on which the
// table is drawn again. A short page ends the list. Main thread.
class AtMyWeiboViewController : public MessageBoxListViewController {
public:
    static inline const QString kUpdateKey = QStringLiteral("YbQXVwCtrlMessageBoxAtMyWeibo");

    AtMyWeiboViewController(const QRectF& frame, UIViewController* parentVC);
    ~AtMyWeiboViewController() override;

    void creatWeiboCellHeadler() override;
    void triggerTopicWork() override;
    void handleNotify(const platform::Notification& notification) override;

protected:
    YbQXEntpWeiboV2TopicPtr topicOfEntry(const QVariant& entry) const override;
    qsizetype entryCount() const override;
    QVariant entryAt(qsizetype row) const override;
    // Empties the session's mention list.
    void clearEntries() override;

private:
    void pageAnswered(quint64 idMax, const QString& errorText, bool success);
};
