#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

// What a disk screen is opened with: the window type, its input in `data`, and the screen
// that waits for its result (`delegate`, not held) with the operations to call on success and
// on failure. Main thread only.
class WndCallParam : public std::enable_shared_from_this<WndCallParam> {
public:
    using Ptr = std::shared_ptr<WndCallParam>;
    // An operation of the delegate; it gets the delegate and the parameter object.
    using Callback = std::function<void(QObject* delegate, const Ptr& param)>;

    static Ptr init() { return std::make_shared<WndCallParam>(); }

    QObject* delegate() const { return m_delegate; }
    void setDelegate(QObject* delegate) { m_delegate = delegate; }
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }
    qint32 wndType() const { return m_wndType; }
    void setWndType(qint32 type) { m_wndType = type; }
    const Callback& succfunc() const { return m_succfunc; }
    void setSuccfunc(Callback callback) { m_succfunc = std::move(callback); }
    const Callback& failfunc() const { return m_failfunc; }
    void setFailfunc(Callback callback) { m_failfunc = std::move(callback); }
    const QVariant& inputparam() const { return m_inputparam; }
    void setInputparam(const QVariant& value) { m_inputparam = value; }
    const QVariant& inputparam2() const { return m_inputparam2; }
    void setInputparam2(const QVariant& value) { m_inputparam2 = value; }
    const QVariant& data() const { return m_data; }
    void setData(const QVariant& value) { m_data = value; }

    // With a delegate and a success operation: keeps the result in `data`, then calls it.
    void succCall(const QVariant& result);
    // With a delegate and a failure operation: calls it; `data` stays.
    void failCall(const QVariant& object);
    // A new parameter object with the same fields (shared values stay shared).
    Ptr copy() const;

private:
    QPointer<QObject> m_delegate; // not owned; must outlive the screen that holds this
    qint64 m_tag = 0;
    qint32 m_wndType = 0;
    Callback m_succfunc;
    Callback m_failfunc;
    QVariant m_inputparam;
    QVariant m_inputparam2;
    QVariant m_data;
};
