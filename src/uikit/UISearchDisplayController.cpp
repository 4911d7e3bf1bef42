#include "uikit/UISearchDisplayController.h"

#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <algorithm>

namespace {

// The scroll view the bar sits in (a table header, say); none when it sits in a plain view.
UIScrollView* enclosingScrollView(UIView* view)
{
    for (UIView* above = view ? view->superview() : nullptr; above; above = above->superview()) {
        if (auto* scrollView = dynamic_cast<UIScrollView*>(above))
            return scrollView;
    }
    return nullptr;
}

} // namespace

UISearchDisplayController::UISearchDisplayController(UISearchBar* searchBar, UIViewController* contentsController)
    : m_searchBar(searchBar), m_barDelegate(searchBar->delegate()), m_contentsController(contentsController)
{
    searchBar->setDelegate(this);
    UIView* host = contentsController->view();
    m_resultsTable = new UITableView(host->bounds());
    m_resultsTable->setHidden(true);
    host->addSubview(m_resultsTable);
}

UISearchDisplayController::~UISearchDisplayController()
{
    if (m_searchBar && m_searchBar->delegate() == this)
        m_searchBar->setDelegate(m_barDelegate);
    if (m_resultsTable) {
        m_resultsTable->setDataSource(nullptr);
        m_resultsTable->setDelegate(nullptr);
        m_resultsTable->removeFromSuperview();
        delete m_resultsTable.data();
    }
}

void UISearchDisplayController::setSearchResultsDataSource(UITableViewDataSource* dataSource)
{
    if (m_resultsTable)
        m_resultsTable->setDataSource(dataSource);
}

void UISearchDisplayController::setSearchResultsDelegate(UITableViewDelegate* delegate)
{
    if (m_resultsTable)
        m_resultsTable->setDelegate(delegate);
}

void UISearchDisplayController::setActive(bool visible, bool animated)
{
    if (visible == m_active || !m_searchBar)
        return;
    if (visible) {
        if (m_delegate)
            m_delegate->searchDisplayControllerWillBeginSearch(this);
        m_active = true;
        // The bar comes to the top of the screen, as the results table hangs below it.
        if (UIScrollView* scrollView = enclosingScrollView(m_searchBar))
            scrollView->setContentOffset(QPointF(0, -scrollView->contentInset().top), false);
        updateResultsTable();
        if (m_delegate)
            m_delegate->searchDisplayControllerDidBeginSearch(this);
        return;
    }
    if (m_delegate)
        m_delegate->searchDisplayControllerWillEndSearch(this);
    m_active = false;
    m_searchBar->resignFirstResponder();
    m_searchBar->setShowsCancelButton(false, animated);
    updateResultsTable();
    if (m_delegate)
        m_delegate->searchDisplayControllerDidEndSearch(this);
}

void UISearchDisplayController::updateResultsTable()
{
    if (!m_resultsTable || !m_searchBar)
        return;
    const bool shows = m_active && !m_searchBar->text().isEmpty();
    const bool appears = shows && m_resultsTable->isHidden();
    if (appears) {
        UIView* host = m_contentsController->view();
        const qreal top = m_searchBar->convertRectToView(m_searchBar->bounds(), host).bottom();
        const QRectF area = host->bounds();
        m_resultsTable->setFrame(QRectF(area.left(), top, area.width(), std::max<qreal>(0, area.bottom() - top)));
        host->bringSubviewToFront(m_resultsTable);
        if (m_delegate)
            m_delegate->willShowSearchResultsTableView(this, m_resultsTable);
    }
    m_resultsTable->setHidden(!shows);
}

bool UISearchDisplayController::searchBarShouldBeginEditing(UISearchBar* bar)
{
    return !m_barDelegate || m_barDelegate->searchBarShouldBeginEditing(bar);
}

void UISearchDisplayController::searchBarTextDidBeginEditing(UISearchBar* bar)
{
    if (m_barDelegate)
        m_barDelegate->searchBarTextDidBeginEditing(bar);
    setActive(true, true);
}

bool UISearchDisplayController::searchBarShouldEndEditing(UISearchBar* bar)
{
    return !m_barDelegate || m_barDelegate->searchBarShouldEndEditing(bar);
}

void UISearchDisplayController::searchBarTextDidEndEditing(UISearchBar* bar)
{
    if (m_barDelegate)
        m_barDelegate->searchBarTextDidEndEditing(bar);
}

void UISearchDisplayController::textDidChange(UISearchBar* bar, const QString& searchText)
{
    if (m_barDelegate)
        m_barDelegate->textDidChange(bar, searchText);
    if (!m_active)
        return;
    updateResultsTable();
    if (m_delegate && !m_delegate->shouldReloadTableForSearchString(this, searchText))
        return;
    if (m_resultsTable)
        m_resultsTable->reloadData();
}

bool UISearchDisplayController::shouldChangeTextInRange(UISearchBar* bar, NSRange range, const QString& text)
{
    return !m_barDelegate || m_barDelegate->shouldChangeTextInRange(bar, range, text);
}

void UISearchDisplayController::searchBarSearchButtonClicked(UISearchBar* bar)
{
    if (m_barDelegate)
        m_barDelegate->searchBarSearchButtonClicked(bar);
}

void UISearchDisplayController::searchBarCancelButtonClicked(UISearchBar* bar)
{
    if (m_barDelegate)
        m_barDelegate->searchBarCancelButtonClicked(bar);
    setActive(false, true);
}
