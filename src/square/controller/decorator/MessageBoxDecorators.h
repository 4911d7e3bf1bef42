#pragma once

#include "ui_framework/controller/ZqBaseControllerDecorator.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class MessageBoxService;

// Loads one message box into its page (a MyMessageBoxChildViewController) through the square's
// message-box service: a refresh reloads from the first page, a pull-up appends the next. The
// first success hands the page the box's cache list, so later pages show with a reload. A
// failure logs, ends the animation and shows its text for a second; the page keeps its rows.
// Main thread.
class MessageBoxDecorator : public ZqBaseControllerDecorator {
public:
    void loadData() override;
    void loadMoreData() override;
    // The footer says whether a pull-up still loads; then the table reloads.
    void reloadTable(bool hasMore);

    // Not owned: the square container keeps the service.
    void setService(std::weak_ptr<MessageBoxService> service) { m_service = std::move(service); }
    std::shared_ptr<MessageBoxService> service() const { return m_service.lock(); }

protected:
    using ListBlock = std::function<void(quint64 total, bool hasMore)>;
    using FailureBlock = std::function<void(const QString& message)>;

    using ZqBaseControllerDecorator::ZqBaseControllerDecorator;

    virtual void loadBox(MessageBoxService& service, qint64 wayType, ListBlock success, FailureBlock failure) = 0;
    // The box's cache list as the page's data.
    virtual QVariant boxList() const = 0;
    virtual void logFailure(const QString& message) const = 0;

private:
    void load(qint64 wayType);

    std::weak_ptr<MessageBoxService> m_service;
};

class AtMessageBoxDecorator : public MessageBoxDecorator {
public:
    using MessageBoxDecorator::MessageBoxDecorator;

protected:
    void loadBox(MessageBoxService& service, qint64 wayType, ListBlock success, FailureBlock failure) override;
    QVariant boxList() const override;
    void logFailure(const QString& message) const override;
};

class ReplyMessageBoxDecorator : public MessageBoxDecorator {
public:
    using MessageBoxDecorator::MessageBoxDecorator;

protected:
    void loadBox(MessageBoxService& service, qint64 wayType, ListBlock success, FailureBlock failure) override;
    QVariant boxList() const override;
    void logFailure(const QString& message) const override;
};

class PraiseMessageBoxDecorator : public MessageBoxDecorator {
public:
    using MessageBoxDecorator::MessageBoxDecorator;

protected:
    void loadBox(MessageBoxService& service, qint64 wayType, ListBlock success, FailureBlock failure) override;
    QVariant boxList() const override;
    void logFailure(const QString& message) const override;
};
