#pragma once

#include <QtGlobal>

// The check mark of a one-choice list apart from its cells: the marked row, whether its mark
// shows, and the state of the last confirmation that cancelling goes back to. Redrawing and
// reusing cells never change it; only taps, confirming and cancelling do.
class SelectInfoChoice {
public:
    // A tap on the marked row takes the mark away or gives it back; a tap elsewhere marks that row.
    void tapRow(qint64 row);
    // Keeps the current state as the confirmed one; the marked row when its mark shows, else -1.
    qint64 confirm();
    // Goes back to the confirmed state; whether anything changed.
    bool cancel();

    qint64 currentSelectedRow() const { return m_currentSelectedRow; }
    bool isGouShow() const { return m_isGouShow; }
    bool showsMarkOn(qint64 row) const { return m_isGouShow && row == m_currentSelectedRow; }
    qint64 selectedRow() const { return m_selectedRow; }

private:
    qint64 m_currentSelectedRow = -1;
    bool m_isGouShow = false;
    qint64 m_selectedRow = -1;
    bool m_confirmedGouShow = false;
};
