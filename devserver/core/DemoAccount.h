#pragma once

#include <QString>

namespace devserver {

// One login of the demo seed, as the program lists it at start.
struct DemoAccount {
    QString name;
    QString kind;       // "教职工", "学生", "家长", joined when a person has several identities
    QString jobNumber;  // empty for those who log in by pass account only
    QString passAccount;
    QString password;
    bool locked = false;
};

} // namespace devserver
