#pragma once

#include "uikit/UILabel.h"

#include <QImage>
#include <QList>
#include <QString>

// A one-line, left-aligned label that shows each smiley code of its text (a "[name]" that the
// smiley table knows) as the smiley's picture, one line high, as a chat bubble shows it; the
// rest of the text draws as a label's does, and what does not fit ends in an ellipsis. A text
// without smiley codes draws exactly as a plain label's. The text itself keeps the codes, so
// copying and searching it are unchanged. Main thread.
class SmileyLabel : public UILabel {
public:
    using UILabel::UILabel;

    // The text's pieces in order: plain runs (no picture) and smileys (their picture, the code as
    // their text); a text without smiley codes is one plain run.
    struct Piece {
        QString text;
        QImage picture;
    };
    static QList<Piece> piecesOf(const QString& text);

    void drawTextInRect(QPainter& painter, const QRectF& rect) override;

private:
    // The pieces of the text last drawn: a list row repaints far more often than its text changes.
    const QList<Piece>& pieces();

    QString m_piecesText;
    QList<Piece> m_pieces;
    bool m_hasSmiley = false;
};
