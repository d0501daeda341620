#include "platform/OutlookApplication.h"

#include "platform/RegistryStore.h"
#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"
#include "runtime/Settings.h"
#include "runtime/TextFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace
{

// Text value escaping of vCard: backslash, comma, semicolon, line ends.
QString EscapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r')) {
            if (i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\\n");
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1String("\\n");
        } else if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F) {
            // Other control characters have no place in a vCard text value.
        } else {
            out += c;
        }
    }
    return out;
}

// One content line, folded at 75 octets without splitting a UTF-8 sequence.
QByteArray ContentLine(const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    QByteArray out;
    int lineOctets = 0;
    int limit = 75;
    for (qsizetype i = 0; i < utf8.size();) {
        int length = 1;
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        if (lineOctets + length > limit) {
            out += "\r\n ";
            lineOctets = 0;
            limit = 74; // the leading space of a continuation counts
        }
        out += utf8.mid(i, length);
        lineOctets += length;
        i += length;
    }
    return out + "\r\n";
}

// The category list, as the mail program starts it, when the value is
// missing. A version text without a major number has no key.
void EnsureCategoryList(const QString &version)
{
    const qsizetype dot = version.indexOf(QLatin1Char('.'));
    bool ok = false;
    const qint16 major = dot < 0 ? 0 : version.left(dot).trimmed().toShort(&ok);
    if (!ok)
        return;
    const QString key = OutlookApplication::OutlookCategoriesKey(major);
    const QString name = QStringLiteral("MasterList");
    // Only a value really missing is written: a store briefly locked by
    // another process still holds the user's own list.
    RegistryStore::Value stored;
    if (RegistryStore::ReadValue(RegistryStore::HKEY_CURRENT_USER, key, name, stored) !=
        RegistryStore::ReadResult::Missing)
        return;
    // A store that cannot be written leaves the list empty, which the
    // export copes with.
    RegistryStore::SetValue(
        RegistryStore::HKEY_CURRENT_USER, key, name,
        {RegistryStore::REG_SZ,
         AnsiText::Encode(OutlookApplication::DefaultMasterList()) + QByteArray(1, '\0')});
}

QString ExpandHome(const QString &path)
{
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

} // namespace

OutlookContactItem::OutlookContactItem(const QString &folder)
    : m_folder(folder), m_uid(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

QString OutlookContactItem::FilePath() const
{
    return QDir(m_folder).filePath(m_uid + QStringLiteral(".vcf"));
}

QByteArray OutlookContactItem::VCard() const
{
    QByteArray card = ContentLine(QStringLiteral("BEGIN:VCARD"));
    card += ContentLine(QStringLiteral("VERSION:4.0"));
    card += ContentLine(QStringLiteral("UID:urn:uuid:") + m_uid);
    // A card must carry a formatted name; the address is all a lead has.
    card += ContentLine(QStringLiteral("FN:") + EscapeValue(Email1Address));
    if (!Email1Address.isEmpty())
        card += ContentLine(QStringLiteral("EMAIL;TYPE=work:") + EscapeValue(Email1Address));
    if (!Categories.isEmpty())
        card += ContentLine(QStringLiteral("CATEGORIES:") + EscapeValue(Categories));
    card += ContentLine(QStringLiteral("REV:") +
                        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
    card += ContentLine(QStringLiteral("END:VCARD"));
    return card;
}

void OutlookContactItem::Save()
{
    if (!QDir().mkpath(m_folder))
        Raise(76);
    TextFiles::WriteAtomically(FilePath(), VCard());
}

OutlookApplication::OutlookApplication(const QString &version, const QString &folder)
    : m_version(version), m_folder(folder)
{
}

QString OutlookApplication::OutlookCategoriesKey(qint16 majorVersion)
{
    return QStringLiteral("Software\\Microsoft\\Office\\") + QString::number(majorVersion) +
           QStringLiteral(".0\\Outlook\\Categories");
}

QString OutlookApplication::DefaultMasterList()
{
    return QStringLiteral("Business;Customers;Prospects;Suppliers;Partners;Competition;Key Customer;"
                          "Follow Up;Phone Calls;Holiday Cards;Personal;Family;Friends;Miscellaneous;");
}

std::shared_ptr<OutlookApplication> OutlookApplication::Create()
{
    const QString folder = ExpandHome(Settings::ContactsFolder().trimmed());
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
        Raise(429);
    const QString version = Settings::Value(QStringLiteral("OutlookVersion"));
    EnsureCategoryList(version);
    return std::shared_ptr<OutlookApplication>(new OutlookApplication(version, QDir(folder).absolutePath()));
}

std::shared_ptr<OutlookContactItem> OutlookApplication::CreateItem(int ItemType)
{
    if (ItemType != olContactItem)
        Raise(5);
    return std::make_shared<OutlookContactItem>(m_folder);
}
