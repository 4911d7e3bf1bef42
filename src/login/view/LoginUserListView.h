#pragma once

#include "uikit/UITableView.h"
#include "uikit/UIView.h"

#include <QList>

#include <memory>

class LoginUserListView;
class UserConfig;

// What the saved-account drop-down tells the login screen. Every action closes the drop-down,
// which then tells didClosedLoginUserListView and removes itself.
class LoginUserListViewDelegate {
public:
    virtual ~LoginUserListViewDelegate() = default;
    virtual void didSelectItemAtIndex(LoginUserListView* list, qint64 index) = 0;
    virtual void didDeleteItemAtIndex(LoginUserListView* list, qint64 index) = 0;
    virtual void didClosedLoginUserListView(LoginUserListView* list) = 0;
};

// The list under the account field of the remembered accounts (pass accounts and job numbers)
// with avatar and account text; the row of the typed name carries a check mark. It changes no
// data: it reports to its delegate and closes itself after any action. Not reused once closed.
class LoginUserListView : public UIView, private UITableViewDataSource, private UITableViewDelegate {
public:
    static constexpr qreal kRowHeight = 45;
    static constexpr qreal kLastRowHeight = 48;

    // Keeps the frame's origin and width; the height follows the row count (0, 48, or 45 a row
    // plus 3).
    LoginUserListView(const QRectF& frame, qint64 listRowAmount);
    ~LoginUserListView() override;
    static qreal heightForRowAmount(qint64 rows);

    // Job-number entries are JobNumberConfig records.
    const QList<std::shared_ptr<UserConfig>>& arrUser() const { return m_arrUser; }
    void setArrUser(const QList<std::shared_ptr<UserConfig>>& users);
    qint64 nCurSelect() const { return m_nCurSelect; }
    void setNCurSelect(qint64 row);
    LoginUserListViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(LoginUserListViewDelegate* delegate) { m_delegate = delegate; } // not owned
    UITableView* tvUser() const { return m_tvUser; }

    void btnDelDidClick(UIButton* button);

    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;

private:
    int numberOfRowsInSection(UITableView* table, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override;
    qreal heightForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override;
    qreal heightForHeaderInSection(UITableView*, int) override { return 0; }
    qreal heightForFooterInSection(UITableView*, int) override { return 0; }
    void didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& path) override;
    void closeSelf();

    UITableView* m_tvUser; // owned by this view
    LoginUserListViewDelegate* m_delegate = nullptr;
    qint64 m_nCurSelect = -1;
    QList<std::shared_ptr<UserConfig>> m_arrUser;
};
