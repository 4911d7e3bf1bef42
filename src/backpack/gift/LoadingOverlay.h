#pragma once

#include <QPointer>
#include <QString>

class HUDPanelView;
class UIView;

namespace backpack_gift {

// Shows the loading overlay over `view` with the text, in front of its other subviews; the
// overlay is made on first use and kept in `overlay`. Main thread.
void showLoadingOverlay(QPointer<HUDPanelView>& overlay, UIView* view, const QString& text);

} // namespace backpack_gift
