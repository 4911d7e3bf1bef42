#include "SearchKeyTimes.h"

#include "PerTextTimes.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>

namespace orgbench {

void timeKeysToRowsShown(benchmark::State& state, const QStringList& keys, UISearchBar* bar, UITableView* results,
                         const std::function<std::function<bool()>()>& awaitKey, const std::function<qsizetype()>& rows)
{
    results->setFrame(QRectF(QPointF(0, 0), QSizeF(kSearchScreen)));
    QImage image(kSearchScreen * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    bool answered = true;
    timeEachText(state, keys, [&](const QString& text) {
        const std::function<bool()> cameBack = awaitKey();
        bar->setText(text);
        bar->searchField()->sendActionsForControlEvents(UIControlEvent::EditingChanged);
        QElapsedTimer patience;
        patience.start();
        while (!cameBack() && answered) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            answered = patience.elapsed() < 30000;
        }
        results->layoutIfNeeded();
        QPainter painter(&image);
        results->render(&painter);
        return rows();
    });
    if (!answered)
        state.SkipWithError("a key's search did not come back within 30 s");
}

} // namespace orgbench
