#pragma once

#include "uikit/UIView.h"

class ZqAssetsCollectionCheckmarkView;

// The translucent white cover with a check mark in its lower right corner that marks a chosen
// photo. The album wall lays it over its photos too.
class ZqAssetsCollectionOverlayView : public UIView {
public:
    explicit ZqAssetsCollectionOverlayView(const QRectF& frame);

    ZqAssetsCollectionCheckmarkView* checkmarkView() const { return m_checkmarkView; }

    // The check mark stays 4 points from the right and bottom edges, also for an overlay made
    // before its cell had its size.
    void layoutSubviews() override;

private:
    ZqAssetsCollectionCheckmarkView* m_checkmarkView; // owned as a subview
};
