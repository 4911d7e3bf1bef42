#pragma once

#include <QString>

// A high school or a college of the university: its code in the school (or college) table and
// its name. A record made from typed text may carry an empty code; the phonetic spelling is
// left empty by the school and college look-ups.
struct SchoolModel {
    QString code;
    QString name;
    QString spell;

    static SchoolModel initWithCode(const QString& code, const QString& name) { return {code, name, {}}; }

    friend bool operator==(const SchoolModel&, const SchoolModel&) = default;
};
