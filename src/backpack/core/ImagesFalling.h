#pragma once

#include <QPointer>
#include <QStringList>

#include <vector>

class UIView;
class UIImageView;

// Drops the named images from above the top edge of a view to below its bottom, on the shared
// clock. A new start while images fall clears them and starts again with the current names.
class ImagesFalling {
public:
    // How many copies of each name fall, and how long one fall takes.
    static constexpr int kCopiesPerImage = 4;
    static constexpr double kFallSeconds = 4.0;

    ImagesFalling() = default;
    ~ImagesFalling();
    ImagesFalling(const ImagesFalling&) = delete;
    ImagesFalling& operator=(const ImagesFalling&) = delete;

    // Not owned; the images are added to it while they fall.
    void setSuperView(UIView* view) { m_view = view; }
    void setImageNames(const QStringList& names) { m_imageNames = names; }
    const QStringList& imageNames() const { return m_imageNames; }
    void startFalling();
    void stopFalling();
    bool isFalling() const;

private:
    QPointer<UIView> m_view;
    QStringList m_imageNames;
    std::vector<QPointer<UIImageView>> m_falling; // owned by m_view while they fall
    quint64 m_generation = 0;
};
