#pragma once

#include "platform/Timer.h"

#include "uikit/UIView.h"

#include <QColor>
#include <QFont>
#include <QString>

class UIButton;
class UILabel;

// What a loading cover tells its owner.
class NewsLoadingViewDelegate {
public:
    virtual ~NewsLoadingViewDelegate() = default;
    virtual void refreshButtonClicked() {}
};

// A loading cover: a centred text over which a second colour sweeps from the left, a point per
// frame, while loading; after a failure the whole view is one retry button. Main thread.
class NewsLoadingView : public UIView {
public:
    enum LoadingState : qint64 {
        StateLoading = 0,
        StateFinished = 1,
        StateFailed = 2,
    };
    static constexpr std::chrono::milliseconds kSweepInterval{1000 / 60};

    explicit NewsLoadingView(const QRectF& frame);
    ~NewsLoadingView() override;

    const QString& tipText() const { return m_tipText; }
    void setTipText(const QString& text);
    const QFont& tipFont() const { return m_tipFont; }
    void setTipFont(const QFont& font);
    void setNormalColor(const QColor& color);
    void setLoadingColor(const QColor& color);
    qint64 loadingState() const { return m_loadingState; }
    void setLoadingState(qint64 state);
    // Not owned.
    void setDelegate(NewsLoadingViewDelegate* delegate) { m_delegate = delegate; }

    void beginLoading() { setLoadingState(StateLoading); }
    void finishLoading() { setLoadingState(StateFinished); }
    void failLoading() { setLoadingState(StateFailed); }

    // The width of the text in the font, within the size.
    static qreal getWidthWithString(const QString& text, const QFont& font, const QSizeF& constrainedSize);

    UILabel* tipLabel() const { return m_tipLabel; }
    UILabel* effectLabel() const { return m_effectLabel; }
    UIButton* refreshButton() const { return m_refreshButton; }
    bool isSweeping() const { return m_loadingTimer.isActive(); }

private:
    void layoutLabels();
    void sweep();
    void stopSweeping();
    void onClickedRefreshButton();

    QString m_tipText;
    QFont m_tipFont;
    qint64 m_loadingState = StateFinished;
    NewsLoadingViewDelegate* m_delegate = nullptr;
    UILabel* m_tipLabel = nullptr; // subviews
    UILabel* m_effectLabel = nullptr;
    UIButton* m_refreshButton = nullptr;
    platform::Timer m_loadingTimer;
};
