#pragma once

#include "richtext/AnimatedImage.h"

#include <QPointer>
#include <QSizeF>

#include <functional>

class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UIView;

namespace chat_detail {

// Shows the picture in the view, playing it when it has several frames.
void showAnimatedImage(UIImageView* view, const AnimatedImage& image);

// The views a picture bubble and a GIF bubble share: the rounded picture, the transparent tap
// button over it and the grey spinner at its centre, all inside the bubble's press area. One
// placement serves both rows, so they size and centre their pictures alike.
class PictureBubbleViews {
public:
    // Builds the views into `bubble`; `tapped` runs on a tap of the picture.
    PictureBubbleViews(UIView* bubble, std::function<void()> tapped);

    UIImageView* imageView() const { return m_imageView; }
    UIButton* tabButton() const { return m_tabButton; }
    UIActivityIndicatorView* sendStatusView() const { return m_sendStatusView; }

    // Sizes the picture, centres it at ((w + 16) / 2, (h + 16) / 2), 4.5 further right for a
    // received message, lets the button cover it and sets the press area to w + 20 by h + 16.
    void place(const QSizeF& size, bool isSendByMe);
    // The spinner turns and shows in state 2 (downloading) only.
    void onChangeRotateStatus(qint64 status);
    // Shows the picture, playing it when it has several frames and the view is on screen.
    void showImage(const AnimatedImage& image);

private:
    UIView* m_bubble;                              // not owned: the cell's press area
    UIImageView* m_imageView = nullptr;            // owned by the bubble
    UIButton* m_tabButton = nullptr;               // owned by the picture view
    UIActivityIndicatorView* m_sendStatusView = nullptr; // owned by the picture view
};

} // namespace chat_detail
