#include "support/TestSupportCore.h"

#include "platform/OutlookApplication.h"
#include "platform/RegistryStore.h"
#include "runtime/RuntimeError.h"
#include "runtime/ini.h"
#include "support/VCardReader.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUuid>

using namespace TestSupport;

class tst_OutlookApplication : public QObject
{
    Q_OBJECT
private:
    static QStringList CardFiles(const QString &folder)
    {
        return QDir(folder).entryList({QStringLiteral("*.vcf")}, QDir::Files);
    }
    static QByteArray Unfolded(const QByteArray &card)
    {
        QByteArray out = card;
        out.replace("\r\n ", "");
        return out;
    }

private Q_SLOTS:
    void init() { FreshProgram(); }

    void defaultStoreAndVersion()
    {
        auto app = OutlookApplication::Create();
        QCOMPARE(app->Version(), QStringLiteral("11.0.0.5510"));
        QCOMPARE(app->ContactsFolder(), QDir(ini::GetAppPath() + QStringLiteral("Contacts")).absolutePath());
        QVERIFY(QFileInfo(app->ContactsFolder()).isDir());
        SetSetting(QStringLiteral("OutlookVersion"), QStringLiteral("12.0.4518.1014"));
        QCOMPARE(OutlookApplication::Create()->Version(), QStringLiteral("12.0.4518.1014"));
    }

