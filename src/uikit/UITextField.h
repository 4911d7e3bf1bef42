#pragma once

#include "uikit/NSAttributedString.h"
#include "uikit/UIControl.h"
#include "uikit/UIImage.h"
#include "uikit/UITextInputTraits.h"
#include "uikit/detail/TextEditGuard.h"

class UITextField;
namespace detail {
class LineEditor;
}

inline const QString UITextFieldTextDidBeginEditingNotification = QStringLiteral("UITextFieldTextDidBeginEditingNotification");
inline const QString UITextFieldTextDidChangeNotification = QStringLiteral("UITextFieldTextDidChangeNotification");
inline const QString UITextFieldTextDidEndEditingNotification = QStringLiteral("UITextFieldTextDidEndEditingNotification");

class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(UITextField*) { return true; }
    virtual void textFieldDidBeginEditing(UITextField*) {}
    virtual bool textFieldShouldEndEditing(UITextField*) { return true; }
    virtual void textFieldDidEndEditing(UITextField*) {}
    // `range` counts UTF-16 units of the present text.
    virtual bool shouldChangeCharactersInRange(UITextField*, NSRange /*range*/, const QString& /*replacement*/) { return true; }
    virtual bool textFieldShouldClear(UITextField*) { return true; }
    virtual bool textFieldShouldReturn(UITextField*) { return true; }
};

enum class UITextBorderStyle { None, Line, Bezel, RoundedRect };
enum class UITextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

// A one-line text input. While it is first responder a Qt line editor does the editing
// (cursor, selection, clipboard, input-method composition) inside editingRectForBounds();
// otherwise the field draws its text or placeholder itself, through the overridable
// drawing and rectangle functions.
class UITextField : public UIControl, public UITextInputTraits {
public:
    explicit UITextField(const QRectF& frame = QRectF());
    ~UITextField() override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    QString placeholder() const { return m_placeholder.string(); }
    void setPlaceholder(const QString& placeholder);
    const NSAttributedString& attributedPlaceholder() const { return m_placeholder; }
    void setAttributedPlaceholder(const NSAttributedString& placeholder);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    NSTextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(NSTextAlignment alignment);
    UITextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(UITextBorderStyle style);
    const UIImage& background() const { return m_background; }
    void setBackground(const UIImage& image);
    UITextFieldViewMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(UITextFieldViewMode mode);
    bool clearsOnBeginEditing() const { return m_clearsOnBeginEditing; }
    void setClearsOnBeginEditing(bool clears) { m_clearsOnBeginEditing = clears; }
    UIView* leftView() const { return m_leftView; }
    void setLeftView(UIView* view); // owned as a subview
    UITextFieldViewMode leftViewMode() const { return m_leftViewMode; }
    void setLeftViewMode(UITextFieldViewMode mode);
    UIView* rightView() const { return m_rightView; }
    void setRightView(UIView* view); // owned as a subview
    UITextFieldViewMode rightViewMode() const { return m_rightViewMode; }
    void setRightViewMode(UITextFieldViewMode mode);
    UITextFieldDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(UITextFieldDelegate* delegate) { m_delegate = delegate; }
    void setSecureTextEntry(bool secure) override;

    bool isEditing() const { return m_editing; }
    // The input method's text being composed (not yet part of text()).
    QString markedText() const;
    NSRange selectedRange() const;
    void setSelectedRange(NSRange range);

    virtual QRectF borderRectForBounds(const QRectF& bounds) const;
    virtual QRectF textRectForBounds(const QRectF& bounds) const;
    virtual QRectF placeholderRectForBounds(const QRectF& bounds) const;
    virtual QRectF editingRectForBounds(const QRectF& bounds) const;
    virtual QRectF clearButtonRectForBounds(const QRectF& bounds) const;
    virtual QRectF leftViewRectForBounds(const QRectF& bounds) const;
    virtual QRectF rightViewRectForBounds(const QRectF& bounds) const;
    virtual void drawTextInRect(QPainter& painter, const QRectF& rect);
    virtual void drawPlaceholderInRect(QPainter& painter, const QRectF& rect);

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isKeyInput() const override { return true; }

    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    QSizeF sizeThatFits(const QSizeF& size) const override;
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;

private:
    friend class detail::LineEditor;

    bool showsInMode(UITextFieldViewMode mode) const;
    bool clearButtonVisible() const;
    void editorAboutToHandleInput();
    void editorTextEdited(const QString& edited);
    void editorReturnPressed();
    void editorPreeditChanged();
    void clearText();
    void forwardMouse(QEvent::Type type, const UITouch* touch);
    void textChangedByUser();

    QString m_text;
    NSAttributedString m_placeholder;
    QFont m_font;
    QColor m_textColor = Qt::black;
    NSTextAlignment m_alignment = NSTextAlignment::Left;
    UITextBorderStyle m_borderStyle = UITextBorderStyle::None;
    UIImage m_background;
    UITextFieldViewMode m_clearButtonMode = UITextFieldViewMode::Never;
    bool m_clearsOnBeginEditing = false;
    UIView* m_leftView = nullptr;
    UIView* m_rightView = nullptr;
    UITextFieldViewMode m_leftViewMode = UITextFieldViewMode::Never;
    UITextFieldViewMode m_rightViewMode = UITextFieldViewMode::Never;
    UITextFieldDelegate* m_delegate = nullptr;
    bool m_editing = false;
    bool m_pressOnClearButton = false;
    detail::LineEditor* m_editor; // owned as a child widget
    detail::TextEditGuard m_guard;
};
