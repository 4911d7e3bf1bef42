#pragma once

#include "register/core/QNSchoolMatesModel.h"

#include <QList>

#include <optional>

// What the guide's screens hand each other while the guide runs: the people suggested to follow
// and the current user's codes and counts. One object for the process; main thread, except that
// the start page fills infoModel from its background queue. Cleared at logout, so a second
// account of the process never sees the first one's schoolmates.
class GuidingDataSingleton {
public:
    static GuidingDataSingleton& shareGuidingSingleton();

    QList<QNSchoolMatesModel>& infoDataArr() { return m_infoDataArr; }
    void setInfoDataArr(QList<QNSchoolMatesModel> people) { m_infoDataArr = std::move(people); }
    const std::optional<QNSchoolMatesInfoModel>& infoModel() const { return m_infoModel; }
    void setInfoModel(std::optional<QNSchoolMatesInfoModel> info) { m_infoModel = std::move(info); }
    // A non-empty suggestion list has been loaded.
    bool loadDataSuccess() const { return m_loadDataSuccess; }
    void setLoadDataSuccess(bool loaded) { m_loadDataSuccess = loaded; }

    // Drops the list and the info (the load flag stays as it is).
    void reDestroy();

private:
    GuidingDataSingleton() = default;

    QList<QNSchoolMatesModel> m_infoDataArr;
    std::optional<QNSchoolMatesInfoModel> m_infoModel;
    bool m_loadDataSuccess = false;
};
