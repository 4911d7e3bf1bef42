#pragma once

#include "uikit/UIView.h"

// The round blue check mark over a chosen photo, 24 points across.
class ZqAssetsCollectionCheckmarkView : public UIView {
public:
    explicit ZqAssetsCollectionCheckmarkView(const QRectF& frame = QRectF());

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
};
