#include "uikit/detail/TextEditor.h"

#include "uikit/UITextView.h"

namespace detail {

TextEditor::TextEditor(UITextView* view) : m_view(view)
{
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAttribute(Qt::WA_TransparentForMouseEvents); // touches come through the view
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptRichText(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(0);
}

bool TextEditor::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::ShortcutOverride:
        m_view->editorAboutToHandleInput();
        break;
    default:
        break;
    }
    return QTextEdit::event(event);
}

void TextEditor::inputMethodEvent(QInputMethodEvent* event)
{
    m_view->editorAboutToHandleInput();
    const QString before = toPlainText();
    const QString previousPreedit = m_preedit;
    m_preedit = event->preeditString();
    QTextEdit::inputMethodEvent(event);
    // A change of the composition alone changes no text, yet is a change to whoever counts.
    if (m_preedit != previousPreedit && toPlainText() == before)
        m_view->editorPreeditChanged();
}

} // namespace detail
