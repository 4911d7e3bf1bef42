#pragma once

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QColor>
#include <functional>

// A tappable title with a flag picture after it, both centred together; the background and
// text colours switch while a finger is down. The action runs when a touch ends on it.
class SpecialTitleButton : public UIImageView {
public:
    explicit SpecialTitleButton(const QRectF& frame, std::function<void()> touchAction = {});

    QString title() const { return m_title; }
    // Shows the title and centres title and flag together (the flag 5 points after the text).
    void setTitle(const QString& title);
    void setBackgroundColorNormal(const QColor& normal, const QColor& highlighted);
    void setTextColorNormal(const QColor& normal, const QColor& highlighted);
    void setFlagImageViewNormal(const UIImage& normal, const UIImage& highlighted);
    void setTouchAction(std::function<void()> action) { m_touchAction = std::move(action); }

    UILabel* titleLabel() const { return m_titleLabel; }
    UIImageView* flagImageView() const { return m_flagImageView; }

    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesCancelled(const QList<UITouch*>& touches, UIEvent* event) override;

private:
    void showHighlighted(bool highlighted);

    QString m_title;
    QColor m_normalBackgroundColor;
    QColor m_highlightedBackgroundColor;
    QColor m_textNormalColor = Qt::black;
    QColor m_textHighlightedColor = Qt::black;
    UILabel* m_titleLabel;       // owned as a subview
    UIImageView* m_flagImageView; // owned as a subview
    std::function<void()> m_touchAction;
};
