#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// The guide's reference-data calls that other modules make: the user database's upgrade step for
// the region database, and the name look-ups (codes as they came from a server reply).
class GuideFunctionInterface {
public:
    virtual ~GuideFunctionInterface() = default;
    virtual bool databaseUpdate(std::int64_t localVersion) = 0;
    virtual QString getFullSectionNameWithCode(const QVariant& code) = 0;
    // Nothing when no college has the code.
    virtual std::optional<QString> getAcademyNameWithCode(const QVariant& code) = 0;
    virtual QString getHighSchoolNameWithCode(const QVariant& code) = 0;
};
