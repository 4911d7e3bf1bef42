#pragma once

#include "public_service/model/PublicSrvInfo.h"
#include "public_service/view/PublicCollectionViewCell.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "uikit/UIAlertView.h"
#include "uikit/UICollectionView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include "foundation/event/NotificationObservers.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

class PublicSearchComponent;

// The public-service accounts the user follows, as tiles by category ("校园服务", "社团活动",
// "缤纷生活"), with a search bar over them, pull-down refresh from the server, a "+" that opens the
// server search, a long press that puts a tile into edit mode (its delete button unfollows the
// account after a confirmation) and a tap that opens the account's chat. It keeps its own copy
// of the followed list, read from the account store, and follows the account events to stay
// current. Main thread; store reads and synchronisations run on "global_serial_queue".
class PublicSrvListViewController : public ZqBaseViewController,
                                    public UICollectionViewDataSource,
                                    public UICollectionViewDelegateFlowLayout,
                                    public PublicCollectionViewCellDelegate,
                                    private YbQXRefreshTableHeaderViewDelegate,
                                    private UIAlertViewDelegate {
public:
    static constexpr std::uint32_t kUnsubscribedEvent = 5002;
    static constexpr std::uint32_t kUnsubscribedElsewhereEvent = 5012;
    static constexpr std::uint32_t kSubscribedEvent = 5013;
    static constexpr std::uint32_t kUnsubscribeFailedEvent = 5016;
    static constexpr std::uint32_t kAvatarRefreshedEvent = 5031;
    static constexpr std::uint32_t kDeregisteredEvent = 5032;
    static constexpr std::uint32_t kAccountGroupType = 40;
    static constexpr std::int64_t kAccountDeregistered = 4;
    static inline const QString kNoAccounts = QStringLiteral("暂无公众号数据");
    static inline const QString kFetching = QStringLiteral("公众号数据获取中..");
    static inline const QString kUnsubscribeFailed = QStringLiteral("取消关注失败");
    static inline const QString kCampusServices = QStringLiteral("校园服务");
    static inline const QString kClubActivities = QStringLiteral("社团活动");
    static inline const QString kColourfulLife = QStringLiteral("缤纷生活");
    static constexpr QSizeF kTileSize{70, 90};
    static constexpr double kSectionHeaderHeight = 25;

    // Made through ZqBaseViewController::create().
    PublicSrvListViewController();
    // The address-book tab's page: a screen whose view is loaded at once with that frame.
    static PublicSrvListViewController* initWithFrame(const QRectF& frame);
    ~PublicSrvListViewController() override;

    void initData() override;
    void viewDidLoad() override;
    // Opens the server search.
    void rightHeaderButtonClick(UIButton* button) override;

    const QList<PublicSrvInfo>& publicEntries() const { return m_publicEntries; }
    // The category titles in section order, and each one's records.
    const QStringList& categoryTitles() const { return m_categoryTitles; }
    QList<PublicSrvInfo> publicInfosInCategory(const QString& title) const;
    UICollectionView* publicCollectionView() const { return m_publicCollectionView; }
    UILabel* tipsLabel() const { return m_tipsLabel; }
    YbQXRefreshTableHeaderView* refreshHeaderView() const { return m_refreshHeaderView; }
    PublicSearchComponent* searchComponent() const { return m_searchComponent.get(); }
    UITapGestureRecognizer* tapGesture() const { return m_tapGesture; }
    UIAlertView* unsubscribeAlert() const { return m_unsubscribeAlert; }
    bool isLoading() const { return m_isLoading; }
    bool isEditing() const { return m_isEditing; }
    const NSIndexPath& editingIndexPath() const { return m_editingIndexPath; }

    static QString getPublicRegTypeNameWithRegType(std::uint64_t regtype);

    void showTipsMessage(const QString& text);
    void removeTipsMessage();
    void trigerRefreshPublicListFromNetWork();
    bool isPSPInfoExitInLocal(const PublicSrvInfo& info) const;
    void collectionViewEndEditing();

    // Event handlers; main thread.
    void handleSubscribeNotification(const QString& pspid);
    void handleUnsubscribeNotification(const QString& pspid);
    void handleUnsubScribeFailedNotification();
    void handleSynchronizeListFinishedNotification();
    void handleDeregistered(const QString& pspid);
    void handleAvatarChanged();

    // Collection view.
    int numberOfSectionsInCollectionView(UICollectionView* collectionView) override;
    int numberOfItemsInSection(UICollectionView* collectionView, int section) override;
    UICollectionViewCell* cellForItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;
    UICollectionReusableView* viewForSupplementaryElementOfKind(UICollectionView* collectionView, const QString& kind,
                                                                const NSIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;

    // Tiles.
    void beginEditingInCell(PublicCollectionViewCell* cell) override;
    void deletePublicNoticeInCell(const PublicSrvInfo& info) override;

private:
    // The category map of the records, in their order: titles in order of first appearance.
    struct Categories {
        QStringList titles;
        std::map<QString, QList<PublicSrvInfo>> lists;
    };
    static Categories splitPublicInfoWithCategory(const QList<PublicSrvInfo>& entries);
    void insertPublicInfoIntoDictionary(const PublicSrvInfo& info);
    void deletePublicSrvInfo();
    void initSubViews();
    void observeEvents();
    // Reads the store on "global_serial_queue" and hands list and map to `apply` on the main
    // queue while this screen lives.
    void loadFromStore(std::function<void(PublicSrvListViewController&)> apply);
    void firstLoadFinished();
    const PublicSrvInfo* infoAt(const NSIndexPath& path) const;

    void zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView* header) override;
    bool zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView* header) override;
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;

    QList<PublicSrvInfo> m_publicEntries;
    QStringList m_categoryTitles;
    std::map<QString, QList<PublicSrvInfo>> m_publicInfoDictionary;
    QPointer<UICollectionView> m_publicCollectionView;            // owned by the view
    QPointer<UILabel> m_tipsLabel;                                // owned by the view while shown
    QPointer<YbQXRefreshTableHeaderView> m_refreshHeaderView;     // owned by the collection view
    QPointer<UITapGestureRecognizer> m_tapGesture;                // owned by this screen, lent to the collection view
    QPointer<UIAlertView> m_unsubscribeAlert;                     // owned by the window while shown
    std::unique_ptr<PublicSearchComponent> m_searchComponent;
    bool m_isLoading = false;
    bool m_isEditing = false;
    NSIndexPath m_editingIndexPath;
    std::optional<PublicSrvInfo> m_deletePublicInfo;
    NotificationObservers m_observers; // last: its registrations go first
};
