#pragma once

#include "square/model/CommunityRecords.h"
#include "square/model/TeamRecords.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/GrowingTextView.h"

#include <QPointer>

#include <memory>

class GroupService;
class HUDPanelView;
class UIButton;
class UIImageView;

// Rewrites the introduction of a community or a team: a ten-line text field holding the
// present text and a submit button. The text must not be blank, must differ from the present
// one and hold at most 140 UTF-16 units. The record changes, and every screen hears of it
// ("CommunityIntroChange" or "TeamIntroChange" with {"id", "intro"}), only once the server has
// taken the text. Main thread.
class ChangeIntroViewController : public ZqBaseViewController, private GrowingTextViewDelegate {
public:
    static constexpr qsizetype kMostLength = 140;
    static inline const QString kUnchangedText = QStringLiteral("简介并未发生改变！请重新输入！");
    static inline const QString kCommunityDoneText = QStringLiteral("修改简介成功");
    static inline const QString kTeamDoneText = QStringLiteral("修改简介成功！");
    static inline const QString kSubmittingText = QStringLiteral("正在提交...");

    ChangeIntroViewController() = default;
    ~ChangeIntroViewController() override;

    const QString& intro() const { return m_intro; }
    void setIntro(const QString& intro) { m_intro = intro; }
    bool isCommunity() const { return m_isCommunity; }
    void setIsCommunity(bool community) { m_isCommunity = community; }
    const std::shared_ptr<CommunityDetailInfo>& communityDetailInfo() const { return m_communityDetailInfo; }
    void setCommunityDetailInfo(const std::shared_ptr<CommunityDetailInfo>& info) { m_communityDetailInfo = info; }
    const std::shared_ptr<TeamDetailInfo>& teamDetailInfo() const { return m_teamDetailInfo; }
    void setTeamDetailInfo(const std::shared_ptr<TeamDetailInfo>& info) { m_teamDetailInfo = info; }
    // The header's title, set by the opener.
    void setHeaderTitle(const QString& title) { m_headerTitle = title; }

    void initData() override;
    void viewDidLoad() override;
    void initContentView() override;
    void initNavigationHeader() override;
    void onclickcommitButton();
    void hideKeyboard();
    // The community form for the text `intro` (the record itself is left as it is).
    EditCommunityInfo getEditCommunityInfo(const QString& intro) const;
    EditTeamInfo getEditTeamInfo(const QString& intro) const;

    const QString& textValue() const { return m_textValue; }
    GrowingTextView* introTextView() const { return m_introTextView; }
    UIButton* commitButton() const { return m_commitButton; }

private:
    void growingTextViewDidChange(GrowingTextView* view) override;
    void showMessage(const QString& text);
    void showSubmitting();
    void hideSubmitting();
    void submitCommunity();
    void submitTeam();

    QString m_intro;
    bool m_isCommunity = true;
    std::shared_ptr<CommunityDetailInfo> m_communityDetailInfo;
    std::shared_ptr<TeamDetailInfo> m_teamDetailInfo;
    QString m_headerTitle;
    QString m_textValue;
    std::shared_ptr<GroupService> m_groupService;
    UIImageView* m_imageView = nullptr;         // owned by the view
    GrowingTextView* m_introTextView = nullptr; // owned by the image view
    UIButton* m_commitButton = nullptr;         // owned by the view
    QPointer<HUDPanelView> m_submitting;        // owned by the view while shown
};
