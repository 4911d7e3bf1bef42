#pragma once

#include "uikit/NSAttributedString.h"
#include "uikit/UIControl.h"
#include "uikit/UIImage.h"

#include <QHash>
#include <optional>

class UIImageView;
class UILabel;

enum class UIButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

// A control with a title, an image and a background image for each state; a state without
// its own value shows the normal one. The image sits left of the title and the pair is
// placed by the content alignment inside the content insets; the rectangle functions may be
// overridden to place them otherwise.
class UIButton : public UIControl {
public:
    explicit UIButton(UIButtonType type = UIButtonType::Custom, const QRectF& frame = QRectF());
    static UIButton* buttonWithType(UIButtonType type) { return new UIButton(type); }

    UIButtonType buttonType() const { return m_type; }

    void setTitle(const QString& title, UIControlState state);
    QString titleForState(UIControlState state) const;
    void setAttributedTitle(const NSAttributedString& title, UIControlState state);
    void setTitleColor(const QColor& color, UIControlState state);
    QColor titleColorForState(UIControlState state) const;
    void setTitleShadowColor(const QColor& color, UIControlState state);
    void setImage(const UIImage& image, UIControlState state);
    UIImage imageForState(UIControlState state) const;
    void setBackgroundImage(const UIImage& image, UIControlState state);
    UIImage backgroundImageForState(UIControlState state) const;

    QString currentTitle() const { return titleForState(state()); }
    QColor currentTitleColor() const { return titleColorForState(state()); }
    UIImage currentImage() const { return imageForState(state()); }
    UIImage currentBackgroundImage() const { return backgroundImageForState(state()); }

    UILabel* titleLabel() const { return m_titleLabel; }
    UIImageView* imageView() const { return m_imageView; }

    UIEdgeInsets contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets imageEdgeInsets() const { return m_imageInsets; }
    void setImageEdgeInsets(const UIEdgeInsets& insets);
    bool adjustsImageWhenHighlighted() const { return m_adjustsWhenHighlighted; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { m_adjustsWhenHighlighted = adjusts; }
    bool adjustsImageWhenDisabled() const { return m_adjustsWhenDisabled; }
    void setAdjustsImageWhenDisabled(bool adjusts) { m_adjustsWhenDisabled = adjusts; }

    virtual QRectF backgroundRectForBounds(const QRectF& bounds) const;
    virtual QRectF contentRectForBounds(const QRectF& bounds) const;
    virtual QRectF titleRectForContentRect(const QRectF& contentRect) const;
    virtual QRectF imageRectForContentRect(const QRectF& contentRect) const;

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void tintColorDidChange() override;

protected:
    void stateChanged() override;

private:
    template<typename T>
    static std::optional<T> lookup(const QHash<uint, T>& table, UIControlState state);
    QSizeF titleSize(qreal maxWidth) const;
    QRectF placeInRect(const QRectF& rect, const QSizeF& size, qreal offsetX, qreal pairWidth) const;
    void refresh();

    UIButtonType m_type;
    QHash<uint, QString> m_titles;
    QHash<uint, NSAttributedString> m_attributedTitles;
    QHash<uint, QColor> m_titleColors;
    QHash<uint, QColor> m_titleShadowColors;
    QHash<uint, UIImage> m_images;
    QHash<uint, UIImage> m_backgroundImages;
    UILabel* m_titleLabel;     // owned as a subview
    UIImageView* m_imageView;  // owned as a subview
    UIEdgeInsets m_contentInsets;
    UIEdgeInsets m_titleInsets;
    UIEdgeInsets m_imageInsets;
    bool m_adjustsWhenHighlighted = true;
    bool m_adjustsWhenDisabled = true;
};
