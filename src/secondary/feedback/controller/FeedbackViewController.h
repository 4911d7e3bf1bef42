#pragma once

#include "secondary/feedback/controller/detail/FeedbackPageFlow.h"

#include "ui_framework/category/UIView_FrameUtil.h"

#include "uikit/UITableView.h"
#include "uikit/UITextView.h"
#include "uikit/UIViewController.h"

#include <cstdint>

class UIButton;
class UIImageView;
class UILabel;

// The feedback page built in code with a look of its own ("关于产品", a "提交" bar button, a
// white panel holding the counter, the clear button, the box and the history). It behaves as
// YbVwCtrlUserFeedback does, except that a failed submission shows no toast and its rows have
// no separator lines. No screen opens it. Main thread.
class FeedbackViewController : public UIViewController,
                               public UITableViewDataSource,
                               public UITableViewDelegate,
                               public UITextViewDelegate,
                               private FeedbackPage {
public:
    FeedbackViewController(std::int64_t wemUid, bool anonymous, const QString& productName, std::int64_t productId,
                           const QString& appVersion);
    ~FeedbackViewController() override;

    void viewDidLoad() override;

    void onSubmit() { m_flow.submit(); }
    void OnClearText() { m_flow.clearText(); }
    void updateContextInputCount(UITextView* textView);
    void refreshTableView() { m_flow.refreshTableView(); }
    void updateFeedbackAnswer() { m_flow.updateFeedbackAnswer(); }
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const;

    void textViewDidChange(UITextView* textView) override { updateContextInputCount(textView); }
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void scrollViewWillBeginDecelerating(UIScrollView*) override { endPageEditing(); }
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&) override { endPageEditing(); }

    const FeedbackInternalModel& model() const { return m_flow.state(); }
    UITableView* tbv4History() const { return m_tbv4History; }
    UILabel* lbInputLeft() const { return m_lbInputLeft; }
    UIButton* btnClearText() const { return m_btnClearText; }
    UITextView* txt4Suggest() const { return m_txt4Suggest; }

private:
    UITextView* suggestionTextView() const override { return m_txt4Suggest; }
    void updateContextInputCount() override { updateContextInputCount(m_txt4Suggest); }
    void reloadHistoryTable() override;
    void endPageEditing() override;

    FeedbackPageFlow m_flow;
    UITableView* m_tbv4History = nullptr;    // owned by the view
    UILabel* m_lbInputLeft = nullptr;        // owned by the view
    UIButton* m_btnClearText = nullptr;      // owned by the view
    UITextView* m_txt4Suggest = nullptr;     // owned by the view
    UIView* m_clientOpPannel = nullptr;      // the client area itself
    UIImageView* m_suggestText = nullptr;    // owned by the view
    UIView* m_clientArea = nullptr;          // owned by the view
};
