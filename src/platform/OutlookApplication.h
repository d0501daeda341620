#pragma once

#include <QString>
#include <memory>

// The contacts store that takes the place of the mail program's automation
// object: contacts are vCard files, one .vcf per contact, in a vdir folder
// named by the setting ContactsFolder. Like the mail program, it keeps its
// category list as the value MasterList in the registry store, and writes a
// default list when that value is missing.

class OutlookContactItem
{
public:
    explicit OutlookContactItem(const QString &folder);

    QString Email1Address;
    QString Categories;

    // Writes the contact to its file, atomically (the same file on every
    // save); a failed write raises its file error.
    void Save();

    QString FilePath() const;
    // The vCard text of the contact as Save writes it.
    QByteArray VCard() const;

private:
    QString m_folder;
    QString m_uid;
};

class OutlookApplication
{
public:
    // Item kinds of CreateItem.
    enum ItemType { olContactItem = 2 };

    // Creates the application object; error 429 when no contacts store is
    // configured (the setting is empty) or its folder cannot be created.
    // Writes the default category list for its major version when missing.
    static std::shared_ptr<OutlookApplication> Create();

    // The registry key of the category list for a major version, below
    // HKEY_CURRENT_USER.
    static QString OutlookCategoriesKey(qint16 majorVersion);
    // The list written when the category value is missing: every name
    // followed by ";".
    static QString DefaultMasterList();

    QString Version() const { return m_version; }
    QString ContactsFolder() const { return m_folder; }

    // A new, unsaved item; only contact items (2) exist, any other kind is
    // error 5.
    std::shared_ptr<OutlookContactItem> CreateItem(int ItemType);

private:
    OutlookApplication(const QString &version, const QString &folder);

    QString m_version;
    QString m_folder;
};
