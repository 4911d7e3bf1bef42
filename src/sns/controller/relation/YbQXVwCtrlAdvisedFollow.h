#pragma once

#include "ui_framework/controller/YbQXVwCtrlBase.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

class HTTPRequestOperation;
class UIButton;
class UIImageView;
class UIView;

// People to follow: in guess mode the relation service's advice for the login user, in search
// mode the organisation's schoolmates matching a keyword, page after page as the loading row
// comes into view. A row shows the person and, unless the login user follows the person or is
// the person, an add button that follows through the sub-group chooser; a row opens the home
// page. A follow made anywhere takes the person's row away, an unfollow brings buttons back.
// The advice has no pages: it is asked once per guess. One request at a time. The search field's
// return key only puts the keyboard away: the search button searches. Main thread.
class YbQXVwCtrlAdvisedFollow : public YbQXVwCtrlBase,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public UITextFieldDelegate {
public:
    static constexpr std::uint64_t kPageSize = 20;
    static constexpr qreal kRowHeight = 64;
    static inline const QString kCellIdentifier = QStringLiteral("haha");

    // One person of the list: the user id and the name shown.
    struct Person {
        std::uint64_t _id = 0;
        QString name;
    };

    static YbQXVwCtrlAdvisedFollow* initWithDefaultNibName();
    ~YbQXVwCtrlAdvisedFollow() override;

    UIView* vwTopBar() const { return m_vwTopBar; }
    UITableView* tb() const { return m_tb; }
    UIButton* btnBack() const { return m_btnBack; }
    UITextField* searchTF() const { return m_searchTF; }
    UIButton* searchButton() const { return m_searchButton; }
    UIImageView* guessViewBkg() const { return m_guessViewBkg; }
    const QList<Person>& arrPeople() const { return m_arrPeople; }
    bool bsearchByGuess() const { return m_bsearchByGuess; }
    bool bReqOver() const { return m_bReqOver; }
    bool bNetException() const { return m_bNetException; }
    std::uint64_t pageStart() const { return m_pageStart; }
    std::uint64_t searchOffset() const { return m_searchOffset; }
    HUDPanelView* maskViewLoad() const { return m_maskViewLoad; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didMoveToParentViewController(UIViewController* parent) override;

    void OnBack();
    void OnSearchClick();
    void OnFollow(UIButton* sender);
    void willDismissModalViewController();
    void prepareDismissViewController();

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    bool textFieldShouldReturn(UITextField* textField) override;

private:
    YbQXVwCtrlAdvisedFollow() = default;

    void creatSearchView();
    void creatGuessYourLikeView();
    void refreshGuessView();
    void clearAllBeforeRefresh();
    UITableViewCell* createTableViewCell();
    void fillCell(UITableViewCell* cell, int row);
    bool isRequesting() const { return m_adviceRunning || m_searchToken; }
    void getCurrentAdvisedFollow();
    void getSchoolmateDetailUserInfo();
    void processReturnOfRefresh(const QList<Person>& people, const QString& reportResult, bool success);
    void hideMaskViewForLoad();
    void handleNotifyHaveNewFriend(const QVariantList& pair);
    void handleNotifyNoMoreFriend(const QVariantList& pair);

    QPointer<UIView> m_vwTopBar;
    QPointer<UITableView> m_tb;
    QPointer<UIButton> m_btnBack;
    QPointer<UIImageView> m_searchBar;
    QPointer<UITextField> m_searchTF;
    QPointer<UIButton> m_searchButton;
    QPointer<UIImageView> m_guessViewBkg;
    QList<Person> m_arrPeople;
    bool m_bsearchByGuess = true;
    std::uint64_t m_pageStart = 1;
    bool m_bReqOver = false;
    bool m_bNetException = false;
    QString m_searchKeyword;
    std::uint64_t m_searchOffset = 0;
    std::shared_ptr<HTTPRequestOperation> m_hoRefresh;       // the running advice request
    bool m_adviceRunning = false;
    std::shared_ptr<std::atomic<bool>> m_searchToken;         // the running search; set true to cancel
    QPointer<HUDPanelView> m_maskViewLoad;                   // owned by the view while shown
    std::uint64_t m_uiDestFollowID = 0;
    QString m_strDestFollowName;
    NotificationObservers m_observers; // last: removed before the rest goes
};
