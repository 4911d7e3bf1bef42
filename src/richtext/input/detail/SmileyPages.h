#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

class SmileyFaceContentViewDelegate;
class UIScrollView;

namespace richtext_input::detail {

// What one tab of smileys pages: its data, grid and page type.
struct SmileyPageSpec {
    QVariantList data;
    int cols = 0;
    int rows = 0;
    int perPage = 1;
    int type = 0;
    bool preview = false;
};

// The keyboard's tables as page data: the first 105 system smiley ids, the emoji, the ids of
// an extended set.
QVariantList systemSmileyData();
QVariantList emojiSmileyData();
QVariantList extendedSmileyData(const QString& setName);

// The pages needed for `count` items, `perPage` a page.
int smileyPageCount(qsizetype count, int perPage);
// Fills the scroll view with the pages of the given layout, each reporting to `delegate`; the content
// size is left to the caller. Returns the number of pages.
int addSmileyPages(UIScrollView* scrollView, const SmileyPageSpec& spec, SmileyFaceContentViewDelegate* delegate);
// The centred text of an empty recent tab.
void addRecentSmileyEmptyLabel(UIScrollView* scrollView);

// Records a chosen smiley: an extended one is recent at once, the others wait in the list of
// picks since the last send.
void recordChosenSmiley(qint64 smileyId, const QString& emoji, int smileyType);

} // namespace richtext_input::detail
