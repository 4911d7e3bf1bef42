#pragma once

#include "square/model/CommunityRecords.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include <QPointer>

#include <memory>

class CommunityTagsView;
class GroupService;
class HUDPanelView;
class UIButton;

// The avatar file key in a community's avatar address: what follows the last "avatar/",
// percent-decoded; nothing when the address has no "avatar/".
std::optional<QString> communityAvatarKeyFromUrl(const QString& avatarUrl);

// Changes a community's tags: the tag picker with the community's tags chosen, and a submit
// button that sends the choice as a community edit, then tells every screen ("CommunityTagsChange"
// with {"id", "tags"}) and closes. Main thread.
class ChangeTagsViewController : public ZqBaseViewController {
public:
    static inline const QString kSubmittingText = QStringLiteral("正在提交...");
    static constexpr double kPickerHeight = 176;

    ChangeTagsViewController() = default;
    ~ChangeTagsViewController() override;

    const std::shared_ptr<CommunityDetailInfo>& communityDetailInfo() const { return m_communityDetailInfo; }
    void setCommunityDetailInfo(const std::shared_ptr<CommunityDetailInfo>& info) { m_communityDetailInfo = info; }

    void initData() override;
    void viewDidLoad() override;
    void initContentView() override;
    void initNavigationHeader() override;
    void createCommitButton();
    void onclickupHandButton();
    EditCommunityInfo getEditCommunityInfo() const;

    CommunityTagsView* tagsView() const { return m_tagsView; }
    UIButton* commitButton() const { return m_commitButton; }

private:
    std::shared_ptr<CommunityDetailInfo> m_communityDetailInfo;
    CommunityTagsView* m_tagsView = nullptr; // owned by the view
    UIButton* m_commitButton = nullptr;      // owned by the view
    QPointer<HUDPanelView> m_submitting;     // owned by the view while shown
    std::shared_ptr<GroupService> m_groupService;
};
