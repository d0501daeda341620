#include "shell/XlsWorkbook.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <freexl.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Set only in sanitizer builds: who reports the process's death.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace
{

// What a child sends back: records of a tag byte, a 32-bit length and that
// many bytes.
enum Tag : char { Opened = 'O', CellRecord = 'C', End = 'E' };

void WriteAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(3);
        data += n;
        size -= size_t(n);
    }
}

void Send(int fd, Tag tag, const QByteArray &payload)
{
    const quint32 length = quint32(payload.size());
    char head[5] = {tag, char(length >> 24), char(length >> 16), char(length >> 8), char(length)};
    WriteAll(fd, head, sizeof head);
    WriteAll(fd, payload.constData(), size_t(payload.size()));
}

QByteArray Number(quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

quint32 NumberAt(const QByteArray &data, qsizetype at)
{
    return (quint32(uchar(data.at(at))) << 24) | (quint32(uchar(data.at(at + 1))) << 16) |
           (quint32(uchar(data.at(at + 2))) << 8) | quint32(uchar(data.at(at + 3)));
}

// Runs body in a child process and collects what it sends, at most cap
// bytes within the step's time; a child that runs over is killed.
QByteArray RunIsolated(const std::function<void(int)> &body, qint64 cap)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        Raise(Workbook::Damaged);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        Raise(Workbook::Damaged);
    }
    if (pid == 0) {
        ::close(fds[0]);
        // The library's complaints about a broken file are not ours to show,
        // and its faults end the child alone, unreported.
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0)
            ::dup2(null, STDERR_FILENO);
        for (int sig : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE})
            ::signal(sig, SIG_DFL);
        if (__sanitizer_set_death_callback)
            __sanitizer_set_death_callback(nullptr);
        body(fds[1]);
        _exit(0);
    }
    ::close(fds[1]);
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    char buffer[65536];
    for (;;) {
        const qint64 left = XlsWorkbook::StepTimeoutMs - clock.elapsed();
        if (left <= 0 || out.size() > cap)
            break;
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buffer, qsizetype(n));
    }
    ::close(fds[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (out.size() > cap)
        Raise(Workbook::TooLarge);
    return out;
}

// The records of a child's output, up to the first incomplete one.
QList<QPair<char, QByteArray>> Records(const QByteArray &out)
{
    QList<QPair<char, QByteArray>> records;
    qsizetype at = 0;
    while (at + 5 <= out.size()) {
        const quint32 length = NumberAt(out, at + 1);
        if (quint64(at) + 5 + length > quint64(out.size()))
            break;
        records.append({out.at(at), out.mid(at + 5, qsizetype(length))});
        at += 5 + qsizetype(length);
    }
    return records;
}

QString CellValueText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return QString::number(cell.value.double_value, 'g', 15).replace(QLatin1Char('e'), QLatin1Char('E'));
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        return {};
    }
}

} // namespace

XlsWorkbook::XlsWorkbook(const QString &path) : m_path(path)
{
    // The library reads the whole file into memory at once.
    if (QFileInfo(path).size() > MaxPartBytes)
        Raise(TooLarge);
    const QByteArray name = QFile::encodeName(path);
    const QByteArray out = RunIsolated(
        [&](int fd) {
            const void *handle = nullptr;
            unsigned int count = 0;
            const int status = freexl_open(name.constData(), &handle);
            if (status == FREEXL_OK && freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
                count = 0;
            Send(fd, Opened, Number(status == FREEXL_OK ? 1 : 0) + Number(count));
            if (handle)
                freexl_close(handle);
        },
        64);
    const auto records = Records(out);
    if (records.isEmpty() || records.first().first != Opened || records.first().second.size() != 8)
        Raise(Damaged);
    if (NumberAt(records.first().second, 0) != 1)
        Raise(CannotOpen);
    m_sheetCount = NumberAt(records.first().second, 4);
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
    const QByteArray name = QFile::encodeName(m_path);
    const unsigned int sheet = unsigned(m_sheet - 1);
    QByteArray out;
    try {
        out = RunIsolated(
            [&](int fd) {
                const void *handle = nullptr;
                unsigned int rows = 0;
                unsigned short cols = 0;
                if (freexl_open(name.constData(), &handle) != FREEXL_OK ||
                    freexl_select_active_worksheet(handle, sheet) != FREEXL_OK ||
                    freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
                    _exit(2);
                const unsigned int last = qMin<unsigned int>(rows, unsigned(LastRow));
                for (unsigned int r = 0; col <= cols && r < last; ++r) {
                    FreeXL_CellValue cell;
                    if (freexl_get_cell_value(handle, r, (unsigned short)(col - 1), &cell) != FREEXL_OK)
                        _exit(2);
                    const QString text = CellValueText(cell);
                    if (!text.isEmpty())
                        Send(fd, CellRecord, Number(r + 1) + text.left(MaxCellChars + 1).toUtf8());
                }
                Send(fd, End, {});
                freexl_close(handle);
            },
            MaxPartBytes);
    } catch (const RuntimeError &error) {
        column.faultRow = 1;
        column.fault = error;
        return column;
    }
    bool ended = false;
    int lastRow = 0;
    for (const auto &[tag, payload] : Records(out)) {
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
    // A child that did not finish: the rows after the last one it sent
    // are unknown.
    if (!ended && column.faultRow == INT_MAX)
        column.faultRow = lastRow + 1;
    return column;
}