    void noStoreIsError429_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty setting") << QString();
        QTest::newRow("blank setting") << QStringLiteral("   ");
        QTest::newRow("below a file") << QStringLiteral("vantrel.ini/Contacts");
    }
    void noStoreIsError429()
    {
        QFETCH(QString, folder);
        SetSetting(QStringLiteral("ContactsFolder"),
                   folder.trimmed().isEmpty() ? folder : ini::GetAppPath() + folder);
        try {
            OutlookApplication::Create();
            QFAIL("no error");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number, 429);
        }
    }

    void savedContactIsOneVCard()
    {
        const QString folder = ini::GetAppPath() + QStringLiteral("Store");
        SetSetting(QStringLiteral("ContactsFolder"), folder);
        auto app = OutlookApplication::Create();
        auto contact = app->CreateItem(OutlookApplication::olContactItem);
        contact->Email1Address = QStringLiteral("sales@example.com");
        contact->Categories = QStringLiteral("Dentists, North; \"A\\B\"");
        QVERIFY(CardFiles(folder).isEmpty()); // nothing before Save
        contact->Save();
        contact->Save(); // the same contact again: still one file
        QCOMPARE(CardFiles(folder).size(), 1);

        QFile file(contact->FilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray card = file.readAll();
        QVERIFY(card.startsWith("BEGIN:VCARD\r\nVERSION:4.0\r\n"));
        QVERIFY(card.endsWith("END:VCARD\r\n"));
        QVERIFY(card.contains("\r\nEMAIL;TYPE=work:sales@example.com\r\n"));
        QVERIFY(card.contains("\r\nCATEGORIES:Dentists\\, North\\; \"A\\\\B\"\r\n"));
        QVERIFY(card.contains("\r\nUID:urn:uuid:"));
        QVERIFY(!card.contains("\n\n"));
    }

    void sameAddressTwiceGivesTwoContacts()
    {
        auto app = OutlookApplication::Create();
        for (int i = 0; i < 2; ++i) {
            auto contact = app->CreateItem(2);
            contact->Email1Address = QStringLiteral("info@example.com");
            contact->Save();
        }
        QCOMPARE(CardFiles(app->ContactsFolder()).size(), 2);
    }

    void longValuesAreFoldedWholeCharacters()
    {
        auto app = OutlookApplication::Create();
        auto contact = app->CreateItem(2);
        contact->Email1Address = QStringLiteral("someone@example.com");
        contact->Categories =
            QString(60, QChar(0x00E9)) + QStringLiteral("; ") + QString(40, QLatin1Char('x'));
        contact->Save();
        QFile file(contact->FilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray card = file.readAll();
        for (const QByteArray &line : card.split('\n'))
            QVERIFY2(line.size() <= 76, line.constData()); // 75 octets and the CR
        QVERIFY(QString::fromUtf8(Unfolded(card))
                    .contains(QStringLiteral("CATEGORIES:") + QString(60, QChar(0x00E9)) +
                              QStringLiteral("\\; ") + QString(40, QLatin1Char('x'))));
        QVERIFY(!QString::fromUtf8(card).contains(QChar::ReplacementCharacter));
    }

    void categoryListIsWrittenWhenMissing()
    {
        using namespace RegistryStore;
        const QString name = QStringLiteral("MasterList");
        QCOMPARE(OutlookApplication::OutlookCategoriesKey(11),
                 QStringLiteral("Software\\Microsoft\\Office\\11.0\\Outlook\\Categories"));
        OutlookApplication::Create();
        auto list = QueryValue(HKEY_CURRENT_USER, OutlookApplication::OutlookCategoriesKey(11), name);
        QVERIFY(list);
        QCOMPARE(list->type, quint32(REG_SZ));
        QCOMPARE(list->data, OutlookApplication::DefaultMasterList().toLatin1() + QByteArray(1, '\0'));
        QVERIFY(OutlookApplication::DefaultMasterList().endsWith(QLatin1Char(';')));

        // A list that is there stays as it is, whatever its form.
        const QByteArray mine = QStringLiteral("Mine;").toUtf8();
        QVERIFY(SetValue(HKEY_CURRENT_USER, OutlookApplication::OutlookCategoriesKey(11), name,
                         {REG_BINARY, mine}));
        OutlookApplication::Create();
        QCOMPARE(QueryValue(HKEY_CURRENT_USER, OutlookApplication::OutlookCategoriesKey(11), name)->data,
                 mine);

        // A store locked by another process is no missing list.
        {
            StoreLock lock(StorePath());
            QVERIFY(lock.locked());
            OutlookApplication::Create();
        }
        QCOMPARE(QueryValue(HKEY_CURRENT_USER, OutlookApplication::OutlookCategoriesKey(11), name)->data,
                 mine);

        // Each major version has its own list.
        SetSetting(QStringLiteral("OutlookVersion"), QStringLiteral("12.0.4518.1014"));
        OutlookApplication::Create();
        QVERIFY(QueryValue(HKEY_CURRENT_USER, OutlookApplication::OutlookCategoriesKey(12), name));

        // No major number, no key; the store is still created.
        SetSetting(QStringLiteral("OutlookVersion"), QStringLiteral("twelve"));
        QVERIFY(OutlookApplication::Create());
    }

    void cardsReadBackWithAVCardReader_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("readAddress");
        QTest::newRow("plain") << QStringLiteral("sales@example.com") << QStringLiteral("Business")
                               << QStringLiteral("sales@example.com");
        QTest::newRow("CR LF") << QStringLiteral("a@example.com\r\nEMAIL:evil@example.net")
                               << QStringLiteral("Key Customer")
                               << QStringLiteral("a@example.com\nEMAIL:evil@example.net");
        QTest::newRow("LF and CR") << QStringLiteral("a@x.com\nEND:VCARD\rBEGIN:VCARD")
                                   << QStringLiteral("x\ny")
                                   << QStringLiteral("a@x.com\nEND:VCARD\nBEGIN:VCARD");
        QTest::newRow("semicolon and comma")
            << QStringLiteral("a;b,c@example.com;TYPE=home") << QStringLiteral("North, South; East")
            << QStringLiteral("a;b,c@example.com;TYPE=home");
        QTest::newRow("backslash and colon")
            << QStringLiteral("\\n:x@example.com\\") << QStringLiteral("C:\\")
            << QStringLiteral("\\n:x@example.com\\");
        QTest::newRow("control characters") << QStringLiteral("a\x01" "b\x7f" "\tc@example.com") << QString()
                                            << QStringLiteral("ab\tc@example.com");
        const QString longAddress = QString(3000, QLatin1Char('l')) + QStringLiteral("@example.com");
        QTest::newRow("very long") << longAddress << QString(200, QChar(0x00E9)) << longAddress;
        QTest::newRow("non-ASCII") << QStringLiteral("j\u00fcrgen@m\u00fcller.example")
                                   << QStringLiteral("\u4e2d\u6587")
                                   << QStringLiteral("j\u00fcrgen@m\u00fcller.example");
    }
    void cardsReadBackWithAVCardReader()
    {
        QFETCH(QString, address);
        QFETCH(QString, category);
        QFETCH(QString, readAddress);
        auto app = OutlookApplication::Create();
        auto contact = app->CreateItem(OutlookApplication::olContactItem);
        contact->Email1Address = address;
        contact->Categories = category;
        contact->Save();

        const VCardReader::Result read = VCardReader::ReadFolder(app->ContactsFolder());
        if (!read.pythonFound)
            QSKIP("python3 is not installed");
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.cards.size(), 1);
        const VCardReader::Card &card = read.cards.first();
        QCOMPARE(card.file, QFileInfo(contact->FilePath()).fileName());
        QCOMPARE(card.version, QStringLiteral("4.0"));
        QCOMPARE(card.uid, QStringLiteral("urn:uuid:") + QFileInfo(contact->FilePath()).completeBaseName());
        QVERIFY(!QUuid::fromString(QFileInfo(contact->FilePath()).completeBaseName()).isNull());
        QCOMPARE(card.fn, QStringList{readAddress});
        QCOMPARE(card.emails, QStringList{readAddress});
        QCOMPARE(card.categories, category.isEmpty() ? QStringList() : QStringList{category});
        QStringList properties = card.properties;
        properties.sort();
        QStringList expected{"email", "fn", "rev", "uid", "version"};
        if (!category.isEmpty())
            expected.append(QStringLiteral("categories"));
        expected.sort();
        QCOMPARE(properties, expected);

        QFile file(contact->FilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        for (const QByteArray &line : bytes.chopped(1).split('\n')) {
            QVERIFY(line.endsWith('\r'));
            QVERIFY2(line.size() - 1 <= 75, line.constData());
        }
        // Written beside and renamed: nothing else is left in the folder.
        QCOMPARE(QDir(app->ContactsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{card.file});
    }

    void onlyContactItemsExist()
    {
        auto app = OutlookApplication::Create();
        try {
            app->CreateItem(0);
            QFAIL("no error");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number, 5);
        }
    }
};

QTEST_GUILESS_MAIN(tst_OutlookApplication)
#include "tst_OutlookApplication.moc"
