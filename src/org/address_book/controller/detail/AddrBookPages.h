#pragma once

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStringList>

class CustomSegmentControl;
class CustomSegmentControlDelegate;
class UIImageView;
class UIView;
class UIViewController;

namespace addr_book_detail {

// The paged body the address book and its receiver picker share: the segment bar under the
// navigation header with the marker under its chosen segment, the content area below it, and
// the pages, each a child screen, of which one at a time stands in the content area. Page
// indexes are segment indexes. Main thread.
class AddrBookPages {
public:
    static constexpr qreal kBarHeight = 37;
    static constexpr qreal kMarkerWidth = 6;
    static constexpr qreal kMarkerHeight = 4;

    // Builds the bar with one segment per title (its changes go to `barDelegate`), the marker
    // and the content area in the screen's view.
    void build(UIViewController* screen, const QStringList& titles, CustomSegmentControlDelegate* barDelegate);
    // The frame of a page inside the content area.
    QRectF pageFrame() const;
    // Makes the page (none: an empty slot) the next one, a child screen not yet shown.
    void addPage(UIViewController* page);
    // The starting page: its segment selected, the marker under it and its view in the content
    // area; an index of no page leaves the area empty.
    void selectInitial(qint64 index);
    // The marker under the segment of that index.
    void moveMarker(qint64 index);
    // Puts the page of that index in place of the one shown, at once; false when no page is
    // shown, the index is no page, or it is the page shown.
    bool switchTo(qint64 index);

    CustomSegmentControl* tabBarView() const { return m_tabBarView; }
    UIImageView* selectImageView() const { return m_selectImageView; }
    UIView* contentView() const { return m_contentView; }
    UIViewController* page(qint64 index) const;
    UIViewController* currentViewController() const { return m_current; }

private:
    void show(UIViewController* page);

    QPointer<UIViewController> m_screen;
    QPointer<CustomSegmentControl> m_tabBarView; // owned by the screen's view
    QPointer<UIImageView> m_selectImageView;     // owned by the bar
    QPointer<UIView> m_contentView;              // owned by the screen's view
    QList<QPointer<UIViewController>> m_pages;   // child screens of the screen
    QPointer<UIViewController> m_current;        // one of the pages
};

} // namespace addr_book_detail
