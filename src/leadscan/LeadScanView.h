#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The scan window's lead list and counters as the scan sees them, read
// afresh at every call. The window implements it, a test may fake it.
class LeadScanView
{
public:
    virtual ~LeadScanView() = default;

    // The object whose destruction ends every scan (a scan yields, and the
    // window may close meanwhile).
    virtual QObject *ViewOwner() = 0;
    // True when some lead of the list equals address exactly. The address
    // given here and to AppendEmail may be a view into the scanned text,
    // valid during the call: copy its bytes to keep them.
    virtual bool EmailsHas(const QByteArray &address) = 0;
    virtual void AppendEmail(const QByteArray &address) = 0;
    virtual int EmailCount() = 0;
    virtual void ShowListCount(const QString &text) = 0;
    virtual void ShowScanCount(const QString &text) = 0;
};
