#pragma once

#include "uikit/UIView.h"

#include <functional>

class UIButton;

// The bar under another user's name and signature: follow (or cancel the follow) and chat, two
// buttons side by side in the look of the page's rows. It only shows; the page acts on the taps.
// Main thread.
class PersonHomeRelationBar : public UIView {
public:
    static constexpr qreal kHeight = 44;

    explicit PersonHomeRelationBar(const QRectF& frame);

    UIButton* followButton() const { return m_followButton; }
    UIButton* chatButton() const { return m_chatButton; }

    // The follow button's title follows whether the login user follows the page's owner.
    void setFollowing(bool following);
    void onFollow(std::function<void()> action);
    void onChat(std::function<void()> action);

private:
    UIButton* m_followButton = nullptr; // owned as a subview
    UIButton* m_chatButton = nullptr;   // owned as a subview
};
