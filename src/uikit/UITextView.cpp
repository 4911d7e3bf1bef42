#include "uikit/UITextView.h"

#include "uikit/UIFont.h"
#include "uikit/UITouch.h"
#include "uikit/detail/EditorMouse.h"
#include "uikit/detail/TextEditor.h"
#include "uikit/detail/TypedTextGuard.h"

#include "platform/NotificationCenter.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>

#include <algorithm>

#include <cmath>

UITextView::UITextView(const QRectF& frame)
    : UIView(frame), m_font(UIFont::systemFontOfSize(12)), m_editor(new detail::TextEditor(this))
{
    setBackgroundColor(Qt::white);
    m_editor->setParent(this);
    m_editor->setFont(m_font);
    m_editor->show();
    applyReadOnly();
    QObject::connect(m_editor->document(), &QTextDocument::contentsChanged, m_editor, [this] { editorContentsChanged(); });
    // A moved caret is a changed selection of length 0, as on the phone.
    const auto selectionChanged = [this] {
        if (m_delegate && m_editing)
            m_delegate->textViewDidChangeSelection(this);
    };
    QObject::connect(m_editor, &QTextEdit::selectionChanged, m_editor, selectionChanged);
    QObject::connect(m_editor, &QTextEdit::cursorPositionChanged, m_editor, selectionChanged);
}

UITextView::~UITextView()
{
    if (isFirstResponder())
        UIView::resignFirstResponder();
}

QString UITextView::text() const
{
    // The accepted text: while a delegate judges an edit, the editor already shows it.
    return m_guard.acceptedText();
}

void UITextView::setText(const QString& text)
{
    ++m_textsSet;
    const QSignalBlocker block(m_editor->document());
    m_editor->setPlainText(text);
    m_editor->selectAll();
    QTextCharFormat format;
    format.setForeground(m_textColor);
    format.setFont(m_font);
    m_editor->textCursor().mergeCharFormat(format);
    m_editor->moveCursor(QTextCursor::End);
    setTextAlignment(m_alignment);
    m_guard.remember(text, {int(text.size()), 0});
}

NSAttributedString UITextView::attributedText() const
{
    NSAttributedString out(text());
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange& range : block.textFormats())
            out.addAttributes(range.format, {block.position() + range.start, range.length});
    }
    return out;
}

