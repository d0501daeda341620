#include "support/TestSupportCore.h"

#include "export/clsRegistry.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace TestSupport;
using namespace RegistryStore;

namespace
{
const QString kKey = QStringLiteral("Software\\Vantrel\\Test");

QByteArray Raw(const char *bytes, int size)
{
    return QByteArray(bytes, size);
}
} // namespace

class tst_clsRegistry : public QObject
{
    Q_OBJECT

    clsRegistry reg;

private Q_SLOTS:
    void init() { FreshProgram(); }

    void writtenKindsAndTheirTypes_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("stringKind");
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QVariant>("readBack");

        QTest::newRow("16-bit") << QVariant::fromValue<qint16>(-7) << 0 << uint(REG_DWORD)
                                << Raw("\xF9\xFF\xFF\xFF", 4) << QVariant(qint32(-7));
        QTest::newRow("32-bit") << QVariant(qint32(0x12345678)) << 1 << uint(REG_DWORD)
                                << Raw("\x78\x56\x34\x12", 4) << QVariant(qint32(0x12345678));
        QTest::newRow("byte") << QVariant::fromValue<uchar>(200) << 0 << uint(REG_DWORD)
                              << Raw("\xC8\0\0\0", 4) << QVariant(qint32(200));
        QTest::newRow("string kind 1")
            << QVariant(QStringLiteral("%VANTREL_REG_TEST%\\bin")) << 1 << uint(REG_EXPAND_SZ)
            << QByteArray("%VANTREL_REG_TEST%\\bin") << QVariant(QStringLiteral("/opt/v\\bin"));
        QTest::newRow("string kind 2")
            << QVariant(QString::fromLatin1("one\0two", 7)) << 2 << uint(REG_MULTI_SZ) << Raw("one\0two", 7)
            << QVariant(QString::fromLatin1("one\0two", 7));
        // Any other string kind stores the ANSI bytes as binary data, no NUL,
        // and they come back as bytes, not as text.
        QTest::newRow("string kind 0") << QVariant(QStringLiteral("Caf\u00e9;")) << 0 << uint(REG_BINARY)
                                       << QByteArray("Caf\xE9;") << QVariant(QByteArray("Caf\xE9;"));
        QTest::newRow("string kind 9") << QVariant(QStringLiteral("x")) << 9 << uint(REG_BINARY)
                                       << QByteArray("x") << QVariant(QByteArray("x"));
        QTest::newRow("bytes") << QVariant(Raw("\0\1\2", 3)) << 1 << uint(REG_BINARY) << Raw("\0\1\2", 3)
                               << QVariant(Raw("\0\1\2", 3));
        QTest::newRow("empty bytes") << QVariant(QByteArray()) << 0 << uint(REG_BINARY) << QByteArray("")
                                     << QVariant(QByteArray(""));
    }
    void writtenKindsAndTheirTypes()
    {
        QFETCH(QVariant, value);
        QFETCH(int, stringKind);
        QFETCH(uint, type);
        QFETCH(QByteArray, data);
        QFETCH(QVariant, readBack);
        qputenv("VANTREL_REG_TEST", "/opt/v");

        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Value"), value, stringKind));
        const auto stored = QueryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Value"));
        QVERIFY(stored);
        QCOMPARE(stored->type, type);
        QCOMPARE(stored->data, data);
        const QVariant read = reg.GetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Value"));
        QCOMPARE(read.metaType(), readBack.metaType());
        QCOMPARE(read, readBack);
    }

    void otherKindsWriteNothingAndAnswerTrue()
    {
        const QString key = QStringLiteral("Software\\Other");
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, key, QStringLiteral("V"), QVariant(2.5), 0));
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, key, QStringLiteral("W"), QVariant(), 0));
        QVERIFY(KeyExists(HKEY_CURRENT_USER, key));
        QVERIFY(!QueryValue(HKEY_CURRENT_USER, key, QStringLiteral("V")));
        QVERIFY(!QueryValue(HKEY_CURRENT_USER, key, QStringLiteral("W")));
    }

    void storedTypesAreConverted_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("sz") << uint(REG_SZ) << Raw("Business;\0", 10)
                            << QVariant(QStringLiteral("Business;"));
        QTest::newRow("sz ansi") << uint(REG_SZ) << Raw("K\xF6ln\0", 5)
                                 << QVariant(QStringLiteral("K\u00f6ln"));
        QTest::newRow("sz without its NUL")
            << uint(REG_SZ) << QByteArray("abc") << QVariant(QStringLiteral("abc"));
        QTest::newRow("sz of 0 bytes") << uint(REG_SZ) << QByteArray("") << QVariant(QString(""));
        QTest::newRow("expand_sz unknown name") << uint(REG_EXPAND_SZ) << Raw("%NO_SUCH_VANTREL_VAR%x\0", 22)
                                                << QVariant(QStringLiteral("%NO_SUCH_VANTREL_VAR%x"));
        QTest::newRow("dword") << uint(REG_DWORD) << Raw("\x01\x02\x03\x04", 4)
                               << QVariant(qint32(0x04030201));
        QTest::newRow("dword, extra bytes")
            << uint(REG_DWORD) << Raw("\xFF\xFF\xFF\xFF\x09", 5) << QVariant(qint32(-1));
        QTest::newRow("dword too short") << uint(REG_DWORD) << Raw("\x01\x02", 2) << QVariant();
        QTest::newRow("big endian") << uint(REG_DWORD_BIG_ENDIAN) << Raw("\x01\x02\x03\x04", 4)
                                    << QVariant(qint32(0x01020304));
        QTest::newRow("big endian too short") << uint(REG_DWORD_BIG_ENDIAN) << QByteArray("") << QVariant();
        QTest::newRow("multi_sz") << uint(REG_MULTI_SZ) << Raw("a\0bc\0\0", 6)
                                  << QVariant(QString::fromLatin1("a\0bc", 4));
        QTest::newRow("multi_sz of 1 byte") << uint(REG_MULTI_SZ) << Raw("\0", 1) << QVariant(QString(""));
        QTest::newRow("multi_sz of 0 bytes") << uint(REG_MULTI_SZ) << QByteArray("") << QVariant(QString(""));
        // Binary data stay bytes even when they hold text.
        QTest::newRow("binary text") << uint(REG_BINARY) << QByteArray("Business;")
                                     << QVariant(QByteArray("Business;"));
        QTest::newRow("binary of 0 bytes") << uint(REG_BINARY) << QByteArray("") << QVariant(QByteArray(""));
        QTest::newRow("none") << uint(REG_NONE) << Raw("\0\1", 2) << QVariant(Raw("\0\1", 2));
        QTest::newRow("qword") << 11u << Raw("\1\0\0\0\0\0\0\0", 8) << QVariant(Raw("\1\0\0\0\0\0\0\0", 8));
    }
    void storedTypesAreConverted()
    {
        QFETCH(uint, type);
        QFETCH(QByteArray, data);
        QFETCH(QVariant, expected);
        QVERIFY(SetValue(HKEY_CURRENT_USER, kKey, QStringLiteral("V"), {type, data}));
        const QVariant read =
            reg.GetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("V"), QStringLiteral("default"));
        QCOMPARE(read.metaType(), expected.metaType());
        QCOMPARE(read, expected);
    }

    void largeValuesComeBackWhole()
    {
        QByteArray big(70000, '\0');
        for (int i = 0; i < big.size(); ++i)
            big[i] = char(i * 7);
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Big"), big, 0));
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Big")).toByteArray(), big);
        const QString text(3000, QLatin1Char('t'));
        QVERIFY(SetValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Text"),
                         {REG_SZ, text.toLatin1() + QByteArray(1, '\0')}));
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Text")).toString(), text);
    }

    void missingKeyOrValueGivesTheDefault()
    {
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Present"), 1, 0));
        for (const auto &[key, name] :
             {std::pair{QStringLiteral("Software\\Missing"), QStringLiteral("Present")},
              std::pair{kKey, QStringLiteral("Absent")},
              std::pair{kKey + QStringLiteral("\\Below"), QStringLiteral("Present")}}) {
            const QVariant none = reg.GetRegistryValue(HKEY_CURRENT_USER, key, name);
            QVERIFY2(!none.isValid(), qPrintable(key + QLatin1Char('/') + name));
            QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, key, name, QStringLiteral("dflt")),
                     QVariant(QStringLiteral("dflt")));
        }
        // Another root is another tree.
        QVERIFY(!reg.GetRegistryValue(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("Present")).isValid());
    }

    void parentsAreCreated()
    {
        QVERIFY(!KeyExists(HKEY_CURRENT_USER, QStringLiteral("Software")));
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, QStringLiteral("Software\\A\\B\\C"),
                                     QStringLiteral("V"), 5, 0));
        for (const char *key : {"Software", "Software\\A", "Software\\A\\B", "Software\\A\\B\\C"})
            QVERIFY2(KeyExists(HKEY_CURRENT_USER, QString::fromLatin1(key)), key);
        QVERIFY(!KeyExists(HKEY_CURRENT_USER, QStringLiteral("Software\\A\\C")));
    }

    void keysAndNamesCompareWithoutCase()
    {
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, QStringLiteral("Software\\\u00c9t\u00e9\\Outlook"),
                                     QStringLiteral("MasterList"), QByteArray("x"), 0));
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\\u00e9T\u00c9\\outlook"),
                                      QStringLiteral("masterlist")),
                 QVariant(QByteArray("x")));
        // Writing under another spelling replaces the same value.
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, QStringLiteral("software\\\u00e9t\u00e9\\OUTLOOK"),
                                     QStringLiteral("MASTERLIST"), QByteArray("y"), 0));
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, QStringLiteral("Software\\\u00c9t\u00e9\\Outlook"),
                                      QStringLiteral("MasterList")),
                 QVariant(QByteArray("y")));
    }

    void namesAreDataNotSql()
    {
        const QString key = QStringLiteral("Software\\it's \"quoted\"; DROP TABLE reg_values; --");
        const QString name = QStringLiteral("x' OR '1'='1");
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Other"), 9, 0));
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, key, name, QStringLiteral("v'); --"), 1));
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, key, name), QVariant(QStringLiteral("v'); --")));
        QVERIFY(!reg.GetRegistryValue(HKEY_CURRENT_USER, key, QStringLiteral("x")).isValid());
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Other")), QVariant(9));
    }

    void badRootsAndPathsFail_data()
    {
        QTest::addColumn<qint32>("root");
        QTest::addColumn<QString>("key");
        QTest::newRow("no root") << qint32(0x12345678) << kKey;
        QTest::newRow("leading backslash") << HKEY_CURRENT_USER << QStringLiteral("\\Software");
        QTest::newRow("empty name") << HKEY_CURRENT_USER << QStringLiteral("Software\\\\Vantrel");
    }
    void badRootsAndPathsFail()
    {
        QFETCH(qint32, root);
        QFETCH(QString, key);
        QVERIFY(!reg.SetRegistryValue(root, key, QStringLiteral("V"), 1, 0));
        QCOMPARE(reg.GetRegistryValue(root, key, QStringLiteral("V"), 3), QVariant(3));
    }

    void aStoreThatCannotBeOpenedFails()
    {
        QVERIFY(QDir().mkpath(StorePath())); // a folder where the file belongs
        QVERIFY(!reg.SetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("V"), 1, 0));
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("V"), QStringLiteral("d")),
                 QVariant(QStringLiteral("d")));
        QVERIFY(QDir(StorePath()).removeRecursively());

        QFile junk(StorePath());
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'j'));
        junk.close();
        QVERIFY(!reg.SetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("V"), 1, 0));
        QVERIFY(!reg.GetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("V")).isValid());
    }

    // Another process holding the store past the busy wait: a read that
    // fails says so, and is not taken for a missing value.
    void aLockedStoreIsAFailedRead()
    {
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("V"), 1, 0));
        bool failed = true;
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Absent"), 2, &failed),
                 QVariant(2));
        QVERIFY(!failed);
        {
            StoreLock lock(StorePath());
            QVERIFY(lock.locked());
            QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("V"), 3, &failed),
                     QVariant(3));
            QVERIFY(failed);
            QVERIFY(!reg.SetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("V"), 5, 0));
        }
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("V"), 3, &failed), QVariant(1));
        QVERIFY(!failed);
    }

    // A null text is the empty one: the root key's values and a value name
    // passed as null are written and read like any other.
    void nullTextIsEmpty()
    {
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, QString(), QStringLiteral("AtRoot"), 7, 0));
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, QStringLiteral(""), QStringLiteral("AtRoot")),
                 QVariant(7));
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, kKey, QString(), QStringLiteral("default"), 1));
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("")),
                 QVariant(QStringLiteral("default")));
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, QString(), QString(), 8, 0));
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, QString(), QString()), QVariant(8));
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, QString(), QStringLiteral("AtRoot")), QVariant(7));
    }

    void trailingBackslashNamesTheSameKey()
    {
        QVERIFY(reg.SetRegistryValue(HKEY_CURRENT_USER, kKey + QLatin1Char('\\'), QStringLiteral("V"), 4, 0));
        QCOMPARE(reg.GetRegistryValue(HKEY_CURRENT_USER, kKey, QStringLiteral("V")), QVariant(4));
    }

    void helpers()
    {
        QCOMPARE(clsRegistry::SwapEndian(0x01020304), qint32(0x04030201));
        QCOMPARE(clsRegistry::SwapEndian(qint32(0x000000FF)), qint32(0xFF000000u));
        qputenv("VANTREL_REG_A", "alpha");
        QCOMPARE(
            clsRegistry::ExpandEnvString(QStringLiteral("[%VANTREL_REG_A%] %NO_SUCH_VANTREL_VAR% 100% %%")),
            QStringLiteral("[alpha] %NO_SUCH_VANTREL_VAR% 100% %%"));
        QCOMPARE(clsRegistry::ExpandEnvString(QStringLiteral("%VANTREL_REG_A%%VANTREL_REG_A%")),
                 QStringLiteral("alphaalpha"));
    }
};

QTEST_GUILESS_MAIN(tst_clsRegistry)
#include "tst_clsRegistry.moc"
