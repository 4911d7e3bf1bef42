#pragma once

#include "chat/view/HistoryToolBarView.h"
#include "chat/controller/MessageContentDecorator.h"

#include "uikit/UIAlertView.h"

#include <QPointer>

#include <deque>
#include <memory>

class AudioControlDelegate;

// What the two stored-history screens (a peer's, a group's) share: the stored conversation read
// 15 messages a page, page 1 the newest, through the paging bar at the foot of the screen; the
// clear button in the header. The screens send nothing and follow no new message; their scroll
// triggers (unread tracking, pulling or tapping the top for earlier messages) are off, and the
// list decorator's own first load stays empty: page 1 is the first thing shown.
//
// The conversation is counted once, on "global_serial_queue"; pages are read on a background
// queue, one read at a time: a move asked while a read runs waits for that page, so its cursor
// comes from the page on screen and label and page end in step. Main thread, except where said.
class HistoryPagingDecorator : public MessageContentDecorator, private UIAlertViewDelegate {
public:
    static constexpr qint64 kHistoryPageSize = 15;
    static constexpr double kBarRequestedHeight = 36;

    enum class Move { First, Last, Previous, Next };

    ~HistoryPagingDecorator() override;

    void viewDidLoad() override;
    // Off in a history screen.
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidScrollToTop(UIScrollView* scrollView) override;

    // Counts the stored conversation (once; later calls do nothing). Safe before the view loads.
    void startCounting();

    // The paging buttons' actions.
    void turn2FirstPage();
    void turn2LastPage();
    void turn2PrePage();
    void turn2NextPage();
    // Shows a page (newest first): an empty one leaves the screen as it is.
    void splitChatArray(const QList<MsgBasePtr>& page);
    void scrollsToBottom();

    AudioControlDelegate* audioControlDelegate() const { return m_audioControlDelegate; }
    void setAudioControlDelegate(AudioControlDelegate* delegate) { m_audioControlDelegate = delegate; }
    HistoryToolBarView* historyToolBarView() const { return m_historyToolBarView; }
    qint64 pageCur() const { return m_pageCur; }
    qint64 pageCount() const { return m_pageCount; }
    // The row ids of the newest and the oldest message of the page on screen; 0 before one.
    quint64 idCurMax() const { return m_idCurMax; }
    quint64 idCurMin() const { return m_idCurMin; }
    // A page read is running.
    bool isReadingPage() const { return m_readingPage; }
    // The clear confirmation while shown and not answered.
    UIAlertView* clearAlert() const { return m_clearAlert; }

    struct Count {
        quint64 idBound = 0; // every message counted has a row id below it
        qint64 total = 0;
    };
    // The stored conversation a screen pages through. Immutable, so the queues share it.
    class Store {
    public:
        virtual ~Store() = default;
        // The history's size: on "global_serial_queue".
        virtual Count countHistory() const = 0;
        // The page a move reads, newest first: on a background queue.
        virtual QList<MsgBasePtr> readPage(Move move, quint64 idBound, quint64 idCurMax, quint64 idCurMin) const = 0;
        // Deletes the stored conversation: on a background queue.
        virtual void deleteHistory() const = 0;
    };

protected:
    // `showsEmptyPageCount`: "0/0" shows for an empty history rather than nothing.
    HistoryPagingDecorator(std::shared_ptr<const Store> store, bool showsEmptyPageCount);

    QList<MsgBasePtr> loadLastMessages() override { return {}; }
    // Asks before clearing the stored conversation.
    void askToClear();

private:
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;
    void countDidFinish(const Count& count);
    // Shows the counted state on the bar once both the count and the view are there.
    void applyCount();
    void requestMove(Move move);
    // Applies a move's guards and starts its read; false when the move changes nothing.
    bool startMove(Move move);
    void pageDidArrive(quint64 generation, const QList<MsgBasePtr>& page);
    void clearDidFinish();
    void showPageLabel();

    const std::shared_ptr<const Store> m_store;
    const bool m_showsEmptyPageCount;
    AudioControlDelegate* m_audioControlDelegate = nullptr; // not owned: a cell handler of the screen
    QPointer<HistoryToolBarView> m_historyToolBarView;       // owned by the screen's view
    QPointer<UIAlertView> m_clearAlert;                      // owned by the alert window while shown
    qint64 m_pageCur = 0;
    qint64 m_pageCount = 0;
    quint64 m_idBound = 0;
    quint64 m_idCurMax = 0;
    quint64 m_idCurMin = 0;
    bool m_countStarted = false;
    bool m_counted = false;
    bool m_readingPage = false;
    std::deque<Move> m_pendingMoves;
    // Bumped by clearing, so a page read before it is not shown after it.
    quint64 m_generation = 0;
};
