#pragma once

#include "uikit/ControlStateValues.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIControl.h"
#include "uikit/UIImage.h"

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
    QSizeF titleSize(qreal maxWidth) const;
    QRectF placeInRect(const QRectF& rect, const QSizeF& size, qreal offsetX, qreal pairWidth) const;
    void refresh();

    UIButtonType m_type;
    ControlStateValues<QString> m_titles;
    ControlStateValues<NSAttributedString> m_attributedTitles;
    ControlStateValues<QColor> m_titleColors;
    ControlStateValues<QColor> m_titleShadowColors;
    ControlStateValues<UIImage> m_images;
    ControlStateValues<UIImage> m_backgroundImages;
    UILabel* m_titleLabel;     // owned as a subview
    UIImageView* m_imageView;  // owned as a subview
    UIEdgeInsets m_contentInsets;
    UIEdgeInsets m_titleInsets;
    UIEdgeInsets m_imageInsets;
    bool m_adjustsWhenHighlighted = true;
    bool m_adjustsWhenDisabled = true;
};
