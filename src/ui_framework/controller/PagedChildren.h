#pragma once

class UIScrollView;
class UIViewController;

// Makes page a child of parent with its view filling one page of pager, x points from the
// pager's left edge, so the pager scrolls sideways between its children. Answers page.
UIViewController* addPagedChild(UIViewController* parent, UIScrollView* pager, UIViewController* page, double x);
