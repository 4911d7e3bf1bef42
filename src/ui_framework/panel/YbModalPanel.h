#pragma once

#include "uikit/UIView.h"

#include <QColor>
#include <QPointer>

#include <functional>
#include <optional>

class YbModalPanel;

// Told about a modal panel's showing and closing, in this order. Every method is optional.
class YbModalPanelDelegate {
public:
    virtual ~YbModalPanelDelegate() = default;
    virtual void willShowModalPanel(YbModalPanel*) {}
    virtual void didShowModalPanel(YbModalPanel*) {}
    // Asked by standardCloseProcess(): false keeps the panel open; no answer leaves the
    // decision to the panel's onClosePressed.
    virtual std::optional<bool> shouldCloseModalPanel(YbModalPanel*) { return std::nullopt; }
    virtual void willCloseModalPanel(YbModalPanel*) {}
    virtual void didCloseModalPanel(YbModalPanel*) {}
};

// Content that pops up over the screen: a half-transparent backdrop filling the panel and a
// rounded, bordered card that grows in with a three-stage bounce (0.6 s; 0.3 s without the
// bounce) and shrinks away when closed, from and into a given point or the centre. Subclasses
// put their content into contentView() and size the card by an outer margin (card to panel
// edge) and an inner margin (card edge to content), one value for all sides or four. The
// animations run on the shared clock. Main thread only.
class YbModalPanel : public UIView {
public:
    using ClosePressed = std::function<void(YbModalPanel* panel)>;

    explicit YbModalPanel(const QRectF& frame);
    ~YbModalPanel() override;

    YbModalPanelDelegate* delegate() const { return m_delegate; }
    void setDelegate(YbModalPanelDelegate* delegate) { m_delegate = delegate; } // not owned
    // Scaled by the animations; holds the card and the content.
    UIView* contentContainer() const { return m_contentContainer; }
    // The card, made on first use.
    UIView* roundedRect();
    UIView* contentView() const { return m_contentView; }

    QPointF startEndPoint() const { return m_startEndPoint; }
    void setStartEndPoint(const QPointF& point) { m_startEndPoint = point; }
    qreal outerMargin() const { return m_outerMargin; }
    void setOuterMargin(qreal margin) { m_outerMargin = margin; }
    qreal innerMargin() const { return m_innerMargin; }
    void setInnerMargin(qreal margin) { m_innerMargin = margin; }
    bool lockOuterMargin() const { return m_lockOuterMargin; }
    void setLockOuterMargin(bool lock) { m_lockOuterMargin = lock; }
    bool lockInnerMargin() const { return m_lockInnerMargin; }
    void setLockInnerMargin(bool lock) { m_lockInnerMargin = lock; }
    // Per-side margins, used while the margin of their kind is not locked.
    UIEdgeInsets outerMargins() const { return m_outerMargins; }
    void setOuterMargins(const UIEdgeInsets& margins) { m_outerMargins = margins; }
    UIEdgeInsets innerMargins() const { return m_innerMargins; }
    void setInnerMargins(const UIEdgeInsets& margins) { m_innerMargins = margins; }
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    QColor contentColor() const { return m_contentColor; }
    void setContentColor(const QColor& color);
    bool shouldBounce() const { return m_shouldBounce; }
    void setShouldBounce(bool bounce) { m_shouldBounce = bounce; }
    // The close action when no delegate decides.
    void setOnClosePressed(ClosePressed block) { m_onClosePressed = std::move(block); }

    // Shows the panel, which must be in a view already.
    void show();
    void showFromPoint(const QPointF& point);
    // Closes with the delegate's calls and removes the panel from its superview.
    void hide();
    // The closing animation alone: no delegate calls, and the panel stays in its superview.
    void hideWithOnComplete(std::function<void(bool finished)> onComplete);
    // What a close button does: the delegate decides when it does, else onClosePressed, else hide.
    void standardCloseProcess();

    QRectF roundedRectFrame() const;
    QRectF contentViewFrame() const;
    void layoutSubviews() override;
    QString description() const;

protected:
    // Followed by subclasses, in this order while showing (the middle three with the bounce).
    virtual void showAnimationStarting() {}
    virtual void showAnimationPart1Finished() {}
    virtual void showAnimationPart2Finished() {}
    virtual void showAnimationPart3Finished() {}
    virtual void showAnimationFinished() {}

private:
    void bounce();
    void shown();
    void shrink(std::function<void(bool finished)> done);

    YbModalPanelDelegate* m_delegate = nullptr;
    UIView* m_contentContainer; // owned as a subview
    UIView* m_roundedRect = nullptr; // owned by the container
    UIView* m_contentView;           // owned by the container
    QPointF m_startEndPoint;
    qreal m_outerMargin = 20;
    qreal m_innerMargin = 20;
    bool m_lockOuterMargin = true;
    bool m_lockInnerMargin = true;
    UIEdgeInsets m_outerMargins{20, 20, 20, 20};
    UIEdgeInsets m_innerMargins{20, 20, 20, 20};
    qreal m_cornerRadius = 4;
    qreal m_borderWidth = 1.5;
    QColor m_borderColor = Qt::white;
    QColor m_contentColor = QColor::fromRgbF(0, 0, 0, 0.8f);
    bool m_shouldBounce = true;
    ClosePressed m_onClosePressed;
};
