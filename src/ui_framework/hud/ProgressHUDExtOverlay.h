#pragma once

#include "foundation/ProgressHUDExt.h"

#include "platform/Timer.h"

#include <QList>
#include <QString>
#include <QPointer>

#include <memory>
#include <optional>

class HUDPanelView;
class UIView;

// The application's ProgressHUDExt: a persistent loading panel with a spinner, a title and a
// details text for long waits, and a queue of short toasts shown one after another, each for
// 2.0 s with 0.3 s between them (all on the shared clock). Toasts may be asked for from any
// thread; the loading panel is main-thread only.
class ProgressHUDExtOverlay : public ProgressHUDExt {
public:
    // The shared object; the first call makes it and registers it as ProgressHUDExt::instance(),
    // so foundation-level callers reach the real toasts. Call it once at start-up.
    static ProgressHUDExtOverlay& instance();

    using ProgressHUDExt::show;
    // Queues a toast with a spinner and both texts. Any thread.
    void show(bool animated, const QString& labelText, const QString& detailsLabelText);

    // The loading panel: shows it with the texts (each changed only when given and different).
    void showWithLabel(bool animated, const QString& label, const QString& detailsLabel);
    void show(bool animated);
    // Hides the panel when it was shown.
    void hide(bool animated);
    // Hides the panel after the delay; it still counts as shown, so a later hide() hides it
    // again (without visible effect).
    void hide(bool animated, double delaySeconds);
    void setLabel(const QString& label);
    void setDetailsLabel(const QString& detailsLabel);
    // Made on first use, in the window overlays go to, and kept there.
    HUDPanelView* loadingView();
    bool isLoadingShown() const { return m_bShow; }

    // Toasts waiting or showing (the first one is on screen); 0 when the queue is gone.
    qsizetype queuedToastCount() const { return m_toastQueue ? m_toastQueue->size() : 0; }
    // The toast on screen, until it has faded out.
    HUDPanelView* shownToast() const;

protected:
    void presentTextToast(bool animated, const QString& text) override;

private:
    ProgressHUDExtOverlay() = default;
    struct ToastRequest {
        bool spinner;
        QString labelText;
        QString detailsLabelText;
    };
    void enqueueToast(ToastRequest request);
    void nextToastInView(UIView* view);
    void toastOut();

    QPointer<HUDPanelView> m_loadingView; // owned by its window
    bool m_bShow = false;
    // Exists while toasts wait or show; the first is on screen. A toast's panel is made when
    // its turn comes, in the window overlays go to at that moment.
    std::optional<QList<ToastRequest>> m_toastQueue;
    QPointer<HUDPanelView> m_shownToast; // owned by its window
    platform::Timer m_toastTimer;
};
