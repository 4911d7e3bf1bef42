#pragma once

#include "richtext/html/LDTextFrame.h"

#include "uikit/UIGeometry.h"
#include "uikit/UIView.h"

#include <QPointer>

#include <functional>
#include <memory>

class LDTextView;
class UIButton;
class UIGestureRecognizer;

// Hears what a touch on a text view came to; every operation is optional.
class LDTextViewDelegate {
public:
    virtual ~LDTextViewDelegate() = default;
    virtual void didClickAtLink(const QString&) {}
    // A linked picture ("image://{:name:}"), by its bare name.
    virtual void didClickAtImageLink(const QString&) {}
    // An `a` link, by its "href".
    virtual void didClickAtURLLink(const QString&) {}
    virtual void didClickAtNotLinkAreaInLDTextView(LDTextView*) {}
};

// Shows one HTML text frame inside insets: lays it out again for its inner width whenever
// that changes, hands every touch to it, covers a held link with feedback views, and turns a
// finished touch into a delegate call. Optionally a long press offers a copy menu. The view
// owns its frame and is the frame's delegate. Main thread.
class LDTextView : public UIView, public LDTextFrameDelegate {
public:
    explicit LDTextView(const QRectF& frame = QRectF());
    static LDTextView* initWithHTML(const QString& html);
    ~LDTextView() override;

    LDTextFrame* textFrame() const { return m_textFrame.get(); }
    // Takes the frame and becomes its delegate; neither lays it out nor redraws.
    void setTextFrame(std::unique_ptr<LDTextFrame> frame);
    qreal fontSize() const { return m_textFrame ? m_textFrame->fontSize() : 0; }
    void setFontSize(qreal size);

    UIEdgeInsets contentInset;
    QString textToSelect;
    std::function<void(LDTextView*)> clickAtNotLinkArea;
    LDTextViewDelegate* delegate() const { return m_delegate; }
    // Not owned: clear it before the delegate goes.
    void setDelegate(LDTextViewDelegate* delegate) { m_delegate = delegate; }

    bool shouldSelectText() const { return m_shouldSelectText; }
    void setShouldSelectText(bool shouldSelect);
    const QList<UIView*>& linkHighlights() const { return m_linkHighlights; }
    void removeAllHighlightsLinks();

    // The copy menu shown by a long press, if any (it lives in the superview).
    UIButton* copyMenu() const { return m_copyMenu; }
    void handleLongPress(UIGestureRecognizer* recognizer);
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const QString& action) const { return action == u"copy:"; }
    void copy();

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void setFrame(const QRectF& frame);
    void setFrameWithoutLayout(const QRectF& frame) { setFrame(frame); }
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesCancelled(const QList<UITouch*>& touches, UIEvent* event) override;

    // The frame's delegate.
    int operations() const override { return LinkTouchedIn | LinkTouchedUp | NoLinkTouched; }
    void linkTouchedInRects(const LDLinkKey& key, const QList<QRectF>& rects) override;
    void linkTouchedUpInRects(const LDLinkKey& key, const QList<QRectF>& rects) override;
    void noLinkTouchedInLDTextFrame(LDTextFrame* frame) override;

private:
    // The touch's point in the frame's coordinates.
    QPointF framePoint(const QList<UITouch*>& touches) const;
    // Lays the frame out for the width less the side insets when its width differs.
    void layOutFrameFor(qreal width) const;
    void hideCopyMenu();

    std::unique_ptr<LDTextFrame> m_textFrame;
    LDTextViewDelegate* m_delegate = nullptr; // not owned
    bool m_shouldSelectText = false;
    bool m_touchLeavingLink = false; // while the frame hears of a move
    QList<UIView*> m_linkHighlights;           // subviews while shown
    UIGestureRecognizer* m_longPress = nullptr; // owned by the view once added
    QPointer<UIButton> m_copyMenu;              // owned by the superview while shown
};
