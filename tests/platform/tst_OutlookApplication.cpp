#include "support/TestSupportCore.h"

#include "platform/OutlookApplication.h"
#include "runtime/RuntimeError.h"
#include "runtime/ini.h"

#include <QDir>
#include <QFile>
#include <QTest>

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
