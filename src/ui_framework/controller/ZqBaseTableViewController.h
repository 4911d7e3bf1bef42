#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"
#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UITableView.h"

#include <QPointer>

// A screen around one plain table that fills the room below the header. Subclasses answer the
// table's questions, as a rule by asking their cell-handler chain with their current data.
class ZqBaseTableViewController : public ZqBaseViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate {
public:
    ZqBaseTableViewController();
    ~ZqBaseTableViewController() override;

    // After the decorators' step: the table at (0, header height, view width, content height),
    // clear, without separators, with this screen as its delegate and data source.
    void initContentView() override;

    // The base shows an empty table.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // Scroll events of the table go to the screen's own (and from there to its decorators).
    void scrollViewWillBeginDragging(UIScrollView* s) override { ZqBaseViewController::scrollViewWillBeginDragging(s); }
    void scrollViewDidScroll(UIScrollView* s) override { ZqBaseViewController::scrollViewDidScroll(s); }
    void scrollViewDidEndDecelerating(UIScrollView* s) override { ZqBaseViewController::scrollViewDidEndDecelerating(s); }
    void scrollViewDidEndDragging(UIScrollView* s, bool d) override { ZqBaseViewController::scrollViewDidEndDragging(s, d); }
    void scrollViewDidScrollToTop(UIScrollView* s) override { ZqBaseViewController::scrollViewDidScrollToTop(s); }

    UITableView* contentTableView() const { return m_table; }
    ZqBaseCellHandler* cellHandler() const { return m_cellHandler.get(); }
    void setCellHandler(std::unique_ptr<ZqBaseCellHandler> handler) { m_cellHandler = std::move(handler); }

private:
    QPointer<UITableView> m_table; // owned by the screen's view
    std::unique_ptr<ZqBaseCellHandler> m_cellHandler;
};
