#pragma once

#include "secondary/feedback/controller/detail/FeedbackPageFlow.h"

#include "ui_framework/category/UIView_FrameUtil.h"
#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UITableView.h"
#include "uikit/UITextView.h"

#include <cstdint>

class UIButton;
class UIImageView;
class UILabel;

// The feedback page: a box for a suggestion of at most 140 characters with its counter and
// clear button, the send button in the header, and below it the user's questions with their
// answers, newest first. It belongs to one user id and one product id, fixed when it is made;
// opening it fetches the answers of open questions, and a suggestion left unsent comes back
// at the next opening. Looks may come from the resource property
// list "YbVwCtrlUserFeedback.res". Main thread.
class YbVwCtrlUserFeedback : public ZqBaseViewController,
                             public UITableViewDataSource,
                             public UITableViewDelegate,
                             public UITextViewDelegate,
                             private FeedbackPage {
public:
    static constexpr int kInputPanelHeight = 128;

    YbVwCtrlUserFeedback(std::int64_t wemUid, bool anonymous, const QString& productName, std::int64_t productId,
                         const QString& appVersion);
    ~YbVwCtrlUserFeedback() override;

    void initContentView() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    // A suggestion left unsent is kept for the page's next opening.
    bool keepsTypedTextOnLeaving() const override { return true; }

    void rightHeaderButtonClick(UIButton* button) override;
    void OnClearText();
    void onBack();
    void updateContextInputCount(UITextView* textView);
    void refreshTableView() { m_flow.refreshTableView(); }
    void updateFeedbackAnswer() { m_flow.updateFeedbackAnswer(); }
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const;

    void textViewDidChange(UITextView* textView) override { updateContextInputCount(textView); }
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void scrollViewWillBeginDecelerating(UIScrollView*) override { endPageEditing(); }
    void scrollViewWillBeginDragging(UIScrollView* s) override { ZqBaseViewController::scrollViewWillBeginDragging(s); }
    void scrollViewDidScroll(UIScrollView* s) override { ZqBaseViewController::scrollViewDidScroll(s); }
    void scrollViewDidEndDecelerating(UIScrollView* s) override { ZqBaseViewController::scrollViewDidEndDecelerating(s); }
    void scrollViewDidEndDragging(UIScrollView* s, bool d) override { ZqBaseViewController::scrollViewDidEndDragging(s, d); }
    void scrollViewDidScrollToTop(UIScrollView* s) override { ZqBaseViewController::scrollViewDidScrollToTop(s); }

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&) override { endPageEditing(); }

    const YbVwCtrlUserFeedbackInternal& h_Internal() const { return m_flow.state(); }
    UITableView* tbv4History() const { return m_tbv4History; }
    UILabel* lbInputLeft() const { return m_lbInputLeft; }
    UIButton* btnClearText() const { return m_btnClearText; }
    UITextView* txt4Suggest() const { return m_txt4Suggest; }
    UIButton* btnBack() const { return m_btnBack; }
    UIButton* btnSend() const { return m_btnSend; }

private:
    UITextView* suggestionTextView() const override { return m_txt4Suggest; }
    void updateContextInputCount() override { updateContextInputCount(m_txt4Suggest); }
    void reloadHistoryTable() override;
    void endPageEditing() override;
    // The image of the resource list's key, when the list names one.
    QString resourceImage(const QString& key) const;

    FeedbackPageFlow m_flow;
    UITableView* m_tbv4History = nullptr;  // owned by the view
    UILabel* m_lbInputLeft = nullptr;      // owned by the view
    UIButton* m_btnClearText = nullptr;    // owned by the view
    UITextView* m_txt4Suggest = nullptr;   // owned by the view
    UIButton* m_btnBack = nullptr;         // owned by the view
    UIButton* m_btnSend = nullptr;         // owned by the view
    UIImageView* m_topBar = nullptr;       // owned by the view
    UIImageView* m_clientOpPannel = nullptr; // owned by the view
    UIImageView* m_suggestText = nullptr;  // owned by the view
    UIImageView* m_clientArea = nullptr;   // owned by the view
};
