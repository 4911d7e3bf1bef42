#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <utility>

namespace benchsupport {

// The least a Qt window spends on a moving part: one opaque widget of the part's size painting
// one picture, made once, at the offset of each frame. What a screen spends over it is its own;
// what the floor spends is Qt's frame and the display's.
class OnePictureStrip final : public QWidget {
public:
    // An opaque picture at least as wide as the widget.
    OnePictureStrip(QImage picture, QWidget* parent) : QWidget(parent), m_picture(std::move(picture))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    int offset() const { return m_offset; }
    // Shows the picture from `offset` points on, going round to its start past its end.
    void setOffset(int offset)
    {
        const int width = m_picture.width();
        m_offset = (offset % width + width) % width;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(-m_offset, 0, m_picture);
        painter.drawImage(m_picture.width() - m_offset, 0, m_picture);
    }

private:
    QImage m_picture;
    int m_offset = 0;
};

} // namespace benchsupport
