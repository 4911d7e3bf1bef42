#pragma once

#include <QRectF>
#include <QString>

class UIActivityIndicatorView;
class UIImage;
class UIImageView;
class UILabel;
class UIView;

namespace ui_framework::detail {

// The status line, flipping arrow and spinner that the arrow refresh header and footer share,
// and how each of their three states shows in them.
class ArrowRefreshParts {
public:
    enum State { Pulling = 0, Normal = 1, Loading = 2 };

    // The string-table keys of the status line in each state.
    struct StatusTextKeys {
        QString pulling;
        QString normal;
        QString loading;
    };

    // Adds the parts to `owner`: the status line 48 points above its bottom, the arrow and the
    // spinner at the frames given.
    ArrowRefreshParts(UIView* owner, const UIImage& arrowImage, const QRectF& arrowFrame, const QRectF& spinnerFrame);

    // Pulling turns the arrow down over 0.18 s; normal turns it back from pulling (else sets
    // it upright at once) and stops the spinner; loading hides the arrow and starts the spinner.
    // The status line reads the state's text from the string table.
    void show(State state, State previous, const StatusTextKeys& keys);

    UILabel* statusLabel() const { return m_status; }
    UIImageView* arrow() const { return m_arrow; }
    UIActivityIndicatorView* activityView() const { return m_spinner; }

private:
    UILabel* m_status;                  // owned by the owner view
    UIImageView* m_arrow;               // owned by the owner view
    UIActivityIndicatorView* m_spinner; // owned by the owner view
};

// A status-style line of the arrow views: 12-point text in the blue-grey of the header, with a
// light shadow, centred.
UILabel* makeArrowRefreshLabel(const QRectF& frame, bool bold);

} // namespace ui_framework::detail
