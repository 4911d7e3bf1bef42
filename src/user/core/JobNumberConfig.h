#pragma once

#include "user/core/UserConfig.h"

// A remembered job-number account: the settings of UserConfig with the unit code and the job
// (or student) number of the login. Both stay empty for a pass-account login.
class JobNumberConfig : public UserConfig {
public:
    JobNumberConfig();
    ~JobNumberConfig() override;

    QString strUnitCode() const { return m_strUnitCode.get(); }
    void setStrUnitCode(const QString& code) { m_strUnitCode.set(code); }
    QString strJobNumber() const { return m_strJobNumber.get(); }
    void setStrJobNumber(const QString& jobNumber) { m_strJobNumber.set(jobNumber); }

    // loadUserConfig() with it, then its job number and unit code.
    void loadJobNumberConfig(const JobNumberConfig& other);
    // Hands the record to the job-number store.
    void save() const override;
    // UserConfig's save(): the pass-account store.
    void rootClassSave() const { UserConfig::save(); }

    QVariantMap dictionaryValue() const override;

private:
    GuardedValue<QString> m_strUnitCode{QStringLiteral("")};
    GuardedValue<QString> m_strJobNumber{QStringLiteral("")};
};
