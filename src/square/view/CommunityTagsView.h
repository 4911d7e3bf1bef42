#pragma once

#include "uikit/UIAlertView.h"
#include "uikit/UIView.h"

#include <QList>
#include <QPointer>

#include <memory>

struct TagInfo;
class GroupService;
class UIButton;
class UIImageView;

// The tag picker of the community forms and the tag editor: a strip of the chosen tags (at
// most five; a tap asks to remove one) over a panel of offered tags, twelve a page, with a
// button that brings the next page. Tags are told apart on screen by their names. Main thread.
class CommunityTagsView : public UIView, private UIAlertViewDelegate {
public:
    using TagList = QList<std::shared_ptr<TagInfo>>;
    static constexpr int kMostTags = 5;
    static constexpr quint64 kPageSize = 12;
    static inline const QString kLimitText = QStringLiteral("您已达到选择上限！");
    static inline const QString kNoMoreText = QStringLiteral("已无新的标签可供选择！");
    static inline const QString kRemoveQuestion = QStringLiteral("确定要取消“%@”标签吗？");

    CommunityTagsView(const QRectF& frame, const TagList& tagArray);
    ~CommunityTagsView() override;

    void loadData();
    void showSelectedTags();
    void showWaitTags();
    void onclickdeleteTagButton(UIButton* chip);
    void onclickselectTagButton(UIButton* offered);
    void onclickchangeTagButton();

    const TagList& saveTagArray() const { return m_saveTagArray; }
    const QList<quint64>& saveTagIdsArray() const { return m_saveTagIdsArray; }
    const TagList& waitTagArray() const { return m_waitTagArray; }
    UIView* selectedView() const { return m_selectedView; }
    UIImageView* waitTagsImageView() const { return m_waitTagsImageView; }
    UIButton* changeButton() const { return m_changeButton; }
    GroupService* groupService() const { return m_groupService.get(); }
    // The chips of the strip and the buttons of the panel, in drawing order.
    QList<UIButton*> chips() const;
    QList<UIButton*> offeredButtons() const;

private:
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;
    bool isChosen(const TagInfo& tag) const;
    void pageArrived(const TagList& page, bool keepOnEmpty);

    TagList m_saveTagArray;
    QList<quint64> m_saveTagIdsArray;
    TagList m_waitTagArray;
    UIView* m_tagsView = nullptr;              // owned as a subview
    UIView* m_selectedView = nullptr;          // owned by the tags view
    UIImageView* m_waitTagsImageView = nullptr; // owned by the tags view
    UIButton* m_changeButton = nullptr;        // owned by the panel
    std::shared_ptr<GroupService> m_groupService;
    QString m_deleteTagName;
    QPointer<UIAlertView> m_removeAlert; // owned by the alert window while shown
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
