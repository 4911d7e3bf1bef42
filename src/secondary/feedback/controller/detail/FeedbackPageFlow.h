#pragma once

#include "secondary/feedback/controller/YbVwCtrlUserFeedbackInternal.h"

#include "foundation/network/HTTPRequestOperation.h"

#include <memory>

class NSIndexPath;
class UITableView;
class UITableViewCell;
class UITextView;

// What a feedback page offers its flow: the text box and the refreshes of its counter and
// history table.
class FeedbackPage {
public:
    virtual ~FeedbackPage() = default;
    virtual UITextView* suggestionTextView() const = 0;
    virtual void updateContextInputCount() = 0;
    virtual void reloadHistoryTable() = 0;
    virtual void endPageEditing() = 0;
};

// The behaviour both feedback pages share: submitting the typed suggestion (at most 140
// characters after trimming), clearing the box after a question, loading the history and
// fetching the answers of the open questions, with the waiting overlay and the toasts, and
// keeping a suggestion left unsent for the page's next opening. It owns
// its running requests: destroying it cancels them, so no answer reaches a page that went.
// Main thread.
class FeedbackPageFlow {
public:
    static constexpr qsizetype kMaxSuggestionLength = 140;

    // `page` outlives this. A page that shows no toast for a failed submission passes false.
    FeedbackPageFlow(FeedbackPage& page, bool toastOnFailedSubmit);
    ~FeedbackPageFlow();
    FeedbackPageFlow(const FeedbackPageFlow&) = delete;
    FeedbackPageFlow& operator=(const FeedbackPageFlow&) = delete;

    YbVwCtrlUserFeedbackInternal& state() { return m_state; }
    const YbVwCtrlUserFeedbackInternal& state() const { return m_state; }

    // 140 minus the text's length in UTF-16 units; negative once over the limit.
    static qsizetype remainingCount(const QString& text) { return kMaxSuggestionLength - text.size(); }

    // The history table's rows: the cell of a row (lines drawn with `separatorImage`, none
    // when empty) and its height, from one layout.
    int historyRowCount() const { return int(m_state.arr4HisFeedback.size()); }
    UITableViewCell* historyCell(UITableView* tableView, const NSIndexPath& indexPath, const QString& separatorImage) const;
    qreal historyRowHeight(UITableView* tableView, const NSIndexPath& indexPath) const;

    void submit();
    void clearText();
    // A suggestion left unsent waits for the next opening of the page of the same user and
    // product: the page keeps its box's text as it is left, and shows it again once built.
    void keepUnsentText() const;
    void showUnsentText();
    void refreshTableView();
    void updateFeedbackAnswer();

private:
    void finishWaiting();
    QString unsentTextKey() const;

    FeedbackPage& m_page; // not owned, outlives this
    const bool m_toastOnFailedSubmit;
    YbVwCtrlUserFeedbackInternal m_state;
    HTTPRequestOperation::Ptr m_submitOperation;
    HTTPRequestOperation::Ptr m_answerOperation;
    bool m_waiting = false;
    // Held by the request blocks weakly: gone, they do nothing.
    std::shared_ptr<FeedbackPageFlow*> m_alive = std::make_shared<FeedbackPageFlow*>(this);
};
