#include "chat/controller/HistoryPagingDecorator.h"

#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/MessageViewController.h"
#include "chat/view/HistoryToolBarView.h"

#include "ui_framework/category/UITableView_Util.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "message/MsgBaseUtil.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

namespace {

std::shared_ptr<HistoryPagingDecorator> lockPager(const std::weak_ptr<MessageDecorator>& weak)
{
    return std::static_pointer_cast<HistoryPagingDecorator>(weak.lock());
}

} // namespace

HistoryPagingDecorator::HistoryPagingDecorator(std::shared_ptr<const Store> store, bool showsEmptyPageCount)
    : m_store(std::move(store))
    , m_showsEmptyPageCount(showsEmptyPageCount)
{
    setPageMessageCount(kHistoryPageSize);
}

HistoryPagingDecorator::~HistoryPagingDecorator()
{
    if (m_clearAlert)
        m_clearAlert->setDelegate(nullptr);
}

void HistoryPagingDecorator::viewDidLoad()
{
    MessageContentDecorator::viewDidLoad();
    MessageViewController* screen = controller();
    if (!screen)
        return;
    ZqCommonNavigationHeader* header = screen->navigationHeader();
    header->setupTitle(platform::localizedString(QStringLiteral("ChatHistoryViewController_lb_Title")));
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_del.png")), UIImage());
    UIView* view = screen->view();
    const QRectF bounds = view->bounds();
    // The table overlaps the bar by a point.
    screen->tableView()->setFrame(QRectF(0, gNavigationHeaderHeight, bounds.width(),
                                         bounds.height() - gNavigationHeaderHeight - kBarRequestedHeight + 1));
    auto* bar = new HistoryToolBarView(QRectF(0, bounds.height() - kBarRequestedHeight, bounds.width(), kBarRequestedHeight));
    bar->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleTopMargin);
    view->addSubview(bar);
    m_historyToolBarView = bar;
    const std::weak_ptr<MessageDecorator> weak = weak_from_this();
    const std::pair<UIButton*, void (HistoryPagingDecorator::*)()> actions[] = {
        {bar->btnFirstPage(), &HistoryPagingDecorator::turn2FirstPage},
        {bar->btnLastPage(), &HistoryPagingDecorator::turn2LastPage},
        {bar->btnPreviousPage(), &HistoryPagingDecorator::turn2PrePage},
        {bar->btnNextPage(), &HistoryPagingDecorator::turn2NextPage},
    };
    for (const auto& [button, action] : actions) {
        button->addAction(UIControlEvent::TouchUpInside, [weak, action = action](UIControl*, UIEvent*) {
            if (const auto self = lockPager(weak))
                (self.get()->*action)();
        });
    }
    // No spinner header: nothing loads by pulling.
    if (screen->tableView()->tableHeaderView())
        screen->tableView()->setTableHeaderView(nullptr);
    if (m_counted) {
        applyCount();
    } else {
        showPageLabel();
        bar->setPagingEnabled(false);
        header->rightButton()->setEnabled(false);
        startCounting();
    }
}

void HistoryPagingDecorator::scrollViewDidScroll(UIScrollView*) {}

void HistoryPagingDecorator::scrollViewDidEndDecelerating(UIScrollView*) {}

void HistoryPagingDecorator::scrollViewDidEndDragging(UIScrollView*, bool) {}

void HistoryPagingDecorator::scrollViewDidScrollToTop(UIScrollView*) {}

void HistoryPagingDecorator::startCounting()
{
    if (m_countStarted)
        return;
    m_countStarted = true;
    const std::weak_ptr<MessageDecorator> weak = weak_from_this();
    dispatch_async_counted(global_serial_queue(), [weak, store = m_store] {
        const Count count = store->countHistory();
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, count] {
            if (const auto self = lockPager(weak))
                self->countDidFinish(count);
        });
    });
}

void HistoryPagingDecorator::countDidFinish(const Count& count)
{
    m_counted = true;
    m_idBound = count.idBound;
    m_pageCount = count.total / kHistoryPageSize + (count.total % kHistoryPageSize ? 1 : 0);
    m_pageCur = m_pageCount ? 1 : 0;
    m_idCurMax = m_idCurMin = 0;
    if (m_historyToolBarView)
        applyCount();
}

void HistoryPagingDecorator::applyCount()
{
    MessageViewController* screen = controller();
    if (!screen || !m_historyToolBarView)
        return;
    const bool hasHistory = m_pageCount != 0;
    showPageLabel();
    m_historyToolBarView->setPagingEnabled(hasHistory);
    screen->navigationHeader()->rightButton()->setEnabled(hasHistory);
    if (hasHistory)
        turn2FirstPage();
}

void HistoryPagingDecorator::showPageLabel()
{
    if (!m_historyToolBarView)
        return;
    const bool shown = m_pageCount != 0 || m_showsEmptyPageCount;
    m_historyToolBarView->lbPageInfo()->setText(shown ? platform::format("%zd/%zd", m_pageCur, m_pageCount) : QString());
}

