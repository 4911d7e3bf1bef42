#pragma once

#include "richtext/STElement.h"

#include "uikit/UIView.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

class UIActivityIndicatorView;
class UIButton;
class UIImageView;

class STChatImageViewDelegate {
public:
    virtual ~STChatImageViewDelegate() = default;
    virtual void imageViewDidClick(const std::shared_ptr<STImageElement>& element) = 0;
};

// Shows an inline picture or animated smiley: the picture (playing when animated), a spinner
// while the picture is not on the device yet, the GIF mark in the bottom-right corner when an
// animated picture shows as its still frame, and taps for the delegate. Follows the element's
// download status; every change is handed to the main queue before the view changes.
// Create it with a zero frame, then give it its frame: the subviews grow with it.
class STChatImageView : public UIView {
public:
    explicit STChatImageView(const QRectF& frame = QRectF());

    const std::shared_ptr<STImageElement>& element() const { return m_element; }
    // Follows the element's "downloadStatus" from now on.
    void setElement(std::shared_ptr<STImageElement> element);
    // setElement(), then shows the element's current status.
    void showImageElement(std::shared_ptr<STImageElement> element);
    void onDownloadStatusChange(quint64 status);

    STChatImageViewDelegate* delegate() const { return m_delegate; }
    // Not owned: clear it before the delegate goes.
    void setDelegate(STChatImageViewDelegate* delegate) { m_delegate = delegate; }

    UIImageView* imageView() const { return m_imageView; }
    UIActivityIndicatorView* indicator() const { return m_indicator; }
    UIImageView* gifTagView() const { return m_gifTagView; }

    void imageDidClick();
    void layoutSubviews() override;
    void didMoveToWindow() override;

private:
    void initSubview();

    std::shared_ptr<STImageElement> m_element;
    STChatImageViewDelegate* m_delegate = nullptr;       // not owned
    UIImageView* m_imageView = nullptr;                  // subview
    UIImageView* m_gifTagView = nullptr;                 // subview of the image view
    UIButton* m_tapButton = nullptr;                     // subview
    UIActivityIndicatorView* m_indicator = nullptr;      // subview
    platform::ObserverToken m_statusObservation;
};
