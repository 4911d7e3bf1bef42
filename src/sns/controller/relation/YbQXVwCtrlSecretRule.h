#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UITableView.h"

#include <QPointer>
#include <QVariantList>

// The secret-love rules: sections of paragraphs read from the resource "SecretRule.plist"
// ("Messages": sections of "Title", which may be empty, and "ContentArray", one string per
// paragraph). A missing or unreadable file gives no sections. Main thread.
class YbQXVwCtrlSecretRule : public ZqBaseViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr qreal kTitledHeaderHeight = 32;
    static constexpr qreal kTextWidth = 290;

    ~YbQXVwCtrlSecretRule() override;

    void viewDidLoad() override;
    void onClose();

    UITableView* tableView() const { return m_tableView; }
    const QVariantList& Message() const { return m_message; }

    // The rules read from the file at `path`; none when it is missing or unreadable.
    static QVariantList readMessages(const QString& path);

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    QString titleOf(int section) const;
    QString paragraphAt(const NSIndexPath& indexPath) const;

    QPointer<UITableView> m_tableView; // owned by the view
    QVariantList m_message;
};
