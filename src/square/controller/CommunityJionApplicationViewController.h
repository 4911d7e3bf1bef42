#pragma once

#include "square/model/CommunityRecords.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/GrowingTextView.h"

#include "uikit/UIGestureRecognizer.h"

#include <QPointer>

#include <memory>

class GroupService;
class ImageLoadOperation;
class UIButton;
class UIImageView;
class UILabel;
class UITapGestureRecognizer;
class UIView;

// The form that applies to join a community with a reason of at most 75 UTF-16 units; an
// empty reason is sent as it is. The refusal form (an invitation declined) looks alike but
// sends nothing: there is no request that declines, so its submit only closes it. The submit
// button takes no touches while a request runs. A tap outside the reason box closes the
// keyboard; one inside it is the box's, to type. Main thread.
class CommunityJionApplicationViewController : public ZqBaseViewController,
                                               public GrowingTextViewDelegate,
                                               private UIGestureRecognizerDelegate {
public:
    static constexpr qsizetype kMaxReasonLength = 75;
    static constexpr double kMessageSeconds = 1;

    ~CommunityJionApplicationViewController() override;

    void initData() override;
    void initNavigationHeader() override;
    void initContentView() override;

    void setCommunityInfo(std::shared_ptr<CommunityInfo> info) { m_communityInfo = std::move(info); }
    const std::shared_ptr<CommunityInfo>& communityInfo() const { return m_communityInfo; }
    void setIsApplyToJion(bool apply) { m_isApplyToJion = apply; }
    bool isApplyToJion() const { return m_isApplyToJion; }

    void onclickcommitButton();
    void hideKeyboard();
    // A reason past 75 units shows the length text (not while a composition is under way);
    // the text is kept.
    void growingTextViewDidChange(GrowingTextView* growingTextView) override;

    GrowingTextView* applyReasonTextView() const { return m_applyReasonTextView; }
    UIButton* commitButton() const { return m_commitButton; }
    UILabel* applyMessageLabel() const { return m_applyMessageLabel; }
    UILabel* communityNameLabel() const { return m_communityNameLabel; }

private:
    void drawView();
    // The keyboard's tap leaves the reason box's touches to the box.
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;
    static QString composingText(GrowingTextView* view);
    static void showLengthOver();

    std::shared_ptr<CommunityInfo> m_communityInfo;
    bool m_isApplyToJion = true;
    std::shared_ptr<GroupService> m_groupService;
    std::shared_ptr<ImageLoadOperation> m_avatarLoad;
    UIView* m_baseView = nullptr;                      // owned by the view
    UIImageView* m_avatarImageView = nullptr;          // owned by the base view
    UILabel* m_applyMessageLabel = nullptr;            // owned by the base view
    UILabel* m_communityNameLabel = nullptr;           // owned by the base view
    UIImageView* m_applyReasonImageView = nullptr;     // owned by the base view
    GrowingTextView* m_applyReasonTextView = nullptr;  // owned by the reason image
    QPointer<UITapGestureRecognizer> m_hideKeyboardTap; // owned by the base view
    UIButton* m_commitButton = nullptr;                // owned by the base view
};
