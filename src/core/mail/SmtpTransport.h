#pragma once

#include "core/mail/SmtpFailure.h"
#include "core/mail/SmtpJob.h"

#include <QObject>

namespace varnolt {

// Sends one message at a time without blocking the caller; the e-mail window owns one.
// Signals arrive on the thread that owns the transport, in the order connectionEstablished
// (the server's greeting has arrived), then messageSent or failed. After cancel(), or once
// the transport is destroyed, nothing more is signalled for that transfer.
class SmtpTransport : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts sending; false when a transfer is under way already.
    virtual bool send(SmtpJob job) = 0;
    virtual bool isBusy() const = 0;
    virtual void cancel() = 0;

Q_SIGNALS:
    void connectionEstablished();
    void messageSent();
    void failed(const varnolt::SmtpFailure &failure);
};

} // namespace varnolt
