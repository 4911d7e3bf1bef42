#pragma once

#include "weibo/controller/BaseWeiboViewController.h"

#include <QString>
#include <QVariantList>

#include <chrono>

// What the message box's four lists share: the first page straight from the server (no stored
// copy), the grey pull-down header and the "暂无数据" tip, the last-update time under the
// list's key, and the read mark: once the newest page has loaded the time is recorded and,
// half a second later, the list's unread count is set to 0 by its "…CountChanged" notice. A
// failed page marks nothing. A row opens the detail page of the topic it belongs to. The list
// keeps its own entries unless a subclass shows a list of the session's. Main thread.
class MessageBoxListViewController : public BaseWeiboViewController {
public:
    static constexpr std::chrono::milliseconds kReadDelay{500};
    static constexpr int kTipLabelTag = kNoDataLabelTag;

    // `updateKey` names the list's last-update time, `countNotification` the notice that sets
    // its unread count.
    MessageBoxListViewController(const QRectF& frame, UIViewController* parentVC, QString updateKey,
                                 QString countNotification);
    ~MessageBoxListViewController() override;

    void viewDidLoad() override;
    void createPullHeaderView() override;
    void createNoWeiboTipView() override;
    std::optional<QDateTime> getLastUpdateTime() override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // Sets the list's unread count to 0.
    void haveReadRefresh();

    const QString& updateKey() const { return m_updateKey; }
    const QString& countNotification() const { return m_countNotification; }

protected:
    // One answered page as the list keeps it.
    struct Page {
        QVariantList entries;
        qint64 lastSortId = 0;
    };
    template<typename Entry>
    static Page pageOf(const QList<std::shared_ptr<Entry>>& entries)
    {
        Page page;
        for (const auto& entry : entries)
            page.entries << QVariant::fromValue(entry);
        if (!entries.isEmpty())
            page.lastSortId = entries.constLast()->sortId;
        return page;
    }
    using PageOperation = WeiboSourceInterface::OperationPtr (*)(quint64 idMax, quint64 count,
                                                                 WeiboSourceInterface::OperationBlock block);
    using PageReader = Page (*)(const QVariant& result);

    // Asks for the page below the cursor and files its answer into the list's own entries: a
    // newest page replaces them, a later one is appended. The footer offers another page after a
    // full one; after a short one it hides, or says the end is reached when more than a page
    // is shown.
    void requestOwnPage(PageOperation operation, PageReader reader);
    // The chain of `first` then the base handler, both pushing from the list's parent.
    void setHandlerChain(const std::shared_ptr<BaseWeiboCellHandler>& first);
    // The topic a row's entry belongs to; none opens nothing.
    virtual YbQXEntpWeiboV2TopicPtr topicOfEntry(const QVariant& entry) const = 0;

    // The newest page loaded: its time recorded, the count cleared after kReadDelay.
    void markNewestPageRead();
    // A failed page: the footer offers it again when rows are shown; the text, when there is
    // one, in an error toast.
    void showPageFailure(const QString& errorText);
    // After every answer: the rows, the tip and a running pull-to-refresh ended.
    void finishAnswer();

    qsizetype entryCount() const override { return m_entries.size(); }
    QVariant entryAt(qsizetype row) const override { return m_entries.value(row); }
    void clearEntries() override { m_entries.clear(); }

private:
    void ownPageAnswered(quint64 idMax, const QString& errorText, bool success, const Page& page);

    QString m_updateKey;
    QString m_countNotification;
    QVariantList m_entries;
};
