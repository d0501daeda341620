#include "VCardReader.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace VCardReader
{

namespace
{

const char *const kScript = R"PY(
import json, os, sys
import vobject
out = []
for path in sys.argv[1:]:
    with open(path, encoding='utf-8', newline='') as f:
        text = f.read()
    cards = list(vobject.readComponents(text, validate=True))
    if len(cards) != 1:
        sys.exit('%s holds %d cards' % (path, len(cards)))
    card = cards[0]
    props = []
    for name, lines in card.contents.items():
        props += [name] * len(lines)
    def values(name):
        return [line.value for line in card.contents.get(name, [])]
    cats = []
    for value in values('categories'):
        cats += value if isinstance(value, list) else [value]
    out.append({'file': os.path.basename(path), 'version': card.version.value,
                'uid': card.uid.value if 'uid' in card.contents else '',
                'fn': values('fn'), 'email': values('email'), 'categories': cats,
                'properties': props})
print(json.dumps(out))
)PY";

QStringList Strings(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray())
        out.append(v.toString());
    return out;
}

// Debian's interpreter first: the vobject package installs there.
QStringList Interpreters()
{
    QStringList out;
    if (QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
        out.append(QStringLiteral("/usr/bin/python3"));
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty() && !out.contains(onPath))
        out.append(onPath);
    return out;
}

} // namespace

Result ReadFolder(const QString &folder)
{
    Result result;
    QStringList files;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name))
        files.append(QDir(folder).filePath(name));
    QString failures;
    for (const QString &python : Interpreters()) {
        result.pythonFound = true;
        QProcess process;
        process.start(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(kScript)} + files);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            failures += python + QStringLiteral(": did not finish\n");
            continue;
        }
        const QByteArray err = process.readAllStandardError();
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            failures += python + QStringLiteral(": ") + QString::fromUtf8(err);
            if (err.contains("No module named 'vobject'"))
                continue;
            result.error = failures;
            return result;
        }
        for (const QJsonValue &v : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
            const QJsonObject o = v.toObject();
            result.cards.append(
                {o.value(QStringLiteral("file")).toString(), o.value(QStringLiteral("version")).toString(),
                 o.value(QStringLiteral("uid")).toString(), Strings(o.value(QStringLiteral("fn"))),
                 Strings(o.value(QStringLiteral("email"))), Strings(o.value(QStringLiteral("categories"))),
                 Strings(o.value(QStringLiteral("properties")))});
        }
        return result;
    }
    result.error = failures.isEmpty()
                       ? QString()
                       : failures + QStringLiteral("(install python3-vobject: scripts/install-deps.sh)");
    return result;
}

} // namespace VCardReader
