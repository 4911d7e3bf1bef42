#pragma once

#include <QString>

// One row of a senior's detail: the avatar, a titled text, or the declaration.
struct InfoCellModel {
    enum Type : qint32 { Avatar = 0, Text = 1, Declaration = 2 };

    QString title;
    QString content;
    qint32 infoCellType = Text;
};
