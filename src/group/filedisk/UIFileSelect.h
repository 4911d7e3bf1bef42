#pragma once

#include "group/filedisk/UIBase.h"

#include "uikit/UITableView.h"

#include <QPointer>
#include <QStringList>

class CommonHeaderView;
class UILabel;

// The choice of a local file (window type 4); `data` of its parameter is the folder listed
// first. The user walks the folders of the application's data root, which the screen shows as
// "/" (so ".." never leads out of it), and picks a file: its full path goes back through the
// parameter's success call. The folder being listed is kept here as an absolute path; the
// process's working folder is never changed. Main thread.
class UIFileSelect : public UIBase, public UITableViewDataSource, public UITableViewDelegate {
public:
    static inline const QString kParentEntry = QStringLiteral("..");

    UIFileSelect() = default;
    ~UIFileSelect() override;

    // The folder being listed (absolute) and its entries, ".." first unless it is the root.
    const QString& currentDirectory() const { return m_currentDirectory; }
    const QStringList& contentsDirectory() const { return m_contentsDirectory; }
    // The top of what can be walked: the application's data root.
    const QString& rootDirectory() const { return m_rootDirectory; }
    UITableView* table() const { return m_table; }
    CommonHeaderView* commonHeaderView() const { return m_commonHeaderView; }

    void loadView() override;
    void initContentView() override;
    void viewDidLoad() override;
    CommonHeaderView* addHeader();

    // Lists a folder inside the root; a path outside it lists the root.
    void listDirectory(const QString& path);
    // The title shown for the folder being listed: "/" for the root, else its last component.
    QString titleForDirectory() const;

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // The row's detail for a file: two blanks, the size in KB, five blanks and the date it was
    // changed (UTC).
    static QString fileDetail(qint64 size, const QDateTime& modified);

private:
    // The entry's absolute path: the parent for "..", never above the root.
    QString fullPath(const QString& entry) const;

    QString m_rootDirectory;
    QString m_currentDirectory;
    QStringList m_contentsDirectory;
    QPointer<UITableView> m_table;
    QPointer<CommonHeaderView> m_commonHeaderView;
};
