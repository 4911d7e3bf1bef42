#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// One entry of an account's menu as the public platform describes it in JSON: its kind (sent as
// the event type when tapped), label, event key, the page it opens instead of an event, and the
// entries of its sub-menu ("sub_button"), mapped alike to any depth. A plain value.
struct PublicSrvMenuModel {
    QString type;
    QString name;
    QString key;
    QString url;
    QList<PublicSrvMenuModel> subButtons;

    // The entry of a JSON object; nothing for anything else. Keys the entry does not know are
    // skipped; a sub-menu element that is no object is left out.
    static std::optional<PublicSrvMenuModel> fromJSON(const QVariant& element);

    bool operator==(const PublicSrvMenuModel& other) const;
};

using PublicSrvMenuList = QList<PublicSrvMenuModel>;
