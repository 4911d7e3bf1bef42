#pragma once

#include "uikit/NSAttributedString.h"
#include "uikit/UITextInputTraits.h"
#include "uikit/UIView.h"
#include "uikit/detail/TextEditGuard.h"

class UITextView;
namespace detail {
class TextEditor;
}

inline const QString UITextViewTextDidBeginEditingNotification = QStringLiteral("UITextViewTextDidBeginEditingNotification");
inline const QString UITextViewTextDidChangeNotification = QStringLiteral("UITextViewTextDidChangeNotification");
inline const QString UITextViewTextDidEndEditingNotification = QStringLiteral("UITextViewTextDidEndEditingNotification");

class UITextViewDelegate {
public:
    virtual ~UITextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(UITextView*) { return true; }
    virtual void textViewDidBeginEditing(UITextView*) {}
    virtual bool textViewShouldEndEditing(UITextView*) { return true; }
    virtual void textViewDidEndEditing(UITextView*) {}
    // `range` counts UTF-16 units of the present text; "\n" is the return key.
    virtual bool shouldChangeTextInRange(UITextView*, NSRange /*range*/, const QString& /*replacement*/) { return true; }
    virtual void textViewDidChange(UITextView*) {}
    virtual void textViewDidChangeSelection(UITextView*) {}
};

// Multi-line text, plain or attributed, read-only or editable; it scrolls its own content.
// A Qt text editor lays out, shows and edits the text inside the text-container insets.
class UITextView : public UIView, public UITextInputTraits {
public:
    explicit UITextView(const QRectF& frame = QRectF());
    ~UITextView() override;

    QString text() const;
    void setText(const QString& text);
    NSAttributedString attributedText() const;
    void setAttributedText(const NSAttributedString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    NSTextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(NSTextAlignment alignment);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    UIEdgeInsets textContainerInset() const { return m_inset; }
    void setTextContainerInset(const UIEdgeInsets& inset);
    NSRange selectedRange() const;
    // The input method's composition not yet committed (not part of text()); empty when none.
    QString markedText() const;
    void setSelectedRange(NSRange range);
    void scrollRangeToVisible(NSRange range);
    // Puts the text in place of the selection (held within the text), with the caret after it
    // and scrolled to; the delegate is not told, as for setText().
    void replaceSelection(const QString& text);
    // Height of the laid-out text plus the insets, for growing text views.
    qreal contentHeight() const;
    UITextViewDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(UITextViewDelegate* delegate) { m_delegate = delegate; }
    bool isEditing() const { return m_editing; }

    bool canBecomeFirstResponder() const override { return m_editable; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isKeyInput() const override { return m_editable; }

    void layoutSubviews() override;
    QSizeF sizeThatFits(const QSizeF& size) const override;
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;

private:
    friend class detail::TextEditor;

    void editorAboutToHandleInput();
    // The composition alone changed: the delegate hears a change, as the text is not final.
    void editorPreeditChanged();
    void editorContentsChanged();
    void forwardMouse(QEvent::Type type, const UITouch* touch);
    void applyReadOnly();

    QFont m_font;
    QColor m_textColor = Qt::black;
    NSTextAlignment m_alignment = NSTextAlignment::Left;
    bool m_editable = true;
    bool m_selectable = true;
    bool m_editing = false;
    bool m_reverting = false;
    // Moves on at every setText, so an edit's handling sees that a delegate replaced the text.
    quint64 m_textsSet = 0;
    UIEdgeInsets m_inset{8, 0, 8, 0};
    UITextViewDelegate* m_delegate = nullptr;
    detail::TextEditor* m_editor; // owned as a child widget
    detail::TextEditGuard m_guard;
};
