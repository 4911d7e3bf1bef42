#include "square/controller/PostBaseViewController.h"

#include "square/service/PostService.h"

#include "richtext/input/InputPanel.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include "uikit/UITabBar.h"
#include "uikit/UITabBarController.h"

#include <QPointer>

namespace {

constexpr double kPostListMessageSeconds = 1;

QList<quint64> mentionIds(const QStringList& atUids)
{
    QList<quint64> ids;
    for (const QString& uid : atUids) {
        bool ok = false;
        const quint64 id = uid.toULongLong(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

// A page that shows with the tab bar lends it its tab bar controller.
UIViewController* tabHostOf(UIViewController* page)
{
    UITabBarController* tabs = page->tabBarController();
    return tabs && !page->hidesBottomBarWhenPushed() ? tabs : nullptr;
}

} // namespace

PostBaseViewController::PostBaseViewController() = default;

PostBaseViewController::~PostBaseViewController() = default;

void PostBaseViewController::initData()
{
    ZqBasePullRefreshTableViewController::initData();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    m_reloadPostObserver = center.addObserver(QStringLiteral("ReloadPost"),
                                              [this](const platform::Notification& note) { reloadTable(note); });
    m_deletePostObserver = center.addObserver(QStringLiteral("DeletePost"),
                                              [this](const platform::Notification& note) { deletePost(note); });
}

void PostBaseViewController::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    const QString placeholder
        = platform::localizedString(QStringLiteral("PostDetailViewController_panelTool_placeHolder_IWouldLikeToSaySomething"));
    UIViewController* host = getInputViewController();
    m_firstCommentInput = std::make_unique<LifeSquareCommentInputComponent>(placeholder, true, host, 0);
    m_firstCommentInput->setDelegate(this);
    m_secondCommentInput = std::make_unique<LifeSquareCommentInputComponent>(placeholder, true, host, 1);
    m_secondCommentInput->setDelegate(this);
    addRefreshHeaderView();
    addLoadMoreFooterView();
}

UIViewController* PostBaseViewController::getInputViewController()
{
    UIViewController* page = parentViewController() ? parentViewController() : this;
    if (UIViewController* tabs = tabHostOf(page))
        return tabs;
    return this;
}

void PostBaseViewController::viewDidAppear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewDidAppear(animated);
    for (LifeSquareCommentInputComponent* input : {m_firstCommentInput.get(), m_secondCommentInput.get()}) {
        if (input)
            input->addObserverForUIKeyboard();
    }
}

void PostBaseViewController::viewWillDisappear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewWillDisappear(animated);
    // A screen presented over this one, or a page pushed without the tab bar, comes back to
    // the input as it was.
    if (presentedViewController())
        return;
    if (UITabBarController* tabs = tabBarController(); tabs && tabs->tabBar()->isHidden())
        return;
    hideFirstCommentInputView();
    hideSecondCommentInputView();
}

void PostBaseViewController::viewDidDisappear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewDidDisappear(animated);
    for (LifeSquareCommentInputComponent* input : {m_firstCommentInput.get(), m_secondCommentInput.get()}) {
        if (input)
            input->removeObserverForUIKeyboard();
    }
}

void PostBaseViewController::showFirstCommentInputViewWithPostId(quint64 postId)
{
    if (!m_firstCommentInput || !m_secondCommentInput)
        return;
    m_currentCommentPostId = postId;
    m_currentReplyComment.reset();
    m_secondCommentInput->inputPanel()->setHidden(true);
    m_firstCommentInput->inputPanel()->setHidden(false);
    m_openInput = m_firstCommentInput.get();
    m_firstCommentInput->showInputPanel();
}

void PostBaseViewController::showSecondCommentInputViewWithCommentInfo(const std::shared_ptr<CommentInfo>& comment)
{
    if (!comment || !m_firstCommentInput || !m_secondCommentInput)
        return;
    const quint64 uid = comment->user ? comment->user->uid : 0;
    const QString name = comment->user ? comment->user->username : QString();
    const LifeSquareCommentInputComponent::Mention author{name, platform::format("<M %lld>%@</M>", uid, name), QString()};
    m_secondCommentInput->setText(platform::format("回复%@:", name), platform::format("%lld", uid), author);
    m_currentReplyComment = comment;
    m_currentCommentPostId = 0;
    m_firstCommentInput->inputPanel()->setHidden(true);
    m_secondCommentInput->inputPanel()->setHidden(false);
    m_openInput = m_secondCommentInput.get();
    m_secondCommentInput->showInputPanel();
}

bool PostBaseViewController::closeForBackKey()
{
    if (!m_openInput || !m_openInput->isInputOpen())
        return ZqBasePullRefreshTableViewController::closeForBackKey();
    m_openInput->hideInputPanel();
    return true;
}

void PostBaseViewController::hideFirstCommentInputView()
{
    if (m_firstCommentInput)
        m_firstCommentInput->hideInputPanel();
}

void PostBaseViewController::hideSecondCommentInputView()
{
    if (m_secondCommentInput)
        m_secondCommentInput->hideInputPanel();
}

void PostBaseViewController::sendComment(const QString& text, const QList<UIImage>& imageArray, const QStringList& atUids)
{
    // Only the input last opened can hand a comment over.
    LifeSquareCommentInputComponent* input = m_openInput;
    if (!CommonMethods::isNetworkAvaible(false)) {
        ProgressHUDEx::instance().showMsg(QStringLiteral("暂无网络连接"), false, kPostListMessageSeconds);
        if (input)
            input->commentSendDidFail();
        return;
    }
    const bool aimed = (input == m_firstCommentInput.get() && m_currentCommentPostId != 0)
                    || (input == m_secondCommentInput.get() && m_currentReplyComment);
    if (!input || !aimed || !m_postService) {
        // The target was cleared by a drag while the input was open: nothing goes out, and the
        // comment goes back into the input.
        if (input)
            input->commentSendDidFail();
        return;
    }
    input->hideInputPanel();
    const QPointer<PostBaseViewController> guard(this);
    const auto failed = [guard, input](const QString& message) {
        ProgressHUDEx::instance().showDetailMsg(message, kPostListMessageSeconds);
        if (guard)
            input->commentSendDidFail();
    };
    // A success forgets the target it went to, not one the user has aimed at since.
    if (input == m_firstCommentInput.get()) {
        const quint64 postId = m_currentCommentPostId;
        m_postService->commentCreateWithPostID(
            postId, false, text, imageArray, mentionIds(atUids),
            [guard, input, postId] {
                if (!guard)
                    return;
                if (guard->m_currentCommentPostId == postId)
                    guard->m_currentCommentPostId = 0;
                input->commentSendDidSucceed();
            },
            failed);
        return;
    }
    // A reply carries no pictures.
    const std::shared_ptr<CommentInfo> comment = m_currentReplyComment;
    m_postService->replyCreateWithCommentID(
        comment->commentId, false, text, mentionIds(atUids),
        [guard, input, comment] {
            if (!guard)
                return;
            if (guard->m_currentReplyComment == comment)
                guard->m_currentReplyComment.reset();
            input->commentSendDidSucceed();
        },
        failed);
}

void PostBaseViewController::scrollViewWillBeginDragging(UIScrollView*)
{
    hideFirstCommentInputView();
    hideSecondCommentInputView();
    m_currentCommentPostId = 0;
    m_currentReplyComment.reset();
}
