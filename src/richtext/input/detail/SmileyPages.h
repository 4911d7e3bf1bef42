#pragma once

#include "richtext/ImageManager.h"
#include "richtext/input/SmileyFaceContentView.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class UIButton;
class UIGestureRecognizer;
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

// The smiley a tapped page button stands for (its id and title), or nothing for the delete key,
// which drops the last pick since the send.
struct TappedSmiley {
    int smileyId = 0;
    QString text;
};
std::optional<TappedSmiley> tappedSmiley(UIButton* button);

// Tells either board's delegate of a chosen smiley by its kind: an extended sticker by id, an
// emoji by text, a system smiley by id; other kinds are not told.
template <typename Delegate>
void reportChosenSmiley(Delegate* delegate, int smileyType, const TappedSmiley& smiley)
{
    if (!delegate)
        return;
    switch (smileyType) {
    case ImageManager::SystemSmiley:
        delegate->systemSmileyDidSelectedAtIndex(smiley.smileyId);
        break;
    case ImageManager::Emoji:
        delegate->emojiSmileyDidSelectedWithMsg(smiley.text);
        break;
    case ImageManager::CatSticker:
    case ImageManager::CosSticker:
        delegate->extSmileyDidSelectedAtIndex(smiley.smileyId);
        break;
    default:
        break;
    }
}

// A previewed smiley released `y` points below the board's top: just above the board (44
// points), or anywhere when the preview stays on top, it is chosen (a system smiley or emoji
// by `pageType` is told to the delegate) and recorded; higher up it is recorded and handed to
// the delegate to send at once.
template <typename Delegate>
void releasePreviewedSmiley(Delegate* delegate, UIGestureRecognizer* gesture, qreal y, const QVariantMap& smileyMessage,
                            int pageType)
{
    const int index = smileyMessage.value(SMILEY_INDEX_KEY).toInt();
    const QString string = smileyMessage.value(SMILEY_STRING_KEY).toString();
    const int type = smileyMessage.value(SMILEY_TYPE_KEY).toInt();
    if ((y >= -44 && y < 0) || (y >= 0 && smileyMessage.value(SMILEY_ALWAYSTOP_KEY).toBool())) {
        if (delegate) {
            if (pageType == ImageManager::SystemSmiley)
                delegate->systemSmileyDidSelectedAtIndex(index);
            else if (pageType == ImageManager::Emoji)
                delegate->emojiSmileyDidSelectedWithMsg(string);
        }
        recordChosenSmiley(index, string, type);
    } else if (y < -44) {
        recordChosenSmiley(index, string, type);
        if (delegate)
            delegate->reviewSmileyViewDidDismiss(gesture, smileyMessage);
    }
}

} // namespace richtext_input::detail
