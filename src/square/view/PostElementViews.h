#pragma once

#include "richtext/STElement.h"

#include <QPointer>
#include <QString>

#include <functional>

class UIView;

// The views the square's list rows place over a document's mentions, links and pictures.
// Main thread.
namespace post_element_views {

struct Taps {
    // A mention's user id.
    std::function<void(quint64 uid)> mention;
    // A link's text; never called with an empty one.
    std::function<void(const QString& linkText)> link;
};

// Taps that call the view's blocks as they are at the tap (a handler may set them after the
// views were placed), and nothing once the view is gone.
template<typename View>
Taps tapsCallingBlocksOf(View* view, std::function<void(quint64)> View::*mention,
                         std::function<void(const QString&)> View::*link)
{
    const QPointer<View> guard(view);
    Taps taps;
    taps.mention = [guard, mention](quint64 uid) {
        if (guard && (guard.data()->*mention))
            (guard.data()->*mention)(uid);
    };
    taps.link = [guard, link](const QString& linkText) {
        if (guard && (guard.data()->*link))
            (guard.data()->*link)(linkText);
    };
    return taps;
}

enum class Pictures { None, Shown };

// A link button for a mention (a grey highlight) or a link ("网页链接" in a thin grey frame);
// with `Pictures::Shown`, an image view for a picture or an animated smiley. Anything else
// gets no view.
UIView* viewForElement(const STElementPtr& element, const Taps& taps, Pictures pictures);

} // namespace post_element_views
