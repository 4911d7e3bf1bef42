#include "square/controller/SearchScopeAndPostComponent.h"

SearchScopeAndPostComponent::SearchScopeAndPostComponent(UIViewController* /*controller*/, const QRectF& frame)
    : m_searchBar(new UISearchBar(frame))
{
    m_searchBar->setDelegate(this);
}

SearchScopeAndPostComponent::~SearchScopeAndPostComponent()
{
    if (!m_searchBar)
        return;
    if (m_searchBar->superview())
        m_searchBar->setDelegate(nullptr);
    else
        delete m_searchBar.data(); // never put into a view
}

void SearchScopeAndPostComponent::searchBarTextDidBeginEditing(UISearchBar* searchBar)
{
    if (m_active)
        return;
    m_active = true;
    searchBar->setShowsCancelButton(true, true);
    if (m_delegate)
        m_delegate->searchScopeAndPostWillBeginSearch();
}

void SearchScopeAndPostComponent::searchBarCancelButtonClicked(UISearchBar* searchBar)
{
    searchBar->setText(QString());
    searchBar->resignFirstResponder();
    searchBar->setShowsCancelButton(false, true);
    if (!m_active)
        return;
    m_active = false;
    if (m_delegate)
        m_delegate->searchScopeAndPostDidEndSearch();
}
