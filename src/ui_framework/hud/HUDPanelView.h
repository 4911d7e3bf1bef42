#pragma once

#include "uikit/UIView.h"

#include "platform/Timer.h"

class UIActivityIndicatorView;
class UILabel;

// The overlay panel behind the message overlay, the loading panel and the queued toasts: a
// black rounded panel (80 % opacity, radius 10) centred in the view it covers, with a white
// spinner in the spinner mode, a bold white label and a smaller details text below it.
// Showing and hiding fade over 0.3 s on the shared clock. Main thread only.
class HUDPanelView : public UIView {
public:
    enum class Mode { Indeterminate, Text };

    // A panel covering `view`'s bounds; the caller adds it (as a rule to `view`).
    explicit HUDPanelView(UIView* view);
    ~HUDPanelView() override;

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString labelText() const;
    void setLabelText(const QString& text);
    QString detailsLabelText() const;
    void setDetailsLabelText(const QString& text);
    void setDetailsLabelFont(const QFont& font);
    UILabel* label() const { return m_label; }
    UILabel* detailsLabel() const { return m_detailsLabel; }
    UIView* panel() const { return m_panel; }
    double margin() const { return m_margin; }
    void setMargin(double margin);
    // How far the panel sits below the centre.
    double yOffset() const { return m_yOffset; }
    void setYOffset(double offset);
    // Whether hiding also takes the panel out of its superview (and deletes it).
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }

    // Fades the panel in (cancelling a pending hide).
    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double delaySeconds);
    // Shown and not on its way out.
    bool isShowing() const { return m_showing; }

    void layoutSubviews() override;

private:
    void finishHiding();

    Mode m_mode = Mode::Indeterminate;
    double m_margin = 20;
    double m_yOffset = 0;
    bool m_removeOnHide = false;
    bool m_showing = false;
    UIView* m_panel;                         // owned as a subview
    UIActivityIndicatorView* m_indicator;    // owned by m_panel
    UILabel* m_label;                        // owned by m_panel
    UILabel* m_detailsLabel;                 // owned by m_panel
    platform::Timer m_hideTimer;
};
