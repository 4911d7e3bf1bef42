#pragma once

#include "uikit/UITextField.h"

#include <QColor>
#include <QFont>
#include <optional>

class CustomPlaceholderTextField;

// Supplies a field's placeholder colour, font and rectangle; each answer optional (none: the
// field's own text colour, font, or the platform's rectangle).
class CustomPlaceholderTextFieldFacade {
public:
    virtual ~CustomPlaceholderTextFieldFacade() = default;
    virtual std::optional<QColor> placeholderTextColorOfCustomPlaceholderTextField(CustomPlaceholderTextField*)
    {
        return std::nullopt;
    }
    virtual std::optional<QFont> placeholderFontOfCustomPlaceholderTextField(CustomPlaceholderTextField*)
    {
        return std::nullopt;
    }
    virtual std::optional<QRectF> placeholderRectForBounds(const QRectF& bounds, CustomPlaceholderTextField*)
    {
        Q_UNUSED(bounds);
        return std::nullopt;
    }
};

// A text field whose placeholder look comes from an outside object, its facade.
class CustomPlaceholderTextField : public UITextField {
public:
    using UITextField::UITextField;

    CustomPlaceholderTextFieldFacade* placeholderFacade() const { return m_facade; }
    void setPlaceholderFacade(CustomPlaceholderTextFieldFacade* facade) { m_facade = facade; } // not owned

    QRectF placeholderRectForBounds(const QRectF& bounds) const override;
    void drawPlaceholderInRect(QPainter& painter, const QRectF& rect) override;

private:
    CustomPlaceholderTextFieldFacade* m_facade = nullptr;
};
