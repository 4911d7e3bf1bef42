#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include "platform/NotificationCenter.h"

class AtMyReplyViewController;
class AtMyWeiboViewController;
class BadgeViewEx;
class PraiseMyViewController;
class ReplyMyViewController;
class UIButton;
class UIImageView;

// The microblog's message box: mentions of the user, comments on his microblogs and praise of
// them, chosen by three segments in the header; the mentions tab has two sub-tabs of its own
// (microblogs and comments that mention him). It opens on the first tab with unread events and
// shows the four unread counts as badges, updated on every count notice; the two mention
// badges exist once the mentions tab has been shown. Each list is made the first time its tab
// shows and kept, hidden while another tab shows; the lists clear the counts themselves. Made
// anew by each press of the friend circle's box button. Main thread.
class MessageBoxViewController : public ZqBaseViewController, public CustomSegmentControlDelegate {
public:
    enum ContentState : qint64 { kAtMy = 1, kCommentMy = 2, kPraiseMy = 3 };
    enum AtMyState : qint64 { kAtMyWeibo = 10, kAtMyReply = 11 };
    // The badge kinds of addHintWithHintViewNameEnum().
    enum HintKind : qint64 { kHintAtWeibo = 1, kHintAtReply = 2, kHintComment = 3, kHintPraise = 4 };
    static constexpr double kSubTabBarHeight = 37;

    // Installs the box as the maker behind the friend circle's box button.
    static void installMaker();

    ~MessageBoxViewController() override;

    void viewDidLoad() override;

    void changeToIndex(qint64 index) override;
    void showAtMyWeiboView(UIControl* sender);
    void showAtMyReplyView(UIControl* sender);
    void updateFriendCircleNewMsgCount();
    void addAllObserver();
    void removeAllObserver();
    // Stops observing and lets go of every list made; after the microblog mentions, the
    // session's mention list is emptied too.
    void willDismissModalViewController();

    qint64 contentState() const { return m_contentState; }
    qint64 contentAtMyState() const { return m_contentAtMyState; }
    UIButton* atMyWeiboBtn() const { return m_atMyWeiboBtn; }
    UIButton* atMyReplyBtn() const { return m_atMyReplyBtn; }
    BadgeViewEx* ivNewAtWeiboHint() const { return m_ivNewAtWeiboHint; }
    BadgeViewEx* ivNewAtReplyHint() const { return m_ivNewAtReplyHint; }
    BadgeViewEx* ivNewCommentHint() const { return m_ivNewCommentHint; }
    BadgeViewEx* ivNewPraiseHint() const { return m_ivNewPraiseHint; }
    UIView* atMyView() const { return m_atMyView; }
    UIImageView* selectImageView() const { return m_selectImageView; }
    AtMyWeiboViewController* atMyWeiboVC() const { return m_atMyWeiboVC; }
    AtMyReplyViewController* atMyReplyVC() const { return m_atMyReplyVC; }
    ReplyMyViewController* replyMyWeiboVC() const { return m_replyMyWeiboVC; }
    PraiseMyViewController* praiseMyWeiboVC() const { return m_praiseMyWeiboVC; }
    CustomSegmentControl* segmentControl() const { return m_segmentControl; }
    UIImageView* thumbImageView() const { return m_thumbImageView; }

private:
    void initContentState();
    void createTopView();
    void createSegmentControl();
    void addHintWithHintViewNameEnum(qint64 kind, UIView* view);
    // Moves a segment's badge off the segment's word, onto its icon's corner.
    static void placeOnIconCorner(BadgeViewEx* badge, UIButton* segment);
    void showAtMyView();
    void showCommentMyWeiboView();
    void showPraiseMyWeiboView();
    void creatAtMyView();
    void creatAtMyTabBarView();
    void setSelectImageViewPosition();
    // The list's view into `superView` at `rect`, the list a child screen of this one.
    void createMessageBoxTabViewWithSuperView(UIView* superView, UIViewController* controller, const QRectF& rect);
    // The list made with `rect` and this screen as parent and embedded, unless it exists.
    template<typename List>
    void embedOnce(List*& list, UIView* superView, const QRectF& rect);
    static void setShown(UIViewController* list, bool shown);
    void showAtMySubTab(qint64 state);
    // Takes an embedded list out and deletes it.
    void removeTab(UIViewController* controller);
    // The frame of a tab's list: the whole screen below the header.
    QRectF tabFrame();
    // The frame of a mentions list: the container below its sub-tab bar.
    QRectF atMyListFrame() const;

    UIButton* m_atMyWeiboBtn = nullptr;          // subview of the mentions container
    UIButton* m_atMyReplyBtn = nullptr;          // subview of the mentions container
    BadgeViewEx* m_ivNewAtWeiboHint = nullptr;   // subview of its sub-tab button
    BadgeViewEx* m_ivNewAtReplyHint = nullptr;   // subview of its sub-tab button
    BadgeViewEx* m_ivNewCommentHint = nullptr;   // subview of its segment
    BadgeViewEx* m_ivNewPraiseHint = nullptr;    // subview of its segment
    qint64 m_contentState = kAtMy;
    qint64 m_contentAtMyState = kAtMyWeibo;
    UIView* m_atMyView = nullptr;                // subview of the view, made on first show
    UIImageView* m_selectImageView = nullptr;    // subview of the mentions container
    // The lists: owned, made on first show, embedded as child screens.
    AtMyWeiboViewController* m_atMyWeiboVC = nullptr;
    AtMyReplyViewController* m_atMyReplyVC = nullptr;
    ReplyMyViewController* m_replyMyWeiboVC = nullptr;
    PraiseMyViewController* m_praiseMyWeiboVC = nullptr;
    CustomSegmentControl* m_segmentControl = nullptr; // subview of the navigation header
    UIImageView* m_thumbImageView = nullptr;          // subview of the segmented control
    platform::ObserverToken m_countObservation;
};
