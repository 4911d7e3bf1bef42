#pragma once

#include "ui_framework/category/UIView_FrameUtil.h"
#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UITableView.h"

#include <QPointer>

// The base of the settings screens: a grouped table of 44-point rows below the header, down to
// the bottom of the view, on the settings' background, with the screen as its data source and
// delegate. Main thread.
class SettingsTableViewController : public ZqBaseViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate {
public:
    static constexpr qreal kRowHeight = 44;

    ~SettingsTableViewController() override;

    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const;
    // None once the screen has let it go.
    UITableView* tableView() const { return m_tableView; }

    void initContentView() override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return kRowHeight; }

    // Scroll events of the table go to the screen's own (and from there to its decorators).
    void scrollViewWillBeginDragging(UIScrollView* s) override { ZqBaseViewController::scrollViewWillBeginDragging(s); }
    void scrollViewDidScroll(UIScrollView* s) override { ZqBaseViewController::scrollViewDidScroll(s); }
    void scrollViewDidEndDecelerating(UIScrollView* s) override { ZqBaseViewController::scrollViewDidEndDecelerating(s); }
    void scrollViewDidEndDragging(UIScrollView* s, bool d) override { ZqBaseViewController::scrollViewDidEndDragging(s, d); }
    void scrollViewDidScrollToTop(UIScrollView* s) override { ZqBaseViewController::scrollViewDidScrollToTop(s); }

protected:
    // Detaches the table and deletes it.
    void releaseTableView();

private:
    QPointer<UITableView> m_tableView; // owned by the screen's view
};
