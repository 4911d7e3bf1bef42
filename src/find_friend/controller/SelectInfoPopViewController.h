#pragma once

#include "find_friend/controller/SelectInfoChoice.h"

#include "register/guide/controller/SelectInfoBaseViewController.h"

#include "uikit/UITableView.h"

#include <QVariantList>

#include <memory>

// The host of a pop-up selection list hears the confirmed entry here: invalid when nothing
// was marked, with the list's type.
class SelectInfoViewDelegate {
public:
    virtual ~SelectInfoViewDelegate() = default;
    virtual void selectInfoWithData(const QVariant& /*data*/, qint64 /*type*/) {}
};

// A one-choice list laid over the host's screen as a child: a tap marks a row (a second tap
// on the marked row takes the mark away), "确 定" hands the marked entry or nothing to the
// delegate, "取 消" goes back to the last confirmation; either leaves the host, which lets the
// list go. The check state lives in the SelectInfoChoice the list is given: a host that keeps it
// and gives it to the next list opens that one with the mark of the last confirmation.
class SelectInfoPopViewController : public SelectInfoBaseViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate {
public:
    // Colleges: SchoolModel entries shown by name. Any other type: year texts shown "%@级".
    static constexpr qint64 kTypeCollege = 2;
    static constexpr qint64 kTypeGrade = 1;

    // Over a new check state, or over the host's kept one.
    SelectInfoPopViewController();
    explicit SelectInfoPopViewController(std::shared_ptr<SelectInfoChoice> choice);
    ~SelectInfoPopViewController() override;

    void createContentView() override;
    void selectSureBtn(UIButton*) override;
    void selectCancleBtn(UIButton*) override;

    const QVariantList& datas() const { return m_datas; }
    // The entries in display order; the list reloads once it exists.
    void setDatas(const QVariantList& datas);
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    SelectInfoViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(SelectInfoViewDelegate* delegate) { m_delegate = delegate; } // not owned

    const std::shared_ptr<SelectInfoChoice>& choice() const { return m_choice; }
    UITableView* mainTableView() const { return m_mainTableView; }

    // The text a row shows.
    QString textOfEntry(const QVariant& entry) const;

    int numberOfRowsInSection(UITableView*, int) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    // Leaves the host: its controller first, then its view.
    void detachFromHost();

    QVariantList m_datas;
    qint64 m_type = kTypeGrade;
    SelectInfoViewDelegate* m_delegate = nullptr;
    std::shared_ptr<SelectInfoChoice> m_choice;
    UITableView* m_mainTableView = nullptr; // owned by the view
};
