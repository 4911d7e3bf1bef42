#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>

class CustomSegmentControl;
class CustomSegmentControlDelegate;
class UIImageView;
class UIScrollView;

// What the square's paged screens (my communities and teams, the community browse, the team
// browse) share between their segment control and their sideways pager. Main thread.
namespace segment_pages {

// A control of one segment per title, orange when selected, with the sliding underline
// "square_section_thumb.png" (5 points high, half the control wide) inside it: the underline.
UIImageView* makeSegmentControl(CustomSegmentControl*& control, const QRectF& frame, const QStringList& titles,
                                const QColor& normalTitleColor, CustomSegmentControlDelegate* delegate);

// A clear pager of `pages` pages at `frame` whose delegate the screen sets.
UIScrollView* makePager(const QRectF& frame, int pages);

// On every scroll: the underline moves with the pager; while the user drags, the segment
// nearest the offset shows as selected (halves away from zero), without telling the delegate.
void followScroll(UIScrollView* pager, CustomSegmentControl* control, UIImageView* thumb);

// The page a pager came to rest on, the fraction dropped; -1 for a pager without width.
qint64 settledPage(UIScrollView* pager);

// Scrolls the pager, animated, to the page.
void scrollToPage(UIScrollView* pager, qint64 index);

} // namespace segment_pages
