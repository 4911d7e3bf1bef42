#pragma once

#include "uikit/UIView.h"

#include "uikit/detail/Wheel.h"

#include "platform/Timer.h"

class UIPickerView;

class UIPickerViewDataSource {
public:
    virtual ~UIPickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(UIPickerView*) = 0;
    virtual int numberOfRowsInComponent(UIPickerView*, int component) = 0;
};

class UIPickerViewDelegate {
public:
    virtual ~UIPickerViewDelegate() = default;
    virtual QString titleForRow(UIPickerView*, int /*row*/, int /*component*/) { return {}; }
    // 0: the components share the width equally.
    virtual qreal widthForComponent(UIPickerView*, int /*component*/) { return 0; }
    virtual qreal rowHeightForComponent(UIPickerView*, int /*component*/) { return 32; }
    virtual void didSelectRow(UIPickerView*, int /*row*/, int /*component*/) {}
};

// Spinning wheels of rows, one per component, with the selected row in the middle band.
// Dragging a wheel turns it and it settles on the nearest row (telling the delegate); a tap
// on a row above or below the band turns to that row, and so does each notch of the mouse
// wheel (or as many of a touchpad's points) over a component.
class UIPickerView : public UIView {
public:
    explicit UIPickerView(const QRectF& frame = QRectF(0, 0, 320, 216));

    UIPickerViewDataSource* dataSource() const { return m_dataSource; }
    // Not owned; clear it before the data source goes.
    void setDataSource(UIPickerViewDataSource* dataSource);
    UIPickerViewDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(UIPickerViewDelegate* delegate);
    bool showsSelectionIndicator() const { return m_showsSelectionIndicator; }
    void setShowsSelectionIndicator(bool shows);

    int numberOfComponents() const;
    int numberOfRowsInComponent(int component) const;
    void reloadAllComponents();
    void reloadComponent(int component);
    void selectRow(int row, int component, bool animated);
    // -1 when the component has no rows.
    int selectedRowInComponent(int component) const;
    QRectF componentRect(int component) const;

    void drawRect(QPainter& painter, const QRectF& rect) override;
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesCancelled(const QList<UITouch*>& touches, UIEvent* event) override;

    // The component under the pointer takes the turns of a burst, row by row, up to its ends.
    bool canScrollByWheel(const QPointF& at, const QPointF& delta) const override;
    void scrollByWheel(const QPointF& at, const QPointF& delta) override;
    bool isWheelScrolling() const override { return m_wheelComponent >= 0; }
    bool ownsUprightWheel() const override { return true; }

private:
    // The component whose column holds the point, or -1.
    int componentAt(const QPointF& point) const;
    qreal rowHeight(int component) const;
    QString offsetKey(int component) const;
    qreal offset(int component) const;
    void setOffset(int component, qreal offset, bool animated);
    void settle(int component, int row);

    UIPickerViewDataSource* m_dataSource = nullptr;
    UIPickerViewDelegate* m_delegate = nullptr;
    bool m_showsSelectionIndicator = true;
    QList<int> m_selected;
    int m_dragComponent = -1;
    qreal m_dragStartY = 0;
    qreal m_dragStartOffset = 0;
    bool m_dragged = false;
    int m_wheelComponent = -1;        // the component of the wheel's burst, -1 between bursts
    int m_wheelNotchesComponent = -1; // the component whose notches m_wheelNotches counts
    detail::WheelNotches m_wheelNotches;
    platform::Timer m_wheelRestTimer;
};
