#pragma once

#include "square/cache/SquareCacheManager.h"
#include "square/controller/DrawerContainerViewController.h"
#include "square/controller/PostBaseViewController.h"
#include "square/view/HotEmptyCell.h"

#include "uikit/UIButton.h"

#include <QPointer>

#include <functional>

class GroupService;

// What the joined-community home and the team home share: the centre screen of a drawer
// container, titled with the community's or team's name, with the menu button that opens the
// drawer, the pencil beside it, the floating refresh button in the lower right corner and the
// scope's post list (the square cache's own entry for the scope) in the last section, paged by
// pull-up. The subclasses load the record and the first page and decide the sections. Main
// thread.
class ScopeHomeViewController : public PostBaseViewController, public DrawerContainerChild, public HotEmptyCellDelegate {
public:
    static constexpr double kFailureSeconds = 1;

    // `isCommunity` tells a community (its post editor and post list) from a team.
    ScopeHomeViewController(quint64 scopeId, const QString& scopeName, bool isCommunity);

    void initData() override;
    void initNavigationHeader() override;

    // The menu button opens the drawer; the pencil (and the empty row's button) the post editor.
    void rightHeaderButtonClick(UIButton* button) override;
    void onclickButtonBesideRightButton();
    void createButtonClick() override;

    // The floating button starts a pull-down refresh, which runs loadData(); it hides while a
    // comment panel is up.
    void creatSupsensionButton();
    void onclickSupensionButton();
    void commentInputPanelWillShow(LifeSquareCommentInputComponent* input) override;
    void commentInputPanelWillHide(LifeSquareCommentInputComponent* input) override;

    // The next older page, appended to the scope's list; a page short of ten says "no more".
    void loadMoreData() override;

    // "ReloadPost": the scope's own id reloads all, a listed post its row, anything else nothing.
    void reloadTable(const platform::Notification& note) override;
    // "DeletePost": the service has taken the post out of the list already.
    void deletePost(const platform::Notification& note) override;

    // The page takes no touches while the drawer is open or moving.
    void drawerWillOpen() override;
    void drawerDidClose() override;

    const std::shared_ptr<GroupService>& groupService() const { return m_groupService; }
    const SquareCacheListPtr<PostWithComment>& scopePostArray() const { return m_scopePostArray; }
    UIButton* supsensionButton() const { return m_supsensionButton; }

protected:
    quint64 scopeID() const { return m_scopeID; }
    const QString& scopeName() const { return m_scopeName; }
    // The section that holds the posts.
    virtual int postSection() const = 0;
    // The scope's own entry of the square cache, which the post service fills.
    SquareCacheListPtr<PostWithComment> cachedScopePosts() const;
    // Makes the cached list the rows, once.
    void adoptScopePosts();
    QVariant postsData() const;
    // The first page of the scope's posts.
    void requestScopePosts(std::function<void()> success, std::function<void(const QString&)> failure);
    static void showFailure(const QString& text);

private:
    quint64 m_scopeID = 0;
    QString m_scopeName;
    bool m_isCommunity = true;
    std::shared_ptr<GroupService> m_groupService;
    SquareCacheListPtr<PostWithComment> m_scopePostArray;
    QPointer<UIButton> m_supsensionButton; // owned by the view
};
