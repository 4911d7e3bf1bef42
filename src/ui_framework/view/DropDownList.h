#pragma once

#include "uikit/UITableView.h"
#include "uikit/UIView.h"

#include <QStringList>

class DropDownList;
class UIButton;
class UIImageView;

// Told what the user did with a drop-down list; both optional.
class DropDownListDelegate {
public:
    virtual ~DropDownListDelegate() = default;
    // A row was chosen (sent before the list closes).
    virtual void didSelectRowAtIndexPath(DropDownList* list, const NSIndexPath& indexPath)
    {
        Q_UNUSED(list);
        Q_UNUSED(indexPath);
    }
    // The list is closing, after a choice or a tap outside it.
    virtual void dropDownListDidFinishDropDown(DropDownList* list) { Q_UNUSED(list); }
};

// The small menu that drops down from the navigation header: rows of titles (with icons when
// given) on a stretchable dark picture, over a clear button covering the screen so that a tap
// outside closes it. The screen creates one, adds it to its view and forgets it: after a choice
// or a tap outside the list removes and deletes itself. It never reopens.
class DropDownList : public UIView, private UITableViewDataSource, private UITableViewDelegate {
public:
    // Where the list hangs under the header; any other value leaves it unplaced.
    enum Type : qint64 { Left = 0, Right = 1, Centre = 2 };

    static constexpr qreal kRowHeight = 44;
    static constexpr quint64 kDefaultMaximumCellNumber = 6;

    // `imageList`: one skin picture name per title, or empty for text-only rows.
    DropDownList(qint64 type, const QStringList& titleList, const QStringList& imageList = {});
    ~DropDownList() override;

    qint64 type() const { return m_type; }
    const QStringList& arrTitle() const { return m_arrTitle; }
    const QStringList& arrImage() const { return m_arrImage; }
    // Rows shown without scrolling.
    quint64 maximumCellNumber() const { return m_maximumCellNumber; }
    void setMaximumCellNumber(quint64 number);
    DropDownListDelegate* delegate() const { return m_delegate; }
    void setDelegate(DropDownListDelegate* delegate) { m_delegate = delegate; } // not owned

    UIButton* backTapView() const { return m_backTapView; }
    UIImageView* tableBackView() const { return m_tableBackView; }
    UITableView* tableView() const { return m_tableView; }

    void layoutSubviews() override;

private:
    int numberOfRowsInSection(UITableView*, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return kRowHeight; }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) override;

    void close();

    qint64 m_type;
    QStringList m_arrTitle;
    QStringList m_arrImage;
    quint64 m_maximumCellNumber = kDefaultMaximumCellNumber;
    DropDownListDelegate* m_delegate = nullptr;
    UIButton* m_backTapView;     // owned as a subview
    UIImageView* m_tableBackView; // owned as a subview
    UITableView* m_tableView;    // owned as a subview
    bool m_closing = false;
};
