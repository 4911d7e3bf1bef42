#pragma once

#include <QString>

// One row of a database's `paramdef` table as read: its name and value, both as text (empty
// when nothing was read).
struct DbVersionModel {
    QString sName;
    QString sValue;
};
