#include "runtime/Settings.h"

#include "runtime/ini.h"

#include <QHash>

namespace Settings
{

namespace
{
const QHash<QString, QString> &Defaults()
{
    static const QHash<QString, QString> d = {
        // No start page is shipped: an empty one means none is loaded.
        {QStringLiteral("StartPageURL"), QString()},
        {QStringLiteral("ConnectionProbeURL"), QStringLiteral("http://www.example.com/")},
        {QStringLiteral("ProgramHelpFile"), QStringLiteral("VantrelHelp.html")},
        {QStringLiteral("OutlookVersion"), QStringLiteral("11.0.0.5510")},
        {QStringLiteral("FavoritesFolder"), QStringLiteral("~/Favorites")},
        {QStringLiteral("DNSPort"), QStringLiteral("53")},
        {QStringLiteral("ResolverConfigFile"), QStringLiteral("/etc/resolv.conf")},
    };
    return d;
}
} // namespace

QString Value(const QString &key)
{
    QString value;
    if (ProfileFile::Read(ini::GetAppPath() + QStringLiteral("vantrel.ini"), QStringLiteral("Settings"), key,
                          value))
        return value;
    return Defaults().value(key);
}

QString StartPageURL()
{
    return Value(QStringLiteral("StartPageURL"));
}
QString ConnectionProbeURL()
{
    return Value(QStringLiteral("ConnectionProbeURL"));
}
QString ProgramHelpFile()
{
    return Value(QStringLiteral("ProgramHelpFile"));
}
QString ContactsFolder()
{
    QString value;
    if (ProfileFile::Read(ini::GetAppPath() + QStringLiteral("vantrel.ini"), QStringLiteral("Settings"),
                          QStringLiteral("ContactsFolder"), value))
        return value;
    return ini::GetAppPath() + QStringLiteral("Contacts");
}

} // namespace Settings
