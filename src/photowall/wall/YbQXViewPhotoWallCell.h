#pragma once

#include "photowall/wall/YbQXViewPhotoWallCellDuty.h"

#include "uikit/UIView.h"

#include <QString>

// A card of a photo wall: a view carrying the card duty, the identifier under which the wall
// reuses it and the index of the photo it shows. Main thread.
class YbQXViewPhotoWallCell : public UIView, public YbQXViewPhotoWallCellDuty {
public:
    explicit YbQXViewPhotoWallCell(const QString& reuseIdentifier);

    const QString& reuseIdentifier() const { return m_reuseIdentifier; }
    // The photo the card shows; -1 while it waits in the reuse queue.
    qsizetype photoIndex() const { return m_photoIndex; }
    void setPhotoIndex(qsizetype index) { m_photoIndex = index; }

private:
    QString m_reuseIdentifier;
    qsizetype m_photoIndex = -1;
};
