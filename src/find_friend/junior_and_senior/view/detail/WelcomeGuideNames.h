#pragma once

#include <QString>

// The names of a senior's region and high-school codes, from the guide module's reference data
// reached through the registry; empty while no guide module is registered. Main thread.
namespace welcome_guide {

QString fullSectionName(const QString& regionCode);
QString highSchoolName(const QString& schoolCode);
// "<year>级<major>", as the rows show a senior's class.
QString className(const QString& joinYear, const QString& major);

} // namespace welcome_guide
