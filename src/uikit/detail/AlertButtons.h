#pragma once

#include <QColor>
#include <QList>
#include <QStringList>

#include <functional>

class UIButton;
class UIView;

namespace detail {

// The buttons of an alert or an action sheet: their titles in index order, which one is the
// cancel button and which the destructive one, and the button views, each with a separator
// line, made from them.
class AlertButtons {
public:
    // The colour of the lines between an alert's parts.
    static QColor separatorColor();

    // Appends a title; answers its index.
    int add(const QString& title);
    QString title(int index) const { return m_titles.value(index); }
    int count() const { return int(m_titles.size()); }
    int cancelIndex() const { return m_cancelIndex; }
    // An index outside the titles means no cancel button.
    void setCancelIndex(int index);
    int destructiveIndex() const { return m_destructiveIndex; }
    void setDestructiveIndex(int index) { m_destructiveIndex = index; }
    // The first button that is neither the cancel nor the destructive one; -1 when none is.
    int firstOtherIndex() const;

    // Replaces the button views with new ones for the present titles: the cancel button (in
    // bold) goes into `cancelContainer`, the others and every separator into `container`;
    // pressing button i calls `pressed(i)`. Frames are left to the caller's layout.
    void rebuildViews(qreal fontSize, UIView* container, UIView* cancelContainer, const std::function<void(int)>& pressed);
    const QList<UIButton*>& views() const { return m_views; }
    const QList<UIView*>& separators() const { return m_separators; }

private:
    QStringList m_titles;
    int m_cancelIndex = -1;
    int m_destructiveIndex = -1;
    QList<UIButton*> m_views;    // owned by the containers
    QList<UIView*> m_separators; // owned by the container
};

} // namespace detail
