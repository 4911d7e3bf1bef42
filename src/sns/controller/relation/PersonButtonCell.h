#pragma once

#include "uikit/UITableViewCell.h"

#include <QPointer>
#include <QRectF>
#include <QString>

class HUDPanelView;
class UIButton;
class UIImageView;
class UILabel;

// A row of a list of people with one button each (the black list's removal, a secret love's
// cancel): the ring behind the avatar, the name and the button. Main thread.
class PersonButtonCell : public UITableViewCell {
public:
    struct Look {
        QRectF nameFrame;
        qreal nameFontSize;
        QString buttonTitle;
    };

    PersonButtonCell(const QString& reuseIdentifier, const Look& look);

    UIImageView* avatarView() const { return m_avatar; }
    UILabel* nameLabel() const { return m_name; }
    UIButton* removeButton() const { return m_remove; }

private:
    UIImageView* m_avatar; // owned as a subview
    UILabel* m_name;       // owned as a subview
    UIButton* m_remove;    // owned as a subview
};

// Shows the loading overlay with the text over `frame` of `parent` unless `mask` shows one;
// hides it at once and forgets it.
void showPeopleMask(QPointer<HUDPanelView>& mask, UIView* parent, const QRectF& frame, const QString& text);
void hidePeopleMask(QPointer<HUDPanelView>& mask);
