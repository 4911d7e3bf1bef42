#pragma once

#include "uikit/UIGeometry.h"
#include "uikit/UIImage.h"
#include "uikit/UIView.h"

#include <memory>

class UIButton;
class UISearchBar;
class UITextField;

class UISearchBarDelegate {
public:
    virtual ~UISearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(UISearchBar*) { return true; }
    virtual void searchBarTextDidBeginEditing(UISearchBar*) {}
    virtual bool searchBarShouldEndEditing(UISearchBar*) { return true; }
    virtual void searchBarTextDidEndEditing(UISearchBar*) {}
    virtual void textDidChange(UISearchBar*, const QString& /*searchText*/) {}
    virtual bool shouldChangeTextInRange(UISearchBar*, NSRange /*range*/, const QString& /*text*/) { return true; }
    virtual void searchBarSearchButtonClicked(UISearchBar*) {}
    virtual void searchBarCancelButtonClicked(UISearchBar*) {}
};

// A 44-point bar with a rounded search field (magnifier, placeholder, clear button) and an
// optional Cancel button; the field's events reach the bar's delegate.
class UISearchBar : public UIView {
public:
    explicit UISearchBar(const QRectF& frame = QRectF(0, 0, 320, 44));
    ~UISearchBar() override;

    QString text() const;
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    UISearchBarDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(UISearchBarDelegate* delegate) { m_delegate = delegate; }
    bool showsCancelButton() const { return m_showsCancelButton; }
    void setShowsCancelButton(bool shows, bool animated = false);
    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor& color);
    const UIImage& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const UIImage& image);
    // The search field, for screens that restyle it.
    UITextField* searchField() const { return m_field; }
    UIButton* cancelButton() const { return m_cancelButton; }

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override;

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    class FieldDelegate;

    UISearchBarDelegate* m_delegate = nullptr;
    bool m_showsCancelButton = false;
    QColor m_barTintColor;
    UIImage m_backgroundImage;
    UITextField* m_field;       // owned as a subview
    UIButton* m_cancelButton;   // owned as a subview
    std::unique_ptr<FieldDelegate> m_fieldDelegate;
};
