#include "runtime/RuntimeError.h"
#include "runtime/ScriptingDictionary.h"

#include <QTest>

class tst_ScriptingDictionary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Exact keys: case, prefixes, the empty key and NUL bytes all count.
    void exactKeys()
    {
        ScriptingDictionary d;
        QVERIFY(!d.Exists("a"));
        QVERIFY(!d.Item("a").isValid());
        const QByteArrayList keys = {
            "a@b.com", "A@b.com", "a@b.co", "", QByteArray("x\0y", 3), QByteArray("x\0z", 3)};
        for (int i = 0; i < keys.size(); ++i)
            d.Add(keys[i], i);
        QCOMPARE(d.Count(), keys.size());
        for (int i = 0; i < keys.size(); ++i) {
            QVERIFY(d.Exists(keys[i]));
            QCOMPARE(d.Item(keys[i]).toInt(), i);
        }
        QVERIFY(!d.Exists("a@b.comm"));
        QVERIFY(!d.Exists(QByteArray("x\0", 2)));
        try {
            d.Add("A@b.com", 9);
            QFAIL("a key added twice");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number, 457);
        }
        QCOMPARE(d.Count(), keys.size());
        QCOMPARE(d.Item("A@b.com").toInt(), 1);
    }

    // An item comes back as the kind it was given: none, bytes, another type
    // holding the same text. An item that is its key's own bytes is not kept
    // but made again from the key asked with, so a null item filed under the
    // empty key comes back as empty bytes that are not null; under any other
    // key a null item is kept, and comes back null.
    void itemsKeepTheirKind()
    {
        ScriptingDictionary d;
        d.Add("none@a.com");
        d.Add("self@a.com", QByteArray("self@a.com"));
        d.Add("other@a.com", QByteArray("x@a.com"));
        d.Add("text@a.com", QStringLiteral("text@a.com"));
        d.Add("", QByteArray());
        d.Add("null@a.com", QByteArray());
        QCOMPARE(d.Count(), 6);
        QVERIFY(!d.Item("none@a.com").isValid());
        const auto bytes = [&](const QByteArray &key) {
            const QVariant item = d.Item(key);
            return item.typeId() == QMetaType::QByteArray ? item.toByteArray() : QByteArray("(not bytes)");
        };
        QCOMPARE(bytes("self@a.com"), QByteArray("self@a.com"));
        QCOMPARE(bytes("other@a.com"), QByteArray("x@a.com"));
        QCOMPARE(d.Item("text@a.com").typeId(), QMetaType::QString);
        QCOMPARE(d.Item("text@a.com").toString(), QStringLiteral("text@a.com"));
        QVERIFY(bytes("").isEmpty());
        QVERIFY(!bytes("").isNull());
        QVERIFY(bytes("null@a.com").isNull());
    }

    // Many keys: each is found with its own item after the table grew, and
    // keys never added are not.
    void manyKeys()
    {
        ScriptingDictionary d;
        for (int i = 0; i < 100000; ++i)
            d.Add("user" + QByteArray::number(i) + "@example.com", QByteArray::number(i));
        QCOMPARE(d.Count(), 100000);
        for (int i = 0; i < 100000; ++i)
            QCOMPARE(d.Item("user" + QByteArray::number(i) + "@example.com").toByteArray(),
                     QByteArray::number(i));
        for (int i = 100000; i < 110000; ++i)
            QVERIFY(!d.Exists("user" + QByteArray::number(i) + "@example.com"));
    }
};

QTEST_GUILESS_MAIN(tst_ScriptingDictionary)
#include "tst_ScriptingDictionary.moc"
