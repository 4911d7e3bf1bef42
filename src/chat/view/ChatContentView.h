#pragma once

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIGeometry.h"
#include "uikit/UIView.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

#include <functional>

class CircleAvatarView;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;

// The inside of a message row: avatar, sender name, the bubble (`longPressView`, which the row
// cells fill) with its picture, the merge marks of group runs, the sending spinner, the resend
// button and the unread dot. It lays itself out from two values: `contentAlignment` (non-zero:
// the user's own message on the right) and `contentType` (1: the name line above the bubble).
// The bubble's size is the cell's to set before customLayout(). Main thread only.
class ChatContentView : public UIView, public UIGestureRecognizerDelegate {
public:
    // The layout width, the screen width recorded at start.
    static double layoutWidth();
    static constexpr double kAvatarSize = 40;
    static constexpr double kNameTop = 5;
    static constexpr double kBubbleTopWithName = 35;
    static constexpr double kBubbleTopWithoutName = 5;
    static constexpr double kBubbleInset = 55;
    static constexpr double kResendSize = 40;

    explicit ChatContentView(const QRectF& frame = QRectF());
    ~ChatContentView() override;

    // The red dot, made on the first request and kept.
    UIImageView* unreadView();
    bool hasUnreadView() const { return m_unreadView != nullptr; }
    UIImageView* mergeCircleView() const { return m_mergeCircleView; }
    UIImageView* lineUpCircleView() const { return m_lineUpCircleView; }
    UIImageView* lineDownCircleView() const { return m_lineDownCircleView; }
    CircleAvatarView* avatarImageView() const { return m_avatarImageView; }
    UIButton* avatarButton() const { return m_avatarButton; }
    UIView* longPressView() const { return m_longPressView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UIImageView* rotateImageView() const { return m_rotateImageView; }
    UIButton* resendButton() const { return m_resendButton; }
    UIImageView* resendImageView() const { return m_resendImageView; }
    UIImageView* contentBackgroundView() const { return m_contentBackgroundView; }

    qint64 contentAlignment() const { return m_contentAlignment; }
    void setContentAlignment(qint64 alignment) { m_contentAlignment = alignment; }
    quint64 contentType() const { return m_contentType; }
    void setContentType(quint64 type) { m_contentType = type; }
    UIEdgeInsets imageInsets() const { return m_imageInsets; }
    void setImageInsets(const UIEdgeInsets& insets) { m_imageInsets = insets; }

    // Set by the cell; each runs on its gesture.
    std::function<void()> tapAction;
    std::function<void()> longPressAction;
    std::function<void()> avatarClickAction;

    // Places every view for the current alignment and content type.
    void customLayout();
    // The bubble picture; cells without a bubble pass a null image to both after the layout.
    void setContentBackgroundImage(const UIImage& image);
    void setContentBackgroundHighlightImage(const UIImage& image);
    void setContentBackgroundHighlighted(bool highlighted);
    bool isContentBackgroundHighlighted() const;

    // A tap does not take a touch meant for the HTML text view (its links) or for a button.
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer*, UIGestureRecognizer*) override
    {
        return true;
    }

    UITapGestureRecognizer* tapRecognizer() const { return m_tap; }
    UILongPressGestureRecognizer* longPressRecognizer() const { return m_longPress; }

private:
    void initSubViews();
    void avatarDidClick();
    void handleSingleFingerEvent();
    void longPressDidTriger(UIGestureRecognizer* recognizer);
    // Takes the highlight off the bubble and hides the shared menu.
    void setMenuStateAndVisible();

    UIImageView* m_unreadView = nullptr;         // owned as a subview, made on request
    UIImageView* m_mergeCircleView = nullptr;    // owned as a subview
    UIImageView* m_lineUpCircleView = nullptr;   // owned as a subview
    UIImageView* m_lineDownCircleView = nullptr; // owned as a subview
    CircleAvatarView* m_avatarImageView = nullptr; // owned as a subview
    UIButton* m_avatarButton = nullptr;          // owned by the avatar
    UIView* m_longPressView = nullptr;           // owned as a subview
    UILabel* m_nameLabel = nullptr;              // owned as a subview
    UIImageView* m_rotateImageView = nullptr;    // owned as a subview
    UIButton* m_resendButton = nullptr;          // owned as a subview
    UIImageView* m_resendImageView = nullptr;    // owned by the resend button
    UIImageView* m_contentBackgroundView = nullptr; // owned by the bubble
    // Owned by the bubble; a row without a menu takes the long press away.
    QPointer<UITapGestureRecognizer> m_tap;
    QPointer<UILongPressGestureRecognizer> m_longPress;
    qint64 m_contentAlignment = 0;
    quint64 m_contentType = 0;
    UIEdgeInsets m_imageInsets{10, 10, 10, 10};
    platform::ObserverToken m_menuHideObservation;
};
