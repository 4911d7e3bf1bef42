#pragma once

#include "uikit/UIImage.h"
#include "uikit/UIView.h"

#include <cstdint>

class CropViewLayer;
class UIImageView;

// A photo fitted into the view with a square crop frame over it that one finger drags by a
// corner (the opposite corner stays) or as a whole. The frame is kept in photo points, so a new
// layout selects the same part of the photo, and always lies inside the photo. Main thread.
class ImageCropperView : public UIView {
public:
    // What a one-finger touch holds.
    enum MovePoint : std::int32_t { LeftTop = 0, RightTop = 1, LeftBottom = 2, RightBottom = 3, WholeFrame = 4, Nothing = 5 };

    explicit ImageCropperView(const QRectF& frame = QRectF());

    const UIImage& image() const { return m_image; }
    void setImage(const UIImage& image);
    // A new size lays the photo out again.
    void layoutSubviews() override;

    // The region in photo points, moved and shrunk into the photo when it overruns it.
    const QRectF& cropRect() const { return m_cropRect; }
    void setCropRegionRect(const QRectF& rect);
    // Photo points per display point.
    double scalingFactor() const { return m_scalingFactor; }
    // The region in display points, relative to the shown photo.
    const QRectF& translatedCropRect() const { return m_translatedCropRect; }
    std::int32_t movePoint() const { return m_movePoint; }
    UIImageView* imageView() const { return m_imageView; }
    CropViewLayer* cropView() const { return m_cropView; }

    // The region of the photo's bitmap, at the photo's scale.
    UIImage getCroppedImage() const;

    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;

private:
    void reLayoutView();
    // The display rectangle after a drag: shown, and kept in photo points.
    void applyDisplayRect(const QRectF& rect);
    MovePoint pickedAt(const QPointF& point) const;
    bool isOnPhoto(const QPointF& point) const;

    UIImage m_image;
    QRectF m_cropRect{30, 30, 400, 400};
    double m_scalingFactor = 1;
    QRectF m_translatedCropRect;
    UIImageView* m_imageView; // owned as a subview
    CropViewLayer* m_cropView; // owned as a subview
    std::int32_t m_movePoint = Nothing;
    QPointF m_lastMovePoint;
};
