#pragma once

#include "sns/view/FriendRecommendCell.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UITableView.h"

#include <QPointer>
#include <QVariantList>

#include <memory>

class HTTPRequestOperation;

// "人脉圈": the people the relation service's friend mining suggests to the login user, each
// with the number of follows they share; the follow button opens the sub-group chooser, the
// avatar the person's home page, and the header's refresh button asks again. A failed answer
// keeps the rows it had; with none the empty state shows. A leaving screen cancels its request.
// Main thread.
class NetworkCircleViewController : public ZqBaseViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate,
                                    public FriendRecommendCellDelegate {
public:
    static constexpr qreal kRowHeight = 60;
    static inline const QString kCellIdentifier = QStringLiteral("FriendRecommendCell");

    NetworkCircleViewController() = default;
    ~NetworkCircleViewController() override;

    UITableView* tableView() const { return m_tableView; }
    // The entries of the last answer: "user" (YbQXEntpWeiboV2User) and "number".
    const QVariantList& friendArray() const { return m_friendArray; }
    UIView* emptyDataView() const { return m_emptyDataView; }

    void viewDidLoad() override;
    void rightHeaderButtonClick(UIButton* button) override;
    void netRequestNetworkCircle();
    void checkIsEmpty();

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    void friendRecommendCellDoFollowWithUid(std::uint64_t uid) override;
    void friendRecommendCelDidClickAvatarWithUid(std::uint64_t uid) override;

private:
    void answered(const QString& errorText, bool success, const QVariant& result);

    QVariantList m_friendArray;
    std::shared_ptr<HTTPRequestOperation> m_request; // the running request; cancelled with the screen
    QPointer<UITableView> m_tableView;               // owned by the view
    QPointer<UIView> m_emptyDataView;                // owned by the view
};
