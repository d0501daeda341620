#include "support/TestSupport.h"

#include "runtime/Handlers.h"
#include "runtime/RuntimeError.h"

#include <QTest>

namespace
{
class Sender : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void changed(int value, const QString &text);
};

class Receiver : public QObject
{
    Q_OBJECT
public:
    void plain() { ++calls; }
    void withValue(int value)
    {
        ++calls;
        last = value;
        if (value < 0)
            Raise(5);
    }
    int calls = 0;
    int last = 0;
};
} // namespace

// Handlers connected through one helper trap their errors under their tag.
class tst_handlers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void handlersTakeTheArgumentsTheyNeed()
    {
        Sender sender;
        Receiver receiver;
        QString seen;
        Handlers::On(&sender, &Sender::changed, &receiver, QStringLiteral("plain->"), &Receiver::plain);
        Handlers::On(&sender, &Sender::changed, &receiver, QStringLiteral("value->"), &Receiver::withValue);
        Handlers::On(&sender, &Sender::changed, &receiver, QStringLiteral("text->"),
                     [&](int, const QString &text) { seen = text; });
        Q_EMIT sender.changed(4, QStringLiteral("four"));
        QCOMPARE(receiver.calls, 2);
        QCOMPARE(receiver.last, 4);
        QCOMPARE(seen, QStringLiteral("four"));
    }

    void errorsAreReportedUnderTheTag()
    {
        TestSupport::MsgBoxRecorder boxes;
        Sender sender;
        Receiver receiver;
        int after = 0;
        Handlers::On(&sender, &Sender::changed, &receiver, QStringLiteral("withValue->"),
                     &Receiver::withValue);
        Handlers::On(
            &sender, &Sender::changed, &receiver, QStringLiteral("quiet->"), [] { Raise(53); },
            ErrorReport::Silent);
        Handlers::On(&sender, &Sender::changed, &receiver, QStringLiteral("after->"), [&] { ++after; });
        Q_EMIT sender.changed(-1, QString());
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("withValue->Invalid procedure call or argument")});
        QCOMPARE(after, 1);
    }

    void nothingRunsOnceTheReceiverIsGone()
    {
        Sender sender;
        int calls = 0;
        auto *receiver = new Receiver;
        Handlers::On(&sender, &Sender::changed, receiver, QStringLiteral("gone->"), [&] { ++calls; });
        delete receiver;
        Q_EMIT sender.changed(1, QString());
        QCOMPARE(calls, 0);
    }
};

QTEST_MAIN(tst_handlers)
#include "tst_handlers.moc"
