#pragma once

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QList>
#include <QString>

#include <memory>

class UITextField;

// A user the mention picker hands back.
struct SelectAtUser {
    quint64 uid = 0;
    QString strName;
};

// What the mention picker tells the screen that opened it.
class YbQXSelectAtDelegate {
public:
    virtual ~YbQXSelectAtDelegate() = default;
    // The picked users: exactly one, never the current user.
    virtual void didSelectedAtComplete(const QList<SelectAtUser>& /*users*/) {}
};

// The mention picker: a search field over the organisation directory's users and the list of
// those found. Picking another user hands that user to the delegate and closes the picker;
// picking oneself says it cannot be done and keeps the picker open. Main thread only.
class SelectAtViewController : public UIViewController, private UITableViewDataSource, private UITableViewDelegate {
public:
    // The delegate is not owned and must outlive the picker or be cleared first.
    explicit SelectAtViewController(YbQXSelectAtDelegate* delegate);
    ~SelectAtViewController() override;

    YbQXSelectAtDelegate* delegate() const { return m_delegate; }
    void setDelegate(YbQXSelectAtDelegate* delegate) { m_delegate = delegate; }
    UITextField* searchField() const { return m_searchField; }
    UITableView* tableView() const { return m_tableView; }
    const QList<SelectAtUser>& users() const { return m_users; }

    void viewDidLoad() override;
    // Lists the directory's users whose names match the keyword; an empty keyword lists none.
    void searchWithKeyword(const QString& keyword);
    // Hands the user over and closes, or refuses the current user.
    void selectUser(const SelectAtUser& user);

private:
    int numberOfRowsInSection(UITableView*, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) override;

    YbQXSelectAtDelegate* m_delegate; // not owned
    UITextField* m_searchField = nullptr; // owned by the view
    UITableView* m_tableView = nullptr;   // owned by the view
    QList<SelectAtUser> m_users;
    // The search the list waits for; an answer to an older one is dropped.
    quint64 m_searchGeneration = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
