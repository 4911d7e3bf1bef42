#include "ui_framework/controller/ListSearch.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

namespace list_search {

UILabel* prepareResultsTable(UISearchDisplayController& search)
{
    UITableView* results = search.searchResultsTableView();
    results->setTableFooterView(new UIView);
    results->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    auto* statusLine = new UILabel(QRectF(0, 40, results->frame().width(), 20));
    statusLine->setTextAlignment(NSTextAlignment::Center);
    statusLine->setTextColor(QColor(0x99, 0x99, 0x99));
    statusLine->setFont(UIFont::systemFontOfSize(14));
    statusLine->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    results->addSubview(statusLine);
    return statusLine;
}

void detach(UISearchDisplayController& search)
{
    search.setDelegate(nullptr);
    search.setSearchResultsDelegate(nullptr);
    search.setSearchResultsDataSource(nullptr);
}

bool shouldChangeTextWithoutBlanks(UISearchBar* bar, NSRange range, const QString& replacement)
{
    QString compact = replacement;
    compact.remove(QLatin1Char(' '));
    if (compact == replacement)
        return true;
    const QString old = bar->text();
    const QString changed = QString(old).replace(range.location, range.length, compact);
    if (changed != old) {
        bar->setText(changed);
        bar->searchField()->setSelectedRange(NSRange{range.location + compact.size(), 0});
        // Written by hand, the text still reaches the search as a typed change would.
        bar->searchField()->sendActionsForControlEvents(UIControlEvent::EditingChanged);
    }
    return false;
}

void showCancelButton(UISearchBar* bar)
{
    bar->setShowsCancelButton(true, true);
    for (UIView* child : bar->subviews()) {
        if (auto* button = dynamic_cast<UIButton*>(child)) {
            button->setTitleColor(Qt::white, UIControlStateFlag::Normal);
            button->titleLabel()->setShadowOffset(QSizeF(0, 0));
        }
    }
}

} // namespace list_search
