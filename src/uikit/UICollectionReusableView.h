#pragma once

#include "uikit/UIView.h"

#include <QString>

// A view that a collection view shows and takes back into its pool when it scrolls away: the
// items' cells and the sections' supplementary views (headers). Subclasses reset their views in
// prepareForReuse(). The collection view owns the views it shows and those in its pools.
class UICollectionReusableView : public UIView {
public:
    explicit UICollectionReusableView(const QRectF& frame = QRectF()) : UIView(frame) {}

    const QString& reuseIdentifier() const { return m_reuseIdentifier; }
    virtual void prepareForReuse() {}

private:
    friend class UICollectionView;
    QString m_reuseIdentifier; // set by the collection view that made the view
};
