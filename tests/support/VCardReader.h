#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads vCard files back with an independent reader (python3's vobject), so
// that tests check what address books will see.
namespace VCardReader
{

struct Card {
    QString file; // the file's name
    QString version;
    QString uid;
    QStringList fn;
    QStringList emails;
    QStringList categories; // the values of every CATEGORIES property, in order
    QStringList properties; // lower-case property names, one per occurrence
};

struct Result {
    bool pythonFound = false;
    QString error; // empty when every file was read
    QList<Card> cards;
};

// Every .vcf file of folder, in name order; a file must hold exactly one card.
Result ReadFolder(const QString &folder);

} // namespace VCardReader
