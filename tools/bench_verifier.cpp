// Address verification throughput against a DNS server on loopback.
//
// Starts dnsmasq on 127.0.0.1 with MX records for DOMAINS domains (half of
// the addresses' domains have one, half have none), then verifies one
// address per domain twice over: through the verifier window's own steps
// (Verify, one MX_Query per address, waiting on the message loop), and as
// a plain loop of blocking UDP MX queries to the same server; between them,
// the resolver's own queries without the window. Prints the addresses per
// second of each and the ratio of the window's to the plain loop's.
//
// bench_verifier [DOMAINS] [ROUNDS]   (needs dnsmasq; QT_QPA_PLATFORM=offscreen)
#include "runtime/ini.h"
#include "shell/Forms.h"
#include "shell/GuiServices.h"
#include "shell/ListBox.h"
#include "shell/VantrelApplication.h"
#include "verifier/frmDNS.h"
#include "verifier/frmVerifyEmails.h"
#include "verifier/modDNS.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

quint16 FreePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

QString Domain(int i)
{
    return QStringLiteral("d%1.%2.test").arg(i).arg(i % 2 ? QStringLiteral("nomx") : QStringLiteral("mx"));
}

// One blocking MX query per domain on a connected socket; the number of
// domains with an exchanger.
int PlainLoop(quint16 port, int domains)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr *>(&server), sizeof server);
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    int valid = 0;
    char buffer[4096];
    for (int i = 0; i < domains; ++i) {
        const QByteArray packet = modDNS::DNSQueryPacket(Domain(i));
        if (::send(fd, packet.constData(), size_t(packet.size()), 0) < 0)
            continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 8)
            continue;
        const QByteArray reply(buffer, qsizetype(n));
        QStringList listed;
        modDNS::GetMXName(reply, 12, quint16((uchar(buffer[6]) << 8) | uchar(buffer[7])), listed);
        if (!listed.isEmpty())
            ++valid;
    }
    ::close(fd);
    return valid;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("VANTREL_HOME", home.path().toUtf8());
    const int domains = argc > 1 ? std::max(2, atoi(argv[1])) : 3000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    VantrelApplication app(argc, argv);
    GuiServices::Install();
    GuiServices::PrepareProgramFolder();

    // The records go into a configuration file of their own.
    const QString conf = home.filePath(QStringLiteral("dnsmasq.conf"));
    {
        QFile file(conf);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 0; i < domains; i += 2)
            file.write(QStringLiteral("mx-host=%1,mail.%1,10\n").arg(Domain(i)).toUtf8());
    }
    const quint16 port = FreePort();
    QProcess dnsmasq;
    dnsmasq.start(QStringLiteral("dnsmasq"),
                  {QStringLiteral("--no-daemon"), QStringLiteral("--port=%1").arg(port),
                   QStringLiteral("--listen-address=127.0.0.1"), QStringLiteral("--bind-interfaces"),
                   QStringLiteral("--no-resolv"), QStringLiteral("--no-hosts"), QStringLiteral("--pid-file="),
                   QStringLiteral("--log-facility=/dev/null"), QStringLiteral("--conf-file=") + conf});
    if (!dnsmasq.waitForStarted(5000)) {
        std::fprintf(stderr, "dnsmasq did not start\n");
        return 1;
    }
    // Ready once it answers.
    QElapsedTimer ready;
    ready.start();
    while (PlainLoop(port, 1) == 0 && ready.elapsed() < 5000) {
    }

    {
        QFile resolv(home.filePath(QStringLiteral("resolv.conf")));
        if (!resolv.open(QIODevice::WriteOnly))
            return 1;
        resolv.write("nameserver 127.0.0.1\n");
    }
    ProfileFile::Write(ini::GetAppPath() + QStringLiteral("vantrel.ini"), QStringLiteral("Settings"),
                       QStringLiteral("ResolverConfigFile"), home.filePath(QStringLiteral("resolv.conf")));
    ProfileFile::Write(ini::GetAppPath() + QStringLiteral("vantrel.ini"), QStringLiteral("Settings"),
                       QStringLiteral("DNSPort"), QString::number(port));

    QStringList addresses;
    for (int i = 0; i < domains; ++i)
        addresses.append(QStringLiteral("user@") + Domain(i));

    double bestResolver = 0;
    double bestWindow = 0;
    double bestPlain = 0;
    int windowValid = 0;
    int plainValid = 0;
    for (int round = 0; round < rounds; ++round) {
        frmVerifyEmails *window = Forms::Show<frmVerifyEmails>();
        window->lstEmail->addItems(addresses);
        QElapsedTimer clock;
        clock.start();
        window->cmdVerify_Click();
        while (window->RunActive())
            app.processEvents(QEventLoop::WaitForMoreEvents);
        bestWindow = std::max(bestWindow, domains * 1000.0 / std::max<qint64>(1, clock.elapsed()));
        windowValid = window->lstValid->count();
        Forms::UnloadAll();
        app.processEvents();

        clock.restart();
        {
            frmDNS resolver;
            for (int i = 0; i < domains; ++i)
                resolver.MX_Query(QStringLiteral("127.0.0.1"), Domain(i));
        }
        bestResolver = std::max(bestResolver, domains * 1000.0 / std::max<qint64>(1, clock.elapsed()));

        clock.restart();
        plainValid = PlainLoop(port, domains);
        bestPlain = std::max(bestPlain, domains * 1000.0 / std::max<qint64>(1, clock.elapsed()));
    }
    dnsmasq.terminate();
    dnsmasq.waitForFinished(3000);

    std::printf("addresses: %d (%d valid by the window, %d by the plain loop), best of %d rounds\n", domains,
                windowValid, plainValid, rounds);
    std::printf("window steps: %.0f addresses/s\n", bestWindow);
    std::printf("resolver alone: %.0f addresses/s\n", bestResolver);
    std::printf("plain blocking loop: %.0f addresses/s\n", bestPlain);
    std::printf("ratio: %.2f\n", bestWindow / bestPlain);
    return windowValid == plainValid && windowValid == (domains + 1) / 2 ? 0 : 2;
}
