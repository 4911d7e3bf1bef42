#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <any>
#include <functional>

class YbQXViewPhotoWallBase;
class YbQXViewPhotoWallCell;

// What a photo wall asks of whoever fills it. A photo is any value the delegate chooses (a
// portrait wall's are YbQXPeoplePortraitPtr). Main thread.
class YbQXViewPhotoWallBaseDelegate {
public:
    // Appends the photos and lays out their cards; an empty list tells that there are no more.
    using MorePhotosCompletion = std::function<void(const QList<std::any>& photos)>;

    virtual ~YbQXViewPhotoWallBaseDelegate() = default;

    // Asked when the cards laid out reach the end of the photos held (and when none are held).
    virtual bool viewPhotoWallBaseShouldTriggerRequestMorePhoto(YbQXViewPhotoWallBase* /*wall*/) { return false; }
    // Fetches the next photos; the completion may run now or later, once.
    virtual void triggerRequestMorePhotoWithCompletion(YbQXViewPhotoWallBase* /*wall*/, MorePhotosCompletion /*completion*/) {}

    virtual QString identifierForReusableCellAtIndex(YbQXViewPhotoWallBase* wall, qsizetype index) = 0;
    // A new card for the photo, under that identifier; the wall owns it.
    virtual YbQXViewPhotoWallCell* createWallCellForIndex(YbQXViewPhotoWallBase* wall, qsizetype index) = 0;
    // Prepares what the photo's card shows, before the card is reset for it.
    virtual void createWallCellDataAtIndex(YbQXViewPhotoWallBase* /*wall*/, qsizetype /*index*/) {}
    // Fills the card with the photo's data.
    virtual void resetWallCell(YbQXViewPhotoWallBase* wall, YbQXViewPhotoWallCell* cell, qsizetype index) = 0;
    // Whether the photo's picture must be loaded; a card of a photo that needs none shows its
    // placeholder.
    virtual bool necessaryLoadPhotoAtIndex(YbQXViewPhotoWallBase* /*wall*/, qsizetype /*index*/) { return true; }
    // How far above or below the visible area a card may lie before it leaves the wall for
    // the reuse queue.
    virtual qreal viewPhotoWallBaseScrollLengthOfRemoveCellBuffer(YbQXViewPhotoWallBase* wall);
    // A finger tapped the photo's card.
    virtual void didSelectWallCellAtIndex(YbQXViewPhotoWallBase* /*wall*/, qsizetype /*index*/) {}
};
