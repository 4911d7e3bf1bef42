#pragma once

#include "ui_framework/panel/YbModalPanel.h"

#include <QPointF>

#include <cstdint>
#include <memory>

class ImageLoadOperation;
class UIButton;
class UIImageView;

// A user's large avatar (showing type 0: 152 by 152, the third avatar size) or portrait (type
// 1: 150 by 200) on a modal panel: showFromPoint puts the panel into the key window and grows
// the card, which the picture fills, from that point to the middle; a tap anywhere or its close
// button takes it the panel's standard way, and the panel deletes itself. Main thread.
class YbQXVwShowAvatarPortrait : public YbModalPanel {
public:
    static constexpr int kShowingAvatar = 0;
    static constexpr int kShowingPortrait = 1;
    // The panel's growth without its bounce.
    static constexpr double kOpenSeconds = 0.3;

    YbQXVwShowAvatarPortrait(const QRectF& frame, int showingType, std::uint64_t uid);
    ~YbQXVwShowAvatarPortrait() override;

    int showingType() const { return m_showingType; }
    UIImageView* pictureView() const { return m_picture; }
    UIButton* closeButton() const { return m_closeButton; }
    // The picture's size when open.
    QSizeF pictureSize() const;

    void showFromPoint(const QPointF& point);

private:
    int m_showingType;
    UIImageView* m_picture = nullptr;  // owned by the view
    UIButton* m_closeButton = nullptr; // owned by the view
    std::shared_ptr<ImageLoadOperation> m_load;
};
