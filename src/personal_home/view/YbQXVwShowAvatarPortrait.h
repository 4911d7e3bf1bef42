#pragma once

#include "uikit/UIView.h"

#include <QPointF>

#include <cstdint>
#include <memory>

class ImageLoadOperation;
class UIButton;
class UIImageView;

// A user's large avatar (showing type 0: 152 by 152, the third avatar size) or portrait (type
// 1: 150 by 200) over a dimmed screen. showFromPoint puts the panel into the key window and
// grows the picture from that point to the middle; a tap anywhere or its close button takes
// it away and deletes it. A plain modal view. Main thread.
class YbQXVwShowAvatarPortrait : public UIView {
public:
    static constexpr int kShowingAvatar = 0;
    static constexpr int kShowingPortrait = 1;
    static constexpr double kOpenSeconds = 0.25;

    YbQXVwShowAvatarPortrait(const QRectF& frame, int showingType, std::uint64_t uid);
    ~YbQXVwShowAvatarPortrait() override;

    int showingType() const { return m_showingType; }
    UIImageView* pictureView() const { return m_picture; }
    UIButton* closeButton() const { return m_closeButton; }
    // The picture's size when open.
    QSizeF pictureSize() const;

    void showFromPoint(const QPointF& point);
    void standardCloseProcess();

private:
    int m_showingType;
    UIImageView* m_picture = nullptr;  // owned by the view
    UIButton* m_closeButton = nullptr; // owned by the view
    std::shared_ptr<ImageLoadOperation> m_load;
};