void UITextView::setAttributedText(const NSAttributedString& text)
{
    setText(text.string());
    const QSignalBlocker block(m_editor->document());
    for (const QTextLayout::FormatRange& run : text.formatRanges()) {
        QTextCursor cursor(m_editor->document());
        cursor.setPosition(run.start);
        cursor.setPosition(run.start + run.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(run.format);
    }
    if (const auto height = text.fixedLineHeight()) {
        QTextBlockFormat lines;
        lines.setLineHeight(*height, QTextBlockFormat::FixedHeight);
        QTextCursor all(m_editor->document());
        all.select(QTextCursor::Document);
        all.mergeBlockFormat(lines);
        // A line taller than the fixed height rises above its place; the editor would cut
        // the first line's top, so the text starts lower by what that line rises.
        QTextDocument* document = m_editor->document();
        (void)document->size(); // lays the text out
        const QTextLayout* firstLines = document->firstBlock().layout();
        const qreal rise = firstLines && firstLines->lineCount() > 0 ? -firstLines->lineAt(0).y() : 0;
        QTextFrameFormat room = document->rootFrame()->frameFormat();
        room.setTopMargin(std::max<qreal>(0, rise) + document->documentMargin());
        document->rootFrame()->setFrameFormat(room);
    } else if (QTextDocument* document = m_editor->document(); document->rootFrame()->frameFormat().topMargin() != document->documentMargin()) {
        QTextFrameFormat plain = document->rootFrame()->frameFormat();
        plain.setTopMargin(document->documentMargin());
        document->rootFrame()->setFrameFormat(plain);
    }
}

void UITextView::setFont(const QFont& font)
{
    m_font = font;
    m_editor->setFont(font);
    m_editor->setCurrentFont(font);
    update();
}

void UITextView::setTextColor(const QColor& color)
{
    m_textColor = color;
    m_editor->setTextColor(color);
    QPalette p = m_editor->palette();
    p.setColor(QPalette::Text, color);
    m_editor->setPalette(p);
}

void UITextView::setTextAlignment(NSTextAlignment alignment)
{
    m_alignment = alignment;
    const QSignalBlocker block(m_editor->document());
    QTextCursor cursor(m_editor->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(NSTextAlignmentToQt(alignment));
    cursor.mergeBlockFormat(format);
}

void UITextView::setEditable(bool editable)
{
    m_editable = editable;
    if (!editable && isFirstResponder())
        resignFirstResponder();
    applyReadOnly();
}

void UITextView::setSelectable(bool selectable)
{
    m_selectable = selectable;
    applyReadOnly();
}

void UITextView::applyReadOnly()
{
    m_editor->setReadOnly(!m_editable || !m_editing);
    Qt::TextInteractionFlags flags = Qt::NoTextInteraction;
    if (m_selectable)
        flags |= Qt::TextSelectableByMouse;
    if (m_editable && m_editing)
        flags |= Qt::TextEditorInteraction;
    m_editor->setTextInteractionFlags(flags);
}

void UITextView::setTextContainerInset(const UIEdgeInsets& inset)
{
    m_inset = inset;
    setNeedsLayout();
}

NSRange UITextView::selectedRange() const
{
    const QTextCursor c = m_editor->textCursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

void UITextView::setSelectedRange(NSRange range)
{
    QTextCursor c = m_editor->textCursor();
    c.setPosition(int(range.location));
    c.setPosition(int(range.end()), QTextCursor::KeepAnchor);
    m_editor->setTextCursor(c);
}

void UITextView::scrollRangeToVisible(NSRange range)
{
    QTextCursor c(m_editor->document());
    c.setPosition(int(std::min<qsizetype>(range.end(), text().size())));
    m_editor->setTextCursor(c);
    m_editor->ensureCursorVisible();
}

void UITextView::replaceSelection(const QString& inserted)
{
    const QString current = text();
    const NSRange selected = selectedRange();
    const qsizetype location = std::clamp<qsizetype>(selected.location, 0, current.size());
    const qsizetype length = std::clamp<qsizetype>(selected.length, 0, current.size() - location);
    setText(current.left(location) + inserted + current.mid(location + length));
    const NSRange caret{location + inserted.size(), 0};
    setSelectedRange(caret);
    scrollRangeToVisible(caret);
}

qreal UITextView::contentHeight() const
{
    return std::ceil(m_editor->document()->size().height()) + m_inset.top + m_inset.bottom;
}

void UITextView::layoutSubviews()
{
    // The platform keeps 5 points between the container's edges and the text.
    constexpr qreal kLineFragmentPadding = 5;
    const QRectF area = m_inset.inset(bounds()).adjusted(kLineFragmentPadding, 0, -kLineFragmentPadding, 0);
    m_editor->setGeometry(widgetRectForBoundsRect(area));
    m_editor->document()->setTextWidth(area.width());
}

QSizeF UITextView::sizeThatFits(const QSizeF& size) const
{
    QTextDocument* doc = m_editor->document()->clone();
    doc->setTextWidth(std::max<qreal>(0, size.width() - m_inset.left - m_inset.right - 10));
    const QSizeF result(size.width(), std::ceil(doc->size().height()) + m_inset.top + m_inset.bottom);
    delete doc;
    return result;
}

bool UITextView::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder() || !window())
        return false;
    if (m_delegate && !m_delegate->textViewShouldBeginEditing(this))
        return false;
    if (!UIView::becomeFirstResponder())
        return false;
    m_editing = true;
    detail::noteEditingBegan(this);
    applyReadOnly();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_guard.remember(m_guard.acceptedText(), {int(m_editor->textCursor().position()), 0});
    if (m_delegate)
        m_delegate->textViewDidBeginEditing(this);
    platform::NotificationCenter::defaultCenter().post(UITextViewTextDidBeginEditingNotification, {}, {}, this);
    return true;
}

bool UITextView::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    if (m_delegate && !m_delegate->textViewShouldEndEditing(this))
        return false;
    UIView::resignFirstResponder();
    m_editing = false;
    m_editor->clearFocus();
    applyReadOnly();
    if (m_delegate)
        m_delegate->textViewDidEndEditing(this);
    platform::NotificationCenter::defaultCenter().post(UITextViewTextDidEndEditingNotification, {}, {}, this);
    return true;
}

