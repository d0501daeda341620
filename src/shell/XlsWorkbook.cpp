#include "shell/XlsWorkbook.h"

#include "runtime/RuntimeError.h"
#include "shell/XlsRecords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <climits>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_ADDRESS_SANITIZER 1
#endif
#endif

using namespace XlsRecords;

XlsWorkbook::XlsWorkbook(const QString &path) : XlsWorkbook(path, DefaultHelper(), StepTimeoutMs) {}

XlsWorkbook::XlsWorkbook(const QString &path, const QString &helper, int stepTimeoutMs)
    : m_path(path), m_helper(helper), m_stepTimeoutMs(stepTimeoutMs)
{
    // The library reads the whole file into memory at once.
    if (QFileInfo(path).size() > MaxPartBytes)
        Raise(TooLarge);
    const StepOutput out = RunHelper({QStringLiteral("open"), path}, 64);
    const auto records = Records(out.data);
    if (records.isEmpty() || records.first().first != Opened || records.first().second.size() != 8)
        Raise(Damaged);
    if (NumberAt(records.first().second, 0) != 1)
        Raise(CannotOpen);
    m_sheetCount = NumberAt(records.first().second, 4);
}

QString XlsWorkbook::DefaultHelper()
{
    const QString name = QStringLiteral("vantrel-xls-reader");
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
#ifdef VANTREL_XLS_READER_BUILT
    return QStringLiteral(VANTREL_XLS_READER_BUILT);
#else
    return name;
#endif
}

XlsWorkbook::StepOutput XlsWorkbook::RunHelper(const QStringList &arguments, qint64 cap) const
{
    const int cpuSeconds = (m_stepTimeoutMs + 999) / 1000 + 1;
    QProcess helper;
    helper.setProgram(m_helper);
    helper.setArguments(arguments);
    // The library's complaints about a broken file are not ours to show.
    helper.setStandardInputFile(QProcess::nullDevice());
    helper.setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child between fork and exec: system calls only.
    helper.setChildProcessModifier([cpuSeconds] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const rlimit cpu{rlim_t(cpuSeconds), rlim_t(cpuSeconds + 1)};
        ::setrlimit(RLIMIT_CPU, &cpu);
#ifndef VANTREL_ADDRESS_SANITIZER
        // The sanitizer's shadow memory needs far more address space.
        const rlimit memory{rlim_t(HelperMemoryBytes), rlim_t(HelperMemoryBytes)};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
    });
    QElapsedTimer clock;
    clock.start();
    helper.start(QIODevice::ReadOnly);
    if (!helper.waitForStarted(m_stepTimeoutMs))
        Raise(429);

    StepOutput out;
    for (;;) {
        out.data += helper.read(cap + 1 - out.data.size());
        if (out.data.size() > cap) {
            out.overCap = true;
            out.data.truncate(cap);
            break;
        }
        if (helper.state() == QProcess::NotRunning && helper.bytesAvailable() == 0)
            break;
        const qint64 left = m_stepTimeoutMs - clock.elapsed();
        if (left <= 0)
            break;
        // Neither new output nor the end within the time left: once the
        // helper has closed its output, only its end is waited for.
        if (!helper.waitForReadyRead(int(left)) && helper.state() != QProcess::NotRunning &&
            helper.bytesAvailable() == 0)
            helper.waitForFinished(int(qMax<qint64>(1, m_stepTimeoutMs - clock.elapsed())));
    }
    helper.kill();
    helper.waitForFinished(-1);
    return out;
}

void XlsWorkbook::SelectSheet(int index)
{
    if (index < 1 || unsigned(index) > m_sheetCount)
        Raise(9);
    m_sheet = index;
    ForgetColumns();
}

bool XlsWorkbook::SheetSelected() const
{
    return m_sheet != 0;
}

ColumnWorkbook::Column XlsWorkbook::LoadColumn(int col)
{
    Column column;
    if (col < 1 || col > 65536) {
        column.faultRow = 1;
        column.fault = RuntimeError(5);
        return column;
    }
    const StepOutput out = RunHelper(
        {QStringLiteral("column"), m_path, QString::number(m_sheet), QString::number(col)}, MaxPartBytes);
    bool ended = false;
    int lastRow = 0;
    for (const auto &[tag, payload] : Records(out.data)) {
        if (tag == End) {
            ended = true;
            break;
        }
        if (tag != CellRecord || payload.size() < 4)
            break;
        const int row = int(NumberAt(payload, 0));
        const QString text = QString::fromUtf8(payload.mid(4));
        if (row <= lastRow || row > LastRow)
            break;
        if (text.size() > MaxCellChars) {
            column.faultRow = row;
            column.fault = RuntimeError(TooLarge);
            break;
        }
        column.cells.insert(row, text);
        lastRow = row;
    }
    // A helper that did not finish: the rows after the last one it sent
    // are unknown.
    if (!ended && column.faultRow == INT_MAX) {
        column.faultRow = lastRow + 1;
        column.fault = RuntimeError(out.overCap ? TooLarge : Damaged);
    }
    return column;
}
