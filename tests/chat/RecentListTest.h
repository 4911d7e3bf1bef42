#pragma once

// A fixture for the conversation list: the list in a navigation controller under the main tab
// bar's base, on the chat fixture's databases, with a row handler that fills rows from their
// keys and a decorator that records what reaches the end of the chain.
#include "ChatScreenTest.h"

#include "chat/controller/RecentMessages.h"
#include "chat/controller/RecentNetWorkStatusDecorator.h"
#include "chat/controller/RecentViewController.h"
#include "chat/controller/TabRecentDecorator.h"
#include "chat/view/RecentCell.h"

#include "ui_framework/controller/UIBaseTabBarController.h"
#include "ui_framework/view/BadgeView.h"

#include "im/service/IMService.h"
#include "message/db/RecentDao.h"

#include "foundation/dispatch/GlobalSerialQueue.h"

#include "testsupport/FakeServices.h"

#include "uikit/UINavigationController.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace chattest {

// Holds the naming of the rows of some keys, on whichever queue names them, until opened.
class NameGate {
public:
    void hold(QSet<QString> keys)
    {
        const std::lock_guard lock(m_mutex);
        m_held = std::move(keys);
    }
    void open()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_held.clear();
        }
        m_opened.notify_all();
    }
    void passThrough(const QString& key)
    {
        std::unique_lock lock(m_mutex);
        m_opened.wait(lock, [&] { return !m_held.contains(key); });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    QSet<QString> m_held;
};

// Serves every row: the name comes from `names` (by key; the key itself when absent) once the
// gate lets it pass, the unread count from `unread` (by key) on loading; its cells are
// RecentCells, counted per key as they are made.
class KeyRowsHandler : public RecentHandler {
public:
    KeyRowsHandler(RecentViewController* list, std::shared_ptr<NameGate> gate)
        : RecentHandler(list, nullptr)
        , m_gate(std::move(gate))
    {
    }
    void updateUserInfo(const RecentInfoPtr& row) override
    {
        filledOnMainThread = filledOnMainThread || QThread::currentThread() == qApp->thread();
        connectAllowedWhileFilling = connectAllowedWhileFilling || im::IMService::instance()->canConnect();
        m_gate->passThrough(row->strUid);
        row->name = names.value(row->strUid, row->strUid);
    }
    void updateOwnUnreadCounts(const QList<RecentInfoPtr>& rows) override
    {
        for (const RecentInfoPtr& row : rows)
            row->uNofityNum = unread.value(row->strUid);
    }
    UITableViewCell* cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView) override
    {
        auto* cell = static_cast<RecentCell*>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("RecentCell")));
        if (!cell)
            cell = new RecentCell(UITableViewCellStyle::Default, QStringLiteral("RecentCell"));
        cell->setCellDelegate(this);
        cell->showRecentInfo(row);
        cell->nameLabel()->setText(row->name.isEmpty() ? row->strUid : row->name);
        cell->contentLabel()->setText(row->strDetail);
        cell->setNotifyNum(row->uNofityNum);
        cell->extraButton()->setHidden(row->stickTime == 0);
        ++cellsMade[row->strUid];
        return cell;
    }
    UITableViewCell* cellRowForPspMessage(const RecentInfoPtr& row, UITableView* tableView) override
    {
        ++folderRowsMade;
        return cellRowForMessage(row, tableView);
    }
    void didSelectRow(const RecentInfoPtr& row) override { selected.append(row); }

    QHash<QString, QString> names;
    QHash<QString, quint64> unread;
    std::atomic<bool> filledOnMainThread{false};
    std::atomic<bool> connectAllowedWhileFilling{false};
    QHash<QString, int> cellsMade;
    int folderRowsMade = 0;
    QList<RecentInfoPtr> selected;

private:
    std::shared_ptr<NameGate> m_gate;
};

// The end of the decorator chain: what the list told it.
class RecordingRecentDecorator : public RecentDecorator {
public:
    using RecentDecorator::RecentDecorator;
    void historyDataDidLoad() override
    {
        ++loaded;
        connectAllowedAtLoad = im::IMService::instance()->canConnect();
        rowsAtLoad = controller()->recentMessages().size();
    }
    void unreadMessageChange(quint64 count) override { unreadTotals.append(count); }

    int loaded = 0;
    bool connectAllowedAtLoad = false;
    qsizetype rowsAtLoad = -1;
    QList<quint64> unreadTotals;
};

class RecentListTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        im::IMService::instance()->setCanConnect(false);
    }
    void TearDown() override
    {
        // A test that failed with names held must not leave the loading waiting.
        nameGate->open();
        ChatScreenTest::TearDown();
        // The list allows the IM service to connect: put back the process's default.
        im::IMService::instance()->setCanConnect(false);
    }

    // A stored conversation row.
    static RecentInfoPtr storeRow(quint32 type, const QString& key, quint32 time, const QString& detail = {}, quint32 stick = 0)
    {
        auto row = std::make_shared<RecentInfo>();
        row->dwType = type;
        row->strUid = key;
        row->dwTime = time;
        row->strDetail = detail;
        row->stickTime = stick;
        RecentDao::instance().addRecentInfo(*row);
        return row;
    }
    // A row as a decorator hands it to the list.
    static RecentInfoPtr newRow(quint32 type, const QString& key, quint32 time, const QString& detail, quint64 unread)
    {
        auto row = std::make_shared<RecentInfo>();
        row->dwType = type;
        row->strUid = key;
        row->dwTime = time;
        row->strDetail = detail;
        row->uNofityNum = unread;
        row->name = key;
        return row;
    }

    // Opens the list (or the folder) and waits for its stored rows; with the network row's link
    // or the address book's tab strip at the head of the chain when asked.
    void openList(bool folder = false, bool networkRow = false, bool tabStrip = false)
    {
        list = ZqBaseViewController::create<RecentViewController>();
        list->setIsPspController(folder);
        auto recorder = RecentDecorator::make<RecordingRecentDecorator>(list, nullptr);
        recording = recorder.get();
        std::shared_ptr<RecentDecorator> head = recorder;
        if (networkRow)
            head = RecentDecorator::make<RecentNetWorkStatusDecorator>(list, head);
        if (tabStrip)
            head = RecentDecorator::make<TabRecentDecorator>(list, head);
        list->setDecorator(head);
        auto rows = std::make_shared<KeyRowsHandler>(list, nameGate);
        rows->names = names;
        rows->unread = unread;
        handler = rows.get();
        list->setHandler(rows);
        navigation = new UINavigationController(list);
        navigation->setNavigationBarHidden(true);
        tabs = new UIBaseTabBarController();
        tabs->setViewControllers({navigation});
        window->setRootViewController(tabs);
        ASSERT_TRUE(testsupport::waitUntil([this] { return recording->loaded > 0; }));
        layout();
    }
    void layout()
    {
        list->tableView()->layoutIfNeeded();
    }
    // A finger's leftward swipe over the row, at the pace of a real one.
    void swipeRow(int row)
    {
        layout();
        UITableView* table = list->tableView();
        const NSIndexPath path = NSIndexPath::indexPathForRow(row, table->numberOfSections() - 1);
        const QPointF centre = table->convertRectToView(table->rectForRowAtIndexPath(path), nullptr).center();
        uikittest::touchDown(centre);
        for (int step = 1; step <= 10; ++step) {
            advance(std::chrono::milliseconds(20));
            uikittest::touchMove(centre - QPointF(16.0 * step, 0));
        }
        advance(std::chrono::milliseconds(200));
        uikittest::touchUp(centre - QPointF(160, 0));
        advance(std::chrono::milliseconds(400));
    }
    // The rows as "kind:key", in display order.
    QStringList shownRows() const
    {
        QStringList keys;
        for (const RecentInfoPtr& row : list->recentMessages())
            keys.append(QStringLiteral("%1:%2").arg(row->dwType).arg(row->strUid));
        return keys;
    }
    // The stored rows as "kind:key|time|detail|stick", newest first, once the writes ran.
    static QStringList storedRows()
    {
        global_serial_queue()->sync([] {});
        QStringList rows;
        for (const RecentInfoPtr& row : RecentDao::instance().getAllRecentInfo())
            rows.append(QStringLiteral("%1:%2|%3|%4|%5").arg(row->dwType).arg(row->strUid).arg(row->dwTime.load()).arg(row->strDetail).arg(row->stickTime));
        return rows;
    }
    RecentCell* cellAt(int row)
    {
        layout();
        const int section = list->tableView()->numberOfSections() - 1;
        return dynamic_cast<RecentCell*>(list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section)));
    }
    QString tabBadgeText() const
    {
        auto* badge = dynamic_cast<BadgeView*>(tabs->badgeViewAtIndex(0));
        return badge && !badge->isHidden() ? badge->badgeText() : QString();
    }

    testsupport::FakeServices services;
    QHash<QString, QString> names;               // handed to the handler on opening
    QHash<QString, quint64> unread;              // handed to the handler on opening
    std::shared_ptr<NameGate> nameGate = std::make_shared<NameGate>();
    RecentViewController* list = nullptr;        // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the tab bar controller
    UIBaseTabBarController* tabs = nullptr;      // owned by the window
    KeyRowsHandler* handler = nullptr;           // owned by the list
    RecordingRecentDecorator* recording = nullptr; // owned by the list
};

} // namespace chattest
