#pragma once

#include "weibo/controller/BaseWeiboViewController.h"

// The microblogs of one topic inside the topic page, 20 a page from the keyword search, drawn
// with the topic page's cards. Each page keeps its own list, filled from its own answers, so a
// topic page opened from another one leaves that one's rows alone; the session's topic list
// (`arrTheme`) is still filled by the data source. "ReloadWeibo" draws the rows again; a short
// page ends the list. A drawn row records reads; a tapped one opens its detail page. Main thread.
class ThemeWeiboViewController : public BaseWeiboViewController {
public:
    ThemeWeiboViewController(const QRectF& frame, QString themeName, UIViewController* parentVC);
    ~ThemeWeiboViewController() override;

    void viewDidLoad() override;
    void createPullHeaderView() override;
    void createNoWeiboTipView() override;
    void creatWeiboCellHeadler() override;
    void handleNotify(const platform::Notification& notification) override;
    void triggerTopicWork() override;

    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    const QString& themeName() const { return m_themeName; }

protected:
    qsizetype entryCount() const override { return m_topics.size(); }
    QVariant entryAt(qsizetype row) const override;
    void clearEntries() override { m_topics.clear(); }

private:
    void pageAnswered(quint64 idMax, const QString& errorText, bool success, const QList<YbQXEntpWeiboV2TopicPtr>& page);

    QString m_themeName;
    QList<YbQXEntpWeiboV2TopicPtr> m_topics;
};
