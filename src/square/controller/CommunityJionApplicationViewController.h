#pragma once

#include "square/model/CommunityRecords.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/GrowingTextView.h"

#include <memory>

class GroupService;
class ImageLoadOperation;
class UIButton;
class UIImageView;
class UILabel;
class UIView;

// The form that applies to join a community with a reason of at most 75 UTF-16 units; an
// empty reason is sent as it is. The refusal form (an invitation declined) looks alike but
// sends nothing: there is no request that declines, so its submit only closes it. The submit
// button takes no touches while a request runs. Main thread.
class CommunityJionApplicationViewController : public ZqBaseViewController, public GrowingTextViewDelegate {
public:
    static constexpr qsizetype kMaxReasonLength = 75;
    static constexpr double kMessageSeconds = 1;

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
    UIButton* m_commitButton = nullptr;                // owned by the base view
};
