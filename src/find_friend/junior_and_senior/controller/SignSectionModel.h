#pragma once

#include <QList>
#include <QString>

#include <cstdint>

class SeniorSignUpViewController;

// One row of the tutor sign-up form: its title at the left, its value at the right, its kind
// and the form's operation that a tap on it runs (none for the avatar, which has its own tap).
struct SignCellModel {
    enum CellType : std::int32_t { Avatar = 0, Info = 1, Declaration = 2 };
    using EditMethod = void (SeniorSignUpViewController::*)();

    QString title;
    QString content;
    std::int32_t cellType = Avatar;
    EditMethod editMethod = nullptr;
};

// One section of the form: its rows in display order.
struct SignSectionModel {
    QList<SignCellModel> cellArray;
};