void UITextView::editorAboutToHandleInput()
{
    const QTextCursor c = m_editor->textCursor();
    m_guard.remember(m_guard.acceptedText(), {c.selectionStart(), c.selectionEnd() - c.selectionStart()});
}

QString UITextView::markedText() const
{
    return m_editor->preedit();
}

void UITextView::editorPreeditChanged()
{
    if (m_editing && m_delegate)
        m_delegate->textViewDidChange(this);
}

void UITextView::editorContentsChanged()
{
    if (m_reverting || !m_editing)
        return;
    const QString edited = m_editor->toPlainText();
    if (edited == m_guard.acceptedText())
        return;
    const auto [range, replacement] = m_guard.describe(edited);
    const quint64 textsSetBefore = m_textsSet;
    if (m_delegate && !m_delegate->shouldChangeTextInRange(this, range, replacement)) {
        // A delegate that set a text of its own while refusing (a chat input sending on Return
        // and emptying itself) has already put the edit away: its text stands.
        if (m_textsSet != textsSetBefore)
            return;
        // Refused: undo the edit through the document, keeping the formats.
        m_reverting = true;
        QTextCursor c(m_editor->document());
        c.setPosition(int(range.location));
        c.setPosition(int(range.location + replacement.size()), QTextCursor::KeepAnchor);
        c.insertText(m_guard.acceptedText().mid(range.location, range.length));
        const auto before = m_guard.selectionBefore();
        QTextCursor restored(m_editor->document());
        restored.setPosition(before.start);
        restored.setPosition(before.start + before.length, QTextCursor::KeepAnchor);
        m_editor->setTextCursor(restored);
        m_reverting = false;
        return;
    }
    m_guard.remember(edited, {int(m_editor->textCursor().position()), 0});
    if (m_delegate)
        m_delegate->textViewDidChange(this);
    platform::NotificationCenter::defaultCenter().post(UITextViewTextDidChangeNotification, {}, {}, this);
}

void UITextView::forwardMouse(QEvent::Type type, const UITouch* touch)
{
    if (!m_selectable && !m_editing)
        return;
    const QPoint inWidget = widgetRectForBoundsRect(QRectF(touch->locationInView(this), QSizeF(1, 1))).topLeft();
    detail::sendTouchAsMouse(this, m_editor->viewport(), type, inWidget);
}

void UITextView::touchesBegan(const QList<UITouch*>& touches, UIEvent*)
{
    if (!touches.isEmpty())
        forwardMouse(QEvent::MouseButtonPress, touches.first());
}

void UITextView::touchesMoved(const QList<UITouch*>& touches, UIEvent*)
{
    if (!touches.isEmpty())
        forwardMouse(QEvent::MouseMove, touches.first());
}

void UITextView::touchesEnded(const QList<UITouch*>& touches, UIEvent*)
{
    if (touches.isEmpty())
        return;
    if (!m_editing && m_editable)
        becomeFirstResponder();
    forwardMouse(QEvent::MouseButtonRelease, touches.first());
}
