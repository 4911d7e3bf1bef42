#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

class UIScrollView;

// A static page that explains one of the flower messages: a title, and below the navigation
// header a scroll view of labels and pictures laid out from a table. It reaches 100 points below
// the bottom of the screen. No data, requests or state.
class FlowerMemoViewController : public ZqBaseViewController {
public:
    // One item of the page. Its frame is computed from the scroll view's width (SW) and the
    // view's width (VW).
    struct Item {
        enum class Kind { Heading, Text, WrappedText, Picture };
        Kind kind;
        std::function<QRectF(qreal scrollWidth, qreal viewWidth)> frame;
        QString content; // a text key, or a picture's name
    };

    void viewDidLoad() override;
    UIScrollView* scrollView() const { return m_scrollView; }

protected:
    FlowerMemoViewController(QString titleKey, qreal contentHeight, QList<Item> items);

private:
    QString m_titleKey;
    qreal m_contentHeight;
    QList<Item> m_items;
    UIScrollView* m_scrollView = nullptr; // owned by the view
};

// The page about the message for those who give the user flowers (message type 1).
class GetFlowerMemoViewController : public FlowerMemoViewController {
public:
    GetFlowerMemoViewController();
};

// The page about the thank-you sent back to givers (message type 0).
class SendFlowerMemoViewController : public FlowerMemoViewController {
public:
    SendFlowerMemoViewController();
};
