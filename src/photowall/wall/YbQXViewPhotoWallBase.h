#pragma once

#include "photowall/wall/YbQXViewPhotoWallBaseDelegate.h"

#include "uikit/UIGeometry.h"
#include "uikit/UIScrollView.h"

#include "platform/Timer.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>

#include <any>
#include <chrono>

class YbQXViewPhotoWallCell;

// A scrolling waterfall of cards in columns of equal width. Each photo in order gets a card
// (from the reuse queue under the delegate's identifier, or a new one the delegate makes) placed
// at the top of the shortest column; the card's drawPhotoWallCell sets its height (at least the
// minimum), and the column grows by it and the photo interval. Cards lying further above or
// below the visible area than the delegate's buffer leave the wall into the reuse queue and come
// back when scrolled near again. A timer on the shared clock hands the pictures to the cards on
// the wall in photo order, at most `picLoaderAmount` loading at once. When the cards reach the
// end of the photos held, the wall asks the delegate for more. Main thread.
class YbQXViewPhotoWallBase : public UIScrollView {
public:
    static constexpr std::chrono::milliseconds kPicLoaderInterval{100};

    YbQXViewPhotoWallBase(const QRectF& frame, int columnAmount, qreal columnInterval, qreal photoInterval,
                          qreal photoMinHeight, const UIEdgeInsets& margin, int picLoaderAmount);
    ~YbQXViewPhotoWallBase() override;

    YbQXViewPhotoWallBaseDelegate* dlgtVwPhotoWall() const { return m_delegate; }
    // Not owned: clear it before the delegate goes. Without a delegate the wall asks for no
    // further photos and places no further card.
    void setDlgtVwPhotoWall(YbQXViewPhotoWallBaseDelegate* delegate) { m_delegate = delegate; }

    // Ends the picture loading, takes every card off the wall and empties the columns (with
    // `dropPhotos` also forgets the photos), then lays the photos out again from the top,
    // asking the delegate for photos when it holds none.
    void reloadPhotos(bool dropPhotos);
    // The same with the list in place of the photos held.
    void reloadPhotosWithArrayPhotoInfo(const QList<std::any>& photos);

    qsizetype photoCount() const { return m_photos.size(); }
    // The photo at the index; an empty value outside the list.
    std::any photoInfoAtIndex(qsizetype index) const;
    QList<std::any> arrayPhotoInfo() const { return m_photos; }
    // The cards on the wall now, by photo index.
    QList<YbQXViewPhotoWallCell*> arrayPhotoWallCell() const;
    // The height and the index of the longest column.
    void longestColumnHeight(qreal* height, int* index) const;

    int columnAmount() const { return m_columnAmount; }
    qreal cellWidth() const;
    // The frame of the photo's card, laid out or not yet (then empty).
    QRectF frameOfPhotoAtIndex(qsizetype index) const { return m_frames.value(index); }
    // The cards waiting in the reuse queue under the identifier.
    qsizetype reusableCellCount(const QString& identifier) const { return m_reuseQueue.value(identifier).size(); }

protected:
    void contentOffsetDidChange() override;

private:
    void layOutNewPhotos();
    void placeCell(qsizetype index, const QRectF& frame, YbQXViewPhotoWallCell* cell);
    YbQXViewPhotoWallCell* dequeueCellForIndex(qsizetype index);
    void enqueue(YbQXViewPhotoWallCell* cell);
    void updateCellsOnWall();
    bool isKept(const QRectF& frame) const;
    void askForMorePhotosWhenAtEnd();
    void appendPhotos(const QList<std::any>& photos);
    void updateContentSize();
    void selectCellAt(const QPointF& point);

    void startPicLoader();
    void loadNextPictures();
    void stopLoading(YbQXViewPhotoWallCell* cell);
    void stopAllLoading();

    const int m_columnAmount;
    const qreal m_columnInterval;
    const qreal m_photoInterval;
    const qreal m_photoMinHeight;
    const UIEdgeInsets m_margin;
    const int m_picLoaderAmount;

    YbQXViewPhotoWallBaseDelegate* m_delegate = nullptr; // not owned
    QList<std::any> m_photos;
    QList<QRectF> m_frames; // of the photos laid out, by index
    QList<qreal> m_columnHeights;
    QHash<qsizetype, YbQXViewPhotoWallCell*> m_cellsOnWall;         // owned by the wall's view
    QHash<QString, QList<YbQXViewPhotoWallCell*>> m_reuseQueue;     // owned by the wall's view, hidden
    QSet<YbQXViewPhotoWallCell*> m_loading;
    // The cards on the wall whose picture was asked for (loading, loaded or failed).
    QSet<YbQXViewPhotoWallCell*> m_asked;
    bool m_requestingMore = false;
    bool m_noMorePhotos = false;
    // Counts the reloads, so that photos asked for before one are not appended after it.
    quint64 m_generation = 0;
    platform::Timer m_picLoader;
};
