#pragma once

#include "uikit/UIImage.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class UIView;

enum class UIBarButtonItemStyle { Plain, Bordered, Done };
enum class UIBarButtonSystemItem {
    Done, Cancel, Edit, Save, Add, FlexibleSpace, FixedSpace, Compose, Reply, Action, Organize,
    Bookmarks, Search, Refresh, Stop, Camera, Trash, Play, Pause, Rewind, FastForward,
};

// A button of a bar (toolbar, navigation bar): a title, an image, a system item, a space or
// a custom view, with one action. Items are shared (std::shared_ptr); the bar that shows an
// item makes and owns the view for it.
class UIBarButtonItem {
public:
    using Action = std::function<void(UIBarButtonItem*)>;

    UIBarButtonItem(const QString& title, UIBarButtonItemStyle style, Action action = {});
    UIBarButtonItem(const UIImage& image, UIBarButtonItemStyle style, Action action = {});
    explicit UIBarButtonItem(UIBarButtonSystemItem item, Action action = {});
    // A bar shows `view` in place of a button. The item owns the view while no bar shows it
    // (it deletes a view without a parent when it goes); a bar showing it is its parent.
    explicit UIBarButtonItem(UIView* customView);
    ~UIBarButtonItem();
    UIBarButtonItem(const UIBarButtonItem&) = delete;
    UIBarButtonItem& operator=(const UIBarButtonItem&) = delete;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    const UIImage& image() const { return m_image; }
    void setImage(const UIImage& image);
    UIBarButtonItemStyle style() const { return m_style; }
    void setStyle(UIBarButtonItemStyle style);
    bool isSystemItem(UIBarButtonSystemItem item) const { return m_system && *m_system == item; }
    bool isSpace() const;
    // A fixed space's width, or a button's fixed width (0: its own size).
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Nothing once a bar that showed it has been destroyed with it.
    UIView* customView() const;
    void setAction(Action action) { m_action = std::move(action); }

    // Runs the action (what a tap on the item's button does).
    void trigger();

    // The bar showing the item rebuilds it when it changes.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    void changed();

    QString m_title;
    UIImage m_image;
    UIBarButtonItemStyle m_style = UIBarButtonItemStyle::Plain;
    std::optional<UIBarButtonSystemItem> m_system;
    qreal m_width = 0;
    bool m_enabled = true;
    QColor m_tintColor;
    int m_tag = 0;
    QPointer<UIView> m_customView;
    Action m_action;
    std::function<void()> m_changed;
};

using UIBarButtonItemPtr = std::shared_ptr<UIBarButtonItem>;