void HistoryPagingDecorator::turn2FirstPage()
{
    requestMove(Move::First);
}

void HistoryPagingDecorator::turn2LastPage()
{
    requestMove(Move::Last);
}

void HistoryPagingDecorator::turn2PrePage()
{
    requestMove(Move::Previous);
}

void HistoryPagingDecorator::turn2NextPage()
{
    requestMove(Move::Next);
}

void HistoryPagingDecorator::requestMove(Move move)
{
    // A move's guards and cursor depend on the page its predecessor brings.
    if (m_readingPage) {
        m_pendingMoves.push_back(move);
        return;
    }
    startMove(move);
}

bool HistoryPagingDecorator::startMove(Move move)
{
    switch (move) {
    case Move::First:
        if (m_pageCount == 0)
            return false;
        m_pageCur = 1; // read again even when already there
        break;
    case Move::Last:
        if (m_pageCur == m_pageCount)
            return false;
        m_pageCur = m_pageCount;
        break;
    case Move::Previous:
        if (m_pageCount == 0) {
            m_pageCur = 0;
            return false;
        }
        if (m_pageCur == 1)
            return false;
        --m_pageCur;
        break;
    case Move::Next:
        if (m_pageCur == m_pageCount)
            return false;
        ++m_pageCur;
        break;
    }
    showPageLabel();
    m_readingPage = true;
    const std::weak_ptr<MessageDecorator> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(),
                           [weak, store = m_store, move, bound = m_idBound, newest = m_idCurMax, oldest = m_idCurMin,
                            generation = m_generation] {
                               const QList<MsgBasePtr> page = store->readPage(move, bound, newest, oldest);
                               dispatch_async_counted(platform::DispatchQueue::main(), [weak, generation, page] {
                                   if (const auto self = lockPager(weak))
                                       self->pageDidArrive(generation, page);
                               });
                           });
    return true;
}

void HistoryPagingDecorator::pageDidArrive(quint64 generation, const QList<MsgBasePtr>& page)
{
    m_readingPage = false;
    if (generation == m_generation) {
        splitChatArray(page);
        if (MessageViewController* screen = controller())
            screen->tableView()->reloadData();
        scrollsToBottom();
    }
    // The waiting moves in order, until one reads.
    while (!m_readingPage && !m_pendingMoves.empty()) {
        const Move next = m_pendingMoves.front();
        m_pendingMoves.pop_front();
        startMove(next);
    }
}

void HistoryPagingDecorator::splitChatArray(const QList<MsgBasePtr>& page)
{
    MessageViewController* screen = controller();
    if (!screen || page.isEmpty())
        return;
    m_idCurMax = page.first()->dbId;
    m_idCurMin = page.last()->dbId;
    // Bubbles of a page are never merged, a group's neither.
    screen->arrChatMsg() = MsgBaseUtil::splitChatArray(page);
}

void HistoryPagingDecorator::scrollsToBottom()
{
    MessageViewController* screen = controller();
    if (!screen || screen->arrChatMsg().isEmpty())
        return;
    UITableView* table = screen->tableView();
    table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(int(screen->arrChatMsg().size()) - 1, 0),
                                  UITableViewScrollPosition::Bottom, false);
}

void HistoryPagingDecorator::askToClear()
{
    if (m_clearAlert)
        return;
    auto* alert = new UIAlertView(platform::localizedString(QStringLiteral("ChatViewController_toolBarView_TalkRecent")),
                                  platform::localizedString(QStringLiteral("ChatHistoryViewController_alert_Msg_SureClearChatHistory")),
                                  this, platform::localizedString(QStringLiteral("Common_msg_Cancel")),
                                  {platform::localizedString(QStringLiteral("Common_msg_Confirm"))});
    m_clearAlert = alert;
    alert->show();
}

void HistoryPagingDecorator::clickedButtonAtIndex(UIAlertView* alert, int buttonIndex)
{
    if (!alert || alert != m_clearAlert)
        return;
    // Answered: the next tap of the clear button asks again.
    m_clearAlert = nullptr;
    if (buttonIndex != 1)
        return;
    if (m_audioControlDelegate)
        m_audioControlDelegate->stopPlayAudio();
    // Pages asked for before the clear never show after it.
    ++m_generation;
    m_pendingMoves.clear();
    const std::weak_ptr<MessageDecorator> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [weak, store = m_store] {
        store->deleteHistory();
        dispatch_async_counted(platform::DispatchQueue::main(), [weak] {
            if (const auto self = lockPager(weak))
                self->clearDidFinish();
        });
    });
}

void HistoryPagingDecorator::clearDidFinish()
{
    ++m_generation;
    m_pendingMoves.clear();
    m_pageCount = m_pageCur = 0;
    MessageViewController* screen = controller();
    if (!screen)
        return;
    screen->arrChatMsg().clear();
    if (m_historyToolBarView) {
        m_historyToolBarView->lbPageInfo()->setText(QString());
        m_historyToolBarView->setPagingEnabled(false);
    }
    screen->tableView()->reloadData();
}
