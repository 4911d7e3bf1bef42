#include "uikit/detail/LineEditor.h"

#include "uikit/UITextField.h"

#include <QInputMethodEvent>

namespace detail {

LineEditor::LineEditor(UITextField* field) : m_field(field)
{
    setFrame(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents); // touches come through the field
    setContextMenuPolicy(Qt::NoContextMenu);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    setTextMargins(0, 0, 0, 0);
}

bool LineEditor::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::ShortcutOverride:
    case QEvent::Drop:
        m_field->editorAboutToHandleInput();
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void LineEditor::inputMethodEvent(QInputMethodEvent* event)
{
    m_field->editorAboutToHandleInput();
    m_preedit = event->preeditString();
    QLineEdit::inputMethodEvent(event);
    m_field->editorPreeditChanged();
}

} // namespace detail
