#pragma once

#include "chat/controller/RecentDecorator.h"
#include "chat/controller/RecentHandler.h"
#include "chat/view/SwipeTableViewCell.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "message/RecentInfo.h"

#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class RecentCell;
class RecentSearchHeader;
// The conversation list on the chat tab or, as the subscription folder, the list of
// subscription accounts. It holds the rows shown (pinned first, then newest first), loads the
// stored rows once in the background and, in the list, only then lets the IM service connect;
// it merges the rows its decorators hand it, pins and removes rows from a row's swipe buttons,
// saves what changed and shows the unread total on the chat tab and the application icon.
//
// The rows' own work is done by two chains built by the chat-screen factory: the decorators
// (events from the message services) and the row handlers (names, counts, cells, taps).
// Main thread only, except where said.
class RecentViewController : public ZqBaseViewController,
                             public UITableViewDataSource,
                             public UITableViewDelegate,
                             public SwipeTableViewCellDelegate {
public:
    static constexpr qreal kRowHeight = 64.5;
    static inline const QString kPublicRecentRedDotIsShow = QStringLiteral("PublicRecentRedDotIsShow");

    RecentViewController();
    ~RecentViewController() override;

    // The list's rows, in display order.
    QList<RecentInfoPtr>& recentMessages() { return m_recentMessages; }
    UITableView* tableView() const { return m_tableView; }
    RecentDecorator* decorator() const { return m_decorator.get(); }
    void setDecorator(std::shared_ptr<RecentDecorator> decorator) { m_decorator = std::move(decorator); }
    RecentHandler* handler() const { return m_handler.get(); }
    // Shared so that the loading queue can hold the chain weakly.
    void setHandler(std::shared_ptr<RecentHandler> handler) { m_handler = std::move(handler); }
    // The chain for work on other queues (a decorator filling a new row), held weakly there.
    std::weak_ptr<RecentHandler> handlerChain() const { return m_handler; }
    // The subscription folder: its own rows of kind 4004 only; it leaves the IM service alone.
    bool isPspController() const { return m_isPspController; }
    void setIsPspController(bool folder) { m_isPspController = folder; }
    // Whether rows of `type` belong in this list.
    bool showsRowType(quint32 type) const;
    // Key of the conversation last opened from the list; emptied each time the list shows.
    const QString& curSelectUid() const { return m_curSelectUid; }
    void setCurSelectUid(const QString& key) { m_curSelectUid = key; }
    bool isHistoryLoaded() const { return m_isHistoryLoaded; }
    UIView* emptyView() const { return m_emptyView; }
    const QList<QPointer<UIView>>& headerViewCaches() const { return m_headerViewCaches; }
    UITableViewCell* headerCell() const { return m_headerCell; }
    // The address book's search in the table header; none in the folder or without the maker.
    RecentSearchHeader* searchComponent() const { return m_searchComponent.get(); }
    static constexpr qreal kSearchBarHeight = 44;
    static inline const QString kHeaderCellIdentifier = QStringLiteral("RecentHeaderCell");
    static inline const QString kDefaultCellIdentifier = QStringLiteral("DefaultCell");

    void initNavigationHeader() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void leftHeaderButtonClick(UIButton* button) override;
    void rightHeaderButtonClick(UIButton* button) override;
    // Gives up the keyboard when the search bar holds it.
    void hideKeyboard();

    // Loads the stored rows once (a background queue fills them through the handler chain),
    // then, in the list, allows the IM connection and logs in. The rows come with their order,
    // counts and send states; of the names only those of the first
    // ChatRecentHandler::kRowsReadAtOnce rows, the rest following once the list shows; the send
    // states of the group rows past those follow as soon as they are read, and the connection,
    // which needs every group's newest message, and historyDataDidLoad() come with them.
    void loadHistoryData();
    // Keeps the rows this list shows, pushes the unread total (list only), reloads the table.
    void reloadTable();
    // Merges a new or updated row: a row of the same kind and key gives way to it, or keeps
    // its place and counts the newer's unread when it is the newer itself; the order is kept
    // and the row saved. Rows of kinds this list does not show are ignored.
    void addNewRecentMessage(const RecentInfoPtr& row);
    // Runs `change` (a merge of a row built elsewhere) with the other changes that reach the
    // list before the main queue's next turn; the mode filter, the badges and the table follow
    // once for all of them, so a burst of messages costs one reload, not one per message.
    using Change = std::function<void(RecentViewController& list)>;
    void applyInTurn(Change change);
    // The row of that kind and key in the list; none when absent.
    RecentInfoPtr recentInfoFor(quint32 type, const QString& key) const;
    // Redraws the one row (after a decorator changed its fields on the main thread); a row
    // not in the list is ignored.
    void reloadRecentInfo(const RecentInfoPtr& row);
    // The unread total on the application icon (at most 99), the chat tab and the decorators.
    void setUnreadMsgCount(quint64 count);
    // Header views stacked above the rows, in their own section; the list keeps them in the
    // header cell while they are added. Adding one present moves it to the bottom; removing a
    // missing one does nothing. A removed view is handed back, not deleted.
    void addTableHeaderView(UIView* view);
    void removeTableHeaderView(UIView* view);
    void reloadTableHeaderView();
    // Scrolls to the next row with unread messages; `n` above 1 looks past the first visible
    // row.
    void scrollUnreadCellToVisible(int n);
    // The two swipe buttons of a row: pin and remove.
    static QList<SwipeTableViewCell::UtilityButton> rightButtons();
    // A conversation cell of that reuse identifier made while the stored rows loaded, with the
    // list's swipe buttons; none once the cells made ahead are used up (the caller makes one).
    // The caller takes it.
    RecentCell* takePreparedCell(const QString& identifier);
    // How many of the cells made ahead are still unused.
    qsizetype preparedCellCount() const { return qsizetype(m_preparedCells.size()); }

    // Table.
    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    bool canEditRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    NSIndexPath willSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didTriggerRightUtilityButtonWithIndex(SwipeTableViewCell* cell, int index) override;

    // Counted writes on "global_serial_queue", of the row's stored fields as they are now (the
    // list's and its decorators' alike, so that writes of a row keep their order).
    static void saveInBackground(const RecentInfo& row);
    static void removeInBackground(const RecentInfo& row);

private:
    void buildViews();
    // The section of the conversation rows (the header cell's comes first).
    int rowsSection() const;
    void togglePin(const RecentInfoPtr& row);
    void removeRow(const RecentInfoPtr& row);
    UITableViewCell* conversationCell(const RecentInfoPtr& row);
    // The first row, still first, drawn again with the badges (after the batch, in one).
    void refreshFirstRow(const RecentInfoPtr& row);
    void applyPendingChanges();
    // The names the handlers found for the stored rows past the first screen, each pair the
    // list's row and the copy named in its place; a row named meanwhile (a newer message, a
    // profile change) keeps its name, and the cells shown of the rows named are drawn again.
    void takeLateNames(const QList<std::pair<RecentInfoPtr, RecentInfoPtr>>& named);
    // The send states read for the stored group rows past the first screen, each pair the list's
    // row and the copy read in its place; a row that took a newer message meanwhile keeps its own.
    void takeLateStates(const QList<std::pair<RecentInfoPtr, RecentInfoPtr>>& read);
    // Makes the cells of the rows a first screen shows while the main thread waits for the
    // stored rows, so that their arrival costs only filling them in.
    void prepareFirstScreenCells();
    // Gives a swipe cell the list's buttons, once.
    void setUpSwipeButtons(SwipeTableViewCell* cell);

    QList<RecentInfoPtr> m_recentMessages;
    UITableView* m_tableView = nullptr; // owned by the view
    UIView* m_emptyView = nullptr;      // owned by the view
    QList<QPointer<UIView>> m_headerViewCaches; // held by the header cell while shown
    // One cell for the whole life of the list; the table owns it once it has shown it.
    UITableViewCell* m_headerCell = nullptr;
    bool m_headerCellShown = false;
    bool m_isPspController = false;
    bool m_isHistoryLoaded = false;
    // The changes of this turn (applyInTurn) and what their batch left to redraw.
    QList<Change> m_pendingChanges;
    bool m_inBatch = false;
    bool m_reloadAfterBatch = false;
    QList<RecentInfoPtr> m_rowsToRefresh;
    QString m_curSelectUid;
    std::shared_ptr<RecentHandler> m_handler;
    std::shared_ptr<RecentDecorator> m_decorator;
    std::unique_ptr<RecentSearchHeader> m_searchComponent;
    // Cells made ahead for the first screen, of the common one-to-one identifier; owned until taken.
    std::vector<std::unique_ptr<RecentCell>> m_preparedCells;
};
