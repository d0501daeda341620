// A stand-in for vantrel-xls-reader in the tests of the .xls reader's
// limits. It speaks the helper's records; what it does is the first word
// of the file it is given:
//   hang    sends row 1, then stays silent for a minute before row 2 and the end
//   flood   sends row 1, then a row 2 record that never ends
//   limits  sends row 1 as "<address-space limit>@<CPU time limit>"
#include "shell/XlsRecords.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

using namespace XlsRecords;

static void Write(const QByteArray &data)
{
    const char *at = data.constData();
    size_t size = size_t(data.size());
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(3);
        at += n;
        size -= size_t(n);
    }
}

static void Cell(quint32 row, const QByteArray &text)
{
    Write(Record(CellRecord, Number(row) + text));
}

int main(int argc, char **argv)
{
    if (argc < 3)
        return 64;
    std::string mode;
    std::ifstream(argv[2]) >> mode;
    if (std::strcmp(argv[1], "open") == 0) {
        Write(Record(Opened, Number(1) + Number(1)));
        return 0;
    }
    if (mode == "hang") {
        Cell(1, "first@example.com");
        ::sleep(60);
        Cell(2, "late@example.com");
    } else if (mode == "flood") {
        Cell(1, "first@example.com");
        Write(CellRecord + Number(0x7fffffff) + Number(2));
        const QByteArray chunk(65536, 'x');
        for (;;)
            Write(chunk);
    } else if (mode == "limits") {
        rlimit as{};
        rlimit cpu{};
        ::getrlimit(RLIMIT_AS, &as);
        ::getrlimit(RLIMIT_CPU, &cpu);
        Cell(1, QByteArray::number(qulonglong(as.rlim_cur)) + '@' +
                    QByteArray::number(qulonglong(cpu.rlim_cur)));
    }
    Write(Record(End, {}));
    return 0;
}
