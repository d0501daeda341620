// Load time of the list provider's data file against the number of engines:
// the file is read once per refresh, so the time per engine stays flat. For
// comparison, the same values read one by one (each read decodes the whole
// file again), as the provider used to.
//
//   cmake --build build --target bench_profile -j6
//   build/tools/bench_profile
#include "platform/ListProvider.h"
#include "runtime/ProfileFile.h"
#include "runtime/TextFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("VANTREL_HOME", home.path().toUtf8());
    for (const int count : {500, 1000, 2000, 4000, 8000, 16000}) {
        QByteArray data = "[Engines]\r\nPagesPerKeyword=5\r\n";
        for (int n = 1; n <= count; ++n) {
            const QByteArray id = QByteArray::number(n);
            data += "Engine" + id + "=Engine " + id + "$https://engine" + id + ".example/\r\n";
            data += "Query" + id + "=https://engine" + id + ".example/search?q={keyword}&first={first}\r\n";
        }
        data += "[Filter]\r\nList=.com#.net#.org#\r\n";
        TextFiles::WriteAtomically(ListProvider::DataFile(), data);
        double best = 1e30;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer clock;
            clock.start();
            ListProvider provider;
            best = qMin(best, clock.nsecsElapsed() / 1e6);
            if (provider.GetEngineList().count(QLatin1Char('#')) != count)
                return 1;
        }
        double oneByOne = 0;
        if (count <= 1000) {
            QElapsedTimer clock;
            clock.start();
            QString value;
            for (int n = 1; n <= count; ++n) {
                ProfileFile::Read(ListProvider::DataFile(), QStringLiteral("Engines"),
                                  QStringLiteral("Engine%1").arg(n), value);
                ProfileFile::Read(ListProvider::DataFile(), QStringLiteral("Engines"),
                                  QStringLiteral("Query%1").arg(n), value);
            }
            oneByOne = clock.nsecsElapsed() / 1e6;
        }
        std::printf("%6d engines  %8.2f ms  %6.2f us per engine", count, best, best * 1e3 / count);
        if (oneByOne > 0)
            std::printf("   value by value %9.1f ms", oneByOne);
        std::printf("\n");
    }
    return 0;
}
