#pragma once

#include "uikit/UIControl.h"
#include "uikit/UIGeometry.h"
#include "uikit/UIImage.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One tab of a tab bar: a title, an image and the image shown while the tab is selected, and
// a badge (a short text on a red mark; empty: none). Each view controller has one
// (UIViewController::tabBarItem()); the tab bar of its tab bar controller shows it.
class UITabBarItem {
public:
    UITabBarItem() = default;
    UITabBarItem(const QString& title, const UIImage& image, const UIImage& selectedImage = {});

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    const UIImage& image() const { return m_image; }
    void setImage(const UIImage& image);
    // The image while selected; the normal image when null.
    const UIImage& selectedImage() const { return m_selectedImage; }
    void setSelectedImage(const UIImage& image);
    QString badgeValue() const { return m_badgeValue; }
    void setBadgeValue(const QString& value);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Moves the image inside the item (negative top and positive bottom: higher).
    const UIEdgeInsets& imageInsets() const { return m_imageInsets; }
    void setImageInsets(const UIEdgeInsets& insets);
    // Moves the title from where the bar places it.
    QPointF titlePositionAdjustment() const { return m_titleOffset; }
    void setTitlePositionAdjustment(const QPointF& offset);
    // The title's font and colour in the normal or the selected state (unset: the bar's own).
    void setTitleTextAttributes(std::optional<QFont> font, const QColor& color, UIControlState state);
    std::optional<QFont> titleFont(UIControlState state) const;
    QColor titleColor(UIControlState state) const;

    // The tab bar showing the item redraws it when it changes.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    struct TitleAttributes {
        std::optional<QFont> font;
        QColor color;
    };
    void changed();
    const TitleAttributes& attributesFor(UIControlState state) const;

    QString m_title;
    UIImage m_image;
    UIImage m_selectedImage;
    QString m_badgeValue;
    int m_tag = 0;
    bool m_enabled = true;
    UIEdgeInsets m_imageInsets;
    QPointF m_titleOffset;
    TitleAttributes m_normalTitle;
    TitleAttributes m_selectedTitle;
    std::function<void()> m_changed;
};

using UITabBarItemPtr = std::shared_ptr<UITabBarItem>;
