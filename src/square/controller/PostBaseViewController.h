#pragma once

#include "square/controller/decorator/LifeSquareCommentInputComponent.h"
#include "square/model/PostInfo.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include "platform/NotificationCenter.h"

#include <memory>

class PostService;

// The base of the screens that list square posts as cards (the hot posts, the subscribed posts,
// a community's and a team's posts). It keeps two comment inputs, one commenting on a post and
// one replying to a comment, only one in use at a time; aims the open one at its post or
// comment and sends what it hands over through the post service; closes them when the list is
// dragged or the screen goes; and gives subclasses the hooks for "ReloadPost" and
// "DeletePost". Subclasses supply the rows, the paging and the reaction to the notifications.
// Main thread only.
class PostBaseViewController : public ZqBasePullRefreshTableViewController, public LifeSquareCommentInputDelegate {
public:
    PostBaseViewController();
    ~PostBaseViewController() override;

    const std::shared_ptr<PostService>& postService() const { return m_postService; }
    void setPostService(std::shared_ptr<PostService> service) { m_postService = std::move(service); }
    LifeSquareCommentInputComponent* firstCommentInputComponent() const { return m_firstCommentInput.get(); }
    LifeSquareCommentInputComponent* secondCommentInputComponent() const { return m_secondCommentInput.get(); }
    quint64 currentCommentPostId() const { return m_currentCommentPostId; }
    const std::shared_ptr<CommentInfo>& currentReplyComment() const { return m_currentReplyComment; }

    void initData() override;
    void initContentView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Opens the comment input aimed at the post; what an earlier unsent comment left is kept.
    void showFirstCommentInputViewWithPostId(quint64 postId);
    // Opens the reply input prefilled with "回复<author>:", aimed at the comment.
    void showSecondCommentInputViewWithCommentInfo(const std::shared_ptr<CommentInfo>& comment);
    // The back key closes the open comment input, as a tap outside it does.
    bool closeForBackKey() override;
    // An unsent comment stays for the input's next opening.
    bool keepsTypedTextOnLeaving() const override { return true; }
    void hideFirstCommentInputView();
    void hideSecondCommentInputView();
    // The screen whose view hosts both inputs: the tab bar controller when this page (or the
    // page containing it) shows with the tab bar, else this screen.
    UIViewController* getInputViewController();

    void sendComment(const QString& text, const QList<UIImage>& imageArray, const QStringList& atUids) override;

    // A drag closes both inputs and forgets their targets; neither event goes to the decorators.
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;
    void scrollViewDidScroll(UIScrollView*) override {}

    // "ReloadPost" (the id of a changed post, or of the community, team or comment it concerns)
    // and "DeletePost" (the id of a deleted post); nothing here.
    virtual void reloadTable(const platform::Notification&) {}
    virtual void deletePost(const platform::Notification&) {}

private:
    std::shared_ptr<PostService> m_postService;
    std::unique_ptr<LifeSquareCommentInputComponent> m_firstCommentInput;
    std::unique_ptr<LifeSquareCommentInputComponent> m_secondCommentInput;
    quint64 m_currentCommentPostId = 0;
    std::shared_ptr<CommentInfo> m_currentReplyComment;
    LifeSquareCommentInputComponent* m_openInput = nullptr; // one of the two above
    platform::ObserverToken m_reloadPostObserver;
    platform::ObserverToken m_deletePostObserver;
};
