#pragma once

#include "square/view/form/CreateCommunityAndTeamAvatarView.h"
#include "square/view/form/CreateCommunityAndTeamIntroTextView.h"
#include "square/view/form/CreateCommunityAndTeamNameView.h"
#include "square/view/form/CreateCommunityAndTeamTypeView.h"

#include "platform/NotificationCenter.h"

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIView.h"

#include <QPointer>

#include <optional>

class CommunityTagsView;
class CreateCommunityAndTeamSeperatorLineView;
class UIScrollView;
class UITapGestureRecognizer;

// What a create form tells its owner screen. Every operation is optional.
class CreateCommunityScrollViewDelegate {
public:
    virtual ~CreateCommunityScrollViewDelegate() = default;
    // The avatar was tapped; the argument is the form's scroll view.
    virtual void onclickAvatar(UIScrollView* /*scrollView*/) {}
    // The name field asks to show (a text) or hide (std::nullopt) its tip.
    virtual void showLimitMessage(const std::optional<QString>& /*message*/) {}
    // The same for the introduction tip.
    virtual void showIntrosLimitMessage(const std::optional<QString>& /*message*/) {}
    // The fields were laid out again: the introduction tip goes under the introduction field.
    virtual void resetTipTextViewFrame() {}
};

// The community creation form: one scroll view holding the avatar, name, category, tag title,
// tags and introduction fields, top to bottom. It lays the fields out again when the categories
// arrive, keeps the focused input above the keyboard, hides the keyboard on taps outside the
// inputs and on the name's Next key, and passes the fields' tip requests and avatar taps on to
// its owner, which reads the values straight from the fields. The team form is the same without
// the tags (CreateTeamScrollView). Main thread.
class CreateCommunityScrollView : public UIView,
                                  private CreateCommunityAndTeamAvatarViewDelegate,
                                  private CommunityAndTeamNameViewDelegate,
                                  private CreateCommunityAndTeamIntroViewDelegate,
                                  private CreateCommunityAndTeamTypeViewDelegate,
                                  private UIGestureRecognizerDelegate {
public:
    static constexpr double kAvatarTop = 5;
    static constexpr double kAvatarHeight = 145;
    static constexpr double kNameHeight = 70;
    static constexpr double kCommunityTypeHeight = 158;
    static constexpr double kTagLineHeight = 32;
    static constexpr double kTagsHeight = 176;
    static constexpr double kIntroHeight = 162;
    static constexpr double kBottomMargin = 10;
    static constexpr double kScrollSeconds = 0.3;

    explicit CreateCommunityScrollView(const QRectF& frame);
    ~CreateCommunityScrollView() override;

    CreateCommunityScrollViewDelegate* delegate() const { return m_delegate; }
    // Not owned; the owner clears it before it lets the form go.
    void setDelegate(CreateCommunityScrollViewDelegate* delegate) { m_delegate = delegate; }

    UIScrollView* scrollBaseView() const { return m_scrollBaseView; }
    CreateCommunityAndTeamAvatarView* avatarView() const { return m_avatarView; }
    CreateCommunityAndTeamNameView* nameView() const { return m_nameView; }
    CreateCommunityAndTeamTypeView* typeView() const { return m_typeView; }
    CreateCommunityAndTeamSeperatorLineView* tagLineView() const { return m_tagLineView; }
    CommunityTagsView* tagsView() const { return m_tagsView; }
    CreateCommunityAndTeamIntroTextView* introView() const { return m_introView; }
    UIView* touchArea() const { return m_touchArea; }
    bool isScroll() const { return m_isScroll; }
    UITapGestureRecognizer* tapRecognizer() const { return m_tap; }

    void keyboardWillChangeFrame(const platform::Notification& note);
    void offsetScrollView(double delta);
    void hideKeyboard();
    void tapOnScrollView();

    // The field callbacks.
    void onclickAvatar(CircleAvatarView* avatarView) override;
    void showNameLimitMessage(const std::optional<QString>& message) override;
    void showIntroLimitMessage(const std::optional<QString>& message) override;
    void gotoNextEvent() override;
    void resetScrollViewFrame(qint64 count) override;

protected:
    struct Titles {
        QString name;
        QString type;
        QString intro;
    };
    // The team form: no tags, its own titles and category height.
    CreateCommunityScrollView(const QRectF& frame, bool isCommunity, const Titles& titles, double typeHeight);

private:
    void build(bool isCommunity, const Titles& titles, double typeHeight);
    // Places everything under the category field from its bottom down, and the content height.
    void layoutBelowType();
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;
    bool isTypingArea(const UIView* view) const;

    CreateCommunityScrollViewDelegate* m_delegate = nullptr;
    UIScrollView* m_scrollBaseView = nullptr;                     // owned as a subview
    CreateCommunityAndTeamAvatarView* m_avatarView = nullptr;     // owned by the scroll view
    CreateCommunityAndTeamNameView* m_nameView = nullptr;         // owned by the scroll view
    CreateCommunityAndTeamTypeView* m_typeView = nullptr;         // owned by the scroll view
    CreateCommunityAndTeamSeperatorLineView* m_tagLineView = nullptr; // owned by the scroll view; none for teams
    CommunityTagsView* m_tagsView = nullptr;                      // owned by the scroll view; none for teams
    CreateCommunityAndTeamIntroTextView* m_introView = nullptr;   // owned by the scroll view
    UITapGestureRecognizer* m_tap = nullptr;                      // owned by the scroll view
    QPointer<UIView> m_touchArea;
    bool m_isScroll = false;
    platform::ObserverToken m_keyboardObservation;
};

// The team creation form: the community form without the tag title and the tags, with the
// team titles and captions, and a category field 200 points high until the categories arrive.
class CreateTeamScrollView : public CreateCommunityScrollView {
public:
    static constexpr double kTeamTypeHeight = 200;

    explicit CreateTeamScrollView(const QRectF& frame);

    void tapOnscrollView() { tapOnScrollView(); }
};

using CreateTeamScrollViewDelegate = CreateCommunityScrollViewDelegate;
