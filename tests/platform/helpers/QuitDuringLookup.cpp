// The program quits while a host-name lookup hangs; the lookup answers only
// after the application object is gone. Exits 0 when all of that ends
// without a crash.

#include "platform/ConnectionAttempt.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    // Outlive main: the worker still touches them as main ends.
    static QSemaphore entered;
    static QSemaphore answer;
    int answered = 0;
    ConnectionAttempt::SetLookupHandler([&answered](const QString &) {
        entered.release();
        answer.acquire();
        ++answered;
        return QList<QHostAddress>{QHostAddress::LocalHost};
    });
    {
        QCoreApplication app(argc, argv);
        int finished = 0;
        auto *attempt = new ConnectionAttempt(QStringLiteral("http://never-answers.invalid/"), 60000, &app);
        QObject::connect(attempt, &ConnectionAttempt::Finished, [&finished] { ++finished; });
        if (!entered.tryAcquire(1, 10000)) {
            std::fprintf(stderr, "the lookup never started\n");
            return 2;
        }
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        app.exec();
        if (finished != 0) {
            std::fprintf(stderr, "the attempt finished before its lookup\n");
            return 3;
        }
    }
    answer.release();
    if (!ConnectionAttempt::WaitForLookups(10000)) {
        std::fprintf(stderr, "the lookup did not end\n");
        return 4;
    }
    // A second application object gets nothing of the first one's lookup.
    QCoreApplication again(argc, argv);
    QCoreApplication::processEvents();
    std::printf("ended after %d answer\n", answered);
    return answered == 1 ? 0 : 5;
}
